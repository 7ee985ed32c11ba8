// The chart-of-accounts program on a new user's demo installation, on the Qt host, in one run:
// a group, a ledger and an account created beside the demo's chart, the account changed, its
// ledger card opened, the account deleted; the check and the standard chart, which finds the
// demo's standard accounts already there.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "accounting/ambpia/ambpia.h"
#include "accounting/ambpia/program.h"
#include "common/ambstis/ambstis.h"
#include "common/archives/chart.h"
#include "common/launch/launch.h"
#include "common/records/account.h"
#include "common/records/counters.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "shell/ambdemo/demo_installation.h"

#include <QApplication>
#include <QTest>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Drives the window with real clicks but checks the results in the company's archives, opened
// apart from the program, so that an expectation sees what was written and not what the window
// remembers.
class DemoChartQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    std::string cell(int r, int c) { return vb::trim(program->ambpia().elenco.textMatrix(r, c)); }
    // Starts at row 1, leaving out row 0, and takes the first row whose trimmed text matches; -1
    // means none did, and the assertion names the text looked for.
    void clickAt(int c, const std::string& text)
    {
        int row = -1;
        for (int r = 1; r < program->ambpia().elenco.rows() && row < 0; ++r)
            if (cell(r, c) == text)
                row = r;
        ASSERT_GT(row, 0) << text;
        qthost::testing::clickCell(host, program->ambpia().elenco, row, c);
    }
    // Opens the archive at each call, so the name read is the one stored at that moment.
    std::string groupName(int g)
    {
        vb::Err err;
        vb::Archive<amb::records::RecMastro> mas(err);
        EXPECT_TRUE(mas.open(install.companyFile(0, "ambrelo.mas")));
        return vb::trim(mas.get(amb::archives::nameRecord(g)).nome);
    }
    // Counter 6 gives the number of account records, which are numbered from 1. The codes come in
    // record order, not sorted, so two results compare equal only if the order is the same too.
    std::vector<std::string> codes()
    {
        vb::Err err;
        vb::Archive<amb::records::RecContatore> tot(err);
        vb::Archive<amb::records::RecConto> con(err);
        EXPECT_TRUE(tot.open(install.companyFile(0, "ambrelo.tot")));
        EXPECT_TRUE(con.open(install.companyFile(0, "ambrelo.con")));
        std::vector<std::string> out;
        for (long i = 1; i <= tot.get(6).count; ++i)
            out.push_back(vb::trim(con.get(i).codice));
        return out;
    }

    qthost::testing::TestQtHost host;
    // Declared after `host`, so it is destroyed before it: the program holds a reference to the
    // host it was built on.
    std::unique_ptr<ambpia::Program> program;
};

} // namespace

TEST_F(DemoChartQt, ANewUserAddsChangesAndDeletesAnAccountAndChecksTheDemoChart)
{
    makeDemo();
    // Read before the program starts, as the state that the deletion must restore further down.
    const std::vector<std::string> demoCodes = codes();
    ASSERT_FALSE(demoCodes.empty());
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    program = std::make_unique<ambpia::Program>(host, install, args());
    program->start();
    ambpia::Ambpia& w = program->ambpia();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);

    // A new group in the first free position, a ledger in it, an account in the ledger.
    clickAt(ambpia::colonnaGruppo, "Aggiungi un nuovo gruppo");
    ASSERT_TRUE(w.newgruppo.visible());
    QTest::keyClicks(QApplication::focusWidget(), "Conti d'ordine");
    click(w.xbottone[ambpia::confermaNuovoGruppo]);
    // The demo already has groups, so the new one's number is not known beforehand: it is found by
    // its name among positions 1 to 99, and 0 means it was not stored.
    int group = 0;
    for (int g = 1; g <= 99 && group == 0; ++g)
        if (groupName(g) == "Conti d'ordine")
            group = g;
    ASSERT_GT(group, 0);
    // Room for two digits and the terminator: group 7 gives "07", the form used in the window's
    // texts and in the codes.
    char gg[3];
    std::snprintf(gg, sizeof gg, "%02d", group);
    clickAt(ambpia::colonnaMastro, std::string("Aggiungi un nuovo mastro nel gruppo ") + gg);
    ASSERT_TRUE(w.newmastro.visible());
    QTest::keyClicks(QApplication::focusWidget(), "Beni di terzi");
    click(w.xbottone[ambpia::confermaNuovoMastro]);
    clickAt(3, std::string("Aggiungi un nuovo conto nel mastro ") + gg + ".01");
    ASSERT_TRUE(w.newconto.visible());
    // With group 7 the window shows "07.01.0001", while the archive, checked below, holds
    // "07010001".
    const std::string code = std::string(gg) + ".01.0001";
    EXPECT_EQ(w.Label11.caption(), code);
    QTest::keyClicks(QApplication::focusWidget(), "Merci in conto deposito");
    // Return moves the focus from the name to the amount, so the figure is not added to the name.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "1.250,50");
    click(w.xbottone[ambpia::confermaConto]);
    std::vector<std::string> now = codes();
    ASSERT_EQ(now.size(), demoCodes.size() + 1);
    EXPECT_NE(std::find(now.begin(), now.end(), std::string(gg) + "010001"), now.end());

    // Changed, its ledger card opened, then deleted.
    clickAt(ambpia::colonnaCodice, code);
    ASSERT_EQ(w.newconto.caption(), "Modifica un conto");
    // Clicked first because the keys are sent to the focused widget, which on opening the account
    // need not be this box.
    QTest::mouseClick(host.widget(w.Text5[2]), Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), "10");
    click(w.xbottone[ambpia::confermaConto]);
    // The account is opened again from its row, since the ledger card and the deletion work on the
    // account that is open.
    clickAt(ambpia::colonnaCodice, code);
    click(w.xbottone[ambpia::mastrinoConto]);
    EXPECT_TRUE(program->ambstis().visible());
    program->ambstis().hide();
    click(w.xbottone[ambpia::eliminaConto]);
    // Equal in content and in order: the deletion must leave the demo's accounts as they stood
    // before the new one.
    EXPECT_EQ(codes(), demoCodes);

    // The check finds nothing to mend; the standard chart adds none of the demo's accounts
    // twice.
    asked.clear();
    click(w.bottone[ambpia::bottoneVerifica]);
    // Stops the test here when no box was shown, since `back()` on an empty vector is undefined.
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), "Nessun errore rilevato");
    click(w.bottone[ambpia::bottonePianoStandard]);
    now = codes();
    // Sorted in a copy because `adjacent_find` sees only neighbours: a code stored twice, at the
    // two ends of the archive, would otherwise pass unseen.
    std::vector<std::string> sorted = now;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    for (const std::string& c : demoCodes)
        EXPECT_NE(std::find(now.begin(), now.end(), c), now.end()) << c;
    program->endProgram();
}
