/*
 * Reads a small text file of numeric switches and rewrites it whole when one line changes, so a
 * read without error must come before a write.
 */
#include "common/archives/existence_switches.h"

#include "platform/vb/error.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <vector>

namespace amb::archives {

ExistenceSwitches ExistenceSwitches::read(const std::string& path, vb::Err& err)
{
    std::vector<std::string> read = vb::readTextFile(err, path);
    vb::clearIfMissing(err); // no file: every switch 0; any other failure for the caller
    ExistenceSwitches s;
    if (err)
        return s;
    // Lines past the third are not kept, so a later writeLine drops them from the file.
    for (size_t i = 0; i < s.lines.size(); ++i)
        s.lines[i] = i < read.size() ? vb::trim(read[i]) : std::string();
    return s;
}

int ExistenceSwitches::value(int line) const
{
    if (line < 1 || line > 3)
        return 0;
    return static_cast<int>(vb::val(lines[static_cast<size_t>(line - 1)]));
}

bool ExistenceSwitches::writeLine(const std::string& path, int line, int number) const
{
    if (line < 1 || line > 3)
        return false;
    // The change goes into a copy: value(line) still gives the number read before.
    std::vector<std::string> out(lines.begin(), lines.end());
    out[static_cast<size_t>(line - 1)] = std::to_string(number);
    vb::Err err;
    const bool written = vb::writeTextFile(err, path, out);
    err.dismiss("the caller says it, naming the file");
    return written;
}

} // namespace amb::archives
