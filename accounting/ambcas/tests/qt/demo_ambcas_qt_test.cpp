// The cash book on a new user's demo installation, on the Qt host, as a person uses it: a
// receipt into a bank and a payment in cash typed and stored, the first changed from the list,
// the second annulled; the journal holds them as the cash lists read them.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "accounting/ambcas/ambcas.h"
#include "accounting/ambcas/program.h"
#include "common/records/journal.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"

#include <QComboBox>
#include <QTest>

#include <string>
#include <vector>

namespace {

class DemoCashBookQt : public ambdemo::testing::DemoTest
{
protected:
    amb::records::RecMovimento entry(long n)
    {
        vb::Err err;
        vb::Archive<amb::records::RecMovimento> gio(err);
        EXPECT_TRUE(gio.open(companyFile("ambrelo.gio")));
        return gio.get(n);
    }
    // The next item of a drop-down list, taken with the arrow key as a person does.
    void nextItem(forms::ComboBox& list)
    {
        QWidget* w = host.widget(list);
        ASSERT_NE(w, nullptr);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Down);
    }

    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoCashBookQt, AReceiptAndAPaymentAreStoredThenChangedAndAnnulledFromTheList)
{
    // The demo dates its cash movements up to its day: a day of June has them all.
    makeDemoOn(vb::Date::fromDmy(15, 6, 2026));
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambcas::Program program(host, install, args());
    program.start();
    ambcas::Ambcas& w = program.ambcas();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    // The demo's own two cash movements are listed.
    const size_t demo = w.numeri().size();
    ASSERT_GE(demo, 2u);

    // A receipt of 150,00 to the generic counter-part, into the first bank.
    qthost::testing::typeText(host, w.descrizione, "Incasso fiera");
    qthost::testing::typeText(host, w.importo, "150,00");
    nextItem(w.mezzo);
    ASSERT_EQ(w.mezzo.text().substr(0, 3), "001");
    qthost::testing::click(host, w.bottone[ambcas::bottoneSalva]);
    ASSERT_EQ(w.numeri().size(), demo + 1);
    const long first = w.numeri().back();
    EXPECT_EQ(entry(first).riga(1).conto, "51019999");
    EXPECT_EQ(entry(first).riga(2).conto, "25010001");

    // A payment of 40,00 in cash.
    qthost::testing::click(host, w.uscita);
    EXPECT_TRUE(w.uscita.value());
    qthost::testing::typeText(host, w.descrizione, "Francobolli");
    qthost::testing::typeText(host, w.importo, "40");
    qthost::testing::click(host, w.bottone[ambcas::bottoneSalva]);
    ASSERT_EQ(w.numeri().size(), demo + 2);
    const long second = w.numeri().back();
    EXPECT_EQ(entry(second).riga(1).conto, "52019999");
    EXPECT_EQ(entry(second).riga(1).segno, 0);
    EXPECT_EQ(entry(second).riga(2).conto, "25019999");
    EXPECT_EQ(entry(second).riga(2).segno, 1);

    // The first changed to 160,00 from its row of the list.
    qthost::testing::clickCell(host, w.elenco, static_cast<int>(demo + 1), 2);
    ASSERT_EQ(w.numero(), first);
    qthost::testing::typeText(host, w.importo, "160,00");
    qthost::testing::click(host, w.bottone[ambcas::bottoneSalva]);
    EXPECT_EQ(entry(first).importo1, 160);
    EXPECT_EQ(entry(first).importo2, 160);

    // The second annulled after the question.
    qthost::testing::clickCell(host, w.elenco, static_cast<int>(demo + 2), 2);
    ASSERT_EQ(w.numero(), second);
    qthost::testing::click(host, w.bottone[ambcas::bottoneElimina]);
    EXPECT_EQ(entry(second).annullato, 1);
    EXPECT_EQ(vb::trim(entry(second).descrizione), "Movimento annullato");
    EXPECT_EQ(w.numeri().size(), demo + 1);
    EXPECT_NE(std::find(asked.begin(), asked.end(),
                        "Confermi l'eliminazione del movimento n. " + std::to_string(second) + "?"),
              asked.end());
}
