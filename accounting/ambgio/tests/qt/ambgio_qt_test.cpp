// The journal program's main window on the Qt host, driven with real clicks and keys: the list
// sorted by a button, an entry found by its number, a cancelled entry refused at its click,
// the journal reordered.
#include "platform/qt/tests/test_qt_host.h"

#include "accounting/ambgio/tests/ambgio_fixture.h"

#include <QApplication>
#include <QTest>

namespace {

using qthost::testing::TestQtHost;

class JournalListQt : public JournalProgramOn<TestQtHost>
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
};

} // namespace

TEST_F(JournalListQt, ThePersonSortsSearchesAndClicksACancelledEntry)
{
    amb::records::RecMovimento cancelled = entry("20240102", "Movimento annullato", {});
    cancelled.annullato = 1;
    putEntries({
        entry("20240510", "CHIUSURA", {{0, "02060001", 100}, {1, "51010001", 100}}),
        entry("20231201", "APERTURA", {{0, "02060001", 5}}),
        cancelled,
    });
    startProgram();
    ASSERT_NE(qthost::testing::activate(host, list()), nullptr);
    EXPECT_EQ(cell(1, 3), "02.06.0001");
    EXPECT_EQ(cell(1, 4), "51.01.0001");

    click(list().srx[2]); // by the description
    EXPECT_EQ(cell(1, 2), "APERTURA");
    EXPECT_EQ(cell(3, 0), "3");

    QTest::mouseClick(host.widget(list().Text1), Qt::LeftButton);
    QTest::keyClicks(host.widget(list().Text1), "1");
    click(list().bottone[ambgio::bottoneCerca]);
    EXPECT_EQ(list().elenco.row(), 2);
    EXPECT_EQ(cell(list().elenco.row(), 0), "1");

    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return false; });
    qthost::testing::clickCell(host, list().elenco, 3, 2); // the cancelled entry, now last
    ASSERT_EQ(asked, std::vector<std::string>{"Movimento annullato"});
    EXPECT_TRUE(list().visible());

    // The reorder drops the cancelled entry and numbers the others by date.
    asked.clear();
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    click(list().bottone[ambgio::bottoneRiordina]);
    EXPECT_EQ(asked, std::vector<std::string>{"Confermi il riordino?"});
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 2);
    EXPECT_EQ(cell(1, 2), "APERTURA");
    EXPECT_EQ(cell(2, 2), "CHIUSURA");
    EXPECT_EQ(cell(3, 0), "");
}
