// The customer order printout: pages from the rows area, the order's header fields, the VAT
// summary of the first three codes, the row amounts and columns, read back from the print
// file.

#include "common/report/order_page.h"

#include "document_page_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace reporttest {
namespace {

using amb::docedit::RigaDoc;

// The tests fill the shared order data, print it through stampaordine and read the records back by
// position. A test may print several times, so what it leaves in dati carries over to its next
// print.
class OrderPageTest : public DocumentPageTest<amb::report::DatiOrdine>
{
protected:
    // A page is 67 header records followed by nine for each row, so column c of row r, both
    // counted from 0, sits at page[67 + 9 * r + c]. The field numbers count from 1 instead: field
    // 48 is page[47].
    void SetUp() override { impagina(67, 9); }
    ReadFile
    print(const amb::report::VarianteStampaOrdine& variante = amb::report::stampaOrdineCliente)
    {
        // The printer and the error object are new on each call, so a second print in one test
        // starts without state from the first. The order data, layout and settings are taken as
        // they stand at the moment of the call.
        forms::Printer printer(host);
        vb::Err err;
        return letto(amb::report::stampaordine(printer, err, amb::report::printFilePath(install()),
                                               settings, dati, layout, grid, variante),
                     err);
    }
};

TEST_F(OrderPageTest, TheLastDescribedRowTwentySevenGivesTwoPagesOfTwentySixRows)
{
    // With 26 rows to a page, 27 described rows need a second page, and row 27 is its first line.
    for (int k = 1; k <= 27; ++k) {
        RigaDoc r;
        r.descrizione = "riga " + std::to_string(k);
        dati.righe.push_back(r);
    }
    RigaDoc coded; // a code without description adds no page
    coded.codice = "X1";
    dati.righe.push_back(coded);
    const ReadFile f = print();
    ASSERT_EQ(f.pages.size(), 2u);
    for (size_t p = 0; p < 2; ++p) {
        const auto& page = f.pages[p];
        // Page 2 has just two filled rows, yet it carries the records of all 26: spare lines are
        // written with empty values, so the size is the same on both pages.
        ASSERT_EQ(page.size(), 67u + 9u * 26u);
        EXPECT_EQ(field(page, 35), std::to_string(p + 1));
        EXPECT_EQ(field(page, 39), "Ordine cliente");
        EXPECT_EQ(field(page, 65), "ORDINE CLIENTE");
        EXPECT_EQ(page[67 + 1].number(3), 128);
        EXPECT_EQ(page[67 + 9 + 1].number(3), 132);
    }
    EXPECT_EQ(f.pages[1][67 + 1].text(), "riga 27");
    // The coded row follows row 27 as the second line of page 2. Its code is column 0, hence no +
    // 1 in the index.
    EXPECT_EQ(f.pages[1][67 + 9].text(), "X1");
    // A customer order without rows prints no page, whereas the supplier order below still prints
    // one.
    dati.righe.clear();
    EXPECT_TRUE(print().pages.empty());
}

TEST_F(OrderPageTest, HeaderFieldsAndTheFirstThreeVatAndExemptionCodes)
{
    dati.cliente[0] = "BIANCHI SPA";
    dati.cliente[17] = "VETTORE UNO";
    dati.cliente[19] = "VETTORE TRE";
    dati.cliente[20] = "NOTA 1";
    dati.cliente[21] = "NOTA 2";
    dati.numero = "58";
    dati.dataEmissione = "15/03/2024";
    dati.dataprevista = "31/12/2024";
    dati.riferimenti = {"RIF 1", "", "RIF 3"};
    dati.pagamento = "Rimessa diretta";
    // The control character is dropped in print, giving "BANCA DI PROVA" in field 45. The space
    // after \x01 also ends the escape, which would otherwise take in any hexadecimal digit that
    // followed.
    dati.banca = "BANCA\x01 DI PROVA";
    // Five VAT codes and four exemptions in use: the summary lists three of each, the totals
    // take all of them.
    for (int k : {2, 4, 5, 7, 9}) {
        // The amounts follow from the code, so a figure in the print tells which code it came
        // from: code 4 has the rate "40", 400 taxable and 40 of tax.
        dati.aliquote[static_cast<size_t>(k)] = std::to_string(k) + "0";
        dati.totali.riepilogoiva[static_cast<size_t>(k)].imponibile = 100.0 * k;
        dati.totali.riepilogoiva[static_cast<size_t>(k)].imposta = 10.0 * k;
    }
    for (int k : {1, 3, 6, 8}) {
        dati.esenzioni[static_cast<size_t>(k)] = "ESENTE " + std::to_string(k);
        dati.totali.riepilogoiva[static_cast<size_t>(k)].esente = 1.0 * k;
    }
    RigaDoc r;
    r.descrizione = "VITI";
    dati.righe = {r};
    const ReadFile f = print();
    ASSERT_EQ(f.pages.size(), 1u);
    // Fields 47 to 55 are three slots of taxable amount, rate and tax, and 56 to 61 three slots of
    // exempt amount and description. Codes 7 and 9 and exemption 8 find no slot but count in the
    // totals: 100 * (2+4+5+7+9) = 2700 taxable, 270 of tax and 1+3+6+8 = 18 exempt make 2988. The
    // empty second reference keeps its own field 37, so the third does not move up.
    const std::pair<int, const char*> expected[] = {{18, "BIANCHI SPA"},
                                                    {33, "58"},
                                                    {34, "15/03/2024"},
                                                    {36, "RIF 1"},
                                                    {37, ""},
                                                    {38, "RIF 3"},
                                                    {39, "Ordine cliente"},
                                                    {40, "31/12/2024"},
                                                    {41, "VETTORE UNO"},
                                                    {43, "VETTORE TRE"},
                                                    {44, "Rimessa diretta"},
                                                    {45, "BANCA DI PROVA"},
                                                    {46, ""},
                                                    {47, "200,00"},
                                                    {48, "20"},
                                                    {49, "20,00"},
                                                    {50, "400,00"},
                                                    {51, "40"},
                                                    {52, "40,00"},
                                                    {53, "500,00"},
                                                    {54, "50"},
                                                    {55, "50,00"},
                                                    {56, "1,00"},
                                                    {57, "ESENTE 1"},
                                                    {58, "3,00"},
                                                    {59, "ESENTE 3"},
                                                    {60, "6,00"},
                                                    {61, "ESENTE 6"},
                                                    {62, "2.700,00"},
                                                    {63, "270,00"},
                                                    {64, "2.988,00"},
                                                    {65, "ORDINE CLIENTE"},
                                                    {66, "NOTA 1"},
                                                    {67, "NOTA 2"}};
    for (const auto& [e, text] : expected)
        EXPECT_EQ(field(f.pages[0], e), text) << e;
    // The amounts end at their X.
    for (int e : {47, 49, 62, 64})
        EXPECT_LT(f.pages[0][static_cast<size_t>(e - 1)].number(2), 100) << e;
    // Index 47 is field 48, the rate. It starts exactly at 100, while the amounts checked above
    // start to the left of 100 by the width of their text.
    EXPECT_EQ(f.pages[0][47].number(2), 100);
}

// A summary slot no exemption code takes prints the amount empty and, on a customer order, the
// description the code tables hold for exemption code 0; a supplier order leaves it empty.
TEST_F(OrderPageTest, AnExemptionSlotNoCodeTakesPrintsTheDescriptionOfCodeZero)
{
    struct Case
    {
        const char* what;
        const amb::report::VarianteStampaOrdine* variante;
        const char* zero;                // the description of code 0
        int esente;                      // an exemption code in use, 0 none
        std::array<const char*, 3> text; // fields 57, 59, 61
    };
    const amb::report::VarianteStampaOrdine* cliente = &amb::report::stampaOrdineCliente;
    // In the first and last cases the data differ in nothing but the variant, so the empty texts
    // of the supplier order come from the variant itself.
    const Case cases[] = {
        {"no exempt rows",
         cliente,
         "NON IMPONIBILE",
         0,
         {"NON IMPONIBILE", "NON IMPONIBILE", "NON IMPONIBILE"}},
        {"no description of code 0", cliente, "", 0, {"", "", ""}},
        {"one exemption in use",
         cliente,
         "NON IMPONIBILE",
         2,
         {"ESENTE 2", "NON IMPONIBILE", "NON IMPONIBILE"}},
        {"supplier order", &amb::report::stampaOrdineFornitore, "NON IMPONIBILE", 0, {"", "", ""}},
    };
    RigaDoc r;
    r.descrizione = "VITI";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one dati. Without this reset the exempt amount of the third case would
        // still be there for the supplier order, which expects none.
        dati = {};
        dati.righe = {r};
        dati.esenzioni[0] = c.zero;
        // Code 2 has a description in each case, but it takes a slot only where it also has an
        // exempt amount. A description alone does not put a code in use.
        dati.esenzioni[2] = "ESENTE 2";
        if (c.esente)
            dati.totali.riepilogoiva[static_cast<size_t>(c.esente)].esente = 5;
        const ReadFile f = print(*c.variante);
        ASSERT_EQ(f.pages.size(), 1u);
        // An unused slot prints an empty amount, not "0,00".
        EXPECT_EQ(field(f.pages[0], 56), c.esente ? "5,00" : "");
        for (int e : {58, 60})
            EXPECT_EQ(field(f.pages[0], e), "") << e;
        for (size_t k = 0; k < 3; ++k)
            EXPECT_EQ(field(f.pages[0], 57 + 2 * static_cast<int>(k)), c.text[k]) << k;
    }
}

// The supplier order: its own texts, one page without described rows, the rows area of
// 100 to 200 mm giving 25 rows a page (60 rows: three pages, the third from row 51 with 15
// spare lines), and the third exemption slot taking the last code in use.
TEST_F(OrderPageTest, TheSupplierOrderHasItsTextsPagesAndLastExemptionSlot)
{
    const amb::report::VarianteStampaOrdine& fornitore = amb::report::stampaOrdineFornitore;
    dati.righe.clear();
    // With no rows at all the supplier order still gives one page, carrying its header texts.
    ReadFile f = print(fornitore);
    ASSERT_EQ(f.pages.size(), 1u);
    EXPECT_EQ(field(f.pages[0], 39), "Ordine fornitore");
    EXPECT_EQ(field(f.pages[0], 65), "ORDINE FORNITORE");

    zona(68, 100, 200);
    // The area is 100 high and a row takes 4, so 25 rows fit: 60 rows fill two pages and leave 10
    // for the third.
    rows(60);
    f = print(fornitore);
    ASSERT_EQ(f.pages.size(), 3u);
    for (const auto& page : f.pages)
        ASSERT_EQ(page.size(), 67u + 9u * 25u);
    EXPECT_EQ(f.pages[1][67 + 1].text(), "riga 26");
    EXPECT_EQ(f.pages[2][67 + 1].text(), "riga 51");
    // Row 60 is the tenth line of page 3, index 9; from index 10 on the lines are present but
    // empty.
    EXPECT_EQ(f.pages[2][67 + 9 * 9 + 1].text(), "riga 60");
    EXPECT_EQ(f.pages[2][67 + 9 * 10 + 1].text(), "");
    // The last line has index 24 and stands at 100 + 4 * 24 = 196, so its 4 end exactly at the
    // area's limit of 200.
    EXPECT_EQ(f.pages[2][67 + 9 * 24 + 1].number(3), 196);
    // Field 69 above field 68: the same height, the rows still from 100 down.
    zona(68, 200, 100);
    f = print(fornitore);
    ASSERT_EQ(f.pages.size(), 3u);
    // With the bounds swapped the page count holds, but the first row is printed at 200, the first
    // bound given, and not at the smaller one.
    EXPECT_EQ(f.pages[0][67 + 1].number(3), 200);

    // Four exemptions in use: the first two, then the highest; the bank and notes stay empty.
    rows(1);
    // The bank and the note are filled in so that their empty fields 45 and 66 show the supplier
    // order leaving them out, not a lack of data.
    dati.banca = "BANCA";
    dati.cliente[20] = "NOTA";
    for (int k : {1, 3, 6, 8}) {
        dati.esenzioni[static_cast<size_t>(k)] = "ESENTE " + std::to_string(k);
        dati.totali.riepilogoiva[static_cast<size_t>(k)].esente = 1.0 * k;
    }
    f = print(fornitore);
    ASSERT_EQ(f.pages.size(), 1u);
    // Codes 1 and 3 take the first two slots. Code 6 is passed over for code 8 in the third, so
    // 8,00 and its description appear together. The total of 18,00 still includes code 6: 1 + 3 +
    // 6 + 8.
    const std::pair<int, const char*> expected[] = {
        {45, ""},     {56, "1,00"},     {57, "ESENTE 1"}, {58, "3,00"}, {59, "ESENTE 3"},
        {60, "8,00"}, {61, "ESENTE 8"}, {64, "18,00"},    {66, ""}};
    for (const auto& [e, text] : expected)
        EXPECT_EQ(field(f.pages[0], e), text) << e;
    // The customer order keeps the first three.
    EXPECT_EQ(field(print().pages[0], 61), "ESENTE 6");
}

TEST_F(OrderPageTest, RowAmountsAndColumns)
{
    // A quantity of 0 or -9999 prints empty and the row is priced as one unit: 12.345 gives 12,35.
    // The discounts apply one after the other: 29.97 * 0.90 * 0.95 = 25.62, not 15 percent off at
    // once. A first discount is printed with a leading blank, a second one alone without blank or
    // plus sign. With a price of 0 the gross, the net and even the rate stay empty.
    struct Case
    {
        double quantita, prezzo;
        int16_t sc1, sc2, iva;
        const char* qty;
        const char* gross;
        const char* net;
        const char* discounts;
        const char* rate;
    } cases[] = {
        {0, 12.345, 0, 0, 2, "", "12,35", "12,35", "", "20"},
        {1, 100, 10, 5, 2, "1", "100,00", "85,50", " 10+5", "20"},
        {3, 9.99, 10, 5, 14, "3", "29,97", "25,62", " 10+5", ""},
        {-9999, 7, 0, 5, 2, "", "7,00", "6,65", "5", "20"},
        {2, 0, 10, 0, 2, "2", "", "", " 10", ""},
    };
    // Code 2 is the one code given a rate, so the row with code 14 prints its rate empty.
    dati.aliquote[2] = "20";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gross);
        RigaDoc r;
        r.codice = "A1";
        r.descrizione = "VITI";
        r.um = "PZ";
        r.quantita = c.quantita;
        r.prezzo = c.prezzo;
        r.sconto1 = c.sc1;
        r.sconto2 = c.sc2;
        r.iva = c.iva;
        dati.righe = {r};
        const ReadFile f = print();
        ASSERT_EQ(f.pages.size(), 1u);
        const auto& p = f.pages[0];
        EXPECT_EQ(p[67].text(), "A1");
        EXPECT_EQ(p[68].text(), "VITI");
        EXPECT_EQ(p[69].text(), c.qty);
        EXPECT_EQ(p[70].text(), "PZ");
        EXPECT_EQ(p[72].text(), c.gross);
        EXPECT_EQ(p[73].text(), c.net);
        EXPECT_EQ(p[74].text(), c.discounts);
        EXPECT_EQ(p[75].text(), c.rate);
        // Quantity, price, gross and net end at their X.
        for (size_t k : {69u, 71u, 72u, 73u}) {
            // The columns of the test layout are 10 apart, starting at 10 for index 67: the
            // quantity at index 69 has its X at 30.
            const double x = 10.0 * static_cast<double>(k - 66);
            // An amount is moved left by the width of its text. An empty one has no width, so its
            // record stays exactly at the column's X.
            if (p[k].text().empty())
                EXPECT_EQ(p[k].number(2), x);
            else
                EXPECT_LT(p[k].number(2), x);
        }
    }
}

} // namespace
} // namespace reporttest
