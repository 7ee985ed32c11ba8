#pragma once
// The pressed look of picture buttons (images and image buttons) as the windows set it: while
// the mouse button is down on a button its Top is `pressedTop`, and `restingTop` again when the
// button is released. Both are wired into the button's (or the array's) MouseDown and MouseUp.

#include "platform/forms/control_array.h"

namespace forms {

template <class Button> void pressedLook(Button& button, int restingTop, int pressedTop)
{
    button.MouseDown = [&button, pressedTop](int, int, int, int) { button.setTop(pressedTop); };
    button.MouseUp = [&button, restingTop](int, int, int, int) { button.setTop(restingTop); };
}

template <class Button>
void pressedLook(ControlArray<Button>& buttons, int restingTop, int pressedTop)
{
    buttons.MouseDown = [&buttons, pressedTop](int i, int, int, int, int) {
        buttons[i].setTop(pressedTop);
    };
    buttons.MouseUp = [&buttons, restingTop](int i, int, int, int, int) {
        buttons[i].setTop(restingTop);
    };
}

} // namespace forms
