#pragma once
// The main window of the balance program. Button 4 recomputes the period figures of every
// account from the journal (ricalcolaconti) and builds the statement chosen (elaborabilancio);
// once computed, a change of statement, level, amounts or option builds it again from the
// figures this window computed, kept in memory (another desk's recomputation stores its own
// period in the same account fields), unless the dates changed: other dates are recomputed
// first. Print and PDF give the grid under the statement's title and its end date
// (bilancio.pdf).

#include "common/reportprogram/report_program.h"

#include <array>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ambbil {

class Program;

// What the recomputation found: journal rows whose code is in no account.
struct Recomputation
{
    bool done = false;
    long orphanRows = 0;
    std::vector<std::string> orphanCodes; // the first few, trimmed
};

// The period figures of one recomputation, by record (element 0 unused), with the trimmed code
// each record held then.
struct PeriodFigures
{
    std::vector<std::string> codici;
    std::vector<double> dare;
    std::vector<double> avere;
    std::unordered_map<std::string, long> perCodice; // the first record of each code
    // Period debit and credit of the account at record `i` with `code`: its own figures, found
    // by its code when the chart moved since; 0 for an account the recomputation did not see.
    std::pair<double, double> of(long i, const std::string& code) const;
};

class Ambbil : public amb::reportprogram::FrameWindow
{
public:
    explicit Ambbil(Program& program);

    forms::Label xx_versione{*this, "xx_versione", {12600, 120, 2000, 255}, nullptr, "U.15.1"};
    forms::Label Label1{*this, "Label1", {300, 6780, 1700, 255}, nullptr, "Tipo di prospetto"};
    forms::ComboBox Combo1{*this, "Combo1", {2100, 6720, 6795, 315}};
    forms::Label Label2{*this, "Label2", {9300, 6780, 1000, 255}, nullptr, "Dalla data"};
    forms::Label Label3{*this, "Label3", {12240, 6780, 900, 255}, nullptr, "Alla data"};
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", 2,
        [](int i) { return forms::Rect{i == 0 ? 10320 : 13140, 6720, 1500, 315}; }};
    forms::CheckBox combo3{*this, "combo3", {240, 7320, 3500, 240}, nullptr,
                           "Visualizza solo conti con saldo <> 0"};
    forms::CheckBox escludi{
        *this, "escludi", {3900, 7320, 3000, 240}, nullptr, "Escludi scritture di chiusura"};
    forms::Label Label4{*this, "Label4", {7140, 7320, 960, 240}, nullptr, "Livello:"};
    forms::PictureBox Picture2{*this, "Picture2", {8160, 7320, 6555, 240}};
    forms::ControlArray<forms::OptionButton> combo2{
        *this, "combo2", 4,
        [](int i) {
            static constexpr int left[4] = {0, 1100, 2200, 3300};
            return forms::Rect{left[i], 0, i == 3 ? 3240 : 1080, 240};
        },
        &Picture2};
    forms::CheckBox combo5{
        *this, "combo5", {240, 7620, 3500, 240}, nullptr, "Visualizza importi anno precedente"};
    forms::CheckBox arro{
        *this, "arro", {3900, 7620, 3000, 240}, nullptr, "Arrotonda all'unità di Euro"};
    forms::Label Label5{*this, "Label5", {7140, 7620, 960, 240}, nullptr, "Visualizza:"};
    forms::PictureBox Picture1{*this, "Picture1", {8160, 7620, 2400, 240}};
    forms::ControlArray<forms::OptionButton> combo4{
        *this, "combo4", 2, [](int i) { return forms::Rect{i * 1200, 0, 1140, 240}; }, &Picture1};

    // 0 nothing computed since the start, 1 the period figures are those of `periododal` to
    // `periodoal`, 2 a recomputation asked for.
    int statoelaborazione = 0;
    std::string periododal;
    std::string periodoal;

    // Button 4: recompute, then build.
    void elabora() override;
    // Builds the statement, recomputing first unless the figures are those of the dates.
    void elaborabilancio();
    // The period figures of every account from the journal rows of the period; false when a
    // file could not be read or written (told naming it).
    bool ricalcolaconti();
    const Recomputation& ricalcolo() const { return ricalcolo_; }

protected:
    std::span<const amb::report::GridColumn> colonne() const override;
    std::span<const amb::report::ListingColumn> colonneStampa() const override;
    std::span<forms::DatePicker* const> date() override;
    void avviata() override;
    PrintSpec printSpec() const override;

private:
    void leggeimpostazionibil();
    void Combo1_Click();
    void opzione_Click();
    void tellOrphans();

    std::array<forms::DatePicker*, 2> date_{};
    Recomputation ricalcolo_;
    // The dates of this window's last recomputation and its figures.
    std::string calcolatodal_;
    std::string calcolatoal_;
    PeriodFigures calcolato_;
    // The customers' and suppliers' ledgers (group, ledger).
    std::array<std::pair<int, int>, 2> mastriclifor_{};
    bool inCorso_ = false;  // an elaboration runs: clicks start no other
    bool impostando_ = false; // options set by the window itself
};

// The title of a statement printed: its kind, " al " and the end date "yyyymmdd" as dd/mm/yyyy.
std::string titolobilancio(int tipo, const std::string& periodoal);

} // namespace ambbil
