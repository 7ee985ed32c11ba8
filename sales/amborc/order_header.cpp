#include "sales/amborc/order_header.h"

#include "common/ambsel/ambsel.h"
#include "sales/amborc/program.h"

namespace amborc {

namespace {

constexpr amb::docheader::TestiDocumento testiOrdine = {"Riferimenti ordine",
                                                        {"Numero attribuito all'ordine",
                                                         "Data di emissione", "Data evasione",
                                                         "Riferimenti ordine", "Pagamento"}};

void scegli(forms::ComboBox& list, int position)
{
    list.setListIndex(position >= 0 && position < list.listCount() ? position : -1);
}

} // namespace

amb::docheader::HeaderContext contestoOrdini(Program& program)
{
    return {
        program.install(),       program.files().tot,
        program.files().cli,     program.files().customers,
        program.tabelle(),       [&program] { program.caricatabelle(); },
        program.codicechiamante, [&program]() -> amb::ambsel::Ambsel& { return program.ambsel(); }};
}

OrderHeader::OrderHeader(Program& program, std::string name, int codiceLista)
    : DocHeader(program.app(), contestoOrdini(program), std::move(name), codiceLista, testiOrdine),
      program_(program)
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
}

void OrderHeader::caricaspedizione()
{
    caricatabintestazione();
    caricamento_ = 1;
    if (Combo3.listCount() > 0)
        Combo3.setListIndex(0);
    caricamento_ = 0;
    porto.clear();
    for (const char* item : {"Porto franco", "Porto assegnato", "Addebito in fattura", ""})
        porto.addItem(item);
    trasporto.clear();
    for (const char* item : {"Mittente", "Destinatario", "Vettore", ""})
        trasporto.addItem(item);
    porto.setListIndex(0);
    trasporto.setListIndex(0);
}

amb::archives::CondizioniOrdine OrderHeader::condizioni(amb::archives::SceltaPrezzo prezzo) const
{
    return {porto.listIndex(), trasporto.listIndex(), Combo1.listIndex(), prezzo};
}

void OrderHeader::mostracondizioni(const amb::archives::CondizioniOrdine& c)
{
    scegli(porto, c.porto);
    scegli(trasporto, c.trasporto);
    scegli(Combo1, c.pagamento);
}

} // namespace amborc
