#include "platform/forms/shell_document.h"

#include "platform/forms/host.h"
#include "platform/vb/files.h"
#include "platform/vb/installation.h"
#include "platform/vb/strings.h"

namespace forms {

bool shellDocument(Host& host, const vb::Installation& install, const std::string& document)
{
    const std::string name = vb::trim(document);
    if (name.empty())
        return false;
    const std::string path = install.resolve(name);
    // Looked at on what is opened there: a link at the name is no document.
    if (!vb::ordinaryFileAt(path))
        return false;
    return host.openWithDesktop(path);
}

} // namespace forms
