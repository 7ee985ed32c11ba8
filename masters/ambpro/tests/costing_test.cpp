/*
 * Checks how a product's cost and sale prices are worked out from its sheet, and how they are
 * written back to the articles. The first two tests call rollUp on sheets held in memory. The
 * others run Costing on real archives, for one sheet or for all of them, and then read the
 * articles and sheets back. A run that refreshes components also changes the sheet lines, so the
 * price one sheet stores can feed the next.
 */
#include "masters/ambpro/costing.h"

#include "platform/testing/failing_reads.h"
#include "platform/testing/fixture.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

namespace {

using namespace ambpro;
using amb::archives::ProductSheet;
using amb::archives::ProductSheets;
using amb::articles::Arrotondamento;
using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecContatore;
using amb::records::RecProdotto;

amb::printing::Settings euro()
{
    amb::printing::Settings s(vb::Installation{"/nonexistent"}, 0);
    s.config[1] = "1"; // euro
    s.config[5] = "2"; // price decimals
    return s;
}

// Amounts build on one another: materials, then labour, then revenue, then the raise. In the first
// case 200 plus 10 % labour is 220, plus 50 is 270, plus 10 % is 297. In the third, 200 plus 30 is
// 230 and the 10 % revenue is taken on that, giving 253.
TEST(RollUp, LabourAndRevenueByAmountOrPercentage)
{
    const auto settings = euro();
    struct Case
    {
        const char* what;
        amb::archives::SheetParameter labour, revenue;
        double raise;
        double cost, sale, raised;
    };
    const Case cases[] = {
        {"labour 10 %, revenue 50, raise 10 %", {true, 10}, {false, 50}, 10, 220, 270, 297},
        {"nothing added", {false, 0}, {false, 0}, 0, 200, 200, 200},
        {"revenue percentage on cost with labour", {false, 30}, {true, 10}, 0, 230, 253, 253},
        {"mode read as percentage when not 0", {true, 0}, {true, 0}, 0, 200, 200, 200},
    };
    ProductSheet s;
    s.righe[0] = {1, 4, 25, ""};    // 100
    s.righe[7] = {2, 0.5, 200, ""}; // 100
    for (const Case& c : cases) {
        s.manodopera = c.labour;
        s.ricavo = c.revenue;
        const SheetCost r = rollUp(settings, s, c.raise);
        EXPECT_DOUBLE_EQ(r.cost, c.cost) << c.what;
        EXPECT_DOUBLE_EQ(r.sale, c.sale) << c.what;
        EXPECT_DOUBLE_EQ(r.raised, c.raised) << c.what;
    }
}

TEST(RollUp, QuantityZeroCountsOnceAndEachLineIsRoundedToTheCurrency)
{
    const auto settings = euro();
    ProductSheet s;
    // A quantity of 0 is taken as one, so this line adds 7.5; the text line below it adds one
    // times 0. With 1.01 from the last line the cost is 8.51.
    s.righe[3] = {0, 0, 7.5, "quantity 0"};
    s.righe[4] = {0, 0, 0, "text only"};
    s.righe[5] = {1, 3, 0.335, ""}; // 1.005 rounds to 1.01
    EXPECT_DOUBLE_EQ(rollUp(settings, s, 0).cost, 8.51);
}

// Article i starts with a purchase price of 10 times i and sale prices of 1 and 2, values that
// show plainly whether a costing has replaced them.
class Run : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(art.open(companyFile("ambrelo.art")));
        ASSERT_TRUE(pro.open(companyFile("ambrelo.pro")));
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
        for (int i = 1; i <= 4; ++i) {
            RecArticolo a;
            a.codice = "A" + std::to_string(i);
            a.prezzoacquisto = 10 * i;
            a.prezzo1 = 1;
            a.prezzo2 = 2;
            a.descrizione = "kept";
            ASSERT_TRUE(art.put(i, a));
        }
        ASSERT_TRUE(tot.update(CounterSlot::Articoli, [](RecContatore& c) {
            c.count = 4;
            return true;
        }));
    }
    // Returns the sheet number, which Costing::one needs along with the product. EXPECT is used
    // because ASSERT cannot appear in a function that returns a value.
    int32_t store(int16_t product, const ProductSheet& s)
    {
        const int32_t n = sheets.allocate();
        EXPECT_TRUE(sheets.store(n, product, s));
        return n;
    }

    // One err is shared by the three archives, which lets the last test read from it the name of
    // the file that failed.
    vb::Err err;
    vb::Archive<RecArticolo> art{err};
    vb::Archive<RecProdotto> pro{err};
    amb::archives::CountersFile tot{err};
    ProductSheets sheets{pro, art, tot};
    amb::printing::Settings settings = euro();
};

TEST_F(Run, OneProductStoresTheChosenPricesRounded)
{
    ProductSheet s;
    // Materials are 20 at 10, or 200; labour makes it 220, revenue 270 and the raise 297. These go
    // to the purchase price, the first sale price and the second in that order.
    s.righe[0] = {1, 20, 10, ""}; // 200
    s.manodopera = {true, 10};
    s.ricavo = {false, 50};
    const int32_t n = store(3, s);

    CostingOptions o;
    o.storePurchase = o.storeSale1 = o.storeSale2 = true;
    o.raise = 10;
    ASSERT_TRUE(Costing(sheets, art, settings, o).one(n, 3));
    RecArticolo a = art.get(3);
    EXPECT_EQ(a.prezzoacquisto, 220);
    EXPECT_EQ(a.prezzo1, 270);
    EXPECT_EQ(a.prezzo2, 297);
    EXPECT_EQ(vb::rtrim(a.descrizione), "kept");

    // Rounding to hundreds takes both 270 and 297 to 300. The purchase price stays at 220, which
    // is no multiple of 100, so it was not rewritten.
    o.rounding = Arrotondamento::Cento;
    o.storePurchase = false;
    ASSERT_TRUE(Costing(sheets, art, settings, o).one(n, 3));
    a = art.get(3);
    EXPECT_EQ(a.prezzoacquisto, 220) << "not chosen, not changed";
    EXPECT_EQ(a.prezzo1, 300);
    EXPECT_EQ(a.prezzo2, 300);

    // Comparing the whole file also catches a change in a field or a record that the checks above
    // do not look at.
    const std::string before = readBytes(companyFile("ambrelo.art"));
    ASSERT_TRUE(Costing(sheets, art, settings, CostingOptions{}).one(n, 3));
    EXPECT_EQ(readBytes(companyFile("ambrelo.art")), before) << "nothing ticked: written as read";
}

TEST_F(Run, AllSheetsInUseInSheetOrderWithRefreshedComponents)
{
    // Sheet 1: product 4 made of 2 of article 1 (10 each) and 30 labour; sheet 2: product 3
    // made of article 4; sheet 3, deleted, was product 2's.
    ProductSheet s1;
    s1.righe[0] = {1, 2, 99, ""};
    s1.manodopera = {false, 30};
    ProductSheet s2;
    s2.righe[0] = {4, 1, 0, ""};
    ProductSheet s3;
    s3.righe[0] = {1, 1, 1, ""};
    // Sheets are numbered as they are stored, 1 to 3, whatever the product. Note that remove()
    // below takes the product number, while read() takes the sheet number.
    store(4, s1);
    store(3, s2);
    store(2, s3);
    ASSERT_EQ(sheets.remove(2), ProductSheets::Removal::Removed);

    CostingOptions o;
    o.refreshComponents = true;
    o.storePurchase = true;
    o.storeSale1 = true;
    // Sheet 1 refreshes its line from 99 to 10, so product 4 costs 2 times 10 plus 30, or 50.
    // Sheet 2 then picks up that 50 for product 3; run the other way round it would have found the
    // old 40.
    ASSERT_TRUE(Costing(sheets, art, settings, o).all());
    EXPECT_EQ(sheets.read(1).righe[0].prezzo, 10) << "the line took article 1's purchase price";
    EXPECT_EQ(art.get(4).prezzoacquisto, 50);
    EXPECT_EQ(art.get(4).prezzo1, 50);
    EXPECT_EQ(art.get(3).prezzoacquisto, 50) << "sheet 2 saw product 4's new price";
    // 20 is the starting price; costing the deleted sheet would have stored 10, one of article 1.
    EXPECT_EQ(art.get(2).prezzoacquisto, 20) << "the deleted sheet is passed over";
}

// A sheet, or a component's article, that cannot be read costs nothing: the run stops with no
// price and no line written, the failure naming the file; readable again, it costs the sheet.
TEST_F(Run, ARecordThatCannotBeReadStopsTheCostingWithNothingWritten)
{
    ProductSheet s;
    s.righe[0] = {1, 2, 99, ""};
    const int32_t n = store(3, s);
    CostingOptions o;
    o.refreshComponents = true;
    o.storePurchase = true;
    const ambtest::ArchiveCase cases[] = {
        {"the sheet", "ambrelo.pro", pro.file()},
        {"the component's article", "ambrelo.art", art.file()},
    };
    for (const ambtest::ArchiveCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are copied before the failure is set up, since a partial run could have
        // changed either the article's price or the refreshed sheet line.
        const std::string articles = readBytes(companyFile("ambrelo.art"));
        const std::string lines = readBytes(companyFile("ambrelo.pro"));
        ambtest::failReads(c.archive);
        EXPECT_FALSE(Costing(sheets, art, settings, o).one(n, 3));
        EXPECT_EQ(err.file(), companyFile(c.file));
        // The error is cleared so that the next case's file name can come from its own failure
        // alone.
        err.clear();
        EXPECT_EQ(readBytes(companyFile("ambrelo.art")), articles);
        EXPECT_EQ(readBytes(companyFile("ambrelo.pro")), lines);
        ASSERT_TRUE(c.archive.open(c.archive.path())); // reads again
    }
    ASSERT_TRUE(Costing(sheets, art, settings, o).one(n, 3));
    // The line's 99 has given way to article 1's price of 10, so two of them cost 20, in place of
    // article 3's initial 30.
    EXPECT_EQ(art.get(3).prezzoacquisto, 20);
    EXPECT_EQ(sheets.read(n).righe[0].prezzo, 10);
}

} // namespace
