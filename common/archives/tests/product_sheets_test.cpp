/*
 * Checks how product sheets are stored in ambrelo.pro, where a sheet is a block of 202 records of
 * 115 bytes: 200 component lines, then labour and revenue. The fixture opens the article, sheet
 * and counter files, and most tests store sheets through find, allocate and store, then look at
 * the raw bytes or read the sheet back. Storing and removing also touch the product mark in the
 * article record, while the counter file holds how many blocks were handed out, so the three files
 * are checked together.
 */
#include "common/archives/product_sheets.h"

#include "common/archives/tests/company_folder.h"
#include "platform/testing/hand_bytes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using ambtest::f64;
using ambtest::i16;

using namespace amb::archives;
using amb::archives::testing::CompanyFolder;
using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecContatore;
using amb::records::RecProdotto;

// Appends w blanks before cutting to w, so that shorter text is padded and longer text cut by the
// same expression.
std::string padded(const std::string& s, size_t w)
{
    return (s + std::string(w, ' ')).substr(0, w);
}
// Lays out a record by hand: product at 0, component at 17, quantity at 19, price at 27,
// description at 35 and the state in the last byte, at 114. The widths must add up to 115, or
// every comparison after the first record shifts.
std::string sheetBytes(int16_t product, int16_t component, double q, double p,
                       const std::string& description, char state)
{
    return i16(product) + std::string(15, ' ') + i16(component) + f64(q) + f64(p) +
           padded(description, 40) + std::string(8, ' ') + std::string(31, ' ') + state;
}

class Sheets : public CompanyFolder
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(art.open(path("ambrelo.art")));
        ASSERT_TRUE(pro.open(path("ambrelo.pro")));
        ASSERT_TRUE(tot.open(path("ambrelo.tot")));
        // Article i costs 10 x i, so a refreshed price tells which article it came from.
        for (int i = 1; i <= 5; ++i) {
            RecArticolo a;
            a.codice = "ART" + std::to_string(i);
            a.prezzoacquisto = 10.0 * i;
            ASSERT_TRUE(art.put(i, a));
        }
        // The article count bounds the component numbers whose prices are refreshed; without it
        // articles 1 to 5 would be on file but outside the range.
        ASSERT_TRUE(tot.update(CounterSlot::Articoli, [](RecContatore& s) {
            s.count = 5;
            return true;
        }));
    }
    std::string record(const std::string& file, int length, long n) const
    {
        return bytes(file).substr(static_cast<size_t>(n - 1) * length, length);
    }
    // The mark is a 16-bit number at byte 323 of the article record, read from the file itself so
    // that the check does not lean on the record codec.
    int16_t productMark(long article) const
    {
        const std::string r = record("ambrelo.art", RecArticolo::length, article);
        int16_t v = 0;
        std::memcpy(&v, r.data() + 323, 2);
        return v;
    }
    // Stores as a caller does: the sheet the product already has is reused, and a new block is
    // allocated when find gives 0. The checks are EXPECT because an ASSERT cannot be used in a
    // function that returns a value.
    int32_t storeNew(int16_t product, const ProductSheet& s)
    {
        int32_t n = sheets.find(product);
        if (n == 0)
            n = sheets.allocate();
        EXPECT_GT(n, 0);
        EXPECT_TRUE(sheets.store(n, product, s));
        return n;
    }

    // Declared first because the archives below are built on it, and sheets in turn on the
    // archives; members are initialised in this order.
    vb::Err err;
    vb::Archive<RecArticolo> art{err};
    vb::Archive<RecProdotto> pro{err};
    CountersFile tot{err};
    ProductSheets sheets{pro, art, tot};
};

TEST(SheetRecord, BlockNumbersPassSixteenBits)
{
    EXPECT_EQ(sheetRecord(1, 1), 1);
    EXPECT_EQ(sheetRecord(1, 202), 202);
    // Record = (sheet - 1) x 202 + line, here 162 x 202 + 1 = 32725. Sheet 163 crosses 32767
    // inside its block, so the sum needs more than 16 bits.
    EXPECT_EQ(sheetRecord(163, 1), 32725);
    EXPECT_EQ(sheetRecord(163, 202), 32926);
    EXPECT_EQ(sheetRecord(164, 1), 32927);
    EXPECT_EQ(sheetRecord(32767, 202), 6618934);
}

TEST_F(Sheets, StoredSheetByteForByte)
{
    ProductSheet s;
    s.righe[0] = {3, 2.5, 12.25, "VITE"};
    s.righe[199] = {0, 0, 0, "Nota finale lunga piu' di quaranta caratteri, tagliata"};
    s.manodopera = {true, 10};
    s.ricavo = {false, 50};
    ASSERT_EQ(storeNew(2, s), 1);
    EXPECT_EQ(tot.read(CounterSlot::Prodotti).count, 1);

    const std::string all = bytes("ambrelo.pro");
    ASSERT_EQ(all.size(), 202u * 115u);
    EXPECT_EQ(record("ambrelo.pro", 115, 1), sheetBytes(2, 3, 2.5, 12.25, "VITE", '9'));
    // A line left empty is still written, with the product number and state 9.
    EXPECT_EQ(record("ambrelo.pro", 115, 2), sheetBytes(2, 0, 0, 0, "", '9'));
    const std::string cut = "Nota finale lunga piu' di quaranta carat";
    EXPECT_EQ(record("ambrelo.pro", 115, 200), sheetBytes(2, 0, 0, 0, cut, '9'));
    // Labour and revenue: mode at 19, value at 27, line 200's component and description kept.
    EXPECT_EQ(record("ambrelo.pro", 115, 201), sheetBytes(2, 0, 1, 10, cut, '9'));
    EXPECT_EQ(record("ambrelo.pro", 115, 202), sheetBytes(2, 0, 0, 50, cut, '9'));
    EXPECT_EQ(productMark(2), 1);
    EXPECT_EQ(productMark(3), 0);

    const ProductSheet back = sheets.read(1);
    EXPECT_EQ(back.righe[0].componente, 3);
    EXPECT_EQ(back.righe[0].quantita, 2.5);
    EXPECT_TRUE(back.manodopera.percentuale);
    EXPECT_FALSE(back.ricavo.percentuale);
    EXPECT_EQ(back.ricavo.valore, 50);
}

// The second sheet read whole where the file ends inside it: each line, and the labour and
// revenue, as a read of that record alone gives it (a line cut short with zeros past the end,
// the records past the end empty).
TEST_F(Sheets, ASheetTheFileEndsInsideReadsAsItsRecordsAlone)
{
    ProductSheet s;
    for (int i = 0; i < 4; ++i)
        s.righe[static_cast<size_t>(i)] = {static_cast<int16_t>(i + 1), 1.5 * (i + 1), 2.0 * i,
                                           "RIGA " + std::to_string(i + 1)};
    s.manodopera = {true, 10};
    s.ricavo = {false, 50};
    ASSERT_EQ(storeNew(2, s), 1);
    // sheetRecord(2, 3) is 202 + 3 = 205, so 205 whole records stay and 50 bytes of the next. Its
    // price ends at byte 35, which leaves 15 bytes of description, enough for "RIGA 4".
    ASSERT_EQ(storeNew(3, s), 2);
    // 50 bytes into the second sheet's fourth line: past its price, inside its description.
    std::filesystem::resize_file(path("ambrelo.pro"),
                                 static_cast<std::uintmax_t>(sheetRecord(2, 3)) * 115 + 50);

    ProductSheet back;
    ASSERT_TRUE(sheets.read(2, back));
    EXPECT_FALSE(err) << err.description();
    for (int i = 1; i <= sheetLines; ++i) {
        const RecProdotto alone = pro.get(sheetRecord(2, i));
        const SheetLine& l = back.righe[static_cast<size_t>(i - 1)];
        EXPECT_EQ(l.componente, alone.componente) << i;
        EXPECT_EQ(l.quantita, alone.quantita) << i;
        EXPECT_EQ(l.prezzo, alone.prezzo) << i;
        EXPECT_EQ(l.descrizione, alone.descrizione) << i;
    }
    EXPECT_EQ(back.righe[3].componente, 4) << "the line cut short keeps what the file holds";
    EXPECT_EQ(back.righe[3].descrizione.substr(0, 6), "RIGA 4");
    EXPECT_FALSE(back.manodopera.percentuale);
    EXPECT_EQ(back.manodopera.valore, 0);
    EXPECT_EQ(back.ricavo.valore, 0);
}

TEST_F(Sheets, StoreKeepsItsNumberDeleteBlanksAndANewSheetTakesTheNextBlock)
{
    ProductSheet s;
    s.righe[4] = {1, 1, 0, ""};
    ASSERT_EQ(storeNew(4, s), 1);
    ASSERT_EQ(storeNew(5, s), 2);
    s.righe[5] = {2, 3, 0, ""};
    EXPECT_EQ(storeNew(4, s), 1) << "a loaded sheet is stored in place";
    EXPECT_EQ(tot.read(CounterSlot::Prodotti).count, 2);

    EXPECT_EQ(sheets.remove(4), ProductSheets::Removal::Removed);
    for (long i = 1; i <= 202; ++i)
        ASSERT_EQ(record("ambrelo.pro", 115, i), sheetBytes(0, 0, 0, 0, "", '0')) << i;
    // Record 203 is the first of block 2, so blanking that ran one record too far would show here.
    EXPECT_EQ(record("ambrelo.pro", 115, 203).substr(0, 2), i16(5)) << "sheet 2 untouched";
    EXPECT_EQ(productMark(4), 0);
    EXPECT_EQ(tot.read(CounterSlot::Prodotti).count, 2) << "the block stays allocated";
    EXPECT_EQ(sheets.remove(4), ProductSheets::Removal::NoSheet);
    EXPECT_EQ(sheets.find(4), 0);

    // A removed block is not reused: the count is still 2, so product 4 now gets block 3 and block
    // 1 stays blank.
    EXPECT_EQ(storeNew(4, s), 3);
    EXPECT_EQ(sheets.find(4), 3);
    EXPECT_EQ(record("ambrelo.pro", 115, 1), sheetBytes(0, 0, 0, 0, "", '0'));
}

TEST_F(Sheets, SheetsByProductAgreeWithFindForEveryProduct)
{
    ProductSheet s;
    s.righe[0] = {1, 1, 0, ""};
    ASSERT_EQ(storeNew(4, s), 1);
    ASSERT_EQ(storeNew(5, s), 2);
    ASSERT_EQ(sheets.remove(4), ProductSheets::Removal::Removed);
    ASSERT_EQ(storeNew(4, s), 3);
    // A second sheet naming 5 (stored past find) never replaces the first.
    const int32_t extra = sheets.allocate();
    ASSERT_TRUE(sheets.store(extra, 5, s));
    const auto table = sheets.sheetsByProduct();
    // Product 0 is included because the removed sheet leaves records that carry 0 as their
    // product, and both lookups must treat that block alike.
    for (int16_t product = 0; product <= 5; ++product) {
        const auto at = table.find(product);
        EXPECT_EQ(at == table.end() ? 0 : at->second, sheets.find(product)) << product;
    }
    EXPECT_EQ(table.at(4), 3);
    EXPECT_EQ(table.at(5), 2);
}

TEST_F(Sheets, BlankSheetExistsWithoutTheProductMark)
{
    // The records of a blank sheet still name the product, so find sees it; the mark in the
    // article depends on the sheet having content.
    ASSERT_EQ(storeNew(3, ProductSheet{}), 1);
    EXPECT_EQ(sheets.find(3), 1);
    EXPECT_EQ(productMark(3), 0);

    ProductSheet priced;
    priced.righe[199].prezzo = 7.5; // a price alone on the last line makes it a product
    ASSERT_EQ(storeNew(3, priced), 1);
    EXPECT_EQ(productMark(3), 1);
}

TEST_F(Sheets, SheetPastRecord32767IsWrittenInItsPlace)
{
    // Raising the count alone stands in for 163 stored sheets. The file is still empty, so storing
    // block 164 makes it grow to 164 x 202 = 33128 records at once.
    ASSERT_TRUE(tot.update(CounterSlot::Prodotti, [](RecContatore& slot) {
        slot.count = 163;
        return true;
    }));
    EXPECT_EQ(sheets.allocate(), 164);
    ProductSheet s;
    s.righe[0] = {1, 4, 0, ""};
    ASSERT_TRUE(sheets.store(164, 2, s));
    EXPECT_EQ(pro.records(), 164L * 202);
    EXPECT_EQ(record("ambrelo.pro", 115, 32927), sheetBytes(2, 1, 4, 0, "", '9'));
    EXPECT_EQ(sheets.find(2), 164);
    EXPECT_EQ(sheets.whereUsed(1).at(0).sheet, 164);
}

TEST_F(Sheets, AllocationStopsAtTheSixteenBitCount)
{
    ASSERT_TRUE(tot.update(CounterSlot::Prodotti, [](RecContatore& slot) {
        slot.count = maxSheets - 1;
        return true;
    }));
    // The last number is still given out; the next call returns 0 and must leave the count as it
    // is, or it would pass what 16 bits hold.
    EXPECT_EQ(sheets.allocate(), maxSheets);
    EXPECT_EQ(sheets.allocate(), 0);
    EXPECT_EQ(tot.read(CounterSlot::Prodotti).count, maxSheets);
}

TEST_F(Sheets, RefreshTakesPurchasePricesOfComponentsInRange)
{
    ProductSheet s;
    s.righe[0] = {2, 1, 1, "a"};
    // Component 9 is above the article count of 5 and -1 below the range, so both lines keep their
    // typed prices, 3 and 4. Component 2 goes from 1 to 10 x 2 = 20.
    s.righe[1] = {9, 1, 3, "outside the count"};
    s.righe[2] = {-1, 1, 4, "negative"};
    s.righe[3] = {0, 0, 0, "text only"};
    ASSERT_EQ(storeNew(1, s), 1);
    ASSERT_TRUE(sheets.refreshPrices(1));
    const ProductSheet back = sheets.read(1);
    EXPECT_EQ(back.righe[0].prezzo, 20);
    EXPECT_EQ(back.righe[1].prezzo, 3);
    EXPECT_EQ(back.righe[2].prezzo, 4);
    EXPECT_EQ(back.righe[3].prezzo, 0);
    EXPECT_EQ(record("ambrelo.pro", 115, 1), sheetBytes(1, 2, 1, 20, "a", '9'));
}

TEST_F(Sheets, WhereUsedListsTheFirstLineOfEachSheetInUseOneLevelDeep)
{
    ProductSheet p; // product 4 uses article 1 twice and product 5
    p.righe[2] = {1, 3, 0, ""};
    p.righe[9] = {1, 8, 0, ""};
    p.righe[10] = {5, 1, 0, ""};
    ProductSheet q; // product 5 uses article 1 with quantity 0
    q.righe[199] = {1, 0, 2, ""};
    ProductSheet r; // product 2 uses article 4, which is itself a product
    r.righe[0] = {4, 2, 0, ""};
    // Product 5 is stored first to get block 1: the uses come back in block order, not in product
    // order.
    ASSERT_EQ(storeNew(5, q), 1);
    ASSERT_EQ(storeNew(4, p), 2);
    ASSERT_EQ(storeNew(2, r), 3);

    auto uses = sheets.whereUsed(1);
    // Product 2 is not listed although it uses article 4, whose own sheet names article 1: the
    // search does not follow components into their sheets. Quantity 0 still counts as a use.
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(uses[0].product, 5);
    EXPECT_EQ(uses[0].quantita, 0);
    EXPECT_EQ(uses[1].product, 4);
    EXPECT_EQ(uses[1].quantita, 3) << "the first line naming it";
    EXPECT_EQ(sheets.whereUsed(4).size(), 1u);

    ASSERT_EQ(sheets.remove(5), ProductSheets::Removal::Removed);
    uses = sheets.whereUsed(1);
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].product, 4);
    EXPECT_TRUE(sheets.whereUsed(3).empty());
}

} // namespace
