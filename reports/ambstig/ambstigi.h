#pragma once
// The dialog "Personalizza intestazione libro giornale": the three heading lines of the
// journal book, read from and stored into the company's `ambrelo.itg`.

#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/typed_work.h"

namespace ambstig {

class Program;

class Ambstigi : public forms::Form
{
public:
    explicit Ambstigi(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 10875, 5730}};
    forms::Frame Frame1{*this, "Frame1", {120, 1080, 10575, 1575}, nullptr,
                        "Intestazione libro giornale"};
    forms::ControlArray<forms::Label> Label1{
        *this, "Label1", 3, [](int i) { return forms::Rect{120, 450 + 300 * i, 2880, 255}; },
        &Frame1};
    forms::ControlArray<forms::TextBox> Text1{
        *this, "Text1", 3, [](int i) { return forms::Rect{3120, 420 + 300 * i, 7035, 285}; },
        &Frame1};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 2, [](int i) { return forms::Rect{i == 1 ? 8460 : 9660, 5190, 1155, 375}; }};

    // The three lines of the file into the boxes; a missing file gives empty boxes.
    void caricaintestazioni();
    // The three boxes into the file; false when it could not be written (told naming it).
    bool salvaintestazioni();

private:
    void Form_Load();
    void bottone_Click(int index);
    void Text1_KeyPress(int index, int& keyAscii);
    // The headings as read.
    forms::TypedWork typed_{&Text1[0], &Text1[1], &Text1[2]};

    Program& program_;
};

} // namespace ambstig
