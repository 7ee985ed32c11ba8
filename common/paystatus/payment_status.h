#pragma once
// The payment status of the issued (collections) or received (payments) invoices of a period:
// each invoice with its amount, what is still uncovered ("Scoperto") and its payment mode,
// optionally followed by one line per amount paid, and a total line. One window for both
// sides; the program gives the side and its value table.
//
//     window_ = &make<amb::paystatus::PaymentStatus>(*this, amb::payments::Side::Collections);

#include "common/payments/variant.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/supplier.h"
#include "common/reportprogram/payment_modes.h"
#include "common/reportprogram/report_program.h"

#include <array>
#include <span>
#include <string>

namespace amb::paystatus {

// The key columns beyond the visible width: document number, name, payment mode.
inline constexpr int chiaveNumero = 6;
inline constexpr int chiaveNome = 7;
inline constexpr int chiaveModo = 8;

// The archives of one side, opened shared at the start and kept to the end.
struct InvoiceArchives
{
    explicit InvoiceArchives(vb::Err& e) : cli(e), forn(e), fatture(e), seconde(e) {}
    void open(const reportprogram::ReportProgram& program, payments::Side side);
    void close();

    vb::Archive<records::RecCliente> cli;      // collections: ambrelo.cli
    vb::Archive<records::RecFornitore> forn;   // payments: ambrelo.for
    vb::Archive<records::RecFattura> fatture;  // ambrelo.fte / ambrelo.ftr
    vb::Archive<records::RecFattura2> seconde; // ambrelo.f2e / ambrelo.f2r
};

// What the payment windows of either side share: the side and its archives, opened at the start
// and closed with the window, the payment-mode names, and the period boxes.
class SideReport : public reportprogram::FrameWindow
{
public:
    payments::Side side() const { return side_; }
    // The mode names the start read (entry k: mode k).
    const reportprogram::PaymentModeNames& modalita() const { return modalita_; }

protected:
    SideReport(reportprogram::ReportProgram& program, payments::Side side);
    // Enter moves from the first date to the second; a box left with no date takes today's.
    void collegaPeriodo(forms::ControlArray<forms::DatePicker>& text1);
    std::span<forms::DatePicker* const> date() override { return date_; }
    // The table of the side.
    template <class T>
    std::span<const T> perLato(std::span<const T> clienti, std::span<const T> fornitori) const
    {
        return side_ == payments::Side::Collections ? clienti : fornitori;
    }

    payments::Side side_;
    InvoiceArchives archivi_;
    reportprogram::PaymentModeNames modalita_{};

private:
    std::array<forms::DatePicker*, 2> date_{};
};

class PaymentStatus : public SideReport
{
public:
    PaymentStatus(reportprogram::ReportProgram& program, payments::Side side);

    forms::ControlArray<forms::CommandButton> srx{
        *this, "srx", 6, [](int i) {
            return forms::Rect{240 + i * 1000, 6600, 1000, 255};
        }};
    forms::Label Label1{*this, "Label1", {6480, 7100, 1000, 255}};
    forms::TextBox Text2{*this, "Text2", {7560, 7080, 3495, 285}};
    forms::Label Label2{*this, "Label2", {6480, 7400, 1000, 255}, nullptr, "Pagamento"};
    forms::ComboBox Combo1{
        *this, "Combo1", {7560, 7380, 3495, 285}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::Label Label3{*this, "Label3", {4620, 7400, 720, 255}, nullptr, "Agente"};
    forms::TextBox Text3{*this, "Text3", {5400, 7380, 900, 285}};
    forms::CheckBox dett{*this, "dett", {180, 7440, 1800, 255}};
    forms::CheckBox vis{*this, "vis", {2040, 7440, 2500, 255}, nullptr, "Solo fatture scoperte"};
    forms::Label Label4{*this, "Label4", {12000, 7100, 1080, 255}, nullptr, "Dalla data"};
    forms::Label Label5{*this, "Label5", {12000, 7400, 1080, 255}, nullptr, "Alla data"};
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", 2, [](int i) {
            return forms::Rect{13140, 7080 + i * 300, 1515, 285};
        }};

    // The period bounds of the last computation, "yyyymmdd".
    const std::string& dal() const { return dal_; }
    const std::string& al() const { return al_; }

    // Fills the grid (button 4, a mode chosen, either check box clicked).
    void elaborapagamenti();
    void elabora() override { elaborapagamenti(); }

protected:
    std::span<const report::GridColumn> colonne() const override;
    std::span<const report::ListingColumn> colonneStampa() const override;
    void avviata() override;

private:
    void srx_Click(int index);

    std::string dal_, al_;
};

} // namespace amb::paystatus
