// The demo's journal as the journal program lists it, with every account's progressives equal
// to the rows of the entries in force; its chart as the chart program shows it, every account
// under a named ledger, with nothing for the check to correct and nothing the standard chart
// would add twice.
#include "accounting/ambgio/ambgio.h"
#include "accounting/ambgio/ambgiom.h"
#include "accounting/ambgio/program.h"
#include "accounting/ambpia/ambpia.h"
#include "accounting/ambpia/program.h"
#include "common/archives/account_code.h"
#include "common/archives/code_tables.h"
#include "common/archives/counters_file.h"
#include "common/launch/launch.h"
#include "common/records/account.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "shell/ambdemo/demo_installation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

// Builds the demo installation afresh for each test, in a folder of its own under the temporary
// directory, and removes it afterwards. The tests look at the result from two sides: the archive
// files opened directly, and the journal or chart program run on a headless host over the same
// installation. What the files hold gives the figures that the windows and the stored totals are
// held against. A program is started only after SetUp has finished, since its arguments are read
// from the installation.
class DemoJournal : public ::testing::Test
{
protected:
    DemoJournal()
        : root(std::filesystem::temp_directory_path() /
               ("ambdemo-journal-" + std::to_string(::getpid()))),
          install(root.string())
    {
    }
    void SetUp() override
    {
        // Every test of this process uses the same folder name, and a run that was killed leaves
        // its folder behind, so what is there is cleared first.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        const auto outcome = ambdemo::makeDemoInstallation(install);
        // A fatal failure in SetUp keeps the test body from running, so no test reads a half-made
        // demo.
        ASSERT_EQ(outcome.result, ambdemo::DemoResult::Created) << outcome.failure;
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // Declared before install on purpose: members are initialised in the order of declaration, and
    // install is built from root's path.
    const std::filesystem::path root;
    const vb::Installation install;
};

TEST_F(DemoJournal, TheListShowsTheKeyedEntriesAndTheProgressivesFollowTheRowsInForce)
{
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecMovimento> gio(err);
    vb::Archive<amb::records::RecConto> con(err);
    ASSERT_TRUE(tot.open(install.companyFile(0, "ambrelo.tot")));
    ASSERT_TRUE(gio.open(install.companyFile(0, "ambrelo.gio")));
    ASSERT_TRUE(con.open(install.companyFile(0, "ambrelo.con")));
    const long count = tot.read(amb::records::CounterSlot::MovimentiContabili).count;
    // With fewer entries than this the sums below would prove little; on an empty journal they
    // would hold with every total at zero.
    ASSERT_GE(count, 3);
    // The key is the code read as a number. Eight-digit codes are exact in a double, so looking
    // one up by equality works.
    std::map<double, std::pair<double, double>> rowsInForce; // code: debit, credit
    for (long n = 1; n <= count; ++n) {
        const amb::records::RecMovimento m = gio.get(n);
        // The cash book's movements among them: their rows move the accounts the chart holds.
        if (m.annullato == 1)
            continue;
        // Rows are numbered from 1, so the last one, righeMovimento, is included.
        for (int k = 1; k <= amb::records::righeMovimento; ++k) {
            const amb::records::RigaMovimento r = m.riga(k);
            // An unused row has no account and reads as 0. It is skipped and the loop goes on, so
            // a used row after a gap still counts.
            if (vb::val(r.conto) <= 0)
                continue;
            // The first use of a code creates the pair at 0 and 0. A segno of 0 adds the amount to
            // the debit side and any other value to the credit side: 35.50 with segno 0 raises
            // first by 35.50.
            auto& sides = rowsInForce[vb::val(r.conto)];
            (r.segno == 0 ? sides.first : sides.second) += r.importo;
        }
    }
    const long accounts = tot.read(amb::records::CounterSlot::Conti).count;
    for (long i = 1; i <= accounts; ++i) {
        const amb::records::RecConto a = con.get(i);
        SCOPED_TRACE(a.codice);
        // An account that no entry in force touches gets a pair of zeros here, so its stored
        // progressives must be zero too.
        const auto& sides = rowsInForce[vb::val(a.codice)];
        // The tolerance allows for the rounding of decimal amounts in binary, which varies with
        // the order in which they were added.
        EXPECT_NEAR(a.progdare, sides.first, 1e-9);
        EXPECT_NEAR(a.progavere, sides.second, 1e-9);
    }
    // The comparison above would also hold if nothing had been posted; these two accounts must
    // really have moved.
    EXPECT_GT(rowsInForce[52010001].first, 0);
    EXPECT_GT(rowsInForce[25010001].first, 0); // the cash book's receipt into the first bank

    ambtest::HeadlessHost host;
    host.setAutoAcknowledge(true);
    ambgio::Program program(host, install,
                            amb::launch::moduleArguments(amb::launch::readTokens(install), 0));
    program.start();
    ambgio::Ambgio& list = program.ambgio();
    auto cell = [&](long r, int c) {
        return vb::trim(list.elenco.textMatrix(static_cast<int>(r), c));
    };
    // One row for each entry, the cancelled ones included, and the heading in row 0. The entries
    // are therefore rows 1 to count.
    EXPECT_EQ(list.righeelenco(), count + 1);
    // The journal is in date order, the keyed entries among the cash book's movements and the
    // invoices' entries: the shipping costs (five days back) before the cancelled one (two days
    // back), both on 1 January when the demo is made in the year's first days. Which movements
    // fall between them depends on the day the demo is made.
    long annullato = 0;
    // Zero stands for not found, as row 0 is the heading.
    long spedizione = 0;
    for (long r = 1; r <= count; ++r) {
        if (cell(r, 2) == "Movimento annullato")
            annullato = r;
        if (cell(r, 2) == "Spese di spedizione")
            spedizione = r;
        const vb::Date day = vb::Date::parse(cell(r, 1));
        EXPECT_TRUE(day.isValid()) << "row " << r << ": " << cell(r, 1);
        if (r > 1) {
            // Equal dates are allowed, as several entries can share a day. The serial numbers are
            // compared because dates written as text need not sort in date order.
            EXPECT_LE(vb::Date::parse(cell(r - 1, 1)).serial(), day.serial()) << "row " << r;
        }
    }
    ASSERT_GT(spedizione, 0);
    // This also proves that the cancelled entry was found, since spedizione is already known to be
    // above 0.
    ASSERT_GT(annullato, spedizione);
    // A cancelled entry keeps its row and description, but its debit account and its amount are
    // shown blank.
    EXPECT_EQ(cell(annullato, 3), "");
    EXPECT_EQ(cell(annullato, 5), "");
    EXPECT_EQ(cell(spedizione, 3), "52.01.0002");
    EXPECT_EQ(cell(spedizione, 4), "02.06.0001");
    EXPECT_EQ(cell(spedizione, 5), "35,50");
    EXPECT_TRUE(host.messages().empty());
}

// The demo's fee note is in the journal as a fee note, described so and posted as the fee notes
// post theirs: its contribution on the integrative contribution's account, which an invoice's
// entry has no row for.
TEST_F(DemoJournal, TheFeeNoteIsPostedAsAFeeNote)
{
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecFattura> fte(err);
    vb::Archive<amb::records::RecMovimento> gio(err);
    ASSERT_TRUE(tot.open(install.companyFile(0, "ambrelo.tot")));
    ASSERT_TRUE(fte.open(install.companyFile(0, "ambrelo.fte")));
    ASSERT_TRUE(gio.open(install.companyFile(0, "ambrelo.gio")));
    std::string numero;
    // Fee notes are kept among the issued invoices and told apart by flagparcella. If there were
    // several, the number of the last would be the one used.
    for (long n = 1; n <= tot.read(amb::records::CounterSlot::FattureEmesse).count; ++n)
        if (const amb::records::RecFattura f = fte.get(n); f.flagparcella != 0)
            numero = vb::trim(f.numero);
    ASSERT_FALSE(numero.empty());
    amb::archives::CodeTables tables;
    ASSERT_EQ(tables.leggitabelle(install.companyFile(0, "ambrelo.tab")),
              amb::archives::CodeTables::ReadStatus::Ok);
    const double integrativo =
        vb::val(tables.defaultAccount(amb::archives::DefaultAccount::ContributoIntegrativo));
    // An unused row of an entry also reads as 0, so a missing default account would match it and
    // make the search below succeed for nothing.
    ASSERT_GT(integrativo, 0);

    ambtest::HeadlessHost host;
    host.setAutoAcknowledge(true);
    ambgio::Program program(host, install,
                            amb::launch::moduleArguments(amb::launch::readTokens(install), 0));
    program.start();
    ambgio::Ambgio& list = program.ambgio();
    std::vector<std::string> descrizioni;
    for (long r = 1; r < list.righeelenco(); ++r)
        descrizioni.push_back(vb::trim(list.elenco.textMatrix(static_cast<int>(r), 2)));
    // Whole descriptions are compared, so a note numbered 1 is not mistaken for one numbered 12.
    EXPECT_EQ(std::count(descrizioni.begin(), descrizioni.end(), "Parcella emessa n. " + numero),
              1);
    EXPECT_EQ(std::count(descrizioni.begin(), descrizioni.end(), "Fattura emessa n. " + numero),
              0);
    bool contributo = false;
    // The contribution is looked for in the stored entry, over all its rows, and not in the list.
    for (long n = 1; n <= tot.read(amb::records::CounterSlot::MovimentiContabili).count; ++n) {
        const amb::records::RecMovimento m = gio.get(n);
        if (vb::trim(m.descrizione) != "Parcella emessa n. " + numero)
            continue;
        for (int k = 1; k <= amb::records::righeMovimento; ++k)
            contributo = contributo || vb::val(m.riga(k).conto) == integrativo;
    }
    EXPECT_TRUE(contributo);
}

TEST_F(DemoJournal, ItsTemplatesFillANewEntryWithTheirAccountsAndSides)
{
    ambtest::HeadlessHost host;
    host.setAutoAcknowledge(true);
    ambgio::Program program(host, install,
                            amb::launch::moduleArguments(amb::launch::readTokens(install), 0));
    program.start();
    program.ambgio().bottone[ambgio::bottoneNuovo].click();
    ambgio::Ambgiom& form = program.ambgiom();
    // The list counts from 0, so index 2, used below, needs at least three items.
    ASSERT_GE(form.Combo1.listCount(), 3);
    EXPECT_EQ(vb::trim(form.Combo1.list(2)), "002 SPESE DI SPEDIZIONE");
    form.Combo1.userSelect(2);
    EXPECT_EQ(form.Text1[0].text(), "Spese di spedizione");
    // The account code is split over three boxes; joined they give 52010002, which the journal's
    // list shows as 52.01.0002.
    EXPECT_EQ(form.cn1[0].text() + form.cn2[0].text() + form.cn3[0].text(), "52010002");
    // The template brings no amount. The 0 stands in the debit box of the first row and the credit
    // box of the second, which shows the side of each.
    EXPECT_EQ(form.dare[0].text(), "0");
    EXPECT_EQ(form.cn1[1].text() + form.cn2[1].text() + form.cn3[1].text(), "02060001");
    EXPECT_EQ(form.avere[1].text(), "0");
    EXPECT_EQ(form.cn1[2].text(), "");
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(DemoJournal, TheChartProgramListsEveryAccountUnderItsLedgerAndFindsNothingToCorrect)
{
    ambtest::HeadlessHost host;
    host.setAutoAcknowledge(true);
    ambpia::Program program(host, install,
                            amb::launch::moduleArguments(amb::launch::readTokens(install), 0));
    program.start();
    ambpia::Ambpia& w = program.ambpia();
    std::set<std::string> listed;
    for (int r = 1; r < w.righepiano(); ++r)
        if (!vb::trim(w.elenco.textMatrix(r, ambpia::colonnaCodice)).empty())
            listed.insert(w.elenco.textMatrix(r, ambpia::colonnaCodice));
    // Taken before the two commands below, so that the chart's size can be compared once they have
    // run.
    const size_t accounts = w.indiceconti().size();
    EXPECT_GT(accounts, 7u);
    // The index holds the bare code and the grid the dotted one, so the code is converted first.
    // In a set the count is 1 when the code is shown and 0 when it is not.
    for (const ambpia::VoceIndice& v : w.indiceconti())
        EXPECT_EQ(listed.count(amb::archives::contomostrato(v.codice)), 1u) << v.codice;
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(1, 0)), "01 Immobilizzazioni");

    // The answer is queued before the click because the question comes up while the click is being
    // handled.
    host.answerNext(forms::MsgResult::Yes);
    w.bottone[ambpia::bottoneVerifica].click();
    EXPECT_EQ(host.lastMessage().text, "Nessun errore rilevato");
    host.answerNext(forms::MsgResult::Yes);
    w.bottone[ambpia::bottonePianoStandard].click();
    EXPECT_EQ(w.indiceconti().size(), accounts);
    // Three messages in all: the question and the result of the check, then the question of the
    // standard chart.
    EXPECT_EQ(host.messages().size(), 3u);
}

} // namespace
