#pragma once
// The payment terms table "Tabella modalità di pagamento": sixty terms (G5 of `ambrelo.tab`),
// each a description and a 23-character instalment rule, fifteen on screen at a time, and the
// August and December due-date shifts kept behind the rules of rows 1 and 2.

#include "common/archives/code_tables.h"
#include "platform/forms/forms.h"
#include "shell/tables/main_window.h"

namespace amb::tables {

class Zultpag : public forms::Form
{
public:
    explicit Zultpag(MainWindow& main);

    static constexpr int lines = 15;

    forms::Frame frame{*this, "frame", {240, 420, 14430, 5700}, nullptr,
                       "Tabella modalità di pagamento e frazionamento in scadenze"};
    forms::ControlArray<forms::TextBox> Text1{*this, "Text1", lines, row(120, 5500), &frame};
    forms::ControlArray<forms::ComboBox> Combo1{*this, "Combo1", lines, row(5700, 1500), &frame};
    forms::ControlArray<forms::TextBox> sc1{*this, "sc1", lines, row(7300, 400), &frame};
    forms::ControlArray<forms::TextBox> sc2{*this, "sc2", lines, row(7750, 400), &frame};
    forms::ControlArray<forms::TextBox> sc3{*this, "sc3", lines, row(8200, 400), &frame};
    forms::ControlArray<forms::TextBox> sc4{*this, "sc4", lines, row(8650, 400), &frame};
    forms::ControlArray<forms::TextBox> sc6{*this, "sc6", lines, row(9100, 400), &frame};
    forms::ControlArray<forms::TextBox> sc7{*this, "sc7", lines, row(9550, 400), &frame};
    // Lines 0 to 14 "Fine mese +"; 15 the August shift, 16 the December shift.
    forms::ControlArray<forms::CheckBox> fine{*this, "fine", 17, [](int i) {
        return i < lines ? forms::Rect{10050, 240 + i * 330, 1300, 285}
                         : forms::Rect{240, 6300 + (i - lines) * 360, 4200, 285};
    }};
    forms::ControlArray<forms::TextBox> sc5{*this, "sc5", lines, row(11400, 400), &frame};
    forms::ControlArray<forms::TextBox> text2{*this, "text2", 2, [](int i) {
        return forms::Rect{4500, 6300 + i * 360, 400, 285};
    }};
    forms::VScrollBar selpag{*this, "selpag", {14100, 240, 255, 4950}, &frame};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", {{13560, 8010, 1155, 375}, {12360, 8010, 1155, 375}}};
    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};

    archives::CodeTables tables;
    int riempimento = 0;

    void leggitabelle();
    bool scrivitabelle();

private:
    static std::function<forms::Rect(int)> row(int left, int width)
    {
        return [left, width](int k) { return forms::Rect{left, 240 + k * 330, width, 285}; };
    }
    void Form_Load();
    void showPage();
    void rebuildRule(int line);
    void bottone_Click(int index);

    MainWindow& main_;
};

} // namespace amb::tables
