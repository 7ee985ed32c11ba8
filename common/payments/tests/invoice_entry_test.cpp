// The journal entry of an issued invoice: appended or replacing the invoice's earlier entry,
// annulled at the invoice's deletion, found by the invoice's stamp. The accounts' progressives
// must always hold exactly the amounts of the entries in force.

#include "common/payments/entry.h"

#include "platform/testing/failing_reads.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/fixture.h"
#include "platform/vb/files.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <unistd.h>

using namespace amb::payments;
using amb::records::CounterSlot;
using amb::records::RecConto;
using amb::records::RecMovimento;

namespace {

// A day count whose fraction is the time of day, so .5 is noon. The value is exact in binary,
// which lets the tests compare a stamp read back from the file with plain equality.
constexpr double stamp = 45366.5; // 15/03/2024 12:00:00

// Gives each test its own counters, chart of accounts and empty journal. A test posts through
// these files and then reads them back, either as decoded records or as raw bytes, so both the
// meaning and the stored layout are checked.
class InvoiceEntry : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        tot.open(companyFile("ambrelo.tot"));
        con.open(companyFile("ambrelo.con"));
        gio.open(companyFile("ambrelo.gio"));
        account(1, "05030001  ", "ALFA SRL");
        account(2, "60010001  ", "RICAVI");
        account(3, "28030001  ", "IVA VENDITE");
        account(4, "28040001  ", "IVA DIFFERITA");
        auto slot = tot.read(CounterSlot::Conti);
        // account() writes only the chart record and leaves the counters alone, so the number of
        // accounts is set by hand. A test that adds an account must raise it too, as the one with
        // record 5 does.
        slot.count = 4;
        EXPECT_TRUE(tot.write(CounterSlot::Conti, slot));
    }
    // Writes a whole new record, so calling it on an existing account also puts both progressives
    // back to zero. Codes are passed here padded to ten characters, while posting rows give them
    // without the padding.
    void account(long n, const std::string& code, const std::string& name)
    {
        RecConto a;
        a.codice = code;
        a.descrizione = name;
        EXPECT_TRUE(con.put(n, a));
    }
    // The proposal of an invoice of 1000 + 220: customer in debit, revenue and VAT in credit.
    std::array<PostingRow, entryRows> invoiceRows(const std::string& vatAccount = "28030001",
                                                  long vatRecord = 3)
    {
        // The braces empty all the rows, so those not filled below carry record 0, no account and
        // no amounts.
        std::array<PostingRow, entryRows> rows{};
        rows[0] = {1, "05030001", 1220, 0};
        rows[1] = {2, "60010001", 0, 1000};
        rows[2] = {vatRecord, vatAccount, 0, 220};
        return rows;
    }
    // With replace at 0 the entry is appended; any other value is the number of the entry to
    // rewrite. The working record is new at each call, so nothing carries over from one posting to
    // the next.
    AppendResult post(const std::array<PostingRow, entryRows>& rows, long replace = 0)
    {
        RecMovimento working;
        return registramovimento(tot, con, gio, working, header, rows,
                                 issuedInvoiceEntry(stamp, replace));
    }
    // Reads the counter slot straight from the file, past the record decoding. Slots are 12 bytes
    // and numbered from 1, so slot 13 starts at byte 144.
    std::string slotBytes(long n)
    {
        vb::Err e;
        return vb::readFileRange(e, tot.path(), (n - 1) * 12, 12);
    }
    // Debit total first, credit total second. Tests compare them exactly, which holds because the
    // amounts used are whole numbers or binary fractions such as 1.5.
    std::pair<double, double> progressives(long n)
    {
        RecConto a = con.get(n);
        return {a.progdare, a.progavere};
    }

    // Shared by the three files, so a failure in one of them shows here. It must stay declared
    // above them: members are built in order of declaration, and each file is built from it.
    vb::Err err;
    amb::archives::CountersFile tot{err};
    vb::Archive<RecConto> con{err};
    vb::Archive<RecMovimento> gio{err};
    const PostingHeader header{"16/03/2024", "Fattura emessa 12", ""};
};

} // namespace

TEST_F(InvoiceEntry, ANewEntryIsStoredAtTheOwnersOffsets)
{
    auto result = post(invoiceRows());
    ASSERT_EQ(result.status, AppendStatus::Appended);
    EXPECT_EQ(result.numero, 1);
    EXPECT_EQ(tot.read(CounterSlot::MovimentiContabili).count, 1);
    // Appending raises both numbers, the entries and the changes.
    EXPECT_EQ(tot.read(CounterSlot::MovimentiContabili).changed, 1);

    // Hand-made image of the entry.
    std::string expected(296, ' ');
    // These helpers copy the machine's own representation of each number, so the image holds
    // binary integers and doubles, not text. What they do not touch stays a space, as the image
    // was filled.
    auto put = [&](size_t at, const void* p, size_t n) { std::memcpy(&expected[at], p, n); };
    auto i16 = [&](size_t at, int16_t v) { put(at, &v, 2); };
    auto f64 = [&](size_t at, double v) { put(at, &v, 8); };
    expected.replace(0, 8, "20240316");
    expected.replace(8, 17, "Fattura emessa 12");
    i16(48, 0);
    const char* codes[] = {"05030001", "60010001", "28030001"};
    const double amounts[] = {1220, 1000, 220};
    // Each row takes 18 bytes: two for the side, eight for the account code, eight for the amount.
    // The tenth row starts at 70 + 162 = 232 and ends at 250, just where the next field begins.
    // All ten are written, since an empty row still holds binary zeros for side and amount.
    for (size_t k = 0; k < 10; ++k) {
        // Side 0 is debit and 1 is credit. Only the second and third rows are credits; the
        // customer's row and the unused ones hold 0.
        i16(70 + 18 * k, k == 0 || k > 2 ? 0 : 1);
        if (k < 3)
            expected.replace(72 + 18 * k, 8, codes[k]);
        f64(80 + 18 * k, k < 3 ? amounts[k] : 0.0);
    }
    expected.replace(250, 4, std::string(4, '\0'));
    f64(254, stamp);
    expected[262] = '1';
    i16(294, 0);
    // Comparing the whole record catches a shifted field and also stray bytes between fields,
    // which reading field by field would miss.
    EXPECT_EQ(gio.file().read(1), expected);
    // Slot 13 as its 12 bytes: count 1, changed 1, the rest 0.
    EXPECT_EQ(slotBytes(13), std::string("\x01\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00", 12));

    EXPECT_EQ(progressives(1), std::make_pair(1220.0, 0.0));
    EXPECT_EQ(progressives(2), std::make_pair(0.0, 1000.0));
    EXPECT_EQ(progressives(3), std::make_pair(0.0, 220.0));
    EXPECT_EQ(findInvoiceEntry(tot, gio, stamp, "1").numero, 1);
}

TEST_F(InvoiceEntry, AReplacementTakesTheEarlierRowsOffAndLeavesNoTraceOfAFourthRow)
{
    // Earlier entry of four rows: the VAT split over two accounts.
    auto earlier = invoiceRows();
    // 120 and 100 make up the 220 of VAT, so the entry still balances while using a fourth
    // account.
    earlier[2] = {3, "28030001", 0, 120};
    earlier[3] = {4, "28040001", 0, 100};
    ASSERT_TRUE(post(earlier));
    // Another entry after it, which must stay where it is.
    RecMovimento other;
    // A default kind carries no invoice stamp, so the search further down can only find the first
    // entry.
    ASSERT_TRUE(registramovimento(tot, con, gio, other, header, invoiceRows(), EntryKind{}));
    ASSERT_EQ(tot.read(CounterSlot::MovimentiContabili).count, 2);

    // The new total is 1100 = 880 + 220. Only three rows are given, so the fourth row of the
    // earlier entry has to be emptied and its 100 taken off account 4.
    auto changed = invoiceRows();
    changed[0].dare = 1100;
    changed[1].avere = 880;
    auto result = post(changed, findInvoiceEntry(tot, gio, stamp, "1").numero);
    ASSERT_EQ(result.status, AppendStatus::Appended);
    // The replacement keeps the number of the entry it replaces, and the count does not grow.
    EXPECT_EQ(result.numero, 1);
    EXPECT_EQ(tot.read(CounterSlot::MovimentiContabili).count, 2);

    // Rows of the stored record are numbered from 1, so riga(4) corresponds to rows[3] of the
    // proposal.
    RecMovimento m = gio.get(1);
    EXPECT_EQ(m.riga(1).importo, 1100);
    EXPECT_EQ(m.riga(2).importo, 880);
    EXPECT_EQ(m.riga(3).importo, 220);
    EXPECT_EQ(vb::trim(m.riga(4).conto), "");
    EXPECT_EQ(m.riga(4).importo, 0);
    EXPECT_EQ(m.collegamento, stamp);
    // Both entries' amounts are in force: the replaced one's and the other one's.
    EXPECT_EQ(progressives(1), std::make_pair(1100.0 + 1220.0, 0.0));
    EXPECT_EQ(progressives(2), std::make_pair(0.0, 880.0 + 1000.0));
    EXPECT_EQ(progressives(3), std::make_pair(0.0, 220.0 + 220.0));
    EXPECT_EQ(progressives(4), std::make_pair(0.0, 0.0));
}

TEST_F(InvoiceEntry, AFailedReplacementLeavesEntryAndAccountsAsTheyWere)
{
    ASSERT_TRUE(post(invoiceRows()));
    // The raw bytes, so that the comparison after the failure covers the whole entry and not just
    // its amounts.
    const std::string before = gio.file().read(1);
    // Account 4 stands past a cut chart: writing it fails after the entry was written.
    account(4, "28040001  ", "IVA DIFFERITA");
    // Three whole accounts and 50 bytes of the fourth. With the size limit set at the same point,
    // accounts 1 to 3 can still be written but the rest of account 4 cannot.
    const long cut = 3 * RecConto::length + 50;
    ASSERT_EQ(::truncate(con.path().c_str(), cut), 0);
    {
        // The limit lasts only for this block, so the checks after it run without it.
        ambtest::FileSizeLimit limit(cut);
        // Without a working limit the posting could succeed and the test would prove nothing about
        // undoing it.
        ASSERT_TRUE(limit.active());
        auto result = post(invoiceRows("28040001", 4), 1);
        EXPECT_EQ(result.status, AppendStatus::Failed);
        EXPECT_EQ(result.file, con.path());
    }
    // The entry had already been rewritten when the account failed, so equality here means its
    // earlier bytes were put back. The accounts below must likewise show the first posting only.
    EXPECT_EQ(gio.file().read(1), before);
    EXPECT_EQ(progressives(1), std::make_pair(1220.0, 0.0));
    EXPECT_EQ(progressives(3), std::make_pair(0.0, 220.0));
    // The failure the test made is the one left.
    EXPECT_EQ(err.code(), vb::ErrorCode::DiskFull);
    err.clear();
}

TEST_F(InvoiceEntry, AnAnnulledEntryIsTakenOffOnceAndNeverFoundAgain)
{
    ASSERT_TRUE(post(invoiceRows()));
    // Here the entry is named by its number alone; the second attempt below also passes the
    // invoice's stamp.
    auto result = annullamovimento(tot, con, gio, 1);
    ASSERT_EQ(result.status, AppendStatus::Appended);
    RecMovimento m = gio.get(1);
    EXPECT_EQ(m.annullato, 1);
    EXPECT_EQ(m.riga(1).importo, 1220); // rows and link code stay
    EXPECT_EQ(m.collegamento, stamp);
    // Against the slot after posting, only the third number has changed, from 0 to 1. The count
    // stays at 1 because an annulled entry keeps its place in the journal.
    EXPECT_EQ(slotBytes(13), std::string("\x01\x00\x01\x00\x01\x00\x00\x00\x00\x00\x00\x00", 12));
    for (long n = 1; n <= 3; ++n)
        EXPECT_EQ(progressives(n), std::make_pair(0.0, 0.0)) << n;
    EXPECT_EQ(findInvoiceEntry(tot, gio, stamp, "1").numero, 0);

    // A second deletion finds the entry annulled: nothing is taken off again.
    const std::string annulled = gio.file().read(1);
    // The refusal still reports the number of the entry, which the message needs. The unchanged
    // bytes and the zero progressives show that the amounts are not subtracted twice, which would
    // leave account 1 at -1220.
    auto again = annullamovimento(tot, con, gio, 1, stamp);
    EXPECT_EQ(again.status, AppendStatus::NotInForce);
    EXPECT_EQ(again.numero, 1);
    EXPECT_EQ(again.message(),
              "Il movimento contabile 1 non è più in vigore: il movimento non è stato registrato");
    EXPECT_EQ(gio.file().read(1), annulled);
    for (long n = 1; n <= 3; ++n)
        EXPECT_EQ(progressives(n), std::make_pair(0.0, 0.0)) << n;
    // Nor is it replaced.
    EXPECT_EQ(post(invoiceRows(), 1).status, AppendStatus::NotInForce);
    EXPECT_EQ(gio.file().read(1), annulled);

    // A later entry with the same stamp (the invoice posted again) is the one found.
    ASSERT_TRUE(post(invoiceRows()));
    // Entry 1 still carries the same stamp, so the search has to pass over it for being annulled
    // and go on to entry 2.
    EXPECT_EQ(findInvoiceEntry(tot, gio, stamp, "1").numero, 2);
}

// Each case posts an entry, replaces it and annuls it. In the first one account 1 goes to 1220,
// then 1100, then 0. Only the return to zero is checked, not the side on which a negative amount
// is held in between.
TEST_F(InvoiceEntry, PostingChangingAndAnnullingGiveEveryAccountBackNothing)
{
    struct Case
    {
        const char* what;
        std::array<PostingRow, entryRows> posted, changed;
    };
    // Fills the array from the front and leaves the remaining rows empty. The list must not be
    // longer than entryRows, since the copy does not check for room.
    auto rows = [](std::initializer_list<PostingRow> given) {
        std::array<PostingRow, entryRows> out{};
        std::copy(given.begin(), given.end(), out.begin());
        return out;
    };
    const Case cases[] = {
        {"plain amounts",
         rows({{1, "05030001", 1220, 0}, {2, "60010001", 0, 1000}, {3, "28030001", 0, 220}}),
         rows({{1, "05030001", 1100, 0}, {2, "60010001", 0, 880}, {3, "28030001", 0, 220}})},
        {"a negative debit and a negative credit",
         rows({{1, "05030001", 0, -1220}, {2, "60010001", -1000, 0}, {3, "28030001", 0, 220}}),
         rows({{1, "05030001", -50, 0}, {4, "28040001", 0, -50}})},
        {"the change moves a row to another account and side",
         rows({{1, "05030001", 100, 0}, {2, "60010001", 0, 100}}),
         rows({{3, "28030001", 0, -100}, {2, "60010001", 0, 100}})},
        {"the tenth row holds an account",
         rows({{1, "05030001", 100, 0}, {}, {}, {}, {}, {}, {}, {}, {}, {4, "28040001", 0, 100}}),
         rows({{1, "05030001", 60, 0}, {}, {}, {}, {}, {}, {}, {}, {}, {4, "28040001", 0, 60}})},
    };
    // The cases share the same files. Each gets a new entry number, because the annulled entry
    // before it stays in the journal, and each relies on the previous case having left the
    // accounts at zero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto posted = post(c.posted);
        ASSERT_EQ(posted.status, AppendStatus::Appended);
        ASSERT_EQ(post(c.changed, posted.numero).status, AppendStatus::Appended);
        ASSERT_EQ(annullamovimento(tot, con, gio, posted.numero, stamp).status,
                  AppendStatus::Appended);
        // Account 4 is included because some of the changes move an amount onto it.
        for (long n = 1; n <= 4; ++n)
            EXPECT_EQ(progressives(n), std::make_pair(0.0, 0.0)) << "account " << n;
    }
}

// An entry posted whole moves the account of each of its ten rows, and its annulment takes
// each off again.
TEST_F(InvoiceEntry, EveryRowOfAnEntryPostedWholeIsPostedAndTakenOff)
{
    RecMovimento entry;
    entry.data = "20240316";
    // The first and last rows are used with eight empty ones between, so a loop that stops at the
    // first empty row or one row short would fail. The rows carry only account codes, with no
    // record numbers, so the accounts have to be found by code.
    entry.setRiga(1, journalRow("05030001", {100, 0}));
    entry.setRiga(10, journalRow("28040001", {0, 100}));
    const AppendResult posted = postEntry(tot, con, gio, entry);
    ASSERT_EQ(posted.status, AppendStatus::Appended);
    EXPECT_EQ(progressives(1), std::make_pair(100.0, 0.0));
    EXPECT_EQ(progressives(4), std::make_pair(0.0, 100.0));
    ASSERT_EQ(annullamovimento(tot, con, gio, posted.numero).status, AppendStatus::Appended);
    for (long n = 1; n <= 4; ++n)
        EXPECT_EQ(progressives(n), std::make_pair(0.0, 0.0)) << "account " << n;
}

TEST_F(InvoiceEntry, AJournalThatCannotBeReadIsSaidAndNothingIsAnnulled)
{
    ASSERT_TRUE(post(invoiceRows()));
    ambtest::failReads(gio.file());
    auto result = annullamovimento(tot, con, gio, 1, stamp);
    EXPECT_EQ(result.status, AppendStatus::ReadFailed);
    // The caller can supply the ending of the message; without one it speaks of an entry not
    // registered, as in the test of the second deletion.
    EXPECT_EQ(result.message("il movimento contabile non è stato eliminato"),
              "Impossibile leggere il file " + gio.path() +
                  ": il movimento contabile non è stato eliminato");
    EXPECT_EQ(err.code(), vb::ErrorCode::BadFileMode);
    EXPECT_EQ(err.file(), gio.path());
    err.clear();
    // Opening the journal again makes it readable, so that the checks below see what is really
    // stored.
    ASSERT_TRUE(gio.open(companyFile("ambrelo.gio")));
    EXPECT_EQ(gio.get(1).annullato, 0);
    // Neither the counter nor the accounts may move before the entry has been read.
    EXPECT_EQ(tot.read(CounterSlot::MovimentiContabili).deleted, 0);
    EXPECT_EQ(progressives(1), std::make_pair(1220.0, 0.0));
    EXPECT_EQ(progressives(2), std::make_pair(0.0, 1000.0));
}

TEST_F(InvoiceEntry, TheScanPassesOverCollectionEntriesAndOtherStamps)
{
    RecMovimento working;
    EntryKind collection; // kind 99 carrying the stamp by mistake of an older program
    collection.collegamento = stamp;
    ASSERT_TRUE(registramovimento(tot, con, gio, working, header, invoiceRows(), collection));
    RecMovimento other;
    // One second is 1/86400 of a day: stamps that close must still count as different invoices.
    ASSERT_TRUE(registramovimento(tot, con, gio, other, header, invoiceRows(),
                                  issuedInvoiceEntry(stamp + 1.0 / 86400, 0)));
    EXPECT_EQ(findInvoiceEntry(tot, gio, stamp, "1").numero, 0);
    // A zero stamp finds nothing, and number 0 in the result means that no entry was found.
    EXPECT_EQ(findInvoiceEntry(tot, gio, 0, "1").numero, 0);
    ASSERT_TRUE(post(invoiceRows()));
    EXPECT_EQ(findInvoiceEntry(tot, gio, stamp, "1").numero, 3);
}

TEST_F(InvoiceEntry, TheSearchPassesOverTheOtherRegisterAndStopsAtAJournalItCannotRead)
{
    RecMovimento working;
    EntryKind received = issuedInvoiceEntry(stamp, 0);
    received.tipofattura = "2"; // a received invoice with the same stamp
    ASSERT_TRUE(registramovimento(tot, con, gio, working, header, invoiceRows(), received));
    ASSERT_TRUE(post(invoiceRows()));
    // Both entries carry the same stamp and differ only in the register, so the last argument
    // alone decides between entry 1 and entry 2.
    EXPECT_EQ(findInvoiceEntry(tot, gio, stamp, "2").numero, 1);
    const FoundEntry issued = findInvoiceEntry(tot, gio, stamp, "1");
    EXPECT_EQ(issued.numero, 2);
    EXPECT_FALSE(issued.readFailed());

    // A count beyond the file's entries: the search stops at the first one missing.
    auto slot = tot.read(CounterSlot::MovimentiContabili);
    slot.count = 3;
    ASSERT_TRUE(tot.write(CounterSlot::MovimentiContabili, slot));
    // A stamp one day later matches neither entry, so the search has to go on to the third, which
    // the count promises but the file lacks. The path in unreadable tells this apart from a search
    // that simply found nothing.
    const FoundEntry missing = findInvoiceEntry(tot, gio, stamp + 1, "1");
    EXPECT_EQ(missing.numero, 0);
    EXPECT_EQ(missing.unreadable, gio.path());
    // The same wrong count does no harm when the match comes earlier: entries are searched from
    // the lowest number up, and entry 2 is reached before the missing one.
    EXPECT_EQ(findInvoiceEntry(tot, gio, stamp, "1").numero, 2);

    ambtest::failReads(gio.file());
    const FoundEntry unreadable = findInvoiceEntry(tot, gio, stamp, "1");
    EXPECT_EQ(unreadable.numero, 0);
    EXPECT_EQ(unreadable.unreadable, gio.path());
    err.clear();
}

TEST_F(InvoiceEntry, ASearchAfterTheJournalGrewShorterTakesNothingFromTheSearchBefore)
{
    RecMovimento other;
    // Two entries one second off fill numbers 1 and 2, so the entry sought is the third and the
    // first search has to read all three.
    for (int k = 0; k < 2; ++k)
        ASSERT_TRUE(registramovimento(tot, con, gio, other, header, invoiceRows(),
                                      issuedInvoiceEntry(stamp + 1.0 / 86400, 0)));
    ASSERT_TRUE(post(invoiceRows()));
    EXPECT_EQ(findInvoiceEntry(tot, gio, stamp, "1").numero, 3);
    // The file cut to two entries, the count left at three: the third is missing, not found
    // in what the search before read.
    std::filesystem::resize_file(gio.path(), 2 * RecMovimento::length);
    const FoundEntry missing = findInvoiceEntry(tot, gio, stamp, "1");
    EXPECT_EQ(missing.numero, 0);
    EXPECT_EQ(missing.unreadable, gio.path());
}

TEST_F(InvoiceEntry, StornocontoFindsTheAccountByNumericValue)
{
    ASSERT_TRUE(post(invoiceRows()));
    // The code lacks its leading zero but has the same numeric value, 5030001. The debit goes from
    // 1220 to 1200.
    EXPECT_TRUE(stornoconto(tot, con, "5030001", 0, 20));
    EXPECT_TRUE(stornoconto(tot, con, "60010001", 1, 1000));
    EXPECT_TRUE(stornoconto(tot, con, "99990001", 0, 5)); // no such account: nothing
    // A blank code is also answered with true: the result says that nothing failed, not that an
    // account was changed.
    EXPECT_TRUE(stornoconto(tot, con, "        ", 0, 5));
    EXPECT_EQ(progressives(1), std::make_pair(1200.0, 0.0));
    EXPECT_EQ(progressives(2), std::make_pair(0.0, 0.0));
    // Starts as true so that the check after the call proves trovaconto sets it on success too,
    // and does not merely leave it as it was.
    bool illeggibile = true;
    EXPECT_EQ(trovaconto(tot, con, "28040001", illeggibile), 4);
    EXPECT_FALSE(illeggibile);
    EXPECT_EQ(trovaconto(tot, con, "00000000", illeggibile), 0);
    EXPECT_FALSE(illeggibile);
    // A chart that cannot be read is told apart from an account it lacks.
    ambtest::failReads(con.file());
    EXPECT_EQ(trovaconto(tot, con, "28040001", illeggibile), 0);
    EXPECT_TRUE(illeggibile);
    EXPECT_EQ(con.file().err().file(), con.path());
    con.file().err().clear();
    // The chart must be opened again before it can be read; the same lookup then gives account 4
    // as before.
    ASSERT_TRUE(con.open(con.path()));
    EXPECT_EQ(trovaconto(tot, con, "28040001", illeggibile), 4);
    EXPECT_FALSE(illeggibile);
    // So is a chart whose count cannot be read: no account is missing then.
    const std::string counters = tot.path();
    ambtest::failReads(tot.file());
    EXPECT_EQ(trovaconto(tot, con, "28040001", illeggibile), 0);
    EXPECT_TRUE(illeggibile);
    EXPECT_EQ(tot.err().file(), counters);
    tot.err().clear();
    ASSERT_TRUE(tot.open(counters));
}

TEST_F(InvoiceEntry, StornocontoSidesDuplicatesAndTheLastAccount)
{
    // Record 5 repeats the code of record 1 without its leading zero.
    account(5, "5030001   ", "ALFA SRL (copia)");
    // Record 5 must be counted, or the search would never reach the duplicate and the case of two
    // equal codes would test nothing.
    auto slot = tot.read(CounterSlot::Conti);
    slot.count = 5;
    ASSERT_TRUE(tot.write(CounterSlot::Conti, slot));
    struct Case
    {
        const char* code;
        int side;
        double amount;
        long record; // the account that changes, 0 none
        std::pair<double, double> after;
    };
    const Case cases[] = {
        {"05030001", 0, 20, 1, {-20, 0}},   // no lower bound
        {"5030001", 1, 5, 1, {0, -5}},      // the lower record of the two
        {"60010001", 2, 7, 2, {0, -7}},     // any side but 0 is the credit
        {"60010001", 0, -30, 2, {30, 0}},   // a negative amount adds
        {"28040001", 1, 1.5, 4, {0, -1.5}}, // the account in the last record
        {"00000000", 0, 9, 0, {0, 0}},      {"", 0, 9, 0, {0, 0}}, {"ABC", 1, 9, 0, {0, 0}},
    };
    // Each case starts from zero progressives, because account() rewrites the five records. All
    // five are then checked, so an amount taken off the duplicate in record 5 as well would show.
    for (const Case& c : cases) {
        for (long n = 1; n <= 5; ++n)
            account(n, vb::trim(con.get(n).codice), con.get(n).descrizione);
        ASSERT_TRUE(stornoconto(tot, con, c.code, c.side, c.amount)) << c.code;
        for (long n = 1; n <= 5; ++n)
            EXPECT_EQ(progressives(n), n == c.record ? c.after : std::make_pair(0.0, 0.0))
                << c.code << " record " << n;
    }
}

TEST_F(InvoiceEntry, StornocontoUndoesAPostedRow)
{
    ASSERT_EQ(post(invoiceRows()).status, AppendStatus::Appended);
    const auto posted = progressives(2);
    ASSERT_EQ(posted, std::make_pair(0.0, 1000.0));
    // The side passed is the one the journal row holds, 0 for debit and 1 for credit, and the
    // amount is positive, so each call takes off just what the posting added.
    ASSERT_TRUE(stornoconto(tot, con, "60010001", 1, 1000));
    ASSERT_TRUE(stornoconto(tot, con, "05030001", 0, 1220));
    ASSERT_TRUE(stornoconto(tot, con, "28030001", 1, 220));
    for (long n = 1; n <= 3; ++n)
        EXPECT_EQ(progressives(n), std::make_pair(0.0, 0.0)) << n;
}

TEST(EntryBalance, ADifferenceToTheCentAsksAndLessDoesNot)
{
    struct Case
    {
        double dare, avere;
        bool balanced;
    };
    // A difference of 0.004 passes and one of 0.01 does not. The sum 0.1 + 0.2 is not exactly 0.3
    // in binary, so a plain equality test would wrongly call that entry unbalanced.
    for (const Case& c : {Case{100, 99.5, false}, Case{100, 100, true}, Case{1220, 1220.004, true},
                          Case{0.1 + 0.2, 0.3, true}, Case{99.99, 100, false}}) {
        std::array<PostingRow, entryRows> rows{};
        // The credit stands in the sixth row, after empty ones, so the totals have to run over the
        // whole array and not stop at the first gap.
        rows[0] = {1, "05030001", c.dare, 0};
        rows[5] = {2, "60010001", 0, c.avere};
        EXPECT_EQ(inPareggio(rows), c.balanced) << c.dare << " " << c.avere;
    }
}
