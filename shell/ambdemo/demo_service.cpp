/*
 * Stores the demo's product code in the service settings of an installation that has no such file;
 * an existing file stays untouched and counts as success, returning nullopt like a completed
 * write.
 */
#include "shell/ambdemo/demo_service.h"

#include "common/service/settings.h"

#include "platform/vb/files.h"

namespace ambdemo {

std::optional<std::string> addDemoService(const vb::Installation& install)
{
    const std::string path = install.programFile(amb::service::ServiceSettings::fileName);
    if (vb::fileExists(path))
        return std::nullopt;
    amb::service::ServiceSettings s;
    s.productCode = demoProductCode;
    vb::Err err;
    if (!s.write(err, install))
        return "Non è stato possibile scrivere il file " + err.file() + ": " + err.description();
    return std::nullopt;
}

} // namespace ambdemo
