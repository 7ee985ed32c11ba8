// The issued-invoice list on company 000: amounts, deleted invoices and credit notes, the
// number range and the period, the row count, the sorts, the PDF's print file and an archive
// that cannot be read.

#include "common/invoicelists/testing/invoice_fixture.h"
#include "common/invoicelists/testing/python_figures.h"
#include "common/printing/listing_style.h"
#include "common/report/testing/banded_layout.h"
#include "common/report/testing/print_expectation.h"
#include "platform/testing/layout_check.h"
#include "platform/testing/printed_text.h"
#include "platform/vb/working_date.h"
#include "reports/ambstcf/program.h"
#include "shell/ambdemo/testing/demo_pdf.h"

#include <cstdio>

namespace {

using amb::invoicelists::Lato;
using ambtest::fattura;

// Customer 1 is ZETA SRL and customer 2 ALFA SERVIZI: codes and names run in opposite orders, so a
// sort by customer can be told from no sort. A test stores its documents, starts the program,
// writes the boxes with period() and numbers(), then calls build(), which clicks the button that
// fills the grid from them.
class InvoiceListTest : public ambtest::InvoiceProgramTest<ambstcf::Program>
{
protected:
    void SetUp() override
    {
        InvoiceProgramTest::SetUp();
        putCustomer(1, "ZETA SRL");
        putCustomer(2, "ALFA SERVIZI");
    }
    void period(const std::string& from, const std::string& to)
    {
        window().text1[0].setText(from);
        window().text1[1].setText(to);
    }
    void numbers(const std::string& from, const std::string& to)
    {
        window().Text2[0].setText(from);
        window().Text2[1].setText(to);
    }
    void build() { window().bottone[4].click(); }
    // Document n a credit note of 100 + 22 to ALFA SERVIZI of 15/01/2024, n + 1 a deleted
    // invoice of 500 to ZETA SRL of 20/01/2024.
    void putCreditNoteAndDeleted(long n)
    {
        auto nota = fattura("20240115", 2, 100, 22);
        nota.notacredito = 1;
        putDocument(Lato::Emesse, n, nota);
        auto eliminata = fattura("20240120", 1, 500, 0);
        eliminata.eliminata = 1;
        putDocument(Lato::Emesse, n + 1, eliminata);
    }
};

// 1000 + 220 gives 1.220,00, the credit note is stored as a positive 100 + 22 and shown as
// -122,00, and the deleted 500 adds nothing, so the total is 1220 - 122 = 1098. The invoice of
// 31/12/2023 lies one day before the period and must reach neither the rows nor the total.
TEST_F(InvoiceListTest, ACreditNoteCountsNegativeAndADeletedInvoiceIsShownWithoutItsAmount)
{
    putDocument(Lato::Emesse, 1, fattura("20240110", 1, 1000, 220));
    putCreditNoteAndDeleted(2);
    // Registered the year before: outside the period.
    putDocument(Lato::Emesse, 4, fattura("20231231", 1, 7, 0));
    startProgram();
    period("01/01/2024", "31/12/2024");
    build();
    EXPECT_EQ(cell(1, 0), "1");
    EXPECT_EQ(cell(1, 1), "0");
    EXPECT_EQ(cell(1, 3), "10/01/2024");
    EXPECT_EQ(cell(1, 4), "ZETA SRL");
    EXPECT_EQ(cell(1, 5), "1.220,00");
    EXPECT_EQ(cell(2, 5), "-122,00");
    EXPECT_EQ(cell(3, 4), "Fattura eliminata");
    EXPECT_EQ(cell(3, 5), "");
    // Column 4 carries the annulment text in place of the customer, while column 10 still holds
    // the customer's name.
    EXPECT_EQ(cell(3, 10), "ZETA SRL");
    EXPECT_EQ(cell(4, 4), "Totale");
    EXPECT_EQ(cell(4, 5), "1.098,00");
    EXPECT_DOUBLE_EQ(window().totalefatture(), 1098);
    // 3 invoices: the heading, the rows, the total and the fillers up to 26.
    EXPECT_EQ(window().righe(), 5);
    EXPECT_EQ(window().elenco.rows(), 26);
    // Sorted by amount the deleted invoice counts as none.
    window().srx[5].click();
    // The credit note at -122 comes first, then the deleted invoice with nothing, and the 1.220,00
    // of registration 1 after them.
    EXPECT_EQ(cell(1, 0), "2");
    EXPECT_EQ(cell(2, 0), "3");

    // On paper and in the PDF's print file the deleted invoice is annulled the same way.
    host.answerNext(forms::MsgResult::Yes);
    window().bottone[2].click();
    ASSERT_EQ(host.printJobs().size(), 1u);
    const std::string paper = ambtest::printedText(host.printJobs()[0]);
    requestPdf();
    const std::vector<std::string> texts = printedTexts();
    std::string file;
    for (const std::string& t : texts)
        file += t + "|";
    for (const std::string& put : {paper, file}) {
        EXPECT_NE(put.find("Fattura eliminata"), std::string::npos) << put;
        EXPECT_NE(put.find("1.098,00"), std::string::npos) << put;
        // None of the amounts shown contains the text 500,00, so finding it would mean that the
        // deleted invoice's figure came through.
        EXPECT_EQ(put.find("500,00"), std::string::npos) << put;
    }
}

TEST_F(InvoiceListTest, DeletedInvoicesAreAnnulledOnEverySheetOnPaperAndInThePdf)
{
    expectDeletedAnnulledOverSheets(Lato::Emesse);
}

TEST_F(InvoiceListTest, TheNumberBoxesNarrowTheRegistrationsAndAreCorrected)
{
    for (long n = 1; n <= 4; ++n)
        putDocument(Lato::Emesse, n, fattura("2024010" + std::to_string(n), 1, 10.0 * n, 0));
    startProgram();
    // The upper box starts at the last stored registration, so the documents are put before the
    // program starts.
    EXPECT_EQ(window().Text2[1].text(), "4");
    period("01/01/2024", "31/12/2024");
    struct Case
    {
        std::string dal, al;
        std::string dalCorretto, alCorretto;
        std::vector<std::string> elencate;
    };
    // A lower box that is not a number becomes 1, an empty upper box takes the lower one's value
    // (3 and nothing give 3 to 3), and 99 comes down to 4, the last registration. The corrections
    // are written back, so the boxes are compared as well as the rows.
    const std::vector<Case> cases{{"2", "3", "2", "3", {"2", "3"}},
                                  {"abc", "2", "1", "2", {"1", "2"}},
                                  {"3", "", "3", "3", {"3"}},
                                  {"2", "99", "2", "4", {"2", "3", "4"}}};
    for (const Case& c : cases) {
        numbers(c.dal, c.al);
        build();
        EXPECT_EQ(window().Text2[0].text(), c.dalCorretto) << c.dal;
        EXPECT_EQ(window().Text2[1].text(), c.alCorretto) << c.dal;
        std::vector<std::string> elencate;
        // righe() counts the heading and the total, so the documents are rows 1 to righe() - 2:
        // for registrations 2 and 3 it is 4, with the total in row 3.
        for (int r = 1; r < window().righe() - 1; ++r)
            elencate.push_back(cell(r, 0));
        EXPECT_EQ(elencate, c.elencate) << c.dal;
        EXPECT_EQ(cell(window().righe() - 1, 4), "Totale") << c.dal;
    }
}

// Thirty documents with the heading and the total make 32 rows, past the 26 a short list is filled
// up to, so rows() and righe() agree. The total is row 31: thirty times 1,00.
TEST_F(InvoiceListTest, ThirtyInvoicesFillThirtyTwoRowsWithoutFillers)
{
    for (long n = 1; n <= 30; ++n)
        putDocument(Lato::Emesse, n, fattura("20240201", 1, 1, 0));
    startProgram();
    period("01/01/2024", "31/12/2024");
    build();
    EXPECT_EQ(window().righe(), 32);
    EXPECT_EQ(window().elenco.rows(), 32);
    EXPECT_EQ(cell(31, 5), "30,00");
}

// Dates, names and amounts each put the three documents in a different order, so a button sorting
// by the wrong column shows up. The total is 300 + 900 - 1000 = 200.
TEST_F(InvoiceListTest, EverySortKeepsTheTotalRowLast)
{
    putDocument(Lato::Emesse, 1, fattura("20240301", 1, 300, 0));
    putDocument(Lato::Emesse, 2, fattura("20240201", 2, 900, 0));
    putCustomer(3, "BETA");
    auto nota = fattura("20240101", 3, 1000, 0);
    nota.notacredito = 1;
    putDocument(Lato::Emesse, 3, nota);
    startProgram();
    period("01/01/2024", "31/12/2024");
    build();
    // The total (200) lies below the invoice of 900: the amount sort still puts it last.
    struct Case
    {
        int button;
        std::vector<std::string> registrazioni;
    };
    // The index of the button is the column it sorts by: 4 gives ALFA, BETA, ZETA; 3 goes from
    // January to March; 5 from -1000 to 900. Each sort starts from the rows left by the one
    // before, so the last case has to bring back 1, 2, 3.
    for (const Case& c : std::vector<Case>{{4, {"2", "3", "1"}},
                                           {3, {"3", "2", "1"}},
                                           {5, {"3", "1", "2"}},
                                           {2, {"1", "2", "3"}}}) {
        window().srx[c.button].click();
        std::vector<std::string> got;
        for (int r = 1; r <= 3; ++r)
            got.push_back(cell(r, 0));
        EXPECT_EQ(got, c.registrazioni) << c.button;
        EXPECT_EQ(cell(4, 4), "Totale") << c.button;
        EXPECT_EQ(cell(4, 5), "200,00") << c.button;
    }
}

TEST_F(InvoiceListTest, ThePdfPrintsTheRowsAndTheTotalInTheGridsOrder)
{
    putDocument(Lato::Emesse, 1, fattura("20240301", 1, 1000, 220));
    putDocument(Lato::Emesse, 2, fattura("20240302", 2, 10, 0));
    startProgram();
    period("01/01/2024", "31/12/2024");
    build();
    // Registration 2 belongs to ALFA SERVIZI, so this sort moves it above registration 1; the PDF
    // must follow the grid and not the archive.
    window().srx[4].click();
    const std::string line = requestPdf();
    EXPECT_NE(line.find("fattureemesse.pdf"), std::string::npos) << line;
    const std::vector<std::string> texts = printedTexts();
    for (const char* t : {"Elenco fatture emesse", "Registraz.", "Cliente", "Importo", "ZETA SRL",
                          "1.220,00", "Totale", "1.230,00"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
    // The vector's iterators compare by position, so a smaller one means printed earlier; a text
    // not found gives the end and fails the first comparison.
    const auto at = [&](const char* t) { return std::find(texts.begin(), texts.end(), t); };
    EXPECT_LT(at("ALFA SERVIZI"), at("ZETA SRL"));
    EXPECT_LT(at("ZETA SRL"), at("Totale"));
}

// The whole print file of a list of two invoices and its total, byte for byte, against the
// records written by hand: the cells at their columns' whole-millimetre places, the frame,
// the titles and the footer with the printout's date.
TEST_F(InvoiceListTest, ThePrintFileIsTheOneWrittenByHand)
{
    vb::Err err;
    // The footer prints this date, so it is fixed before the start; otherwise the expected file
    // would match on one day only.
    ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(5, 3, 2024)));
    putDocument(Lato::Emesse, 1, fattura("20240301", 1, 1000, 220));
    putDocument(Lato::Emesse, 2, fattura("20240302", 2, 10, 0));
    startProgram();
    period("01/01/2024", "31/12/2024");
    build();
    requestPdf();
    EXPECT_EQ(readBytes(amb::report::printFilePath(install())),
              ambtest::expectedFile(AMBSTCF_TEST_DATA, "invoice_list_print.txt"));
}

TEST_F(InvoiceListTest, WithTheBandedLayoutChosenEveryAmountEndsAtItsColumnsRightEnd)
{
    AMB_NEED_TOOLS("pdftotext");
    // The style is written before the start, when the program takes it into its settings; the
    // check on modo below shows that it was taken up.
    writeText(programFile(amb::printing::listingStyleFile), ambtest::bandedListingStyle("Arial"));
    putDocument(Lato::Emesse, 1, fattura("20240110", 1, 1000, 220));
    putDocument(Lato::Emesse, 2, fattura("20240111", 2, 100, 22));
    putDocument(Lato::Emesse, 3, fattura("20240112", 1, 10119408.93, 2226269.97));
    putCreditNoteAndDeleted(4);
    startProgram();
    ASSERT_EQ(program->settings().tabstampa[1].modo, 1);
    program->app().printer().setOrientation(forms::Orientation::Portrait);
    period("01/01/2024", "31/12/2024");
    build();
    // 1220 + 122 + 12345678,90 - 122 = 12346898,90; the deleted 500 stays out.
    ASSERT_EQ(cell(6, 5), "12.346.898,90");
    std::vector<std::string> pdfs;
    program->runProgram = ambdemo::testing::pdfConverter(host, install(), pdfs);
    host.answerNext(forms::MsgResult::Ok);
    window().bottone[1].click();
    ASSERT_EQ(pdfs.size(), 1u);
    const pdftest::ToolResult box =
        pdftest::run("pdftotext -bbox " + pdftest::quote(pdfs[0]) + " -");
    ASSERT_EQ(box.exitCode, 0) << box.output;
    // Registration, protocol, number, date, customer, amount: the last column.
    const double importo = ambtest::bandedColumnEnds({6, 6, 8, 8, 30, 9}, 1)[5];
    // Short, long and negative amounts have different widths, so they end at the same place only
    // if each is aligned to the right.
    ambtest::expectColumnEnds(
        box.output,
        {{importo, {"1.220,00", "122,00", "12.345.678,90", "-122,00", "12.346.898,90"}}});
}

TEST_F(InvoiceListTest, AnArchiveThatCannotBeReadIsNamedAndNoDocumentListedFromIt)
{
    // Each turn first lists both documents from readable archives, 4 rows with the heading and the
    // total, so that the drop to 2 rows can be put down to the failed reads.
    for (const ambtest::ArchiveRead& c : ambtest::issuedArchives) {
        putDocument(Lato::Emesse, 1, fattura("20240110", 1, 1000, 220));
        putDocument(Lato::Emesse, 2, fattura("20240111", 2, 10, 0));
        startProgram();
        period("01/01/2024", "31/12/2024");
        build();
        ASSERT_EQ(window().righe(), 4) << c.file;
        buildWithFailingReads(c);
        // A fatal failure inside the helper ends the helper alone, so the test has to leave by
        // itself.
        if (HasFatalFailure())
            return;
        // Neither document is shown, with its own figures or those of one read before.
        EXPECT_EQ(window().righe(), 2) << c.file;
        EXPECT_EQ(cell(1, 4), "Totale") << c.file;
        EXPECT_DOUBLE_EQ(window().totalefatture(), 0) << c.file;
        program.reset();
    }
}

TEST_F(InvoiceListTest, TheWindowKeepsItsControlsInsideWithoutCoveringEachOther)
{
    startProgram();
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
    // No invoice: the last number box shows 0 and the list its total row alone.
    EXPECT_EQ(window().Text2[1].text(), "0");
    EXPECT_EQ(cell(1, 4), "Totale");
    EXPECT_EQ(cell(1, 5), "");
}

TEST_F(InvoiceListTest, AnOutsideReaderOfTheArchivesFindsTheListTotal)
{
    AMB_NEED_TOOLS("python3");
    putVariedDocuments(120);
    startProgram();
    period("01/01/2024", "31/12/2024");
    build();
    const auto f =
        ambtest::pythonInvoiceFigures(install().companyFolder(0), "20240101", "20241231");
    char cents[32];
    // The total is compared as text with two decimals, so a difference in the binary tail of the
    // sum does not count.
    std::snprintf(cents, sizeof cents, "%.2f", window().totalefatture());
    EXPECT_EQ(cents, f.totaleFatture);
    // 40 documents of 2024, the deleted ones among them.
    EXPECT_EQ(window().righe(), 42);
}

} // namespace
