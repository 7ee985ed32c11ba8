#include "common/docedit/header_filling.h"

#include "platform/forms/application.h"
#include "platform/vb/strings.h"

#include <string>

namespace amb::docedit {

std::array<std::string, 22> campicliente(const records::RecCliente& c)
{
    // Box order, not the order of the fields in the record.
    const std::string* fields[22] = {
        &c.ragsoc1,       &c.ragsoc2,     &c.indirizzo,  &c.cap,       &c.citta,
        &c.codicefiscale, &c.suffissoiva, &c.partitaiva, &c.nomesec1,  &c.nomesec2,
        &c.indirizzosec,  &c.capsec,      &c.cittasec,   &c.telefono1, &c.telefono2,
        &c.telefono3,     &c.email,       &c.vettore1,   &c.vettore2,  &c.vettore3,
        &c.note1,         &c.note2,
    };
    std::array<std::string, 22> out;
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = vb::trim(*fields[i]);
    return out;
}

void mostracliente(forms::ControlArray<forms::TextBox>& Text2, const records::RecCliente& c)
{
    const std::array<std::string, 22> campi = campicliente(c);
    for (int i = 0; i < 22; ++i)
        if (Text2.exists(i))
            Text2[i].setText(campi[static_cast<size_t>(i)]);
}

void sceltavettore(forms::ControlArray<forms::TextBox>& Text2, const archives::CodeTables& tabelle,
                   int posizione, int caricamento, int firstBox)
{
    if (caricamento != 0)
        return;
    int entry = posizione + 1;
    const std::string values[3] = {tabelle.carrierName(entry), tabelle.carrierLine1(entry),
                                   tabelle.carrierLine2(entry)};
    for (int k = 0; k < 3; ++k) {
        std::string v = vb::trim(values[k]);
        if (v != "*" && Text2.exists(firstBox + k))
            Text2[firstBox + k].setText(v);
    }
}

void caricapagamenti(const archives::CodeTables& tabelle, forms::ComboBox& pagamento)
{
    pagamento.clear();
    for (int i = 1; i <= 60; ++i)
        pagamento.addItem(tabelle.paymentTerm(i).descrizione);
}

void caricalistetestata(const archives::CodeTables& tabelle, forms::ComboBox& registro,
                        forms::ComboBox& pagamento, std::initializer_list<forms::ComboBox*> voci)
{
    registro.clear();
    for (int i = 1; i <= 10; ++i)
        registro.addItem(std::to_string(i));
    caricapagamenti(tabelle, pagamento);
    for (forms::ComboBox* c : voci) {
        c->clear();
        for (int i = 1; i <= 100; ++i)
            c->addItem(tabelle.revenueType(i));
    }
}

void segnaeliminato(forms::ControlArray<forms::TextBox>& Text2, forms::Label& avviso,
                    const records::RecCliente& cliente)
{
    if (cliente.eliminato == 1) {
        Text2[0].setText(vb::mid(Text2[0].text(), 2));
        avviso.setVisible(true);
    } else {
        avviso.setVisible(false);
    }
}

void cercaposizione(forms::Application& app, long trovata, forms::HScrollBar& barra,
                    long& posizione, const std::function<void()>& mostra)
{
    if (trovata > 0) {
        posizione = trovata;
        if (barra.value() == trovata)
            mostra();
        else
            barra.setValue(static_cast<int>(trovata));
    } else {
        app.msgBox("Anagrafica non trovata", forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation,
                   "Attenzione");
    }
}

} // namespace amb::docedit
