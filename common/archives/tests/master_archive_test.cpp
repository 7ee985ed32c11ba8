/*
 * Checks that a master archive keeps three files in step: the records, the index of their names,
 * and the counters, whose slot holds the number of records and a flag for an index that may be out
 * of order. Adding, renaming or recovering a record raises the flag; a sort runs while it is
 * raised and lowers it, and a rebuild writes the index afresh from the records. A place pairs a
 * position in the index with a record number, and the two part ways once the index is sorted.
 * Tests on customers mostly share the archives and the error object of one fixture; the others
 * open their own.
 */
#include "common/archives/master_archive.h"

#include "common/archives/tests/company_folder.h"
#include "platform/testing/full_device.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace amb::archives;
using amb::archives::testing::CompanyFolder;
using amb::records::CounterSlot;
using amb::records::RecAgente;
using amb::records::RecCliente;
using amb::records::RecIndice;
using amb::records::RecIndiceSog;
using amb::records::RecSoggetto;

class MasterFiles : public CompanyFolder
{
};

// Opens the customers' three files for each test and joins them in one master archive. Tests also
// read and write through cli, src and tot directly, to see what the master stored or to prepare a
// state without it.
class Customers : public CompanyFolder
{
protected:
    // The base class goes first because path() comes from it. A failed ASSERT here makes
    // GoogleTest skip the test body, so no test runs on archives that did not open.
    void SetUp() override
    {
        CompanyFolder::SetUp();
        ASSERT_TRUE(cli.open(path("ambrelo.cli")));
        ASSERT_TRUE(src.open(path("ambrelo.src")));
        ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    }

    // A customer with nothing but a name; every other field keeps its default, so a later
    // difference in a record comes from the test itself.
    static RecCliente named(const std::string& name)
    {
        RecCliente c;
        c.ragsoc1 = name;
        return c;
    }
    // Stored keys are padded with spaces to the width of the field, so the padding goes before a
    // comparison with a plain string.
    std::string keyAt(long p) { return vb::rtrim(src.get(p).chiave); }
    // The keys in index order, not record order, up to the count in the counters file rather than
    // to the end of the index file.
    std::vector<std::string> keys()
    {
        std::vector<std::string> out;
        for (long p = 1; p <= master.count(); ++p)
            out.push_back(keyAt(p));
        return out;
    }

    // The order of these members matters: C++ builds them as declared, so err must exist before
    // the archives that report into it, and the archives before the master that works on them.
    vb::Err err;
    vb::Archive<RecCliente> cli{err};
    vb::Archive<RecIndice> src{err};
    CountersFile tot{err};
    MasterArchive<CustomerMaster> master{cli, src, tot};
};

// Deleted entries are reused in index order, whatever the order of deletion. Verdi (3) is deleted
// before Bianchi (2), yet Neri takes 2 and Gialli then takes 3. The count stays at 3 throughout,
// since a reused record was counted already.
TEST_F(Customers, AddAppendsWhenNothingIsDeletedAndReusesTheFirstDeletedEntry)
{
    auto a = master.add(named("Rossi Mario"));
    auto b = master.add(named("Bianchi"));
    auto c = master.add(named("Verdi"));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(c->position, 3);
    EXPECT_EQ(c->recordNumber, 3);
    EXPECT_EQ(keyAt(1), "ROSSI MARIO");
    EXPECT_EQ(src.get(1).numrec, 1);
    EXPECT_EQ(tot.read(CounterSlot::Clienti).count, 3);
    EXPECT_EQ(tot.read(CounterSlot::Clienti).changed, 1);

    // Two deleted customers: the one whose entry comes first in the index is reused.
    RecCliente bianchi = cli.get(2);
    RecCliente verdi = cli.get(3);
    ASSERT_EQ(master.markDeleted(*c, verdi), vb::SaveStatus::Written);
    ASSERT_EQ(master.markDeleted(*b, bianchi), vb::SaveStatus::Written);
    auto d = master.add(named("Neri"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->position, 2);
    EXPECT_EQ(d->recordNumber, 2);
    EXPECT_EQ(tot.read(CounterSlot::Clienti).count, 3);
    EXPECT_EQ(vb::rtrim(cli.get(2).ragsoc1), "Neri");
    EXPECT_EQ(cli.get(2).eliminato, 0);
    EXPECT_EQ(keyAt(2), "NERI");

    // The last entry of the index is reused too.
    auto e = master.add(named("Gialli"));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->position, 3);
    EXPECT_EQ(e->recordNumber, 3);
    EXPECT_EQ(tot.read(CounterSlot::Clienti).count, 3);
    EXPECT_EQ(keyAt(3), "GIALLI");
    EXPECT_EQ(cli.records(), 3);
}

// The mark takes one character of a 40-character field. The name ends in "mn"; once marked it
// holds the mark and the first 39 characters, ending in "m", and a recovery can bring back no more
// than those.
TEST_F(Customers, DeleteMarksNameAndKeyAndRecoverTakesTheMarkAway)
{
    const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
    auto at = master.add(named(forty));
    EXPECT_TRUE(master.add(named("Zeta")));
    ASSERT_TRUE(at);
    RecCliente r = cli.get(1);
    ASSERT_EQ(master.markDeleted(*at, r), vb::SaveStatus::Written);
    RecCliente stored = cli.get(1);
    EXPECT_EQ(stored.eliminato, 1);
    EXPECT_EQ(stored.ragsoc1, deletionMark + vb::left(forty, 39));
    EXPECT_EQ(src.get(1).chiave, stored.ragsoc1); // not upper-cased
    // A deleted record still counts: it keeps its place in both files until another takes it over.
    EXPECT_EQ(tot.read(CounterSlot::Clienti).count, 2);

    // Sorted, the deleted entry comes after every live one.
    ASSERT_TRUE(master.ordinaindice());
    EXPECT_EQ(keyAt(1), "ZETA");
    EXPECT_EQ(src.get(2).numrec, 1);

    // The sort moved the entry of record 1 to position 2, so the place is now {2, 1}; the one
    // returned by add() no longer fits.
    RecCliente back = cli.get(1);
    ASSERT_EQ(master.recover({2, 1}, back), vb::SaveStatus::Written);
    EXPECT_EQ(cli.get(1).eliminato, 0);
    EXPECT_EQ(vb::rtrim(cli.get(1).ragsoc1), vb::left(forty, 39)); // the 40th is lost
    EXPECT_EQ(keyAt(2), vb::ucase(vb::left(forty, 39)));
    // The sort had lowered the flag. Recovery changes the key from its marked form to a live one,
    // so the index must be taken as unsorted again.
    EXPECT_EQ(tot.read(CounterSlot::Clienti).changed, 1);
}

TEST_F(Customers, TheMembersAtAPositionAreThoseOfTheWholeRecordThere)
{
    // Record numbers out of the index order, a deleted one among them, and a position past
    // the index, read one after the other into one record with the same kept buffers.
    for (const char* name : {"Verdi", "Bianchi", "Rossi", "Neri"})
        ASSERT_TRUE(master.add(named(name)));
    RecCliente rossi = cli.get(3);
    ASSERT_EQ(master.markDeleted({3, 3}, rossi), vb::SaveStatus::Written);
    // After the sort the positions 1 to 4 lead to records 2, 4, 1 and 3: Bianchi, Neri, Verdi and
    // the deleted Rossi. Position 5, the last tried, is past the index.
    ASSERT_TRUE(master.ordinaindice());
    RecCliente some;
    // A sentinel in a member that is not asked for: the partial read must leave it alone at every
    // position, even where it fills the others from an empty record.
    some.telefono1 = "kept";
    for (long p = 1; p <= master.count() + 1; ++p) {
        SCOPED_TRACE(p);
        const RecCliente whole = master.recordAt(p);
        // The code is copied before the error is dismissed, so that the second read starts clean
        // and its own outcome can be compared with the first.
        const vb::ErrorCode wholeError = err.code();
        err.dismiss("the same read is made again below");
        master.recordAt<&RecCliente::ragsoc1, &RecCliente::eliminato>(p, some);
        EXPECT_EQ(some.ragsoc1, whole.ragsoc1);
        EXPECT_EQ(some.eliminato, whole.eliminato);
        EXPECT_EQ(some.telefono1, "kept");
        EXPECT_EQ(err.code(), wholeError);
        err.dismiss("compared with the whole read's");
    }
    EXPECT_EQ(some.ragsoc1, std::string()); // past the index: an empty record's
}

// The flag follows the name, not the write: a new town leaves the index sorted, while a new name
// may move its entry and so raises the flag.
TEST_F(Customers, ChangeRewritesTheKeyOnlyWhenTheNameChanged)
{
    auto at = master.add(named("rossi"));
    EXPECT_TRUE(master.add(named("bianchi")));
    ASSERT_TRUE(master.ordinaindice());
    ASSERT_EQ(tot.read(CounterSlot::Clienti).changed, 0);
    // Bianchi sorts first, so Rossi stands at position 2 while its record is still number 1.
    MasterPlace rossi{2, 1};
    RecCliente loaded = cli.get(1);
    RecCliente r = loaded;
    r.citta = "Roma";
    ASSERT_EQ(master.change(rossi, loaded, r), vb::SaveStatus::Written);
    EXPECT_EQ(tot.read(CounterSlot::Clienti).changed, 0);
    EXPECT_EQ(vb::rtrim(cli.get(1).citta), "Roma");

    // A change of case alone counts: same upper-case key, flag set.
    r.ragsoc1 = "Rossi";
    ASSERT_EQ(master.change(rossi, loaded, r), vb::SaveStatus::Written);
    EXPECT_EQ(keyAt(2), "ROSSI");
    EXPECT_EQ(tot.read(CounterSlot::Clienti).changed, 1);
    (void)at;
}

// A change compares three versions field by field: the copy loaded, the copy edited and what the
// file holds now. Fields changed on one side only are merged; a field changed on both sides gives
// Conflict.
TEST_F(Customers, ChangeKeepsWhatAnotherProgramWroteAndRefusesWhereBothChangedOneField)
{
    ASSERT_TRUE(master.add(named("ROSSI MARIO")));
    // A second archive open on the same file stands in for the other program: what it puts reaches
    // the file without passing through the master or the loaded copy.
    vb::Archive<RecCliente> other{err};
    ASSERT_TRUE(other.open(path("ambrelo.cli")));
    const MasterPlace rossi{1, 1};

    // Another program sets the town while the form changes the telephone.
    RecCliente loaded = cli.get(1);
    RecCliente edited = loaded;
    edited.telefono1 = "06 123456";
    RecCliente theirs = other.get(1);
    theirs.citta = "Roma";
    ASSERT_TRUE(other.put(1, theirs));
    ASSERT_EQ(master.change(rossi, loaded, edited), vb::SaveStatus::Written);
    EXPECT_EQ(vb::rtrim(cli.get(1).citta), "Roma");
    EXPECT_EQ(vb::rtrim(cli.get(1).telefono1), "06 123456");
    EXPECT_EQ(vb::rtrim(loaded.citta), "Roma") << "the loaded copy is what was written";

    // Both change the name: refused, nothing written, the index left alone.
    edited.ragsoc1 = "ROSSI MARIO SRL";
    theirs = other.get(1);
    theirs.ragsoc1 = "ROSSI MARIO SPA";
    ASSERT_TRUE(other.put(1, theirs));
    EXPECT_EQ(master.change(rossi, loaded, edited), vb::SaveStatus::Conflict);
    EXPECT_EQ(vb::rtrim(cli.get(1).ragsoc1), "ROSSI MARIO SPA");
    EXPECT_EQ(keyAt(1), "ROSSI MARIO");

    // Deleting what another program renamed meanwhile is refused too.
    RecCliente stale = loaded;
    EXPECT_EQ(master.markDeleted(rossi, stale), vb::SaveStatus::Conflict);
    EXPECT_EQ(cli.get(1).eliminato, 0);
}

// The return value tells whether a sort was carried out, so false is also the answer when there
// was nothing to do, as with a single entry or a lowered flag.
TEST_F(Customers, SortIsAnOrdinalShellSortThatRunsOnlyWhenFlagged)
{
    // Nothing to sort with one entry: the flag stays set.
    EXPECT_TRUE(master.add(named("solo")));
    EXPECT_FALSE(master.ordinaindice());
    EXPECT_EQ(tot.read(CounterSlot::Clienti).changed, 1);

    // Chosen for the order: "ROSSI" and "rossi" give equal keys, "ROSS" is the beginning of
    // others, and digits and an accented letter stand at the two ends. With "solo" they make 11
    // entries.
    const std::vector<std::string> names = {"ROSSI",   "ROSS",    "rossi", "123 SRL", "Àrgento",
                                            "BIANCHI", "ROSSI A", "ZZ",    "AA",      "B"};
    for (const std::string& n : names)
        EXPECT_TRUE(master.add(named(n)));
    std::vector<long> passes;
    ASSERT_TRUE(master.ordinaindice([&](long pass, long total) {
        passes.push_back(pass);
        EXPECT_EQ(total, 3); // 11 entries: Int(log2 11) = 3 passes
    }));
    EXPECT_EQ(passes, (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(tot.read(CounterSlot::Clienti).changed, 0);
    // Keys are upper case; compared byte by byte on the stored code page, so a shorter name
    // sorts before its longer forms and "À" (0xC0) after every plain letter.
    EXPECT_EQ(keys(), (std::vector<std::string>{"123 SRL", "AA", "B", "BIANCHI", "ROSS", "ROSSI",
                                                "ROSSI", "ROSSI A", "SOLO", "ZZ", "ÀRGENTO"}));
    // Entries move whole: each key still points at its own record.
    for (long p = 1; p <= master.count(); ++p) {
        RecIndice e = src.get(p);
        // The two equal ROSSI keys may stand in either order; what counts is that each leads to a
        // record whose upper-case name matches it.
        EXPECT_EQ(vb::rtrim(e.chiave), vb::ucase(vb::rtrim(cli.get(e.numrec).ragsoc1)));
    }
    EXPECT_FALSE(master.ordinaindice()); // flag clear: nothing to do
}

// The rebuild reads the records and not the old index, so it repairs entries that were lost or
// doubled. It also sorts what it wrote, which is why the flag ends lowered.
TEST_F(Customers, ReorderRebuildsEveryEntryAndSorts)
{
    EXPECT_TRUE(master.add(named("Carlo")));
    EXPECT_TRUE(master.add(named("Anna")));
    auto b = master.add(named("Bruno"));
    RecCliente bruno = cli.get(3);
    EXPECT_EQ(master.markDeleted(*b, bruno), vb::SaveStatus::Written);
    // Damage the index: entry 2 lost and entry 1 written twice.
    EXPECT_TRUE(src.put(2, src.get(1)));
    std::vector<long> steps;
    ASSERT_TRUE(master.riordinaarchivio([&](long step, long) { steps.push_back(step); }));
    EXPECT_EQ(keys(), (std::vector<std::string>{"ANNA", "CARLO", deletionMark + "Bruno"}));
    EXPECT_EQ(src.get(1).numrec, 2);
    EXPECT_EQ(src.get(2).numrec, 1);
    EXPECT_EQ(src.get(3).numrec, 3);
    EXPECT_EQ(tot.read(CounterSlot::Clienti).changed, 0);
    EXPECT_EQ(tot.read(CounterSlot::Clienti).count, 3);
    // The callback restarts its numbering for the sort: three entries make Int(log2 3) = 1 pass,
    // hence the last 1.
    EXPECT_EQ(steps, (std::vector<long>{1, 2, 3, 1})); // three records, then one pass
}

// Two programs adding customers at the same time, each through its own open archives.
TEST_F(MasterFiles, TwoProcessesAddingCustomersAtOnceKeepEveryRecord)
{
    constexpr int perProcess = 400;
    // The archives are opened inside the function, which runs after the fork, so each process has
    // its own open files instead of sharing those inherited from the parent.
    auto addMany = [&](const std::string& tag) {
        vb::Err err;
        vb::Archive<RecCliente> cli(err);
        vb::Archive<RecIndice> src(err);
        CountersFile tot(err);
        if (!cli.open(path("ambrelo.cli")) || !src.open(path("ambrelo.src")) ||
            !tot.open(path("ambrelo.tot")))
            return false;
        MasterArchive<CustomerMaster> customers(cli, src, tot);
        for (int i = 0; i < perProcess; ++i) {
            RecCliente c;
            c.ragsoc1 = tag + std::to_string(i);
            if (!customers.add(c))
                return false;
        }
        return true;
    };

    pid_t child = fork();
    ASSERT_NE(child, -1);
    // _exit leaves the child at once, without the fixture's teardown or GoogleTest's own ending,
    // which belong to the parent. The exit status carries the result, because a failed check in
    // the child would not be seen here.
    if (child == 0)
        _exit(addMany("B") ? 0 : 1);
    const bool parentOk = addMany("A");
    int status = 0;
    // The files are examined only after the child has ended, so the counts below are final.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(parentOk);

    vb::Err err;
    vb::Archive<RecCliente> cli(err);
    vb::Archive<RecIndice> src(err);
    CountersFile tot(err);
    ASSERT_TRUE(cli.open(path("ambrelo.cli")));
    ASSERT_TRUE(src.open(path("ambrelo.src")));
    ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    constexpr long total = 2 * perProcess;
    EXPECT_EQ(tot.read(CounterSlot::Clienti).count, total);
    EXPECT_EQ(cli.records(), total);
    std::set<std::string> names;
    std::set<long> numbers;
    for (long p = 1; p <= total; ++p) {
        RecIndice e = src.get(p);
        numbers.insert(e.numrec);
        // Each entry points at the record it was written with.
        EXPECT_EQ(vb::rtrim(e.chiave), vb::ucase(vb::rtrim(cli.get(e.numrec).ragsoc1))) << p;
        names.insert(vb::rtrim(cli.get(p).ragsoc1));
    }
    // 800 different numbers with 1 as the lowest and 800 as the highest can only be 1 to 800, each
    // once: no record was written over and none is without an entry.
    EXPECT_EQ(numbers.size(), static_cast<size_t>(total));
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), total);
    std::set<std::string> expected;
    for (int i = 0; i < perProcess; ++i) {
        expected.insert("A" + std::to_string(i));
        expected.insert("B" + std::to_string(i));
    }
    // The two tags keep the names apart, so a record lost to the other process would show as a
    // missing name even if the count were right.
    EXPECT_EQ(names, expected);
}

// Carlo is added before Anna so that the sort has an exchange to write; two names already in order
// would give it nothing to fail on.
TEST_F(Customers, AnIndexThatCannotBeWrittenFailsTheSortAndTheReorder)
{
    EXPECT_TRUE(master.add(named("Carlo")));
    EXPECT_TRUE(master.add(named("Anna")));
    // The index open for reading only: every entry write fails.
    src.close();
    ASSERT_TRUE(src.open(path("ambrelo.src"), vb::Access::Read));
    struct Case
    {
        const char* what;
        std::function<bool()> run;
    };
    const Case cases[] = {
        {"sort", [this] { return master.ordinaindice(); }},
        {"reorder", [this] { return master.riordinaarchivio(); }},
    };
    for (const Case& c : cases) {
        // The first case leaves the error set, and the second must be seen to raise its own.
        err.clear();
        EXPECT_FALSE(c.run()) << c.what;
        EXPECT_TRUE(err) << c.what;
        EXPECT_EQ(err.file(), path("ambrelo.src")) << c.what;
        // If the flag were lowered after a failed write, the next sort would decline to run and
        // searches would go on over an unsorted index.
        EXPECT_EQ(tot.read(CounterSlot::Clienti).changed, 1)
            << c.what << ": the index is not taken for sorted";
    }
}

TEST_F(Customers, ARecordWhoseCountCannotBeWrittenIsNotReportedAsAdded)
{
    // Counters on a device that takes the lock but refuses every write.
    ambtest::writesToAFullDevice(tot.file());
    err.clear();
    EXPECT_FALSE(master.add(named("Rossi")));
    EXPECT_EQ(err.code(), vb::ErrorCode::DiskFull);
    // The file named in the error shows that it was the write of the count that failed, not that
    // of the record or its entry.
    EXPECT_EQ(err.file(), path("ambrelo.tot"));
}

// The entries are read in runs of many: an entry is found at either side of a run's end, the
// first one naming the record when two do, none past the count; a count past the end of the
// index reads the missing entries as empty ones, as get() reads them.
TEST_F(Customers, PositionOfFindsTheEntryNamingARecordAcrossRuns)
{
    // Entry p names record 2000 - p, so entry 1 names 1999 and entry 1029 names 971. The last one,
    // 1030, repeats the 976 of entry 1024 to give a duplicate. The index is written directly; no
    // customer records are needed.
    constexpr long entries = 1030;
    for (long p = 1; p <= entries; ++p) {
        RecIndice e;
        e.chiave = "N" + std::to_string(p);
        e.numrec = static_cast<int16_t>(p == entries ? 2000 - 1024 : 2000 - p);
        ASSERT_TRUE(src.put(p, e));
    }
    // ASSERT_TRUE returns from the function it stands in, which here is the lambda: a failure is
    // recorded but the loop below goes on.
    const auto countOf = [&](long n) {
        ASSERT_TRUE(tot.update(CounterSlot::Clienti, [&](amb::records::RecContatore& k) {
            k.count = static_cast<int16_t>(n);
            return true;
        }));
    };
    struct Case
    {
        long count, record, position;
    };
    // Record 976 is found at 1024 and not at its second entry, 1030. Record 975 stands at 1025, so
    // a count of 1024 hides it. Record 0 is named by no written entry, but a count of 1033 takes
    // in three missing ones, read as zero, and the first of them is 1031.
    const Case cases[] = {
        {entries, 2000 - 1, 1},        {entries, 2000 - 1023, 1023},
        {entries, 2000 - 1024, 1024},  {entries, 2000 - 1025, 1025},
        {entries, 2000 - 1029, 1029},  {entries, 7, 0},
        {1024, 2000 - 1025, 0},        {entries, 0, 0},
        {entries + 3, 0, entries + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.record) + " within " + std::to_string(c.count));
        countOf(c.count);
        EXPECT_EQ(master.positionOf(c.record), c.position);
        EXPECT_FALSE(err);
    }
}

// Case and outer spaces of the text do not matter, and the beginning of a name is enough; a text
// that matches none gives 0. The index must be sorted first, as the names are added out of order.
TEST_F(Customers, SearchFindsANameByItsBeginning)
{
    for (const char* n : {"Delta", "Alfa", "Charlie", "Bravo", "Echo"})
        EXPECT_TRUE(master.add(named(n)));
    EXPECT_TRUE(master.ordinaindice());
    EXPECT_EQ(keyAt(master.search("cha")), "CHARLIE");
    EXPECT_EQ(keyAt(master.search(" echo ")), "ECHO");
    EXPECT_EQ(keyAt(master.search("alfa")), "ALFA");
    EXPECT_EQ(master.search("Zulu"), 0);
}

// Unlike search(), a beginning is not enough here: "cha" finds nothing where "charlie" does.
TEST_F(Customers, FindWantsTheWholeNameWithinTheSortedEntriesAsked)
{
    for (const char* n : {"Delta", "Alfa", "Charlie", "Bravo", "Echo"})
        EXPECT_TRUE(master.add(named(n)));
    EXPECT_TRUE(master.ordinaindice());
    RecCliente gone = named("Bravo");
    ASSERT_EQ(master.markDeleted({2, src.get(2).numrec}, gone), vb::SaveStatus::Written);
    // Bz takes over position 2, between Alfa and Charlie, so the entries are still in order
    // without another sort, although the flag is raised.
    EXPECT_TRUE(master.add(named("Bz"))) << "over the deleted Bravo";
    struct Case
    {
        const char* text;
        // How many entries from the start of the index are looked at; -1 means all of them.
        long within;
        const char* key; // null: not found
    };
    // Echo stands at position 5, so a limit of 4 leaves it out, while Delta at 4 is just within
    // it. Bravo is gone because Bz was written over it.
    const Case cases[] = {
        {" charlie ", -1, "CHARLIE"}, {"cha", -1, nullptr},  {"Echo", -1, "ECHO"},
        {"alfa", -1, "ALFA"},         {"", -1, nullptr},     {"Echo", 4, nullptr},
        {"Delta", 4, "DELTA"},        {"Zulu", -1, nullptr}, {"bz", -1, "BZ"},
        {"Bravo", -1, nullptr},
    };
    for (const Case& c : cases) {
        const long p = master.find(c.text, c.within);
        if (c.key)
            EXPECT_EQ(keyAt(p), c.key) << c.text;
        else
            EXPECT_EQ(p, 0) << c.text << " within " << c.within;
    }
    // The assignment inside the call refills gone with Alfa's data and passes that same variable
    // on. The entry at 1 now begins with the deletion mark, so the plain name no longer matches
    // it.
    EXPECT_EQ(master.markDeleted({1, src.get(1).numrec}, gone = named("Alfa")),
              vb::SaveStatus::Written);
    EXPECT_EQ(master.find("alfa"), 0) << "a deleted name is not found";
}

TEST_F(MasterFiles, SortPassesHalveTheGapDownToOne)
{
    // The number of passes is Int(log2 n): 1000 gives 9 (gaps 500 .. 1), 1024 gives 10.
    struct Case
    {
        long n;
        long passes;
    };
    // Gaps are halved with the remainder dropped: 8 gives 4, 2, 1, and 1023 gives 511, 255, 127,
    // 63, 31, 15, 7, 3, 1, nine passes where 1024 needs ten. Each size has its own folder, so no
    // entries are left over from the one before.
    for (Case c : {Case{2, 1}, Case{8, 3}, Case{1000, 9}, Case{1024, 10}, Case{1023, 9}}) {
        std::string dir = path("n" + std::to_string(c.n));
        vb::Err made;
        EXPECT_TRUE(vb::makeFolders(made, dir));
        {
            vb::Err err;
            vb::Archive<RecCliente> cli(err);
            vb::Archive<RecIndice> src(err);
            CountersFile tot(err);
            cli.open(dir + "/ambrelo.cli");
            src.open(dir + "/ambrelo.src");
            tot.open(dir + "/ambrelo.tot");
            // Keys in descending order, written straight into the index.
            for (long i = 1; i <= c.n; ++i) {
                RecIndice e;
                // The keys run from 99999 downwards and all have five digits within these sizes,
                // so comparing them as text gives the same order as comparing them as numbers.
                e.chiave = std::to_string(100000 - i);
                e.numrec = static_cast<int16_t>(i);
                EXPECT_TRUE(src.put(i, e));
            }
            amb::records::RecContatore slot;
            slot.count = static_cast<int16_t>(c.n);
            // The entries were written without the master, so count and flag are set by hand; with
            // the flag down the sort would not run.
            slot.changed = 1;
            EXPECT_TRUE(tot.write(CounterSlot::Clienti, slot));
            MasterArchive<CustomerMaster> master(cli, src, tot);
            long seen = 0;
            EXPECT_TRUE(master.ordinaindice([&](long, long total) { seen = total; }));
            EXPECT_EQ(seen, c.passes) << c.n;
            // Strictly less, since the keys are all different: an entry doubled by a wrong
            // exchange fails here as well as one out of place.
            for (long i = 1; i < c.n; ++i)
                ASSERT_LT(src.get(i).chiave, src.get(i + 1).chiave) << c.n;
        }
    }
}

// The same master code runs with the rules of two other kinds of record. Both use one counters
// file but separate slots, so adding agents leaves the customers' count at 0.
TEST_F(MasterFiles, AgentsReorderUpperCasesDeletedKeysAndSubjectsKeepTheirWholeSixtyCharacterNames)
{
    vb::Err err;
    CountersFile tot(err);
    ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    {
        vb::Archive<RecAgente> age(err);
        vb::Archive<RecIndice> srg(err);
        age.open(path("ambrelo.age"));
        srg.open(path("ambrelo.srg"));
        MasterArchive<AgentMaster> agents(age, srg, tot);
        RecAgente mario;
        mario.nome = "mario";
        EXPECT_TRUE(agents.add(mario));
        RecAgente luigiRecord;
        luigiRecord.nome = "luigi";
        auto luigi = agents.add(luigiRecord);
        RecAgente l = age.get(2);
        EXPECT_EQ(agents.markDeleted(*luigi, l), vb::SaveStatus::Written);
        EXPECT_EQ(srg.get(2).chiave, vb::padRight(deletionMark + "luigi", 40));
        ASSERT_TRUE(agents.riordinaarchivio());
        // Upper case of the mark (255) is 159 in the code page: the key is "ŸLUIGI".
        EXPECT_EQ(vb::rtrim(srg.get(2).chiave), vb::ucase(deletionMark) + "LUIGI");
        EXPECT_EQ(tot.read(CounterSlot::Agenti).count, 2);
        EXPECT_EQ(tot.read(CounterSlot::Clienti).count, 0);
    }
    {
        vb::Archive<RecSoggetto> soc(err);
        vb::Archive<RecIndiceSog> srs(err);
        soc.open(path("ambrelo.soc"));
        srs.open(path("ambrelo.srs"));
        MasterArchive<SubjectMaster> subjects(soc, srs, tot);
        // Exactly the width of the subjects' name field, which leaves no room for a mark in front
        // without losing a character.
        const std::string sixty(60, 'x');
        RecSoggetto subject;
        subject.denominazione = sixty;
        auto at = subjects.add(subject);
        ASSERT_TRUE(at);
        EXPECT_EQ(srs.get(1).chiave, std::string(60, 'X'));
        RecSoggetto s = soc.get(1);
        EXPECT_EQ(subjects.markDeleted(*at, s), vb::SaveStatus::Written);
        // A name that fills the field keeps every character: the deletion flag marks it, and
        // its key begins with the mark.
        EXPECT_EQ(soc.get(1).denominazione, sixty);
        EXPECT_EQ(soc.get(1).eliminato, 1);
        EXPECT_EQ(srs.get(1).chiave, deletionMark + std::string(59, 'x'));
        EXPECT_EQ(subjects.cercanome(), 1);
        EXPECT_EQ(tot.read(CounterSlot::Soggetti).changed, 1);
        RecSoggetto shorter;
        shorter.denominazione = "rossi";
        // append() makes a new record even though the deleted subject could be reused; add() would
        // have taken that one over, as it does for customers.
        auto second = subjects.append(shorter);
        ASSERT_TRUE(second);
        RecSoggetto r = soc.get(2);
        EXPECT_EQ(subjects.markDeleted(*second, r), vb::SaveStatus::Written);
        EXPECT_EQ(vb::rtrim(soc.get(2).denominazione), deletionMark + "rossi");
        ASSERT_TRUE(subjects.riordinaarchivio());
        // The rebuilt keys, in order: both marked.
        EXPECT_EQ(vb::rtrim(srs.get(1).chiave), deletionMark + "rossi");
        // Behind the equal marks "r" comes before "x", so record 2 now stands first and the two
        // places below are crossed: {2, 1} and {1, 2}. Unlike the agents' keys, these keep their
        // lower case when rebuilt.
        EXPECT_EQ(srs.get(1).numero, 2);
        EXPECT_EQ(srs.get(2).chiave, deletionMark + std::string(59, 'x'));
        EXPECT_EQ(srs.get(2).numero, 1);
        // Recovered, both names come back whole.
        RecSoggetto back = soc.get(1);
        EXPECT_EQ(subjects.recover({2, 1}, back), vb::SaveStatus::Written);
        // Here recovery only has to lower the deletion flag, as the name carried no mark; for
        // "rossi" below it also takes the mark off.
        EXPECT_EQ(soc.get(1).denominazione, sixty);
        EXPECT_EQ(srs.get(2).chiave, std::string(60, 'X'));
        RecSoggetto back2 = soc.get(2);
        EXPECT_EQ(subjects.recover({1, 2}, back2), vb::SaveStatus::Written);
        EXPECT_EQ(vb::rtrim(soc.get(2).denominazione), "rossi");
    }
}

} // namespace
