#pragma once
// The ledger card "Mastrini" of one account: the journal rows that post to it over a period,
// with the balance carried forward, the running balance and, on request, the other rows of
// each entry; print and PDF copy.

#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

#include <string>

namespace ambcli {

class Program;

class Ambstis : public forms::Form
{
public:
    explicit Ambstis(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 6435}};
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", 3, [](int i) {
            return forms::Rect{360 + i * 2400, 7080, 1400, 315};
        }};
    forms::CheckBox regi{
        *this, "regi", {7800, 7080, 3000, 255}, nullptr, "Stampa registrazione completa"};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 5, [](int i) {
            return forms::Rect{13900 - i * 900, 8010, 800, 375};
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

    Program& program_;
    int righe_ = 0;
    std::string cartellapdf_;
};

// A date field's rule on leaving it: an exact dd/mm/yyyy date stays, anything else becomes
// `today` as dd/mm/yyyy.
std::string checkedDateText(const std::string& text, const std::string& today);

} // namespace ambcli
