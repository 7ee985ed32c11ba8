// The shared quote printout: the VAT breakdown slots, the totals, the pages of the rows area
// and the row columns, read back from the print file record by record.

#include "common/report/quote_page.h"

#include "document_page_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace reporttest {
namespace {

using amb::docedit::RigaDoc;

class QuotePageTest : public DocumentPageTest<amb::report::DatiPreventivo>
{
protected:
    void SetUp() override
    {
        impagina(68, 9);
        for (int k = 1; k <= 12; ++k) {
            dati.aliquote[static_cast<size_t>(k)] = "a" + std::to_string(k);
            dati.esenzioni[static_cast<size_t>(k)] = "e" + std::to_string(k);
        }
    }
    // The pages of the print file: header fields 1 .. 68, then nine columns a row.
    std::vector<std::vector<ReadRecord>> print()
    {
        forms::Printer printer(host);
        vb::Err err;
        const amb::report::EsitoPagine e = amb::report::stampapreventivo(
            printer, err, amb::report::printFilePath(install()), settings, dati, layout, grid);
        return letto(e, err).pages;
    }
    // Column c (1 .. 9) of row r (1 .. 26) of a page.
    static const std::string& column(const std::vector<ReadRecord>& page, int r, int c)
    {
        return page.at(static_cast<size_t>(68 + (r - 1) * 9 + c - 1)).text();
    }
    RigaDoc described(const std::string& text)
    {
        RigaDoc r;
        r.descrizione = text;
        return r;
    }
};

TEST_F(QuotePageTest, BreakdownShowsThreeLowestCodesAndTheHighestButTotalsCountAll)
{
    for (int k = 1; k <= 5; ++k)
        dati.totali.riepilogoiva[static_cast<size_t>(k)] = {100.0 * k, 10.0 * k, 0};
    dati.totali.riepilogoiva[2].esente = 40;
    const amb::report::SlotIva s = amb::report::slotiva(dati.totali);
    EXPECT_EQ(s.iva, (std::array<int, 4>{1, 2, 3, 5}));
    EXPECT_EQ(s.esenzioni, (std::array<int, 3>{2, 0, 0}));
    const auto pages = print();
    ASSERT_EQ(pages.size(), 1u); // no described row: one page
    const std::pair<int, const char*> expected[] = {
        {45, "100,00"},   {46, "a1"},         {47, "10,00"}, {48, "200,00"},   {49, "a2"},
        {50, "20,00"},    {51, "300,00"},     {52, "a3"},    {53, "30,00"},    {54, "500,00"},
        {55, "a5"},       {56, "50,00"},      {57, "40,00"}, {58, "e2"},       {59, ""},
        {60, ""},         {61, ""},           {62, ""},      {63, "1.500,00"}, {64, "150,00"},
        {65, "1.690,00"}, {66, "PREVENTIVO"}, {35, "1"},
    };
    for (const auto& [f, text] : expected)
        EXPECT_EQ(field(pages[0], f), text) << f;
}

TEST_F(QuotePageTest, TwentySixRowsFillOnePageAndTheTwentySeventhStartsASecond)
{
    for (int n : {26, 27}) {
        SCOPED_TRACE(n);
        dati.righe.assign(static_cast<size_t>(n), described("riga"));
        dati.righe.back().descrizione = "ultima";
        dati.totali.riepilogoiva[1] = {10, 2.2, 0};
        const auto pages = print();
        ASSERT_EQ(pages.size(), n == 26 ? 1u : 2u);
        for (size_t p = 0; p < pages.size(); ++p) {
            // Every page has the heading, totals and all 26 rows, empty ones included.
            ASSERT_EQ(pages[p].size(), 68u + 26u * 9u);
            EXPECT_EQ(field(pages[p], 35), std::to_string(p + 1));
            EXPECT_EQ(field(pages[p], 65), "12,20");
            EXPECT_EQ(pages[p][68].number(3), 128); // the first row at field 69
            EXPECT_EQ(pages[p][68 + 25 * 9].number(3), 128 + 4 * 25);
        }
        EXPECT_EQ(column(pages.back(), n == 26 ? 26 : 1, 2), "ultima");
        if (n == 27) {
            EXPECT_EQ(column(pages[1], 2, 2), "");
        }
    }
}

TEST_F(QuotePageTest, RowColumnsTable)
{
    struct Case
    {
        double quantita;
        double prezzo;
        int16_t sc1, sc2, iva;
        const char* qty;
        const char* gross;
        const char* net;
        const char* discounts;
        const char* rate;
    } cases[] = {
        {1, 100, 10, 5, 1, "1", "100,00", "85,50", "10+5", "a1"},
        {2, 100, 10, 10, 2, "2", "200,00", "162,00", "10+10", "a2"},
        {0, 10, 10, 0, 1, "", "10,00", "9,00", "10", "a1"},
        {-9999, 10, 0, 5, 1, "", "10,00", "9,50", "5", "a1"}, // no quantity: the bare price
        {3, 5, 0, 0, 13, "3", "15,00", "15,00", "", ""},      // exempt: no rate
        {0, 0, 0, 0, 1, "", "", "", "", ""},                  // text row: no rate either
    };
    dati.righe.clear();
    for (const Case& c : cases) {
        RigaDoc r = described("descr");
        r.codice = "A001";
        r.um = "PZ";
        r.quantita = c.quantita;
        r.prezzo = c.prezzo;
        r.sconto1 = c.sc1;
        r.sconto2 = c.sc2;
        r.iva = c.iva;
        dati.righe.push_back(r);
    }
    const auto pages = print();
    ASSERT_EQ(pages.size(), 1u);
    int r = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(r);
        const auto& p = pages[0];
        EXPECT_EQ(column(p, r, 1), "A001");
        EXPECT_EQ(column(p, r, 2), "descr");
        EXPECT_EQ(column(p, r, 3), c.qty);
        EXPECT_EQ(column(p, r, 4), "PZ");
        EXPECT_EQ(column(p, r, 6), c.gross);
        EXPECT_EQ(column(p, r, 7), c.net);
        EXPECT_EQ(column(p, r, 8), c.discounts);
        EXPECT_EQ(column(p, r, 9), c.rate);
        ++r;
    }
    // A right-aligned amount ends at its column: its x lies left of the layout's 70 mm.
    EXPECT_LT(pages[0][68 + 6].number(2), 70);
    EXPECT_EQ(pages[0][68 + 7].number(2), 80); // discounts: left-aligned at 80 mm
}

} // namespace
} // namespace reporttest
