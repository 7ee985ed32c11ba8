// Two programs on one company folder at once: postings while another program adds accounts
// that shift the chart, and two programs deleting or changing the same invoices' entries.
// Afterwards every account must carry exactly the rows of the entries in force on its code.

#include "common/archives/chart.h"
#include "common/payments/entry.h"
#include "platform/testing/fixture.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/files.h"
#include "platform/vb/lock.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

using namespace amb::payments;
using amb::records::CounterSlot;
using amb::records::RecConto;
using amb::records::RecMovimento;

namespace {

// The archives of the company, opened by each process for itself.
struct Company
{
    Company(const std::string& totPath, const std::string& conPath, const std::string& gioPath)
    {
        opened = tot.open(totPath) && con.open(conPath) && gio.open(gioPath);
    }
    Company(const Company&) = delete; // the archives record their errors in `err`
    Company& operator=(const Company&) = delete;
    vb::Err err;
    amb::archives::CountersFile tot{err};
    vb::Archive<RecConto> con{err};
    vb::Archive<RecMovimento> gio{err};
    bool opened = false;
};

// The entry of an invoice of `total` on the chart 05030001, 28030001, 60010001.
std::array<PostingRow, entryRows> invoiceRows(double total)
{
    std::array<PostingRow, entryRows> rows{};
    rows[0] = {1, "05030001", total * 1.22, 0};
    rows[1] = {3, "60010001", 0, total};
    rows[2] = {2, "28030001", 0, total * 0.22};
    return rows;
}

class TwoPrograms : public ambtest::InstallationTest
{
protected:
    Company open() const
    {
        return Company(companyFile("ambrelo.tot"), companyFile("ambrelo.con"),
                       companyFile("ambrelo.gio"));
    }
    void chart(const std::vector<std::string>& codes)
    {
        Company c = open();
        ASSERT_TRUE(c.opened);
        for (size_t i = 0; i < codes.size(); ++i) {
            RecConto a;
            a.codice = codes[i];
            a.descrizione = "CONTO " + codes[i];
            ASSERT_TRUE(c.con.put(static_cast<long>(i) + 1, a));
        }
        auto slot = c.tot.read(CounterSlot::Conti);
        slot.count = static_cast<int16_t>(codes.size());
        ASSERT_TRUE(c.tot.write(CounterSlot::Conti, slot));
    }
    // Every account of the chart against the rows of the entries in force on its code.
    void expectProgressivesMatchTheEntriesInForce()
    {
        Company c = open();
        ASSERT_TRUE(c.opened);
        std::map<double, std::pair<double, double>> inForce;
        const long entries = c.tot.read(CounterSlot::MovimentiContabili).count;
        for (long n = 1; n <= entries; ++n) {
            const RecMovimento m = c.gio.get(n);
            if (m.annullato != 0)
                continue;
            for (int k = 1; k <= amb::records::righeMovimento; ++k) {
                const auto riga = m.riga(k);
                const RowSides s = progressiveChange(riga);
                auto& sum = inForce[vb::val(riga.conto)];
                sum.first += s.dare;
                sum.second += s.avere;
            }
        }
        const long accounts = c.tot.read(CounterSlot::Conti).count;
        for (long n = 1; n <= accounts; ++n) {
            const RecConto a = c.con.get(n);
            const auto expected = inForce[vb::val(a.codice)];
            EXPECT_EQ(a.progdare, expected.first) << vb::trim(a.codice);
            EXPECT_EQ(a.progavere, expected.second) << vb::trim(a.codice);
        }
    }
};

} // namespace

TEST_F(TwoPrograms, EveryPostedRowLandsOnItsCodesAccountWhileNewAccountsShiftTheChart)
{
    const std::vector<std::string> posted = {"50010001", "50010002", "60010001", "60010002"};
    chart(posted);
    // The form found the accounts when it was loaded, before the other program's new ones.
    std::array<long, 4> found{};
    {
        Company c = open();
        ASSERT_TRUE(c.opened);
        for (size_t i = 0; i < posted.size(); ++i)
            found[i] = amb::archives::findAccount(c.con, 4, posted[i]);
    }
    ASSERT_EQ(found, (std::array<long, 4>{1, 2, 3, 4}));

    constexpr int rounds = 40;
    auto chartMoved = [](Company& c) {
        for (int wait = 0; wait < 5000; ++wait) {
            if (c.tot.read(CounterSlot::Conti).count > 4)
                return true;
            ::usleep(1000);
        }
        return false;
    };
    const auto done = ambtest::inTwoProcesses([&](int process) {
        Company c = open();
        if (!c.opened)
            return false;
        // The postings begin once the chart has moved: every one of them then goes to record
        // numbers found before.
        if (process == 2 && !chartMoved(c))
            return false;
        for (int i = 0; i < rounds; ++i) {
            if (process == 1) {
                // Codes below every posted one: each new account moves them all up a record.
                RecConto a;
                a.codice = "0101" + vb::zeroPad(std::to_string(i + 1), 4);
                const auto added = amb::archives::insertAccount(c.tot, c.con, a);
                if (added.status != amb::archives::AccountInsert::Created)
                    return false;
                continue;
            }
            std::array<PostingRow, entryRows> rows{};
            const size_t a = static_cast<size_t>(i) % 2, b = 2 + static_cast<size_t>(i) % 2;
            rows[0] = {found[a], posted[a], 10.0 + i, 0};
            rows[1] = {found[b], posted[b], 0, 10.0 + i};
            RecMovimento working;
            if (!registramovimento(c.tot, c.con, c.gio, working, {"15/03/2024", "Riga", ""}, rows))
                return false;
        }
        return true;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);

    Company c = open();
    ASSERT_TRUE(c.opened);
    EXPECT_EQ(c.tot.read(CounterSlot::Conti).count, 4 + rounds);
    EXPECT_EQ(c.tot.read(CounterSlot::MovimentiContabili).count, rounds);
    expectProgressivesMatchTheEntriesInForce();
}

TEST_F(TwoPrograms, TwoProgramsDeletingOrChangingOneEntryTakeItOffOnce)
{
    chart({"05030001", "28030001", "60010001"});
    constexpr int invoices = 60;
    auto stampOf = [](int i) { return 45366.5 + i; };
    {
        Company c = open();
        ASSERT_TRUE(c.opened);
        for (int i = 0; i < invoices; ++i) {
            RecMovimento working;
            ASSERT_TRUE(registramovimento(c.tot, c.con, c.gio, working,
                                          {"16/03/2024", "Fattura", ""}, invoiceRows(100),
                                          issuedInvoiceEntry(stampOf(i), 0)));
        }
    }

    // Both delete every invoice; the second changes every third one's entry instead. Each
    // program found the entries before either acted, as a person's answer keeps it waiting.
    const auto done = ambtest::inTwoProcesses([&](int process) {
        Company c = open();
        if (!c.opened)
            return false;
        std::vector<long> found;
        for (int i = 0; i < invoices; ++i)
            found.push_back(findInvoiceEntry(c.tot, c.gio, stampOf(i), "1").numero);
        for (int i = 0; i < invoices; ++i) {
            const long n = found[static_cast<size_t>(i)];
            if (n == 0)
                continue; // the other program annulled it before this one looked
            AppendResult result;
            if (process == 2 && i % 3 == 0) {
                RecMovimento working;
                result =
                    registramovimento(c.tot, c.con, c.gio, working, {"16/03/2024", "Fattura", ""},
                                      invoiceRows(50), issuedInvoiceEntry(stampOf(i), n));
            } else {
                result = annullamovimento(c.tot, c.con, c.gio, n, stampOf(i));
            }
            if (!result && result.status != AppendStatus::NotInForce)
                return false;
        }
        return true;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);

    Company c = open();
    ASSERT_TRUE(c.opened);
    EXPECT_EQ(c.tot.read(CounterSlot::MovimentiContabili).count, invoices);
    // Every invoice only deleted has its entry annulled.
    for (int i = 0; i < invoices; ++i) {
        if (i % 3 == 0)
            continue;
        EXPECT_EQ(c.gio.get(i + 1).annullato, 1) << "entry " << i + 1;
    }
    expectProgressivesMatchTheEntriesInForce();
}

// A replace reads the entry, then locks its accounts and counters slot 13; another program
// that rewrites the entry in between (a replace of its own, or the annulment of a deletion)
// must be met by the read again under the lock, else the first rows come off twice. The other
// program holds the entry's accounts while the replace starts, so that the replace has read
// the entry and waits for the accounts while the other one writes.
TEST_F(TwoPrograms, AReplaceMeetsTheEntryAnotherProgramRewroteBetweenItsReadAndItsLock)
{
    const double stamp = 45366.5;
    const struct
    {
        const char* name;
        bool annuls;                // the other program annuls the entry instead of replacing it
        AppendStatus replace;       // what the waiting replace then gives
        int16_t annullato;          // the entry's state at the end
    } cases[] = {
        {"replace", false, AppendStatus::Appended, 0},
        {"annulment", true, AppendStatus::NotInForce, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vb::Err err;
        ASSERT_TRUE(vb::writeFile(err, companyFile("ambrelo.gio"), ""));
        ASSERT_TRUE(amb::archives::CountersFile::create(companyFile("ambrelo.tot"), err));
        chart({"05030001", "28030001", "60010001"});
        {
            Company co = open();
            ASSERT_TRUE(co.opened);
            RecMovimento working;
            ASSERT_TRUE(registramovimento(co.tot, co.con, co.gio, working,
                                          {"16/03/2024", "Fattura", ""}, invoiceRows(100),
                                          issuedInvoiceEntry(stamp, 0)));
        }
        const std::string held = root() + "/held_" + c.name;
        const std::string started = root() + "/started_" + c.name;
        AppendStatus replaced = AppendStatus::Failed;
        const auto done = ambtest::inTwoProcesses([&](int process) {
            Company co = open();
            if (!co.opened)
                return false;
            if (process == 1) {
                if (!ambtest::waitForStep(held) || !ambtest::markStep(started))
                    return false;
                RecMovimento working;
                replaced = registramovimento(co.tot, co.con, co.gio, working,
                                             {"16/03/2024", "Fattura", ""}, invoiceRows(300),
                                             issuedInvoiceEntry(stamp, 1))
                               .status;
                return true;
            }
            std::vector<vb::FileLock> accounts;
            for (long n = 1; n <= 3; ++n)
                accounts.push_back(vb::lockRecord(co.con, n));
            if (!ambtest::markStep(held) || !ambtest::waitForStep(started))
                return false;
            // The replace reads the entry at once, then waits for the accounts held here (it
            // waits up to two seconds); the locks are this open file's, so the rewrite here
            // takes them again.
            ::usleep(300 * 1000);
            RecMovimento working;
            const AppendResult rewritten =
                c.annuls ? annullamovimento(co.tot, co.con, co.gio, 1, stamp)
                         : registramovimento(co.tot, co.con, co.gio, working,
                                             {"16/03/2024", "Fattura", ""}, invoiceRows(200),
                                             issuedInvoiceEntry(stamp, 1));
            return static_cast<bool>(rewritten);
        });
        EXPECT_TRUE(done.first);
        EXPECT_TRUE(done.second);
        EXPECT_EQ(replaced, c.replace);

        Company co = open();
        ASSERT_TRUE(co.opened);
        EXPECT_EQ(co.tot.read(CounterSlot::MovimentiContabili).count, 1);
        const RecMovimento entry = co.gio.get(1);
        EXPECT_EQ(entry.annullato, c.annullato);
        if (!c.annuls) { // the waiting replace went on from the other one's rows
            EXPECT_DOUBLE_EQ(entry.importo1, 300 * 1.22);
        }
        expectProgressivesMatchTheEntriesInForce();
    }
}
