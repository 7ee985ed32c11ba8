#pragma once
// The due-date schedule and the overdue list of the issued (or received) invoices: one row per
// open instalment (1 to 6) with the document's number, date, party and total, the due date,
// the amount still uncovered and the payment term, then one total row of the uncovered
// amounts; narrowed by the party's name prefix, the agent (issued side), the payment term
// (1 to 60) and, in the schedule, the payment kind. The schedule takes a period of due dates
// and may add a second company's documents; the overdue list takes one date, every open
// instalment due on or before it. A credit note counts with the opposite sign.

#include "common/archives/code_tables.h"
#include "common/invoicelists/list_window.h"

#include <array>
#include <optional>
#include <span>
#include <string>

namespace amb::invoicelists {

// What a build takes from the window's boxes.
struct FiltroScadenze
{
    std::string dadata; // "yyyymmdd"; empty: no lower bound
    std::string adata;
    std::string prefisso;
    int termine = 0;  // payment term 1 .. 60, 0 all
    int modalita = 0; // payment kind + 1 (1 "Riba" .. 5 "Altro"), 0 all
    int agente = 0;   // 0 all
};

// The payment kind (0 "Riba" .. 4 "Altro") of a term's stored rule.
int modalitaTermine(const archives::PaymentTerm& termine);

// The frame of both windows: the grid, its sort buttons, the payment terms, the build.
class Scadenze : public Elenco
{
public:
    Scadenze(reportprogram::ReportProgram& program, Lato lato, bool scadute);

    forms::ControlArray<forms::CommandButton> srx;

    void srx_Click(int index);
    Lato lato() const { return lato_; }
    // The signed sum of the uncovered amounts of the last build.
    double totalescoperto() const { return totale_; }
    // The payment terms 1 .. 60 as the code tables hold them (entry 0 empty).
    const std::array<archives::PaymentTerm, 61>& pagamenti() const { return pagamenti_; }

protected:
    // Reads the 60 payment terms and fills `termini` with "Tutti le modalità" and them.
    void leggemodalita(forms::ComboBox& termini);
    // Fills the grid: the current company's documents, then those of `seconda` when given.
    void costruisci(const FiltroScadenze& filtro, std::optional<int> seconda);

private:
    // One company's documents into the grid; false when a file could not be read (`fallito`
    // names it).
    bool passata(const FiltroScadenze& filtro, vb::Archive<records::RecFattura>& fatture,
                 vb::Archive<records::RecFattura2>& seconde, vb::Archive<records::RecCliente>& cli,
                 vb::Archive<records::RecFornitore>& forn, long conteggio, std::string& fallito);
    bool passataSeconda(const FiltroScadenze& filtro, int azienda, std::string& fallito);

    Lato lato_;
    std::array<report::GridColumn, 11> griglia_;
    std::array<report::ListingColumn, 7> stampa_;
    std::array<archives::PaymentTerm, 61> pagamenti_{};
    double totale_ = 0;
};

// "Scadenziario fatture emesse" / "ricevute".
class Scadenziario : public Scadenze
{
public:
    Scadenziario(reportprogram::ReportProgram& program, Lato lato);

    forms::Label Label1{*this, "Label1", {6660, 6840, 1035, 255}};
    forms::TextBox Text2{*this, "Text2", {7740, 6780, 3735, 285}};
    forms::Label Label6{*this, "Label6", {11820, 6780, 1035, 255}, nullptr, "Agente"};
    forms::TextBox Text3{*this, "Text3", {12900, 6720, 1515, 285}};
    forms::Label Label5{*this, "Label5", {6660, 7200, 1035, 255}, nullptr, "Pagamento"};
    forms::ComboBox Combo1{
        *this, "Combo1", {7740, 7140, 3735, 285}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::Label Label2{*this, "Label2", {11820, 7140, 1035, 255}, nullptr, "Dalla data"};
    forms::Label Label7{*this, "Label7", {6660, 7500, 1035, 255}, nullptr, "Modalità"};
    forms::ComboBox Combo3{
        *this, "Combo3", {7740, 7440, 3735, 285}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::Label Label3{*this, "Label3", {11820, 7440, 1035, 255}, nullptr, "Alla data"};
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", 2, [](int i) {
            return forms::Rect{12900, 7080 + i * 300, 1515, 285};
        }};
    forms::ControlArray<forms::CheckBox> prec{*this, "prec", 1, [](int) {
                                                  return forms::Rect{300, 7440, 195, 255};
                                              }};
    forms::ControlArray<forms::Label> Label4{*this, "Label4", 1, [](int) {
                                                 return forms::Rect{600, 7380, 2235, 435};
                                             }};
    forms::ControlArray<forms::ComboBox> Combo2{*this, "Combo2", 1, [](int) {
                                                    return forms::Rect{2880, 7440, 3555, 285};
                                                }};

    FiltroScadenze filtro() const;
    void elaborascadenze();
    void elabora() override { elaborascadenze(); }
    // The second company chosen, when the box is ticked and it is not this company (which is
    // refused, the box unticked).
    std::optional<int> secondaAzienda();

protected:
    void avviata() override;
};

// "Elenco fatture emesse scadute" / "ricevute scadute".
class Scadute : public Scadenze
{
public:
    Scadute(reportprogram::ReportProgram& program, Lato lato);

    forms::Label Label3{*this, "Label3", {300, 7200, 2400, 255}, nullptr, "Agente"};
    forms::TextBox Text3{*this, "Text3", {2760, 7140, 1515, 285}};
    forms::Label Label2{
        *this, "Label2", {300, 7500, 2400, 255}, nullptr, "Fatture scadute alla data"};
    forms::ControlArray<forms::DatePicker> text1{*this, "text1", 1, [](int) {
                                                     return forms::Rect{2760, 7440, 1515, 285};
                                                 }};
    forms::Label Label1{*this, "Label1", {9120, 7200, 1140, 255}};
    forms::TextBox Text2{*this, "Text2", {10320, 7140, 4335, 285}};
    forms::Label Label5{*this, "Label5", {9120, 7500, 1140, 255}, nullptr, "Pagamento"};
    forms::ComboBox Combo1{
        *this, "Combo1", {10320, 7440, 4335, 285}, nullptr, forms::ComboBox::Style::DropDownList};

    FiltroScadenze filtro() const;
    void elaborascadute();
    void elabora() override { elaborascadute(); }

protected:
    void avviata() override;
};

} // namespace amb::invoicelists
