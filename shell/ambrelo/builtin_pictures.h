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

// The freedesktop icon the desktop draws for a toolbar command (trimmed, as the click compares
// it): one per built-in command, one for every module code ("=CLI"), "" for anything else,
// which keeps the built-in picture.
std::string toolbarIcon(const std::string& command);

// The freedesktop icon that stands for a built-in picture of the window (company, user, window
// modes), "" for those drawn only from the built-in bitmap.
std::string themeIconOf(BuiltinPicture which);

} // namespace ambrelo
