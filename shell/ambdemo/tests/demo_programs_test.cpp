// The demo installation read back through the bill-of-materials and the VAT programs.
#include "shell/ambdemo/demo_installation.h"

#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "purchases/ambdis/ambdis.h"
#include "purchases/ambdis/ambdisc.h"
#include "purchases/ambdis/ambdiss.h"
#include "purchases/ambdis/program.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/demo_vat.h"
#include "shell/ambdemo/testing/demo_test.h"
#include "tax/ambiva/ambiva.h"
#include "tax/ambiva/ambival.h"
#include "tax/ambiva/program.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using DemoPrograms = ambdemo::testing::DemoTest;

} // namespace

// The demo's bill of materials through the bill-of-materials program: the drill with its case
// of minuteria as a second-level product, the stock and the packs.
TEST_F(DemoPrograms, TheDrillShowsItsCaseOneLevelDownAndTheCaseIsUnderStockForTen)
{
    // Made before the program is created, which is given the installation and shows what its files
    // hold.
    makeDemo();
    {
        ambtest::HeadlessHost host;
        host.setAutoAcknowledge(true);
        ambdis::Program program(host, install, args());
        program.start();
        auto& main = program.ambdis();
        // The heading is counted too: row 0, then the drill in row 1 and its case in row 2.
        ASSERT_EQ(main.numrighe(), 3) << "the drill and its case";
        EXPECT_EQ(vb::trim(main.elenco.textMatrix(1, 0)), ambdemo::demoProductSheet.product);
        EXPECT_EQ(vb::trim(main.elenco.textMatrix(2, 0)), ambdemo::demoSubProductSheet.product);
        main.elenco.userClickCell(1, 0);
        main.bottone[3].click();
        auto& card = program.ambdisc();
        card.Combo1.setListIndex(1);
        // The heading makes the seventh row. The case is the drill's third line, so its own two
        // lines follow in rows 4 and 5 and labour closes in row 6.
        ASSERT_EQ(card.righe(), 7) << "three lines, the case's two and the labour row";
        // Six blanks of indent mark the lower level: with the nine characters of the code and the
        // " -" after it they make the 17 compared.
        EXPECT_EQ(card.elenco.textMatrix(4, 1).substr(0, 17), "      BUL-M8X40 -");
        EXPECT_EQ(card.elenco.textMatrix(4, 3), "(6,00)");
        EXPECT_EQ(card.elenco.textMatrix(6, 1), "Manodopera (10% sul costo materie prime)");

        main.bottone[4].click();
        auto& under = program.ambdiss();
        under.Combo1.setListIndex(1);
        under.Combo2.setListIndex(1);
        under.Text1.setText("10");
        // 13 is the Enter key. It is passed in a variable because a VB KeyPress handler may change
        // the key it is given.
        int enter = 13;
        under.Text1.KeyPress(enter);
        ASSERT_EQ(under.righe(), 2) << "only the case: 10 needed, 2 in stock";
        EXPECT_EQ(vb::trim(under.elenco.textMatrix(1, 0)), "VAL-MIN");
        EXPECT_EQ(under.elenco.textMatrix(1, 4), "2,00");
        EXPECT_EQ(under.elenco.textMatrix(1, 5), "5,00");
        EXPECT_EQ(under.elenco.textMatrix(1, 6), "10,00") << "8 short, two packs of 5";
        // Each message is reported with its text, so a failure says what the programs complained
        // of.
        for (const auto& m : host.messages())
            ADD_FAILURE() << "message: " << m.text;
    }
}

TEST_F(DemoPrograms, TheVatSettlementOfTheMonthTakesTheTakingsAndTheFlatRateCode)
{
    ambtest::HeadlessHost host;
    host.setAutoAcknowledge(true);
    makeDemo();
    ambiva::Program program(host, install, args());
    program.start();
    program.ambiva().bottone[ambiva::bottoneLiquidazione].click();
    ambiva::Ambival& w = program.ambival();
    ASSERT_TRUE(w.visible());
    EXPECT_EQ(w.tabelle.forfettarie[ambdemo::codiceAgricolo], 4);
    // Taken from the installation's working date, so the test holds in whatever month it is run.
    const int month = vb::today(install).month();
    // Queued before the period is chosen, since choosing it brings up the question.
    host.answerNext(forms::MsgResult::No, "Salvare il residuo del periodo?");
    // Five items come before the months, so January is index 5 and March index 7. The takings
    // include their VAT: 1220.00 at 22 % holds 220.00 and 550.00 at 10 % holds 50.00, which makes
    // the 270 expected below.
    w.Combo1.setListIndex(4 + month);
    // 1220.00 at 22 % and 550.00 at 10 %.
    EXPECT_EQ(w.Text1[ambiva::corrispettivi].text(), "270");
    // The main window's grid shows the same takings in the month's row.
    EXPECT_EQ(program.ambiva().elenco.textMatrix(month, 2), "270,00");
}
