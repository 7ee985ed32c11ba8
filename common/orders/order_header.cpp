/*
 * Adapts the shared document header to orders and moves its boxes to and from an order record. The
 * constructor lays out the window once, with a supplier branch that shows the price options and
 * replaces the carrier handling. The lists are filled by caricaspedizione, which has to run before
 * mostracondizioni or daordine can select anything in them. Text goes out through inordine and
 * comes back through daordine, which pair the same boxes with the same places in the record.
 */
#include "common/orders/order_header.h"

#include "platform/forms/application.h"
#include "platform/vb/date.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"

namespace amb::orders {

namespace {

constexpr docheader::TestiDocumento testiOrdine = {"Riferimenti ordine",
                                                   {"Numero attribuito all'ordine",
                                                    "Data di emissione", "Data evasione",
                                                    "Riferimenti ordine", "Pagamento"}};

void scegli(forms::ComboBox& list, int position)
{
    // With four items, 3 selects the last and 4 or -1 clears the selection; an empty list selects
    // nothing.
    list.setListIndex(position >= 0 && position < list.listCount() ? position : -1);
}

} // namespace

OrderHeader::OrderHeader(forms::Application& app, const docheader::HeaderContext& context,
                         std::string name, int codiceLista)
    : DocHeader(app, context, std::move(name), codiceLista, testiOrdine)
{
    // The frame of the order takes one row more for the carriage terms and the transport;
    // what lies below it moves down by that row.
    Frame3.setRect({120, 3540, 11760, 2040});
    constexpr int giu = 180;
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &label2, &HScroll1, &Label3, &Lab1, &nome, &b_cerca, &b_lista})
        c->setRect({c->left(), c->top() + giu, c->width(), c->height()});
    didascalia[0].setCaption("Porto");
    didascalia[1].setCaption("Trasporto");
    static const char* const prezzi[3] = {"Vendita 1 - sconto", "Vendita 2 - sconto", "Acquisto"};
    for (int i = 0; i < 3; ++i)
        prezz[i].setCaption(prezzi[i]);
    prezz[0].setValue(true);
    // Customer orders stop here and keep the Combo3 handling of the base class.
    if (!context.suppliers) {
        Frame4.setVisible(false);
        return;
    }
    setWidth(14910);
    // A supplier has no document notes and no usual carrier: the carrier boxes take the lines
    // of the carrier chosen in the list as they stand, also while the dialog fills.
    Text2[20].setVisible(false);
    Text2[21].setVisible(false);
    etichetta[6].setVisible(false);
    etichetta[12].setCaption("Vettore");
    // The list counts from 0 and the code tables from 1, so the first item reads entry 1. The
    // tables are looked up at each click.
    Combo3.Click = [this] {
        const archives::CodeTables& t = context_.tabelle;
        const int entry = Combo3.listIndex() + 1;
        Text2[17].setText(vb::trim(t.carrierName(entry)));
        Text2[18].setText(vb::trim(t.carrierLine1(entry)));
        Text2[19].setText(vb::trim(t.carrierLine2(entry)));
    };
}

int OrderHeader::sceltaprezzo() const
{
    // With no option set the answer is 0, the same as for the first.
    return prezz[2].value() ? 2 : prezz[1].value() ? 1 : 0;
}

void OrderHeader::mostrafornitore()
{
    DocHeader::mostrafornitore();
    const std::string p = vb::trim(fornitore().tipoprezzo);
    prezz[p == "2" ? 2 : p == "1" ? 1 : 0].setValue(true);
}

bool OrderHeader::confermanuovo()
{
    // A wrong date ends the check, so the counterparty is not tested until both dates pass.
    return datecorrette() && contropartevalida();
}

void OrderHeader::posizionasu(long numero)
{
    sulcliente(numero);
    nome.setFocus();
}

void OrderHeader::caricaspedizione()
{
    caricatabintestazione();
    primovettore();
    // Clearing first keeps a second call from doubling the items. Stored conditions hold
    // positions, so the order of the items must not change; the blank item is position 3.
    porto.clear();
    for (const char* item : {"Porto franco", "Porto assegnato", "Addebito in fattura", ""})
        porto.addItem(item);
    trasporto.clear();
    for (const char* item : {"Mittente", "Destinatario", "Vettore", ""})
        trasporto.addItem(item);
    porto.setListIndex(0);
    trasporto.setListIndex(0);
}

archives::CondizioniOrdine OrderHeader::condizioni(archives::SceltaPrezzo prezzo) const
{
    // A list with nothing selected gives -1, which mostracondizioni turns back into no selection.
    return {porto.listIndex(), trasporto.listIndex(), Combo1.listIndex(), prezzo};
}

void OrderHeader::mostracondizioni(const archives::CondizioniOrdine& c)
{
    scegli(porto, c.porto);
    scegli(trasporto, c.trasporto);
    scegli(Combo1, c.pagamento);
}

void OrderHeader::inordine(archives::Ordine& o) const
{
    o.numero = Text3[0].text();
    o.data = vb::ymdFromShown(vb::trim(Text3[1].text()));
    o.dataevasione = vb::ymdFromShown(vb::trim(Text3[2].text()));
    // Group 2 has two boxes, so its third text, if any, keeps what the caller had there.
    for (int i = 0; i < 3; ++i) {
        o.testi[0][static_cast<size_t>(i)] = Text3[3 + i].text();
        o.testi[1][static_cast<size_t>(i)] = Text2[8 + i].text();
        o.testi[3][static_cast<size_t>(i)] = Text2[17 + i].text();
    }
    o.testi[2][0] = Text2[11].text();
    o.testi[2][1] = Text2[12].text();
}

void OrderHeader::daordine(const archives::Ordine& o)
{
    Text3[0].setText(o.numero);
    Text3[1].setText(vb::shownFromYmd(o.data));
    Text3[2].setText(vb::shownFromYmd(o.dataevasione));
    for (int i = 0; i < 3; ++i) {
        Text3[3 + i].setText(o.testi[0][static_cast<size_t>(i)]);
        Text2[8 + i].setText(o.testi[1][static_cast<size_t>(i)]);
        // Combo3 is not touched, so the carrier lines appear as stored whatever carrier the list
        // shows.
        Text2[17 + i].setText(o.testi[3][static_cast<size_t>(i)]);
    }
    Text2[11].setText(o.testi[2][0]);
    Text2[12].setText(o.testi[2][1]);
    mostracondizioni(o.condizioni);
}

} // namespace amb::orders
