#pragma once
// Hand-written expectations of document printouts: a layout record at a position, numbered
// document rows, and the PDF that the PDF program makes of a print file, checked with the
// outside tools. The print file a text file of records describes is in the shared one.

#include "common/docedit/line_editor.h"
#include "common/layouts/layout_file.h"
#include "common/report/testing/print_expectation.h"
#include "pdf/ambxpdf/program/program.h"
#include "pdf/ambxpdf/writer/tests/pdf_tools.h"
#include "platform/forms/printer.h"
#include "platform/testing/headless_host.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <regex>
#include <string>
#include <vector>

namespace ambtest {

inline amb::layouts::LayoutRecord at(std::string position, std::string size = "9")
{
    return {std::move(position), std::move(size), "Arial", "0", "0", "0"};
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
