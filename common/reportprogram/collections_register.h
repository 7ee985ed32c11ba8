#pragma once
// The register of the collections of issued invoices ("Registro incassi fatture emesse") or of
// the payments of received invoices ("Registro pagamenti fatture ricevute"): for a period of
// collection dates, every instalment (1 to 6) of an invoice that was collected in it, one row
// each, sorted by the collection date, and the total collected; on request the invoices of a
// second company of the installation (the one holding the previous year) are mixed in. One
// window, fed its side; the detail by customer or supplier is a window of its own.

#include "common/printing/settings.h"
#include "common/records/counters.h"
#include "common/records/invoice.h"
#include "common/reportprogram/master_list.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace amb::reportprogram {

// What tells one register from the other.
struct RegisterSide
{
    bool clienti;
    const char* dalla;     // "Dalla data di incasso"
    const char* alla;      // "Alla data di incasso"
    const char* messaggio; // told by the detail button while a second company is ticked
    std::array<const char*, 7> intestazioni; // grid headings 0 .. 6
    std::array<const char*, 7> stampa;       // print headings 1 .. 7
    records::CounterSlot contatore;
};
const RegisterSide& registroIncassi();
const RegisterSide& registroPagamenti();

// The document total: taxable, VAT and exempt amounts of the twelve VAT lines.
double totaleDocumento(const records::RecFattura& f, const records::RecFattura2& f2);
// The sign of a document's amounts: -1 for a credit note (kind 1 only), else +1.
double segno(const records::RecFattura& f);
// "ddmmyyyy" as "yyyymmdd" (the collection dates compare as texts).
std::string chiaveData(const std::string& ddmmyyyy);

// One collected instalment: the collection date "yyyymmdd", the signed document total and
// collected amount, and the invoice's record number.
struct Incasso
{
    std::string data;
    double totale = 0;
    double incassato = 0;
    long record = 0;
};
// The instalments of an invoice collected in the period [dal, al] ("yyyymmdd"), with an
// amount collected not exactly 0; none for a deleted invoice.
std::vector<Incasso> incassi(const records::RecFattura& f, const records::RecFattura2& f2,
                             const std::string& dal, const std::string& al, long record);

// The archives of one company that the register reads.
struct InvoiceSet
{
    explicit InvoiceSet(vb::Err& e) : tot(e), fatture(e), seconde(e), clienti(e), fornitori(e) {}
    // Opens them for reading; the path of one that is there and cannot be opened, or empty.
    std::string open(vb::Err& err, const vb::Installation& install, int company, bool clientiSide);
    void close();
    vb::Archive<records::RecContatore> tot;
    vb::Archive<records::RecFattura> fatture;
    vb::Archive<records::RecFattura2> seconde;
    vb::Archive<records::RecCliente> clienti;
    vb::Archive<records::RecFornitore> fornitori;
};

class RegisterWindow : public FrameWindow
{
public:
    RegisterWindow(ReportProgram& program, const RegisterSide& side);

private:
    const RegisterSide& side_;

public:
    forms::CheckBox prec{*this,
                         "prec",
                         {120, 7500, 5295, 255},
                         nullptr,
                         "Analizza anche le fatture dell'azienda (o anno precedente)"};
    forms::ComboBox Combo1{
        *this, "Combo1", {5580, 7440, 4995, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::Label Label2{*this, "Label2", {10700, 7180, 2300, 255}, nullptr, side_.dalla};
    forms::Label Label3{*this, "Label3", {10700, 7480, 2300, 255}, nullptr, side_.alla};
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", 2, [](int i) {
            return forms::Rect{13080, 7140 + i * 300, 1515, 285};
        }};
    // The detail by customer (supplier).
    forms::ImageButton dettaglio{*this, "dettaglio", {300, 8010, 1485, 375}, nullptr, "Dettaglio"};

    // The payment-mode descriptions 1 .. 60 of the working company's code tables.
    std::array<std::string, 61> descpagamento;
    // The second company chosen, -1 none.
    int seconda() const { return seconda_; }

    void elaboraincassi();
    void elabora() override { elaboraincassi(); }
    // The choice of the second company: ticking `prec` or choosing a line of `Combo1`.
    void Combo1_Click();
    // Shown by the detail button; the program makes the detail window.
    std::function<void()> apriDettaglio;

protected:
    std::span<const report::GridColumn> colonne() const override;
    std::span<const report::ListingColumn> colonneStampa() const override;
    std::span<forms::DatePicker* const> date() override;
    void avviata() override;

private:
    void leggetabelle();
    void dettaglio_Click();
    std::array<forms::DatePicker*, 2> date_{};
    std::array<report::GridColumn, 9> griglia_{};
    std::array<report::ListingColumn, 7> stampa_{};
    InvoiceSet secondo_;
    int seconda_ = -1;
};

// What one invoice adds to the detail: the signed sum of its six instalments and of the part
// collected on them; none for a deleted invoice, nor, with `scoperte`, for one whose stored
// part collected reaches its stored instalments at the cent (printing::amountAbove).
struct ImportiDettaglio
{
    double importo = 0;
    double pagato = 0;
};
std::optional<ImportiDettaglio> importiDettaglio(const printing::Settings& settings,
                                                 const records::RecFattura& f,
                                                 const records::RecFattura2& f2, bool scoperte);

// The detail of the register by customer (supplier): the invoices registered in the period,
// one block per master in name-index order with its "Totale", and the "Totale complessivo".
// It reads the working company's archives that its program opened; closing it leaves the
// register open.
class RegisterDetailWindow : public report::ReportWindow
{
public:
    RegisterDetailWindow(ReportProgram& program, const RegisterSide& side);

private:
    ReportProgram& program_;
    const RegisterSide& side_;

public:
    forms::Label Label1{*this, "Label1", {7000, 7180, 1050, 255}, nullptr, "Dalla data"};
    forms::Label Label2{*this, "Label2", {7000, 7480, 1050, 255}, nullptr, "Alla data"};
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", 2, [](int i) {
            return forms::Rect{8100, 7140 + i * 300, 1515, 285};
        }};
    forms::Label Label3{*this,
                        "Label3",
                        {9900, 7180, 1300, 255},
                        nullptr,
                        side_.clienti ? "Dal cliente" : "Dal fornitore"};
    forms::Label Label4{*this,
                        "Label4",
                        {9900, 7480, 1300, 255},
                        nullptr,
                        side_.clienti ? "Al cliente" : "Al fornitore"};
    forms::TextBox t_inizio{*this, "t_inizio", {11280, 7140, 3315, 285}};
    forms::TextBox t_fine{*this, "t_fine", {11280, 7440, 3315, 285}};
    forms::CheckBox vis{
        *this, "vis", {120, 7560, 4000, 255}, nullptr, "Visualizza solo fatture scoperte"};

    std::array<std::string, 61> descpagamento;

    // elaboradettaglio / elaboradettagliofor.
    void elabora() override;

protected:
    PrintSpec printSpec() const override;

private:
    void Form_Load();
    std::array<report::GridColumn, 7> griglia_{};
    std::array<report::ListingColumn, 6> stampa_{};
    long masters_ = 0;
    long fatture_ = 0;
};

} // namespace amb::reportprogram
