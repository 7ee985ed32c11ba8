// The reorder of an invoice archive pair on small archives: the order of the keys, the deleted
// documents dropped, the second records reset or kept byte for byte, the copies, the files it
// replaces let go, and a failure that leaves archives and count as they were.

#include "common/archives/invoice_reorder.h"
#include "common/archives/tests/company_folder.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/files.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace amb::archives;
using amb::records::CounterSlot;
using amb::records::RecContatore;
using amb::records::RecFattura;
using amb::records::RecFattura2;

// A second record in an older layout: every byte set, the marker not 999.
std::string oldSecond(char fill)
{
    // The fill covers the whole record first and the marker is set over it, so the marker reads 7,
    // low byte first, whatever the fill.
    std::string b(RecFattura2::length, fill);
    b[0] = 7;
    b[1] = 0;
    // These bytes run from 87 up to 250, then from 0 to 84: 249 bytes against a period of 251, so
    // no value repeats and a range copied one byte off differs at each position.
    for (size_t i = 338; i < 587; ++i)
        b[i] = static_cast<char>(i % 251);
    return b;
}

// The ranges checked join without gap or overlap: 2 + 96 + 32 + 160 + 48 + 249 + 251 = 838. The
// fill 0x41 is neither a zero nor a blank, so a byte the reset skipped fails its range.
TEST(Pulisciestr, ResetsTheLayoutAndKeepsBytes338To586)
{
    const std::string stored = oldSecond('\x41');
    const std::string out = pulisciestr(stored);
    ASSERT_EQ(out.size(), 838u);
    // Low byte first, E7 03 is 3 * 256 + 231.
    EXPECT_EQ(out.substr(0, 2), std::string("\xE7\x03", 2)); // 999
    EXPECT_EQ(out.substr(2, 96), std::string(96, '\0'));
    EXPECT_EQ(out.substr(98, 32), std::string(32, ' '));
    EXPECT_EQ(out.substr(130, 160), std::string(160, '\0'));
    EXPECT_EQ(out.substr(290, 48), std::string(48, ' '));
    EXPECT_EQ(out.substr(338, 249), stored.substr(338, 249));
    EXPECT_EQ(out.substr(587, 251), std::string(251, ' '));
}

// A key is ten characters of the sort field and then the record number in seven digits, so
// comparing keys as text sorts by the field and settles ties by stored position. The leading zeros
// put 7 before 12, which as bare text would come the other way round. Order 0 takes the invoice
// number, 1 the registration date, 2 the protocol.
TEST(ReorderKey, TableOfKeys)
{
    struct Case
    {
        const char* numero;
        const char* data;
        double protocollo;
        int ordine;
        long record;
        const char* key;
    };
    // A5 does not start with a digit and counts as 0. A date is filled with two blanks to ten
    // characters, and a missing one gives ten blanks, so undated invoices sort first. Of the
    // protocol 123456789012 the last ten digits stay, 3456789012, and it sorts by those.
    const Case cases[] = {
        {"7", "", 0, 0, 3, "00000000070000003"},
        {"12", "", 0, 0, 1, "00000000120000001"},
        {"A5", "", 0, 0, 2, "00000000000000002"},
        {"", "20240315", 0, 1, 9, "20240315  0000009"},
        {"", "", 0, 1, 4, "          0000004"},
        {"", "", 42, 2, 5, "00000000420000005"},
        {"", "", 123456789012, 2, 6, "34567890120000006"},
    };
    for (const Case& c : cases) {
        RecFattura f;
        f.numero = c.numero;
        f.dataregistrazione = c.data;
        f.protocollo = c.protocollo;
        EXPECT_EQ(chiaveRiordino(f, c.ordine, c.record), c.key) << c.key;
    }
}

// Builds two archives in which the header and the second record of an invoice share the same
// position, and the counter slot that says how many records count. Putting records leaves the slot
// alone, so a test calls setCount as well.
class InvoiceReorderTest : public amb::archives::testing::CompanyFolder
{
protected:
    // Invoice n with its protocol, deletion flag and a second record.
    void put(long n, double protocollo, int eliminata, const std::string& second)
    {
        RecFattura f;
        f.numero = std::to_string(n);
        f.protocollo = protocollo;
        f.eliminata = static_cast<int16_t>(eliminata);
        writeRecord("ambrelo.ftr", n, f);
        std::string all = bytes("ambrelo.f2r");
        // The resize also cuts off whatever lies past record n, so invoices must be put in
        // ascending order. For n = 3 the file becomes 2514 bytes and the record goes to offset
        // 1676. A second record of another length than 838 would shift the file's end.
        all.resize(static_cast<size_t>(n) * 838, '\0');
        all.replace(static_cast<size_t>(n - 1) * 838, 838, second);
        putBytes("ambrelo.f2r", all);
    }
    InvoiceReorder byProtocol() const
    {
        // The key function fixes order 2, the protocol. With this reset mode a second record in an
        // older layout goes through pulisciestr, while one in the current layout moves unchanged.
        return {path("ambrelo.ftr"),
                path("ambrelo.f2r"),
                path("ambrelo.$$$"),
                path("ambrelo.$2$"),
                CounterSlot::FattureRicevute,
                [](const RecFattura& f, long n) { return chiaveRiordino(f, 2, n); },
                SecondReset::Pulisciestr};
    }
    // The path carries n, so a second record can still be matched to its invoice after it has
    // moved.
    std::string current(long n)
    {
        RecFattura2 r;
        amb::records::azzeraest(r);
        r.percorsopdf = "C:\\pdf\\" + std::to_string(n) + ".pdf";
        return vb::encodeRecord(r);
    }
    void setCount(int count)
    {
        vb::Err err;
        CountersFile tot(err);
        ASSERT_TRUE(tot.open(path("ambrelo.tot")));
        ASSERT_TRUE(
            tot.write(CounterSlot::FattureRicevute, RecContatore{static_cast<int16_t>(count)}));
    }
    int count()
    {
        // Reads the slot through the file's name and not through the CountersFile a test holds
        // open.
        return readRecord<RecContatore>("ambrelo.tot",
                                        static_cast<long>(CounterSlot::FattureRicevute))
            .count;
    }
};

// The keys sort as protocol 10 record 3, 10 record 5, 20 record 4 and 30 record 1. Record 2 would
// fall between 3 and 5 if its deletion flag were ignored.
TEST_F(InvoiceReorderTest, OrdersByKeyDropsTheDeletedAndWritesTheCountLast)
{
    put(1, 30, 0, current(1));
    put(2, 10, 1, current(2)); // deleted
    put(3, 10, 0, oldSecond('\x55'));
    put(4, 20, 0, current(4));
    put(5, 10, 0, current(5)); // equal protocol: after 3
    setCount(5);
    const std::string before1 = bytes("ambrelo.ftr");
    const std::string before2 = bytes("ambrelo.f2r");

    vb::Err err;
    CountersFile tot(err);
    ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    std::vector<long> seen;
    int closed = 0;
    int opened = 0;
    const auto done = riordinaFatture(
        tot, byProtocol(), 5, [&](long i) { seen.push_back(i); }, [&] { ++closed; },
        [&] { ++opened; });
    ASSERT_TRUE(done) << done.err.description();
    EXPECT_EQ(done.kept, 4);
    EXPECT_EQ(count(), 4);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(opened, 1);
    // The deleted record still counts as a step while keys are made, but not while records are
    // rewritten.
    EXPECT_EQ(seen.size(), 9u); // five keys, four rewritten

    // Place i of the new archive must hold old record order[i - 1]. For i = 1 that is record 3, so
    // the new header bytes 0 to 521 equal the old bytes 1044 to 1565.
    const long order[] = {3, 5, 4, 1};
    for (long i = 1; i <= 4; ++i) {
        const long r = order[i - 1];
        SCOPED_TRACE(r);
        EXPECT_EQ(bytes("ambrelo.ftr").substr(static_cast<size_t>(i - 1) * 522, 522),
                  before1.substr(static_cast<size_t>(r - 1) * 522, 522));
        const std::string second =
            bytes("ambrelo.f2r").substr(static_cast<size_t>(i - 1) * 838, 838);
        const std::string old = before2.substr(static_cast<size_t>(r - 1) * 838, 838);
        EXPECT_EQ(second, r == 3 ? pulisciestr(old) : old);
    }
    // Record 5 stays as it was; the copies hold the archives as they were.
    EXPECT_EQ(bytes("ambrelo.ftr").substr(4 * 522), before1.substr(4 * 522));
    // The archive is not shortened: it keeps 5 * 522 = 2610 bytes, and the count of 4 alone leaves
    // the last record out.
    EXPECT_EQ(bytes("ambrelo.ftr").size(), before1.size());
    EXPECT_EQ(bytes("ambrelo.$$$"), before1);
    EXPECT_EQ(bytes("ambrelo.$2$"), before2);
}

// The protocols 30 and 10 make the new order 2, 1, so headers left in their rewritten state would
// differ from the bytes saved before the reorder.
TEST_F(InvoiceReorderTest, AFailureOfTheSecondRecordsPutsTheHeadersBackAndKeepsTheCount)
{
    put(1, 30, 0, current(1));
    put(2, 10, 0, current(2));
    setCount(2);
    const std::string before1 = bytes("ambrelo.ftr");
    vb::Err err;
    CountersFile tot(err);
    ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    // The second records' file turns into a folder once read: their write fails.
    const auto done = riordinaFatture(tot, byProtocol(), 2, {},
                                      [&] {
                                          vb::Err e;
                                          // A failing ASSERT in here returns from the lambda
                                          // alone, and the reorder then carries on.
                                          ASSERT_TRUE(vb::deleteFile(e, path("ambrelo.f2r")));
                                          ASSERT_TRUE(vb::makeFolder(e, path("ambrelo.f2r")));
                                      },
                                      {});
    EXPECT_FALSE(done);
    EXPECT_EQ(done.fase, 4);
    EXPECT_NE(done.err.file().find("ambrelo.f2r"), std::string::npos);
    EXPECT_TRUE(done.notRestored.empty());
    EXPECT_EQ(bytes("ambrelo.ftr"), before1);
    EXPECT_EQ(count(), 2);
}

// Both copies are made before either archive is rewritten, so a failure at this phase has nothing
// to put back. The folder under the copy's name is what makes the copy fail.
TEST_F(InvoiceReorderTest, AFailedCopyChangesNothing)
{
    put(1, 30, 0, current(1));
    put(2, 10, 0, current(2));
    setCount(2);
    const std::string before1 = bytes("ambrelo.ftr");
    vb::Err err;
    ASSERT_TRUE(vb::makeFolder(err, path("ambrelo.$2$")));
    CountersFile tot(err);
    ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    const auto done = riordinaFatture(tot, byProtocol(), 2, {}, {}, {});
    EXPECT_EQ(done.fase, 2);
    EXPECT_NE(done.err.file().find("ambrelo.$2$"), std::string::npos);
    EXPECT_EQ(bytes("ambrelo.ftr"), before1);
    EXPECT_EQ(count(), 2);
}

// The headers are copied first. When that fails the second copy is not attempted, so the one from
// an earlier reorder survives.
TEST_F(InvoiceReorderTest, AFailedCopyOfTheHeadersLeavesTheOtherCopyAsItWas)
{
    put(1, 30, 0, current(1));
    put(2, 10, 0, current(2));
    setCount(2);
    const std::string before1 = bytes("ambrelo.ftr");
    putBytes("ambrelo.$2$", "a copy of an earlier reorder");
    vb::Err err;
    ASSERT_TRUE(vb::makeFolder(err, path("ambrelo.$$$")));
    CountersFile tot(err);
    ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    const auto done = riordinaFatture(tot, byProtocol(), 2, {}, {}, {});
    EXPECT_EQ(done.fase, 2);
    EXPECT_NE(done.err.file().find("ambrelo.$$$"), std::string::npos);
    EXPECT_EQ(bytes("ambrelo.$2$"), "a copy of an earlier reorder");
    EXPECT_EQ(bytes("ambrelo.ftr"), before1);
    EXPECT_EQ(count(), 2);
}

TEST_F(InvoiceReorderTest, AReorderOverFilesThatExistLetsGoOfEveryFileItReplaced)
{
    put(1, 30, 0, current(1));
    put(2, 10, 0, current(2));
    setCount(2);
    vb::Err err;
    CountersFile tot(err);
    ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    const auto openFiles = [] {
        // Counts the process's open descriptors through Linux's /proc. The iterator's own
        // descriptor is in both counts, so it cancels out when they are compared.
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                             std::filesystem::directory_iterator());
    };
    // The first reorder makes the copies; the second replaces all four files.
    ASSERT_TRUE(riordinaFatture(tot, byProtocol(), 2, {}, {}, {}));
    const std::string once1 = bytes("ambrelo.ftr");
    const std::string once2 = bytes("ambrelo.f2r");
    // Taken after the first reorder, so the comparison covers just the run in which all four files
    // already exist.
    const auto held = openFiles();
    ASSERT_TRUE(riordinaFatture(tot, byProtocol(), 2, {}, {}, {}));
    EXPECT_EQ(openFiles(), held);
    EXPECT_EQ(bytes("ambrelo.$$$"), once1);
    EXPECT_EQ(bytes("ambrelo.$2$"), once2);
    EXPECT_EQ(bytes("ambrelo.ftr"), once1); // already in order
    EXPECT_EQ(bytes("ambrelo.f2r"), once2);
    EXPECT_EQ(count(), 2);
}

TEST_F(InvoiceReorderTest, AnArchiveThatCannotBeReadStopsTheLoadingNamingIt)
{
    // The two archives are read at once: of two failures, the headers' is the one told.
    struct Case
    {
        bool headers;
        bool seconds;
        const char* named;
    };
    const Case cases[] = {{false, true, "ambrelo.ftr"},
                          {true, false, "ambrelo.f2r"},
                          {false, false, "ambrelo.ftr"}};
    put(1, 30, 0, current(1));
    put(2, 10, 0, current(2));
    setCount(2);
    const std::string before1 = bytes("ambrelo.ftr");
    const std::string before2 = bytes("ambrelo.f2r");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        vb::Err err;
        // Each case starts from both archives whole, since the one before deleted at least one of
        // them.
        putBytes("ambrelo.ftr", before1);
        putBytes("ambrelo.f2r", before2);
        if (!c.headers) {
            ASSERT_TRUE(vb::deleteFile(err, path("ambrelo.ftr")));
        }
        if (!c.seconds) {
            ASSERT_TRUE(vb::deleteFile(err, path("ambrelo.f2r")));
        }
        CountersFile tot(err);
        ASSERT_TRUE(tot.open(path("ambrelo.tot")));
        std::vector<long> seen;
        const auto done =
            riordinaFatture(tot, byProtocol(), 2, [&](long i) { seen.push_back(i); }, {}, {});
        EXPECT_EQ(done.fase, 1);
        EXPECT_NE(done.err.file().find(c.named), std::string::npos);
        // No progress is reported and no copy begun until both archives have loaded.
        EXPECT_TRUE(seen.empty());
        EXPECT_FALSE(exists(path("ambrelo.$$$")));
        EXPECT_FALSE(exists(path("ambrelo.$2$")));
        if (c.seconds) {
            EXPECT_EQ(bytes("ambrelo.f2r"), before2);
        }
        if (c.headers) {
            EXPECT_EQ(bytes("ambrelo.ftr"), before1);
        }
        EXPECT_EQ(count(), 2);
    }
}

// Another desk stores an invoice while the reorder works on the archives it read: the reorder
// holds the slot from its first read to its write of the count, so the store waits for it and
// then lands after the live invoices, counted; none is lost under the archives renamed in or
// left out by the count. The other desk writes by the files' names, under the slot's lock.
TEST_F(InvoiceReorderTest, AnInvoiceAnotherDeskStoresDuringTheReorderIsKeptAndCounted)
{
    put(1, 30, 0, current(1));
    put(2, 10, 1, current(2)); // deleted
    put(3, 20, 0, current(3));
    setCount(3);
    const std::string reading = path("reading"), stored = path("stored");
    // Slots are numbered from 1, so the byte offset of a slot is its number less one, times the
    // record length.
    const long slotAt =
        (static_cast<long>(CounterSlot::FattureRicevute) - 1) * RecContatore::length;
    // Process 2 is the desk that stores, the other one reorders. Each hands back one bool, so
    // every check made inside has to end up in that result.
    const auto desks = ambtest::inTwoProcesses([&](int process) {
        vb::Err err;
        CountersFile t(err);
        if (!t.open(path("ambrelo.tot")))
            return false;
        if (process == 2) {
            if (!ambtest::waitForStep(reading))
                return false;
            // The number n is handed out under the slot's lock. After the reorder the count is 2,
            // so n is 3; a store that did not wait would get 4, past the count the reorder then
            // writes.
            const auto added = insertRecord(t, CounterSlot::FattureRicevute, [&](long n, float) {
                RecFattura f;
                f.numero = "NUOVA";
                // Lower than every other protocol: had the reorder taken this invoice in, it would
                // stand first and not third.
                f.protocollo = 5;
                vb::Err w;
                const bool written =
                    vb::writeFileRange(w, path("ambrelo.ftr"), (n - 1) * RecFattura::length,
                                       vb::encodeRecord(f)) &&
                    vb::writeFileRange(w, path("ambrelo.f2r"), (n - 1) * RecFattura2::length,
                                       current(n));
                if (!written)
                    w.dismiss("the store's failure fails the test");
                return written;
            });
            return added && ambtest::markStep(stored) && !err;
        }
        // The probe has its own Err, so the check of err at the end does not see errors raised
        // through it.
        vb::Err probeErr;
        vb::Archive<RecContatore> probe(probeErr);
        if (!probe.open(path("ambrelo.tot")))
            return false;
        bool stepped = false;
        const auto done = riordinaFatture(t, byProtocol(), 3,
                                          [&](long) {
                                              // The callback runs at each step, but the other desk
                                              // is let in just once, at the first one, when the
                                              // archives are already read.
                                              if (!stepped)
                                                  stepped = ambtest::letOtherChange(
                                                      probe.file(), slotAt, RecContatore::length,
                                                      reading, stored);
                                          },
                                          {}, {});
        // Of three records one is deleted, so two are kept; the stored invoice is no part of that
        // figure.
        return stepped && done && done.kept == 2 && !err;
    });
    EXPECT_TRUE(desks.first);
    EXPECT_TRUE(desks.second);
    EXPECT_EQ(count(), 3) << "the stored invoice not counted";
    // Protocol 20 was record 3 and 30 was record 1: the reorder's own result must stand under the
    // stored invoice.
    EXPECT_EQ(readRecord<RecFattura>("ambrelo.ftr", 1).protocollo, 20);
    EXPECT_EQ(readRecord<RecFattura>("ambrelo.ftr", 2).protocollo, 30);
    EXPECT_EQ(vb::trim(readRecord<RecFattura>("ambrelo.ftr", 3).numero), "NUOVA")
        << "the stored invoice is not the third";
    EXPECT_TRUE(bytes("ambrelo.f2r").substr(2 * 838, 838) == current(3));
}

} // namespace
