// The order printout of 27 rows: its print file against a hand-written one of two pages, and
// the PDF the PDF program makes of it checked with the outside PDF tools: a valid file, the
// title, the rows and the totals on both pages, the right-aligned amounts ending at their
// layout X.

#include "common/report/order_page.h"
#include "common/report/testing/print_expectation.h"
#include "sales/ambfte/tests/print_expectation.h"

#include "common/printing/settings.h"
#include "common/report/print_file.h"
#include "pdf/ambxpdf/program/program.h"
#include "pdf/ambxpdf/writer/tests/pdf_tools.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/outside_tools.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

using ambtest::at;

class OrderPdf : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        settings.caricaconfig();
        dati.cliente[0] = " BIANCHI SRL ";
        dati.numero = "12";
        dati.dataEmissione = "05/03/2024";
        dati.aliquote[1] = "22";
        // Heading fields, the rows area from 128 to 235 mm (26 rows) and five row columns.
        const std::pair<int, const char*> places[] = {
            {18, "110055"}, {33, "150020"}, {34, "180020"}, {35, "200020"}, {62, "050250"},
            {63, "090250"}, {64, "190270"}, {65, "020015"}, {68, "128"},    {69, "235"},
            {70, "010"},    {71, "030"},    {72, "110"},    {75, "150"},    {78, "170"}};
        for (const auto& [field, position] : places)
            layout.record(field) = at(position);
        dati.righe = ambtest::righeNumerate(27);
        dati.totali.riepilogoiva[1] = {3780, 831.6, 0};
    }

    ambtest::HeadlessHost host;
    amb::printing::Settings settings{install(), 0};
    amb::report::DatiOrdine dati;
    amb::layouts::Layout layout;
    amb::layouts::Grid grid;
};

// Page 1: the heading, rows 1 to 26 and the totals; page 2: the heading, row 27 and the totals
// again; each amount right-aligned at its column, the title at field 65.
TEST_F(OrderPdf, TwentySevenRowsMatchTheHandWrittenTwoPagePrintFile)
{
    forms::Printer printer(host);
    vb::Err err;
    const std::string path = amb::report::printFilePath(install());
    const amb::report::EsitoPagine e =
        amb::report::stampaordine(printer, err, path, settings, dati, layout, grid);
    ASSERT_TRUE(e.scritto);
    EXPECT_EQ(e.pagine, 2);
    EXPECT_EQ(readBytes(path), ambtest::expectedFile(AMBORC_TEST_DATA, "order_27_rows.txt"));
}

TEST_F(OrderPdf, ThePdfProgramMakesAValidPdfWithTheOrderRowsAndTotalsAtTheirPlaces)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    forms::Printer printer(host);
    vb::Err err;
    ASSERT_TRUE(amb::report::stampaordine(printer, err, amb::report::printFilePath(install()),
                                          settings, dati, layout, grid)
                    .scritto);
    const std::string pdf = install().resolve("c:\\orc12.pdf");
    const std::string t = ambtest::pdfFromPrintFile(host, install(), pdf);
    ASSERT_FALSE(t.empty());
    const size_t page2 = t.find('\f');
    ASSERT_NE(page2, std::string::npos);
    for (const char* shown : {"ORDINE CLIENTE", "BIANCHI SRL", "05/03/2024", "Articolo 26",
                              "260,00", "3.780,00", "831,60", "4.611,60"})
        EXPECT_LT(t.find(shown), page2) << shown << "\n" << t;
    for (const char* shown : {"ORDINE CLIENTE", "Articolo 27", "270,00", "4.611,60"})
        EXPECT_NE(t.find(shown, page2), std::string::npos) << shown << "\n" << t;
    EXPECT_TRUE(std::regex_search(t, std::regex("A1 +Articolo 1 +1 +10,00 +22"))) << t;

    // Right-aligned amounts end at their layout X.
    ambtest::expectWordEnds(pdf,
                            {{"4.611,60", 190}, {"831,60", 90}, {"3.780,00", 50}, {"270,00", 150}});
}

} // namespace
