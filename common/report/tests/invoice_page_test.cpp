// The shared invoice printout: the VAT and exempt lines of the summary, the totals, the
// withholding fields and the number with its year, read back from the print file.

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

// Prints an invoice from data each test adjusts and gives back the texts by field number. The
// layout places field f at Y 3f, so a record's Y is enough to tell its field.
class InvoicePageTest : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        settings.caricaconfig();
        // Field f at X 100, Y 3f: each field on its own line; a rows area of two rows.
        for (int f = 1; f <= 84; ++f)
            layout.record(f) = {"100" + pad3(3 * f), "9", "Arial", "0", "0", "0"};
        // From 10 to 20 there is room for two rows, 4 mm apart.
        layout.record(85) = {"010", "9", "Arial", "0", "0", "0"};
        layout.record(86) = {"020", "9", "Arial", "0", "0", "0"};
        // One described row, so that a page is printed without asking for a page without rows.
        dati.righe.push_back({0, "riga", "", 1, 1, 10, 0, 0});
        for (int k = 1; k <= 12; ++k) {
            // Each label carries its code, so a printed "a4" or "e9" shows which code the summary
            // line took.
            dati.aliquota[static_cast<size_t>(k)] = "a" + std::to_string(k);
            dati.esenzione[static_cast<size_t>(k)] = "e" + std::to_string(k);
        }
    }
    static std::string pad3(int v)
    {
        std::string s = std::to_string(v);
        return std::string(3 - s.size(), '0') + s;
    }
    // The text of each field on the last page, by field number.
    std::map<int, std::string> print()
    {
        // A new printer and error state for each call, so a test can print several times; the
        // invoice data and the layout carry over.
        forms::Printer printer(host);
        vb::Err err;
        const amb::report::EsitoFattura e = amb::report::stampafattura(
            printer, err, amb::report::printFilePath(install()), settings, dati, layout, grid);
        EXPECT_TRUE(e.stampaok);
        const ReadFile f = readPrintFile(readBytes(amb::report::printFilePath(install())));
        EXPECT_EQ(f.problem, "");
        std::map<int, std::string> out;
        // back() on an empty list would be undefined.
        if (f.pages.empty())
            return out;
        for (const ReadRecord& r : f.pages.back()) {
            const int y = static_cast<int>(r.number(3));
            // Only texts on a field's own line count: Y 99 is field 33, and 252 is the last, field
            // 84.
            if (r.kind == 3 && y % 3 == 0 && y / 3 <= 84)
                out[y / 3] = r.text();
        }
        return out;
    }
    // `code` is the index in the summary, the same one that picks the labels a1 to a12 and e1 to
    // e12.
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

TEST_F(InvoicePageTest, MoreThanThreeCodesShowTheTwoLowestAndTheHighestButAllCount)
{
    vat(1, 100, 22);
    vat(2, 200, 20);
    vat(3, 300, 15);
    vat(4, 400, 16);
    vat(6, 0, 9); // VAT without a taxable amount is not counted
    vat(5, 0, 0, 50);
    vat(9, 0, 0, 70);
    std::map<int, std::string> f = print();
    // Code 3 has no line of its own but is in the totals: taxable 100 + 200 + 300 + 400 = 1.000
    // and VAT 22 + 20 + 15 + 16 = 73, without the 9 of code 6. Adding the exempt 50 + 70 gives
    // 1.193. With only two exempt codes, the third pair of fields is blank.
    const std::pair<int, const char*> expected[] = {
        {60, "100,00"}, {61, "a1"},    {62, "22,00"},   {63, "200,00"}, {64, "a2"},
        {65, "20,00"},  {66, "400,00"}, {67, "a4"},     {68, "16,00"},  {72, "50,00"},
        {73, "e5"},     {74, "70,00"},  {75, "e9"},     {76, ""},       {77, ""},
        {78, "1.000,00"}, {79, "73,00"}, {80, "1.193,00"},
    };
    for (const auto& [field, text] : expected)
        EXPECT_EQ(f[field], text) << field;
}

TEST_F(InvoicePageTest, TheWithholdingFieldsAndTheNetDue)
{
    struct Case
    {
        double ritenuta;
        const char* rate;
        const char* f69;
        const char* f70;
        const char* f71;
    };
    // The withholding is taken from the net due only: 122 - 20 = 102 in field 71, while field 80
    // keeps 122. With an amount of 0 the rate is left blank even though it is set.
    const Case cases[] = {
        {20, "20", "20", "20,00", "102,00"},
        {0, "20", "", "", "122,00"},
    };
    vat(1, 100, 22);
    for (const Case& c : cases) {
        dati.ritenuta = c.ritenuta;
        dati.aliquotaRitenuta = c.rate;
        std::map<int, std::string> f = print();
        EXPECT_EQ(f[69], c.f69) << c.ritenuta;
        EXPECT_EQ(f[70], c.f70) << c.ritenuta;
        EXPECT_EQ(f[71], c.f71) << c.ritenuta;
        EXPECT_EQ(f[80], "122,00") << c.ritenuta;
    }
}

TEST_F(InvoicePageTest, TheNumberTakesTheIssueYearOnlyWhenTheSettingAsks)
{
    // The blanks must go before the year is added, giving "15/2015".
    dati.numero = " 15 ";
    dati.dataEmissione = "03/02/2015";
    for (const auto& [withYear, text] : {std::pair{true, "15/2015"}, std::pair{false, "15"}}) {
        dati.numeroConAnno = withYear;
        EXPECT_EQ(print()[33], text) << withYear;
    }
}

TEST_F(InvoicePageTest, RowsDecidePagesAndAnEmptyDocumentGivesOneOnlyWhenAsked)
{
    struct Case
    {
        int described;
        bool pageWithoutRows;
        int pages;
    };
    // Two rows a page.
    const Case cases[] = {{0, false, 0}, {0, true, 1}, {2, false, 1}, {3, false, 2},
                          {4, false, 2}};
    for (const Case& c : cases) {
        // Six new rows each time, so descriptions from the previous case are gone and the
        // undescribed ones must be skipped.
        dati.righe.assign(6, {});
        for (int n = 0; n < c.described; ++n)
            dati.righe[static_cast<size_t>(n)].descrizione = "riga";
        dati.righe[5].prezzo = 9; // an amount without a description does not count
        dati.paginaSenzaRighe = c.pageWithoutRows;
        forms::Printer printer(host);
        vb::Err err;
        const amb::report::EsitoFattura e = amb::report::stampafattura(
            printer, err, amb::report::printFilePath(install()), settings, dati, layout, grid);
        EXPECT_EQ(e.pagine, c.pages) << c.described;
        // The page ends in the file must agree with the count returned, also when it is 0.
        EXPECT_EQ(readPrintFile(readBytes(amb::report::printFilePath(install()))).pageEnds,
                  c.pages)
            << c.described;
    }
}

} // namespace
} // namespace reporttest
