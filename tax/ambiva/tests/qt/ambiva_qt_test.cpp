// The VAT program on the Qt host, driven with real clicks and keys: the grid of the year, the
// settlement of the first quarter opened from its button, a credit typed into the sheet, and
// the window left with its residue saved.
#include "platform/qt/tests/test_qt_host.h"
#include "tax/ambiva/tests/residue_read.h"

#include "tax/ambiva/residue_file.h"
#include "tax/ambiva/tests/ambiva_fixture.h"

#include <QApplication>
#include <QTest>

#include <algorithm>

namespace {

using qthost::testing::TestQtHost;

class VatProgramQt : public ambtest::VatProgramOn<TestQtHost>
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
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
