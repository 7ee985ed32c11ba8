#pragma once
// The one reader and writer of the entry templates `ambrelo.aut`: record n is template n.

#include "common/records/entry_template.h"
#include "platform/vb/archive.h"

#include <optional>
#include <string>

namespace amb::archives {

// Reads template `n`; false (the archive's error cleared) when it cannot be read. A slot
// never written (zero bytes past the end of a file grown by a later write) reads as a blank
// template: its texts as blanks, its sides 0.
bool leggimodello(vb::Archive<records::RecModello>& aut, long n, records::RecModello& m);

// Writes template `n` (1 .. 200). Nothing when it was written, else the message naming the
// file; the archive's error is cleared once put into the message.
std::optional<std::string> scrivimodello(vb::Archive<records::RecModello>& aut, long n,
                                         const records::RecModello& m);

} // namespace amb::archives
