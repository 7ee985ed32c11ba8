/*
 * Checks how a collection typed on the form is stored on an invoice, and how it reaches the cash
 * book and the journal. `rows` turns typed texts into a CollectionEntry; storeCollection then
 * changes the two invoice records in place and returns a StoreOutcome, so the tests look at both
 * the records and the outcome. V is the deferred VAT of the invoice, T the sum of its instalments
 * and S the VAT already in the period table. The cash book tests compare the encoded bytes of an
 * entry with fixed positions, and the journal tests append to archives opened in a test
 * installation.
 */
#include "common/payments/collection.h"

#include "platform/testing/fixture.h"
#include "platform/vb/numbers.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace amb::payments;
using namespace amb::records;

namespace {

// Settings under which the expected shares below come out rounded to the cent. The installation is
// static, so it outlives every Settings returned here, whether or not they refer to it.
amb::printing::Settings euro()
{
    static const vb::Installation install{"/nonexistent"};
    amb::printing::Settings s(install, 0);
    s.config[1] = "1";
    return s;
}

// A deferred-VAT invoice of three instalments with V = 10 (VAT lines 1 and 9).
struct Invoice
{
    RecFattura header;
    RecFattura2 second;
    // The tax is split 6 and 4 over the two records, so a V taken from one record alone would show
    // up as 6 or 4 instead of 10. With `deferred` false the tax stays in place and the flag alone
    // changes.
    Invoice(std::array<double, 3> due, bool deferred = true)
    {
        header.ivadifferita = deferred ? "1" : "0";
        header.imposta[0] = 6;
        second.marcatore = marcatoreFattura2;
        second.imposta[0] = 4;
        for (size_t k = 0; k < 3; ++k)
            header.rata[k] = due[k];
    }
    // The start value 0.0 makes the sum a double; with a plain 0 std::accumulate would cut every
    // partial sum to an integer.
    double tableVat() const
    {
        return std::accumulate(second.ivacompetenza.begin(), second.ivacompetenza.end(), 0.0);
    }
};

// The position in the list is the instalment, so a leading {"", ""} skips the first one. Rows not
// listed stay empty. The list may hold at most `instalments` pairs, because `r` is not checked
// against the arrays.
CollectionEntry rows(std::initializer_list<std::pair<std::string, std::string>> list)
{
    std::array<std::string, instalments> dates, amounts;
    size_t r = 0;
    for (const auto& [d, a] : list) {
        dates[r] = d;
        amounts[r] = a;
        ++r;
    }
    return CollectionEntry::fromTexts(dates, amounts);
}

} // namespace

TEST(CollectionEntryCheck, FirstRowWithAnAmountAndNoDateIsRefused)
{
    struct Case
    {
        CollectionEntry entry;
        // Zero-based index of the first refused row, or -1 when all rows pass. In the fourth case
        // rows 0 and 1 are both invalid and 0 is expected.
        int refused;
    };
    const Case cases[] = {
        {rows({{"15/03/2024", "10"}, {"", ""}}), -1},
        {rows({{"15/03/2024", ""}, {"", "5"}}), 1},       // an empty date is no date
        {rows({{"31/02/2024", ""}, {"", ""}}), -1},       // no amount: the date is not checked
        {rows({{"31/02/2024", "-3"}, {"x", "4"}}), 0},    // a negative amount counts
        {rows({{"", "abc"}, {"", "0"}}), -1},             // texts without a number are 0
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].entry.firstInvalidRow(), cases[i].refused) << "case " << i;
}

TEST(CollectionEntryCheck, AmountsTypedWithADecimalCommaReadAsMeant)
{
    // A comma makes the points before it thousands separators, so "1.000,00" is 1000. Without a
    // comma the point is the decimal sign, so "99.5" stays 99.5 and does not become 995.
    const CollectionEntry e = rows({{"15/03/2024", "1.000,00"},
                                    {"15/03/2024", "120,5"},
                                    {"15/03/2024", "99.5"},
                                    {"15/03/2024", "12abc"}});
    // Exact comparison works for these values, as 1000, 120.5, 99.5 and 12 have exact binary
    // forms.
    EXPECT_EQ(e.amounts[0], 1000);
    EXPECT_EQ(e.amounts[1], 120.5);
    EXPECT_EQ(e.amounts[2], 99.5);
    EXPECT_EQ(e.amounts[3], 12);
}

TEST(StoreCollection, PartialCollectionAccumulatesWithAProportionalShare)
{
    // T is 60 + 40 = 100 and V is 10, so each unit collected makes 0.10 of VAT due.
    Invoice inv({60, 40, 0});
    // An earlier collection on the same instalment: the new amount must be added to it (10 + 12.5
    // = 22.5), while the new date replaces the old one.
    inv.header.pagato[1] = 10;
    inv.header.datapagamento[1] = "01022024";
    auto s = euro();
    StoreOutcome out = storeCollection(s, inv.header, inv.second, rows({{"", ""}, {"15/03/2024", "12.5"}}));
    EXPECT_EQ(inv.header.pagato[1], 22.5);
    EXPECT_EQ(inv.header.datapagamento[1], "15032024");
    // 22.5 collected of 100 due leaves the invoice open.
    EXPECT_EQ(inv.header.saldata, 0);
    // V / T x a = 10 / 100 x 12.5, rounded to the cent.
    EXPECT_EQ(inv.second.periodoiva[0], "032024");
    // The period table receives what this storing collected, 12.5, and not the 22.5 now on the
    // instalment.
    EXPECT_EQ(inv.second.ivapagata[0], 12.5);
    EXPECT_DOUBLE_EQ(inv.second.ivacompetenza[0], 1.25);
    EXPECT_EQ(out.tiva, "1.25");
    // The outcome gives the date as year, month, day, while the record keeps it as day, month,
    // year ("15032024").
    EXPECT_EQ(out.lastDate, "20240315");
    // The total covers the rows of this storing; the 10 collected earlier is not in it.
    EXPECT_EQ(out.total, 12.5);
    EXPECT_TRUE(out.rowsNotInTable.empty());
}

TEST(StoreCollection, RowThatCompletesTheInvoiceTakesTheRestOfTheVat)
{
    // Proportional shares of 33.33 and 33.34 would round to 3.33 each and leave the table a
    // cent short of V.
    Invoice inv({33.33, 33.33, 33.34});
    // State left by a first collection in January: its amount is on the instalment and its share,
    // 33.33 x 10 / 100 = 3.33, is in the first period. The storing below has to count both to see
    // that its last row completes the invoice.
    inv.header.pagato[0] = 33.33;
    inv.second.periodoiva[0] = "012024";
    inv.second.ivapagata[0] = 33.33;
    inv.second.ivacompetenza[0] = 3.33;
    auto s = euro();
    StoreOutcome out = storeCollection(
        s, inv.header, inv.second, rows({{"", ""}, {"10/02/2024", "33.33"}, {"10/03/2024", "33.34"}}));
    EXPECT_DOUBLE_EQ(inv.second.ivacompetenza[1], 3.33);
    // The last row brings the collected sum to 100, so it takes 10 - 3.33 - 3.33 = 3.34 in place
    // of its own rounded share of 3.33.
    EXPECT_DOUBLE_EQ(inv.second.ivacompetenza[2], 3.34);
    EXPECT_DOUBLE_EQ(inv.tableVat(), 10);
    // The VAT of this storing alone, 3.33 + 3.34; January's 3.33 was due before.
    EXPECT_DOUBLE_EQ(out.deferredVat, 6.67);
    EXPECT_EQ(inv.header.saldata, 1);
    EXPECT_EQ(out.lastDate, "20240310");

    // Three instalments of 0.10 add up to a little more than 0.30 in binary.
    Invoice small({0.1, 0.1, 0.1});
    // Overrides the 6 and 4 of the constructor, so V is 1 here.
    small.header.imposta[0] = 1;
    small.second.imposta[0] = 0;
    // The three dates fall in one month, so the three shares add up in a single period.
    storeCollection(s, small.header, small.second,
                    rows({{"10/02/2024", "0.1"}, {"10/02/2024", "0.1"}, {"10/02/2024", "0.1"}}));
    EXPECT_DOUBLE_EQ(small.tableVat(), 1); // 0.33 + 0.33 + 0.34
    EXPECT_EQ(small.header.saldata, 1);
}

TEST(StoreCollection, AmountsThatAddUpOnlyWhenRoundedSettleTheInvoice)
{
    auto s = euro();
    // Instalments of 0.1 and 0.2 (0.30000000000000004 in binary) paid by one 0.3.
    Invoice two({0.1, 0.2, 0});
    two.header.imposta[0] = 1;
    two.second.imposta[0] = 0;
    // The whole 0.3 goes on the first instalment, which is due for 0.1. The invoice still counts
    // as settled, so the test for settlement compares the totals and not each instalment.
    storeCollection(s, two.header, two.second, rows({{"10/02/2024", "0.3"}}));
    EXPECT_EQ(two.header.saldata, 1);
    EXPECT_DOUBLE_EQ(two.tableVat(), 1);

    // The same with the third instalment collected before: the completing row takes what is
    // left of V (1 - 0.49), where the proportional share would give 0.50.
    Invoice three({0.1, 0.2, 0.3});
    three.header.imposta[0] = 1;
    three.second.imposta[0] = 0;
    three.header.pagato[2] = 0.3;
    three.second.periodoiva[0] = "012024";
    three.second.ivapagata[0] = 0.3;
    // Seeded one cent below the proportional 0.50, so that the remainder (0.51) and the
    // proportional share (0.50) of the completing row can be told apart.
    three.second.ivacompetenza[0] = 0.49;
    StoreOutcome out = storeCollection(s, three.header, three.second, rows({{"10/02/2024", "0.3"}}));
    // February is not the month of period 0, so the row opens period 1.
    EXPECT_DOUBLE_EQ(three.second.ivacompetenza[1], 0.51);
    EXPECT_DOUBLE_EQ(out.deferredVat, 0.51);
    EXPECT_EQ(three.header.saldata, 1);
}

TEST(StoreCollection, CollectionsOfOneMonthShareAPeriodAcrossStorings)
{
    Invoice inv({50, 50, 0});
    auto s = euro();
    // Both rows are of March: amounts 10 + 20 = 30 and shares 1 + 2 = 3 go into one period.
    storeCollection(s, inv.header, inv.second, rows({{"01/03/2024", "10"}, {"20/03/2024", "20"}}));
    // A second storing has to find the period written by the first one: 30 + 5 = 35 and 3 + 0.5 =
    // 3.5. The second instalment grows from 20 to 25.
    storeCollection(s, inv.header, inv.second, rows({{"", ""}, {"31/03/2024", "5"}}));
    EXPECT_EQ(vb::trim(inv.second.periodoiva[0]), "032024");
    EXPECT_DOUBLE_EQ(inv.second.ivapagata[0], 35);
    EXPECT_DOUBLE_EQ(inv.second.ivacompetenza[0], 3.5);
    // Compared by value, so a period left blank and one holding zeros both count as unused.
    EXPECT_EQ(vb::val(inv.second.periodoiva[1]), 0);
    EXPECT_EQ(inv.header.pagato[0], 10);
    EXPECT_EQ(inv.header.pagato[1], 25);
}

TEST(StoreCollection, NinthMonthLeavesTheTableButCountsItsShare)
{
    Invoice inv({100, 0, 0});
    for (size_t k = 0; k < 8; ++k) {
        // Fills the eight periods with "012023" to "082023", none of which is the month collected
        // below. One leading zero is enough because k + 1 stays below 10.
        inv.second.periodoiva[k] = "0" + std::to_string(k + 1) + "2023";
        inv.second.ivapagata[k] = 1;
        inv.second.ivacompetenza[k] = 0.1;
    }
    // A copy taken before the call, since storeCollection writes into the record it is given.
    const RecFattura2 before = inv.second;
    auto s = euro();
    StoreOutcome out = storeCollection(s, inv.header, inv.second, rows({{"15/09/2024", "20"}}));
    // The row is named by its zero-based index; the collection itself is not refused.
    EXPECT_EQ(out.rowsNotInTable, std::vector<int>{0});
    EXPECT_EQ(inv.second.periodoiva, before.periodoiva);
    EXPECT_EQ(inv.second.ivapagata, before.ivapagata);
    EXPECT_EQ(inv.second.ivacompetenza, before.ivacompetenza);
    // The share is still worked out: 10 / 100 x 20 = 2. The 0.8 already in the table leaves 9.2 of
    // V, so no cap applies.
    EXPECT_EQ(out.tiva, "2");
    EXPECT_EQ(inv.header.pagato[0], 20);
}

TEST(StoreCollection, SharesWithoutDeferredVatZeroInstalmentsOrNothingLeft)
{
    auto s = euro();
    {
        SCOPED_TRACE("no deferred VAT: the table is untouched");
        // The invoice has the same tax of 10, but its flag is "0", so no share is due and no
        // period is opened.
        Invoice inv({100, 0, 0}, false);
        StoreOutcome out = storeCollection(s, inv.header, inv.second, rows({{"15/03/2024", "40"}}));
        EXPECT_EQ(out.tiva, "0");
        EXPECT_EQ(vb::trim(inv.second.periodoiva[0]), "");
        EXPECT_EQ(inv.second.ivapagata[0], 0);
        EXPECT_EQ(inv.header.pagato[0], 40);
    }
    {
        SCOPED_TRACE("instalments adding up to 0: no share instead of a division by zero");
        Invoice inv({0, 0, 0});
        StoreOutcome out = storeCollection(s, inv.header, inv.second, rows({{"15/03/2024", "40"}}));
        EXPECT_EQ(out.tiva, "0");
        // The collected amount still goes into its period; the share is what stays 0, as V / T has
        // no value when T is 0.
        EXPECT_EQ(inv.second.ivapagata[0], 40);
        EXPECT_EQ(inv.second.ivacompetenza[0], 0);
    }
    {
        SCOPED_TRACE("after the whole VAT is due a further collection adds no VAT");
        Invoice inv({100, 0, 0});
        inv.header.pagato[0] = 100;
        // Fully collected but not marked as settled, with 9.5 of the 10 in the table: the
        // proportional share of the next 10 would be 1, though 0.5 is left.
        inv.header.saldata = 0;
        inv.second.periodoiva[0] = "012024";
        inv.second.ivacompetenza[0] = 9.5;
        StoreOutcome out = storeCollection(s, inv.header, inv.second, rows({{"15/03/2024", "10"}}));
        EXPECT_DOUBLE_EQ(out.deferredVat, 0.5); // capped at V - S, not 1
        EXPECT_DOUBLE_EQ(inv.tableVat(), 10);
        // Settled means that collected and due are equal; an excess leaves the mark at 0.
        EXPECT_EQ(inv.header.saldata, 0); // 110 collected of 100 due
        // S has reached V, so the remainder is 0 and the table stays at 10.
        storeCollection(s, inv.header, inv.second, rows({{"16/03/2024", "10"}}));
        EXPECT_DOUBLE_EQ(inv.tableVat(), 10);
    }
}

TEST(StoreCollection, DatesWithoutAmountsAndInstalmentsFiveAndSix)
{
    Invoice inv({10, 10, 10});
    // Instalments five and six live in the second record, so rows 4 and 5 of the entry land at its
    // indexes 0 and 1.
    inv.second.rata = {10, 10};
    auto s = euro();
    StoreOutcome out = storeCollection(
        s, inv.header, inv.second,
        rows({{"01/03/2024", ""}, {"", ""}, {"", ""}, {"", ""}, {"05/04/2024", "10"}, {"1/5/2024", ""}}));
    // A date without an amount is stored all the same, and the collected amount of that instalment
    // stays 0.
    EXPECT_EQ(inv.header.datapagamento[0], "01032024");
    EXPECT_EQ(inv.header.pagato[0], 0);
    EXPECT_EQ(inv.second.datapagamento[0], "05042024");
    EXPECT_EQ(inv.second.pagato[0], 10);
    // A shorter date the date test accepts is stored as day, month and year all the same.
    EXPECT_EQ(inv.second.datapagamento[1], "01052024");
    // The last date takes in rows without an amount: it comes from the sixth row, whose amount is
    // empty.
    EXPECT_EQ(out.lastDate, "20240501");
    EXPECT_EQ(out.total, 10);
}

TEST(CashBookEntry, AccountsSidesAndBytesOfBothSides)
{
    RecFattura f;
    f.numero = "12/A";
    f.voce = 3;
    struct Case
    {
        Side side;
        int16_t creditNote;
        // Numbers 1 to 30 give an account of their own; 30 and 31 are tested as the two sides of
        // that bound, and 0 falls outside it too.
        int means;
        const char* description;
        const char* document;
        const char* item;
        const char* meansAccount;
        // The `segno` of rows 1 to 3: item, means of payment, and the other party's account. A
        // credit note turns all three round.
        std::array<int16_t, 3> sides;
    };
    const Case cases[] = {
        {Side::Collections, 0, 0, "Incasso fattura 12/A      ", "Fattura 12/A        ",
         "51010003", "25019999", {1, 0, 1}},
        // An invoice issued as FatturaPA (kind 7) is collected as an invoice.
        {Side::Collections, 7, 0, "Incasso fattura 12/A      ", "Fattura 12/A        ",
         "51010003", "25019999", {1, 0, 1}},
        {Side::Collections, 1, 12, "Pagamento n.credito12/A      ", "Nota credito 12/A   ",
         "51010003", "25010012", {0, 1, 0}},
        {Side::Payments, 0, 31, "Pagamento fattura12/A      ", "Fattura 12/A        ",
         "52010003", "25019999", {0, 1, 0}},
        {Side::Payments, 1, 30, "Incasso n.credito ricevuta12/A      ", "Nota credito 12/A   ",
         "52010003", "25010030", {1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        f.notacredito = c.creditNote;
        RecMovimento m = cashBookEntry(variant(c.side), f, "05030007", c.means, 120.5, "20240315");
        const std::string bytes = vb::encodeRecord(m);
        // An ASSERT, because the substr calls below throw when they start past the end of a
        // shorter record.
        ASSERT_EQ(bytes.size(), 296u);
        EXPECT_EQ(bytes.substr(0, 8), "20240315");
        // The expected text is padded to 40 and then cut to 40, so the whole field is compared,
        // trailing blanks included.
        EXPECT_EQ(bytes.substr(8, 40), vb::left(std::string(c.description) + vb::space(40), 40));
        // The low byte comes first. The length 2 is passed because the literal holds a zero byte,
        // at which std::string would otherwise stop.
        EXPECT_EQ(bytes.substr(48, 2), std::string("\x64\x00", 2)); // origin 100
        EXPECT_EQ(bytes.substr(50, 20), c.document);
        const char* accounts[] = {c.item, c.meansAccount, "05030007"};
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(m.riga(r + 1).segno, c.sides[static_cast<size_t>(r)]) << "row " << r + 1;
            // The rows start at byte 70 and take 18 bytes each: two for the side, eight for the
            // account, eight for the amount. The account of row r + 1 is therefore at 72 + 18 x r,
            // or 72, 90 and 108.
            EXPECT_EQ(bytes.substr(static_cast<size_t>(72 + 18 * r), 8), accounts[r]);
        }
        EXPECT_EQ(m.importo1, 120.5);
        EXPECT_EQ(m.importo2, 120.5);
        // The third row names the other party's account and a side, but carries no amount.
        EXPECT_EQ(m.importo3, 0);
        for (int r = 4; r <= 10; ++r)
            EXPECT_EQ(vb::trim(m.riga(r).conto), "") << "row " << r;
        EXPECT_EQ(bytes[262], '0');
        // Ten rows of 18 bytes from byte 70 end at 250, so these bytes follow the last row.
        EXPECT_EQ(bytes.substr(250, 12), std::string(12, '\0'));
        EXPECT_EQ(bytes.substr(263, 33), std::string(33, '\0'));
    }
}

TEST(CashBookEntry, ItemAndMeansAccountCodes)
{
    const Variant& v = variant(Side::Collections);
    // Zero and negative items count as item 1. Larger ones keep their last four digits, so that
    // the code stays eight characters long: 12345 gives 2345 and 32000 gives 2000.
    EXPECT_EQ(itemAccount(v, 0), "51010001");
    EXPECT_EQ(itemAccount(v, -4), "51010001");
    EXPECT_EQ(itemAccount(v, 12345), "51012345");
    EXPECT_EQ(itemAccount(v, 32000), "51012000");
    EXPECT_EQ(meansAccount(1), "25010001");
    EXPECT_EQ(meansAccount(-1), "25019999");
    EXPECT_EQ(variant(Side::Payments).invoiceArchive, std::string("ambrelo.ftr"));
    EXPECT_EQ(variant(Side::Payments).invoiceSlot, CounterSlot::FattureRicevute);
    EXPECT_EQ(variant(Side::Collections).secondArchive, std::string("ambrelo.f2e"));
}

class JournalAppend : public ambtest::InstallationTest
{
protected:
    // Declared before the archives, which are constructed with a reference to it and are destroyed
    // before it.
    vb::Err err;
    amb::archives::CountersFile tot{err};
    vb::Archive<RecMovimento> gio{err};
    void SetUp() override
    {
        tot.open(companyFile("ambrelo.tot"));
        gio.open(companyFile("ambrelo.gio"));
    }
    // Writes a fresh slot with just the count set, so the changed flag seen after an append comes
    // from the append.
    void setCount(int16_t n)
    {
        RecContatore c;
        c.count = n;
        EXPECT_TRUE(tot.write(CounterSlot::MovimentiContabili, c));
    }
};

TEST_F(JournalAppend, GoesAfterTheLastEntryAndSetsTheChangedFlag)
{
    RecMovimento old;
    old.descrizione = "ESISTENTE";
    // Record 2 agrees with the count of 2 set next; the new entry goes to count + 1 = 3.
    EXPECT_TRUE(gio.put(2, old));
    setCount(2);
    RecMovimento m;
    m.descrizione = "NUOVO";
    EXPECT_EQ(appendJournalEntry(tot, gio, m).numero, 3);
    RecContatore c = tot.read(CounterSlot::MovimentiContabili);
    EXPECT_EQ(c.count, 3);
    EXPECT_EQ(c.changed, 1);
    EXPECT_EQ(vb::trim(gio.get(2).descrizione), "ESISTENTE");
    EXPECT_EQ(vb::trim(gio.get(3).descrizione), "NUOVO");
}

TEST_F(JournalAppend, FullJournalIsRefusedWithoutWriting)
{
    // The largest value an int16_t count can hold: one more entry could not be numbered.
    setCount(32767);
    EXPECT_EQ(appendJournalEntry(tot, gio, RecMovimento{}).status, AppendStatus::JournalFull);
    EXPECT_EQ(tot.read(CounterSlot::MovimentiContabili).count, 32767);
    // The journal file is empty here, so the refusal comes from the counter and not from the size
    // of the file.
    EXPECT_EQ(gio.records(), 0);
}
