/*
 * Moves category lines between a text file and a fixed array, whatever the file's own length.
 */
#include "common/archives/category_table.h"

#include "platform/vb/textfile.h"

#include <vector>

namespace amb::archives {

CategoryTable CategoryTable::read(vb::Err& err, const std::string& path)
{
    CategoryTable table;
    // Kept apart from `err` so that a missing file leaves the caller's error untouched.
    vb::Err own;
    const std::vector<std::string> read = vb::readTextFile(own, path);
    if (own && own.code() != vb::ErrorCode::FileNotFound) {
        err = own;
        table.unreadable = true;
        return table;
    }
    // A 3-line file fills lines[0] to lines[2]; lines past the 500th are not kept.
    for (size_t i = 0; i < read.size() && i < table.lines.size(); ++i)
        table.lines[i] = read[i];
    return table;
}

bool CategoryTable::write(vb::Err& err, const std::string& path) const
{
    return vb::writeTextFile(err, path, std::vector<std::string>(lines.begin(), lines.end()));
}

} // namespace amb::archives
