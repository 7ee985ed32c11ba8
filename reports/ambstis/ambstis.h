#pragma once
// The main window of the ledgers program: the period "Dalla data" / "Alla data", the
// carry-forward start "Riporto calcolato dal", the account range "Dal conto" / "Al conto"
// (group, ledger, account, or picked from the chart with the buttons `setdata`), the options
// and the grid of the ledgers. Button 4 fills the grid; print and PDF give one ledger per
// account ("Stampa separata per ciascun conto", mastrini.pdf) or the grid (prospetto.pdf).

#include "common/ambstis/ledger_lines.h"
#include "common/reportprogram/report_program.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ambstis {

class Program;

// The selection the window's boxes give.
struct Selection
{
    amb::ambstis::LedgerPeriod periodo;
    std::string dalconto; // eight digits
    std::string alconto;
    bool operator==(const Selection&) const = default;
};

// The account range of the six boxes: a part outside its range (group and ledger 1 .. 99,
// account 1 .. 9999), empty or not a number, takes the range's first account ("01", "01",
// "0001") or last ("99", "99", "9999"); each part zero padded; an end before the start gives
// the whole chart.
std::pair<std::string, std::string> accountRange(const std::array<std::string, 3>& dal,
                                                 const std::array<std::string, 3>& al);

class Ambstis : public amb::reportprogram::FrameWindow
{
public:
    explicit Ambstis(Program& program);

    forms::Label xx_versione{*this, "xx_versione", {12600, 120, 2000, 255}, nullptr, "U.15.1"};
    forms::Label Label1{*this, "Label1", {240, 6960, 1000, 255}, nullptr, "Dalla data"};
    forms::Label Label2{*this, "Label2", {2820, 6960, 900, 255}, nullptr, "Alla data"};
    forms::Label Label3{*this, "Label3", {5280, 6960, 1900, 255}, nullptr, "Riporto calcolato dal"};
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", 3, [](int i) {
            static constexpr int left[3] = {1260, 3720, 7200};
            return forms::Rect{left[i], 6900, 1400, 315};
        }};
    forms::Label Label4{*this, "Label4", {240, 7440, 1000, 255}, nullptr, "Dal conto"};
    forms::Label Label5{*this, "Label5", {3600, 7440, 900, 255}, nullptr, "Al conto"};
    forms::ControlArray<forms::TextBox> cnti{
        *this, "cnti", 3, [](int i) {
            static constexpr int left[3] = {1260, 1770, 2280};
            return forms::Rect{left[i], 7380, i == 2 ? 700 : 450, 315};
        }};
    forms::ControlArray<forms::TextBox> cntf{
        *this, "cntf", 3, [](int i) {
            static constexpr int left[3] = {4500, 5010, 5520};
            return forms::Rect{left[i], 7380, i == 2 ? 700 : 450, 315};
        }};
    // The chart's pickers beside the start (3) and the end account (4): elements 0 and 1.
    forms::ControlArray<forms::ImageButton> setdata{
        *this, "setdata", 2, [](int i) {
            return forms::Rect{i == 0 ? 3030 : 6270, 7380, 315, 315};
        }};
    forms::CheckBox regi{
        *this, "regi", {9000, 6900, 4000, 255}, nullptr, "Stampa registrazione completa"};
    forms::CheckBox saldo{
        *this, "saldo", {9000, 7200, 4000, 255}, nullptr, "Stampa saldo progressivo per riga"};
    forms::CheckBox sepa{
        *this, "sepa", {9000, 7500, 4000, 255}, nullptr, "Stampa separata per ciascun conto"};
    forms::ListBox List1{*this, "List1", {240, 420, 7000, 6300}};

    // The boxes as the ledger fill and the printouts take them.
    Selection selezione() const;
    // Fills the grid with the ledgers of the selection (button 4).
    void elaboramastrini();
    void elabora() override { elaboramastrini(); }
    // Print (0) or PDF (1): one ledger per account when `sepa` is ticked, else the grid.
    void avviastampa(int index);
    void stampa(int modo) override { avviastampa(modo); }
    void caricaconti();

protected:
    std::span<const amb::report::GridColumn> colonne() const override;
    std::span<const amb::report::ListingColumn> colonneStampa() const override;
    std::span<forms::DatePicker* const> date() override;
    void avviata() override;
    void preparaRiga(int r) override;
    // An account's heading (its code, its description and "Riporto iniziale") stands on the
    // page of its first movement.
    int righeUnite(int r) const override;

private:
    // The ledgers of the selection, the chart and the journal read, no line past `cut` built;
    // false when a read failed (told naming the file).
    bool mastrini(const Selection& s, bool conRegi, std::vector<amb::ambstis::AccountLedger>& out,
                  const amb::ambstis::LedgerCut& cut = {});
    // The lines of the accounts of `out` (record, code and description given) from the journal.
    bool righeConti(const Selection& s, bool conRegi, std::vector<amb::ambstis::AccountLedger>& out,
                    const amb::ambstis::LedgerCut& cut);
    // The ledgers the printout of the selection takes: the grid's when it was filled for the
    // same selection (the accounts it cut short built again whole), else read now.
    const std::vector<amb::ambstis::AccountLedger>*
    mastriniDaStampare(const Selection& s, bool conRegi,
                       std::vector<amb::ambstis::AccountLedger>& propri);
    void stampamastriniseparati(int index);
    void setdata_Click(int index);
    void List1_Click();

    std::array<forms::DatePicker*, 3> date_{};
    int puntatore_ = 0;    // 0: the list fills the start account, 1 the end
    bool caricata_ = false; // the account list has been filled
    // The ledgers the grid was last filled from.
    struct Compilati
    {
        Selection selezione;
        bool regi = false;
        std::vector<amb::ambstis::AccountLedger> conti;
    };
    std::optional<Compilati> compilati_;
};

} // namespace ambstis
