// The hand-checked print file of a 14-row receipt on two pages through the PDF program: a valid
// PDF whose pages carry the rows as the print file splits them, the last-page fields on page 2,
// and right-aligned quantities and amounts ending at their layout X.

#include "pdf/ambxpdf/program/program.h"
#include "pdf/ambxpdf/writer/tests/pdf_tools.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/outside_tools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class ReceiptPdf : public ambtest::InstallationTest
{
protected:
    ambtest::HeadlessHost host;
};

TEST_F(ReceiptPdf, TheFourteenRowReceiptBecomesAValidTwoPagePdfWithAmountsAtTheirPlaces)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    std::filesystem::copy_file(AMB_RECEIPT_PRINT_GOLDEN, install().resolve("c:\\ambdoc.rto"),
                               std::filesystem::copy_options::overwrite_existing);
    const std::string pdf = install().resolve("c:\\ric12.pdf");
    {
        ambxpdf::Program converter(host, install(), "***,c:\\ambdoc.rto," + pdf + ",***");
        EXPECT_EQ(converter.run(), 0);
    }
    const pdftest::ToolResult check = pdftest::run("qpdf --check " + pdftest::quote(pdf));
    EXPECT_EQ(check.exitCode, 0) << check.output;

    const pdftest::ToolResult text =
        pdftest::run("pdftotext -layout " + pdftest::quote(pdf) + " -");
    ASSERT_EQ(text.exitCode, 0) << text.output;
    const std::string& t = text.output;
    const size_t page2 = t.find('\f');
    ASSERT_NE(page2, std::string::npos);
    EXPECT_EQ(t.find('\f', page2 + 1), t.size() - 1) << t; // two pages
    for (const char* shown : {"Articolo 1 ", "Articolo 12", "18,00"})
        EXPECT_LT(t.find(shown), page2) << shown << "\n" << t;
    for (const char* shown : {"Articolo 13", "Articolo 14", "RICEVUTA FISCALE", "25,29"})
        EXPECT_GT(t.find(shown, page2), page2) << shown << "\n" << t;
    EXPECT_EQ(t.find("RICEVUTA FISCALE"), t.find("RICEVUTA FISCALE", page2)) << t;

    // Quantities end at 50 mm, unit prices at 90, row totals at 110 and 130, the receipt's
    // totals at 100.
    const pdftest::ToolResult box = pdftest::run("pdftotext -bbox " + pdftest::quote(pdf) + " -");
    ASSERT_EQ(box.exitCode, 0) << box.output;
    struct Word
    {
        const char* text;
        double endMm;
    };
    for (const Word& w : {Word{"12", 50}, Word{"2,56", 130}, Word{"3,00", 110}, Word{"25,29", 100},
                          Word{"4,29", 100}}) {
        const std::vector<double> edges = pdftest::rightEdgesMm(box.output, w.text);
        ASSERT_FALSE(edges.empty()) << w.text;
        EXPECT_NEAR(edges.back(), w.endMm, 0.2) << w.text;
    }
    const std::vector<double> prices = pdftest::rightEdgesMm(box.output, "1,50");
    // Every unit price, the two totals of row 1, the exempt amount.
    EXPECT_EQ(prices.size(), 14u + 2u + 1u) << box.output;
    for (double edge : prices)
        EXPECT_TRUE(std::abs(edge - 90) <= 0.2 || std::abs(edge - 100) <= 0.2 ||
                    std::abs(edge - 110) <= 0.2 || std::abs(edge - 130) <= 0.2)
            << edge;
}

} // namespace
