/*
 * Loads the list whole and answers by exact comparison of lines; both readers end in the same
 * empty list when the file is missing or unreadable, and only the one given an `err` lets the
 * caller tell which.
 */
#include "common/archives/installed_programs.h"

#include "platform/vb/error.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/textfile.h"

#include <algorithm>

namespace amb::archives {

InstalledPrograms InstalledPrograms::read(const std::string& path)
{
    vb::Err err;
    InstalledPrograms p = read(err, path);
    err.dismiss("a caller that cannot tell the two takes an unreadable list for none");
    return p;
}

InstalledPrograms InstalledPrograms::read(vb::Err& err, const std::string& path)
{
    InstalledPrograms p;
    p.lines = vb::readTextFile(err, path);
    vb::clearIfMissing(err);
    // Drops any lines read before the failure, so that a partial list never passes for the whole
    // one.
    if (err)
        p.lines.clear();
    return p;
}

bool InstalledPrograms::has(std::string_view mark) const
{
    return std::find(lines.begin(), lines.end(), mark) != lines.end();
}

} // namespace amb::archives
