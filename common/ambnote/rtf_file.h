#pragma once
// A rich-text document kept whole in a file as RTF (whatever its extension): read as it was
// stored, written by replacing the file, so that two writers leave one whole document.

#include "platform/forms/rich_text.h"
#include "platform/vb/error.h"

#include <string>

namespace amb::ambnote {

// The certificate template of the withholding program, in the company folder.
inline constexpr const char* prospettoCertificati = "ambkracc.txt";

// The document of `path`; false when the file is missing, cannot be read or holds no RTF (a
// document it cannot be sure of is not used), `into` then unchanged.
bool leggiprospetto(const std::string& path, forms::RichText& into);

// Writes `document` as RTF to `path`, replacing it; false when it could not (the cause in err).
[[nodiscard]] bool scriviprospetto(vb::Err& err, const std::string& path,
                                   const forms::RichText& document);

} // namespace amb::ambnote
