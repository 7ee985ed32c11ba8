/*
 * Loads the list of installed codes into a set for lookups.
 */
#include "common/launch/installed.h"

#include "platform/vb/error.h"
#include "platform/vb/textfile.h"

namespace amb::launch {

std::set<std::string> installedCodes(const vb::Installation& install)
{
    vb::Err err;
    const std::vector<std::string> lines = vb::readTextFile(err, install.programFile("ambrelo.prg"));
    // Repeated lines collapse into one entry.
    return {lines.begin(), lines.end()};
}

} // namespace amb::launch
