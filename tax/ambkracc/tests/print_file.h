#pragma once
// The print description file as the tests read it back: its format line and its records of
// eleven lines each, fields trimmed.

#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <string>
#include <vector>

namespace ambtest {

// The records of a print file, eleven lines each, after its format line.
struct PrintFileRecords
{
    std::string formato;
    std::vector<std::vector<std::string>> records;
};

inline PrintFileRecords parsePrintFile(const std::vector<std::string>& lines)
{
    PrintFileRecords p;
    if (lines.empty())
        return p;
    p.formato = lines[0];
    // Numbers are written with a leading blank: the fields are compared trimmed.
    for (size_t i = 1; i < lines.size(); i += 11) {
        std::vector<std::string> r;
        for (size_t k = i; k < i + 11 && k < lines.size(); ++k)
            r.push_back(vb::trim(lines[k]));
        p.records.push_back(std::move(r));
    }
    return p;
}

// The text records of the rows: y 27 and below the heading.
inline std::vector<std::vector<std::string>> rowCells(const PrintFileRecords& p)
{
    std::vector<std::vector<std::string>> cells;
    for (const auto& r : p.records)
        if (r.size() == 11 && r[0] == "3" && vb::val(r[2]) >= 27 && r[5] != "5")
            cells.push_back(r);
    return cells;
}

// The records of one kind ("9" a page's end).
inline int countRecords(const PrintFileRecords& p, const char* kind)
{
    int n = 0;
    for (const auto& r : p.records)
        n += !r.empty() && r[0] == kind;
    return n;
}

} // namespace ambtest
