#include "masters/ambage/ambagef.h"
#include "masters/ambage/tests/analysis_fixture.h"

#include "platform/testing/outside_tools.h"

using forms::MsgResult;
using Rows = std::vector<std::vector<std::string>>;

class Turnover : public AgentAnalysisTest
{
protected:
    void SetUp() override
    {
        AgentAnalysisTest::SetUp();
        form().bottone[11].click();
    }
    ambage::Ambagef& w() { return program->ambagef(); }
    Rows shown() { return rows(w().elenco, w().righe(), 7); }
};

TEST_F(Turnover, TotalsNetOrGrossWithCreditNotesSubtracted)
{
    ASSERT_TRUE(w().visible());
    EXPECT_EQ(w().caption(), "Analisi fatturato agenti");
    // Net: 100 - 50 + 150 + 50 (line 9); the deleted invoice 4 and the customer of agent 0 are
    // left out; ZERO cancels to 0 and has no row.
    EXPECT_EQ(shown(), (Rows{{"ALFA", "", "", "", "250,00", "", "1"},
                             {"BETA", "", "", "", "250,00", "", "2"}}));
    w().sco.click();
    ASSERT_EQ(w().sco.value(), 0);
    EXPECT_EQ(shown()[0][4], "305,00");
}

// An invoice whose head or second record cannot be read, or whose customer cannot be read,
// would be left out of its agent's figures: the analysis shows no row and names the file.
TEST_F(Turnover, AnInvoiceThatCannotBeReadGivesNoFiguresAndIsNamed)
{
    ASSERT_FALSE(shown().empty());
    expectUnreadableInvoicesNamed([&] { w().elabora(); }, [&] { return shown().empty(); });
}

TEST_F(Turnover, TheDetailListsTheInvoicesByRecordThenTheTotalAndAnEmptyRow)
{
    w().t_inizio.setText("alfa");
    w().t_fine.setText("ALFA");
    w().Combo1.userSelect(1);
    EXPECT_EQ(shown(), (Rows{{"ALFA", "1", "15/01/2024", "CLIENTE UNO", "100,00", "", "1"},
                             {"", "2", "15/01/2024", "CLIENTE UNO", "-50,00", "", ""},
                             {"", "6", "20/12/2023", "CLIENTE UNO", "200,00", "", ""},
                             {"", "", "", "Importo complessivo", "250,00", "", ""},
                             {"", "", "", "", "", "", ""}}));
}

TEST_F(Turnover, ThePdfPassesTheCheckerAndHoldsTheRows)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    w().Combo1.userSelect(1);
    recordStarts();
    host.setAutoAcknowledge(true);
    w().bottone[1].click();
    EXPECT_NE(host.lastMessage().text.find("fatturatoagenti.pdf"), std::string::npos);
    const std::string text = pdfText("fatturatoagenti.pdf");
    for (const char* shown : {"Analisi fatturato agenti", "ALFA", "BETA", "CLIENTE UNO",
                              "Importo complessivo", "250,00"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
}
