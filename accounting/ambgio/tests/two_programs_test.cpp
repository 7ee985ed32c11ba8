// The journal program and a collection posting storing, changing and cancelling entries in
// two processes at once: every entry gets a number of its own and each account's progressives
// equal the rows of the entries in force.

#include "accounting/ambgio/tests/ambgio_fixture.h"

#include "common/payments/entry.h"
#include "common/printing/number_format.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/numbers.h"

#include <map>

namespace {

// Two processes work on the same company files, perProcess rounds each: one keys entries through
// the journal program's form, the other posts through registramovimento and annullamovimento. Each
// opens the files for itself, so they meet only in what is stored. When both have ended, the test
// adds up the rows of the entries in force by account and side, and compares the sums with the
// progressives kept in the chart. A separate script then repeats the comparison on the stored
// files.
constexpr int perProcess = 500;

// Each method is the whole work of one process; its false result reaches the test as done.first or
// done.second.
class TwoPrograms : public JournalProgram
{
protected:
    // The journal program's entry form: entry i stored, every fifth changed, every seventh
    // cancelled.
    bool keyEntries()
    {
        ambtest::HeadlessHost own;
        own.setAutoAcknowledge(true);
        // Answers are tied to the text of the question, so they hold for all rounds, whatever
        // order the questions come in.
        own.answerWhenShown("Inserire un altro movimento?", forms::MsgResult::No);
        own.answerWhenShown("Sei proprio sicuro?", forms::MsgResult::Yes);
        ambgio::Program p(own, install(),
                          amb::launch::moduleArguments(amb::launch::readTokens(install()), 0));
        p.start();
        ambgio::Ambgiom& f = p.ambgiom();
        // Splits the code over the three boxes, "02060001" into 02, 06 and 0001. A zero amount
        // leaves its box empty, so a row carries one side only.
        auto key = [&](int r, const char* code, double dare, double avere) {
            f.cn1[r].setText(std::string(code).substr(0, 2));
            f.cn2[r].setText(std::string(code).substr(2, 2));
            f.cn3[r].setText(std::string(code).substr(4, 4));
            f.dare[r].setText(dare == 0 ? "" : amb::payments::amountText(dare));
            f.avere[r].setText(avere == 0 ? "" : amb::payments::amountText(avere));
        };
        for (int i = 1; i <= perProcess; ++i) {
            // An earlier round may have left here the number of the entry it changed.
            p.numeromovimento = 0;
            p.ambgio().bottone[ambgio::bottoneNuovo].click();
            key(0, "02060001", i, 0);
            key(1, "51010001", 0, i);
            f.bottone[1].click();
            if (!own.messages().empty() && own.lastMessage().text != "Inserire un altro movimento?")
                return false;
            // The entry just stored is the last one this program's list reads.
            p.ambgio().bottone[ambgio::bottoneAggiorna].click();
            long mine = 0;
            // Searched from the bottom up, row 0 being left out. Amount alone would not do: round
            // 5 of the other process posts 10, as round 10 does here, but its first row is on
            // 51010001. Entries already changed here end in .5 and cannot match a whole i.
            for (int r = p.ambgio().righeelenco() - 1; r >= 1 && mine == 0; --r)
                if (vb::trim(p.ambgio().elenco.textMatrix(r, 3)) == "02.06.0001" &&
                    vb::trim(p.ambgio().elenco.textMatrix(r, 5)) ==
                        amb::printing::formimporto(p.settings(), i))
                    mine = static_cast<long>(vb::val(p.ambgio().elenco.textMatrix(r, 0)));
            // An entry not found in the list stays as stored; a cancellation missed this way shows
            // in the count of cancelled entries at the end.
            if (mine == 0 || (i % 5 != 0 && i % 7 != 0))
                continue;
            p.numeromovimento = mine;
            p.ambgio().hide();
            f.show();
            // Tested before the change, so a multiple of both, such as 35, is cancelled and not
            // changed.
            if (i % 7 == 0) {
                f.bottone[ambgio::bottoneElimina].click();
            } else {
                // Half a unit more on both rows keeps the entry balanced while moving both
                // accounts' progressives.
                key(0, "02060001", i + 0.5, 0);
                key(1, "51010001", 0, i + 0.5);
                f.bottone[1].click();
            }
        }
        return true;
    }
    // A collection posting of kind 99 on the same accounts, the other way round.
    bool postCollections()
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        vb::Archive<amb::records::RecConto> con(err);
        vb::Archive<amb::records::RecMovimento> gio(err);
        if (!tot.open(companyFile("ambrelo.tot")) || !con.open(companyFile("ambrelo.con")) ||
            !gio.open(companyFile("ambrelo.gio")))
            return false;
        for (int i = 1; i <= perProcess; ++i) {
            std::array<amb::payments::PostingRow, amb::payments::entryRows> rows{};
            rows[0] = {2, "51010001", 2.0 * i, 0};
            rows[1] = {1, "02060001", 0, 2.0 * i};
            amb::records::RecMovimento working;
            auto stored = amb::payments::registramovimento(tot, con, gio, working,
                                                           {"01/03/2024", "INCASSO", ""}, rows);
            if (!stored)
                return false;
            // The posting returns the number it was given, so no search is needed here.
            if (i % 3 == 0 && !amb::payments::annullamovimento(tot, con, gio, stored.numero))
                return false;
        }
        return true;
    }
};

TEST_F(TwoPrograms, EntriesStoredChangedAndCancelledAtOnceKeepTheProgressivesEqualToTheRows)
{
    // Written before the processes start, since both post on these two accounts; their order makes
    // them account(1) and account(2) below.
    putChart({"02060001", "51010001"});
    const auto done = ambtest::inTwoProcesses(
        [&](int process) { return process == 1 ? keyEntries() : postCollections(); });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    const long count = counter(Slot::MovimentiContabili).count;
    // Cancelled entries still count, so the total is 1000; two entries stored under one number
    // would leave it short.
    EXPECT_EQ(count, 2 * perProcess);
    // By account code: first adds up the Dare side, second the Avere.
    std::map<std::string, std::pair<double, double>> rows;
    int cancelled = 0;
    for (long n = 1; n <= count; ++n) {
        const amb::records::RecMovimento m = storedEntry(n);
        if (m.annullato == 1) {
            ++cancelled;
            continue;
        }
        for (int k = 1; k <= amb::records::righeMovimento; ++k) {
            const amb::records::RigaMovimento r = m.riga(k);
            // Rows without an account read as 0 and are passed over.
            if (vb::val(r.conto) > 0)
                (r.segno == 0 ? rows[r.conto].first : rows[r.conto].second) += r.importo;
        }
    }
    // Whole divisions: 500 / 7 = 71 and 500 / 3 = 166, 237 in all.
    EXPECT_EQ(cancelled, perProcess / 7 + perProcess / 3);
    EXPECT_NEAR(account(1).progdare, rows["02060001"].first, 1e-6);
    EXPECT_NEAR(account(1).progavere, rows["02060001"].second, 1e-6);
    EXPECT_NEAR(account(2).progdare, rows["51010001"].first, 1e-6);
    EXPECT_NEAR(account(2).progavere, rows["51010001"].second, 1e-6);
    // Without this, progressives and sums that were all zero would pass as equal.
    EXPECT_GT(account(1).progdare, 0);

    // A reader of the files as stored, written apart from the suite, finds the same.
    const ambtest::CommandOutput outside = ambtest::runCommand(
        std::string(ambtest::systemPython) + " " AMBGIO_TEST_DATA "/progressives_check.py '" +
        install().companyFolder(0) + "'");
    ASSERT_EQ(outside.status, 0);
    ASSERT_EQ(outside.lines.size(), 2u);
    // The first 15 characters are the code, a blank and the verdict; what follows on the line is
    // not compared.
    EXPECT_EQ(outside.lines[0].substr(0, 15), "02060001 uguali");
    EXPECT_EQ(outside.lines[1].substr(0, 15), "51010001 uguali");
}

} // namespace
