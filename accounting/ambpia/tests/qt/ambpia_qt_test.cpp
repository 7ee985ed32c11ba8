// The chart-of-accounts window on the Qt host, driven with real clicks and keys as a person
// would: a group, a ledger and an account created, the account changed and found by its code,
// the ledger card opened, the account deleted, the check and the standard chart run.
#include "platform/qt/tests/test_qt_host.h"

#include "accounting/ambpia/tests/ambpia_fixture.h"
#include "common/ambstis/ambstis.h"

#include <QApplication>
#include <QTest>

namespace {

using qthost::testing::TestQtHost;

// Runs the shared chart fixture on the Qt host, so the helpers below act on real widgets, while
// the expectations can still read the archives and the window's controls through the fixture.
class ChartWindowQt : public ChartProgramOn<TestQtHost>
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    // The keys go to whatever widget holds the focus after the click, not to `box` by name, so a
    // box that does not take the focus gets none of the text.
    void type(forms::Control& box, const char* text)
    {
        QTest::mouseClick(host.widget(box), Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    // The row is looked up by its text at the moment of the click, because rows move as the chart
    // grows. A failed ASSERT leaves only this helper: the test body goes on with its next line.
    void clickAt(int c, const std::string& text)
    {
        const int r = rowOf(c, text);
        ASSERT_GT(r, 0) << text;
        qthost::testing::clickCell(host, window().elenco, r, c);
    }
};

} // namespace

TEST_F(ChartWindowQt, APersonBuildsAChartChangesFindsAndDeletesAnAccount)
{
    startProgram();
    ASSERT_NE(qthost::testing::activate(host, window()), nullptr);
    ambpia::Ambpia& w = window();
    std::vector<std::string> asked;
    // Set before the first click, so that a question raised by any later step is answered yes and
    // its text kept in `asked`.
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });

    clickAt(0, "Aggiungi un nuovo gruppo");
    ASSERT_TRUE(w.newgruppo.visible());
    // The keys that follow are sent to the focused widget, so this also proves that they land in
    // the name box.
    EXPECT_EQ(QApplication::focusWidget(), host.widget(w.Text1));
    QTest::keyClicks(QApplication::focusWidget(), "Attivo");
    click(w.xbottone[ambpia::confermaNuovoGruppo]);
    // Names are compared with their padding, at the full 40 characters of the field.
    EXPECT_EQ(name(1), vb::padRight("Attivo", 40));

    clickAt(1, "Aggiungi un nuovo mastro nel gruppo 01");
    ASSERT_TRUE(w.newmastro.visible());
    QTest::keyClicks(QApplication::focusWidget(), "Cassa");
    click(w.xbottone[ambpia::confermaNuovoMastro]);
    EXPECT_EQ(name(1, 1), vb::padRight("Cassa", 40));

    clickAt(3, "Aggiungi un nuovo conto nel mastro 01.01");
    ASSERT_TRUE(w.newconto.visible());
    // The window shows the code with points, "01.01.0001"; the archive holds the same code without
    // them, "01010001", as checked below.
    EXPECT_EQ(w.Label11.caption(), "01.01.0001");
    QTest::keyClicks(QApplication::focusWidget(), "Contanti");
    // Return leaves the name for the amount box, where the decimal comma is typed: "250,50" must
    // be stored as 250.5.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), host.widget(w.Text5[1]));
    QTest::keyClicks(QApplication::focusWidget(), "250,50");
    click(w.xbottone[ambpia::confermaConto]);
    ASSERT_EQ(codes(), std::vector<std::string>{"01010001"});
    EXPECT_EQ(account(1).dareprec, 250.5);

    // Changed, then found by its code and its ledger card opened.
    clickAt(2, "01.01.0001");
    ASSERT_EQ(w.newconto.caption(), "Modifica un conto");
    type(w.Text5[2], "10");
    click(w.xbottone[ambpia::confermaConto]);
    EXPECT_EQ(account(1).avereprec, 10);
    // The code is typed in three parts, group, ledger and account, each closed by Return. The
    // second and third parts rely on Return having moved the focus on; 1, 1 and 1 must select the
    // row of 01.01.0001.
    type(w.Text6[0], "1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(cell(w.elenco.row(), 2), "01.01.0001");
    clickAt(2, "01.01.0001");
    click(w.xbottone[ambpia::mastrinoConto]);
    EXPECT_TRUE(program->ambstis().visible());
    // The card is put away so that the next click goes to the chart window, where the account is
    // still open.
    program->ambstis().hide();

    click(w.xbottone[ambpia::eliminaConto]);
    EXPECT_EQ(counter(Slot::Conti).count, 0);
    EXPECT_TRUE(w.bottone[ambpia::bottoneFine].visible());

    // The standard chart runs on an archive with no accounts, so the count is exactly what it
    // adds. Group 1, named "Attivo" above, must carry the standard name afterwards.
    click(w.bottone[ambpia::bottonePianoStandard]);
    EXPECT_EQ(counter(Slot::Conti).count, 7);
    click(w.bottone[ambpia::bottoneVerifica]);
    EXPECT_EQ(asked.back(), "Nessun errore rilevato");
    EXPECT_EQ(name(1), vb::padRight("Immobilizzazioni", 40));
}
