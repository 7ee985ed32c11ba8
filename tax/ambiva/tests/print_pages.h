#pragma once
// A print description file read back page by page, for comparing with a hand-made listing.

#include "common/report/print_file.h"
#include "common/report/report.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"

#include <algorithm>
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

// The first page of a print file as drawn: the columns' edges (the frame's sides and the
// rules between the columns, left to right) and each text with the room it takes by the
// base-font metrics, so a test can tell whether a text stays within its column.
struct TestoStampato
{
    double x = 0;
    int y = 0;
    double larghezza = 0;
    double size = 0;
    std::string testo;
};
struct PaginaStampata
{
    std::vector<double> bordi;
    std::vector<TestoStampato> testi;
    // The column (from 0) that holds x, -1 outside the frame.
    int colonna(double x) const
    {
        for (size_t k = 0; k + 1 < bordi.size(); ++k)
            if (x >= bordi[k] && x < bordi[k + 1])
                return static_cast<int>(k);
        return -1;
    }
};
inline PaginaStampata primaPagina(const std::string& path)
{
    PaginaStampata p;
    vb::Err err;
    amb::report::PrintFileReader in(err);
    if (!in.open(path)) {
        err.dismiss("a page without columns, which the caller's checks tell");
        return p;
    }
    amb::report::RecStampa r;
    while (in.read(r)) {
        const auto kind = amb::report::kindOf(r.tipo);
        if (kind == amb::report::RecordKind::PageEnd)
            break;
        if (kind == amb::report::RecordKind::Rectangle && p.bordi.empty()) {
            p.bordi.push_back(vb::val(r.x1));
            p.bordi.push_back(vb::val(r.x2));
        } else if (kind == amb::report::RecordKind::Line && r.x1 == r.x2 && r.y1 != r.y2) {
            p.bordi.push_back(vb::val(r.x1));
        } else if (kind == amb::report::RecordKind::Text) {
            forms::Font f;
            f.name = vb::trim(r.font);
            f.size = vb::val(r.size);
            p.testi.push_back({vb::val(r.x1), static_cast<int>(vb::val(r.y1)),
                               amb::report::textWidthMm(f, r.testo), f.size, r.testo});
        }
    }
    vb::clearIfPastEnd(err);
    std::sort(p.bordi.begin(), p.bordi.end());
    return p;
}

} // namespace ambtest
