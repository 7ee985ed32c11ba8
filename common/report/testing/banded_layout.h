#pragma once
// The banded listing layout in the report programs' tests: chosen in the listing style file as
// a user chooses it in the margin window, where its numeric cells end in a print file, and the
// check of those ends in a PDF read by pdftotext -bbox.
//
//     writeText(programFile(amb::printing::listingStyleFile),
//               ambtest::bandedListingStyle("Arial"));
//     ...the program prints its PDF...
//     const std::vector<double> r = ambtest::bandedColumnEnds({10, 11, 25}, 1);
//     ambtest::expectColumnEnds(bboxOutput, {{r[1], {"1.220,00", "-122,00"}}});

#include "pdf/ambxpdf/writer/tests/pdf_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace ambtest {

// The 53 lines of `ambrelo.tbl`, in the form the margin window saves, with "Impaginazione Next"
// chosen and the column contents (style 5) in `font` at `size` points; margins 30 and 950, the
// grid to the last row, other styles Arial 9 (the listing heading 14), no separation line, no
// coloured cells.
inline std::vector<std::string> bandedListingStyle(const std::string& font, int size = 9)
{
    std::vector<std::string> lines = {" 30 ", " 950 ", " 30 ", " 950 ", " 1 "};
    for (int e = 0; e <= 6; ++e) {
        lines.push_back(e == 0 ? " 5" : "riserva");
        lines.push_back(e == 5 ? font : "Arial");
        lines.push_back(e == 1 ? "14" : e == 5 ? std::to_string(size) : "9");
        lines.push_back("0");
        lines.push_back("0");
        lines.push_back(e == 6 ? "16777215" : "0");
    }
    for (const char* value : {"1", "0", "0", "15658734", "15658734", "fine"})
        lines.push_back(value);
    return lines;
}

// The right end, in millimetres, of each column of a banded row in a print file: the columns
// share the printable width (5 mm to 205 mm on a portrait page, 280 mm on a landscape one) by
// their weights, each taking its share cut to whole millimetres and ending 1 mm before the
// next; the last ends at the printable width's end.
inline std::vector<double> bandedColumnEnds(const std::vector<int>& weights, int orientamento)
{
    const double left = 5, right = orientamento == 1 ? 205 : 280;
    double sum = 0;
    for (int w : weights)
        sum += w;
    std::vector<double> ends;
    double x = left;
    for (size_t i = 0; i < weights.size(); ++i) {
        const double c = std::floor((right - left) / sum * weights[i]);
        ends.push_back(i + 1 == weights.size() ? right : x + c - 1);
        x += c;
    }
    return ends;
}

// Every word `word` of the pdftotext -bbox output ends within 0.2 mm of one of `ends`, one word
// for each end (an end may be listed more than once).
inline void expectEndsAt(const std::string& bboxOutput, const std::string& word,
                         std::vector<double> ends)
{
    std::string pattern;
    for (char ch : word) {
        if (ch == '.' || ch == '+' || ch == '(' || ch == ')')
            pattern += '\\';
        pattern += ch;
    }
    std::vector<double> edges = pdftest::rightEdgesMm(bboxOutput, pattern);
    std::sort(edges.begin(), edges.end());
    std::sort(ends.begin(), ends.end());
    ASSERT_EQ(edges.size(), ends.size()) << word;
    for (size_t i = 0; i < ends.size(); ++i)
        EXPECT_NEAR(edges[i], ends[i], 0.2) << word;
}

// The amounts a column shows, each as often as it stands there, and the column's right end.
struct ColumnAmounts
{
    double end;
    std::vector<std::string> amounts;
};

// Every amount of the columns ends at its column's end in the pdftotext -bbox output, and
// stands there as often as listed (an amount may stand in more than one column).
inline void expectColumnEnds(const std::string& bboxOutput,
                             const std::vector<ColumnAmounts>& columns)
{
    std::map<std::string, std::vector<double>> ends;
    for (const ColumnAmounts& column : columns)
        for (const std::string& amount : column.amounts)
            ends[amount].push_back(column.end);
    for (const auto& [amount, at] : ends)
        expectEndsAt(bboxOutput, amount, at);
}

} // namespace ambtest
