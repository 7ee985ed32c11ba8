/*
 * Declares the form's controls and the state its handlers share. The boxes, the colour label and
 * the path label hold the choice while it is edited; sceltasfondo and percorsosfondo hold it as
 * text, set on loading and again on storing.
 */
#pragma once
// The background choice form: a colour, one of fifteen built-in pictures, the user's own
// picture or the strip; "Memorizza" writes `ambrelo.bgr` and lays the choice out at once.

#include <string>

#include "platform/forms/forms.h"

namespace ambrelo {

class Program;

class Zulbgr : public forms::Form
{
public:
    explicit Zulbgr(Program& program);

    forms::Frame cornice{*this, "Frame1", {300, 420, 14355, 6375}};
    // Index is the choice number that gets stored: 0 colour, 1 own picture, 2 to 16 built-in
    // pictures, 17 transparent. Renumbering would change the meaning of files already written.
    forms::ControlArray<forms::CheckBox> imm{
        *this, "imm", 18,
        [](int i) {
            if (i == 0)
                return forms::Rect{180, 480, 5600, 255};
            if (i == 17)
                return forms::Rect{180, 1020, 5600, 255};
            if (i == 1)
                return forms::Rect{180, 5820, 3600, 255};
            // One row each 270: box 2 at 1500, box 16 at 1500 + 270 * 14 = 5280, ending at 5535,
            // above box 1 at 5820.
            return forms::Rect{180, 1500 + 270 * (i - 2), 7000, 255};
        },
        &cornice};
    forms::Label carattere{*this, "carattere", {6000, 420, 7335, 315}, &cornice};
    forms::ImageButton selcar{*this, "selcar", {13380, 420, 795, 300}, &cornice, "Sfoglia"};
    forms::Label Text1{*this, "Text1", {3960, 5760, 9375, 315}, &cornice};
    forms::ImageButton Command1{*this, "Command1", {13380, 5760, 795, 300}, &cornice, "Sfoglia"};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 2, [](int i) {
            return i == 1 ? forms::Rect{12240, 8010, 1245, 375}
                          : forms::Rect{13560, 8010, 1155, 375};
        }};
    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Label xx_versione{*this, "xx_versione", {13740, 60, 975, 255}, nullptr, "Dez. U.15.1"};

    std::string sceltasfondo;
    std::string percorsosfondo;
    // Used when the choice cannot be read or has no colour line.
    static constexpr forms::Color defaultColor = 14395517;

private:
    void leggisfondo();
    void imm_Click(int index);
    void Command1_Click();
    void scrivisfondo();

    Program& program_;
    // Not zero while imm_Click is changing the boxes.
    int busy_ = 0;
};

} // namespace ambrelo
