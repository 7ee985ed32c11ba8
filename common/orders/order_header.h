#pragma once
// The header window of the order family's dialogs (new order `amborcx`, change of counterparty
// `amborcm`): the shared document header over the program's archives, with the order's texts
// and the carriage terms (`porto`) and transport (`trasporto`) beside the payment term.

#include "common/archives/order_archive.h"
#include "common/docheader/doc_header.h"
#include "common/records/counters.h"

#include <string>

namespace amb::orders {

class OrderHeader : public docheader::DocHeader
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
    // The supplier's price choice "Utilizza prezzo" (supplier orders only: hidden otherwise).
    forms::Frame Frame4{*this, "Frame4", {12000, 3540, 2700, 1200}, nullptr, "Utilizza prezzo"};
    forms::ControlArray<forms::OptionButton> prezz{
        *this, "prezz", 3,
        [](int i) {
            return forms::Rect{120, 240 + i * 300, 2460, 300};
        },
        &Frame4};

    // The price option chosen (0 .. 2).
    int sceltaprezzo() const;
    // The three list positions as `condizioni` stores them, the price list left as given.
    archives::CondizioniOrdine condizioni(archives::SceltaPrezzo prezzo) const;
    // Sets the three lists from stored conditions (a position past a list selects nothing).
    void mostracondizioni(const archives::CondizioniOrdine& c);
    // The header boxes into the header of `o`: number, dates, references, office lines and
    // carrier lines (the conditions and the counterparty are the caller's).
    void inordine(archives::Ordine& o) const;
    // The boxes from the header of stored order `o` (the counterparty's boxes are the caller's).
    void daordine(const archives::Ordine& o);

protected:
    // The confirmation's checks: both dates exactly dd/mm/yyyy (else their message and the
    // focus back), a counterparty shown that is not deleted. Whether the order may go on.
    bool confermanuovo();
    // The change dialog's activation: the browse bar on counterparty record `numero` (or on
    // position 1) without refilling the boxes, and that counterparty taken as the one shown.
    void posizionasu(long numero);
    // The supplier's boxes and payment, and its price choice: "2" purchase price, "1" sale
    // price 2, anything else sale price 1.
    void mostrafornitore() override;

    OrderHeader(forms::Application& app, const docheader::HeaderContext& context, std::string name,
                int codiceLista);

    // Fills the payment, carrier, carriage-terms and transport lists; the first carrier is
    // selected without copying its lines into the carrier boxes, the first carriage term and
    // transport selected.
    void caricaspedizione();
};

} // namespace amb::orders
