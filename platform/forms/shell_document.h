#pragma once
// The desktop's opening of a document, as the windows' `ShellDocument` does it: only an existing
// regular file is handed over, its path as the installation resolves it ("\ambwin\x.pdf").
//
//     if (!forms::shellDocument(app.host(), install, "\\ambwin\\nota.pdf")) ...

#include <string>

namespace vb {
class Installation;
}

namespace forms {

class Host;

// False for an empty name, a name that is no regular file, or one the desktop cannot open.
bool shellDocument(Host& host, const vb::Installation& install, const std::string& document);

} // namespace forms
