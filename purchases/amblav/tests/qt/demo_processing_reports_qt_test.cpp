// The processing program's reports on a new user's demo installation, on the Qt host: the
// customer cards list each demo entry under its customer with what came in, and the article
// cards list the entries' articles; each window closes back to the register.
#include "shell/ambdemo/testing/demo_qt.h"

#include "common/archives/order_archive.h"
#include "common/docreports/docreports.h"
#include "common/docreports/tests/custody_checks.h"
#include "common/records/customer.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "purchases/amblav/amblav.h"
#include "purchases/amblav/program.h"

#include <string>
#include <vector>

namespace {

using custodytest::cellOf;
using custodytest::rowOf;

// The demo entries are read from the archive first, and what the report windows show is then
// looked up by customer name and compared with them. A single run goes from the register to the
// customer cards, back, to the article cards and back again. The register is hidden while the
// customer cards are open, so a window must be closed before the next is opened.
class DemoProcessingReportsQt : public ambdemo::testing::DemoQtTest
{
protected:
    amb::archives::Ordine readEntry(long block) { return readBlock("ambrelo.lav", block); }
    std::string customer(long n) { return customerName(n); }
};

} // namespace

TEST_F(DemoProcessingReportsQt, ANewUserReadsTheCustomerAndArticleCardsOfTheDemoEntries)
{
    makeDemo();
    const amb::archives::Ordine drills = readEntry(1), tools = readEntry(2);
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    amblav::Program program(host, install, args());
    program.start();
    amblav::Amblav& list = program.amblav();
    ASSERT_NE(active(list), nullptr);

    click(list.bottone[amblav::bottoneSchedeClienti]);
    // The report is fetched by the same button constant that opened it.
    amb::docreports::DocReport& cards = program.report(amblav::bottoneSchedeClienti);
    ASSERT_TRUE(cards.visible());
    EXPECT_FALSE(list.visible());
    ASSERT_NE(active(cards), nullptr);
    EXPECT_EQ(cards.elenco.textMatrix(0, 1), "Lavoro");
    EXPECT_EQ(cellOf(cards, 2, 0), "clienti e/o le lavorazioni e clic sul bottone");
    click(cards.bottone[4]);
    // The customer's row is searched for in column 0, so the test does not depend on the order of
    // the cards. Row 0 is the heading, hence the check for more than 0.
    const int first = rowOf(cards, 0, customer(drills.cliente));
    ASSERT_GT(first, 0);
    EXPECT_EQ(cellOf(cards, first, 1), vb::trim(drills.numero));
    EXPECT_EQ(cellOf(cards, first, 3), "Revisione trapani");
    EXPECT_EQ(cellOf(cards, first, 5), "2,00");
    // The entry's second row is a plain description under the article column; the total on the
    // next line stays at 2,00, so it adds nothing.
    EXPECT_EQ(cellOf(cards, first + 1, 4), "Sostituzione spazzole e mandrino");
    EXPECT_EQ(cellOf(cards, first + 2, 3), "Totale");
    EXPECT_EQ(cellOf(cards, first + 2, 5), "2,00");
    const int second = rowOf(cards, 0, customer(tools.cliente));
    ASSERT_GT(second, 0);
    EXPECT_EQ(cellOf(cards, second, 3), "Revisione attrezzature");
    EXPECT_EQ(cellOf(cards, second, 5), "1,00");
    click(cards.bottone[0]);
    EXPECT_FALSE(cards.visible());
    ASSERT_TRUE(list.visible());
    ASSERT_NE(active(list), nullptr);

    // The article cards: each entry's article with its customer and quantity.
    click(list.bottone[amblav::bottoneSchedeArticoli]);
    amb::docreports::DocReport& articles = program.report(amblav::bottoneSchedeArticoli);
    ASSERT_TRUE(articles.visible());
    ASSERT_NE(active(articles), nullptr);
    EXPECT_EQ(articles.caption(), "Schede articoli");
    click(articles.bottone[4]);
    // On the article cards the customer stands in column 4, and the search goes by that column.
    const int drill = rowOf(articles, 4, customer(drills.cliente));
    ASSERT_GT(drill, 0);
    EXPECT_EQ(cellOf(articles, drill, 1), vb::trim(drills.numero));
    EXPECT_EQ(cellOf(articles, drill, 5), "2,00");
    EXPECT_GT(rowOf(articles, 4, customer(tools.cliente)), 0);
    click(articles.bottone[0]);
    ASSERT_TRUE(list.visible());
    // Opening, computing and closing the two reports raised no message box.
    EXPECT_EQ(asked, std::vector<std::string>{}) << ::testing::PrintToString(asked);
    program.endProgram();
}
