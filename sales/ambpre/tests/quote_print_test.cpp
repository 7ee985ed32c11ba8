// The quote printout of 27 rows: its print file record by record against a hand-written one,
// and the PDF the PDF program makes of it, checked with the outside PDF tools.

#include "common/report/quote_page.h"
#include "common/report/testing/print_expectation.h"
#include "sales/ambfte/tests/print_expectation.h"

#include "common/printing/settings.h"
#include "common/report/print_file.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ambtest::at;
using ambtest::expectedFile;

class QuotePrint : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        settings.caricaconfig();
        dati.cliente[0] = " BIANCHI SRL ";
        dati.numero = "12";
        dati.dataEmissione = "05/03/2024";
        dati.scadenza = "30/04/2024";
        dati.aliquote[1] = "22";
        // Heading fields, the rows area from 128 to 235 mm (26 rows) and five row columns.
        const std::pair<int, const char*> places[] = {
            {18, "110055"}, {33, "150020"}, {34, "180020"}, {35, "200020"}, {39, "150025"},
            {46, "060250"}, {63, "050250"}, {64, "090250"}, {65, "190270"}, {66, "020015"},
            {69, "128"},    {70, "235"},    {71, "010"},    {72, "030"},    {73, "110"},
            {76, "150"},    {79, "170"}};
        for (const auto& [field, position] : places)
            layout.record(field) = at(position);
        dati.righe = ambtest::righeNumerate(27);
        dati.totali.riepilogoiva[1] = {3780, 831.6, 0};
    }
    amb::report::EsitoPagine print()
    {
        forms::Printer printer(host);
        vb::Err err;
        return amb::report::stampapreventivo(printer, err, path(), settings, dati, layout, grid);
    }
    std::string path() const { return amb::report::printFilePath(install()); }

    ambtest::HeadlessHost host;
    amb::printing::Settings settings{install(), 0};
    amb::report::DatiPreventivo dati;
    amb::layouts::Layout layout;
    amb::layouts::Grid grid;
};

TEST_F(QuotePrint, TwentySevenRowsMatchTheHandWrittenTwoPagePrintFile)
{
    const amb::report::EsitoPagine e = print();
    EXPECT_TRUE(e.scritto);
    EXPECT_EQ(e.pagine, 2);
    EXPECT_EQ(readBytes(path()), expectedFile(AMBPRE_TEST_DATA, "quote_27_rows.txt"));
}

} // namespace

#include "pdf/ambxpdf/program/program.h"
#include "pdf/ambxpdf/writer/tests/pdf_tools.h"
#include "platform/testing/outside_tools.h"

#include <regex>

namespace {

class QuotePdfFile : public QuotePrint
{
};

TEST_F(QuotePdfFile, ThePdfProgramMakesAValidPdfWithTheQuoteRowsAndTotalsAtTheirPlaces)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    ASSERT_TRUE(print().scritto);
    const std::string pdf = install().resolve("c:\\prv12.pdf");
    const std::string t = ambtest::pdfFromPrintFile(host, install(), pdf);
    ASSERT_FALSE(t.empty());
    const size_t page2 = t.find('\f');
    ASSERT_NE(page2, std::string::npos);
    for (const char* shown : {"PREVENTIVO", "BIANCHI SRL", "05/03/2024", "30/04/2024",
                              "Articolo 1 ", "Articolo 26", "260,00", "3.780,00", "831,60",
                              "4.611,60"})
        EXPECT_LT(t.find(shown), page2) << shown << "\n" << t;
    // The second page repeats the heading and the totals after row 27.
    for (const char* shown : {"PREVENTIVO", "Articolo 27", "270,00", "3.780,00", "4.611,60"})
        EXPECT_NE(t.find(shown, page2), std::string::npos) << shown << "\n" << t;
    EXPECT_EQ(t.find("Articolo 27"), t.find("Articolo 27", page2)) << t;
    // Row 1 shows code, description, quantity, gross amount and rate on one line.
    EXPECT_TRUE(std::regex_search(t, std::regex("A1 +Articolo 1 +1 +10,00 +22"))) << t;

    // Right-aligned amounts end at their layout X.
    ambtest::expectWordEnds(pdf,
                            {{"4.611,60", 190}, {"831,60", 90}, {"3.780,00", 50}, {"270,00", 150}});
    const pdftest::ToolResult box = pdftest::run("pdftotext -bbox " + pdftest::quote(pdf) + " -");
    ASSERT_EQ(box.exitCode, 0) << box.output;
    const double ptPerMm = 72 / 25.4;
    // Row 27's quantity is the last word "27" of the file (the description's comes first).
    const std::regex quantity("xMax=\"([0-9.]+)\"[^>]*>27<");
    double last = 0;
    for (auto it = std::sregex_iterator(box.output.begin(), box.output.end(), quantity);
         it != std::sregex_iterator(); ++it)
        last = std::stod((*it)[1]);
    EXPECT_NEAR(last / ptPerMm, 110, 0.2);
}

} // namespace
