#pragma once
// The payment terms table "Tabella modalità di pagamento": sixty terms (G5 of `ambrelo.tab`),
// each a description and a 23-character instalment rule, fifteen on screen at a time, and the
// August and December due-date shifts kept behind the rules of rows 1 and 2.

#include "common/archives/code_tables.h"
#include "platform/forms/forms.h"
#include "shell/tables/company_hold.h"
#include "shell/tables/main_window.h"

namespace amb::tables {

class Zultpag : public forms::Form
{
public:
    explicit Zultpag(MainWindow& main);

    static constexpr int lines = 15;

    forms::Frame frame{*this, "frame", {frameLeft, frameTop, 14430, 6600}, nullptr,
                       "Tabella modalità di pagamento e frazionamento in scadenze"};
    forms::Label Label1{*this, "Label1", heading(120, 5500), &frame, "Modalità di pagamento"};
    forms::Label Label2{*this, "Label2", heading(5700, 1500), &frame, "Tipo"};
    forms::Label Label3{*this, "Label3", heading(7300, 2650), &frame,
                        "Frazionamento in scadenze"};
    forms::ControlArray<forms::TextBox> Text1{*this, "Text1", lines, row(120, 5500), &frame};
    forms::ControlArray<forms::ComboBox> Combo1{*this, "Combo1", lines, row(5700, 1500), &frame};
    forms::ControlArray<forms::TextBox> sc1{*this, "sc1", lines, row(7300, 400), &frame};
    forms::ControlArray<forms::TextBox> sc2{*this, "sc2", lines, row(7750, 400), &frame};
    forms::ControlArray<forms::TextBox> sc3{*this, "sc3", lines, row(8200, 400), &frame};
    forms::ControlArray<forms::TextBox> sc4{*this, "sc4", lines, row(8650, 400), &frame};
    forms::ControlArray<forms::TextBox> sc6{*this, "sc6", lines, row(9100, 400), &frame};
    forms::ControlArray<forms::TextBox> sc7{*this, "sc7", lines, row(9550, 400), &frame};
    // Lines 0 to 14 "Fine mese +", on the form beside their frame's rows; 15 the August
    // shift, 16 the December shift, below the frame.
    forms::ControlArray<forms::CheckBox> fine{*this, "fine", 17, [](int i) {
        return i < lines ? forms::Rect{frameLeft + 10050, frameTop + rowTop(i), 1300, 285}
                         : forms::Rect{240, 6840 + (i - lines) * 360, 4200, 285};
    }};
    forms::ControlArray<forms::TextBox> sc5{*this, "sc5", lines, row(11400, 400), &frame};
    forms::ControlArray<forms::Label> Label4{*this, "Label4", lines, row(11880, 600), &frame};
    forms::ControlArray<forms::TextBox> text2{*this, "text2", 2,
                                              forms::downFrom({4500, 6840, 400, 285}, 360)};
    forms::ControlArray<forms::Label> Label5{*this, "Label5", 2,
                                             forms::downFrom({5000, 6870, 2000, 255}, 360)};
    forms::VScrollBar selpag{*this, "selpag", {14100, rowTop(0), 255, rowTop(lines) - rowTop(0)},
                             &frame};
    // The help texts under the rows.
    forms::Label Label6{*this, "Label6", {120, 5280, 13900, 780}, &frame};
    forms::Label Label7{*this, "Label7", {120, 6120, 13900, 255}, &frame,
                        "Se volete anche posticipare il pagamento a fine mese evidenziate la "
                        "casella di controllo 'fine mese'."};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", {{13560, 8010, 1155, 375}, {12360, 8010, 1155, 375}}};
    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};

    archives::CodeTables tables;
    int riempimento = 0;

    void leggitabelle();
    bool scrivitabelle();

private:
    static constexpr int frameLeft = 240;
    static constexpr int frameTop = 120;
    // Rows inside the frame, under the headings.
    static constexpr int rowTop(int k) { return 525 + k * 300; }
    static std::function<forms::Rect(int)> row(int left, int width)
    {
        return [left, width](int k) { return forms::Rect{left, rowTop(k), width, 285}; };
    }
    static constexpr forms::Rect heading(int left, int width) { return {left, 285, width, 225}; }
    void Form_Load();
    void showPage();
    void rebuildRule(int line);
    void bottone_Click(int index);
    // The tables as this window writes them: the due-date shifts after the rules of rows 1
    // and 2.
    archives::CodeTables packed() const;

    MainWindow& main_;
    // The company's hold while the window is open, and the tables as read from the file, which
    // the save compares with what the file holds then.
    CompanyHold hold_;
    archives::CodeTables read_;
};

} // namespace amb::tables
