#pragma once
// The header window of the order program's dialogs (new order `amborcx`, change of customer
// `amborcm`): the shared document header over the program's archives, with the order's texts
// and the carriage terms (`porto`) and transport (`trasporto`) beside the payment term.

#include "common/archives/order_archive.h"
#include "common/docheader/doc_header.h"

#include <string>

namespace amborc {

class Program;

// What a header window of the order program reads and whom it asks.
amb::docheader::HeaderContext contestoOrdini(Program& program);

class OrderHeader : public amb::docheader::DocHeader
{
public:
    forms::ComboBox porto{
        *this, "porto", {2760, 1620, 2940, 315}, &Frame3, forms::ComboBox::Style::DropDownList};
    forms::ComboBox trasporto{
        *this, "trasporto", {7620, 1620, 2940, 315}, &Frame3, forms::ComboBox::Style::DropDownList};
    forms::ControlArray<forms::Label> didascalia{
        *this, "didascalia", 2,
        [](int i) {
            return forms::Rect{i == 0 ? 120 : 5760, 1620, i == 0 ? 2580 : 1800, 300};
        },
        &Frame3};

    // The three list positions as `condizioni` stores them, the price list left as given.
    amb::archives::CondizioniOrdine condizioni(amb::archives::SceltaPrezzo prezzo) const;
    // Sets the three lists from stored conditions (a position past a list selects nothing).
    void mostracondizioni(const amb::archives::CondizioniOrdine& c);

protected:
    OrderHeader(Program& program, std::string name, int codiceLista);

    // Fills the payment, carrier, carriage-terms and transport lists; the first carrier is
    // selected without copying its lines into the carrier boxes, the first carriage term and
    // transport selected.
    void caricaspedizione();

    Program& program_;
};

} // namespace amborc
