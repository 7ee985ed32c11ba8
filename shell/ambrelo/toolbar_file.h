#pragma once
// The toolbar table `tabbottoni`, filled from `ambrelo.btt` (30 entries of four lines: picture,
// tooltip, command, a fourth line kept unread) or, when the file cannot be read whole, from
// the built-in set of ten buttons.

#include <array>
#include <string>

#include "platform/vb/installation.h"

namespace ambrelo {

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

} // namespace ambrelo
