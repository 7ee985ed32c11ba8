#pragma once
// The one writer of the entry templates `ambrelo.aut`: record n is template n.

#include "common/records/entry_template.h"
#include "platform/vb/archive.h"

#include <optional>
#include <string>

namespace amb::archives {

// Writes template `n` (1 .. 200). Nothing when it was written, else the message naming the
// file; the archive's error is cleared once put into the message.
std::optional<std::string> scrivimodello(vb::Archive<records::RecModello>& aut, long n,
                                         const records::RecModello& m);

} // namespace amb::archives
