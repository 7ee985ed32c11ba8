// The customers' address book: which customers a fill keeps (name range, agent, deleted),
// "Riordina" on the e-mail address keeping the blank rows below, and the printout of the grid
// as it stands in five columns.

#include "reports/ambstct/program.h"
#include "reports/testing/program_fixture.h"

#include "platform/testing/layout_check.h"

#include <algorithm>

using amb::records::RecCliente;

namespace {

using CustomerBookTest =
    reportstest::ProgramTest<ambstct::Program, amb::reportprogram::AddressBookWindow,
                             &ambstct::Program::ambstct>;

} // namespace

// Agent 0 means no filter, so a customer of agent 3 passes for 0 and 3 but not for 4.
TEST(AddressBookAgent, ZeroOrTextThatIsNoNumberKeepsEveryCustomer)
{
    RecCliente c;
    c.agente = 3;
    EXPECT_TRUE(amb::reportprogram::passaAgente(0, c));
    EXPECT_TRUE(amb::reportprogram::passaAgente(3, c));
    EXPECT_FALSE(amb::reportprogram::passaAgente(4, c));
}

// Goes through the name range, then the agent, then text that is no number, on the same four
// customers. The deleted one must be missing from each list.
TEST_F(CustomerBookTest, TheFillKeepsTheRangeAndTheAgentAndDropsTheDeleted)
{
    putCustomer(1, "ALFA", [](RecCliente& c) {
        c.telefono1 = "0212345";
        c.email = "zeta@posta.example";
        c.agente = 2;
    });
    putCustomer(2, "ALFA SRL", [](RecCliente& c) { c.email = "beta@posta.example"; });
    putCustomer(3, "BETA", [](RecCliente& c) {
        c.email = "alfa@posta.example";
        c.agente = 2;
    });
    putCustomer(4, "CANCELLATO", [](RecCliente& c) { c.eliminato = 1; });
    startProgram();
    ASSERT_TRUE(window().visible());
    EXPECT_EQ(window().caption(), "Rubrica clienti");
    EXPECT_EQ(window().elenco.textMatrix(0, 0), "Cliente");
    EXPECT_EQ(column(0), (std::vector<std::string>{"ALFA", "ALFA SRL", "BETA"}));
    EXPECT_EQ(cell(1, 1), "0212345");
    EXPECT_EQ(cell(1, 4), "zeta@posta.example");
    // cell() trims, so the raw text is read here: the address has 18 characters and the grid keeps
    // the field at its full 36.
    EXPECT_EQ(window().elenco.textMatrix(1, 4).size(), 36u); // the field as stored
    EXPECT_EQ(cell(3, amb::reportprogram::colonnaRecordRubrica), "3");
    // rows() is the height of the grid with its blank rows, while righe() counts the used ones
    // with the headings. Three customers leave it at 26.
    EXPECT_EQ(window().elenco.rows(), 26);
    EXPECT_TRUE(window().Text3.visible());

    // The lower-case end still matches ALFA, so case does not count. ALFA SRL falls out because it
    // sorts after ALFA: the end is compared as a whole name, not as a prefix.
    window().t_fine.setText("alfa");
    EXPECT_EQ(column(0).size(), 3u); // nothing before the fill button
    window().bottone[4].click();
    EXPECT_EQ(column(0), (std::vector<std::string>{"ALFA"}));
    // An empty end lifts the limit, so the agent alone decides: ALFA and BETA have agent 2, ALFA
    // SRL was given none.
    window().t_fine.setText("");
    window().Text3.setText("2");
    window().bottone[4].click();
    EXPECT_EQ(column(0), (std::vector<std::string>{"ALFA", "BETA"}));
    // Text that is no number acts like agent 0 and brings all three back.
    window().Text3.setText("X");
    window().bottone[4].click();
    EXPECT_EQ(column(0).size(), 3u);
}

TEST_F(CustomerBookTest, RiordinaSortsTheListedRowsOnTheEmailAndPrintsInThatOrder)
{
    putCustomer(1, "ALFA", [](RecCliente& c) { c.email = "zeta@posta.example"; });
    putCustomer(2, "BETA", [](RecCliente& c) { c.email = "alfa@posta.example"; });
    putCustomer(3, "GAMMA", [](RecCliente& c) { c.email = "media@posta.example"; });
    startProgram();
    // Button 4 sorts on column 4, the e-mail address: alfa, media, zeta puts BETA first, then
    // GAMMA and ALFA.
    window().srx[4].click();
    EXPECT_EQ(column(0), (std::vector<std::string>{"BETA", "GAMMA", "ALFA"}));
    EXPECT_EQ(window().elenco.rows(), 26);
    // Blank cells would come first in a plain ascending sort of the whole grid, so the sort has to
    // stop at the last listed row.
    EXPECT_EQ(cell(4, 0), ""); // the blank rows stay below the list
    EXPECT_TRUE(window().t_inizio.hasFocus());
    window().srx[2].click(); // a blank button sorts nothing
    EXPECT_EQ(column(0), (std::vector<std::string>{"BETA", "GAMMA", "ALFA"}));

    // The PDF is made while the grid is in e-mail order, so the printed names must follow that
    // order and not the name index.
    const auto started = makePdf();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("rubricaclienti.pdf"), std::string::npos);
    const auto t = printedTexts();
    for (const char* h : {"Rubrica clienti", "Cliente", "Telefono 1", "Telefono 3", "E-mail"})
        EXPECT_NE(std::find(t.begin(), t.end(), h), t.end()) << h;
    // Gives the position of a text's first appearance in the printout, so that comparing two
    // positions compares their printed order.
    const auto at = [&](const char* s) { return std::find(t.begin(), t.end(), s) - t.begin(); };
    EXPECT_LT(at("BETA"), at("GAMMA"));
    EXPECT_LT(at("GAMMA"), at("ALFA"));
    window().srx[0].click();
    EXPECT_EQ(column(0), (std::vector<std::string>{"ALFA", "BETA", "GAMMA"}));
}

// With no customers only the headings row counts, yet the grid keeps its 26 rows. Sorting must
// cope with an empty list, and the PDF program is still started once.
TEST_F(CustomerBookTest, AnEmptyArchiveGivesBlankRowsAndAPrintFileOfItsFirstLineOnly)
{
    startProgram();
    EXPECT_EQ(window().righe(), 1);
    EXPECT_EQ(window().elenco.rows(), 26);
    window().srx[0].click();
    EXPECT_EQ(cell(1, 0), "");
    EXPECT_EQ(makePdf().size(), 1u);
    // One line means that not even the title or the column headings were written.
    EXPECT_EQ(installation().readText(amb::report::printFilePath(install())).size(), 1u);
}

TEST_F(CustomerBookTest, TheWindowKeepsItsControlsInsideWithoutCoveringEachOther)
{
    // One customer is listed, so the layout is checked with a filled row in the grid.
    putCustomer(1, "ROSSI");
    startProgram();
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
}
