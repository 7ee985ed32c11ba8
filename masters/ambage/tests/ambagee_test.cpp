/*
 * Tests the agents' list window, from filling the grid to printing it. The fixture writes four
 * agents, starts the program and opens the list from the agent window, so each test begins with
 * the three agents in use already shown. Tests then set a range, click a sort button or print, and
 * read the grid back through trimmed cells. Row 0 holds the headings, and righe() is one past the
 * last agent's row.
 */
#include "masters/ambage/ambagee.h"
#include "masters/ambage/tests/ambage_fixture.h"

#include "platform/testing/outside_tools.h"

using forms::MsgResult;

class AgentList : public AgentProgram
{
protected:
    void SetUp() override
    {
        putAgent(1, "BIANCHI", "3", false, true, "ROMA");
        putAgent(2, "ROSSI", "07", false, true, "ANCONA");
        putAgent(3, "ROSSI SERVIZI", "8", false, true, "MILANO");
        // Marked deleted, so no list, range or PDF below may show it.
        putAgent(4, "VERDI", "", true);
        startProgram();
        form().bottone[5].click();
    }
    ambage::Ambagee& list() { return program->ambagee(); }
    std::string cell(int r, int c) { return vb::trim(list().elenco.textMatrix(r, c)); }
};

TEST_F(AgentList, EmptyRangeListsEveryAgentInUseWithEmptyRowsBelow)
{
    ASSERT_TRUE(list().visible());
    EXPECT_EQ(list().caption(), "Elenco agenti");
    EXPECT_EQ(list().righe(), 4);
    // The grid keeps blank rows under the agents, so its row count says nothing about how many are
    // listed; righe() does.
    EXPECT_EQ(list().elenco.rows(), 26);
    EXPECT_EQ(cell(1, 0), "BIANCHI");
    EXPECT_EQ(cell(2, 4), "ANCONA");
    EXPECT_EQ(cell(2, 5), "07");
    EXPECT_EQ(cell(2, 7), "2");
    EXPECT_EQ(cell(3, 0), "ROSSI SERVIZI");
    EXPECT_EQ(cell(4, 0), "");
    EXPECT_EQ(list().elenco.textMatrix(0, 5), "Link");
}

TEST_F(AgentList, TheRangeComparesWholeNamesIgnoringCase)
{
    struct Case
    {
        const char* from;
        const char* to;
        std::vector<std::string> names;
    };
    // The end "rossi" keeps ROSSI but drops ROSSI SERVIZI, because the longer name sorts after it:
    // the end is a whole name, not a prefix. "verdi" matches only the deleted agent, so nothing is
    // listed.
    for (const Case& c :
         {Case{"", "rossi", {"BIANCHI", "ROSSI"}}, Case{"ro", "", {"ROSSI", "ROSSI SERVIZI"}},
          Case{"C", "D", {}}, Case{"verdi", "", {}}}) {
        SCOPED_TRACE(std::string(c.from) + "-" + c.to);
        list().t_inizio.setText(c.from);
        list().t_fine.setText(c.to);
        list().bottone[4].click();
        std::vector<std::string> listed;
        for (int r = 1; r < list().righe(); ++r)
            listed.push_back(cell(r, 0));
        EXPECT_EQ(listed, c.names);
    }
}

TEST_F(AgentList, OnlyTheNameAndTownButtonsSortAndTheEmptyRowsStayBelow)
{
    list().srx[4].click();
    EXPECT_EQ(cell(1, 0), "ROSSI");
    EXPECT_EQ(cell(3, 0), "BIANCHI");
    // Blank text would sort before ANCONA, so this fails if the sort takes in the empty rows.
    EXPECT_EQ(cell(4, 0), "");
    EXPECT_EQ(list().elenco.rows(), 26);
    list().srx[5].click(); // link: no sort
    EXPECT_EQ(cell(1, 0), "ROSSI");
    list().srx[0].click();
    EXPECT_EQ(cell(1, 0), "BIANCHI");
    EXPECT_EQ(list().srx[0].caption(), "Riordina");
    EXPECT_EQ(list().srx[1].caption(), "");
}

TEST_F(AgentList, TheListHoldsEveryAgentEvenBeyondItsDesignedRows)
{
    list().bottone[0].click();
    // Records 1 to 4 are overwritten, the deleted one included. Adding 100000 gives every number
    // six digits, so name order equals record order and row 3300 holds AGENTE 103300.
    for (long n = 1; n <= 3300; ++n)
        putAgent(n, "AGENTE " + std::to_string(100000 + n));
    form().bottone[5].click();
    EXPECT_EQ(list().righe(), 3301);
    EXPECT_EQ(cell(3300, 0), "AGENTE 103300");
}

TEST_F(AgentList, ThePrintHoldsOnlyTheAgentsAndThePdfGivesTheirRows)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    list().srx[4].click();
    // The answer is queued first because the click itself asks the question.
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    list().bottone[2].click();
    EXPECT_EQ(host.lastMessage().title, "Stampa elenco agenti");
    ASSERT_EQ(host.printJobs().size(), 1u);
    EXPECT_EQ(host.printJobs()[0].pages.size(), 1u);

    recordStarts();
    host.answerNext(MsgResult::Ok,
                    "Il file elencoagenti.pdf è stato creato all'interno della cartella " +
                        install().resolve("C:"));
    list().bottone[1].click();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("elencoagenti.pdf"), std::string::npos);
    const std::string text = pdfText("elencoagenti.pdf");
    EXPECT_NE(text.find("Elenco agenti"), std::string::npos) << text;
    // In the order the grid shows: by town.
    const size_t ancona = text.find("ANCONA"), milano = text.find("MILANO"),
                 roma = text.find("ROMA");
    ASSERT_NE(ancona, std::string::npos) << text;
    ASSERT_NE(milano, std::string::npos) << text;
    ASSERT_NE(roma, std::string::npos) << text;
    EXPECT_LT(ancona, milano);
    EXPECT_LT(milano, roma);
    EXPECT_EQ(text.find("VERDI"), std::string::npos);
}

TEST_F(AgentList, ClosingShowsTheAgentWindowAgain)
{
    list().bottone[0].click();
    EXPECT_FALSE(list().visible());
    EXPECT_TRUE(form().visible());
}
