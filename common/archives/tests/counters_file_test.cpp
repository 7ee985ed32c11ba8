#include "common/archives/counters_file.h"

#include "common/archives/tests/company_folder.h"
#include "common/records/name_index.h"
#include "platform/testing/open_descriptor.h"
#include "platform/testing/partial_write.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/archive.h"
#include "platform/vb/change_points.h"
#include "platform/vb/lock.h"
#include "platform/vb/strings.h"
#include "platform/vb/write_order.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace amb::archives;
using amb::archives::testing::CompanyFolder;
using amb::records::CounterSlot;
using amb::records::RecContatore;
using amb::records::RecIndice;

class CountersFileTest : public CompanyFolder
{
protected:
    // A new counters file opened in `tot`, slot `slot` holding a count and a last number of 4
    // (`stored`).
    bool fourCounted(CountersFile& tot, vb::Err& err, CounterSlot slot, RecContatore& stored)
    {
        stored = RecContatore{};
        stored.count = 4;
        stored.lastNumber = 4;
        return CountersFile::create(path("ambrelo.tot"), err) && tot.open(path("ambrelo.tot")) &&
               tot.write(slot, stored);
    }
    // A new counters file opened in `tot` and the receipts file in `ric`, both on the disk, as a
    // save finds them: the counters file's inode, 0 when any of it failed.
    ino_t countersAndReceipts(vb::Err& err, CountersFile& tot, vb::RandomFile& ric)
    {
        struct stat st
        {
        };
        if (!CountersFile::create(path("ambrelo.tot"), err) || !tot.open(path("ambrelo.tot")) ||
            !ric.open(path("ambrelo.ric")) || !vb::flushChanges(err) ||
            ::stat(path("ambrelo.tot").c_str(), &st) != 0)
            return 0;
        return st.st_ino;
    }
};

TEST_F(CountersFileTest, ANewCompanyFileIs600BytesOfZeros)
{
    vb::Err err;
    ASSERT_TRUE(CountersFile::create(path("ambrelo.tot"), err));
    EXPECT_EQ(bytes("ambrelo.tot"), std::string(600, '\0'));
}

TEST_F(CountersFileTest, InsertRaisesTheCountAndSetsTheFlagsOfEachArchive)
{
    vb::Err err;
    CountersFile tot(err);
    ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    RecContatore invoices;
    invoices.count = 4;
    invoices.lastNumber = 17;
    invoices.serial = maxSerial; // the highest serial a Single holds exactly: the next is 1
    EXPECT_TRUE(tot.write(CounterSlot::FattureEmesse, invoices));

    struct Case
    {
        CounterSlot slot;
        long expectedRecord;
        int16_t changed;
        int16_t lastNumber;
        float serial;
    };
    const Case cases[] = {
        {CounterSlot::Clienti, 1, 1, 0, 0},        {CounterSlot::MovimentiMagazzino, 1, 1, 0, 0},
        {CounterSlot::FattureEmesse, 5, 0, 18, 1}, {CounterSlot::FattureRicevute, 1, 0, 0, 1},
        {CounterSlot::Preventivi, 1, 0, 18, 0},
    };
    for (const Case& c : cases) {
        long writtenAt = 0;
        NumberClaim number{18, {}, {}};
        auto added = insertRecord(
            tot, c.slot,
            [&](long n, float) {
                writtenAt = n;
                return true;
            },
            &number);
        ASSERT_TRUE(added) << static_cast<int>(c.slot);
        EXPECT_EQ(added->recordNumber, c.expectedRecord);
        EXPECT_EQ(writtenAt, c.expectedRecord);
        RecContatore after = tot.read(c.slot);
        EXPECT_EQ(after.count, c.expectedRecord);
        EXPECT_EQ(after.changed, c.changed) << static_cast<int>(c.slot);
        EXPECT_EQ(after.lastNumber, c.lastNumber) << static_cast<int>(c.slot);
        EXPECT_EQ(after.serial, c.serial) << static_cast<int>(c.slot);
        EXPECT_EQ(added->serial, c.serial);
    }
    EXPECT_EQ(nextSerial(41.0f), 42.0f);
}

TEST_F(CountersFileTest, TheSerialStartsAgainBeforeASingleStopsCountingAndSkipsLiveDocuments)
{
    struct Case
    {
        float serial;
        float next;
    };
    const Case cases[] = {
        {0, 1},
        {16777214.0f, 16777215.0f},
        {16777215.0f, maxSerial},
        {maxSerial, 1},
        {1.0e9f, 1},  // a serial past the bound
        {-3.0f, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextSerial(c.serial), c.next) << c.serial;

    vb::Err err;
    CountersFile tot(err);
    ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    RecContatore invoices;
    invoices.serial = maxSerial - 1;
    ASSERT_TRUE(tot.write(CounterSlot::FattureEmesse, invoices));
    InsertRules rules = rulesFor(CounterSlot::FattureEmesse);
    // The documents with serials 1 and 2 are still there.
    rules.serialInUse = [](float serial) { return serial == 1.0f || serial == 2.0f; };
    std::vector<float> given;
    for (int i = 0; i < 2; ++i) {
        auto added = insertRecord(tot, CounterSlot::FattureEmesse, rules, [&](long, float serial) {
            given.push_back(serial);
            return true;
        });
        ASSERT_TRUE(added);
    }
    EXPECT_EQ(given, (std::vector<float>{maxSerial, 3.0f}));
    EXPECT_EQ(tot.read(CounterSlot::FattureEmesse).serial, 3.0f);
    EXPECT_EQ(tot.read(CounterSlot::FattureEmesse).count, 2);
}

TEST_F(CountersFileTest, AFailedRecordWriteOrAFullArchiveLeavesTheSlotAlone)
{
    vb::Err err;
    CountersFile tot(err);
    ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    EXPECT_FALSE(insertRecord(tot, CounterSlot::Clienti, [](long, float) { return false; }));
    EXPECT_EQ(tot.read(CounterSlot::Clienti).count, 0);

    RecContatore full;
    full.count = 32767;
    EXPECT_TRUE(tot.write(CounterSlot::Articoli, full));
    bool called = false;
    EXPECT_FALSE(insertRecord(tot, CounterSlot::Articoli, [&](long, float) {
        called = true;
        return true;
    }));
    EXPECT_FALSE(called);
    EXPECT_EQ(tot.read(CounterSlot::Articoli).count, 32767);
}

TEST_F(CountersFileTest, ANegativeCountOfADamagedFileRefusesTheInsertNamingTheFile)
{
    vb::Err err;
    CountersFile tot(err);
    ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    for (const int16_t count : {int16_t{-1}, int16_t{-1285}, int16_t{-32768}}) {
        SCOPED_TRACE(count);
        RecContatore damaged;
        damaged.count = count;
        ASSERT_TRUE(tot.write(CounterSlot::FattureEmesse, damaged));
        bool called = false;
        EXPECT_FALSE(insertRecord(tot, CounterSlot::FattureEmesse, [&](long, float) {
            called = true;
            return true;
        }));
        EXPECT_FALSE(called);
        EXPECT_EQ(err.code(), vb::ErrorCode::BadRecordNumber);
        EXPECT_EQ(err.file(), path("ambrelo.tot"));
        EXPECT_FALSE(slotFull(tot, CounterSlot::FattureEmesse));
        EXPECT_EQ(tot.read(CounterSlot::FattureEmesse).count, count);
        err.clear();
    }
}

// A slot that cannot be read is no zero count: the update leaves it unchanged and unwritten,
// the failure naming the file; readable again, the update goes on from the stored count.
TEST_F(CountersFileTest, AnUpdateOfASlotThatCannotBeReadChangesNothing)
{
    vb::Err err;
    CountersFile tot(err);
    ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    RecContatore stored;
    stored.count = 5;
    ASSERT_TRUE(tot.write(CounterSlot::Clienti, stored));
    const std::string before = bytes("ambrelo.tot");
    ambtest::reopenFor(path("ambrelo.tot"), O_WRONLY); // its reads fail
    bool called = false;
    EXPECT_FALSE(tot.update(CounterSlot::Clienti, [&](RecContatore& c) {
        called = true;
        ++c.count;
        return true;
    }));
    EXPECT_FALSE(called);
    EXPECT_EQ(err.file(), path("ambrelo.tot"));
    EXPECT_EQ(bytes("ambrelo.tot"), before);
    err.clear();
    ASSERT_TRUE(tot.open(path("ambrelo.tot"))); // reads again
    EXPECT_TRUE(tot.update(CounterSlot::Clienti, [](RecContatore& c) {
        ++c.count;
        return true;
    }));
    EXPECT_EQ(tot.read(CounterSlot::Clienti).count, 6);
}

auto members(const RecContatore& c)
{
    return std::tuple{c.count, c.changed, c.deleted, c.lastNumber, c.serial};
}

// A write of the slot that fails after some of its bytes reached the file counts as written only
// when what every reader takes from it is there: the count the update raised. An update that
// raised no count (a flag, the last number) and whose write failed is not written, whatever of
// its bytes landed; nor is a raised count that did not land.
TEST_F(CountersFileTest, AFailedSlotWriteCountsAsWrittenOnlyWhenTheCountItRaisedLanded)
{
    struct Case
    {
        const char* what;
        bool raise;  // the update raises the count (and sets the last number)
        int landing; // bytes of the slot that reach the file before the write fails
        bool written;
        int again = -1; // bytes of the slot's whole write after it that land before it fails too
    };
    const Case cases[] = {
        {"the raised count landed", true, 2, true},
        {"the raised count landed, its whole write after it failed", true, 2, false, 0},
        {"the raised count did not land", true, 0, false},
        {"no count raised, the count's bytes landed", false, 2, false},
        {"no count raised, nothing landed", false, 0, false},
    };
    constexpr auto slot = CounterSlot::FattureEmesse;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vb::Err err;
        CountersFile tot(err);
        RecContatore stored;
        ASSERT_TRUE(fourCounted(tot, err, slot, stored));
        RecContatore wanted = stored;
        wanted.lastNumber = 9;
        if (c.raise)
            wanted.count = 5;
        bool ok = false;
        {
            const ambtest::LandsThenFails failing(tot.file(), static_cast<long>(slot), c.landing);
            std::optional<ambtest::LandsThenFails> again;
            if (c.again >= 0)
                again.emplace(tot.file(), static_cast<long>(slot), c.again, 2);
            ok = tot.update(slot, [&](RecContatore& s) {
                s = wanted;
                return true;
            });
            EXPECT_TRUE(failing.happened());
            if (again) {
                EXPECT_TRUE(again->happened());
            }
        }
        EXPECT_EQ(ok, c.written);
        EXPECT_EQ(members(tot.read(slot)), members(c.written ? wanted : stored));
        // A write counted as written leaves no failure; one that is not is told.
        EXPECT_EQ(static_cast<bool>(err), !c.written);
        err.clear();
    }
}

// The flush of one file fails, as on a disk that could not write its bytes back: the file is
// told by its inode, since the layer flushes a descriptor of its own for the files it keeps.
ino_t failingInode = 0;

bool failsFlush(int descriptor)
{
    struct stat st
    {
    };
    return ::fstat(descriptor, &st) == 0 && st.st_ino == failingInode;
}

// A count is done only once it is on the disk: an update whose count cannot be flushed, or whose
// barrier before it cannot flush what the count covers, fails naming the file it could not put
// on the disk, and the slot holds what it held, for the caller's own to go back with it.
TEST_F(CountersFileTest, AnUpdateWhoseCountOrWhatItCoversCannotBeFlushedFailsAndLeavesTheSlot)
{
    struct Case
    {
        const char* what;
        const char* failing; // the file whose flush fails
    };
    const Case cases[] = {
        {"the count's own flush", "ambrelo.tot"},
        {"the flush of the record the count covers", "ambrelo.fte"},
    };
    constexpr auto slot = CounterSlot::FattureEmesse;
    const bool flushed = vb::setFlushes(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vb::Err err;
        CountersFile tot(err);
        RecContatore stored;
        ASSERT_TRUE(fourCounted(tot, err, slot, stored));
        vb::RandomFile fte(err, 10);
        ASSERT_TRUE(fte.open(path("ambrelo.fte")));
        ASSERT_TRUE(fte.write(5, "fattura"));
        struct stat st
        {
        };
        ASSERT_EQ(::stat(path(c.failing).c_str(), &st), 0);
        failingInode = st.st_ino;
        const vb::FlushFault before = vb::setFlushFault(failsFlush);
        bool putBack = false;
        const bool ok = tot.update(
            slot,
            [](RecContatore& s) {
                ++s.count;
                s.lastNumber = 5;
                return true;
            },
            [&] { putBack = true; });
        vb::setFlushFault(before);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(putBack);
        EXPECT_EQ(members(tot.read(slot)), members(stored));
        EXPECT_TRUE(static_cast<bool>(err));
        EXPECT_NE(err.file().find(c.failing), std::string::npos) << err.file();
        err.clear();
    }
    vb::setFlushes(flushed);
}

// The disk refuses, after the count's flush, the write that would put the slot back: the slot
// holds what the update wrote, and the file says so until a write of the slot succeeds, so that
// a caller putting back what it wrote elsewhere puts the slot back too or names it.
bool refusesWrites = false;

int refusesWrite(int descriptor, const char*)
{
    struct stat st
    {
    };
    return refusesWrites && descriptor >= 0 && ::fstat(descriptor, &st) == 0 &&
                   st.st_ino == failingInode
               ? EIO
               : 0;
}

bool failsFlushThenRefusesWrites(int descriptor)
{
    const bool fails = failsFlush(descriptor);
    refusesWrites = refusesWrites || fails;
    return fails;
}

TEST_F(CountersFileTest, ASlotWhosePutBackFailsIsToldAsNotAsBeforeUntilItIsWrittenAgain)
{
    constexpr auto slot = CounterSlot::FattureEmesse;
    const bool flushed = vb::setFlushes(true);
    vb::Err err;
    CountersFile tot(err);
    RecContatore stored;
    ASSERT_TRUE(fourCounted(tot, err, slot, stored));
    struct stat st
    {
    };
    ASSERT_EQ(::stat(path("ambrelo.tot").c_str(), &st), 0);
    failingInode = st.st_ino;
    refusesWrites = false;
    const vb::FlushFault flushBefore = vb::setFlushFault(failsFlushThenRefusesWrites);
    const vb::ChangeFault changeBefore = vb::setChangeFault(refusesWrite);
    const auto raise = [](RecContatore& s) {
        ++s.count;
        return true;
    };
    EXPECT_FALSE(tot.update(slot, raise));
    vb::setChangeFault(changeBefore);
    vb::setFlushFault(flushBefore);
    refusesWrites = false;
    EXPECT_TRUE(static_cast<bool>(err));
    EXPECT_NE(err.file().find("ambrelo.tot"), std::string::npos) << err.file();
    err.clear();
    EXPECT_FALSE(tot.slotAsBefore(slot));
    EXPECT_EQ(tot.read(slot).count, 5) << "the count the update wrote";
    EXPECT_TRUE(tot.slotAsBefore(CounterSlot::Clienti));
    ASSERT_TRUE(tot.putBack(slot, stored));
    EXPECT_TRUE(tot.slotAsBefore(slot));
    EXPECT_EQ(members(tot.read(slot)), members(stored));
    vb::setFlushes(flushed);
}

// The slot as it stands at every length the file can have around it gives what the whole
// record's read gives: bytes the end of the file cuts off read as zero, a slot past the end as
// zeros, neither an error; a read that fails gives an empty slot, the error naming the file.
TEST_F(CountersFileTest, ASlotReadsAsTheWholeRecordReadGivesIt)
{
    vb::Err err;
    CountersFile tot(err);
    ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    RecContatore stored;
    stored.count = 0x0403;
    stored.changed = 1;
    stored.deleted = 1;
    stored.lastNumber = 0x0201;
    stored.serial = 7;
    constexpr auto slot = CounterSlot::Fornitori; // bytes 12 to 23
    for (const long length : {24L, 23L, 19L, 13L, 12L, 0L}) {
        SCOPED_TRACE(length);
        ASSERT_TRUE(tot.write(slot, stored));
        ASSERT_EQ(::truncate(path("ambrelo.tot").c_str(), length), 0);
        RecContatore whole;
        static_cast<void>(tot.read(slot, whole));
        EXPECT_EQ(members(tot.read(slot)), members(whole));
        if (length == 24) {
            EXPECT_EQ(members(tot.read(slot)), members(stored));
        }
        EXPECT_FALSE(err);
    }
    ASSERT_TRUE(tot.write(slot, stored));
    ambtest::reopenFor(path("ambrelo.tot"), O_WRONLY); // its reads fail
    EXPECT_EQ(members(tot.read(slot)), members(RecContatore{}));
    EXPECT_EQ(err.file(), path("ambrelo.tot"));
    EXPECT_EQ(err.record(), static_cast<long>(slot));
}

// Two programs inserting into one archive at the same time through the protocol.
TEST_F(CountersFileTest, TwoProcessesInsertingAtOnceNeverTakeTheSameRecord)
{
    {
        vb::Err err;
        ASSERT_TRUE(CountersFile::create(path("ambrelo.tot"), err));
    }
    constexpr int perProcess = 1000;
    auto insertMany = [&](const std::string& tag) {
        vb::Err err;
        CountersFile tot(err);
        vb::Archive<RecIndice> archive(err);
        if (!tot.open(path("ambrelo.tot")) || !archive.open(path("ambrelo.src")))
            return false;
        for (int i = 0; i < perProcess; ++i) {
            RecIndice entry;
            entry.chiave = tag + std::to_string(i);
            auto added = insertRecord(tot, CounterSlot::Clienti, [&](long n, float) {
                entry.numrec = static_cast<int16_t>(n);
                return archive.put(n, entry);
            });
            if (!added)
                return false;
        }
        return true;
    };

    const auto done = ambtest::inTwoProcesses(
        [&](int process) { return insertMany(process == 1 ? "A" : "B"); });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);

    vb::Err err;
    CountersFile tot(err);
    vb::Archive<RecIndice> archive(err);
    ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    ASSERT_TRUE(archive.open(path("ambrelo.src")));
    EXPECT_EQ(tot.read(CounterSlot::Clienti).count, 2 * perProcess);
    std::set<std::string> keys;
    for (long n = 1; n <= 2 * perProcess; ++n) {
        RecIndice entry = archive.get(n);
        EXPECT_EQ(entry.numrec, n);
        keys.insert(vb::rtrim(entry.chiave));
    }
    EXPECT_EQ(keys.size(), static_cast<size_t>(2 * perProcess));
    EXPECT_EQ(archive.records(), 2 * perProcess);
}

} // namespace

namespace {

// An update of a slot the file already holds (the issued invoices' insert inside the stamp
// lock) runs under the lock held: it neither waits for itself nor ends the outer lock, which
// another open file still finds taken after the inner update returned.
TEST_F(CountersFileTest, AnUpdateInsideAnotherOfTheSameSlotKeepsTheOuterLock)
{
    vb::Err err;
    CountersFile tot(err);
    ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    vb::Archive<RecContatore> other(err);
    ASSERT_TRUE(other.open(path("ambrelo.tot")));
    const long slot = static_cast<long>(CounterSlot::FattureEmesse);
    bool innerRan = false;
    bool heldAfterInner = false;
    const bool ok = tot.update(CounterSlot::FattureEmesse, [&](RecContatore&) {
        innerRan = insertRecord(tot, CounterSlot::FattureEmesse, [](long, float) { return true; })
                       .has_value();
        vb::Err probeErr;
        vb::RandomFile probe(probeErr, RecContatore::length);
        if (!probe.open(path("ambrelo.tot")))
            return false;
        heldAfterInner = !vb::FileLock(probe, (slot - 1) * RecContatore::length,
                                       RecContatore::length, vb::LockWait{1, 0})
                              .locked() &&
                         probeErr.code() == vb::ErrorCode::PermissionDenied;
        return false;
    });
    EXPECT_FALSE(ok); // the outer change writes nothing
    EXPECT_TRUE(innerRan);
    EXPECT_TRUE(heldAfterInner);
    EXPECT_EQ(tot.read(CounterSlot::FattureEmesse).count, 1);
    // Once the outer update ends, the slot is free again.
    EXPECT_TRUE(vb::lockRecord(other, slot, vb::LockWait{1, 0}).locked());
}

// A slot held from outside an update keeps its lock through every update and insert of it made
// meanwhile, which run under it, until release() or close().
TEST_F(CountersFileTest, AHeldSlotStaysLockedThroughItsUpdatesUntilReleased)
{
    vb::Err err;
    CountersFile tot(err);
    ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    vb::Archive<RecContatore> other(err);
    ASSERT_TRUE(other.open(path("ambrelo.tot")));
    const long slot = static_cast<long>(CounterSlot::MovimentiMagazzino);
    auto lockedElsewhere = [&] {
        vb::Err probe;
        vb::Archive<RecContatore> desk(probe);
        if (!desk.open(path("ambrelo.tot")))
            return false;
        const bool free = vb::lockRecord(desk, slot, vb::LockWait{1, 0}).locked();
        probe.dismiss("the lock's answer is what is looked at");
        return !free;
    };
    for (const bool byClose : {false, true}) {
        SCOPED_TRACE(byClose ? "close" : "release");
        ASSERT_TRUE(tot.isOpen() || tot.open(path("ambrelo.tot")));
        ASSERT_TRUE(tot.hold(CounterSlot::MovimentiMagazzino));
        ASSERT_TRUE(tot.hold(CounterSlot::MovimentiMagazzino)); // held already
        EXPECT_TRUE(lockedElsewhere());
        EXPECT_TRUE(insertRecord(tot, CounterSlot::MovimentiMagazzino,
                                 [](long, float) { return true; })
                        .has_value());
        EXPECT_TRUE(tot.update(CounterSlot::MovimentiMagazzino, [](RecContatore& r) {
            r.lastNumber = 4;
            return true;
        }));
        EXPECT_TRUE(lockedElsewhere()) << "an update ended the hold";
        if (byClose)
            tot.close();
        else
            tot.release();
        EXPECT_FALSE(lockedElsewhere());
    }
    EXPECT_TRUE(vb::lockRecord(other, slot, vb::LockWait{1, 0}).locked());
    EXPECT_EQ(other.get(slot).count, 2);
}

} // namespace

namespace {

// What the order point was told of the counters file ('W' a write, 'F' a flush) and of any
// other file ('w', 'f'), in order.
std::string toldOfTot;
ino_t totInode = 0;

void tellOfTot(int descriptor, vb::OrderEvent event)
{
    struct stat st
    {
    };
    if (::fstat(descriptor, &st) != 0 || S_ISDIR(st.st_mode))
        return;
    const bool isTot = st.st_ino == totInode;
    toldOfTot += event == vb::OrderEvent::Writing ? (isTot ? 'W' : 'w') : (isTot ? 'F' : 'f');
}

// A count made inside another update's change (a document's movements inside the document's
// count) and the outer count written next wait for the disk once, the first never on the disk
// after the second; anything written between them, or an outer change that writes nothing,
// puts the first count on the disk on its own before the save goes on.
TEST_F(CountersFileTest, ACountInsideAnotherWaitsForTheDiskWithItUnlessAChangeComesBetween)
{
    struct Case
    {
        const char* what;
        bool writeBetween;
        bool outerWrites;
        const char* told;
    };
    const Case cases[] = {
        {"the outer count next", false, true, "WWF"},
        {"a record written between", true, true, "WFwfWF"},
        {"the outer change writing nothing", false, false, "WF"},
    };
    const bool flushed = vb::setFlushes(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vb::Err err;
        CountersFile tot(err);
        vb::RandomFile ric(err, 10);
        totInode = countersAndReceipts(err, tot, ric);
        ASSERT_NE(totInode, 0u);
        toldOfTot.clear();
        const vb::OrderPoint before = vb::setOrderPoint(&tellOfTot);
        const bool ok = tot.update(CounterSlot::RicevuteFiscali, [&](RecContatore& s) {
            const bool inner = tot.update(CounterSlot::MovimentiMagazzino, [](RecContatore& m) {
                m.count = 3;
                return true;
            });
            if (!inner || (c.writeBetween && !ric.write(1, "ricevuta")))
                return false;
            s.count = 1;
            return c.outerWrites;
        });
        const std::string byTheUpdate = toldOfTot;
        // After the update nothing is owed: a barrier now flushes nothing of the counters file.
        ASSERT_TRUE(vb::flushChanges(err));
        vb::setOrderPoint(before);
        EXPECT_EQ(ok, c.outerWrites);
        EXPECT_EQ(byTheUpdate, c.told);
        EXPECT_EQ(toldOfTot, c.told);
        EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 3);
        EXPECT_EQ(tot.read(CounterSlot::RicevuteFiscali).count, c.outerWrites ? 1 : 0);
    }
    vb::setFlushes(flushed);
}

// An inner count whose flush fails at the next change fails that change only: what the save
// then puts back is written.
TEST_F(CountersFileTest, AnInnerCountThatCannotBeFlushedFailsTheChangeAfterItAndNoOther)
{
    const bool flushed = vb::setFlushes(true);
    vb::Err err;
    CountersFile tot(err);
    vb::RandomFile ric(err, 10);
    failingInode = countersAndReceipts(err, tot, ric);
    ASSERT_NE(failingInode, 0u);
    const vb::FlushFault before = vb::setFlushFault(failsFlush);
    bool changeFailed = false;
    bool putBack = false;
    const bool ok = tot.update(CounterSlot::RicevuteFiscali, [&](RecContatore& s) {
        if (!tot.update(CounterSlot::MovimentiMagazzino, [](RecContatore& m) {
                m.count = 3;
                return true;
            }))
            return false;
        changeFailed = !ric.write(1, "ricevuta");
        err.dismiss("the write refused is the one the test looks at");
        putBack = ric.write(1, "vuota");
        s.count = 1;
        return false;
    });
    vb::setFlushFault(before);
    vb::setFlushes(flushed);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(changeFailed);
    EXPECT_TRUE(putBack) << err.description();
    EXPECT_EQ(ric.read(1), std::string("vuota").append(5, '\0'));
}

} // namespace
