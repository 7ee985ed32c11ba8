#pragma once
// The product category file `ambrelo.tb2` of a company: a text file of 500 lines, line n the
// category at position n - 1. The lists of the suite offer lines 1 .. 200; lines 201 .. 500 are
// kept as read by every writer.
//
//     vb::Err err;
//     auto table = amb::archives::CategoryTable::read(err, path);  // a missing file: all blank
//     table.lines[0] = "Alimentari";
//     if (!table.write(err, path)) ...                              // 500 lines, CR LF

#include "platform/vb/error.h"

#include <array>
#include <string>

namespace amb::archives {

// The journal of a renumbering of the categories, beside the table in the company folder: there
// while the table and the articles' categories may be part renumbered, for the next reorder or
// conversion of the categories to finish (masters/ambart/article_utilities.h).
inline constexpr const char* categoryJournalName = "ambrelo.rcm";

struct CategoryTable
{
    static constexpr int lineCount = 500;
    // The categories the lists offer and an article can name.
    static constexpr int categories = 200;

    std::array<std::string, lineCount> lines; // lines[0] is line 1
    // The file existed but could not be read: writing it back would lose its lines.
    bool unreadable = false;

    // The lines of the file; lines past its end are blank. A missing file is no error (all
    // blank); any other failure is recorded in `err` and sets `unreadable`.
    static CategoryTable read(vb::Err& err, const std::string& path);
    // Rewrites the whole file with the 500 lines, through a temporary file: on failure the
    // old file stays as it was and the error is in `err`.
    [[nodiscard]] bool write(vb::Err& err, const std::string& path) const;
};

} // namespace amb::archives
