/*
 * Tests a chart of accounts held in two files: the accounts in code order in ambrelo.con, and how
 * many of them are in use in the Conti slot of ambrelo.tot. The fixture opens both on one shared
 * Err; putChart fills them and codes() reads them back up to the count. Inserts, removals and
 * changes are then tried on a good chart, with failing reads or writes, and with a record or the
 * slot locked through another handle, comparing status, count and raw bytes. A provoked failure
 * stays in the shared Err, so such tests clear it before they end.
 */
#include "common/archives/chart.h"

#include "common/archives/tests/company_folder.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/file_size_limit.h"
#include "platform/vb/lock.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace amb::archives;
using amb::archives::testing::CompanyFolder;
using amb::records::CounterSlot;
using amb::records::RecConto;

// The code is kept as given, so a test can pass one with trailing blanks or without its leading
// zero.
RecConto accountCoded(const std::string& code, const std::string& name = "")
{
    RecConto a;
    a.codice = code;
    a.descrizione = name;
    return a;
}

class Chart : public CompanyFolder
{
protected:
    void SetUp() override
    {
        CompanyFolder::SetUp();
        ASSERT_TRUE(tot.open(path("ambrelo.tot")));
        ASSERT_TRUE(con.open(path("ambrelo.con")));
    }
    // Writes the accounts from record 1 and sets the count to match. Records of an earlier, longer
    // chart stay in the file past the new count. The name "OLD" lets a test tell these accounts
    // from one it inserts.
    void putChart(const std::vector<std::string>& codes)
    {
        for (size_t i = 0; i < codes.size(); ++i)
            ASSERT_TRUE(con.put(static_cast<long>(i) + 1, accountCoded(codes[i], "OLD")));
        // The slot is read before the count is changed so that whatever else it holds is written
        // back as it was.
        auto slot = tot.read(CounterSlot::Conti);
        slot.count = static_cast<int16_t>(codes.size());
        ASSERT_TRUE(tot.write(CounterSlot::Conti, slot));
    }
    // The count is read from the file at each call, so the list shows what an insert or removal
    // left there. Codes are trimmed because a record may give them back padded.
    std::vector<std::string> codes()
    {
        std::vector<std::string> out;
        for (long i = 1; i <= tot.read(CounterSlot::Conti).count; ++i)
            out.push_back(vb::trim(con.get(i).codice));
        return out;
    }

    // Must stay above the two files: members are built in the order of declaration, and both take
    // this Err when built.
    vb::Err err;
    CountersFile tot{err};
    vb::Archive<RecConto> con{err};
};

TEST_F(Chart, ANewAccountGoesToItsPlaceInCodeOrderAndAnExistingOneIsLeftAlone)
{
    putChart({"01010001", "05030001", "05030003", "70010001"});
    // 05030002 falls between records 2 and 3, so it takes place 3, while 05030003 moves to 4 and
    // 70010001 to 5. The name "OLD" at record 4 shows that the whole account moved, not just its
    // code.
    auto added = insertAccount(tot, con, accountCoded("05030002", "ROSSI"));
    EXPECT_EQ(added.status, AccountInsert::Created);
    EXPECT_EQ(added.place, 3);
    EXPECT_EQ(codes(), (std::vector<std::string>{"01010001", "05030001", "05030002", "05030003",
                                                 "70010001"}));
    EXPECT_EQ(vb::trim(con.get(3).descrizione), "ROSSI");
    EXPECT_EQ(vb::trim(con.get(4).descrizione), "OLD");

    // Past the last.
    EXPECT_EQ(insertAccount(tot, con, accountCoded("99990001")).place, 6);
    // Trailing blanks do not make a different code. The account already there keeps its name,
    // "OTHER" is dropped, and the empty message means there is nothing to tell the user. The count
    // is 6: four to start with and two created.
    auto same = insertAccount(tot, con, accountCoded("05030002  ", "OTHER"));
    EXPECT_EQ(same.status, AccountInsert::Existed);
    EXPECT_EQ(same.place, 3);
    EXPECT_EQ(same.message(), "");
    EXPECT_EQ(vb::trim(con.get(3).descrizione), "ROSSI");
    EXPECT_EQ(tot.read(CounterSlot::Conti).count, 6);
}

TEST_F(Chart, AFullChartAndAFailedWriteChangeNothingAndAreSaid)
{
    auto slot = tot.read(CounterSlot::Conti);
    // The largest value an int16_t count can hold. No account is written, so the refusal must come
    // from the count, and the chart file still has no records afterwards.
    slot.count = 32767;
    ASSERT_TRUE(tot.write(CounterSlot::Conti, slot));
    auto full = insertAccount(tot, con, accountCoded("05030002"));
    EXPECT_EQ(full.status, AccountInsert::ChartFull);
    EXPECT_EQ(full.message(),
              "L'archivio dei conti è pieno (32.767 conti): il conto non è stato creato");
    EXPECT_EQ(tot.read(CounterSlot::Conti).count, 32767);
    EXPECT_EQ(con.records(), 0);

    // The chart cannot grow: moving the last account up one record fails.
    putChart({"01010001", "05030001", "05030003"});
    const std::string before = bytes("ambrelo.con");
    {
        // The file may not grow past the three records it has, and the insert needs a fourth for
        // 05030003. As that move comes before anything is overwritten, the failure leaves the
        // bytes as they were. The block ends the limit before the next checks.
        ambtest::FileSizeLimit limit(3 * RecConto::length);
        ASSERT_TRUE(limit.active());
        auto failed = insertAccount(tot, con, accountCoded("05030002"));
        EXPECT_EQ(failed.status, AccountInsert::Failed);
        EXPECT_EQ(failed.message(),
                  "Impossibile scrivere il file " + con.path() + ": il conto non è stato creato");
    }
    EXPECT_EQ(tot.read(CounterSlot::Conti).count, 3);
    EXPECT_EQ(bytes("ambrelo.con"), before);

    // A posting holds an account that would move.
    {
        vb::Err otherErr;
        // A second handle on the same file, with its own Err, stands in for another program.
        // Inserting at place 3 has to move record 3, so a lock on that one record is enough to
        // stop it.
        vb::Archive<RecConto> other(otherErr);
        ASSERT_TRUE(other.open(path("ambrelo.con")));
        vb::FileLock posting = vb::lockRecord(other, 3);
        ASSERT_TRUE(posting.locked());
        auto waited = insertAccount(tot, con, accountCoded("05030002"));
        EXPECT_EQ(waited.status, AccountInsert::Failed);
        EXPECT_EQ(waited.file, con.path());
        EXPECT_EQ(tot.read(CounterSlot::Conti).count, 3);
        EXPECT_EQ(bytes("ambrelo.con"), before);
    }

    // Another program holds the slot.
    vb::Archive<amb::records::RecContatore> raw(err);
    // The counters file is opened again as plain records so that the slot alone can be locked; its
    // record number is the value of the enum. The file named in the result is then the counters
    // file, not the chart, which tells this wait from the one above.
    ASSERT_TRUE(raw.open(path("ambrelo.tot")));
    vb::FileLock held = vb::lockRecord(raw, static_cast<long>(CounterSlot::Conti));
    ASSERT_TRUE(held.locked());
    auto locked = insertAccount(tot, con, accountCoded("05030002"));
    EXPECT_EQ(locked.status, AccountInsert::Failed);
    EXPECT_EQ(locked.file, tot.path());
    EXPECT_EQ(bytes("ambrelo.con"), before);
    // The failure the test made is the one left.
    EXPECT_EQ(err.code(), vb::ErrorCode::PermissionDenied);
    err.clear();
}

TEST_F(Chart, AChartThatCannotBeReadIsSaidAndNeitherSearchedNorShifted)
{
    putChart({"01010001", "05030001", "05030003"});
    const std::string before = bytes("ambrelo.con");
    ambtest::failReads(con.file());
    bool readFailed = false;
    // The result 0 also means that no such account exists, so a caller has to look at the flag
    // before taking it as an answer.
    EXPECT_EQ(findAccount(con, 3, "05030001", readFailed), 0);
    EXPECT_TRUE(readFailed);
    auto added = insertAccount(tot, con, accountCoded("05030002"));
    EXPECT_EQ(added.status, AccountInsert::Failed);
    EXPECT_EQ(added.message(),
              "Impossibile leggere il file " + con.path() + ": il conto non è stato creato");
    EXPECT_EQ(err.file(), con.path());
    err.clear();
    EXPECT_EQ(tot.read(CounterSlot::Conti).count, 3);
    EXPECT_EQ(bytes("ambrelo.con"), before);

    // Opening the file again ends the failing reads. The same search now finds record 2 and sets
    // the flag, still true from before, back to false.
    ASSERT_TRUE(con.open(path("ambrelo.con")));
    EXPECT_EQ(findAccount(con, 3, "05030001", readFailed), 2);
    EXPECT_FALSE(readFailed);
}

// The checked find with its record: found, none, or a chart that cannot be read, told apart.
TEST_F(Chart, AnAccountFoundWithItsRecordIsToldFromNoneAndFromAnUnreadableChart)
{
    putChart({"01010001", "05030001"});
    ASSERT_TRUE(con.put(2, accountCoded("05030001", "ROSSI SPA")));
    struct Case
    {
        const char* code;
        const char* unreadable; // the file whose reads fail, or none
        Search esito;
        long record;
        const char* descrizione;
    };
    // The first code lacks its leading zero and still finds 05030001 at record 2. An empty code is
    // an ordinary "not found", not a failure.
    const Case cases[] = {
        {"5030001", nullptr, Search::Found, 2, "ROSSI SPA"},
        {"05030002", nullptr, Search::NotFound, 0, ""},
        {"", nullptr, Search::NotFound, 0, ""},
        {"05030001", "ambrelo.con", Search::Failed, 0, ""},
        // The chart's count that cannot be read is no empty chart.
        {"05030001", "ambrelo.tot", Search::Failed, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.unreadable ? c.unreadable : ""));
        if (c.unreadable)
            ambtest::failReads(std::string(c.unreadable) == "ambrelo.con" ? con.file()
                                                                           : tot.file());
        const AccountFound found = findAccountRecord(tot, con, c.code);
        EXPECT_EQ(found.esito, c.esito);
        EXPECT_EQ(found.record, c.record);
        EXPECT_EQ(vb::trim(found.conto.descrizione), c.descrizione);
        // A code that is not found leaves no file in the Err; a failed read must name the very
        // file whose reads failed.
        EXPECT_EQ(err.file(), c.unreadable ? path(c.unreadable) : "");
        err.clear();
        // Both files are opened again so that reads made to fail in this round do not spoil the
        // next one.
        ASSERT_TRUE(con.open(path("ambrelo.con")));
        ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    }
}

TEST_F(Chart, TheCodesReadOnceAnswerAsTheSearchOfTheChart)
{
    // Two accounts reading as the same number: the first is found.
    putChart({"01010001", "5030001", "05030001", "", "00000000", "05030003"});
    ChartCodes codes;
    ASSERT_TRUE(codes.load(con, 6));
    // The keys are put to both searches, so the loaded codes cannot come to answer differently
    // from the chart itself, whether a leading zero is missing, a blank trails or the code is
    // absent.
    for (const char* code : {"01010001", "1010001", "05030001 ", "05030003", "05030002", "", "0"}) {
        SCOPED_TRACE(code);
        bool readFailed = false;
        EXPECT_EQ(codes.find(code), findAccount(con, 6, code, readFailed));
    }
    // Record 2 holds 5030001 and record 3 holds 05030001; asked for the second form, the search
    // still gives the lower record.
    EXPECT_EQ(codes.find("05030001"), 2);
    // Record 5 holds 00000000, which reads as the same number, yet zero is not taken as an
    // account's code.
    EXPECT_EQ(codes.find("0"), 0);
    // Accounts past the count are not read.
    ChartCodes fewer;
    ASSERT_TRUE(fewer.load(con, 2));
    EXPECT_EQ(fewer.find("05030003"), 0);
    ambtest::failReads(con.file());
    EXPECT_FALSE(ChartCodes{}.load(con, 6));
    EXPECT_EQ(err.file(), con.path());
    err.clear();
}

TEST_F(Chart, ASettledSearchIsMadeUnderTheInsertsSlotLock)
{
    putChart({"01010001", "05030001", "05030003"});
    // Unlike findAccount, this search is given the counters file instead of a count, because it
    // has to take the slot's lock.
    const AccountSearch found = findAccountSettled(tot, con, "5030003");
    EXPECT_FALSE(found.failed);
    EXPECT_EQ(found.record, 3);
    EXPECT_EQ(findAccountSettled(tot, con, "05030002").record, 0);

    // An insert in progress holds the slot: the search does not read a chart on the move.
    vb::Archive<amb::records::RecContatore> raw(err);
    ASSERT_TRUE(raw.open(path("ambrelo.tot")));
    vb::FileLock held = vb::lockRecord(raw, static_cast<long>(CounterSlot::Conti));
    ASSERT_TRUE(held.locked());
    // 05030001 is in the chart, yet the record comes back as 0. The failed flag keeps that from
    // being read as "no such account", and unreadable stays false because the obstacle was a lock,
    // not a read.
    const AccountSearch waited = findAccountSettled(tot, con, "05030001");
    EXPECT_TRUE(waited.failed);
    EXPECT_FALSE(waited.unreadable);
    EXPECT_EQ(waited.record, 0);
    EXPECT_EQ(waited.file, tot.path());
    // The lock not had is the failure the Err holds.
    EXPECT_EQ(err.number(), static_cast<int>(vb::ErrorCode::PermissionDenied));
    err.clear();
}

// Two programs adding customer accounts at the same time, a third of them the same codes.
TEST_F(Chart, TwoProcessesAddingAccountsAtOnceKeepEveryAccountOnceInOrder)
{
    // Each process tries 200 codes and 100 are tried by both, so 300 different codes result. A
    // lost account or one added twice would show in the final list.
    constexpr int codesInAll = 300;
    // Index 0 gives 05030001 and index 299 gives 05030300. The zeros keep text order and number
    // order the same, which the expected list relies on.
    auto code = [](int i) {
        std::string n = std::to_string(i + 1);
        return "0503" + std::string(4 - n.size(), '0') + n;
    };
    // Process A adds the codes whose number modulo 3 is not 1, B those not 2, each in its
    // own order, so both add the multiples of 3.
    auto addMany = [&](int skip, bool backwards) {
        // Each process opens its own handles after the fork instead of using the fixture's:
        // descriptors inherited through a fork share one file offset.
        vb::Err e;
        CountersFile counters(e);
        vb::Archive<RecConto> chart(e);
        if (!counters.open(path("ambrelo.tot")) || !chart.open(path("ambrelo.con")))
            return false;
        for (int k = 0; k < codesInAll; ++k) {
            const int i = backwards ? codesInAll - 1 - k : k;
            if (i % 3 == skip)
                continue;
            auto added = insertAccount(counters, chart, accountCoded(code(i), code(i)));
            // For a shared code, whichever process comes second is told that it exists, so that
            // counts as success here. A lock that could not be had would end the run as a failure.
            if (added.status != AccountInsert::Created && added.status != AccountInsert::Existed)
                return false;
        }
        return true;
    };

    pid_t child = fork();
    ASSERT_NE(child, -1);
    // _exit ends the child at once, so it neither goes on through the rest of the test program nor
    // runs the fixture's clean-up on files the parent is using. The exit code carries its result.
    if (child == 0)
        _exit(addMany(2, true) ? 0 : 1);
    // The parent adds its accounts before waiting for the child, or the two would run one after
    // the other and never meet. It goes up through the codes while the child comes down.
    const bool parentOk = addMany(1, false);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(parentOk);

    std::vector<std::string> expected;
    for (int i = 0; i < codesInAll; ++i)
        expected.push_back(code(i));
    EXPECT_EQ(codes(), expected);
    // Each account kept its own description through the moves.
    for (long r = 1; r <= codesInAll; ++r)
        EXPECT_EQ(vb::trim(con.get(r).descrizione), vb::trim(con.get(r).codice)) << r;
    // The file's own length agrees with the count, so the inserts left no extra record past the
    // end.
    EXPECT_EQ(con.records(), codesInAll);
}

} // namespace

TEST_F(Chart, ARemovedAccountLetsTheLaterOnesMoveDownAndLeavesTheLastRecordBehind)
{
    struct Case
    {
        std::vector<std::string> chart;
        long place;
        std::vector<std::string> after;
    };
    // In the first case 05030003 moves to record 2 and 70010001 to record 3, then the count falls
    // from 4 to 3. Record 4 still holds 70010001, which is why codes() has to stop at the count.
    const Case cases[] = {
        {{"01010001", "05030001", "05030003", "70010001"}, 2, {"01010001", "05030003", "70010001"}},
        {{"01010001", "05030001"}, 2, {"01010001"}}, // the last: only the count falls
        {{"05030001"}, 1, {}},                       // the only one
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.place);
        putChart(k.chart);
        // Taken before the removal, for comparison with what is left beyond the count.
        const RecConto last = con.get(static_cast<long>(k.chart.size()));
        const std::string code = k.chart[static_cast<size_t>(k.place - 1)];
        auto removed = removeAccount(tot, con, k.place, code);
        EXPECT_EQ(removed.status, AccountRemoval::Removed);
        EXPECT_EQ(removed.message(), "");
        EXPECT_EQ(codes(), k.after);
        // The old last record stays beyond the count as it was.
        EXPECT_EQ(con.get(static_cast<long>(k.chart.size())).codice, last.codice);
    }
}

TEST_F(Chart, ARemovalOfAnAccountThatMovedOrCannotBeReadOrLockedChangesNothing)
{
    putChart({"01010001", "05030001", "05030003"});
    const std::string before = bytes("ambrelo.con");
    // Another program's insert moved the listed account to record 3; past the count; no code.
    EXPECT_EQ(removeAccount(tot, con, 2, "05030003").status, AccountRemoval::Moved);
    EXPECT_EQ(removeAccount(tot, con, 4, "05030003").status, AccountRemoval::Moved);
    EXPECT_EQ(removeAccount(tot, con, 1, "").status, AccountRemoval::Moved);
    EXPECT_EQ(tot.read(CounterSlot::Conti).count, 3);
    EXPECT_EQ(bytes("ambrelo.con"), before);
    {
        // A posting holds an account that would move.
        vb::Err otherErr;
        vb::Archive<RecConto> other(otherErr);
        ASSERT_TRUE(other.open(path("ambrelo.con")));
        // Record 2 is the one to remove, but record 3 would have to move into its place, so a lock
        // on record 3 stops the removal before anything is written.
        vb::FileLock posting = vb::lockRecord(other, 3);
        ASSERT_TRUE(posting.locked());
        auto waited = removeAccount(tot, con, 2, "5030001");
        EXPECT_EQ(waited.status, AccountRemoval::Failed);
        // A lock that cannot be had is reported as a failure to write; the failing reads further
        // down get the wording for reading.
        EXPECT_EQ(waited.message(), "Impossibile scrivere il file " + con.path() +
                                        ": il conto non è stato eliminato");
        EXPECT_EQ(tot.read(CounterSlot::Conti).count, 3);
        EXPECT_EQ(bytes("ambrelo.con"), before);
    }
    {
        // Another program holds the slot.
        vb::Archive<amb::records::RecContatore> raw(err);
        ASSERT_TRUE(raw.open(path("ambrelo.tot")));
        vb::FileLock held = vb::lockRecord(raw, static_cast<long>(CounterSlot::Conti));
        ASSERT_TRUE(held.locked());
        auto locked = removeAccount(tot, con, 2, "05030001");
        EXPECT_EQ(locked.status, AccountRemoval::Failed);
        EXPECT_EQ(locked.file, tot.path());
        EXPECT_EQ(err.code(), vb::ErrorCode::PermissionDenied);
        err.clear();
    }
    EXPECT_EQ(bytes("ambrelo.con"), before);
    ambtest::failReads(con.file());
    auto unread = removeAccount(tot, con, 2, "05030001");
    EXPECT_EQ(unread.status, AccountRemoval::Failed);
    EXPECT_EQ(unread.message(),
              "Impossibile leggere il file " + con.path() + ": il conto non è stato eliminato");
    EXPECT_EQ(err.file(), con.path());
    err.clear();
    EXPECT_EQ(tot.read(CounterSlot::Conti).count, 3);
    EXPECT_EQ(bytes("ambrelo.con"), before);
    ASSERT_TRUE(con.open(path("ambrelo.con")));
    // The same removal goes through once the locks are gone and the file is opened again, so the
    // refusals left nothing behind that blocks it. The code without its leading zero matches here
    // too.
    EXPECT_EQ(removeAccount(tot, con, 2, "5030001").status, AccountRemoval::Removed);
    EXPECT_EQ(codes(), (std::vector<std::string>{"01010001", "05030003"}));
}

TEST_F(Chart, FirstFreeAccountIsTheFirstGapOfTheLedgerInRecordOrder)
{
    putChart({"01010001", "05030001", "05030002", "05030004", "05040001", "70010001"});
    struct Case
    {
        // A code is two digits of group, two of ledger and four of account: 05030004 is account 4
        // of ledger 5/3.
        long group, ledger, expected;
    };
    const Case cases[] = {
        {5, 3, 3},  // the gap between 0002 and 0004
        {5, 4, 2},  // one past the last of the ledger
        {1, 1, 2},  // the ledger at the start of the chart
        {70, 1, 2}, // the ledger at the end of the chart
        {9, 9, 1},  // a ledger with no accounts
    };
    const long count = tot.read(CounterSlot::Conti).count;
    for (const Case& c : cases)
        EXPECT_EQ(firstFreeAccount(con, count, c.group, c.ledger), c.expected)
            << c.group << "/" << c.ledger;
    // Accounts past the count are not walked.
    EXPECT_EQ(firstFreeAccount(con, 2, 5, 3), 2);
    EXPECT_EQ(firstFreeAccount(con, 0, 5, 3), 1);
}

namespace {

TEST_F(Chart, AChangedAccountGetsItsThreeFieldsOnlyWhileItsRecordHoldsTheListedCode)
{
    putChart({"01010001", "05030001"});
    const RecConto loaded = con.get(2);
    RecConto edited = loaded;
    edited.descrizione = "NUOVA";
    edited.dareprec = 10;
    edited.avereprec = 2.5;
    edited.progdare = 999; // not a field the chart program keeps
    // A posting raised the progressive since the account was read.
    RecConto posted = loaded;
    posted.progdare = 40;
    ASSERT_TRUE(con.put(2, posted));
    // Three fields, descrizione, dareprec and avereprec, are laid over the record as it now stands
    // in the file. The 40 posted meanwhile therefore survives and the 999 in the edited copy is
    // dropped. A progressive that differs from the loaded one is not a conflict.
    ASSERT_EQ(changeAccount(tot, con, 2, loaded, edited).status, AccountChange::Changed);
    RecConto expected = posted;
    expected.descrizione = "NUOVA";
    expected.dareprec = 10;
    expected.avereprec = 2.5;
    // Record 2 starts at byte 150. The whole record is compared, so a change to some other field
    // would show as well.
    EXPECT_EQ(bytes("ambrelo.con").substr(150, 150), vb::encodeRecord(expected));

    const std::string before = bytes("ambrelo.con");
    struct Case
    {
        long place;
        RecConto loaded;
        AccountChange status;
    };
    // The code still matches but the description read earlier does not, as if another user had
    // renamed the account in between. That must give Conflict, or their name would be overwritten.
    RecConto otherDescription = con.get(2);
    otherDescription.descrizione = "LETTA PRIMA";
    // The first three are Moved: record 1 holds another code, record 3 is past the count of 2, and
    // a blank code matches no account.
    for (const Case& k :
         {Case{1, con.get(2), AccountChange::Moved}, Case{3, con.get(2), AccountChange::Moved},
          Case{2, accountCoded(""), AccountChange::Moved},
          Case{2, otherDescription, AccountChange::Conflict}}) {
        SCOPED_TRACE(k.place);
        RecConto changed = k.loaded;
        changed.descrizione = "ALTRA";
        EXPECT_EQ(changeAccount(tot, con, k.place, k.loaded, changed).status, k.status);
        EXPECT_EQ(bytes("ambrelo.con"), before);
    }
    {
        vb::Archive<amb::records::RecContatore> raw(err);
        ASSERT_TRUE(raw.open(path("ambrelo.tot")));
        vb::FileLock held = vb::lockRecord(raw, static_cast<long>(CounterSlot::Conti));
        // Read just before the call, so the loaded copy agrees with the file and neither Moved nor
        // Conflict can be the answer; the lock alone decides.
        const RecConto now = con.get(2);
        auto locked = changeAccount(tot, con, 2, now, edited);
        EXPECT_EQ(locked.status, AccountChange::Failed);
        EXPECT_EQ(locked.message(), "Impossibile scrivere il file " + tot.path() +
                                        ": il conto non è stato modificato");
        err.clear();
    }
    EXPECT_EQ(bytes("ambrelo.con"), before);
}

TEST_F(Chart, AGroupOrLedgerNameIsWrittenPaddedUnderItsRecordsLock)
{
    vb::Archive<amb::records::RecMastro> mas(err);
    ASSERT_TRUE(mas.open(path("ambrelo.mas")));
    ASSERT_EQ(writeChartName(mas, 99, 99, "ULTIMO"), ChartNameWrite::Written);
    ASSERT_EQ(writeChartName(mas, 1, 0, "PRIMO"), ChartNameWrite::Written);
    // Names are 40 bytes wide. 99/99 is record 9900, at offset 9899 × 40, and 1/0 is record 1.
    // Group names come first, in records 1 to 99, and ledger names follow at group × 99 + ledger.
    EXPECT_EQ(bytes("ambrelo.mas").substr(9899 * 40, 40), vb::padRight("ULTIMO", 40));
    EXPECT_EQ(bytes("ambrelo.mas").substr(0, 40), vb::padRight("PRIMO", 40));
    // An empty name is written as 40 blanks over the old one, so no letters of "PRIMO" are left.
    ASSERT_EQ(writeChartName(mas, 1, 0, ""), ChartNameWrite::Written);
    EXPECT_EQ(bytes("ambrelo.mas").substr(0, 40), std::string(40, ' '));
    // The position as read again under the lock decides: taken meanwhile, nothing written.
    ASSERT_EQ(writeChartName(mas, 2, 0, "ALTRUI"), ChartNameWrite::Written);
    const std::string taken = bytes("ambrelo.mas");
    std::string seen;
    // The callback is given the name now in the file, at its full 40 characters, and says whether
    // it may be replaced. Here it finds "ALTRUI" and returns false, so the result is Taken and
    // "MIO" is not written. It has to trim, as a free position is made of blanks, not empty.
    EXPECT_EQ(writeChartName(mas, 2, 0, "MIO",
                             [&](const std::string& attuale) {
                                 seen = attuale;
                                 return vb::trim(attuale).empty();
                             }),
              ChartNameWrite::Taken);
    EXPECT_EQ(seen, vb::padRight("ALTRUI", 40));
    EXPECT_EQ(bytes("ambrelo.mas"), taken);
    vb::Err otherErr;
    vb::Archive<amb::records::RecMastro> other(otherErr);
    ASSERT_TRUE(other.open(path("ambrelo.mas")));
    // Record 100 is the place of 1/1 (1 × 99 + 1), the name written next.
    vb::FileLock held = vb::lockRecord(other, 100);
    const std::string before = bytes("ambrelo.mas");
    EXPECT_EQ(writeChartName(mas, 1, 1, "BLOCCATO"), ChartNameWrite::Failed);
    EXPECT_EQ(err.code(), vb::ErrorCode::PermissionDenied);
    err.clear();
    EXPECT_EQ(bytes("ambrelo.mas"), before);
}

} // namespace

TEST_F(Chart, TheHalvingSearchFindsAnAccountAndItsScanOneOutOfOrder)
{
    struct Case
    {
        std::vector<std::string> chart;
        const char* key;
        long record;
    };
    const Case cases[] = {
        {{"01010001"}, "01010001", 1},
        {{}, "01010001", 0},
        {{"01010001", "01010002", "02010001", "05010001", "60010001"}, "05010001", 4},
        {{"01010001", "01010002", "02010001", "05010001", "60010001"}, " 01010001 ", 1},
        // Record 2 stands out of code order: the halving misses it, the scan finds it.
        {{"01010001", "70010001", "02010001", "05010001", "60010001"}, "70010001", 2},
        {{"01010001", "01010002"}, "99999999", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A shorter chart leaves the records of the round before it in the file. The search is
        // given the chart's size and must not look past it: the empty chart finds nothing although
        // 01010001 is still at record 1.
        putChart(c.chart);
        // Starts as true so that the check below proves the search sets it to false itself.
        bool failed = true;
        EXPECT_EQ(
            amb::archives::searchAccount(con, static_cast<long>(c.chart.size()), c.key, failed),
            c.record);
        EXPECT_FALSE(failed);
        // The names of a listing, asked twice over from the records it keeps, are those of
        // the search's record.
        const std::string name = c.record > 0 ? con.get(c.record).descrizione : std::string();
        // Made anew in each round because it keeps the records it has read; one carried over would
        // answer from the previous chart.
        amb::archives::AccountNames names(con, static_cast<long>(c.chart.size()));
        for (int round = 0; round < 2; ++round)
            for (const std::string& other : c.chart)
                EXPECT_EQ(names(other),
                          con.get(amb::archives::searchAccount(
                                      con, static_cast<long>(c.chart.size()), other, failed))
                              .descrizione);
        EXPECT_EQ(names(c.key), name);
        EXPECT_FALSE(names.failed());
    }
}

TEST_F(Chart, TheNamesOfAListingStopAtAChartThatCannotBeRead)
{
    putChart({"01010001", "05030001", "05030003"});
    ambtest::failReads(con.file());
    amb::archives::AccountNames names(con, 3);
    EXPECT_EQ(names("05030001"), "");
    EXPECT_TRUE(names.failed());
    EXPECT_EQ(err.file(), con.path());
    err.clear();
    // Clearing the Err does not clear the failure held by the names object. With the reads still
    // failing, a second code also gets no name, so a listing can check failed() once at its end.
    EXPECT_EQ(names("01010001"), "");
    EXPECT_TRUE(names.failed());
}

// A listing's account names: each the name of the account the halving search (or its scan)
// finds, "" for none, taken from one read of the chart: once read, the chart's file is not
// read again; a chart that cannot be read gives no name and says so.
TEST_F(Chart, AccountNamesAreTheNamesOfTheAccountsTheSearchFindsFromOneReadOfTheChart)
{
    // 70010001 stands out of order at record 2 and 05010001 is there twice, at records 4 and 5.
    // The names carry the record number, so they show which of the two was found.
    const std::vector<std::string> chart = {"01010001", "70010001", "02010001",
                                            "05010001", "05010001", "60010001"};
    for (size_t i = 0; i < chart.size(); ++i)
        ASSERT_TRUE(con.put(static_cast<long>(i) + 1,
                            accountCoded(chart[i], "NOME " + std::to_string(i + 1))));
    // One record past the file: an empty record, no account.
    const long count = static_cast<long>(chart.size()) + 1;
    const char* keys[] = {"01010001", " 02010001 ", "70010001", "5010001", "05010001",
                          "60010001", "99999999",   "",         "00000000"};
    std::vector<std::string> expected;
    for (const char* key : keys) {
        bool failed = true;
        // The expected names are worked out first, while the chart can still be read, by searching
        // the file for each key.
        const long at = searchAccount(con, count, key, failed);
        ASSERT_FALSE(failed);
        expected.push_back(at > 0 ? con.get(at).descrizione : std::string());
    }
    EXPECT_EQ(expected[3], vb::padRight("NOME 4", 40)); // read as the same number
    AccountNames names(con, count);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t k = 0; k < std::size(keys); ++k) {
            SCOPED_TRACE(keys[k]);
            EXPECT_EQ(names(keys[k]), expected[k]);
            EXPECT_FALSE(names.failed());
        }
        // From here every read of the chart fails: the names still come from the one read.
        if (pass == 0)
            ambtest::failReads(con.file());
    }
    err.clear();
    // Opening again gives a handle that reads, which is then made to fail before the new names
    // object has read anything. Unlike the object above, it has no kept records to answer from.
    ASSERT_TRUE(con.open(path("ambrelo.con")));
    ambtest::failReads(con.file());
    AccountNames unread(con, count);
    EXPECT_EQ(unread("01010001"), "");
    EXPECT_TRUE(unread.failed());
    EXPECT_TRUE(err);
    err.clear();
}
