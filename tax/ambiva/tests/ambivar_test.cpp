// The VAT summary by code: its labels, the amounts of issued and received invoices in the
// range, the deductible share, the takings of whole months, the warning of a range over two
// years, the reset at each activation and the PDF route.

#include "tax/ambiva/tests/ambiva_fixture.h"

#include "common/report/print_file.h"
#include "platform/vb/files.h"
#include "platform/vb/textfile.h"
#include "tax/ambiva/ambivar.h"

#include "common/archives/takings_file.h"
#include "common/printing/number_format.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/unreadable_file.h"

#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

namespace {

using ambtest::fattura;
using ambtest::notaCredito;
using namespace ambiva;

// Fixture for the summary form. Opening it already computes the whole year, so archives are filled
// before openSummary. compute() is for another range afterwards.
class Summary : public ambtest::VatProgram
{
protected:
    Ambivar& summary() { return program->ambivar(); }
    std::string cell(int r, int c) { return summary().elenco.textMatrix(r, c); }
    void openSummary()
    {
        startProgram();
        main().bottone[bottoneRiepilogo].click();
        ASSERT_TRUE(summary().visible());
        // Unlike the settlement behind its detail, the main form is hidden while the summary is
        // open.
        ASSERT_FALSE(main().visible());
    }
    // A range typed, then computed by button 4.
    void compute(const std::string& from, const std::string& to)
    {
        // Both dates are typed before the button is pressed, so there is one computation over the
        // final range. The test that expects exactly one warning relies on this.
        summary().text1[0].setText(from);
        summary().text1[1].setText(to);
        summary().bottone[4].click();
    }
};

TEST_F(Summary, OpeningShowsTheYearComputedWithTheLabelsOfTheCodes)
{
    putCodes(1, "22", "40");
    putCodes(2, "10", "100");
    // The arguments are registration date, VAT, code and taxable amount. The code picks the row:
    // sales of code n go to row n, purchases to row 14 + n.
    ambtest::Fattura sale = fattura("20240301", 22, 1, 100);
    // Index 2 belongs to code 3, so the exempt amount appears in row 3, column 7, and not in the
    // row of the invoice's own code.
    sale.h.esente[2] = 7;
    ambtest::Fattura deleted = fattura("20240302", 50, 1, 500);
    deleted.h.eliminata = 1;
    ambtest::Fattura credit = notaCredito("20240303", 2.2);
    // Stored as a positive amount but subtracted, as it is a credit note: 100 - 10 = 90 taxable
    // and 22 - 2,20 = 19,80 VAT.
    credit.h.imponibile[0] = 10;
    putIssued({sale, deleted, credit, fattura("20240304", 4, 10, 40)});
    putReceived({fattura("20240305", 22, 1, 100), fattura("20240306", 10, 2, 100)});
    openSummary();
    EXPECT_EQ(summary().text1[0].text(), "01/01/2024");
    EXPECT_EQ(summary().text1[1].text(), "31/12/2024");
    EXPECT_EQ(cell(1, 0), "Vendite");
    EXPECT_EQ(cell(1, 1), "Aliquota 22%");
    EXPECT_EQ(cell(16, 1), "Aliquota 10% (detr.100%)");
    EXPECT_EQ(cell(15, 1), "Aliquota 22% (detr.40%)");
    // Row 13 totals the sales and row 27 the purchases. In row 15, 40 percent of 22 is 8,80
    // deductible and 13,20 not. Row 33 is the difference, 23,80 - 18,80 = 5,00.
    const std::vector<std::tuple<int, int, std::string>> cells = {
        {1, 2, "90,00"},   {1, 3, "19,80"},  {3, 7, "7,00"},   {10, 2, "40,00"},  {10, 3, "4,00"},
        {13, 2, "130,00"}, {13, 3, "23,80"}, {13, 7, "7,00"},  {15, 2, "100,00"}, {15, 3, "22,00"},
        {15, 4, "8,80"},   {15, 5, "13,20"}, {16, 4, "10,00"}, {16, 5, ""},       {27, 3, "32,00"},
        {27, 4, "18,80"},  {27, 5, "13,20"}, {29, 2, "23,80"}, {30, 2, "32,00"},  {31, 2, "18,80"},
        {32, 2, "13,20"},  {33, 2, "5,00"},  {14, 2, ""},      {28, 2, ""}};
    for (const auto& [r, c, text] : cells)
        EXPECT_EQ(cell(r, c), text) << r << "," << c;
    // righe() is one past the difference in row 33, and the grid keeps one more row beyond it.
    EXPECT_EQ(summary().righe(), 34);
    EXPECT_EQ(summary().elenco.rows(), 35);
}

TEST_F(Summary, TheNonDeductibleVatIsFormattedAsEveryAmount)
{
    putCodes(3, "22", "0");
    putCodes(4, "10", "50");
    // Code 3 deducts nothing, so all 66 goes to column 5 and column 4 stays blank. Code 4 splits
    // 10,10 into two halves of 5,05.
    putReceived({fattura("20240305", 66, 3, 300), fattura("20240306", 10.10, 4, 101)});
    openSummary();
    EXPECT_EQ(cell(17, 3), "66,00");
    EXPECT_EQ(cell(17, 4), "");
    EXPECT_EQ(cell(17, 5), "66,00");
    EXPECT_EQ(cell(18, 4), "5,05");
    EXPECT_EQ(cell(18, 5), "5,05");
}

TEST_F(Summary, SalesVatEqualToTheDeductibleAtTheCentLeavesNoDifference)
{
    // 1,10 + 2,20 of sales VAT is a little above 3,30 as a binary number.
    putCodes(1, "22", "100");
    putIssued({fattura("20240301", 1.10, 1, 5), fattura("20240302", 2.20, 1, 10)});
    putReceived({fattura("20240305", 3.30, 1, 15)});
    openSummary();
    EXPECT_EQ(cell(29, 2), "3,30");
    EXPECT_EQ(cell(31, 2), "3,30");
    // A leftover of about 4e-16 has to count as zero in both the non-deductible VAT and the
    // difference, or these cells would not be blank.
    EXPECT_EQ(cell(32, 2), "");
    EXPECT_EQ(cell(33, 2), "");
    EXPECT_EQ(cell(27, 5), "");
}

TEST_F(Summary, OnlyInvoicesRegisteredInTheRangeCountAndTakingsTakeWholeMonths)
{
    putCodes(1, "22", "100");
    ambtest::Fattura issuedEarly = fattura("20240321", 22, 1, 100);
    issuedEarly.h.dataemissione = "20240318"; // issued in the range, registered after it
    // The first two invoices lie on the first and last day of the range typed below, so both ends
    // are included.
    putIssued({fattura("20240315", 2.2, 1, 10), fattura("20240320", 22, 1, 100), issuedEarly});
    // 1 and 31 March are outside the range of 15 to 20 March but inside its month, so they count.
    // April is a different month and does not.
    putTakings(2024, 3, 1, 122);
    putTakings(2024, 3, 31, 10);
    putTakings(2024, 4, 1, 1000);
    openSummary();
    summary().corr.setValue(1);
    compute("15/03/2024", "20/03/2024");
    // Invoices 10 + 100 taxable; takings 100.00 + 8.20 taxable, 22.00 + 1.80 VAT.
    EXPECT_EQ(cell(1, 2), "218,20");
    // Invoices 2,20 + 22,00 = 24,20 and takings 22,00 + 1,80 = 23,80.
    EXPECT_EQ(cell(1, 3), "48,00");
    // totali() gives the numbers behind the cells, so this checks the sum before it is formatted.
    EXPECT_NEAR(summary().totali()(1, impostaVendite), 24.2 + 23.8, 1e-9);
    // The range stays as typed; removing the takings leaves the two invoices, 10 + 100.
    summary().corr.setValue(0); // unticking recomputes
    EXPECT_EQ(cell(1, 2), "110,00");
}

TEST_F(Summary, ARangeOverTwoYearsWarnsCountsNoTakingsAndTheInvoicesOfBoth)
{
    putCodes(1, "22", "100");
    putIssued({fattura("20241115", 22, 1, 100), fattura("20250110", 11, 1, 50),
               fattura("20250201", 1, 1, 5)});
    // Lies inside the range and the takings are ticked, yet it must not count: row 1 shows 100 +
    // 50 = 150, where the takings would make it 250.
    putTakings(2024, 11, 5, 122);
    openSummary();
    summary().corr.setValue(1);
    host.clearMessages();
    compute("01/11/2024", "31/01/2025");
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text,
              "L'anno di inizio conteggio non corrisponde con l'anno di fine conteggio: i "
              "corrispettivi potrebbero non essere calcolati correttamente!");
    EXPECT_EQ(cell(1, 2), "150,00");
    EXPECT_EQ(cell(1, 3), "33,00");
    host.clearMessages();
    // The same form with the tick still on, but a range within one year, gives no warning.
    compute("01/01/2024", "31/12/2024");
    EXPECT_TRUE(host.messages().empty());
}

// A takings file or an invoice archive that is there and cannot be read: the summary names it
// once and shows no amounts (a grid over half the documents would show less VAT); the same
// summary once the file reads again shows them all.
TEST_F(Summary, AFileThatCannotBeReadIsNamedAndNoAmountIsShown)
{
    // One file made unreadable, in one of two ways: from before the program opens it, or only once
    // it is held open.
    struct Case
    {
        const char* file;
        bool whileOpen; // reads fail once the program holds the archive open
    };
    const Case cases[] = {{"amb2024.cor", false},
                          {"amb2024.crr", false},
                          {"ambrelo.fte", false},
                          {"ambrelo.ftr", true}};
    putCodes(1, "22", "100");
    putIssued({fattura("20240301", 22, 1, 100)});
    putReceived({fattura("20240305", 11, 1, 50)});
    putTakings(2024, 3, 1, 122);
    for (const Case& c : cases) {
        // Has to outlive the block that creates it, because the obstacle must stay in place until
        // restore() further down.
        std::optional<ambtest::FolderInPlace> folder;
        if (!c.whileOpen)
            folder.emplace(companyFile(c.file));
        openSummary();
        // Needs the archive already open, since the failure is set on the file the running program
        // holds.
        if (c.whileOpen)
            ambtest::failReads(program->files().corrente.ftr.file());
        summary().corr.setValue(1);
        // Opening the form and ticking the takings have computed already and may have reported the
        // file. Clearing here leaves the messages of one computation.
        host.clearMessages();
        compute("01/01/2024", "31/12/2024");
        EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile(c.file))) << c.file;
        // Sales, purchases and their totals must all be blank, including those whose own files
        // could still be read.
        for (const auto& [r, col] : {std::pair{1, 2}, {1, 3}, {13, 3}, {15, 3}, {27, 3}})
            EXPECT_EQ(cell(r, col), "") << c.file << " " << r << "," << col;
        if (folder)
            folder->restore();
        // A new program is needed for the second half, as the read failure belongs to the file
        // object of the old one.
        program.reset();
        openSummary();
        summary().corr.setValue(1);
        host.clearMessages();
        compute("01/01/2024", "31/12/2024");
        EXPECT_TRUE(host.messages().empty()) << c.file;
        // Invoice 22.00 and takings 22.00 of VAT sold, 11.00 bought.
        EXPECT_EQ(cell(1, 3), "44,00") << c.file;
        EXPECT_EQ(cell(15, 3), "11,00") << c.file;
        program.reset();
    }
}

TEST_F(Summary, EachActivationPutsTheYearBackAndRecomputes)
{
    putCodes(1, "22", "100");
    openSummary();
    compute("01/02/2024", "28/02/2024");
    // June is outside the February range computed just before, so it can appear only if the
    // activation puts the whole year back.
    putIssued({fattura("20240601", 22, 1, 100)}); // stored meanwhile by another program
    main().show();
    main().userActivate();
    summary().userActivate();
    EXPECT_EQ(summary().text1[0].text(), "01/01/2024");
    EXPECT_EQ(cell(1, 3), "22,00");
    summary().bottone[0].click();
    EXPECT_TRUE(main().visible());
    // Leaving unloads the form instead of merely hiding it.
    EXPECT_FALSE(summary().loaded());
}

TEST_F(Summary, ThePdfGoesIntoTheCompanysFolderWithOneBackslash)
{
    for (const char* folder : {"", "D:\\archivio\\"}) {
        SCOPED_TRACE(folder);
        std::vector<std::string> lines(84);
        // Element 38 of this text file holds the folder for PDF files. It ends with a backslash
        // already, so the name must follow directly: D:\archivio\riepilogoiva.pdf.
        lines[38] = folder;
        vb::Err err;
        // Written before openSummary, so the program finds the folder when it starts.
        ASSERT_TRUE(vb::writeTextFile(err, companyFile("ambrelo.pdf"), lines));
        openSummary();
        std::vector<std::string> started;
        program->runProgram = [&](const std::string& line) {
            started.push_back(line);
            return vb::ProcessStatus{};
        };
        summary().bottone[1].click();
        ASSERT_EQ(started.size(), 1u);
        const std::string pdf =
            std::string(*folder ? "D:\\archivio\\" : "C:\\") + "riepilogoiva.pdf, ***";
        EXPECT_NE(started[0].find(",c:\\ambdoc.rto," + pdf), std::string::npos) << started[0];
        const std::string rto = readBytes(amb::report::printFilePath(install()));
        EXPECT_EQ(rto.rfind("#FILEFORMAT=ZUL-RTO\r\n", 0), 0u);
        for (const char* shown : {"Riepilogo iva", "Iva non detraibile", "Pagina 1"})
            EXPECT_NE(rto.find(shown), std::string::npos) << shown;
        program.reset();
    }
}

TEST_F(Summary, AnOutsideDecimalComputationOfTheArchivesGivesTheSameGrid)
{
    AMB_NEED_TOOLS("python3");
    // The three codes cover partial, no and full deduction. The same rates and percentages are
    // passed to the script below, so the two lists must change together.
    putCodes(1, "22", "40");
    putCodes(2, "10", "0");
    putCodes(3, "4", "100");
    ambtest::Fattura mixed = fattura("20240210", 22.22, 1, 101.01);
    mixed.h.imposta[1] = 3.33;
    mixed.h.imponibile[1] = 33.3;
    mixed.h.esente[4] = 12.5;
    // Codes above those of the first part are kept in h2, so this invoice tests the second part of
    // the record.
    ambtest::Fattura high = fattura("20240320", 0.87, 11, 21.7);
    high.h2.esente[1] = 4.5; // code 10: an older second part after it counts none of it
    ambtest::Fattura unmarked = fattura("20240321", 9, 11, 90);
    unmarked.h2.marcatore = 0; // an older second part: its slots count nothing
    ambtest::Fattura credit = notaCredito("20240322", 1.11);
    ambtest::Fattura deleted = fattura("20240323", 50, 1, 200);
    deleted.h.eliminata = 1;
    putIssued({mixed, high, unmarked, credit, deleted, fattura("20240401", 7, 1, 30)});
    // One purchase spread over codes 1, 2 and 3, so a single document meets all three deductible
    // shares.
    ambtest::Fattura bought = fattura("20240115", 33.33, 1, 151.5);
    bought.h.imposta[1] = 7.77;
    bought.h.imposta[2] = 0.41;
    bought.h.esente[0] = 4.4;
    ambtest::Fattura returned = notaCredito("20240116", 2.57);
    putReceived({bought, returned, fattura("20240117", 5.55, 10, 25)});
    putTakings(2024, 1, 3, 122.45);
    putTakings(2024, 2, 29, 33.33, 2);
    putTakings(2024, 3, 31, 10);
    {
        vb::Err err;
        amb::archives::TakingsFile crr(err);
        ASSERT_TRUE(crr.open(companyFile("amb2024.crr")));
        // Reads the day's record and changes one amount before storing it back, so its other
        // fields keep their values. The block ends before the program starts.
        amb::records::RecCorrispettivo r = crr.day(2, 1);
        r.importo[0] = 15.75;
        ASSERT_TRUE(crr.putDay(2, 1, r));
    }
    openSummary();
    summary().corr.setValue(1);
    compute("01/01/2024", "31/03/2024");
    // The folder is in single quotes so that the shell takes a path with blanks as one argument.
    // The dates are those given to compute().
    const std::string command = "python3 " AMBIVA_TEST_DATA "/vat_summary.py '" +
                                install().companyFolder(0) +
                                "' 20240101 20240331 1 22,10,4 40,0,100";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[256];
    // A line longer than the buffer arrives in pieces, which are simply joined.
    while (std::fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    ASSERT_EQ(::pclose(pipe), 0) << out;
    std::map<std::pair<int, int>, double> expected;
    std::istringstream lines(out);
    int r = 0, c = 0;
    double v = 0;
    // Reads row, column and value until something does not parse. A cell the script does not print
    // has no entry in the map.
    while (lines >> r >> c >> v)
        expected[{r, c}] = v;
    // With little or no output, blank cells would match missing entries and prove nothing, so a
    // minimum of results is required.
    ASSERT_GT(expected.size(), 20u) << out;
    for (int row = 1; row <= 33; ++row)
        for (int col : {2, 3, 4, 5, 7}) {
            const auto it = expected.find({row, col});
            const std::string shown = cell(row, col);
            // A missing entry means the cell must be blank, not 0,00. Otherwise the text is turned
            // back into a number, and the tolerance of 0.001 still catches a difference of one
            // cent.
            if (it == expected.end())
                EXPECT_EQ(shown, "") << row << "," << col;
            else
                EXPECT_NEAR(amb::printing::valnum(shown), it->second, 0.001)
                    << row << "," << col << " " << shown;
        }
}

} // namespace
