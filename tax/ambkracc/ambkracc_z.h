#pragma once
// The tribute codes table `ambkracc_z` ("Tabella codici tributo"): the company's ten
// withholding tribute codes `ambrelo.trb`, one box each, saved with button 1 and left with
// button 0 or the close box. What was typed stays while the person works in another window:
// only the buttons and the close box end the table.

#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/typed_work.h"

namespace ambkracc {

class Program;

inline constexpr int bottoneChiudi = 0;
inline constexpr int bottoneSalva = 1;

class AmbkraccZ : public forms::Form
{
public:
    explicit AmbkraccZ(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 7200, 5730}};
    forms::Frame Frame1{
        *this, "Frame1", {240, 120, 6660, 4860}, nullptr, "Tabella codici tributo ritenute d'acconto"};
    forms::ControlArray<forms::TextBox> text1{
        *this, "text1", 10, [](int i) { return forms::Rect{240, 360 + i * 440, 6180, 315}; },
        &Frame1};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 2, [](int i) { return forms::Rect{i == 1 ? 4080 : 5520, 5180, 1380, 375}; }};

    // Fills the boxes from the file; one that cannot be read is said, naming it, and leaves
    // the boxes empty.
    void leggetributi();
    // Rewrites the file from the boxes; false when it could not be written (said, naming it).
    bool scrivitributi();

private:
    void Form_Load();
    void bottone_Click(int index);
    // The codes as read or saved.
    forms::TypedWork typed_;

    Program& program_;
};

} // namespace ambkracc
