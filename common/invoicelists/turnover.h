#pragma once
// The turnover analysis by customer (issued invoices) or by supplier (received invoices): for
// a period of registration dates and a range of names, each party's taxable amount, VAT,
// exempt amount and their sum, in name order, then the totals row; sorted by name or by
// total; printed or as PDF. The sums are gathered in the company's work file `ambrelo.tmp`,
// held under its lock from the reset to the read-back. Deleted invoices and deleted parties
// are left out; a credit note counts with the opposite sign.

#include "common/invoicelists/list_window.h"

#include <array>
#include <span>
#include <string>

namespace amb::invoicelists {

class Fatturato : public Elenco
{
public:
    Fatturato(reportprogram::ReportProgram& program, Lato lato);

    forms::ControlArray<forms::CommandButton> srx{
        *this, "srx", 5, [](int i) {
            return forms::Rect{240 + i * 1000, 6600, 1000, 255};
        }};
    forms::ControlArray<forms::Label> Label2{*this, "Label2", 2, [](int i) {
                                                 return i == 0
                                                            ? forms::Rect{6960, 7200, 1035, 255}
                                                            : forms::Rect{10020, 7200, 1275, 255};
                                             }};
    forms::ControlArray<forms::Label> Label3{*this, "Label3", 2, [](int i) {
                                                 return i == 0
                                                            ? forms::Rect{6960, 7500, 1035, 255}
                                                            : forms::Rect{10020, 7500, 1275, 255};
                                             }};
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", 2, [](int i) {
            return forms::Rect{8040, 7140 + i * 300, 1515, 285};
        }};
    forms::TextBox t_inizio{*this, "t_inizio", {11340, 7140, 3375, 285}};
    forms::TextBox t_fine{*this, "t_fine", {11340, 7440, 3375, 285}};

    void elaborafatturato();
    void elabora() override { elaborafatturato(); }
    void srx_Click(int index);
    Lato lato() const { return lato_; }

protected:
    void avviata() override;

private:
    Lato lato_;
    std::array<report::GridColumn, 8> griglia_;
    std::array<report::ListingColumn, 5> stampa_;
};

} // namespace amb::invoicelists
