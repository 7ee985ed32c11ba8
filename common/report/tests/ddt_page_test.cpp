// The transport document printout: rows per page and pages from the rows area, the heading
// fields from the transport boxes, the row columns, read back from the print file.

#include "common/report/ddt_page.h"

#include "document_page_fixture.h"

#include "platform/testing/unreadable_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace reporttest {
namespace {

using amb::docedit::RigaDoc;

// Prints `dati` through stampaddt and reads the print file back. The indexes in the tests rest on
// the order of a page's records: heading field e at e - 1, then six records for each row place
// from 50 on (code, description, quantity, unit, price, discounts). A drawn form grid comes first
// and shifts them; a field without a place closes the gap.
class DdtPageTest : public DocumentPageTest<amb::report::DatiDdt>
{
protected:
    // 50 heading fields and 6 row columns. Layout records 51 and 52 hold the rows area, so the
    // columns are records 53 to 58, the description being 54.
    void SetUp() override { impagina(50, 6); }
    void area(int top, int bottom) { zona(51, top, bottom); }
    // `pages`, when given, takes the count stampaddt returns, so a test can compare it apart from
    // the pages found in the file.
    ReadFile print(int* pages = nullptr)
    {
        forms::Printer printer(host);
        vb::Err err;
        const amb::report::EsitoPagine e = amb::report::stampaddt(
            printer, err, amb::report::printFilePath(install()), settings, dati, layout, grid);
        if (pages)
            *pages = e.pagine;
        return letto(e, err);
    }
};

// Rows stand 4 mm apart and a page takes the whole steps that fit in the area, at least one: 128
// to 235 is 107 mm, 107 / 4 gives 26 rows. With 200 described rows, seven full pages hold 182, so
// the eighth starts at row 183 and has 18.
TEST_F(DdtPageTest, TheRowsAreaAndTheLastDescribedRowGiveThePages)
{
    struct Case
    {
        int top, bottom, described;
        int perPage, pages, firstOnLast, rowsOnLast;
    } cases[] = {
        {128, 235, 30, 26, 2, 27, 26},   // rows 27 .. 52 on page 2, 31 .. 52 blank
        {128, 235, 200, 26, 8, 183, 18}, // rows past 200 do not exist
        {128, 235, 26, 26, 1, 1, 26},    {100, 100, 3, 1, 3, 3, 1}, // fields 51 and 52 equal
        {100, 103, 2, 1, 2, 2, 1},                                  // less than 4 mm apart
        {235, 128, 27, 26, 2, 27, 26}, // the distance counts either way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.top) + "/" + std::to_string(c.bottom) + " " +
                     std::to_string(c.described));
        area(c.top, c.bottom);
        rows(c.described);
        // A coded row without description after the last described one adds no page.
        RigaDoc coded;
        coded.codice = "X1";
        // With 26 described rows this one is row 27: counting it would give a second page.
        dati.righe.push_back(coded);
        const ReadFile f = print();
        ASSERT_EQ(static_cast<int>(f.pages.size()), c.pages);
        for (const auto& page : f.pages) {
            EXPECT_EQ(field(page, 48), "DOCUMENTO DI TRASPORTO");
            // number(3) is a record's Y and number(2) its X, in millimetres.
            EXPECT_EQ(page[50].number(3), c.top); // the first row at the top of the area
        }
        const auto& last = f.pages.back();
        EXPECT_EQ(field(last, 35), std::to_string(c.pages));
        // Places after the last described row still get their six records, blank ones included:
        // for 30 rows the last page has 50 + 6 * 26 = 206 records.
        ASSERT_EQ(last.size(), 50u + 6u * static_cast<size_t>(c.rowsOnLast));
        EXPECT_EQ(last[51].text(), "riga " + std::to_string(c.firstOnLast));
        // Record 56 is the code of the page's second row, one 4 mm step below the first. A page of
        // one row has no such record.
        if (c.rowsOnLast > 1) {
            EXPECT_EQ(last[50 + 6].number(3), c.top + 4);
        }
        // Page 2 starts at row 27, so row 30 is its fourth place, three rows of six records after
        // 50; the + 1 picks the description.
        if (c.described == 30) {
            EXPECT_EQ(last[50 + 6 * 3 + 1].text(), "riga 30");
            EXPECT_EQ(last[50 + 6 * 4 + 1].text(), ""); // place 31 prints blank
        }
    }
}

TEST_F(DdtPageTest, WithoutDescribedRowsNoPageIsPrinted)
{
    rows(3);
    for (RigaDoc& r : dati.righe)
        r.descrizione = std::string(60, ' ');
    // Row 2 has a control character after its 60 blanks and still must not count as described.
    dati.righe[1].descrizione += "\x01";
    // Starts at -1 so that the 0 expected below can only come from the printout.
    int pages = -1;
    const ReadFile f = print(&pages);
    EXPECT_EQ(pages, 0);
    EXPECT_EQ(f.formatLine, "#FILEFORMAT=ZUL-RTO");
    EXPECT_TRUE(f.pages.empty());
    // The print file is written all the same, holding its format line alone.
    EXPECT_EQ(readBytes(amb::report::printFilePath(install())), "#FILEFORMAT=ZUL-RTO\r\n");
}

TEST_F(DdtPageTest, HeadingFieldsComeFromTheTransportBoxes)
{
    dati.intestazione[1] = "ROSSI SRL";
    // The tab is dropped, not turned into a blank: field 18 reads BIANCHISPA.
    dati.cliente[0] = "BIANCHI\tSPA";
    dati.cliente[6] = " IT ";
    // Trimmed and put directly before cliente[7], the two making up field 23.
    dati.cliente[7] = "01234567890";
    dati.cliente[17] = "VETTORE UNO";
    dati.cliente[19] = "VIA DEL PORTO";
    dati.cliente[20] = "NOTA 1";
    dati.cliente[21] = "NOTA 2";
    dati.numero = "45";
    dati.dataEmissione = "05/03/2024";
    dati.causale = "VENDITA";
    dati.colli = "3";
    dati.peso = "1,5";
    dati.aspetto = "SCATOLE";
    dati.porto = "Porto franco";
    dati.trasporto = "Mittente";
    dati.dataTrasporto = "06/03/2024";
    dati.oraTrasporto = "09:30";
    rows(1);
    const ReadFile f = print();
    ASSERT_EQ(f.pages.size(), 1u);
    const std::pair<int, const char*> expected[] = {{1, "ROSSI SRL"},
                                                    {17, ""},
                                                    {18, "BIANCHISPA"},
                                                    {23, "IT01234567890"},
                                                    {33, "45"},
                                                    {34, "05/03/2024"},
                                                    {35, "1"},
                                                    {36, "VENDITA"},
                                                    {37, "3"},
                                                    {38, "1,5"},
                                                    {39, "SCATOLE"},
                                                    {40, "Porto franco"},
                                                    {41, "Mittente"},
                                                    {42, ""},
                                                    {43, "VETTORE UNO"},
                                                    {44, ""},
                                                    {45, "VIA DEL PORTO"},
                                                    {46, "06/03/2024"},
                                                    {47, "09:30"},
                                                    {48, "DOCUMENTO DI TRASPORTO"},
                                                    {49, "NOTA 1"},
                                                    {50, "NOTA 2"}};
    for (const auto& [e, text] : expected) {
        EXPECT_EQ(field(f.pages[0], e), text) << e;
        // The fixture's layout puts heading field e at X 100 and Y e, so a field printed in
        // another's place shows here. The empty fields 17, 42 and 44 are checked too: they keep a
        // record at their place.
        EXPECT_EQ(f.pages[0][static_cast<size_t>(e - 1)].number(2), 100) << e;
        EXPECT_EQ(f.pages[0][static_cast<size_t>(e - 1)].number(3), e) << e;
    }
}

TEST_F(DdtPageTest, RowColumnsTable)
{
    // A whole quantity has no decimals, another has two; the price has two in each case, and a
    // zero of either prints empty. A positive first discount keeps a blank where a minus would
    // stand, the second gets none, and a zero discount is left out with its plus sign.
    struct Case
    {
        double quantita, prezzo;
        int16_t sc1, sc2;
        const char* qty;
        const char* price;
        const char* discounts;
    } cases[] = {
        {2.5, 12.3, 10, 5, "2,50", "12,30", " 10+5"},
        {3, 1000, 10, 0, "3", "1.000,00", " 10"},
        {0, 0, 0, 5, "", "", "5"},
        {1234, 7, 0, 0, "1.234", "7,00", ""},
        {-2, 5, -5, 3, "-2", "5,00", "-5+3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.discounts);
        RigaDoc r;
        r.codice = "A1             ";
        r.descrizione = "VITI";
        r.um = "PZ";
        r.quantita = c.quantita;
        r.prezzo = c.prezzo;
        r.sconto1 = c.sc1;
        r.sconto2 = c.sc2;
        dati.righe = {r};
        EXPECT_EQ(amb::report::scontiddt(c.sc1, c.sc2), c.discounts);
        const ReadFile f = print();
        ASSERT_EQ(f.pages.size(), 1u);
        const auto& p = f.pages[0];
        // Code as stored, blanks kept; the discounts with their leading blank.
        EXPECT_EQ(p[50].text(), "A1             ");
        EXPECT_EQ(p[51].text(), "VITI");
        EXPECT_EQ(p[52].text(), c.qty);
        EXPECT_EQ(p[53].text(), "PZ");
        EXPECT_EQ(p[54].text(), c.price);
        EXPECT_EQ(p[55].text(), c.discounts);
        // Quantity and price end at their X: a text starts left of it by its width.
        for (size_t k : {52u, 54u}) {
            // The column's X in the fixture's layout: 30 for the quantity (k = 52), 50 for the
            // price (k = 54). An empty text has no width, so its record stays at that X.
            const double x = 10.0 * static_cast<double>(k - 49);
            if (p[k].text().empty())
                EXPECT_EQ(p[k].number(2), x);
            else
                EXPECT_LT(p[k].number(2), x);
        }
        // Code and unit are left-aligned: their records start at the column's X whatever the
        // text's length.
        EXPECT_EQ(p[50].number(2), 10);
        EXPECT_EQ(p[53].number(2), 40);
    }
}

TEST_F(DdtPageTest, OnBlankPaperEveryPageStartsWithTheFormGridKeptOnThePage)
{
    using namespace amb::layouts;
    rows(30);
    grid.setCount(2);
    // Kind 2, then the corners: X from -5 to 250 and Y from 10 to 320, which must be cut to a 210
    // by 297 mm page.
    grid.grigliavalori[1] = {2, -5, 10, 250, 320, 0, 0, 0, 0}; // an outline past the page
    grid.grigliavalori[2] = {3, 20, 30, 0, 0, 0, 8, 0, 0};
    grid.grigliatesti[2] = {"Fattura numero", "Arial"};
    for (const char* grigliaSi : {"0", "1"}) {
        SCOPED_TRACE(grigliaSi);
        // The first value of layout record 99 switches the grid on ("1") or off ("0").
        layout.record(99) = {grigliaSi, "9", "Arial", "0", "0", "0"};
        const ReadFile f = print();
        ASSERT_EQ(f.pages.size(), 2u);
        for (const auto& page : f.pages) {
            const bool drawn = std::string(grigliaSi) == "1";
            // 30 rows fill two pages of 26 places: 206 records each, 208 with the two grid
            // elements in front.
            ASSERT_EQ(page.size(), (drawn ? 2u : 0u) + 50u + 26u * 6u);
            if (!drawn)
                continue;
            EXPECT_EQ(page[0].kind, 2);
            EXPECT_EQ(page[0].number(2), 0);
            EXPECT_EQ(page[0].number(4), 210);
            EXPECT_EQ(page[0].number(5), 297);
            // A DDT is no credit note: the caption stays.
            EXPECT_EQ(page[1].text(), "Fattura numero");
            // The heading comes after the grid, field 1 first.
            EXPECT_EQ(page[2].number(2), 100);
            EXPECT_EQ(page[2].number(3), 1);
        }
    }
}

TEST_F(DdtPageTest, AFieldOrColumnWithoutPlaceIsNotPrinted)
{
    // One zero half of a heading field's place is enough to leave the field out: here the first
    // three digits, in record 34 the last three.
    layout.record(33) = {"000020", "9", "Arial", "0", "0", "0"};
    layout.record(34) = {"100000", "9", "Arial", "0", "0", "0"};
    layout.record(54) = {"000", "9", "Arial", "0", "0", "0"};
    dati.numero = "45";
    dati.dataEmissione = "05/03/2024";
    rows(2);
    const ReadFile f = print();
    ASSERT_EQ(f.pages.size(), 1u);
    const auto& p = f.pages[0];
    // Two heading fields and the description column are gone, blank row places included: 48 + 26 *
    // 5 = 178 records.
    ASSERT_EQ(p.size(), 48u + 26u * 5u);
    for (const ReadRecord& r : p) {
        EXPECT_NE(r.text(), "45");
        EXPECT_NE(r.text(), "05/03/2024");
        EXPECT_NE(r.text(), "riga 1");
        // 20 is the description column's X, so this also catches a blank record left at it.
        EXPECT_NE(r.number(2), 20);
    }
}

// A document over settings whose heading or currency file could not be read would go out with
// a blank heading or amounts in the wrong currency: nothing is printed and the failure names
// the file.
TEST_F(DdtPageTest, NothingIsPrintedOverAHeadingOrCurrencyFileThatCannotBeRead)
{
    rows(3);
    const std::string rto = amb::report::printFilePath(install());
    for (const std::string& file : {companyFile("ambrelo.int"), programFile("ambrelo.eur")}) {
        SCOPED_TRACE(file);
        ambtest::FolderInPlace folder(file);
        // Must come after the file has been made unreadable: the settings keep the failure of this
        // load, and stampaddt reports it.
        settings.caricaconfig();
        const size_t jobs = host.printJobs().size();
        forms::Printer printer(host);
        vb::Err err;
        const amb::report::EsitoPagine e =
            amb::report::stampaddt(printer, err, rto, settings, dati, layout, grid);
        EXPECT_FALSE(e.scritto);
        EXPECT_EQ(e.pagine, 0);
        ASSERT_TRUE(err);
        EXPECT_EQ(err.file(), file);
        // Holds in the second round only because the file printed at the end of the first is
        // removed.
        EXPECT_FALSE(exists(rto));
        EXPECT_EQ(host.printJobs().size(), jobs);
        folder.restore();
        // Readable again, the same document prints.
        settings.caricaconfig();
        EXPECT_EQ(print().pages.size(), 1u);
        std::filesystem::remove(rto);
    }
}

} // namespace
} // namespace reporttest
