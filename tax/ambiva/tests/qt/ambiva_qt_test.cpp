// The VAT program on the Qt host, driven with real clicks and keys: the grid of the year, the
// settlement of the first quarter opened from its button, a credit typed into the sheet, and
// the window left with its residue saved; a save refused because another desk changed the
// residue table, and the periods chosen after it.
#include "platform/qt/tests/test_qt_host.h"
#include "tax/ambiva/tests/residue_read.h"

#include "tax/ambiva/residue_file.h"
#include "tax/ambiva/tests/ambiva_fixture.h"

#include "platform/testing/two_processes.h"

#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QTest>

#include <algorithm>

namespace {

using qthost::testing::TestQtHost;

class VatProgramQt : public ambtest::VatProgramOn<TestQtHost>
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    // The period at list position `row` chosen in the open list of the period box, moving to
    // it with the arrow keys and taking it with Enter.
    void choosePeriod(int row)
    {
        auto* combo = qobject_cast<QComboBox*>(host.widget(settlement().Combo1));
        ASSERT_NE(combo, nullptr);
        QTest::mouseClick(combo, Qt::LeftButton);
        auto* list = qobject_cast<QListView*>(combo->view());
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->isVisible());
        for (int at = list->currentIndex().row(); at != row; at += at < row ? 1 : -1)
            QTest::keyClick(list, at < row ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(settlement().Combo1.listIndex(), row);
    }
};

} // namespace

TEST_F(VatProgramQt, ThePersonSettlesAQuarterTypesACreditAndLeavesSavingTheResidue)
{
    putCodes(1, "22", "40");
    putIssued({ambtest::fattura("20240215", 220)});
    putReceived({ambtest::fattura("20240305", 110)});
    startProgram();
    ASSERT_NE(qthost::testing::activate(host, main()), nullptr);
    EXPECT_EQ(main().elenco.textMatrix(2, 1), "220,00");
    EXPECT_EQ(main().elenco.textMatrix(ambiva::rigaTrimestre, 6), "176,00");

    click(main().bottone[ambiva::bottoneLiquidazione]);
    ASSERT_NE(qthost::testing::activate(host, settlement()), nullptr);
    EXPECT_FALSE(main().visible());
    EXPECT_EQ(box(ambiva::vendite), "220");
    EXPECT_EQ(box(ambiva::risultato), "176");
    EXPECT_EQ(box(ambiva::daversare), "177.76");

    // A credit set off of 200, typed with a decimal comma; leaving the box works it out.
    QWidget* crediti = host.widget(settlement().Text1[ambiva::crediti]);
    ASSERT_NE(crediti, nullptr);
    QTest::mouseClick(crediti, Qt::LeftButton);
    QTest::keyClicks(crediti, "200,00");
    QTest::mouseClick(host.widget(settlement().Text1[ambiva::residuo]), Qt::LeftButton);
    EXPECT_EQ(box(ambiva::risultato), "(-24)");
    EXPECT_EQ(box(ambiva::dariportare), "-24");

    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    click(settlement().bottone[ambiva::bottoneEsci]);
    EXPECT_EQ(asked, std::vector<std::string>{"Salvare il residuo del periodo?"});
    EXPECT_TRUE(main().visible());
    EXPECT_FALSE(settlement().visible());
    EXPECT_EQ(ambtest::residuiSalvati(companyFile("ambrelo.res")).slot[4], 24);
}

// Another desk saves the quarter's residue while this window shows it: leaving with "Sì" is
// refused, and the box names this window's remedy, choosing the period again.
TEST_F(VatProgramQt, AResidueSaveRefusedNamesChoosingThePeriodAgain)
{
    putCodes(1, "22", "40");
    putIssued({ambtest::fattura("20240215", 220)});
    putReceived({ambtest::fattura("20240305", 110)});
    startProgram();
    ASSERT_NE(qthost::testing::activate(host, main()), nullptr);
    click(main().bottone[ambiva::bottoneLiquidazione]);
    ASSERT_NE(qthost::testing::activate(host, settlement()), nullptr);
    QWidget* crediti = host.widget(settlement().Text1[ambiva::crediti]);
    ASSERT_NE(crediti, nullptr);
    QTest::mouseClick(crediti, Qt::LeftButton);
    QTest::keyClicks(crediti, "200,00");
    QTest::mouseClick(host.widget(settlement().Text1[ambiva::residuo]), Qt::LeftButton);

    // The other desk's residue entering the second quarter.
    ambiva::Residui other;
    other.slot[4] = 99;
    vb::Err err;
    ASSERT_TRUE(ambiva::scriviresiduo(err, companyFile("ambrelo.res"), other));

    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    click(settlement().bottone[ambiva::bottoneEsci]);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], "Salvare il residuo del periodo?");
    const std::string remedy = "Scegliere di nuovo il periodo per vedere i dati attuali.";
    EXPECT_EQ(asked[1].substr(asked[1].size() - std::min(asked[1].size(), remedy.size())), remedy)
        << asked[1];
    EXPECT_EQ(asked[1].find("Annullare e riaprire"), std::string::npos);
    EXPECT_EQ(ambtest::residuiSalvati(companyFile("ambrelo.res")).slot[4], 99);
}

// Another desk saves the first quarter with a previous residue of 50 while this window shows
// the quarter worked out from 0 with an advance of 100 typed in box 0. Leaving with "Sì" is
// refused; the period chosen next loads without asking to save the refused figures and
// without the advance, and the quarter chosen again shows what the other desk stored.
TEST_F(VatProgramQt, AfterARefusedSaveThePeriodsChosenAgainShowTheStoredFiguresAndNoAdvance)
{
    const std::string domanda = "Salvare il residuo del periodo?";
    putCodes(1, "22", "100");
    putReceived({ambtest::fattura("20240210", 120.5), ambtest::fattura("20240510", 1250.5)});
    startProgram();
    ASSERT_NE(qthost::testing::activate(host, main()), nullptr);
    click(main().bottone[ambiva::bottoneLiquidazione]);
    ASSERT_NE(qthost::testing::activate(host, settlement()), nullptr);
    // The advance typed; leaving the box works the sheet out.
    qthost::testing::typeText(host, settlement().Text1[ambiva::crediti], "100");
    click(settlement().Text1[ambiva::residuo]);
    ASSERT_EQ(box(ambiva::dariportare), "-220.5");

    // The other desk, in a process of its own, runs while this window stays open: slot 1 50,
    // slot 4 170.5.
    const auto other = ambtest::inTwoProcesses([&](int process) {
        if (process == 1)
            return true;
        ambtest::HeadlessHost desk;
        std::unique_ptr<ambiva::Program> p;
        ambtest::startModule(p, desk, install(), {}, ambtest::Messages::Acknowledged);
        if (!p)
            return false;
        p->ambiva().bottone[ambiva::bottoneLiquidazione].click();
        ambiva::Ambival& w = p->ambival();
        w.Text1[ambiva::residuo].setFocus();
        w.Text1[ambiva::residuo].userEdit("50");
        w.Text1[ambiva::crediti].setFocus();
        desk.answerNext(forms::MsgResult::Yes, domanda);
        w.Combo1.setListIndex(1);
        return desk.lastMessage().text == domanda;
    });
    ASSERT_TRUE(other.second);
    ASSERT_EQ(ambtest::residuiSalvati(companyFile("ambrelo.res")).slot[4], 170.5);

    bool save = true;
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [&save](const std::string&) { return save; });
    click(settlement().bottone[ambiva::bottoneEsci]);
    ASSERT_EQ(asked,
              (std::vector<std::string>{
                  domanda, "La tabella dei residui è stata modificata da un altro programma "
                           "mentre era aperta: le modifiche non sono state memorizzate, per non "
                           "cancellare quelle dell'altro programma. Scegliere di nuovo il "
                           "periodo per vedere i dati attuali."}));
    ASSERT_TRUE(settlement().visible());

    // The second quarter: no question, nothing typed carried, the other desk's carry loaded.
    asked.clear();
    choosePeriod(1);
    EXPECT_EQ(asked, std::vector<std::string>{});
    EXPECT_EQ(box(ambiva::crediti), "");
    EXPECT_EQ(box(ambiva::residuo), "170.5");
    EXPECT_EQ(box(ambiva::dariportare), "-1421");

    // The first quarter again, the second's residue not saved: the stored figures.
    save = false;
    asked.clear();
    choosePeriod(0);
    EXPECT_EQ(asked, std::vector<std::string>{domanda});
    EXPECT_EQ(box(ambiva::crediti), "");
    EXPECT_EQ(box(ambiva::residuo), "50");
    EXPECT_EQ(box(ambiva::dariportare), "-170.5");

    const ambiva::Residui r = ambtest::residuiSalvati(companyFile("ambrelo.res"));
    EXPECT_EQ(r.slot[1], 50);
    EXPECT_EQ(r.slot[4], 170.5);
    EXPECT_EQ(r.slot[7], 0);
}
