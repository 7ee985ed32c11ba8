#pragma once
// The list of the issued (or received) invoices of a registration period and a range of
// registration numbers: one row per invoice with its registration and protocol numbers, its
// number, date, party and amount, then the total row; the sort buttons under the columns; print
// and PDF of the rows as they stand. A deleted invoice is listed as "Fattura eliminata" and adds
// nothing to the total; a credit note counts with the opposite sign.

#include "common/invoicelists/list_window.h"

#include <array>
#include <span>
#include <string>

namespace amb::invoicelists {

// The hidden key columns: registration number, protocol, number, date, name, amount.
inline constexpr int chiaveRegistrazione = 6;
inline constexpr int chiaveImporto = 11;

class ElencoFatture : public Elenco
{
public:
    ElencoFatture(reportprogram::ReportProgram& program, Lato lato);

    forms::ControlArray<forms::CommandButton> srx{
        *this, "srx", 6, [](int i) {
            return forms::Rect{240 + i * 1000, 6600, 1000, 255};
        }};
    forms::ControlArray<forms::Label> Label2{*this, "Label2", 2, [](int i) {
                                                 return i == 0
                                                            ? forms::Rect{8160, 7200, 1035, 255}
                                                            : forms::Rect{11220, 7200, 2235, 255};
                                             }};
    forms::ControlArray<forms::Label> Label3{*this, "Label3", 2, [](int i) {
                                                 return i == 0
                                                            ? forms::Rect{8160, 7500, 1035, 255}
                                                            : forms::Rect{11220, 7500, 2235, 255};
                                             }};
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", 2, [](int i) {
            return forms::Rect{9240, 7140 + i * 300, 1515, 285};
        }};
    forms::ControlArray<forms::TextBox> Text2{
        *this, "Text2", 2, [](int i) {
            return forms::Rect{13500, 7140 + i * 300, 1215, 285};
        }};

    // Fills the grid (at the start and by button 4).
    void elaborafatture();
    void elabora() override { elaborafatture(); }
    void srx_Click(int index);
    // The reprint of the listed documents (issued side, the hidden button 5): each in the
    // order the list shows it, from its stored records and rows file, a print job of its own.
    // A document without a rows file is passed over; a record or file that cannot be read
    // ends the reprint, told naming the file. The documents printed.
    int ristampa();

    Lato lato() const { return lato_; }
    // The total of the last build, deleted invoices left out.
    double totalefatture() const { return totale_; }

protected:
    void avviata() override;
    void altroBottone(int index) override;

private:
    Lato lato_;
    std::array<report::GridColumn, 12> griglia_;
    std::array<report::ListingColumn, 6> stampa_;
    double totale_ = 0;
};

} // namespace amb::invoicelists
