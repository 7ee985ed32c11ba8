#include "common/docheader/transport_data.h"

#include "platform/vb/strings.h"

namespace amb::docheader {

void caricalistetrasporto(forms::ComboBox& causale, forms::ComboBox& aspetto,
                          forms::ControlArray<forms::ComboBox>& porto,
                          const archives::CodeTables& tabelle)
{
    causale.clear();
    aspetto.clear();
    for (int n = 1; n <= 40; ++n) {
        causale.addItem(tabelle.warehouseReason(n));
        aspetto.addItem(tabelle.goodsAppearance(n));
    }
    porto[0].clear();
    for (const char* item : {"Porto franco", "Porto assegnato", "Addebito in fattura", ""})
        porto[0].addItem(item);
    porto[1].clear();
    for (const char* item : {"Mittente", "Destinatario", "Vettore", ""})
        porto[1].addItem(item);
}

fulfilment::DatiTrasporto datitrasporto(const DocHeader& h, const forms::ComboBox& aspetto,
                                        const forms::ControlArray<forms::ComboBox>& porto,
                                        int16_t cliente)
{
    fulfilment::DatiTrasporto t;
    t.cliente = cliente;
    for (int i = 0; i < DocHeader::campiDocumento; ++i)
        t.caselle[static_cast<size_t>(i)] = h.Text3[i].text();
    t.causale = h.Combo1.listIndex();
    t.aspetto = aspetto.listIndex();
    t.porto = porto[0].listIndex();
    t.trasporto = porto[1].listIndex();
    static constexpr int coda[10] = {8, 9, 10, 11, 12, 17, 18, 19, 20, 21};
    for (size_t i = 0; i < 10; ++i)
        t.coda[i] = h.Text2[coda[i]].text();
    return t;
}

report::DatiDdt datiddt(const DocHeader& h, const forms::ComboBox& aspetto,
                        const forms::ControlArray<forms::ComboBox>& porto,
                        const std::array<std::string, 21>& intestazione)
{
    report::DatiDdt d;
    for (size_t i = 1; i <= 16; ++i)
        d.intestazione[i] = vb::trim(intestazione[i]);
    for (size_t i = 0; i < d.cliente.size(); ++i)
        d.cliente[i] = h.Text2[static_cast<int>(i)].text();
    d.numero = h.Text3[0].text();
    d.dataEmissione = h.Text3[1].text();
    d.colli = h.Text3[2].text();
    d.peso = h.Text3[3].text();
    d.dataTrasporto = h.Text3[4].text();
    d.oraTrasporto = h.Text3[5].text();
    d.causale = h.Combo1.text();
    d.aspetto = aspetto.text();
    d.porto = porto[0].text();
    d.trasporto = porto[1].text();
    return d;
}

} // namespace amb::docheader
