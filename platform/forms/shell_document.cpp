#include "platform/forms/shell_document.h"

#include "platform/forms/host.h"
#include "platform/vb/installation.h"
#include "platform/vb/strings.h"

#include <filesystem>
#include <system_error>

namespace forms {

bool shellDocument(Host& host, const vb::Installation& install, const std::string& document)
{
    const std::string name = vb::trim(document);
    if (name.empty())
        return false;
    const std::string path = install.resolve(name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    return host.openWithDesktop(path);
}

} // namespace forms
