// The receipt variant of the invoice printout: its four VAT lines and three exemption lines,
// its own fields, the grid's texts kept, and a 14-row receipt on two pages against a
// hand-checked print file.

#include "common/report/invoice_page.h"

#include "print_file_reader.h"

#include "common/report/print_file.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace reporttest {
namespace {

using amb::layouts::Grid;
using amb::layouts::Layout;

class ReceiptPageTest : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        settings.caricaconfig();
        settings.config[4] = "EUR";
        // Field f at X 100, Y 3f; a rows area of 12 rows (100 to 150 mm).
        for (int f = 1; f <= 84; ++f)
            layout.record(f) = {"100" + pad3(3 * f), "9", "Arial", "0", "0", "0"};
        layout.record(85) = {"100", "9", "Arial", "0", "0", "0"};
        layout.record(86) = {"150", "9", "Arial", "0", "0", "0"};
        dati.ricevuta = true;
        dati.esig = true; // no law wording on a receipt all the same
        dati.numero = "12/A";
        dati.dataEmissione = "05/03/2026";
        dati.righe.push_back({0, "riga", "", 1, 1, 10, 0, 0});
        for (int k = 1; k <= 12; ++k) {
            dati.aliquota[static_cast<size_t>(k)] = "a" + std::to_string(k);
            dati.esenzione[static_cast<size_t>(k)] = "e" + std::to_string(k);
        }
    }
    static std::string pad3(int v)
    {
        std::string s = std::to_string(v);
        return std::string(3 - s.size(), '0') + s;
    }
    amb::report::EsitoFattura run()
    {
        forms::Printer printer(host);
        vb::Err err;
        const amb::report::EsitoFattura e = amb::report::stampafattura(
            printer, err, amb::report::printFilePath(install()), settings, dati, layout, grid);
        EXPECT_FALSE(err) << err.description();
        return e;
    }
    ReadFile file() const
    {
        ReadFile f = readPrintFile(readBytes(amb::report::printFilePath(install())));
        EXPECT_EQ(f.problem, "");
        return f;
    }
    // The text of each field of a page, by field number (fields sit at Y 3f in size 9).
    static std::map<int, std::string> fields(const std::vector<ReadRecord>& page)
    {
        std::map<int, std::string> out;
        for (const ReadRecord& r : page) {
            const int y = static_cast<int>(r.number(3));
            if (r.kind == 3 && y % 3 == 0 && y / 3 <= 84 && r.number(6) == 9)
                out[y / 3] = r.text();
        }
        return out;
    }
    void vat(int code, double taxable, double tax, double exempt = 0)
    {
        dati.riepiva[static_cast<size_t>(code)] = {taxable, tax, exempt};
    }

    ambtest::HeadlessHost host;
    amb::printing::Settings settings{install(), 0};
    amb::report::DatiFattura dati;
    Layout layout;
    Grid grid;
};

TEST_F(ReceiptPageTest, FiveCodesFillFourLinesWithTheHighestLastAndAllCount)
{
    vat(1, 100, 22);
    vat(2, 200, 20);
    vat(3, 300, 15);
    vat(4, 400, 16);
    vat(5, 500, 50);
    vat(6, 0, 0, 10);
    vat(7, 0, 0, 20);
    vat(8, 0, 0, 30);
    vat(9, 0, 0, 40);
    EXPECT_TRUE(run().stampaok);
    std::map<int, std::string> f = fields(file().pages.back());
    const std::pair<int, const char*> expected[] = {
        {17, ""},           {33, "12/A"},
        {34, "05/03/2026"}, {60, "100,00"},
        {61, "a1"},         {62, "22,00"},
        {63, "200,00"},     {64, "a2"},
        {65, "20,00"},      {66, "300,00"},
        {67, "a3"},         {68, "15,00"},
        {69, "500,00"},     {70, "a5"},
        {71, "50,00"},      {72, "10,00"},
        {73, "e6"},         {74, "20,00"},
        {75, "e7"},         {76, "40,00"},
        {77, "e9"},         {78, "1.500,00"},
        {79, "123,00"},     {80, "1.723,00"},
        {81, "EUR"},        {82, "RICEVUTA FISCALE"},
    };
    for (const auto& [field, text] : expected)
        EXPECT_EQ(f[field], text) << field;
    // Code 4 and exemption 8 have no line: the warning before printing says so.
    const amb::report::CodiciNonElencati n = amb::report::codiciNonElencati(dati);
    EXPECT_EQ(n.iva, 1);
    EXPECT_EQ(n.esenzioni, 1);
    EXPECT_EQ(amb::report::avvisoCodiciNonElencati(dati),
              "Il documento usa più codici di quanti il modulo ne possa elencare (4 aliquote iva e "
              "3 esenzioni): 1 aliquota iva e 1 esenzione non saranno riportate nel riepilogo, ma "
              "sono comprese nei totali. Stampare comunque?");
}

TEST_F(ReceiptPageTest, CodesWithinTheLinesGiveNoWarningAndEmptyLinesPrintEmpty)
{
    vat(1, 100, 22, 5); // and exemption 1 (code 13)
    EXPECT_EQ(amb::report::avvisoCodiciNonElencati(dati), "");
    EXPECT_TRUE(run().stampaok);
    std::map<int, std::string> f = fields(file().pages.back());
    for (int e : {63, 64, 65, 66, 67, 68, 69, 70, 71, 74, 75, 76, 77})
        EXPECT_EQ(f[e], "") << e;
    EXPECT_EQ(f[72], "5,00");
    EXPECT_EQ(f[80], "127,00");
    // An invoice with four codes is warned of too, for its three lines.
    dati.ricevuta = false;
    vat(2, 1, 0);
    vat(3, 1, 0);
    vat(4, 1, 0);
    EXPECT_EQ(amb::report::codiciNonElencati(dati).iva, 1);
}

TEST_F(ReceiptPageTest, TheGridPrintsItsTextsAsTheyStand)
{
    layout.record(99) = {"1", "", "", "", "", ""};
    ASSERT_TRUE(grid.append({3, 10, 10, 0, 0, 0, 10, 0, 0}, "FATTURA NUMERO", "Arial"));
    dati.notaCredito = true; // a receipt has no credit-note caption to put in its place
    EXPECT_TRUE(run().stampaok);
    const ReadFile f = file();
    ASSERT_EQ(f.pages.size(), 1u);
    bool found = false;
    for (const ReadRecord& r : f.pages.front())
        found = found || (r.kind == 3 && r.text() == "FATTURA NUMERO");
    EXPECT_TRUE(found);
}

// A 14-row receipt with a 12-row area: page 1 carries rows 1 to 12, page 2 the row places of
// 13 to 24; the last-page fields only on page 2, the page number on each.
TEST_F(ReceiptPageTest, FourteenRowsOnTwoPagesAsTheHandCheckedFile)
{
    for (int c = 0; c < 9; ++c)
        layout.record(87 + c) = {pad3(10 + 20 * c) + "000", "8", "Arial", "0", "0", "0"};
    dati.righe.clear();
    for (int n = 1; n <= 14; ++n)
        dati.righe.push_back({n, "Articolo " + std::to_string(n), "pz", n == 14 ? 13 : 1,
                              static_cast<double>(n), 1.5, n == 2 ? 10 : 0, n == 2 ? 5 : 0});
    dati.codiceArticolo = [](long n) { return "A" + std::to_string(n); };
    vat(1, 19.5, 4.29, 1.5); // and exemption 1, of row 14 (code 13)
    const amb::report::EsitoFattura e = run();
    EXPECT_TRUE(e.stampaok);
    EXPECT_EQ(e.pagine, 2);
    const ReadFile f = file();
    ASSERT_EQ(f.pages.size(), 2u);
    EXPECT_EQ(f.pageEnds, 2);
    const auto first = fields(f.pages[0]), second = fields(f.pages[1]);
    EXPECT_EQ(first.at(35), "1");
    EXPECT_EQ(second.at(35), "2");
    EXPECT_EQ(first.count(82), 0u);
    EXPECT_EQ(second.at(82), "RICEVUTA FISCALE");
    // Descriptions (column 2, X 30) by page: 1 .. 12, then 13, 14 and ten empty places.
    auto descriptions = [](const std::vector<ReadRecord>& page) {
        std::vector<std::string> out;
        for (const ReadRecord& r : page)
            if (r.kind == 3 && r.number(2) == 30 && r.number(3) >= 100)
                out.push_back(r.text());
        return out;
    };
    const auto d1 = descriptions(f.pages[0]), d2 = descriptions(f.pages[1]);
    ASSERT_EQ(d1.size(), 12u);
    ASSERT_EQ(d2.size(), 12u);
    EXPECT_EQ(d1[0], "Articolo 1");
    EXPECT_EQ(d1[11], "Articolo 12");
    EXPECT_EQ(d2[1], "Articolo 14");
    EXPECT_EQ(d2[2], "");
    EXPECT_EQ(readBytes(amb::report::printFilePath(install())),
              readBytes(std::string(AMB_REPORT_TEST_DATA) + "/receipt_14_rows.rto"));
}

} // namespace
} // namespace reporttest
