// The balance program recomputing over and over while another process stores, replaces and
// cancels journal entries through the journal's writer: the progressives the writer keeps are
// never overwritten, and a recomputation once both are done gives the journal's figures.

#include "reports/ambbil/tests/ambbil_fixture.h"

#include "common/archives/counters_file.h"
#include "common/payments/entry.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/files.h"

#include <map>

namespace {

using amb::records::RecConto;
using amb::records::RecMovimento;

constexpr int entriesPosted = 500;
// Both sides of an entry draw on these four accounts, so the same few progressives are rewritten
// again and again while the other process recomputes.
const char* const codes[4] = {"01010001", "01010002", "60010001", "70010001"};

// Stores `entriesPosted` entries of the year; every fifth replaces the one stored two before,
// every seventh cancels the one stored last.
bool postEntries(const vb::Installation& install)
{
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<RecConto> con(err);
    vb::Archive<RecMovimento> gio(err);
    if (!tot.open(install.companyFile(0, "ambrelo.tot")) ||
        !con.open(install.companyFile(0, "ambrelo.con")) ||
        !gio.open(install.companyFile(0, "ambrelo.gio")))
        return false;
    std::vector<long> stored;
    for (int i = 0; i < entriesPosted; ++i) {
        // Runs from 1 to 4 in steps of 0.25; quarters are exact in binary, so the sums compared at
        // the end gather no rounding of their own.
        const double v = 1 + (i % 13) * 0.25;
        const char* dare = codes[i % 4];
        // The offset between the two sides moves on every four rounds, which varies the pairs. It
        // brings both sides together when i / 4 leaves 3 on division by 4: at i = 12 both indexes
        // are 0, and the line below then takes index 2.
        const char* avere = codes[(i + 1 + i / 4) % 4];
        if (dare == avere)
            avere = codes[(i + 2) % 4];
        std::array<amb::payments::PostingRow, amb::payments::entryRows> rows{};
        rows[0] = {amb::archives::findAccount(con, 4, dare), dare, v, 0};
        rows[1] = {amb::archives::findAccount(con, 4, avere), avere, 0, v};
        RecMovimento working;
        working.riservato263 = std::string(31, '\0');
        amb::payments::EntryKind kind;
        kind.tipo = static_cast<int16_t>(amb::records::TipoMovimentoContabile::Ordinario);
        kind.blankRowsWithoutAccount = true;
        // i = 4 is the first to replace: four numbers are stored by then and it names the one from
        // i = 2. A replacement's own number is not added to the list.
        const bool replacing = i % 5 == 4 && stored.size() >= 2;
        if (replacing)
            kind.replace = stored[stored.size() - 2];
        // Days stop at 28 and months at 9, so each date exists and lies inside the 2014 period
        // that the recomputation asks for.
        const std::string day = vb::right("0" + std::to_string(1 + i % 28), 2);
        const auto r = amb::payments::registramovimento(
            tot, con, gio, working, {day + "/0" + std::to_string(1 + i % 9) + "/2014", "REG", ""},
            rows, kind);
        // A refusal because the entry is no longer in force is expected, since cancelled numbers
        // stay in `stored`: i = 29 names the entry of i = 27, which that same round had cancelled.
        // Any other refusal ends the postings.
        if (!r && r.status != amb::payments::AppendStatus::NotInForce)
            return false;
        if (r && !replacing)
            stored.push_back(r.numero);
        if (i % 7 == 6 && !stored.empty()) {
            const auto c = amb::payments::annullamovimento(tot, con, gio, stored.back());
            if (!c && c.status != amb::payments::AppendStatus::NotInForce)
                return false;
        }
    }
    return true;
}

TEST_F(BalanceTest, ARecomputationBesideTheJournalsPostingsKeepsTheirProgressives)
{
    // The accounts must exist before either process starts, because the postings look them up by
    // code.
    for (long n = 1; n <= 4; ++n)
        account(n, codes[n - 1], "CONTO");
    const std::string done = companyFile("posted.step");
    const std::string first = companyFile("first-run.step");
    long runs = 0;
    // The postings start once the first recomputation has run, so that at least one more runs
    // beside them, however fast either desk is.
    const auto both = ambtest::inTwoProcesses([&](int process) {
        // The && chain sets the order: no posting before the first run is marked, and `done` is
        // marked only when the postings have all gone through.
        if (process == 2)
            return ambtest::waitForStep(first, 60000) && postEntries(install()) &&
                   ambtest::markStep(done);
        ambtest::HeadlessHost h;
        std::unique_ptr<ambbil::Program> p;
        ambtest::startModule(p, h, install(), {}, ambtest::Messages::Acknowledged);
        p->ambbil().text1[0].setText("01/01/2014");
        p->ambbil().text1[1].setText("31/12/2014");
        // `runs` is read again after both processes have ended, so the check below relies on
        // process 1 sharing the test's memory. The upper limit ends the loop if `done` never
        // appears.
        do {
            p->ambbil().bottone[4].click();
            if (++runs == 1 && !ambtest::markStep(first))
                return false;
        } while (!vb::fileExists(done) && runs < 100000);
        return p->ambbil().statoelaborazione == 1;
    });
    ASSERT_TRUE(both.first);
    ASSERT_TRUE(both.second);
    EXPECT_GT(runs, 1);

    // The rows in force, account by account.
    std::map<std::string, std::pair<double, double>> sums;
    // Of the 500 rounds 100 replace and 400 store a new entry, so a count above 300 shows that the
    // archive really was filled.
    const long count = counter(Slot::MovimentiContabili).count;
    ASSERT_GT(count, 300);
    for (long j = 1; j <= count; ++j) {
        const RecMovimento e = readRecord<RecMovimento>("ambrelo.gio", j);
        if (e.annullato == 1)
            continue;
        // The expected sums come from the journal's rows alone, never from the progressives under
        // test.
        for (int k = 1; k <= amb::records::righeMovimento; ++k) {
            const auto r = e.riga(k);
            if (r.importo != 0)
                (r.segno == 0 ? sums[vb::trim(r.conto)].first : sums[vb::trim(r.conto)].second) +=
                    r.importo;
        }
    }
    for (long n = 1; n <= 4; ++n) {
        SCOPED_TRACE(codes[n - 1]);
        const auto& s = sums[codes[n - 1]];
        // The opening debit of 1000 + n has to survive: a recomputation that wrote back an account
        // it had read earlier would lose postings made in between.
        EXPECT_NEAR(conto(n).progdare, 1000 + n + s.first, 1e-6);
        EXPECT_NEAR(conto(n).progavere, s.second, 1e-6);
    }
    // The last run inside the loop may have begun before the last posting, so its figures are not
    // compared. This one runs with nothing beside it, and its period figures leave out the opening
    // 1000 + n.
    startProgram();
    window().text1[0].setText("01/01/2014");
    window().text1[1].setText("31/12/2014");
    window().bottone[4].click();
    for (long n = 1; n <= 4; ++n) {
        SCOPED_TRACE(codes[n - 1]);
        const auto& s = sums[codes[n - 1]];
        EXPECT_NEAR(conto(n).dareperiodo, s.first, 1e-6);
        EXPECT_NEAR(conto(n).avereperiodo, s.second, 1e-6);
    }
}

} // namespace
