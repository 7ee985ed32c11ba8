#pragma once
// The annual reset window "Azzeramento archivi" of the menu "Utilità": one check box per step
// (an archive compacted before a cut-off date, a set of reprint or PDF files deleted, a
// takings year deleted or created), the cut-off date or the year beside it. The confirm
// button checks the dates and years of the ticked steps, warns, asks twice, refuses while
// another program of the suite has a window open, copies the company aside and runs the
// reset (annual_reset.h), whose progress the message line shows.

#include "platform/forms/date_controls.h"
#include "platform/forms/forms.h"
#include "shell/company/annual_reset.h"
#include "shell/tables/main_window.h"

#include <string>

namespace amb::company {

class Zulaazz : public forms::Form
{
public:
    explicit Zulaazz(amb::tables::MainWindow& main);

    // Lines of the frame, one per step or pair of steps.
    static constexpr int lines = 18;
    static constexpr int boxes = 24;
    static constexpr int groups = 8;

    forms::Frame Frame1{*this, "Frame1", {240, 240, 12360, 6840}, nullptr,
                        "Selezione archivi da azzerare"};
    forms::ControlArray<forms::Label> intestazione{
        *this, "intestazione", {{120, 270, 2500, 255}, {2760, 270, 5000, 255}}, &Frame1};
    forms::ControlArray<forms::Label> gruppo{*this, "gruppo", groups, groupRect, &Frame1};
    forms::ControlArray<forms::CheckBox> azz{*this, "azz", boxes, boxRect, &Frame1};
    // Only 0, 2, 6, 7, 8, 10 and 11 are date boxes of a step; the other elements stay hidden.
    forms::ControlArray<forms::DatePicker> text{*this, "text", 12, dateRect, &Frame1};
    // Only 1, 3, 4, 5 and 9 are year boxes of a step; the other elements stay hidden.
    forms::ControlArray<forms::TextBox> Text1{*this, "Text1", 10, yearRect, &Frame1};
    forms::Label msg{*this, "msg", {240, 7200, 12360, 480}};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", {{11445, 8010, 1155, 375}, {10200, 8010, 1155, 375}}};
    forms::Image xsfondo{*this, "xsfondo", {0, 0, 12780, 8550}};

    // Whether the date box or year box of that index belongs to a step.
    static bool isDateBox(int index);
    static bool isYearBox(int index);

    // What the boxes ask of the reset.
    ResetRequest request() const;
    // Runs the reset on the company in use, showing each step's text in `msg`; `alone`, when
    // given, is the window's hold of the company alone, which the reset keeps.
    ResetOutcome azzeraarchivi(const vb::FileLock* alone = nullptr);

private:
    static forms::Rect groupRect(int group);
    static forms::Rect boxRect(int box);
    static forms::Rect dateRect(int index);
    static forms::Rect yearRect(int index);

    void bottone_Click(int index);
    // False, with the message said and the focus on the box, when a ticked step's date or
    // year is not valid.
    bool checkDates();
    // False, with the message said, while another program of the suite runs on the company.
    bool othersClosed();
    // The company alone (takeCompanyAlone), kept while the lock returned is; empty, with the
    // message said, while a program on this or another computer has the company's archives
    // open, or when its lock file cannot be had (said naming it).
    std::optional<vb::FileLock> companyAlone();
    void sayCompanyInUse();

    amb::tables::MainWindow& main_;
};

} // namespace amb::company
