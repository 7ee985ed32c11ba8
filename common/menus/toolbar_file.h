#pragma once
// The toolbar file `ambrelo.btt` of the program folder: 30 entries of four lines (picture,
// tooltip, command, a fourth line kept unread), read by the main program into its table
// `tabbottoni`; when the file cannot be read whole, the built-in set of ten buttons. The
// installation maker writes one for a new installation; no program changes it afterwards.

#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <array>
#include <string>

namespace amb::menus {

inline constexpr int toolbarEntries = 30;
inline constexpr int toolbarButtons = 16;

struct ToolbarEntry
{
    std::string picture; // "*" the built-in picture, "" none, else a picture file
    std::string tooltip;
    std::string command;
    std::string fourth;
};

// Row 0 unused; rows 1 to 30.
using ToolbarTable = std::array<ToolbarEntry, toolbarEntries + 1>;

ToolbarTable defaultToolbar();
// The first 120 lines of the file; the default set when it is missing or shorter.
ToolbarTable loadToolbar(const vb::Installation& install, bool* fromFile = nullptr);
// Writes the 120 lines of `table` (rows 1 to 30, four lines each); false with `err` naming
// the file when it cannot be written.
bool writeToolbar(vb::Err& err, const vb::Installation& install, const ToolbarTable& table);

} // namespace amb::menus
