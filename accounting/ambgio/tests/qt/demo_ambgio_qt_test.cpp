// The journal on a new user's demo installation, on the Qt host, in one run: a template written
// in the "Automatismi" window (an account by code, one found by its description); a new entry
// filled from it, a third row picked in the account list, stored past the imbalance and cash
// questions; the entry reopened, changed and cancelled; the journal reordered, leaving the
// cancelled entries out.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "accounting/ambgio/ambgio.h"
#include "accounting/ambgio/ambgioa.h"
#include "accounting/ambgio/ambgiom.h"
#include "accounting/ambgio/program.h"
#include "common/launch/launch.h"
#include "common/records/counters.h"
#include "common/records/entry_template.h"
#include "common/records/journal.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "shell/ambdemo/demo_installation.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class DemoJournalQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    // Each key where the focus then is: a full part of a code moves on by itself.
    void keys(const std::string& text)
    {
        for (char ch : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(QChar(ch)));
    }
    void retype(forms::TextBox& box, const char* text)
    {
        QWidget* w = host.widget(box);
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Delete);
        QTest::keyClicks(w, text);
    }
    std::string file(const char* name) const { return install.companyFile(0, name); }
    long entries()
    {
        vb::Err err;
        vb::Archive<amb::records::RecContatore> tot(err);
        return tot.open(file("ambrelo.tot")) ? long{tot.get(13).count} : -1L;
    }
    amb::records::RecMovimento entry(long n)
    {
        vb::Err err;
        vb::Archive<amb::records::RecMovimento> gio(err);
        EXPECT_TRUE(gio.open(file("ambrelo.gio")));
        return gio.get(n);
    }

    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoJournalQt, ATemplateWrittenFillsAnEntryStoredChangedCancelledAndTheJournalReordered)
{
    makeDemo();
    const long before = entries();
    ASSERT_GT(before, 0);
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string& text) {
        return text != "Inserire un altro movimento?";
    });
    ambgio::Program program(host, install, args());
    program.start();
    ambgio::Ambgio& list = program.ambgio();
    ASSERT_NE(qthost::testing::activate(host, list), nullptr);

    // Template 3 (the demo holds 1 and 2): cash by its code, sales found by description.
    click(list.bottone[ambgio::bottoneAutomatismi]);
    ambgio::Ambgioa& t = program.ambgioa();
    ASSERT_NE(qthost::testing::activate(host, t), nullptr);
    t.Combo1.userSelect(2);
    QTest::mouseClick(host.widget(t.Text1[0]), Qt::LeftButton);
    keys("INCASSO CONTANTI");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    keys("Incasso in contanti");
    QTest::mouseClick(host.widget(t.cn1[0]), Qt::LeftButton);
    keys("02060001");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(t.ds[0].text(), "Cassa");
    QTest::mouseClick(host.widget(t.ds[1]), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), host.widget(t.ccerca));
    keys("ricavi per");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(t.ds[1].text(), "Ricavi per vendite o prestazioni");
    click(t.avere[1]);
    click(t.bottone[ambgio::bottoneEsci]);
    ASSERT_TRUE(list.visible());
    {
        vb::Err err;
        vb::Archive<amb::records::RecModello> aut(err);
        ASSERT_TRUE(aut.open(file("ambrelo.aut")));
        const amb::records::RecModello stored = aut.get(3);
        EXPECT_EQ(vb::trim(stored.identificativo), "INCASSO CONTANTI");
        EXPECT_EQ(stored.riga(1).conto, "02060001");
        EXPECT_EQ(stored.riga(1).sezione, 0);
        EXPECT_EQ(stored.riga(2).conto, "51010001");
        EXPECT_EQ(stored.riga(2).sezione, 1);
    }

    // A new entry from template 3: 1.000,00 in cash against 999,50 of sales and a third row,
    // picked in the account list, of 0,40: unbalanced by 0,10 and a cash amount of 1,000.
    ASSERT_NE(qthost::testing::activate(host, list), nullptr);
    click(list.bottone[ambgio::bottoneNuovo]);
    ambgio::Ambgiom& e = program.ambgiom();
    ASSERT_NE(qthost::testing::activate(host, e), nullptr);
    e.Combo1.userSelect(3);
    EXPECT_EQ(e.Text1[0].text(), "Incasso in contanti");
    EXPECT_EQ(e.ds[0].text(), "Cassa");
    EXPECT_EQ(e.ds[1].text(), "Ricavi per vendite o prestazioni");
    retype(e.dare[0], "1.000,00");
    retype(e.avere[1], "999,50");
    QTest::mouseClick(host.widget(e.cn1[2]), Qt::LeftButton);
    auto* accounts = qobject_cast<QListWidget*>(host.widget(e.List1));
    ASSERT_NE(accounts, nullptr);
    int vat = -1;
    for (int i = 0; i < accounts->count() && vat < 0; ++i)
        if (accounts->item(i)->text().startsWith("28.03.0001"))
            vat = i;
    ASSERT_GE(vat, 0);
    accounts->scrollToItem(accounts->item(vat));
    QTest::mouseClick(accounts->viewport(), Qt::LeftButton, {},
                      accounts->visualItemRect(accounts->item(vat)).center());
    EXPECT_EQ(e.cn1[2].text() + e.cn2[2].text() + e.cn3[2].text(), "28030001");
    retype(e.avere[2], "0,40");
    asked.clear();
    click(e.bottone[1]);
    ASSERT_EQ(asked.size(), 3u) << ::testing::PrintToString(asked);
    EXPECT_EQ(asked[0], "La partita non è in pareggio. Memorizzarla ugualmente?");
    EXPECT_EQ(asked[1].rfind("Ai sensi della normativa antiriciclaggio", 0), 0u) << asked[1];
    EXPECT_EQ(asked[2], "Inserire un altro movimento?");
    ASSERT_EQ(entries(), before + 1);
    const long n = before + 1;
    EXPECT_EQ(vb::trim(entry(n).descrizione), "Incasso in contanti");

    // Reopened from the list, balanced, stored again; then cancelled.
    ASSERT_NE(qthost::testing::activate(host, list), nullptr);
    click(list.bottone[ambgio::bottoneAggiorna]);
    int row = 0;
    for (int r = 1; r < list.elenco.rows() && row == 0; ++r)
        if (vb::trim(list.elenco.textMatrix(r, 0)) == std::to_string(n))
            row = r;
    ASSERT_GT(row, 0);
    qthost::testing::clickCell(host, list.elenco, row, 2);
    ASSERT_NE(qthost::testing::activate(host, e), nullptr);
    EXPECT_EQ(e.caption(), "Modifica movimento contabile  " + std::to_string(n));
    retype(e.avere[2], "0,50");
    asked.clear();
    click(e.bottone[1]);
    EXPECT_EQ(std::count(asked.begin(), asked.end(),
                         "La partita non è in pareggio. Memorizzarla ugualmente?"),
              0);
    EXPECT_EQ(entries(), before + 1);
    ASSERT_NE(qthost::testing::activate(host, list), nullptr);
    click(list.bottone[ambgio::bottoneAggiorna]);
    qthost::testing::clickCell(host, list.elenco, row, 2);
    ASSERT_NE(qthost::testing::activate(host, e), nullptr);
    asked.clear();
    click(e.bottone[ambgio::bottoneElimina]);
    EXPECT_EQ(asked, std::vector<std::string>{"Sei proprio sicuro?"});
    EXPECT_EQ(entry(n).annullato, 1);

    // The journal reordered in date order: the entries in force kept, the cancelled ones (the
    // demo's and this one) dropped.
    long live = 0;
    for (long k = 1; k <= entries(); ++k)
        live += entry(k).annullato == 1 ? 0 : 1;
    ASSERT_LT(live, before + 1);
    ASSERT_NE(qthost::testing::activate(host, list), nullptr);
    asked.clear();
    click(list.bottone[ambgio::bottoneRiordina]);
    EXPECT_FALSE(asked.empty());
    ASSERT_EQ(entries(), live);
    for (long k = 1; k <= live; ++k)
        EXPECT_NE(entry(k).annullato, 1) << k;
    program.endProgram();
}

// An entry stored on the demo shows in the journal list as soon as the list comes back, without
// "Aggiorna": the demo's general settings reload the lists after a change.
TEST_F(DemoJournalQt, AnEntryStoredShowsInTheListAtOnce)
{
    makeDemo();
    const long before = entries();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string& text) {
        return text != "Inserire un altro movimento?";
    });
    ambgio::Program program(host, install, args());
    program.start();
    EXPECT_EQ(program.settings().generale.autoliste, "1");
    ambgio::Ambgio& list = program.ambgio();
    ASSERT_NE(qthost::testing::activate(host, list), nullptr);
    const auto listed = [&list](long n) {
        for (int r = 1; r < list.elenco.rows(); ++r)
            if (vb::trim(list.elenco.textMatrix(r, 0)) == std::to_string(n))
                return true;
        return false;
    };
    ASSERT_FALSE(listed(before + 1));

    click(list.bottone[ambgio::bottoneNuovo]);
    ambgio::Ambgiom& e = program.ambgiom();
    ASSERT_NE(qthost::testing::activate(host, e), nullptr);
    retype(e.Text1[0], "Versamento in banca");
    QTest::mouseClick(host.widget(e.cn1[0]), Qt::LeftButton);
    keys("02060001");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    retype(e.avere[0], "100,00");
    QTest::mouseClick(host.widget(e.cn1[1]), Qt::LeftButton);
    keys("51010001");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    retype(e.dare[1], "100,00");
    asked.clear();
    click(e.bottone[1]);
    EXPECT_EQ(asked, std::vector<std::string>{"Inserire un altro movimento?"});
    ASSERT_EQ(entries(), before + 1);
    ASSERT_TRUE(list.visible());
    ASSERT_NE(qthost::testing::activate(host, list), nullptr);
    EXPECT_TRUE(listed(before + 1));
    program.endProgram();
}
