#pragma once
// Path helpers: names matched without regard to case, and file names built from outside
// input kept inside their folder.
//
//     std::string p = vb::findName(folder, "ambrelo.bak");   // finds an existing AMBRELO.BAK
//     std::string f = vb::childPath(err, pdfFolder, typedName);
//     if (f.empty()) { ...refused: BadFileName recorded... }
//
// Paths here are Linux paths; vb::Installation maps the Windows paths of the programs onto them.

#include "platform/vb/error.h"

#include <string>
#include <string_view>

namespace vb {

// True when `name` can be used as one file name inside a folder: not empty, not "." or
// "..", and without "/", "\", ":" (a drive letter) or NUL.
bool isSafeName(std::string_view name);

// The entry of `folder` whose name equals `name` without regard to case: the exact name when
// it exists, else the first in name order that matches; `name` as given when none does, so a
// new file is created with the name the program gave.
std::string findName(const std::string& folder, std::string_view name);

// `folder` + "/" + `name`, the name matched without regard to case. A name that is not
// safe (see isSafeName) gives "" and records BadFileName.
std::string childPath(Err& err, const std::string& folder, std::string_view name);

// Follows `relative` (components separated by "/" or "\") down from `base`, matching each
// component without regard to case. "." is passed over; ".." goes up but never above `base`.
// Below a folder the program holds (held_folder.h) each name is matched once, through the
// descriptor of the folder before it, no link gone through (a folder matched is a real one: a
// link at the name as given is passed over for a folder of another case), and a held folder
// reached in any letters is named as it was held.
std::string resolveUnder(const std::string& base, std::string_view relative);

} // namespace vb
