/*
 * Loads text lines into a fixed array and writes it back whole, so loading and saving drops lines
 * past the tenth.
 */
#include "common/archives/tribute_codes.h"

#include "platform/vb/optional_file.h"
#include "platform/vb/textfile.h"

#include <vector>

namespace amb::archives {

std::optional<TributeCodes> TributeCodes::read(vb::Err& err, const std::string& path)
{
    const std::vector<std::string> lines = vb::readTextFile(err, path);
    // Must come before the test of err, or a missing file would return nullopt.
    vb::clearIfMissing(err);
    if (err)
        return std::nullopt;
    TributeCodes codes;
    // A file of three lines fills righe[0] to righe[2]; the other seven stay empty.
    for (size_t k = 0; k < lines.size() && k < codes.righe.size(); ++k)
        codes.righe[k] = lines[k];
    return codes;
}

bool TributeCodes::write(vb::Err& err, const std::string& path) const
{
    return vb::writeTextFile(err, path, std::vector<std::string>(righe.begin(), righe.end()));
}

} // namespace amb::archives
