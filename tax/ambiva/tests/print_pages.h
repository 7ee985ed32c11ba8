#pragma once
// A print description file read back page by page, for comparing with a hand-made listing.

#include "common/report/print_file.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace ambtest {

// The print file read back page by page: "== " and the page label, then a line per row, its
// nine cells trimmed and joined by "|", " _" after a row with a rule under it.
inline std::string pagine(const std::string& path)
{
    vb::Err err;
    amb::report::PrintFileReader in(err);
    if (!in.open(path))
        return "(no file)";
    std::ostringstream out;
    std::map<int, std::vector<std::string>> rows; // by the row's top, the cells in x order
    std::map<int, bool> rules;
    std::string label;
    auto flush = [&] {
        out << "== " << label << "\n";
        for (const auto& [y, cells] : rows) {
            std::string line;
            for (size_t i = 0; i < cells.size(); ++i)
                line += (i ? "|" : "") + cells[i];
            out << line << (rules[y + 4] ? " _" : "") << "\n";
        }
        rows.clear();
        rules.clear();
        label.clear();
    };
    amb::report::RecStampa r;
    while (in.read(r)) {
        const auto kind = amb::report::kindOf(r.tipo);
        const int y = static_cast<int>(vb::val(r.y1));
        if (kind == amb::report::RecordKind::PageEnd) {
            flush();
        } else if (kind == amb::report::RecordKind::Text) {
            if (r.testo.rfind("Pagina ", 0) == 0)
                label = r.testo;
            else if (y >= 27 && (y - 27) % 4 == 0 && r.font == "Arial" &&
                     r.testo.find("Ambrelo per Windows") == std::string::npos)
                rows[y].push_back(vb::trim(r.testo));
        } else if (kind == amb::report::RecordKind::Line && r.y1 == r.y2 && vb::val(r.x1) == 5 &&
                   vb::val(r.grassetto) == 1) {
            rules[y] = true;
        }
    }
    vb::clearIfPastEnd(err); // the reader stops at the end of the file
    return out.str();
}

} // namespace ambtest
