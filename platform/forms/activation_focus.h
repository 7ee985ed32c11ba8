#pragma once
// The control a form gives the focus to when it becomes active: the one it last had (or was
// given while hidden) when that can take it now, else the first in tab order; null when none
// can. The application focuses it on activation; a host gives it the keys the window system
// delivers before the form's window takes the focus.

namespace forms {

class Control;
class Form;

Control* focusOnActivation(const Form& form);

} // namespace forms
