// The hand-checked print file of a 14-row receipt on two pages through the PDF program: a valid
// PDF whose pages carry the rows as the print file splits them, the last-page fields on page 2,
// and right-aligned quantities and amounts ending at their layout X.

#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/outside_tools.h"
#include "sales/ambfte/tests/print_expectation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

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
    const std::string t = ambtest::pdfFromPrintFile(host, install(), pdf);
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
    ambtest::expectWordEnds(pdf, {{"2,56", 130}, {"3,00", 110}, {"25,29", 100}, {"4,29", 100}});
    const pdftest::ToolResult box = pdftest::run("pdftotext -bbox " + pdftest::quote(pdf) + " -");
    ASSERT_EQ(box.exitCode, 0) << box.output;
    // Row 12's quantity follows the "12" of its description.
    const std::vector<double> twelve = pdftest::rightEdgesMm(box.output, "12");
    ASSERT_EQ(twelve.size(), 2u);
    EXPECT_NEAR(twelve[1], 50, 0.2);
    const std::vector<double> prices = pdftest::rightEdgesMm(box.output, "1,50");
    // Every unit price, the two totals of row 1, the exempt amount.
    EXPECT_EQ(prices.size(), 14u + 2u + 1u) << box.output;
    for (double edge : prices)
        EXPECT_TRUE(std::abs(edge - 90) <= 0.2 || std::abs(edge - 100) <= 0.2 ||
                    std::abs(edge - 110) <= 0.2 || std::abs(edge - 130) <= 0.2)
            << edge;
}

} // namespace
