#include "masters/ambage/agent_analysis.h"
#include "masters/ambage/ambagec.h"
#include "masters/ambage/tests/analysis_fixture.h"

#include "platform/testing/failing_reads.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/unreadable_file.h"

#include <string>
#include <utility>
#include <vector>

using Rows = std::vector<std::vector<std::string>>;

class Links : public AgentAnalysisTest
{
protected:
    void SetUp() override
    {
        AgentAnalysisTest::SetUp();
        // A deleted customer that still carries the agent code is listed too.
        putCustomer(4,
                    "\xC3\xBF"
                    "CLIENTE VECCHIO",
                    7, "ZARA");
        form().bottone[6].click();
    }
    ambage::Ambagec& w() { return program->ambagec(); }
    Rows shown() { return rows(w().elenco, w().righe(), 6); }
};

TEST_F(Links, EachAgentListsItsCustomersOrSaysItHasNone)
{
    ASSERT_TRUE(w().visible());
    EXPECT_EQ(w().caption(), "Collegamento agenti -> clienti ");
    // "7" and "07" list the same customers; link "0" and a blank link have none.
    EXPECT_EQ(shown(), (Rows{{"ALFA", "7", "CLIENTE UNO", "ANCONA", "", "1"},
                             {"", "",
                              "\xC3\xBF"
                              "CLIENTE VECCHIO",
                              "ZARA", "", ""},
                             {"BETA", "07", "CLIENTE UNO", "ANCONA", "", "2"},
                             {"", "",
                              "\xC3\xBF"
                              "CLIENTE VECCHIO",
                              "ZARA", "", ""},
                             {"DELTA", "0", "Nessun cliente collegato", "", "", "3"},
                             {"GAMMA", "", "Nessun cliente collegato", "", "", "4"},
                             {"ZERO", "5", "CLIENTE CINQUE", "COMO", "", "5"}}));
    EXPECT_EQ(w().elenco.rows(), 28);
}

// An agent or a customer that cannot be read would be left out of the links: the list shows no
// row and names the file; readable again, the rows come back.
TEST_F(Links, AnAgentOrACustomerThatCannotBeReadGivesNoRowsAndIsNamed)
{
    const Rows all = shown();
    ASSERT_FALSE(all.empty());
    ambage::AgentFiles& f = program->files();
    const ambtest::ArchiveCase cases[] = {
        {"the agents' index", "ambrelo.srg", f.srg.file()},
        {"the agents", "ambrelo.age", f.age.file()},
        {"the customers' index", "ambrelo.src", f.src.file()},
        {"the customers", "ambrelo.cli", f.cli.file()},
    };
    host.setAutoAcknowledge(true);
    for (const ambtest::ArchiveCase& c : cases) {
        SCOPED_TRACE(c.what);
        ambtest::failReads(c.archive);
        host.clearMessages();
        w().elabora();
        EXPECT_TRUE(shown().empty());
        EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile(c.file)));
        EXPECT_FALSE(f.err);
        ASSERT_TRUE(c.archive.open(c.archive.path())); // reads again
        host.clearMessages();
        w().elabora();
        EXPECT_TRUE(host.messages().empty());
        EXPECT_EQ(shown(), all);
    }
}

// The index may name its agents in any order, and one numbered past the agents' count: each
// entry in use lists the agent it names, in the index's order.
TEST_F(Links, EachIndexEntryListsTheAgentItNamesInTheIndexOrder)
{
    amb::records::RecAgente omega;
    omega.nome = "OMEGA";
    writeRecord("ambrelo.age", 8, omega);
    const long named[] = {5, 8, 1, 6, 3, 2}; // 6 is deleted
    for (long p = 1; p <= 6; ++p)
        putNameIndex("ambrelo.srg", p, "X", named[p - 1]);
    const auto agents =
        ambage::agentsInRange(program->files(), 6, amb::report::NameRange::of("", ""));
    ASSERT_TRUE(agents);
    std::vector<std::pair<long, std::string>> listed;
    for (const ambage::ListedAgent& l : *agents)
        listed.emplace_back(l.record, vb::trim(l.agent.nome));
    EXPECT_EQ(listed, (std::vector<std::pair<long, std::string>>{
                          {5, "ZERO"}, {8, "OMEGA"}, {1, "ALFA"}, {3, "DELTA"}, {2, "BETA"}}));
}

TEST_F(Links, TheRangeTakesEffectThroughTheComputeButton)
{
    w().t_inizio.setText("d");
    w().t_fine.setText("gamma");
    EXPECT_EQ(shown().size(), 7u);
    w().bottone[4].click();
    EXPECT_EQ(shown(), (Rows{{"DELTA", "0", "Nessun cliente collegato", "", "", "3"},
                             {"GAMMA", "", "Nessun cliente collegato", "", "", "4"}}));
}

TEST_F(Links, ThePdfPassesTheCheckerAndHoldsTheRows)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    recordStarts();
    host.setAutoAcknowledge(true);
    w().bottone[1].click();
    EXPECT_NE(host.lastMessage().text.find("collegamentoagenti.pdf"), std::string::npos);
    const std::string text = pdfText("collegamentoagenti.pdf");
    for (const char* shown : {"Collegamento agenti > clienti", "ALFA", "CLIENTE UNO", "ANCONA",
                              "Nessun cliente collegato", "COMO"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
}
