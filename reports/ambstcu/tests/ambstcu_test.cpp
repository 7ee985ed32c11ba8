// The overdue issued invoices on company 000: every open instalment due on or before the
// reference date, instalments 5 and 6 of the second record among them, terms 31 to 60 named,
// and the PDF's print file.

#include "common/invoicelists/testing/invoice_fixture.h"
#include "platform/testing/layout_check.h"
#include "platform/vb/working_date.h"
#include "reports/ambstcu/program.h"

namespace {

using amb::invoicelists::Lato;
using amb::records::RecFattura;
using ambtest::fattura;

// Both customers and mode 45 are in the archives before a test starts. A test stores its
// documents, calls startProgram and works through the window.
class OverdueTest : public ambtest::InvoiceProgramTest<ambstcu::Program>
{
protected:
    void SetUp() override
    {
        InvoiceProgramTest::SetUp();
        putCustomer(1, "Rossi Mario");
        putCustomer(2, "Verdi Srl");
        writeTables([](amb::archives::CodeTables& t) {
            t.setPaymentTerm(45, {"Ri.ba. 30/60", amb::archives::CodeTables::formatRule({})});
        });
    }
    // The two instalments, 100 and 50, make an invoice of 150. Due dates are in ddmmyyyy form, and
    // an empty one leaves that instalment without a date.
    RecFattura due(int parte, const std::string& scadenza1, const std::string& scadenza2)
    {
        RecFattura f = fattura("20240101", parte, 0, 0);
        f.scadenza = {scadenza1, scadenza2, "", ""};
        f.rata = {100, 50, 0, 0};
        f.pagamento = " 45";
        return f;
    }
    // Joins number, due date and open amount. Row 0 holds the headings and the last row the total,
    // so both are left out.
    std::vector<std::string> rows()
    {
        std::vector<std::string> got;
        for (int r = 1; r < window().righe() - 1; ++r)
            got.push_back(cell(r, 0) + " " + cell(r, 4) + " " + cell(r, 5));
        return got;
    }
};

TEST_F(OverdueTest, ListsWhatFellDueOnOrBeforeTheDate)
{
    // With 15/03/2024 as reference, document 1 has its first instalment due that very day and its
    // second one day late for the list. Document 2 has one long past and one far ahead. That makes
    // two rows of 100 and a total of 200 in row 3.
    putDocument(Lato::Emesse, 1, due(1, "15032024", "16032024"));
    putDocument(Lato::Emesse, 2, due(2, "01012020", "01012030"));
    startProgram();
    // Started on today's date.
    EXPECT_EQ(window().text1[0].text(), vb::today(install()).format());
    window().text1[0].setText("15/03/2024");
    window().bottone[4].click();
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 15/03/2024 100,00", "2 01/01/2020 100,00"}));
    EXPECT_EQ(cell(1, 6), "Ri.ba. 30/60");
    // Column 3 shows the whole invoice, 100 + 50, while column 5 shows the open instalment.
    EXPECT_EQ(cell(1, 3), "150,00");
    EXPECT_EQ(cell(3, 2), "Totale");
    EXPECT_EQ(cell(3, 5), "200,00");
    // The term of the list is one of 1 to 60.
    EXPECT_EQ(window().Combo1.listCount(), 61);
    // Both documents carry mode 45, so this choice keeps both rows.
    window().Combo1.setListIndex(45);
    EXPECT_EQ(rows().size(), 2u);
    window().Text2.setText("ver");
    window().bottone[4].click();
    EXPECT_EQ(rows(), (std::vector<std::string>{"2 01/01/2020 100,00"}));
}

TEST_F(OverdueTest, InstalmentsFiveAndSixOfTheSecondRecordFallDueAsTheFirstFour)
{
    // Instalments 1 collected; 5 of 80 due 10/03 open, 6 of 30 due 20/03 after the date.
    RecFattura f = due(1, "10012024", "");
    f.rata = {20, 0, 0, 0};
    f.pagato = {20, 0, 0, 0};
    amb::records::RecFattura2 seconda;
    // Runs before the instalments are set, so that they are written onto a record already
    // prepared.
    amb::records::azzeraest(seconda);
    seconda.scadenza = {"10032024", "20032024"};
    seconda.rata = {80, 30};
    putDocument(Lato::Emesse, 1, f, seconda);
    // A deleted document's open instalment is not overdue.
    RecFattura eliminata = due(2, "01032024", "");
    eliminata.eliminata = 1;
    putDocument(Lato::Emesse, 2, eliminata);
    startProgram();
    window().text1[0].setText("15/03/2024");
    window().bottone[4].click();
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 10/03/2024 80,00"}));
    // 20 + 80 + 30: the collected instalment still counts in the invoice's amount, though it has
    // no row.
    EXPECT_EQ(cell(1, 3), "130,00");
    window().text1[0].setText("20/03/2024");
    window().bottone[4].click();
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 10/03/2024 80,00", "1 20/03/2024 30,00"}));
    EXPECT_EQ(cell(3, 5), "110,00");
}

TEST_F(OverdueTest, ThePdfPrintsTheOverdueInstalments)
{
    putDocument(Lato::Emesse, 1, due(1, "15032024", "16032024"));
    startProgram();
    // A date after both due dates brings in both instalments, hence the printed total of 150,00.
    window().text1[0].setText("31/12/2024");
    window().bottone[4].click();
    const std::string line = requestPdf();
    EXPECT_NE(line.find("fattureemessescadute.pdf"), std::string::npos) << line;
    const std::vector<std::string> texts = printedTexts();
    // The search compares whole texts, so a value printed with extra blanks or joined to another
    // would not be found.
    for (const char* t :
         {"Fatture emesse scadute", "Rossi Mario", "16/03/2024", "50,00", "Totale", "150,00"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
}

TEST_F(OverdueTest, TheWindowKeepsItsControlsInsideWithoutCoveringEachOther)
{
    startProgram();
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
}

} // namespace
