#pragma once
// The payment check of the customers (collections) or suppliers (payments) of a name range:
// for each, in name-index order, its invoices of a period with amount and uncovered part, the
// first rows naming it ("- " address, "- " city), a subtotal row and an empty row; a grand
// total unless every customer is to print on a page of its own.
//
//     window_ = &make<amb::paystatus::PaymentCheck>(*this, amb::payments::Side::Payments);

#include "common/paystatus/payment_status.h"
#include "common/records/name_index.h"

namespace amb::paystatus {

// The column that holds the record number of the party on its first row only.
inline constexpr int chiaveIntestatario = 6;

class PaymentCheck : public SideReport
{
public:
    PaymentCheck(reportprogram::ReportProgram& program, payments::Side side);

    forms::Label Label1{*this, "Label1", {5100, 7160, 720, 255}, nullptr, "Agente"};
    forms::TextBox Text3{*this, "Text3", {5880, 7140, 795, 285}};
    forms::Label Label2{*this, "Label2", {6900, 7160, 1080, 255}, nullptr, "Dalla data"};
    forms::Label Label3{*this, "Label3", {6900, 7460, 1080, 255}, nullptr, "Alla data"};
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", 2, [](int i) {
            return forms::Rect{8040, 7140 + i * 300, 1515, 285};
        }};
    forms::Label Label4{*this, "Label4", {9960, 7160, 1320, 255}};
    forms::TextBox t_inizio{*this, "t_inizio", {11340, 7140, 3375, 285}};
    forms::Label Label5{*this, "Label5", {9960, 7460, 1320, 255}};
    forms::TextBox t_fine{*this, "t_fine", {11340, 7440, 3375, 285}};
    forms::CheckBox vis{
        *this, "vis", {3060, 7500, 2800, 255}, nullptr, "Visualizza solo fatture scoperte"};
    forms::CheckBox clipag{*this, "clipag", {300, 7500, 2700, 255}};

    // Fills the grid (button 4, `clipag` clicked).
    void elaboracontrollopagamenti();
    void elabora() override { elaboracontrollopagamenti(); }

protected:
    std::span<const report::GridColumn> colonne() const override;
    std::span<const report::ListingColumn> colonneStampa() const override;
    void avviata() override;
    // With one party a page, each party after the first begins a new page.
    bool nuovaPagina(int r) const override;

private:
    vb::Archive<records::RecIndice> indice_;
};

} // namespace amb::paystatus
