#pragma once
// Hand-written expectations of print files: a layout record at a position, and the print file
// that a text file of records describes; and the PDF that the PDF program makes of a print
// file, checked with the outside tools.

#include "common/docedit/line_editor.h"
#include "common/layouts/layout_file.h"
#include "common/report/print_file.h"
#include "pdf/ambxpdf/program/program.h"
#include "pdf/ambxpdf/writer/tests/pdf_tools.h"
#include "platform/forms/printer.h"
#include "platform/testing/headless_host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <regex>
#include <string>
#include <vector>

namespace ambtest {

inline amb::layouts::LayoutRecord at(std::string position, std::string size = "9")
{
    return {std::move(position), std::move(size), "Arial", "0", "0", "0"};
}

inline std::vector<std::string> splitRecord(const std::string& line)
{
    std::vector<std::string> out(1);
    for (char c : line) {
        if (c == '|')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// The print file that a hand-written expectation `name` in the test data folder `folder`
// describes, after its format line: one record a line, numbers plain, an x1 of "R<n>" the left
// edge of a text that ends at n (measured as the base-font metrics measure it), of "I<n>" that
// of a text placed n less its width cut to whole millimetres, a number written "'<text>" as
// that text (a value the print statement writes as text), every other value as it stands;
// "#" lines are comments.
inline std::string expectedFile(const std::string& folder, const std::string& name,
                                const std::string& formatLine = "#FILEFORMAT=ZUL-RTO")
{
    using amb::report::numberLine;
    std::ifstream in(folder + "/" + name);
    EXPECT_TRUE(in) << name;
    HeadlessHost host;
    forms::Printer ruler(host);
    ruler.setScaleMode(forms::ScaleMode::Millimeters);
    std::string out = formatLine + "\r\n";
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> v = splitRecord(line);
        EXPECT_EQ(v.size(), 11u) << line;
        if (v[0] != "9") {
            for (int i : {0, 2, 3, 4, 5, 6, 9, 10})
                v[i] = v[i][0] == '\'' ? v[i].substr(1) : numberLine(std::stod(v[i]));
            if (v[1][0] == 'R') {
                ruler.setFont({v[8], std::stod(v[5])});
                v[1] = numberLine(std::stod(v[1].substr(1)) - ruler.textWidth(v[7]));
            } else if (v[1][0] == 'I') {
                ruler.setFont({v[8], std::stod(v[5])});
                v[1] = numberLine(std::stod(v[1].substr(1)) - std::floor(ruler.textWidth(v[7])));
            } else {
                v[1] = numberLine(std::stod(v[1]));
            }
            if (v[7].empty() && v[0] == " 2 ")
                v[8].clear();
        } else {
            v[0] = " 9 ";
        }
        for (const std::string& s : v)
            out += s + "\r\n";
    }
    return out;
}

// Makes `pdf` from the print file "c:\\ambdoc.rto" with the PDF program, checks it with
// `qpdf --check` and gives its text as `pdftotext -layout` shows it (empty, the test failing,
// when a step fails).
inline std::string pdfFromPrintFile(forms::Host& host, const vb::Installation& install,
                                    const std::string& pdf)
{
    {
        ambxpdf::Program converter(host, install, "***,c:\\ambdoc.rto," + pdf + ",***");
        EXPECT_EQ(converter.run(), 0);
    }
    const pdftest::ToolResult check = pdftest::run("qpdf --check " + pdftest::quote(pdf));
    EXPECT_EQ(check.exitCode, 0) << check.output;
    const pdftest::ToolResult text =
        pdftest::run("pdftotext -layout " + pdftest::quote(pdf) + " -");
    EXPECT_EQ(text.exitCode, 0) << text.output;
    return text.exitCode == 0 ? text.output : std::string();
}

// Rows 1 .. n of a document printout: article An, "Articolo n", quantity n at 10.00, VAT
// code 1.
inline std::vector<amb::docedit::RigaDoc> righeNumerate(int n)
{
    std::vector<amb::docedit::RigaDoc> righe;
    for (int k = 1; k <= n; ++k) {
        amb::docedit::RigaDoc r;
        r.codice = "A" + std::to_string(k);
        r.descrizione = "Articolo " + std::to_string(k);
        r.quantita = k;
        r.prezzo = 10;
        r.iva = 1;
        righe.push_back(r);
    }
    return righe;
}

// The words of `pdf` end where expected, in millimetres from the page's left edge, within
// 0.2 mm (`pdftotext -bbox`); the first occurrence of each word counts.
inline void expectWordEnds(const std::string& pdf,
                           std::initializer_list<std::pair<const char*, double>> words)
{
    const pdftest::ToolResult box = pdftest::run("pdftotext -bbox " + pdftest::quote(pdf) + " -");
    ASSERT_EQ(box.exitCode, 0) << box.output;
    const double ptPerMm = 72 / 25.4;
    for (const auto& [text, endMm] : words) {
        const std::regex word("xMax=\"([0-9.]+)\"[^>]*>" + std::string(text) + "<");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(box.output, m, word)) << text;
        EXPECT_NEAR(std::stod(m[1]) / ptPerMm, endMm, 0.2) << text;
    }
}

} // namespace ambtest
