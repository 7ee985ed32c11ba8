#pragma once
// The rows a listing printed, for the report programs' tests: the print file read page by
// page, its texts grouped by their line.

#include "common/report/print_file.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace reportstest {

// The print file's pages: "page", then each text row below the column titles (the row of
// `firstTitle`, the first column's) and above the footer, its non-empty cells left to right
// joined by " | ".
inline std::string printedRows(const std::string& path, const std::string& firstTitle)
{
    vb::Err err;
    amb::report::PrintFileReader in(err);
    EXPECT_TRUE(in.open(path)) << path;
    std::string out;
    std::vector<std::pair<double, std::string>> texts; // the page's texts in file order
    auto flush = [&] {
        // What stands above the column titles is the page's heading.
        double titles = 1e9;
        for (const auto& [y, text] : texts)
            if (text == firstTitle)
                titles = y;
        std::map<long, std::string> rows;
        for (const auto& [y, text] : texts)
            if (y > titles) {
                std::string& row = rows[std::lround(y * 10)];
                row += (row.empty() ? "" : " | ") + text;
            }
        out += "page\n";
        for (const auto& [y, text] : rows)
            out += text + "\n";
        texts.clear();
    };
    amb::report::RecStampa r;
    while (in.read(r)) {
        const auto kind = amb::report::kindOf(r.tipo);
        if (kind == amb::report::RecordKind::PageEnd) {
            flush();
            continue;
        }
        const std::string text = vb::trim(r.testo);
        // The footer of every page is the frame's.
        if (text.starts_with("Ambrelo per Windows") || text.starts_with("Stampato in data"))
            continue;
        if (kind == amb::report::RecordKind::Text && !text.empty())
            texts.emplace_back(vb::val(r.y1), text);
    }
    vb::clearIfPastEnd(err);
    EXPECT_FALSE(err) << err.description();
    if (!texts.empty())
        flush();
    return out;
}

} // namespace reportstest
