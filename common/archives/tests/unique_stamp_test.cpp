// The stamp lock: a stamp carried by a record of any register is passed over, and a register
// that cannot be read takes no stamp at all.

#include "common/archives/unique_stamp.h"

#include "common/archives/tests/company_folder.h"
#include "common/records/ddt.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/records/movement.h"
#include "common/records/order_row.h"
#include "platform/testing/failing_reads.h"
#include "platform/vb/files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace amb::archives;
using amb::archives::testing::CompanyFolder;
using amb::records::CounterSlot;

// 05/03/2024 at 10:00 and `second` seconds.
double at(int second)
{
    return vb::dateTimeSerial(vb::Date::fromDmy(5, 3, 2024), {10, 0, second});
}

class StampLock : public CompanyFolder
{
public:
    // Record 1 of `name`, counted by `slot`, carries `stamp` where `R` keeps it.
    template <class R, auto member>
    void carry(const std::string& name, CounterSlot slot, double stamp)
    {
        carryAll<R, member>(name, slot, {stamp});
    }
    // Records 1, 2, ... of `name` carry `stamps` in that order; of a block archive (`block`
    // records a document) the first record of documents 1, 2, ...
    template <class R, auto member>
    void carryAll(const std::string& name, CounterSlot slot, const std::vector<double>& stamps,
                  long block = 1)
    {
        vb::Err err;
        vb::Archive<R> file(err);
        ASSERT_TRUE(file.open(path(name)));
        for (size_t n = 0; n < stamps.size(); ++n) {
            R r;
            r.*member = stamps[n];
            ASSERT_TRUE(file.put(static_cast<long>(n) * block + 1, r));
        }
        amb::records::RecContatore c = tot.read(slot);
        c.count = static_cast<long>(stamps.size());
        ASSERT_TRUE(tot.write(slot, c));
    }
    // The stamp the lock gives for 10:00:00; 0 when the work did not run.
    double taken(bool& lockFailed, vb::Err& err,
                 amb::archives::StampFor stampFor = amb::archives::StampFor::Document)
    {
        double given = 0;
        (void)underStampLock(
            tot, mag.file(), [this](const std::string& name) { return path(name); }, at(0),
            [&](double stamp) {
                given = stamp;
                return true;
            },
            lockFailed, err, {}, stampFor);
        return given;
    }
    void SetUp() override
    {
        CompanyFolder::SetUp();
        ASSERT_TRUE(CountersFile::create(path("ambrelo.tot"), totErr));
        ASSERT_TRUE(tot.open(path("ambrelo.tot")));
        ASSERT_TRUE(mag.open(path("ambrelo.mag")));
    }
    vb::Err totErr;
    CountersFile tot{totErr};
    vb::Archive<amb::records::RecMovMag> mag{totErr};
};

TEST_F(StampLock, AStampAnyRegisterCarriesIsPassedOver)
{
    using amb::records::RecDdt;
    using amb::records::RecFattura;
    using amb::records::RecMovimento;
    using amb::records::RecMovMag;
    const struct
    {
        const char* name;
        std::function<void(StampLock&)> carry;
    } registers[] = {
        {"ambrelo.fte",
         [](StampLock& t) {
             t.carry<RecFattura, &RecFattura::marcatempo>("ambrelo.fte",
                                                          CounterSlot::FattureEmesse, at(0));
         }},
        {"ambrelo.ftr",
         [](StampLock& t) {
             t.carry<RecFattura, &RecFattura::marcatempo>("ambrelo.ftr",
                                                          CounterSlot::FattureRicevute, at(0));
         }},
        {"ambrelo.ric",
         [](StampLock& t) {
             t.carry<RecFattura, &RecFattura::marcatempo>("ambrelo.ric",
                                                          CounterSlot::RicevuteFiscali, at(0));
         }},
        {"ambrelo.gio",
         [](StampLock& t) {
             t.carry<RecMovimento, &RecMovimento::collegamento>(
                 "ambrelo.gio", CounterSlot::MovimentiContabili, at(0));
         }},
        {"ambrelo.bol",
         [](StampLock& t) {
             t.carry<RecDdt, &RecDdt::marcatempo>("ambrelo.bol", CounterSlot::DocumentiTrasporto,
                                                  at(0));
         }},
        {"ambrelo.mag",
         [](StampLock& t) {
             t.carry<RecMovMag, &RecMovMag::marcatempo>("ambrelo.mag",
                                                        CounterSlot::MovimentiMagazzino, at(0));
         }},
    };
    for (const auto& r : registers) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(CountersFile::create(path("ambrelo.tot"), totErr));
        // The register of the case before goes: its record would lie just past a count of 0.
        for (const auto& other : registers)
            if (std::string(other.name) != "ambrelo.mag")
                std::filesystem::remove(path(other.name));
        bool lockFailed = true;
        vb::Err err;
        EXPECT_EQ(taken(lockFailed, err), at(0)); // nothing counted carries it yet
        r.carry(*this);
        EXPECT_EQ(taken(lockFailed, err), at(1));
        EXPECT_FALSE(lockFailed);
        EXPECT_FALSE(err);
    }
}

// The header an invoice's or a receipt's save lost by a crash left just past the count of its
// slot (issued, received, receipts) keeps its stamp from the next document, whose movements the
// recovery of that save would cancel; the block of a deposit or processing document so left
// keeps its key from the next deposit or processing document, the only ones that write the
// movements its recovery cancels, and from no other; a record further past the count, or past
// the count of another register, holds no stamp.
TEST_F(StampLock, TheStampOfADocumentJustPastItsCountIsPassedOver)
{
    using amb::records::RecFattura;
    using amb::records::RecMovimento;
    using amb::records::RecRigaOrd;
    const struct
    {
        const char* name;
        CounterSlot slot;
        long past; // records past the count, the last carrying the stamp
        bool taken;
    } cases[] = {
        {"ambrelo.fte", CounterSlot::FattureEmesse, 1, true},
        {"ambrelo.ftr", CounterSlot::FattureRicevute, 1, true},
        {"ambrelo.fte", CounterSlot::FattureEmesse, 2, false},
        {"ambrelo.ftr", CounterSlot::FattureRicevute, 2, false},
        {"ambrelo.ric", CounterSlot::RicevuteFiscali, 1, true},
        {"ambrelo.ric", CounterSlot::RicevuteFiscali, 2, false},
        {"ambrelo.dep", CounterSlot::ContiDeposito, 1, true},
        {"ambrelo.lav", CounterSlot::ContiLavorazione, 1, true},
        {"ambrelo.lav", CounterSlot::ContiLavorazione, 2, false},
        {"ambrelo.gio", CounterSlot::MovimentiContabili, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.past));
        ASSERT_TRUE(CountersFile::create(path("ambrelo.tot"), totErr));
        for (const char* name : {"ambrelo.fte", "ambrelo.ftr", "ambrelo.ric", "ambrelo.gio",
                                 "ambrelo.dep", "ambrelo.lav"})
            std::filesystem::remove(path(name));
        std::vector<double> stamps{at(5), at(6)};
        stamps.resize(stamps.size() + static_cast<size_t>(c.past), 0);
        stamps.back() = at(0);
        const std::string name = c.name;
        if (name == "ambrelo.gio")
            carryAll<RecMovimento, &RecMovimento::collegamento>(c.name, c.slot, stamps);
        else if (name == "ambrelo.dep" || name == "ambrelo.lav")
            carryAll<RecRigaOrd, &RecRigaOrd::dataora>(c.name, c.slot, stamps,
                                                       amb::records::recordsPerDocument);
        else
            carryAll<RecFattura, &RecFattura::marcatempo>(c.name, c.slot, stamps);
        amb::records::RecContatore counted = tot.read(c.slot);
        counted.count = 2;
        ASSERT_TRUE(tot.write(c.slot, counted));
        bool lockFailed = true;
        vb::Err err;
        // The seconds the stamp given lies after 10:00:00.
        const bool custody = name == "ambrelo.dep" || name == "ambrelo.lav";
        EXPECT_EQ(std::lround((taken(lockFailed, err,
                                     custody ? amb::archives::StampFor::CustodyDocument
                                             : amb::archives::StampFor::Document) -
                               at(0)) *
                              86400),
                  c.taken ? 1 : 0);
        EXPECT_FALSE(err);
        if (custody) {
            EXPECT_EQ(std::lround((taken(lockFailed, err) - at(0)) * 86400), 0);
            EXPECT_FALSE(err);
        }
    }
}

// The stamps taken one second after another, in any register and in any order of the records,
// are all passed over; stamps before the moment asked for and after the first free second change
// nothing.
TEST_F(StampLock, ARunOfTakenSecondsIsPassedOverWhateverItsOrder)
{
    using amb::records::RecFattura;
    using amb::records::RecMovimento;
    carryAll<RecMovimento, &RecMovimento::collegamento>(
        "ambrelo.gio", CounterSlot::MovimentiContabili, {at(3), at(1), at(-1), at(-3600)});
    carryAll<RecFattura, &RecFattura::marcatempo>("ambrelo.fte", CounterSlot::FattureEmesse,
                                                  {at(5), at(0), at(2)});
    bool lockFailed = true;
    vb::Err err;
    EXPECT_EQ(taken(lockFailed, err), at(4));
    EXPECT_FALSE(lockFailed);
    EXPECT_FALSE(err);
    vb::RandomFile fte(err, RecFattura::length);
    vb::RandomFile gio(err, RecMovimento::length);
    ASSERT_TRUE(fte.open(path("ambrelo.fte"), vb::Access::Read));
    ASSERT_TRUE(gio.open(path("ambrelo.gio"), vb::Access::Read));
    for (int second : {-3600, -1, 0, 1, 2, 3, 5})
        EXPECT_TRUE(stampInUse(tot, {fte, mag.file(), gio}, at(second))) << second;
    for (int second : {-2, 4, 6})
        EXPECT_FALSE(stampInUse(tot, {fte, mag.file(), gio}, at(second))) << second;
}

// A register is read in runs of records: the stamps in a later run, and in a last run cut short,
// are passed over as those of the first are.
TEST_F(StampLock, AStampPastTheFirstRunOfRecordsIsPassedOver)
{
    using amb::records::RecFattura;
    using amb::records::RecMovimento;
    std::vector<double> issued(2600, 0);
    issued[1024] = at(0); // record 1025: the second run's first
    issued[2599] = at(2); // the last record, in a third run of 552
    std::vector<double> entries(3000, 0);
    entries[2047] = at(1); // record 2048: the second run's last
    carryAll<RecFattura, &RecFattura::marcatempo>("ambrelo.fte", CounterSlot::FattureEmesse,
                                                  issued);
    carryAll<RecMovimento, &RecMovimento::collegamento>("ambrelo.gio",
                                                        CounterSlot::MovimentiContabili, entries);
    bool lockFailed = true;
    vb::Err err;
    EXPECT_EQ(taken(lockFailed, err), at(3));
    EXPECT_FALSE(lockFailed);
    EXPECT_FALSE(err);
}

// A record the register's count takes in but its file no longer holds carries no stamp, even
// where an earlier read found one in its place.
TEST_F(StampLock, ARecordTheFileNoLongerHoldsCarriesNoStamp)
{
    using amb::records::RecFattura;
    carryAll<RecFattura, &RecFattura::marcatempo>("ambrelo.ftr", CounterSlot::FattureRicevute,
                                                  {at(0), at(1)});
    bool lockFailed = true;
    vb::Err err;
    EXPECT_EQ(taken(lockFailed, err), at(2));
    std::filesystem::resize_file(path("ambrelo.ftr"), RecFattura::length);
    EXPECT_EQ(taken(lockFailed, err), at(1));
    EXPECT_FALSE(lockFailed);
    EXPECT_FALSE(err);
}

TEST_F(StampLock, ARegisterThatCannotBeReadTakesNoStamp)
{
    // A folder where the received invoices should be: there, and not readable as a file.
    std::filesystem::create_directory(path("ambrelo.ftr"));
    amb::records::RecContatore c;
    c.count = 1;
    ASSERT_TRUE(tot.write(CounterSlot::FattureRicevute, c));
    bool lockFailed = false;
    vb::Err err;
    EXPECT_EQ(taken(lockFailed, err), 0);
    ASSERT_TRUE(err);
    EXPECT_EQ(err.file(), path("ambrelo.ftr"));
}

// A read that fails once the lock is held takes no stamp and runs nothing under the lock: the
// issued invoices' stamps read by the caller's own pass, or a count, which is no empty register
// whose stamps a new document could take again (the failure then names the counters file).
TEST_F(StampLock, AReadThatFailsUnderTheLockTakesNoStamp)
{
    using amb::records::RecMovMag;
    carry<RecMovMag, &RecMovMag::marcatempo>("ambrelo.mag", CounterSlot::MovimentiMagazzino, at(0));
    struct Case
    {
        const char* what;
        IssuedStamps readIssued;
        std::string failedFile; // "" when the caller's pass says it
    };
    const Case cases[] = {
        {"the caller's pass",
         [](double, std::vector<double>& stamps) {
             stamps.push_back(at(0)); // read in part before the failure
             return false;
         },
         ""},
        {"a count",
         [this](double, std::vector<double>&) {
             ambtest::failReads(tot.file());
             return true;
         },
         path("ambrelo.tot")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(tot.open(path("ambrelo.tot"))); // readable again
        bool ran = false;
        bool lockFailed = true;
        vb::Err err;
        const bool done = underStampLock(
            tot, mag.file(), [this](const std::string& name) { return path(name); }, at(0),
            [&](double) {
                ran = true;
                return true;
            },
            lockFailed, err, c.readIssued);
        EXPECT_FALSE(done);
        EXPECT_FALSE(ran);
        EXPECT_FALSE(lockFailed);
        EXPECT_EQ(static_cast<bool>(err), !c.failedFile.empty());
        if (err) {
            EXPECT_EQ(err.file(), c.failedFile);
        }
        EXPECT_FALSE(totErr);
    }
}

} // namespace
