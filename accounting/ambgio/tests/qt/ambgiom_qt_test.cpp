// The entry form on the Qt host: a new entry keyed by code with the keyboard, stored after the
// imbalance question, reopened from the list, changed and cancelled with the mouse.
#include "platform/qt/tests/test_qt_host.h"

#include "accounting/ambgio/tests/ambgio_fixture.h"

#include <QApplication>
#include <QTest>

namespace {

using qthost::testing::TestQtHost;

// Drives the entry form with mouse and keyboard events on real Qt widgets, then checks both the
// widgets and the stored records. Each test writes its chart of accounts, and any template, before
// startProgram, then reaches the form from the list window. A window is activated before it gets
// input, because the keys follow the application's focus. Message boxes are answered by a callback
// that also logs their texts in a local vector, so the tests can check which questions came up and
// in what order.
class EntryFormQt : public JournalProgramOn<TestQtHost>
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    // Does not empty the box itself, so a box that already holds an amount is cleared by the
    // caller first.
    void type(forms::Control& c, const char* text)
    {
        QTest::mouseClick(host.widget(c), Qt::LeftButton);
        QTest::keyClicks(host.widget(c), text);
    }
    // The code typed from the group box on, each key where the focus then is.
    void keyCode(forms::Control& group, const std::string& code)
    {
        QTest::mouseClick(host.widget(group), Qt::LeftButton);
        // The focus is looked up again for each key: of "02060001", "02" lands in the group box,
        // "06" in the ledger box and "0001" in cn3. Sending the whole string to the group widget
        // would bypass those moves.
        for (char ch : code)
            QTest::keyClicks(QApplication::focusWidget(), QString(QChar(ch)));
    }
};

} // namespace

TEST_F(EntryFormQt, AnEntryKeyedStoredChangedAndCancelledThroughTheWidgets)
{
    // The order matters: account(1) below is 02060001 and account(2) is 51010001.
    putChart({"02060001", "51010001"});
    startProgram();
    ASSERT_NE(qthost::testing::activate(host, list()), nullptr);
    std::vector<std::string> asked;
    // Yes to the imbalance question, No to another entry, Yes to the cancellation.
    qthost::testing::answerBoxes(host, asked, [](const std::string& text) {
        return text != "Inserire un altro movimento?";
    });
    click(list().bottone[ambgio::bottoneNuovo]);
    ambgio::Ambgiom& f = entryForm();
    ASSERT_NE(qthost::testing::activate(host, f), nullptr);
    type(f.Text1[0], "VERSAMENTO");
    // Two characters of the group and of the ledger move on by themselves.
    keyCode(f.cn1[0], "02060001");
    EXPECT_EQ(QApplication::focusWidget(), host.widget(f.cn3[0]));
    // Return completes the row: the description is filled in and the focus goes to the debit box.
    QTest::keyClick(host.widget(f.cn3[0]), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), host.widget(f.dare[0]));
    EXPECT_EQ(f.cn3[0].text(), "0001");
    EXPECT_EQ(f.ds[0].text(), "CONTO 02060001");
    QTest::keyClicks(host.widget(f.dare[0]), "100");
    keyCode(f.cn1[1], "51010001");
    // 99,5 against a debit of 100 leaves the entry out by 0,5, which brings up the imbalance
    // question.
    type(f.avere[1], "99,5");
    click(f.bottone[1]);
    EXPECT_EQ(asked,
              (std::vector<std::string>{"La partita non è in pareggio. Memorizzarla ugualmente?",
                                        "Inserire un altro movimento?"}));
    EXPECT_EQ(storedEntry(1).importo2, 99.5);
    EXPECT_EQ(account(1).progdare, 100);

    ASSERT_NE(qthost::testing::activate(host, list()), nullptr);
    click(list().bottone[ambgio::bottoneAggiorna]);
    qthost::testing::clickCell(host, list().elenco, 1, 2);
    ASSERT_NE(qthost::testing::activate(host, f), nullptr);
    EXPECT_EQ(f.caption(), "Modifica movimento contabile  1");
    QTest::mouseDClick(host.widget(f.avere[1]), Qt::LeftButton);
    // Emptied in code so that the keys typed next make up the whole amount.
    f.avere[1].setText("");
    QTest::keyClicks(host.widget(f.avere[1]), "100");
    asked.clear();
    click(f.bottone[1]);
    // 100 against 100 now balances, and storing a changed entry does not offer another one.
    EXPECT_EQ(asked, std::vector<std::string>{});
    // The old amount is replaced in the account's total: adding to it would give 199.5.
    EXPECT_EQ(account(2).progavere, 100);

    ASSERT_NE(qthost::testing::activate(host, list()), nullptr);
    qthost::testing::clickCell(host, list().elenco, 1, 2);
    ASSERT_NE(qthost::testing::activate(host, f), nullptr);
    click(f.bottone[ambgio::bottoneElimina]);
    EXPECT_EQ(asked, std::vector<std::string>{"Sei proprio sicuro?"});
    // Cancelling keeps the record and marks it, while its amounts come off both accounts.
    EXPECT_EQ(storedEntry(1).annullato, 1);
    EXPECT_EQ(account(1).progdare, 0);
    EXPECT_EQ(account(2).progavere, 0);
    EXPECT_TRUE(list().visible());
}

TEST_F(EntryFormQt, ATemplateChosenWithTheKeyboardFillsTheEntryThatIsThenStored)
{
    putChart({"02060001", "51010001"});
    amb::records::RecModello t;
    t.identificativo = "VERSAMENTO";
    t.descrizione = "Versamento in cassa";
    // The second value is the side: 0 fills the debit box of the row, 1 the credit box.
    t.setRiga(1, {"02060001", 0});
    t.setRiga(2, {"51010001", 1});
    writeRecord("ambrelo.aut", 1, t);
    startProgram();
    ASSERT_NE(qthost::testing::activate(host, list()), nullptr);
    std::vector<std::string> asked;
    // No to everything, so an imbalance question would be refused; 40 against 40 raises none.
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return false; });
    click(list().bottone[ambgio::bottoneNuovo]);
    ambgio::Ambgiom& f = entryForm();
    ASSERT_NE(qthost::testing::activate(host, f), nullptr);
    // The chooser takes the focus and the next entry, template 1, with the arrow key.
    host.widget(f.Combo1)->setFocus();
    QTest::keyClick(host.widget(f.Combo1), Qt::Key_Down);
    EXPECT_EQ(program->numeromodello, 1);
    EXPECT_EQ(f.Text1[0].text(), "Versamento in cassa");
    EXPECT_EQ(f.ds[0].text(), "CONTO 02060001");
    EXPECT_EQ(f.ds[1].text(), "CONTO 51010001");
    EXPECT_EQ(f.dare[0].text(), "0");
    EXPECT_EQ(f.avere[1].text(), "0");
    QTest::mouseDClick(host.widget(f.dare[0]), Qt::LeftButton);
    f.dare[0].setText("");
    QTest::keyClicks(host.widget(f.dare[0]), "40");
    QTest::mouseDClick(host.widget(f.avere[1]), Qt::LeftButton);
    f.avere[1].setText("");
    QTest::keyClicks(host.widget(f.avere[1]), "40");
    click(f.bottone[1]);
    EXPECT_EQ(asked, std::vector<std::string>{"Inserire un altro movimento?"});
    EXPECT_EQ(vb::trim(storedEntry(1).descrizione), "Versamento in cassa");
    EXPECT_EQ(account(1).progdare, 40);
    EXPECT_EQ(account(2).progavere, 40);
}
