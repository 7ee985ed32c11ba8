#pragma once
// The rows of a listing's pages on either route, for the tests of the listings that carry
// their totals from page to page: the print file's pages (read back) or the printer's (the
// headless host's job), each row its non-empty texts in the order drawn, joined by " | ", with
// its position down the page. The frame's texts (title, heading lines, column titles above the
// rows, banner and page text below them) are left out.

#include "common/report/print_file.h"
#include "platform/forms/printer.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace reportstest {

struct PageRow
{
    double y = 0; // millimetres in the print file, twips on the printer
    std::string text;
};
using PageRows = std::vector<PageRow>;

namespace detail {

inline bool frameFooter(const std::string& text)
{
    return text.starts_with("Ambrelo per Windows") || text.starts_with("Stampato in data") ||
           text.starts_with("Pagina ");
}

// The texts of one page (position, text, in the order drawn) as its rows below the row of
// `firstTitle`, the first column's title.
inline PageRows rowsBelowTitles(const std::vector<std::pair<double, std::string>>& texts,
                                const std::string& firstTitle)
{
    double titles = 1e18;
    for (const auto& [y, text] : texts)
        if (text == firstTitle)
            titles = y;
    std::map<long, PageRow> rows;
    for (const auto& [y, text] : texts) {
        if (y <= titles)
            continue;
        PageRow& row = rows[std::lround(y * 10)];
        row.y = y;
        row.text += (row.text.empty() ? "" : " | ") + text;
    }
    PageRows out;
    for (auto& [key, row] : rows)
        out.push_back(std::move(row));
    return out;
}

} // namespace detail

inline std::vector<PageRows> filePages(const std::string& path, const std::string& firstTitle)
{
    vb::Err err;
    amb::report::PrintFileReader in(err);
    EXPECT_TRUE(in.open(path)) << path;
    std::vector<PageRows> out;
    std::vector<std::pair<double, std::string>> texts;
    amb::report::RecStampa r;
    while (in.read(r)) {
        const auto kind = amb::report::kindOf(r.tipo);
        if (kind == amb::report::RecordKind::PageEnd) {
            out.push_back(detail::rowsBelowTitles(texts, firstTitle));
            texts.clear();
            continue;
        }
        const std::string text = vb::trim(r.testo);
        if (kind == amb::report::RecordKind::Text && !text.empty() && !detail::frameFooter(text))
            texts.emplace_back(vb::val(r.y1), text);
    }
    vb::clearIfPastEnd(err);
    EXPECT_FALSE(err) << err.description();
    if (!texts.empty())
        out.push_back(detail::rowsBelowTitles(texts, firstTitle));
    return out;
}

inline std::vector<PageRows> printerPages(const forms::PrintJob& job, const std::string& firstTitle)
{
    std::vector<PageRows> out;
    for (const forms::PrintPage& page : job.pages) {
        std::vector<std::pair<double, std::string>> texts;
        for (const forms::PrintOp& op : page.ops)
            if (const auto* t = std::get_if<forms::TextOp>(&op)) {
                const std::string text = vb::trim(t->text);
                if (!text.empty() && !detail::frameFooter(text))
                    texts.emplace_back(t->y, text);
            }
        out.push_back(detail::rowsBelowTitles(texts, firstTitle));
    }
    return out;
}

// The pages a listing just printed: the print file's at `path`, or the host's last print
// job's.
inline std::vector<PageRows> lastPrintout(bool toFile, const std::string& path,
                                          const ambtest::HeadlessHost& host,
                                          const std::string& firstTitle)
{
    if (toFile)
        return filePages(path, firstTitle);
    EXPECT_FALSE(host.printJobs().empty());
    return host.printJobs().empty() ? std::vector<PageRows>{}
                                    : printerPages(host.printJobs().back(), firstTitle);
}

// The texts of every page's rows, the pages one after the other.
inline std::vector<std::string> rowTexts(const std::vector<PageRows>& pages)
{
    std::vector<std::string> texts;
    for (const PageRows& page : pages)
        for (const PageRow& row : page)
            texts.push_back(row.text);
    return texts;
}

// "12,50" for 12.5: two decimals after a comma, no thousands (the tests keep below 1,000);
// empty for 0, as a carry line's cell.
inline std::string twoDecimals(double v)
{
    if (std::fabs(v) < 0.005)
        return {};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    for (char& c : s)
        if (c == '.')
            c = ',';
    return s;
}

// A carry row's text: its label and the non-empty amounts.
inline std::string carryRow(const std::string& label, std::initializer_list<std::string> cells)
{
    std::string out = label;
    for (const std::string& c : cells)
        if (!c.empty())
            out += " | " + c;
    return out;
}

// A carry row with two totals (debit and credit, loads and unloads).
inline std::string carryRow(const std::string& label, double first, double second)
{
    return carryRow(label, {twoDecimals(first), twoDecimals(second)});
}

} // namespace reportstest
