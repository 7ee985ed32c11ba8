#include "masters/ambage/ambagep.h"
#include "masters/ambage/tests/analysis_fixture.h"

#include "platform/testing/outside_tools.h"

using forms::MsgResult;
using Rows = std::vector<std::vector<std::string>>;

class Commissions : public AgentAnalysisTest
{
protected:
    void SetUp() override
    {
        AgentAnalysisTest::SetUp();
        form().bottone[7].click();
    }
    ambage::Ambagep& w() { return program->ambagep(); }
    Rows shown() { return rows(w().elenco, w().righe(), 9); }
};

TEST_F(Commissions, TotalsByDefaultNetOfVatWithTheCommissionOnWhatWasCollected)
{
    ASSERT_TRUE(w().visible());
    EXPECT_EQ(w().caption(), "Analisi provvigioni agenti");
    EXPECT_EQ(w().text1[0].text(), "01/01/2024");
    EXPECT_EQ(w().text1[1].text(), "31/12/2024");
    // ALFA: 100 - 50 + 200 net; commission 5 - 4 + 0. BETA ("07") has the same customers.
    EXPECT_EQ(shown(), (Rows{{"ALFA", "", "", "", "250,00", "", "", "1,00", "1"},
                             {"BETA", "", "", "", "250,00", "", "", "1,00", "2"}}));
    EXPECT_EQ(w().elenco.rows(), 28);
}

// The totals add each invoice as it is read: one whose head or second record, or whose
// customer, cannot be read leaves no row of figures, and the file is named.
TEST_F(Commissions, TotalsWithAnInvoiceThatCannotBeReadShowNoRowAndNameTheFile)
{
    ASSERT_FALSE(shown().empty());
    expectUnreadableInvoicesNamed([&] { w().elabora(); }, [&] { return shown().empty(); });
}

TEST_F(Commissions, TheDetailShowsEachInvoiceThenTheTotalAndAnEmptyRow)
{
    w().Combo1.userSelect(1);
    const Rows r = shown();
    ASSERT_EQ(r.size(), 12u);
    EXPECT_EQ(r[0], (std::vector<std::string>{"ALFA", "1", "15/01/2024", "CLIENTE UNO", "100,00",
                                              "", "10", "5,00", "1"}));
    EXPECT_EQ(r[1], (std::vector<std::string>{"", "2", "15/01/2024", "CLIENTE UNO", "-50,00", "",
                                              "4.5", "-4,00", ""}));
    // Issued before the period, shown with its issue date; nothing collected: no commission.
    EXPECT_EQ(r[2], (std::vector<std::string>{"", "6", "20/12/2023", "CLIENTE UNO", "200,00", "",
                                              "", "", ""}));
    EXPECT_EQ(r[3], (std::vector<std::string>{"", "", "", "Importo complessivo", "250,00", "", "",
                                              "1,00", ""}));
    EXPECT_EQ(r[4], std::vector<std::string>(9, ""));
    EXPECT_EQ(r[5][0], "BETA");
    // ZERO: its invoice and credit note stay, with no total row.
    EXPECT_EQ(r[10], (std::vector<std::string>{"ZERO", "7", "15/01/2024", "CLIENTE CINQUE", "80,00",
                                               "", "", "", "5"}));
    EXPECT_EQ(r[11][4], "-80,00");
    // The percentage cell: the typed text as a number with a point and a leading blank.
    EXPECT_EQ(w().elenco.textMatrix(1, 6), " 10");
}

TEST_F(Commissions, GrossAmountsShowWhatWasCollectedAndTheStoredCommission)
{
    struct Case
    {
        int sco, ric;
        std::vector<std::string> totals;
        std::vector<std::string> creditNote;
    };
    // Gross: 122 - 61 + 244; the 61 collected on the invoice and the 61 back on the credit
    // note cancel out in the total.
    for (const Case& c :
         {Case{0,
               1,
               {"ALFA", "", "", "", "305,00", "", "", "1,00", "1"},
               {"", "2", "15/01/2024", "CLIENTE UNO", "-61,00", "-61,00", "4.5", "-4,00", ""}},
          Case{1,
               0,
               {"ALFA", "", "", "", "250,00", "", "", "26,00", "1"},
               {"", "2", "15/01/2024", "CLIENTE UNO", "-50,00", "", "4.5", "-4,00", ""}},
          Case{0,
               0,
               {"ALFA", "", "", "", "305,00", "", "", "26,00", "1"},
               {"", "2", "15/01/2024", "CLIENTE UNO", "-61,00", "-61,00", "4.5", "-4,00", ""}}}) {
        SCOPED_TRACE(std::to_string(c.sco) + std::to_string(c.ric));
        w().t_fine.setText("alfa");
        w().sco.setValue(c.sco);
        w().ric.setValue(c.ric);
        w().Combo1.userSelect(0);
        EXPECT_EQ(shown(), Rows{c.totals});
        w().Combo1.userSelect(1);
        const Rows detail = shown();
        ASSERT_GE(detail.size(), 2u);
        EXPECT_EQ(detail[1], c.creditNote);
        EXPECT_EQ(detail[0][5], c.sco == 1 ? "" : "61,00");
    }
}

TEST_F(Commissions, ThePeriodIncludesBothEndsAndAStartAfterTheEndCountsNothing)
{
    struct Case
    {
        const char* from;
        const char* to;
        size_t rows;
    };
    // Both ends of the period are included: invoice 5 is registered on 31/12/2023, invoice 6
    // on 02/01/2024.
    for (const Case& c :
         {Case{"01/01/2022", "31/12/2022", 0}, Case{"31/12/2024", "01/01/2024", 0},
          Case{"31/12/2023", "31/12/2023", 2}, Case{"02/01/2024", "02/01/2024", 2}}) {
        SCOPED_TRACE(std::string(c.from) + "-" + c.to);
        w().text1[0].setText(c.from);
        w().text1[1].setText(c.to);
        w().bottone[4].click();
        EXPECT_EQ(shown().size(), c.rows);
        EXPECT_EQ(w().elenco.rows(), 28);
    }
}

TEST_F(Commissions, ThePdfPassesTheCheckerAndHoldsTheRows)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    w().Combo1.userSelect(1);
    recordStarts();
    host.answerNext(MsgResult::Ok,
                    "Il file provvigioniagenti.pdf è stato creato all'interno della cartella " +
                        install().resolve("C:"));
    w().bottone[1].click();
    const std::string text = pdfText("provvigioniagenti.pdf");
    for (const char* shown : {"Analisi provvigioni agenti", "CLIENTE UNO", "Importo complessivo",
                              "250,00", "-50,00", "20/12/2023", "4.5", "ZERO"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    // The agent's record number is not printed.
    EXPECT_EQ(text.find("CLIENTE NESSUNO"), std::string::npos);
}

// An invoice of six instalments collected on its first and its sixth: what was collected counts
// whole, in the "Pagato" column and in the commission recomputed on it.
TEST_F(Commissions, TheCollectionsOfTheFifthAndSixthInstalmentsCount)
{
    // In place of invoice 7, the window's count of invoices kept.
    putInvoice(7, {.customer = 3,
                   .numero = "7",
                   .taxable = 100,
                   .vat = 22,
                   .collected = 61,
                   .commission = 10,
                   .collectedSixth = 61});
    setCount(Slot::FattureEmesse, 8);
    w().sco.setValue(0);
    w().Combo1.userSelect(1);
    std::vector<std::string> row;
    for (const std::vector<std::string>& r : shown())
        if (r[1] == "7")
            row = r;
    ASSERT_FALSE(row.empty());
    EXPECT_EQ(row[4], "122,00");
    EXPECT_EQ(row[5], "122,00");
    EXPECT_EQ(row[7], "10,00");
}
