/*
 * Drives the customer program's ledger card from the customer form through to its grid, its
 * printout and its PDF copy. The LedgerCard fixture writes the journal and the chart first, then
 * starts the program, opens the card and fills it, so its tests begin with a card already listed
 * for 2024. A test that changes a date or an option clicks button 4 again before it reads the
 * grid. Where starts are recorded, the PDF program is not launched, so the last test runs the
 * converter itself.
 */
#include "common/ambstis/ambstis.h"
#include "masters/ambcli/tests/ambcli_fixture.h"

#include "common/records/journal.h"
#include "pdf/ambxpdf/program/program.h"
#include "pdf/ambxpdf/writer/tests/pdf_tools.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/unreadable_file.h"

using forms::MsgResult;
using namespace amb::records;

// One customer on account 05030001 with four journal entries: one before the period, two inside it
// and one after it, so a wrong date limit shows up in the figures.
class LedgerCard : public CustomerProgram
{
protected:
    void SetUp() override
    {
        writeText(programFile("ambrelo.prg"), {"=PIA"});
        putCustomer(1, "ROSSI");
        putAccounts({{"05030001  ", "ROSSI"}, {"70010001  ", "RICAVI"}});
        // A row is side, account, amount: side 0 lands in grid column 3, side 1 in column 4. This
        // entry lies between 01/01/2023 and the period's start, so it is not listed itself and
        // appears only as the opening 100,00.
        entry(1, "20231215", "FATTURA 9", {{0, "05030001", 100}, {1, "70010001", 100}});
        entry(2, "20240110", "FATTURA 1",
              {{0, "05030001", 122}, {1, "70010001", 100}, {1, "40010001", 22}});
        entry(3, "20240220", "INCASSO", {{1, "05030001", 50}, {0, "18010001", 50}});
        // Dated after 31/12/2024: if it were let in, the closing total would be 232,00 instead of
        // 222,00.
        entry(4, "20250105", "FATTURA 2", {{0, "05030001", 10}});
        // entry() writes only the records; the count is stored separately and has to match the
        // number of entries written.
        setCount(Slot::MovimentiContabili, 4);
        startProgram();
        form().bottone[11].click();
        card().text1[0].setText("01/01/2024");
        card().text1[1].setText("31/12/2024");
        card().text1[2].setText("01/01/2023");
        card().bottone[4].click();
    }
    void entry(long n, const std::string& date, const std::string& text,
               const std::vector<RigaMovimento>& rows)
    {
        RecMovimento e;
        e.data = date;
        e.descrizione = text;
        for (size_t k = 0; k < rows.size(); ++k)
            e.setRiga(static_cast<int>(k) + 1, rows[k]);
        writeRecord("ambrelo.gio", n, e);
    }
    ambcli::Ambstis& card() { return program->ambstis(); }
    std::string cell(int r, int c) { return card().elenco.textMatrix(r, c); }
};

// The balance runs 100 + 122 = 222, then 222 - 50 = 172. The closing line totals each side,
// opening balance included, and leaves the balance column empty.
TEST_F(LedgerCard, ListsThePeriodWithBalanceCarriedForwardAndRunningBalance)
{
    ASSERT_TRUE(card().visible());
    EXPECT_EQ(card().caption(), "05.03.0001 " + vb::padRight("ROSSI", 40));
    EXPECT_EQ(cell(1, 2), "Riporto iniziale");
    EXPECT_EQ(cell(1, 3), "100,00");
    EXPECT_EQ(cell(1, 4), "");
    EXPECT_EQ(cell(1, 5), "100,00");
    EXPECT_EQ(cell(2, 0), "2");
    EXPECT_EQ(cell(2, 1), "10/01/2024");
    EXPECT_EQ(cell(2, 3), "122,00");
    EXPECT_EQ(cell(2, 5), "222,00");
    EXPECT_EQ(cell(3, 4), "50,00");
    EXPECT_EQ(cell(3, 5), "172,00");
    EXPECT_EQ(cell(4, 2), "A riportare");
    EXPECT_EQ(cell(4, 3), "222,00");
    EXPECT_EQ(cell(4, 4), "50,00");
    EXPECT_EQ(cell(4, 5), "");
    // One more than the last filled row: four lines below heading row 0 give 5, and an empty card
    // gives 1. The grid itself holds more rows than are filled.
    EXPECT_EQ(card().righe(), 5);
    EXPECT_EQ(card().elenco.rows(), 26);
}

// Entry 2 now takes rows 2 to 4 and entry 3 rows 5 and 6, which moves the closing line from row 4
// to row 7. The added rows keep their own side, so the 50 on side 0 shows in column 3.
TEST_F(LedgerCard, CompleteEntriesAddTheOtherRowsInParentheses)
{
    card().regi.setValue(1);
    card().bottone[4].click();
    EXPECT_EQ(cell(3, 2), "70.01.0001 " + vb::padRight("RICAVI", 40));
    EXPECT_EQ(cell(3, 4), "(100,00)");
    EXPECT_EQ(cell(4, 2), "40.01.0001 "); // not in the chart: the code alone
    EXPECT_EQ(cell(4, 4), "(22,00)");
    EXPECT_EQ(cell(5, 0), "3");
    EXPECT_EQ(cell(6, 3), "(50,00)");
    EXPECT_EQ(cell(7, 2), "A riportare");
    EXPECT_EQ(cell(7, 3), "222,00"); // sub-lines leave the totals alone
}

// Earlier entries still exist after 01/01/2023, yet with no entry inside the period not even the
// opening balance line is listed.
TEST_F(LedgerCard, PeriodWithoutRowsGivesAnEmptyCardAndDateFieldsFallBackToToday)
{
    card().text1[0].setText("01/03/2024");
    card().text1[1].setText("31/03/2024");
    card().bottone[4].click();
    EXPECT_EQ(cell(1, 2), "");
    EXPECT_EQ(card().righe(), 1);

    const std::string today = "18/12/2026";
    // Today's date is passed in, so the result does not depend on the clock. Only a full
    // dd/mm/yyyy date that exists is kept; short forms, 31 February and empty text give today.
    EXPECT_EQ(amb::ambstis::checkedDateText("01/02/2024", today), "01/02/2024");
    EXPECT_EQ(amb::ambstis::checkedDateText("1/2/2024", today), today);
    EXPECT_EQ(amb::ambstis::checkedDateText("31/02/2024", today), today);
    EXPECT_EQ(amb::ambstis::checkedDateText("", today), today);
}

TEST_F(LedgerCard, PeriodIsPickedFromTheCalendars)
{
    ASSERT_STREQ(card().text1[1].kind(), "DatePicker");
    // The collection of 20/02/2024 falls out of a period ending the day before.
    card().text1[1].userPick(forms::Date::fromVb(vb::Date::fromDmy(19, 2, 2024)));
    EXPECT_EQ(card().text1[1].text(), "19/02/2024");
    card().bottone[4].click();
    EXPECT_EQ(cell(2, 0), "2");
    EXPECT_EQ(cell(3, 2), "A riportare");
    // Still 100 + 122; the side 1 total is now zero and is shown as an empty cell, not as 0,00.
    EXPECT_EQ(cell(3, 3), "222,00");
    EXPECT_EQ(cell(3, 4), "");
}

TEST_F(LedgerCard, PdfCopyGoesToTheReportsFolderOfThePdfSettings)
{
    std::vector<std::string> pdfSettings(84);
    pdfSettings[38] = "\\ambwin\\pdf\\";
    writeText(companyFile("ambrelo.pdf"), pdfSettings);
    // The card opened by SetUp predates the settings file, so it is unloaded and opened afresh
    // before its folder is checked.
    card().unload();
    form().bottone[11].click();
    EXPECT_EQ(card().cartellapdf(), "\\ambwin\\pdf\\");
    recordStarts();
    host.answerNext(MsgResult::Ok,
                    "Il file mastrino.pdf è stato creato all'interno della cartella " + root() +
                        "/ambwin/pdf");
    card().bottone[1].click();
    ASSERT_EQ(started.size(), 1u);
    // The command keeps the folder as written in the settings, while the message above names the
    // resolved path under the installation root.
    EXPECT_EQ(started[0],
              "\\ambwin\\ambwin\\ambxpdf ***,c:\\ambdoc.rto,\\ambwin\\pdf\\mastrino.pdf, ***");
    EXPECT_EQ(printFileLines()[0], "#FILEFORMAT=ZUL-RTO");
}

// Uses the plain CustomerProgram fixture, which leaves out the accounts that LedgerCard writes.
TEST_F(CustomerProgram, LedgerCardCommandNeedsTheCustomersAccountInTheChart)
{
    writeText(programFile("ambrelo.prg"), {"=PIA", "=fte", "=INC "});
    putCustomer(1, "ROSSI");
    startProgram();
    EXPECT_TRUE(form().bottone[11].visible());
    // Entries in the program file must match exactly: "=fte" in lower case and "=INC " with a
    // trailing blank do not bring up these buttons, whereas "=PIA" brings up button 11.
    EXPECT_FALSE(form().bottone[6].visible());
    EXPECT_FALSE(form().bottone[7].visible());
    host.answerNext(MsgResult::Ok, "Il conto del cliente non esiste nel piano dei conti");
    form().bottone[11].click();
    EXPECT_FALSE(program->ambstis().visible());
}

// The card is opened on the customer's account: a chart that cannot be read is said naming the
// file and no card is opened (not even one of an empty account); readable again, it opens.
TEST_F(LedgerCard, AChartThatCannotBeReadIsSaidAndNoCardOpened)
{
    // SetUp left the card open; without this the check that no card opens could not tell a new
    // card from the old one.
    card().unload();
    ASSERT_FALSE(card().visible());
    vb::RandomFile& con = program->files().con.file();
    ambtest::failReads(con);
    host.clearMessages();
    host.setAutoAcknowledge(true);
    form().bottone[11].click();
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.con")));
    EXPECT_FALSE(card().visible());
    ASSERT_TRUE(con.open(con.path())); // reads again
    host.clearMessages();
    form().bottone[11].click();
    EXPECT_TRUE(host.messages().empty());
    ASSERT_TRUE(card().visible());
    EXPECT_EQ(card().caption(), "05.03.0001 " + vb::padRight("ROSSI", 40));
}

// Compares two outputs of the same filled card: the texts sent to the printer are collected once,
// then looked for in the PDF made in each orientation.
TEST_F(LedgerCard, PdfCopyHoldsWhatThePrintoutHolds)
{
    AMB_NEED_TOOLS("pdftotext");
    card().regi.setValue(1);
    card().bottone[4].click();

    // The printout: every text the printer received.
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    card().bottone[2].click();
    ASSERT_EQ(host.printJobs().size(), 1u);
    std::vector<std::string> printed;
    for (const forms::PrintPage& page : host.printJobs()[0].pages)
        for (const forms::PrintOp& op : page.ops)
            if (const auto* t = std::get_if<forms::TextOp>(&op); t && !vb::trim(t->text).empty())
                printed.push_back(vb::trim(t->text));
    ASSERT_FALSE(printed.empty());

    // The PDF copy, made by the PDF program from the print file, in both orientations.
    recordStarts();
    host.setAutoAcknowledge(true);
    for (const auto orientation : {forms::Orientation::Portrait, forms::Orientation::Landscape}) {
        program->app().printer().setOrientation(orientation);
        // Emptied on each pass so that the size check below counts only this pass's start.
        started.clear();
        card().bottone[1].click();
        ASSERT_EQ(started.size(), 1u);
        // No PDF settings file is written here, so the copy goes to the root of c:, resolved to
        // its place in the test installation.
        const std::string pdf = install().resolve("c:\\mastrino.pdf");
        {
            // The inner block destroys the converter before pdftotext reads the file it wrote.
            ambxpdf::Program converter(host, install(), "***,c:\\ambdoc.rto," + pdf + ",***");
            EXPECT_EQ(converter.run(), 0);
        }
        const pdftest::ToolResult text = pdftest::run("pdftotext " + pdftest::quote(pdf) + " -");
        ASSERT_EQ(text.exitCode, 0) << text.output;
        // Fixed texts from the opening line, the entries, a parenthesised row and the closing
        // line, so the check does not rest on the printout alone.
        for (const char* shown : {"Riporto iniziale", "FATTURA 1", "70.01.0001", "(22,00)",
                                  "INCASSO", "A riportare", "172,00"})
            EXPECT_NE(text.output.find(shown), std::string::npos) << shown << "\n" << text.output;
        for (const std::string& t : printed)
            EXPECT_NE(text.output.find(t), std::string::npos) << t << "\n" << text.output;
    }
}
