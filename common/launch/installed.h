#pragma once
// The list of installed programs `ambrelo.prg` of the program folder, written by the main
// program: one module code a line. A module offers a command that needs another program
// only when that program's code ("=FTR", "=PAG", "=PIA"...) is one of the lines.

#include "platform/vb/installation.h"

#include <set>
#include <string>

namespace amb::launch {

// The whole lines of the list, as written; empty when the file is missing.
std::set<std::string> installedCodes(const vb::Installation& install);

} // namespace amb::launch
