#pragma once
// The header of a new deposit `amborcx` ("Selezione cliente"): each opening from the register
// proposes the next deposit number and the next DDT number, the working date as registration,
// expiry, DDT and transport start date, the time of day, the first transport reason and
// appearance, and the first customer of the name index. Beside the deposit's references it
// holds the transport data of the DDT that goes with the goods (`Text3(6)` to `Text3(11)`, the
// reason, appearance, carriage terms and transport by). The confirmation checks the two deposit
// dates (exactly dd/mm/yyyy) and the customer and opens the rows `amborcs`; the header stays
// loaded, hidden: the creation, the DDT registration and its printout read its boxes.

#include "common/archives/order_archive.h"
#include "common/docheader/doc_header.h"
#include "common/fulfilment/fulfilment.h"
#include "common/report/ddt_page.h"

#include <array>
#include <string>

namespace ambdep {

class Program;

// The caller code of this window for the selection list.
inline constexpr int codiceAmborcx = 51;

class Amborcx : public amb::docheader::DocHeader
{
public:
    explicit Amborcx(Program& program);

    forms::Frame Frame4{
        *this, "Frame4", {120, 5400, 11760, 1700}, nullptr, "Dati inerenti la spedizione"};
    forms::ComboBox Combo2{
        *this, "Combo2", {9360, 630, 2280, 315}, &Frame4, forms::ComboBox::Style::DropDownList};
    forms::ControlArray<forms::ComboBox> Combo4{
        *this, "Combo4", 2,
        [](int i) {
            return forms::Rect{9360, 300 + (2 + i) * 330, 2280, 315};
        },
        &Frame4};
    forms::ControlArray<forms::Label> didascalia{*this, "didascalia", 10, nullptr, &Frame4};

    // What the DDT registration writes and what its printout shows (rows left to the caller).
    amb::fulfilment::DatiTrasporto datitrasporto() const;
    amb::report::DatiDdt datiddt(const std::array<std::string, 21>& intestazione) const;
    // The four codes of the document's `condizioni`: carriage terms and transport from the
    // DDT's lists, no payment term.
    amb::archives::CondizioniOrdine condizioni(amb::archives::SceltaPrezzo prezzo) const;

private:
    void Form_Load();
    void Form_Activate();
    void bottone_Click(int index);
    // Fills the transport lists and the carriers from the code tables.
    void caricaspedizione();

    Program& program_;
};

} // namespace ambdep
