// The program's start, its archives and the browser list.

#include "sales/ambfte/tests/ambfte_fixture.h"

#include "platform/testing/failing_reads.h"
#include "platform/vb/files.h"

#include <filesystem>

namespace {

using amb::records::RecFattura;
using amb::records::RecFattura2;

// The start line holds a token that the test makes up instead of reading it from the installation.
// The start has to stop before the archives: the handle is not open and ambrelo.fte has not even
// been created on disk. The end is silent, so an empty message list is part of the rule.
TEST_F(InvoiceProgram, AWrongLaunchTokenEndsBeforeAnyFileIsOpened)
{
    startProgram("XXXXXX0000");
    EXPECT_TRUE(host.messages().empty());
    EXPECT_FALSE(program->files().fte.isOpen());
    EXPECT_FALSE(vb::fileExists(companyFile("ambrelo.fte")));
}

// Both tokens are read from the installation, so the test does not depend on their text. The older
// one ends the start with a message and no archive open. The current one starts the program
// although three digits follow it instead of four: 000 is the company and the fourth, the mode, is
// left out.
TEST_F(InvoiceProgram, TheOlderTokenSaysSoAndALineWithoutModeStarts)
{
    const auto tokens = amb::launch::readTokens(install());
    startProgram(tokens.older + "0000");
    EXPECT_EQ(host.lastMessage().text,
              "Questo modulo non è compatibile con la versione di Ambrelo in esecuzione");
    EXPECT_FALSE(program->files().fte.isOpen());
    program.reset();
    // The message of the refused start goes first, otherwise the check for no messages would still
    // find it after the good start.
    host.clearMessages();
    startProgram(tokens.current + "000");
    EXPECT_TRUE(host.messages().empty());
    EXPECT_TRUE(program->files().fte.isOpen());
    EXPECT_TRUE(browser().visible());
}

// The test writes no archive itself, so the files found on disk come from the start. An empty list
// still has 26 rows, the heading and 25 blank ones, so emptiness shows in the blank first cell and
// not in the number of rows.
TEST_F(InvoiceProgram, ANewCompanyGetsEveryArchiveEmptyAndAnEmptyList)
{
    startProgram();
    for (const char* ext : {"tot", "cli", "src", "art", "sra", "srb", "con", "fte", "f2e", "mag",
                            "gio", "age", "prx"})
        EXPECT_TRUE(vb::fileExists(companyFile(std::string("ambrelo.") + ext))) << ext;
    EXPECT_TRUE(program->files().blocchiArticoli.isOpen());
    EXPECT_EQ(browser().contatore().count, 0);
    EXPECT_EQ(browser().elenco.rows(), 26);
    EXPECT_EQ(browser().elenco.textMatrix(1, 0), "");
}

// A head or a second record that cannot be read ends the list there and is said, naming its
// file, rather than listed as an empty invoice.
TEST_F(InvoiceProgram, AnInvoiceThatCannotBeReadIsSaidNamingItsFile)
{
    putCustomer(1, "ROSSI SRL");
    putInvoice(1, invoice(1, "1", 100, 22), second());
    startProgram();
    // The list is filled once without a fault, so a blank cell later on comes from the failed read
    // and not from a list that was never filled.
    ASSERT_EQ(browser().elenco.textMatrix(1, 0), "1");
    for (const std::string file : {"ambrelo.fte", "ambrelo.f2e"}) {
        SCOPED_TRACE(file);
        ambfte::InvoiceFiles& f = program->files();
        // Opening the invoice archives again drops the failure set in the pass before. Without it
        // the second pass would still fail on ambrelo.fte and the message would name the wrong
        // file.
        f.closeInvoices();
        f.openInvoices(program->install(), program->codazienda);
        ambtest::failReads(file == "ambrelo.fte" ? f.fte.file() : f.f2e.file());
        host.clearMessages();
        browser().elencafatture();
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_NE(host.lastMessage().text.find(companyFile(file)), std::string::npos)
            << host.lastMessage().text;
        EXPECT_EQ(browser().elenco.textMatrix(1, 0), "");
        // The error must be gone once it has been said, or a later step that looks at f.err would
        // take this old failure for its own.
        EXPECT_FALSE(f.err);
    }
}

// A customer whose name cannot be read leaves the invoice listed with an empty name, and the
// customers' file is named once the list is filled.
TEST_F(InvoiceProgram, ACustomerThatCannotBeReadIsSaidOnceTheListIsFilled)
{
    putCustomer(1, "ROSSI SRL");
    putInvoice(1, invoice(1, "1", 100, 22), second());
    putInvoice(2, invoice(1, "2", 50, 22), second());
    startProgram();
    ASSERT_EQ(vb::trim(browser().elenco.textMatrix(1, 4)), "ROSSI SRL");
    ambfte::InvoiceFiles& f = program->files();
    ambtest::failReads(f.cli.file());
    host.clearMessages();
    browser().elencafatture();
    // Two invoices point to the same unreadable customer, yet one message is expected: the failure
    // is kept until the rows are there and then said a single time.
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.lastMessage().text.find(companyFile("ambrelo.cli")), std::string::npos)
        << host.lastMessage().text;
    EXPECT_EQ(browser().elenco.textMatrix(1, 0), "1");
    EXPECT_EQ(browser().elenco.textMatrix(2, 0), "2");
    EXPECT_EQ(vb::trim(browser().elenco.textMatrix(1, 4)), "");
    EXPECT_FALSE(f.cli.file().err());
}

// The folder of company 7 is made before the start, and the code travels in the argument line
// built from the tokens. The company number becomes the folder's three-digit extension, so 7 gives
// ambaz0.007.
TEST_F(InvoiceProgram, CompanyCodeSevenOpensItsOwnFolder)
{
    auto tokens = amb::launch::readTokens(install());
    std::filesystem::create_directories(install().companyFolder(7));
    startProgram(amb::launch::moduleArguments(tokens, 7));
    EXPECT_EQ(program->codazienda, 7);
    EXPECT_TRUE(vb::fileExists(install().companyFile(7, "ambrelo.tot")));
    EXPECT_NE(program->files().fte.path().find("ambaz0.007"), std::string::npos);
}

TEST_F(InvoiceProgram, ColumnButtonsLineUpUnderTheColumns)
{
    startProgram();
    EXPECT_EQ(browser().elenco.colWidth(7), 805);
    EXPECT_EQ(browser().srx[0].width(), 1060);
    EXPECT_EQ(browser().srx[4].width(), 7230);
    EXPECT_EQ(browser().srx[7].width(), 1045);
    // Each button starts where the one before it ends, so a wrong width shifts the buttons to its
    // right. Button 1, for example, stands 1060 twips to the right of button 0, the width of
    // button 0.
    for (int i = 1; i < 8; ++i)
        EXPECT_EQ(browser().srx[i].left(),
                  browser().srx[i - 1].left() + browser().srx[i - 1].width());
    EXPECT_FALSE(browser().bottone[5].visible());
    EXPECT_EQ(browser().bottone[5].top(), 8010);
}

// Four invoices, one for each rule of the amount column. The amount is the taxable part plus the
// VAT, 100 + 22 = 122,00; a credit note shows the same figure with a minus; a total of zero leaves
// the cell blank; a cancelled invoice shows no amount and has a fixed text in place of the
// customer.
TEST_F(InvoiceProgram, ListShowsTotalsSignsAndMarks)
{
    putCustomer(1, "ROSSI MARIO");
    RecFattura normale = invoice(1, "  15 ", 100, 22);
    RecFattura nota = invoice(1, "16", 100, 22);
    nota.notacredito = 1;
    RecFattura zero = invoice(1, "17", 0, 0);
    RecFattura annullata = invoice(1, "18", 10, 2.2);
    annullata.eliminata = 1;
    RecFattura2 conPdf = second();
    conPdf.percorsopdf = "c:\\pdf\\f15.pdf";
    putInvoice(1, normale, conPdf);
    putInvoice(2, nota, second());
    putInvoice(3, zero, second());
    putInvoice(4, annullata, second());
    startProgram();
    auto& g = browser().elenco;
    EXPECT_EQ(g.textMatrix(1, 0), "1");
    // The archive keeps dates as year, month and day without separators, so 20240315 is shown as
    // 15/03/2024.
    EXPECT_EQ(g.textMatrix(1, 1), "15/03/2024");
    EXPECT_EQ(g.textMatrix(1, 2), "15");
    EXPECT_EQ(g.textMatrix(1, 3), "14/03/2024");
    EXPECT_EQ(vb::trim(g.textMatrix(1, 4)), "ROSSI MARIO");
    EXPECT_EQ(g.textMatrix(1, 5), "122,00");
    EXPECT_EQ(g.textMatrix(1, 7), "PDF");
    EXPECT_EQ(vb::trim(g.textMatrix(1, 8)), "c:\\pdf\\f15.pdf");
    // Column 9 repeats the registration date as it is stored. In that form the order of the text
    // is also the order of time, which the displayed form does not give.
    EXPECT_EQ(g.textMatrix(1, 9), "20240315");
    EXPECT_EQ(g.textMatrix(2, 5), "-122,00");
    EXPECT_EQ(g.textMatrix(2, 7), "");
    EXPECT_EQ(g.textMatrix(3, 5), "");
    EXPECT_EQ(g.textMatrix(4, 4), "Fattura eliminata");
    EXPECT_EQ(g.textMatrix(4, 5), ""); // in force nowhere: no amount
    // rigalista stands one past the last filled row: four invoices fill rows 1 to 4, so it is 5,
    // while the grid keeps its 26 rows.
    EXPECT_EQ(browser().rigalista(), 5);
    EXPECT_EQ(g.rows(), 26);
}

// Two ways for a stored path to count as none. The first record was not prepared by azzeraest and
// lacks the marker, so its path is not used; the second has the marker, but its path is a control
// character followed by blanks.
TEST_F(InvoiceProgram, APdfPathWithoutTheSecondRecordMarkerShowsNoPdf)
{
    putCustomer(1, "ROSSI MARIO");
    RecFattura2 vecchio;
    vecchio.percorsopdf = "c:\\pdf\\f1.pdf";
    putInvoice(1, invoice(1, "1", 10, 2.2), vecchio);
    RecFattura2 vuoto = second();
    vuoto.percorsopdf = std::string(1, '\x01') + "   ";
    putInvoice(2, invoice(1, "2", 10, 2.2), vuoto);
    startProgram();
    // The colour setting is changed after the start, when the list is already filled, so button 1
    // fills it again before the cell's colour is checked.
    program->settings().generale.duecolori = "0";
    browser().bottone[1].click();
    EXPECT_EQ(browser().elenco.textMatrix(1, 7), "");
    EXPECT_EQ(browser().elenco.textMatrix(2, 7), "");
    EXPECT_EQ(browser().elenco.cellBackColorAt(1, 7), ambfte::Ambfte::coloreSenzaPDF);
}

// Filter 0 lists the three invoices, filter 1 those without an electronic number and filter 2 the
// electronic ones. Invoice 2 starts with the number -5, which the start replaces with 0, so it is
// then listed with the ordinary invoices.
TEST_F(InvoiceProgram, FilterByElectronicInvoicesAndRepairOfBadProgressives)
{
    putCustomer(1, "ROSSI MARIO");
    RecFattura2 pa = second();
    pa.numeropa = 3;
    RecFattura2 rotto = second();
    rotto.numeropa = -5;
    putInvoice(1, invoice(1, "1", 10, 2.2), pa);
    putInvoice(2, invoice(1, "2", 10, 2.2), rotto);
    putInvoice(3, invoice(1, "3", 10, 2.2), second());
    startProgram();
    program->settings().generale.duecolori = "0";
    // Read from the archive and not from the list: the repair is written back to the record.
    EXPECT_EQ(readRecord<RecFattura2>("ambrelo.f2e", 2).numeropa, 0);
    struct Case
    {
        int filter;
        std::vector<std::string> listed;
    };
    for (const Case& c : {Case{0, {"1", "2", "3"}}, Case{1, {"2", "3"}}, Case{2, {"1"}}}) {
        browser().Combo1.setListIndex(c.filter);
        for (size_t i = 0; i < c.listed.size(); ++i)
            EXPECT_EQ(browser().elenco.textMatrix(static_cast<int>(i) + 1, 0), c.listed[i])
                << "filter " << c.filter;
        // The row after the last expected one must be blank. Filter 2 lists one invoice right
        // after filter 1 listed two, so a row left over from the longer list would show here.
        EXPECT_EQ(browser().elenco.textMatrix(static_cast<int>(c.listed.size()) + 1, 0), "")
            << "filter " << c.filter;
    }
    browser().Combo1.setListIndex(2);
    EXPECT_EQ(browser().elenco.textMatrix(1, 6), "PA");
    EXPECT_EQ(browser().elenco.cellBackColorAt(1, 6), ambfte::Ambfte::colorePA);
}

// The list goes by the count in the counter record, which is 3000 here although one invoice was
// written. The last thousand starts at 3000 - 1000 + 1 = 2001 and ends with 3000 in row 1000; the
// heading makes it 1001 rows.
TEST_F(InvoiceProgram, TheLastThousandAndTheViewFromTheEnd)
{
    putCustomer(1, "ROSSI MARIO");
    putInvoice(1, invoice(1, "1", 10, 2.2), second());
    setCount(Slot::FattureEmesse, 3000);
    startProgram();
    browser().selvis[1].setValue(true);
    EXPECT_EQ(browser().elenco.textMatrix(1, 0), "2001");
    EXPECT_EQ(browser().elenco.textMatrix(1000, 0), "3000");
    EXPECT_EQ(browser().elenco.rows(), 1001);
    // The choice is kept in the general record.
    EXPECT_EQ(program->settings().generale.vistafatture, 1);

    // The count changes in the archive while the program runs, and button 1 makes the browser read
    // it again.
    setCount(Slot::FattureEmesse, 100);
    browser().bottone[1].click();
    browser().visua[1].setValue(true);
    EXPECT_EQ(browser().elenco.topRow(), 79);
    // One field keeps both choices: it was 1 with the last thousand alone and becomes 11 when the
    // view from the end is chosen as well.
    EXPECT_EQ(program->settings().generale.vistafatture, 11);
}

TEST_F(InvoiceProgram, AListLongerThanTheGridShowsTheNewestAndSaysHowManyAreLeftOut)
{
    // 32,767 invoices: the grid holds 31,999 below its heading, so the 768 oldest are left out,
    // in order, and said; the newest is the last row.
    putCustomer(1, "ROSSI MARIO");
    putInvoice(1, invoice(1, "1", 10, 2.2), second());
    RecFattura2 pa = second();
    pa.numeropa = 5;
    putInvoice(32766, invoice(1, "32766", 10, 2.2), pa);
    putInvoice(32767, invoice(1, "32767", 10, 2.2), second());
    startProgram();
    auto& g = browser().elenco;
    EXPECT_EQ(browser().rigalista(), 32000);
    // The rows are shifted by the 768 invoices left out: row 1 shows 769, row 31998 shows 32766
    // and row 31999 shows 32767.
    EXPECT_EQ(g.textMatrix(1, 0), "769");
    EXPECT_EQ(g.textMatrix(31998, 0), "32766");
    EXPECT_EQ(g.textMatrix(31998, 6), "PA");
    EXPECT_EQ(g.textMatrix(31999, 0), "32767");
    EXPECT_EQ(g.textMatrix(31999, 2), "32767");
    ASSERT_FALSE(host.messages().empty());
    EXPECT_EQ(host.lastMessage().text,
              "L'elenco mostra le 31999 registrazioni più recenti: 768 registrazioni meno recenti "
              "non sono elencate.");
    // The electronic invoices alone fit: all of them, nothing said.
    host.clearMessages();
    // The limit counts the invoices that pass the filter, not those in the archive. One electronic
    // invoice passes, so rigalista is 2 and nothing is left out.
    browser().Combo1.setListIndex(2);
    EXPECT_EQ(browser().rigalista(), 2);
    EXPECT_EQ(g.textMatrix(1, 0), "32766");
    EXPECT_TRUE(host.messages().empty());
}

// The 23 or more blank rows below the invoices must stay out of the sort, since blanks come before
// names in text order and would push the invoices down. ALFA brings invoice 2 to row 1, ZETA
// follows, and row 3 is still blank.
TEST_F(InvoiceProgram, SortByCustomerMovesOnlyTheInvoiceRows)
{
    putCustomer(1, "ZETA SPA");
    putCustomer(2, "ALFA SRL");
    putInvoice(1, invoice(1, "1", 10, 2.2), second());
    putInvoice(2, invoice(2, "2", 10, 2.2), second());
    startProgram();
    browser().srx[4].click();
    EXPECT_EQ(browser().elenco.textMatrix(1, 0), "2");
    EXPECT_EQ(browser().elenco.textMatrix(2, 0), "1");
    EXPECT_EQ(browser().elenco.textMatrix(3, 0), "");
    EXPECT_EQ(browser().elenco.rows(), 26);
}

TEST_F(InvoiceProgram, OpeningACancelledInvoiceIsRefused)
{
    putCustomer(1, "ROSSI MARIO");
    RecFattura annullata = invoice(1, "1", 10, 2.2);
    annullata.eliminata = 1;
    putInvoice(1, annullata, second());
    startProgram();
    browser().elenco.userClickCell(1, 2);
    EXPECT_EQ(host.lastMessage().text, "Fattura annullata");
    EXPECT_TRUE(browser().visible());
    EXPECT_FALSE(editor().visible());
    host.clearMessages();
    // Row 5 lies below the single invoice: a click there does nothing and says nothing, unlike the
    // click on the cancelled one.
    browser().elenco.userClickCell(5, 2);
    EXPECT_TRUE(host.messages().empty());
    EXPECT_TRUE(browser().visible());
}

// An invoice whose head or second record cannot be read when it is clicked is said naming its
// file; the editor is not left open on an empty invoice (its save would write it back).
TEST_F(InvoiceProgram, AClickedInvoiceThatCannotBeReadIsSaidAndNotOpened)
{
    putCustomer(1, "ROSSI MARIO");
    putInvoice(1, invoice(1, "1", 10, 2.2), second());
    startProgram();
    ASSERT_EQ(browser().elenco.textMatrix(1, 0), "1");
    for (const std::string file : {"ambrelo.fte", "ambrelo.f2e"}) {
        SCOPED_TRACE(file);
        ambfte::InvoiceFiles& f = program->files();
        f.closeInvoices();
        f.openInvoices(program->install(), program->codazienda);
        ambtest::failReads(file == "ambrelo.fte" ? f.fte.file() : f.f2e.file());
        host.clearMessages();
        browser().elenco.userClickCell(1, 2);
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_NE(host.lastMessage().text.find(companyFile(file)), std::string::npos)
            << host.lastMessage().text;
        EXPECT_FALSE(editor().visible());
        EXPECT_TRUE(browser().visible());
        EXPECT_FALSE(f.err);
    }
}

// The column decides what a click on the same row does. Column 7 hands the stored file to the
// desktop and leaves the browser in place; column 6 opens the editor, so it is clicked last.
TEST_F(InvoiceProgram, ThePdfCellOpensTheStoredCopyAndNotTheEditor)
{
    putCustomer(1, "ROSSI MARIO");
    RecFattura2 b = second();
    const std::string pdf = companyFile("f1.pdf");
    writeText(pdf, {"%PDF"});
    b.percorsopdf = pdf;
    putInvoice(1, invoice(1, "1", 10, 2.2), b);
    startProgram();
    browser().elenco.userClickCell(1, 7);
    ASSERT_EQ(host.opened().size(), 1u);
    EXPECT_TRUE(host.opened()[0].ends_with("f1.pdf"));
    EXPECT_FALSE(editor().visible());
    browser().elenco.userClickCell(1, 6);
    EXPECT_TRUE(editor().visible());
}

// An electronic invoice whose PDF copy was declined at its issue keeps the path its save stored,
// so the list shows "PDF" for it: a click says that no copy was made of that invoice, naming
// the file, whether the file or its folder is missing, and opens nothing.
TEST_F(InvoiceProgram, APdfCellWithNoFileSaysNoCopyWasMadeOfTheInvoice)
{
    putCustomer(1, "COMUNE DI VALLEVERDE");
    struct Case
    {
        const char* numero;
        const char* percorso;
    };
    const Case cases[] = {{"5", "\\ftr5.pdf"}, {"6/A", "\\senzacartella\\ftr6.pdf"}};
    long n = 0;
    for (const Case& c : cases) {
        RecFattura2 b = second();
        b.numeropa = 3;
        b.percorsopdf = c.percorso;
        putInvoice(++n, invoice(1, c.numero, 610, 134.2), b);
    }
    startProgram();
    for (int r = 1; r <= 2; ++r) {
        const Case& c = cases[r - 1];
        SCOPED_TRACE(c.percorso);
        EXPECT_EQ(browser().elenco.textMatrix(r, 7), "PDF");
        host.clearMessages();
        browser().elenco.userClickCell(r, 7);
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(host.lastMessage().text, std::string("Della fattura n. ") + c.numero +
                                               " non è stata fatta una copia PDF: il file " +
                                               c.percorso + " non c'è");
        EXPECT_EQ(host.lastMessage().title, "ApriPDF");
        EXPECT_TRUE(host.opened().empty());
        EXPECT_FALSE(editor().visible());
    }
}

// A document stands on a customer, and this company has none, so the command for a new document
// answers with a message.
TEST_F(InvoiceProgram, ANewDocumentNeedsACustomer)
{
    startProgram();
    browser().bottone[3].click();
    EXPECT_EQ(host.lastMessage().text, "Nessuna anagrafica memorizzata");
}

} // namespace
