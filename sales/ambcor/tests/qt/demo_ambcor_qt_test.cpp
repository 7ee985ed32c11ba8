// The daily takings program on a new user's demo installation, on the Qt host: the takings of
// 15 May typed and saved as a person does, then the VAT program's grid shows them in May.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/records/takings.h"
#include "platform/vb/archive.h"
#include "platform/vb/working_date.h"
#include "sales/ambcor/ambcor.h"
#include "sales/ambcor/program.h"
#include "tax/ambiva/ambiva.h"
#include "tax/ambiva/program.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

class DemoTakingsQt : public ambdemo::testing::DemoTest
{
protected:
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoTakingsQt, TheTakingsOfADayAreSavedAndTheVatGridCountsThemInTheirMonth)
{
    // The demo's takings run up to its day's month: a day of June gives five months of them.
    makeDemoOn(vb::Date::fromDmy(15, 6, 2026));
    const int year = vb::today(install).year();
    ASSERT_GE(vb::today(install).month(), 5);
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    {
        ambcor::Program program(host, install, args());
        program.start();
        ambcor::Ambcor& w = program.ambcor();
        ASSERT_NE(qthost::testing::activate(host, w), nullptr);
        EXPECT_EQ(w.caption(), "Gestione corrispettivi");
        qthost::testing::pickFromCalendar(host, w.giorno, QDate(year, 5, 15));
        ASSERT_EQ(w.giorno.value().text(), "15/05/" + std::to_string(year));
        qthost::testing::typeText(host, w.importoiva[0], "1220,00");
        qthost::testing::typeText(host, w.importoesenti[0], "30,00");
        qthost::testing::typeText(host, w.annotazioni, "Fiera di maggio");
        qthost::testing::click(host, w.bottone[ambcor::bottoneSalva]);
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back(),
                  "Corrispettivi del giorno 15/05/" + std::to_string(year) + " memorizzati");
        qthost::testing::click(host, w.bottone[ambcor::bottoneFine]);
    }
    vb::Err err;
    vb::Archive<amb::records::RecCorrispettivo> cor(err), crr(err);
    const std::string y = std::to_string(year);
    ASSERT_TRUE(cor.open(companyFile(("amb" + y + ".cor").c_str())));
    ASSERT_TRUE(crr.open(companyFile(("amb" + y + ".crr").c_str())));
    EXPECT_EQ(cor.get(139).importo[0], 1220);
    EXPECT_EQ(cor.get(139).annotazioni.substr(0, 15), "Fiera di maggio");
    EXPECT_EQ(crr.get(139).importo[0], 30);

    // May: the demo's 10th (270 of VAT) and the 15th's 1220,00 at 22 % (220).
    ambiva::Program vat(host, install, args());
    vat.start();
    ambiva::Ambiva& main = vat.ambiva();
    ASSERT_NE(qthost::testing::activate(host, main), nullptr);
    EXPECT_EQ(main.elenco.textMatrix(5, 2), "490,00");
}
