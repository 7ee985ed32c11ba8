#include "common/archives/ddt_register.h"

#include "common/archives/invoiced_marks.h"
#include "common/archives/tests/company_folder.h"
#include "common/records/invoice.h"
#include "platform/testing/kill_points.h"
#include "platform/testing/partial_write.h"
#include "platform/testing/write_order.h"
#include "platform/vb/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace amb::archives;
using amb::archives::testing::CompanyFolder;
using amb::records::CounterSlot;
using amb::records::RecContatore;
using amb::records::RecDdt;

class DdtRegister : public CompanyFolder
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tot.open(path("ambrelo.tot")));
        ASSERT_TRUE(bol.open(path("ambrelo.bol")));
        record.numero = 45;
        record.data = "20240316";
        record.cliente = 7;
        body.testata = {" 7 ", "45"};
        body.righe[0][3] = "Vite";
        body.coda = {"Rossi"};
    }
    void slot(int16_t count, float serial, int16_t last = 0)
    {
        RecContatore s;
        s.count = count;
        s.serial = serial;
        s.lastNumber = last;
        s.changed = 1;
        s.deleted = 1;
        ASSERT_TRUE(tot.write(CounterSlot::DocumentiTrasporto, s));
    }
    std::function<std::string(const std::string&)> pathOf = [this](const std::string& name) {
        return path(name);
    };

    vb::Err err;
    CountersFile tot{err};
    vb::Archive<RecDdt> bol{err};
    RecDdt record;
    GoodsRows body;
};

TEST_F(DdtRegister, TheFirstDdtTakesRecordOneAndBodyFileB1)
{
    slot(0, 0);
    const DdtPlace at = registerDdt(tot, bol, pathOf, record, body);
    ASSERT_TRUE(at);
    EXPECT_EQ(at.recordNumber, 1);
    EXPECT_EQ(at.serial, 1);
    const std::vector<std::string> file = lines("b1");
    ASSERT_EQ(file.size(), 2020u);
    EXPECT_EQ(file[0], " 7 ");
    EXPECT_EQ(file[13], "Vite"); // line 14: the description of row 1
    EXPECT_EQ(file[2010], "Rossi");
    RecDdt back = bol.get(1);
    EXPECT_EQ(back.numero, 45);
    EXPECT_EQ(back.serial, 1);
    EXPECT_EQ(back.cliente, 7);
    // Count, last number and serial change; the changed and deleted flags stay as they were.
    const RecContatore s = tot.read(CounterSlot::DocumentiTrasporto);
    EXPECT_EQ(s.count, 1);
    EXPECT_EQ(s.lastNumber, 45);
    EXPECT_EQ(s.serial, 1);
    EXPECT_EQ(s.changed, 1);
    EXPECT_EQ(s.deleted, 1);
}

TEST_F(DdtRegister, ASerialWhoseBodyFileExistsIsPassedOver)
{
    slot(3, 4, 44);
    putBytes("b5", "kept\r\n");
    putBytes("b6", "kept\r\n");
    const DdtPlace at = registerDdt(tot, bol, pathOf, record, body);
    ASSERT_TRUE(at);
    EXPECT_EQ(at.recordNumber, 4);
    EXPECT_EQ(at.serial, 7);
    EXPECT_EQ(bytes("b5"), "kept\r\n");
    EXPECT_EQ(bytes("b6"), "kept\r\n");
    EXPECT_EQ(lines("b7").size(), 2020u);
    EXPECT_EQ(bol.get(4).serial, 7);
    EXPECT_EQ(tot.read(CounterSlot::DocumentiTrasporto).serial, 7);
}

TEST_F(DdtRegister, ARefusedOrFailedRegistrationLeavesTheSlotAndNoBodyFile)
{
    ASSERT_TRUE(bol.put(1, RecDdt{}));
    vb::Archive<RecDdt> readOnly(err);
    ASSERT_TRUE(readOnly.open(path("ambrelo.bol"), vb::Access::Read));
    const std::string missingFolder = root() + "/missing/b1";
    auto intoMissingFolder = [&](const std::string&) { return missingFolder; };

    struct Case
    {
        const char* what;
        int16_t count;
        vb::Archive<RecDdt>* register_;
        std::function<std::string(const std::string&)> pathOf;
        bool full;
        std::string failed;
    };
    const Case cases[] = {
        {"full", 32767, &bol, pathOf, true, path("ambrelo.bol")},
        {"register not writable", 0, &readOnly, pathOf, false, path("ambrelo.bol")},
        {"body file not writable", 0, &bol, intoMissingFolder, false, missingFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        slot(c.count, 0, 44);
        const std::string registerBefore = bytes("ambrelo.bol");
        const DdtPlace at = registerDdt(tot, *c.register_, c.pathOf, record, body);
        EXPECT_FALSE(at);
        EXPECT_EQ(at.full, c.full);
        EXPECT_EQ(at.failed, c.failed);
        const RecContatore s = tot.read(CounterSlot::DocumentiTrasporto);
        EXPECT_EQ(s.count, c.count);
        EXPECT_EQ(s.lastNumber, 44);
        EXPECT_EQ(s.serial, 0);
        EXPECT_EQ(bytes("ambrelo.bol"), registerBefore);
        EXPECT_FALSE(vb::fileExists(path("b1")));
    }
    // The failure the test made is the one left.
    EXPECT_EQ(err.code(), vb::ErrorCode::BadFileMode);
    err.clear();

    // The record and its body written, the count not: no DDT is registered, whose number or
    // record a caller would then name or mark.
    slot(0, 0, 44);
    DdtPlace at;
    {
        const ambtest::LandsThenFails count(
            tot.file(), static_cast<long>(CounterSlot::DocumentiTrasporto), 0);
        at = registerDdt(tot, bol, pathOf, record, body);
        EXPECT_TRUE(count.happened());
    }
    EXPECT_FALSE(at);
    EXPECT_EQ(at.recordNumber, 0);
    EXPECT_EQ(at.failed, path("ambrelo.tot"));
    const RecContatore s = tot.read(CounterSlot::DocumentiTrasporto);
    EXPECT_EQ(s.count, 0);
    EXPECT_EQ(s.lastNumber, 44);
    EXPECT_EQ(s.serial, 0);
    err.clear();
}

// Two programs registering at once: every DDT gets its own record, serial and body file.
TEST_F(DdtRegister, TwoProgramsRegisteringAtOnceNeverShareARecordOrASerial)
{
    slot(0, 0);
    constexpr int perProcess = 60;
    auto registerMany = [this](int16_t customer) {
        vb::Err e;
        CountersFile counters(e);
        vb::Archive<RecDdt> archive(e);
        if (!counters.open(path("ambrelo.tot")) || !archive.open(path("ambrelo.bol")))
            return false;
        RecDdt d = record;
        d.cliente = customer;
        for (int i = 0; i < perProcess; ++i) {
            d.numero = static_cast<int16_t>(i + 1);
            if (!registerDdt(counters, archive, pathOf, d, body))
                return false;
        }
        return true;
    };
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0)
        _exit(registerMany(2) ? 0 : 1);
    const bool parentOk = registerMany(1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(parentOk);

    const RecContatore s = tot.read(CounterSlot::DocumentiTrasporto);
    EXPECT_EQ(s.count, 2 * perProcess);
    EXPECT_EQ(s.serial, 2 * perProcess);
    std::set<float> serials;
    int perCustomer[3] = {0, 0, 0};
    for (long n = 1; n <= 2 * perProcess; ++n) {
        const RecDdt d = bol.get(n);
        serials.insert(d.serial);
        ++perCustomer[d.cliente == 1 || d.cliente == 2 ? d.cliente : 0];
        EXPECT_EQ(lines(goodsFileName(GoodsKind::Ddt, d.serial)).size(), 2020u) << n;
    }
    EXPECT_EQ(serials.size(), static_cast<size_t>(2 * perProcess));
    EXPECT_EQ(perCustomer[1], perProcess);
    EXPECT_EQ(perCustomer[2], perProcess);
    EXPECT_EQ(bol.records(), 2 * perProcess);
}

TEST(DdtStatus, EachLaterRuleReplacesTheEarlierOne)
{
    struct Case
    {
        int16_t fatturare, fatturato, eliminato;
        const char* stato;
    };
    const Case cases[] = {
        {0, 0, 0, "Da non fatturare"}, {1, 0, 0, "Da fatturare"}, {2, 0, 0, "Non definito"},
        {99, 0, 0, "Non definito"},    {1, 1, 0, "Fatturato"},    {0, 1, 0, "Fatturato"},
        {1, 1, 1, "Eliminato"},        {99, 0, 1, "Eliminato"},
    };
    for (const Case& c : cases) {
        RecDdt d;
        d.fatturare = c.fatturare;
        d.fatturato = c.fatturato;
        d.eliminato = c.eliminato;
        EXPECT_EQ(statoddt(d), c.stato) << c.fatturare << c.fatturato << c.eliminato;
    }
}

// Records 3 and 5 of 6 deleted: the others sorted by their signed number, equal numbers in
// their record order, the count 4 and the deletion flag 0 last; positions 5 and 6 keep their
// old bytes beyond the count.
TEST_F(DdtRegister, TheResortDropsTheDeletedAndSortsStablyBySignedNumber)
{
    const int16_t numbers[6] = {7, -2, 9, 7, 1, 3};
    for (long n = 1; n <= 6; ++n) {
        RecDdt d;
        d.numero = numbers[n - 1];
        d.data = "2024010" + std::to_string(n);
        d.eliminato = n == 3 || n == 5 ? 1 : 0;
        d.serial = static_cast<float>(n);
        ASSERT_TRUE(bol.put(n, d));
    }
    slot(6, 6, 9);
    const std::string before = bytes("ambrelo.bol");
    auto old = [&](long n) { return before.substr(static_cast<size_t>(n - 1) * 97, 97); };
    long calls = 0;
    const Resort done =
        riordinaddt(tot, path("ambrelo.bol"), path("ambrelo.$$$"), [&](long, long total) {
            ++calls;
            EXPECT_EQ(total, 6);
        });
    ASSERT_TRUE(done) << done.err.description();
    EXPECT_EQ(done.kept, 4);
    EXPECT_EQ(calls, 6);
    // -2 (record 2), 3 (record 6), 7 (record 1), 7 (record 4), then up to the old count empty
    // records marked deleted, which no stamp names.
    RecDdt deleted;
    deleted.eliminato = 1;
    const std::string dropped = vb::encodeRecord(deleted);
    EXPECT_EQ(bytes("ambrelo.bol"), old(2) + old(6) + old(1) + old(4) + dropped + dropped);
    EXPECT_EQ(bytes("ambrelo.$$$"), before);
    const RecContatore s = tot.read(CounterSlot::DocumentiTrasporto);
    EXPECT_EQ(s.count, 4);
    EXPECT_EQ(s.deleted, 0);
    EXPECT_EQ(s.changed, 1);
    EXPECT_EQ(s.lastNumber, 9);
    EXPECT_EQ(s.serial, 6);
}

// The re-sort killed at each of its changes, cut by a power failure there and failing at each
// write, flush and some reads: each DDT not deleted is listed once under the count, never twice
// (it would be billed twice), and the re-sort made again leaves them by number.
TEST_F(DdtRegister, AResortKilledAnywhereListsEachDdtOnce)
{
    const int16_t numbers[5] = {13, 11, 12, 14, 10};
    for (long n = 1; n <= 5; ++n) {
        RecDdt d;
        d.numero = numbers[n - 1];
        d.marcatempo = 45300 + n;
        d.eliminato = n == 2 || n == 4 ? 1 : 0;
        ASSERT_TRUE(bol.put(n, d));
    }
    slot(5, 5, 14);
    const auto listed = [&] {
        vb::Err e;
        CountersFile t(e);
        vb::Archive<RecDdt> b(e);
        std::vector<int> live;
        EXPECT_TRUE(t.open(path("ambrelo.tot")) && b.open(path("ambrelo.bol")));
        for (long n = 1; n <= t.read(CounterSlot::DocumentiTrasporto).count; ++n)
            if (const RecDdt d = b.get(n); d.eliminato != 1)
                live.push_back(d.numero);
        EXPECT_FALSE(e);
        return live;
    };
    const auto resort = [&] {
        vb::Err e;
        CountersFile t(e);
        return t.open(path("ambrelo.tot")) &&
               static_cast<bool>(riordinaddt(t, path("ambrelo.bol"), path("ambrelo.$bl")));
    };
    const ambtest::FolderSnapshot before(root());
    const int changes = ambtest::killedAtEachChange(before, {}, resort, [&] {
        std::vector<int> now = listed();
        std::sort(now.begin(), now.end());
        EXPECT_EQ(now, (std::vector<int>{10, 12, 13})) << "a DDT listed twice is billed twice";
        ASSERT_TRUE(resort());
        EXPECT_EQ(listed(), (std::vector<int>{10, 12, 13}));
    });
    // The work copy, the re-sorted register, the count.
    EXPECT_GE(changes, 3);
}

// A fresh serial passes over a serial whose body file exists, and the slot keeps it only when
// the body and the record were written.
TEST_F(DdtRegister, AFreshSerialIsKeptOnlyWhenItsWritesSucceed)
{
    slot(3, 4, 12);
    vb::Err e;
    ASSERT_TRUE(vb::writeFile(e, path("b5"), "x"));
    std::string failed;
    float given = 0;
    EXPECT_FALSE(nuovoSerialeDdt(
        tot, pathOf,
        [&](float serial, std::string& f) {
            given = serial;
            f = path("b6");
            return false;
        },
        failed));
    EXPECT_EQ(given, 6);
    EXPECT_EQ(failed, path("b6"));
    EXPECT_EQ(tot.read(CounterSlot::DocumentiTrasporto).serial, 4);
    ASSERT_TRUE(nuovoSerialeDdt(
        tot, pathOf, [](float, std::string&) { return true; }, failed));
    const RecContatore s = tot.read(CounterSlot::DocumentiTrasporto);
    EXPECT_EQ(s.serial, 6);
    EXPECT_EQ(s.count, 3);
    EXPECT_EQ(s.lastNumber, 12);
}

// The invoiced marks an invoice's save sets name its records: a power cut never keeps a mark
// whose invoice is not on the disk, and the marks of one run wait for no disk between them.
TEST_F(DdtRegister, AnInvoicedMarkReachesTheDiskAfterTheInvoiceItNames)
{
    for (long n = 1; n <= 3; ++n)
        ASSERT_TRUE(bol.put(n, record));
    vb::Archive<amb::records::RecFattura> fte(err);
    ASSERT_TRUE(fte.open(path("ambrelo.fte")));
    const ambtest::WriteOrderCheck order({"ambrelo.bol"});
    amb::records::RecFattura invoice;
    invoice.numero = "1";
    ASSERT_TRUE(fte.put(1, invoice));
    for (long n = 1; n <= 3; ++n)
        ASSERT_TRUE(marcasottolock(
            bol, n, nullptr, [](const RecDdt&) { return std::string(); },
            [](RecDdt& d) { segnaDdt(d, 45366.430902778); }));
    std::vector<std::string> outOfOrder;
    for (const std::string& fault : order.faults())
        if (fault.find("written before") != std::string::npos)
            outOfOrder.push_back(fault);
    EXPECT_EQ(outOfOrder, std::vector<std::string>{});
    EXPECT_EQ(order.counts(), 3);
}

} // namespace
