#include "common/archives/ddt_register.h"

#include "common/archives/tests/company_folder.h"
#include "platform/vb/files.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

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

} // namespace
