/*
 * Lays out the transport frame of a DDT header, fills its lists and moves its data between the
 * boxes, stored documents, the registration and the printout. A new document needs its lists
 * loaded before the first entries are chosen, while the number, dates and time are proposed
 * separately. Lists are stored by position, so the order in which their entries are added is part
 * of the data format. The receipt header reuses the same frame with other texts and its own
 * conversion to and from the rows file.
 */
#include "common/docheader/transport_data.h"

#include "common/docedit/header_filling.h"
#include "common/docedit/window_behaviour.h"
#include "platform/forms/record_read.h"
#include "platform/vb/date.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"

#include <cstdio>

namespace amb::docheader {

namespace {

// Top of row r inside the third frame: row(0) is 300 and row(3) is 300 + 3 * 330 = 1290, the top
// at which Combo2 is declared.
constexpr int row(int r)
{
    return 300 + r * 330;
}

// Where the labels of the third frame go, by index: the first six boxes' and the reason's.
constexpr int etichetteDdt[7] = {13, 14, 15, 16, 17, 18, 19};
// Entries follow the order of the label texts, not the screen: entry 4, the reason, sits in the
// left column at row 3, while entries 3, 5 and 6 fill the right column at rows 0 to 2.
constexpr forms::Rect postiDdt[7] = {
    {120, row(0), 2580, 300},  {120, row(1), 2580, 300}, {120, row(2), 2580, 300},
    {5760, row(0), 1800, 300}, {120, row(3), 2580, 300}, {5760, row(1), 1800, 300},
    {5760, row(2), 1800, 300},
};

} // namespace

DdtHeader::DdtHeader(forms::Application& app, const HeaderContext& context, std::string name,
                     int codiceLista, const TestiDdt& testi)
    : DocHeader(app, context, std::move(name), codiceLista,
                {testi.riquadro,
                 {testi.etichette[0], testi.etichette[1], testi.etichette[2], testi.etichette[3],
                  testi.etichette[4]}})
{
    // Combo1 holds the transport reasons in this window.
    pagamentiInCombo1_ = false;
    // The third frame holds the DDT's boxes and the transport choices, one row more than the
    // header's; what lies below it moves down by that row.
    Frame3.setRect({120, 3540, 11760, 2040});
    constexpr int giu = 180;
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &label2, &HScroll1, &Label3, &Lab1, &nome, &b_cerca, &b_lista})
        c->setRect({c->left(), c->top() + giu, c->width(), c->height()});
    for (size_t k = 0; k < 7; ++k) {
        forms::Label& l = etichetta[etichetteDdt[k]];
        l.setContainer(&Frame3);
        l.setRect(postiDdt[k]);
        l.setCaption(testi.etichette[k]);
        l.setVisible(true);
    }
    for (int i = 0; i < campiDocumento; ++i)
        Text3[i].setMaxLength(testi.larghezze[static_cast<size_t>(i)]);
    // Boxes 3, 4 and 5 line up with the right column's labels, so box 5 goes to row(2) = 960.
    for (int i = 3; i <= 5; ++i)
        Text3[i].setRect({7620, row(i - 3), 1500, 300});
    // The second calendar goes with "Inizio trasporto", beside its box.
    caselleCalendario_ = {1, 4};
    text5[1].setRect({9180, row(1), 1500, 300});
    Combo1.setRect({2760, row(3), 2940, 315});
    didascalia[0].setCaption("Aspetto dei beni");
    didascalia[1].setCaption("Porto");
    didascalia[2].setCaption("Trasporto");
}

void caricalistetrasporto(const archives::CodeTables& tabelle, forms::ComboBox& causali,
                          forms::ComboBox& aspetti, forms::ControlArray<forms::ComboBox>& Combo4)
{
    causali.clear();
    aspetti.clear();
    // The tables count from 1 and list positions from 0: entry 1 is added first, for position 0,
    // and entry 40 last, for position 39.
    for (int n = 1; n <= 40; ++n) {
        causali.addItem(tabelle.warehouseReason(n));
        aspetti.addItem(tabelle.goodsAppearance(n));
    }
    Combo4[0].clear();
    for (const char* item : {"Porto franco", "Porto assegnato", "Addebito in fattura", ""})
        Combo4[0].addItem(item);
    Combo4[1].clear();
    // ReceiptHeader stores positions 0 and 1 as "0" and "1", so reordering these entries would
    // change the meaning of saved receipts.
    for (const char* item : {"Mittente", "Destinatario", "Vettore", ""})
        Combo4[1].addItem(item);
}

void DdtHeader::caricalistetrasporto()
{
    context_.caricatabelle();
    amb::docheader::caricalistetrasporto(context_.tabelle, Combo1, Combo2, Combo4);
    riempivettori();
}

void DdtHeader::proponiddt()
{
    // The counter is read but not advanced here, so the number is only a proposal. A last number
    // of 41 gives "42"; at 32,767 the box stays empty, because the loop below has cleared it.
    const records::RecContatore ddt = context_.tot.read(records::CounterSlot::DocumentiTrasporto);
    for (int i = 0; i < Text3.count(); ++i)
        Text3[i].setText("");
    // At 32,767 no number can follow.
    if (ddt.lastNumber < 32767)
        Text3[0].setText(std::to_string(ddt.lastNumber + 1));
    const std::string oggi = vb::today(context_.install).format();
    Text3[1].setText(oggi);
    Text3[4].setText(oggi);
    const vb::TimeOfDay ora = vb::TimeOfDay::systemNow();
    char hhnn[8];
    // The remainders keep each field to two digits, so the text and its terminator fit in the
    // buffer; 9:05 becomes "09:05".
    std::snprintf(hhnn, sizeof hhnn, "%02d:%02d", ora.hour % 100, ora.minute % 100);
    Text3[5].setText(hhnn);
}

void DdtHeader::primocliente(std::initializer_list<forms::ComboBox*> liste)
{
    // Marks the selections below as made by the program, so that choosing the first carrier does
    // not overwrite the customer's carrier boxes. It returns to 0 before the focus reaches the
    // person. Empty lists are skipped, having no entry 0 to select.
    caricamento_ = 1;
    for (forms::ComboBox* list : liste)
        if (list->listCount() > 0)
            list->setListIndex(0);
    posizionabarra(1);
    caricacliente(1);
    caricamento_ = 0;
    nome.setFocus();
}

forms::TypedWork DdtHeader::intestazione(std::initializer_list<forms::Control*> altre)
{
    std::vector<forms::Control*> caselle = forms::controlli(Combo1, Combo2, Combo3, Combo4, Text3);
    caselle.insert(caselle.end(), altre);
    return forms::TypedWork(std::move(caselle));
}

void DdtHeader::testiricerca()
{
    Label3.setCaption("Per cercare un cliente utilizzare il cursore a lato oppure inserire nel "
                      "campo sottostante il nome (o parte di esso) del cliente e clic sul "
                      "bottone 'cerca'");
    Lab1.setCaption("Nome cliente da cercare:");
}

std::optional<archives::CondizioniOrdine>
spedizionedadocumento(DdtHeader& h, vb::Archive<records::RecRigaOrd>& arc, long blocco)
{
    // The shipping data lie in the three records after the block's first, at primo + 1 to primo +
    // 3.
    const long primo = archives::primorecordordine(blocco);
    records::RecRigaOrd r2;
    records::RecRigaOrd r3;
    records::RecRigaOrd r4;
    // All three are read before a box changes: one that cannot be read is said and the
    // boxes keep what they hold.
    if (!forms::readRecord(h.app(), arc, primo + 1, r2) ||
        !forms::readRecord(h.app(), arc, primo + 2, r3) ||
        !forms::readRecord(h.app(), arc, primo + 3, r4))
        return std::nullopt;
    h.Text2[8].setText(vb::trim(r2.testo1));
    h.Text2[9].setText(vb::trim(r2.testo2));
    h.Text2[10].setText(vb::trim(r2.testo3));
    h.Text2[11].setText(vb::trim(r3.testo1));
    h.Text2[12].setText(vb::trim(r3.testo2));
    h.Text2[17].setText(vb::trim(r4.testo1));
    h.Text2[18].setText(vb::trim(r4.testo2));
    h.Text2[19].setText(vb::trim(r4.testo3));
    // The third text of this record holds the conditions, not a destination line, which is why
    // only two of its texts went into boxes.
    return archives::leggicondizioni(r3.testo3);
}

ReceiptHeader::ReceiptHeader(forms::Application& app, const HeaderContext& context,
                             std::string name, int codiceLista)
    : DdtHeader(app, context, std::move(name), codiceLista, testiRicevuta)
{
    // Has to come before the next line, since it also sets the caption of Lab1 that is replaced
    // there.
    testiricerca();
    Lab1.setCaption(amb::docedit::titoloRicercaCliente);
    Combo4[0].setVisible(false);
    didascalia[2].setCaption("Spedizione a mezzo:");
    // Box 1 is the order reference, a text: only "Inizio trasporto" has its calendar.
    caselleCalendario_ = {-1, 4};
    text5[0].setVisible(false);
}

void ReceiptHeader::mostratrasporto(const archives::ReceiptRows& doc)
{
    for (int i = 0; i < campiDocumento; ++i)
        Text3[i].setText(doc.spedizione[static_cast<size_t>(i)]);
    // Positions arrive as doubles and are cut to whole numbers. In a list of 40 entries, 39 is
    // selected, -1 clears the choice and 40 leaves the earlier one.
    const auto scegli = [](forms::ComboBox& list, double posizione) {
        const int p = static_cast<int>(posizione);
        if (p == -1 || (p >= 0 && p < list.listCount()))
            list.setListIndex(p);
    };
    scegli(Combo1, doc.causale);
    scegli(Combo2, doc.aspetto);
    Combo4[1].setListIndex(doc.sped == "0" ? 0 : doc.sped == "1" ? 1 : 2);
}

void ReceiptHeader::trasporto(archives::ReceiptRows& doc) const
{
    for (int i = 0; i < campiDocumento; ++i)
        doc.spedizione[static_cast<size_t>(i)] = Text3[i].text();
    doc.causale = Combo1.listIndex();
    doc.aspetto = Combo2.listIndex();
    // Counterpart of the choice in mostratrasporto. No selection (-1) and the blank entry at 3 are
    // both written as "2", so they read back as the carrier.
    const int sped = spedizione();
    doc.sped = sped == 0 ? "0" : sped == 1 ? "1" : "2";
}

fulfilment::DatiTrasporto datitrasporto(const DdtHeader& h, int16_t cliente)
{
    fulfilment::DatiTrasporto t;
    t.cliente = cliente;
    for (int i = 0; i < DocHeader::campiDocumento; ++i)
        t.caselle[static_cast<size_t>(i)] = h.Text3[i].text();
    t.causale = h.Combo1.listIndex();
    t.aspetto = h.Combo2.listIndex();
    t.porto = h.Combo4[0].listIndex();
    t.trasporto = h.Combo4[1].listIndex();
    // Text2 indexes in the order of t.coda: the destination's 8 to 12 fill elements 0 to 4, the
    // carrier's 17 to 19 fill 5 to 7, and 20 and 21 fill 8 and 9.
    static constexpr int coda[10] = {8, 9, 10, 11, 12, 17, 18, 19, 20, 21};
    for (size_t i = 0; i < 10; ++i)
        t.coda[i] = h.Text2[coda[i]].text();
    return t;
}

report::DatiDdt datiddt(const DdtHeader& h, const std::array<std::string, 21>& intestazione)
{
    report::DatiDdt d;
    // Heading lines count from 1, so element 0 is not filled here, and elements 17 to 20 of the
    // argument are not used.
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
    // The printout takes the lists' texts, where datitrasporto takes their positions.
    d.causale = h.Combo1.text();
    d.aspetto = h.Combo2.text();
    d.porto = h.Combo4[0].text();
    d.trasporto = h.Combo4[1].text();
    return d;
}

} // namespace amb::docheader
