#pragma once
// The ledger card "Mastrini" of one account: the journal rows that post to it over a period,
// with the balance carried forward, the running balance and, on request, the other rows of
// each entry; print and PDF copy. Any master program hosts it (a customer's or a supplier's
// account) through a LedgerCardContext:
//
//     amb::ambstis::Ambstis card({app, install, company, settings, tot, con, codconto,
//                                 desconto, runProgram});
//     codconto = "05030001"; desconto = "ROSSI";  card.show();

#include "common/archives/counters_file.h"
#include "common/printing/settings.h"
#include "common/records/account.h"
#include "common/report/pdf_output.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "platform/vb/archive.h"
#include "platform/vb/installation.h"

#include <string>

namespace amb::ambstis {

// What the card uses of the program that hosts it; the account is read when the card loads.
struct LedgerCardContext
{
    forms::Application& app;
    const vb::Installation& install;
    const int& company;
    printing::Settings& settings;
    archives::CountersFile& counters;
    vb::Archive<records::RecConto>& chart;
    const std::string& codconto; // the account of the card
    const std::string& desconto; // its description
    const report::ProgramRun& runProgram;
};

class Ambstis : public forms::Form
{
public:
    explicit Ambstis(const LedgerCardContext& context);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 6435}};
    forms::Label Label1{*this, "Label1", {360, 7140, 1000, 255}, nullptr, "Dalla data"};
    forms::Label Label2{*this, "Label2", {3000, 7140, 1000, 255}, nullptr, "Alla data"};
    forms::Label Label3{*this, "Label3", {5640, 7140, 1700, 255}, nullptr, "Riporto calcolato dal"};
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", 3, [](int i) {
            static constexpr int left[3] = {1380, 4020, 7380};
            return forms::Rect{left[i], 7080, 1400, 315};
        }};
    forms::CheckBox regi{
        *this, "regi", {9120, 7110, 3000, 255}, nullptr, "Stampa registrazione completa"};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 5, [](int i) {
            return forms::Rect{13500 - i * 1300, 8010, 1200, 375};
        }};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    void elaboramastrino();
    void stampamastrino(int destinazione);
    int righe() const { return righe_; }
    const std::string& cartellapdf() const { return cartellapdf_; }

private:
    void Form_Load();
    void text1_KeyPress(int index, int& keyAscii);
    void text1_LostFocus(int index);
    void bottone_Click(int index);
    std::string key(int index) const;

    LedgerCardContext c_;
    int righe_ = 0;
    std::string cartellapdf_;
};

// A date field's rule on leaving it: an exact dd/mm/yyyy date stays, anything else becomes
// `today` as dd/mm/yyyy.
std::string checkedDateText(const std::string& text, const std::string& today);

} // namespace amb::ambstis
