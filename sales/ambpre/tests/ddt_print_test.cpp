// The transport document of 30 rows: its print file against a hand-written one, and the PDF
// the PDF program makes of it, checked with the outside PDF tools.

#include "common/report/ddt_page.h"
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
using ambtest::expectedFile;

class DdtPrint : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        settings.caricaconfig();
        dati.cliente[0] = " BIANCHI SRL ";
        dati.numero = "45";
        dati.dataEmissione = "05/03/2024";
        dati.causale = "VENDITA";
        dati.porto = "Porto franco";
        dati.trasporto = "Mittente";
        // Heading fields, the rows area from 128 to 235 mm (26 rows) and the six row columns.
        const std::pair<int, const char*> places[] = {
            {18, "110055"}, {33, "150020"}, {34, "180020"}, {35, "200020"},
            {36, "020060"}, {40, "020070"}, {41, "080070"}, {48, "020015"},
            {51, "128"},    {52, "235"},    {53, "010"},    {54, "030"},
            {55, "110"},    {56, "120"},    {57, "150"},    {58, "170"}};
        for (const auto& [field, position] : places)
            layout.record(field) = at(position);
        // Row n: article An, quantity n at 10.00, discounts 10 and, on odd rows, 5.
        for (int n = 1; n <= 30; ++n) {
            amb::docedit::RigaDoc r;
            r.codice = "A" + std::to_string(n);
            r.descrizione = "Articolo " + std::to_string(n);
            r.um = "PZ";
            r.quantita = n;
            r.prezzo = 10;
            r.sconto1 = 10;
            r.sconto2 = n % 2 == 1 ? 5 : 0;
            dati.righe.push_back(r);
        }
    }
    amb::report::EsitoPagine print()
    {
        forms::Printer printer(host);
        vb::Err err;
        return amb::report::stampaddt(printer, err, path(), settings, dati, layout, grid);
    }
    std::string path() const { return amb::report::printFilePath(install()); }

    ambtest::HeadlessHost host;
    amb::printing::Settings settings{install(), 0};
    amb::report::DatiDdt dati;
    amb::layouts::Layout layout;
    amb::layouts::Grid grid;
};

TEST_F(DdtPrint, ThirtyRowsMatchTheHandWrittenTwoPagePrintFile)
{
    const amb::report::EsitoPagine e = print();
    EXPECT_TRUE(e.scritto);
    EXPECT_EQ(e.pagine, 2);
    EXPECT_EQ(readBytes(path()), expectedFile(AMBPRE_TEST_DATA, "ddt_30_rows.txt"));
}

TEST_F(DdtPrint, ThePdfProgramMakesAValidPdfWithTheDdtRowsAtTheirPlaces)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    ASSERT_TRUE(print().scritto);
    const std::string pdf = install().resolve("c:\\bll45.pdf");
    const std::string t = ambtest::pdfFromPrintFile(host, install(), pdf);
    ASSERT_FALSE(t.empty());
    const size_t page2 = t.find('\f');
    ASSERT_NE(page2, std::string::npos);
    for (const char* shown : {"DOCUMENTO DI TRASPORTO", "BIANCHI SRL", "05/03/2024", "VENDITA",
                              "Porto franco", "Mittente", "Articolo 1 ", "Articolo 26"})
        EXPECT_LT(t.find(shown), page2) << shown << "\n" << t;
    for (const char* shown :
         {"DOCUMENTO DI TRASPORTO", "BIANCHI SRL", "Articolo 27", "Articolo 30"})
        EXPECT_NE(t.find(shown, page2), std::string::npos) << shown << "\n" << t;
    EXPECT_EQ(t.find("Articolo 27"), t.find("Articolo 27", page2)) << t;
    // Row 1 shows code, description, quantity, unit, price and discounts on one line.
    EXPECT_TRUE(std::regex_search(t, std::regex("A1 +Articolo 1 +1 +PZ +10,00 +10\\+5"))) << t;

    // Right-aligned quantities and prices end at their layout X.
    const pdftest::ToolResult box = pdftest::run("pdftotext -bbox " + pdftest::quote(pdf) + " -");
    ASSERT_EQ(box.exitCode, 0) << box.output;
    const std::vector<double> prices = pdftest::rightEdgesMm(box.output, "10,00");
    EXPECT_EQ(prices.size(), 30u);
    for (double x : prices)
        EXPECT_NEAR(x, 150, 0.2);
    // Row 30's quantity is the last word "30" of the file.
    const std::vector<double> quantities = pdftest::rightEdgesMm(box.output, "30");
    ASSERT_FALSE(quantities.empty());
    EXPECT_NEAR(quantities.back(), 110, 0.2);
}

} // namespace
