/*
 * Declares the form with its controls as members built on `*this`; the base form is constructed
 * before them, and the constructor body then finishes their look and handlers.
 */
#pragma once
// The about box.

#include "platform/forms/forms.h"

namespace ambrelo {

class Program;

class Zulabout : public forms::Form
{
public:
    explicit Zulabout(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 11025, 5730}};
    forms::Image Image1{*this, "Image1", {240, 240, 3000, 3000}};
    forms::Image Image2{*this, "Image2", {3600, 600, 6000, 900}};
    forms::Image Image3{*this, "Image3", {3600, 1700, 6000, 900}};
    forms::Image Image5{*this, "Image5", {3600, 2800, 6000, 900}};
    forms::Line Line1{*this, "Line1"};
    forms::Label xx_versione{*this, "xx_versione", {9900, 60, 975, 255}, nullptr, "Dez. U.15.1"};
    // All six share one rectangle, so at most one of them can be visible without covering another.
    forms::ControlArray<forms::Label> Label2{*this, "Label2", 6, [](int) {
                                                 return forms::Rect{3600, 4200, 5000, 255};
                                             }};
    forms::ImageButton bottone{*this, "bottone", {9720, 5190, 1155, 375}, nullptr, "Esci"};
};

} // namespace ambrelo
