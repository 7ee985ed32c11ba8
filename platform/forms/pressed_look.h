#pragma once
// The pressed look of picture buttons (images and image buttons) as the windows set it: while
// the mouse button is down on a button it stands pressedTop - restingTop twips lower than where
// it lay, and back where it lay when the button is released. Both are wired into the button's
// (or the array's) MouseDown and MouseUp. The move is taken from where the button lies, not
// from the tops given, so that a button placed elsewhere than those tops never leaves the
// pointer (which would lose the click).

#include "platform/forms/control_array.h"

#include <map>
#include <memory>

namespace forms {

template <class Button> void pressedLook(Button& button, int restingTop, int pressedTop)
{
    auto lay = std::make_shared<int>(0);
    auto down = std::make_shared<bool>(false);
    // A press whose release never came (the window hid meanwhile) keeps the place it found.
    button.MouseDown = [&button, lay, down, by = pressedTop - restingTop](int, int, int, int) {
        if (!*down)
            *lay = button.top();
        *down = true;
        button.setTop(*lay + by);
    };
    button.MouseUp = [&button, lay, down](int, int, int, int) {
        if (!*down)
            return;
        *down = false;
        button.setTop(*lay);
    };
}

template <class Button>
void pressedLook(ControlArray<Button>& buttons, int restingTop, int pressedTop)
{
    auto lay = std::make_shared<std::map<int, int>>();
    buttons.MouseDown = [&buttons, lay, by = pressedTop - restingTop](int i, int, int, int, int) {
        const int at = lay->emplace(i, buttons[i].top()).first->second;
        buttons[i].setTop(at + by);
    };
    buttons.MouseUp = [&buttons, lay](int i, int, int, int, int) {
        const auto at = lay->find(i);
        if (at == lay->end())
            return;
        buttons[i].setTop(at->second);
        lay->erase(at);
    };
}

} // namespace forms
