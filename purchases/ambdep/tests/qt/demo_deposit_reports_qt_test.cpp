// The deposit program's reports on a new user's demo installation, on the Qt host: the
// customer cards list both demo deposits (the annulled one too) with their totals and make
// their PDF; the list shows the open deposit; each window closes back to the register.
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_qt.h"

#include "common/archives/order_archive.h"
#include "common/docreports/docreports.h"
#include "common/docreports/tests/custody_checks.h"
#include "common/records/customer.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "purchases/ambdep/ambdep.h"
#include "purchases/ambdep/program.h"

#include <string>
#include <vector>

namespace {

using custodytest::cellOf;
using custodytest::rowOf;

// Opens the customer cards and the list from the register and compares their grids and PDF with
// deposits read straight from the archive. Expected names and numbers are taken from those
// records, while the texts and totals of the demo are written out.
class DemoDepositReportsQt : public ambdemo::testing::DemoQtTest
{
protected:
    amb::archives::Ordine readDeposit(long block) { return readBlock("ambrelo.dep", block); }
    std::string customer(long n) { return customerName(n); }
};

} // namespace

TEST_F(DemoDepositReportsQt, ANewUserReadsTheCustomerCardsAndTheListOfTheDemoDeposits)
{
    makeDemo();
    // Block 1 is the open deposit and block 2 the annulled one; the asserts on eliminato hold that
    // order fixed for the rest of the test.
    const amb::archives::Ordine open = readDeposit(1), annulled = readDeposit(2);
    ASSERT_EQ(open.eliminato, 0);
    ASSERT_EQ(annulled.eliminato, 1);
    std::vector<std::string> asked;
    // Every box is answered yes and its text kept in `asked`, so a message nobody expected shows
    // up when the list is compared.
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambdep::Program program(host, install, args());
    std::vector<std::string> pdfs;
    // The converter stands in for the outside program and adds the path of each PDF to `pdfs`; it
    // is set before the program starts.
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    program.start();
    ambdep::Ambdep& list = program.ambdep();
    ASSERT_NE(active(list), nullptr);

    click(list.bottone[ambdep::bottoneSchedeClienti]);
    // A report is looked up by the index of the register button that opens it.
    amb::docreports::DocReport& cards = program.report(ambdep::bottoneSchedeClienti);
    ASSERT_TRUE(cards.visible());
    EXPECT_FALSE(list.visible());
    ASSERT_NE(active(cards), nullptr);
    // Until the cards are made, the grid shows instructions instead of data.
    EXPECT_EQ(cellOf(cards, 2, 0), "clienti e/o i depositi e clic sul bottone");
    click(cards.bottone[4]);
    const int first = rowOf(cards, 0, customer(open.cliente));
    // Row 0 is no customer's row, so a name that was found gives a row above 0, and the offsets
    // below count from it.
    ASSERT_GT(first, 0);
    EXPECT_EQ(cellOf(cards, first, 3), "Merce in conto visione");
    EXPECT_EQ(cellOf(cards, first, 5), "5,00");
    // Two articles and the closing text, then the total of what was delivered.
    EXPECT_EQ(cellOf(cards, first + 3, 3), "Totale");
    // The card runs from `first`: two articles, the closing text at first + 2 and the total at
    // first + 3. The total of 7,00 is the 5,00 of the first article plus 2,00 of the second.
    EXPECT_EQ(cellOf(cards, first + 3, 5), "7,00");
    const int other = rowOf(cards, 0, customer(annulled.cliente));
    ASSERT_GT(other, 0);
    EXPECT_EQ(cellOf(cards, other, 3), "Deposito ritirato prima della consegna");

    click(cards.bottone[1]);
    ASSERT_EQ(asked.size(), 1u);
    // Just the beginning of the message is compared, because the folder named after it depends on
    // where the installation stands.
    EXPECT_EQ(
        asked[0].rfind("Il file schedeclienti.pdf è stato creato all'interno della cartella ", 0),
        0u)
        << asked[0];
    // Emptied here so that the check at the end covers what is asked from this point on.
    asked.clear();
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_NE(pdfs[0].find("schedeclienti.pdf"), std::string::npos) << pdfs[0];
    // qpdf ends with status 0 when it finds the file well formed; the path is quoted in case it
    // holds spaces.
    const ambtest::CommandOutput check = ambtest::runCommand("qpdf --check '" + pdfs[0] + "'");
    EXPECT_EQ(check.status, 0);
    const std::string text = ambdemo::testing::pdfText(pdfs[0]);
    // The names of both customers must be in the text of the PDF, so the annulled deposit's card
    // was printed too.
    for (const std::string& shown :
         {std::string("Schede clienti"), customer(open.cliente), customer(annulled.cliente),
          std::string("Merce in conto visione"), std::string("7,00")})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    click(cards.bottone[0]);
    EXPECT_FALSE(cards.visible());
    ASSERT_TRUE(list.visible());
    ASSERT_NE(active(list), nullptr);

    // The list shows the open deposit and leaves the annulled one out.
    click(list.bottone[ambdep::bottoneElenco]);
    amb::docreports::DocReport& elenco = program.report(ambdep::bottoneElenco);
    ASSERT_TRUE(elenco.visible());
    ASSERT_NE(active(elenco), nullptr);
    EXPECT_EQ(elenco.caption(), "Elenco depositi");
    EXPECT_EQ(cellOf(elenco, 1, 0), vb::trim(open.numero));
    EXPECT_EQ(cellOf(elenco, 1, 2), "Merce in conto visione");
    // An empty second row is the proof that the annulled deposit was left out, since the open one
    // fills row 1.
    EXPECT_EQ(cellOf(elenco, 2, 0), "");
    click(elenco.bottone[0]);
    ASSERT_TRUE(list.visible());
    // Opening and closing the list must raise no box at all.
    EXPECT_EQ(asked, std::vector<std::string>{}) << ::testing::PrintToString(asked);
    program.endProgram();
}
