#pragma once
// The main window's built-in pictures (toolbar buttons, the strip, the company and user
// icons, the window-mode buttons): simple drawn bitmaps, written once into the folder
// `ambimg` of the program folder and loaded from there like any other picture.

#include <string>

#include "platform/vb/installation.h"

namespace ambrelo {

enum class BuiltinPicture {
    Info,
    Help,
    Assistance,
    Backup,
    Restore,
    Calculator,
    Printer,
    Internet,
    Mail,
    End,
    Placeholder,
    Strip,
    Company,
    User,
    Compact,
    Restore2,
};

// The path of the picture, written first when it is missing; "" when it cannot be written.
std::string builtinPicture(const vb::Installation& install, BuiltinPicture which);

// The picture of toolbar button `index` (0 to 15): buttons 0 to 9 their own, the rest the
// placeholder.
BuiltinPicture toolbarPicture(int index);

} // namespace ambrelo
