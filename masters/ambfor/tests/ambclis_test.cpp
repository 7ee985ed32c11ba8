// The two supplier cards over a small archive of received invoices.
#include "common/ambinc/ambinc.h"
#include "common/ambinc/ambinca.h"
#include "masters/ambfor/ambclis.h"
#include "masters/ambfor/ambclis2.h"
#include "masters/ambfor/tests/ambfor_fixture.h"

#include "common/records/invoice.h"
#include "common/report/print_file.h"
#include "pdf/ambxpdf/program/comandopdf.h"
#include "pdf/ambxpdf/program/program.h"
#include "pdf/ambxpdf/writer/tests/pdf_tools.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/process.h"

#include <filesystem>
#include <optional>

using forms::MsgResult;
using namespace amb::records;

namespace {

// Sets up the invoices behind the figures the tests below expect. Invoice 1 totals 100 + 22 + 10 =
// 132, the credit note -100 and invoice 4 nothing, so ALFA's total is 32. The cancelled invoice 5
// would add 122 if it were counted.
class SupplierCards : public SupplierProgram
{
protected:
    // Supplier 1, ALFA, and the invoices: 1 ALFA's, 2 a credit note of ALFA's, 3 another
    // supplier's, 4 ALFA's with all amounts 0 and payment 75, 5 ALFA's, cancelled, with a path
    // in a second record never written in its current layout.
    void SetUp() override
    {
        SupplierProgram::SetUp();
        writeCodeTables();
        putSupplier(1, "ALFA");
        putSupplier(2, "BETA");
        RecFattura f;
        RecFattura2 s;
        f.numcli = 1;
        f.numero = "A/17";
        f.dataemissione = "20240315";
        f.pagamento = "3";
        f.protocollo = 12;
        f.imponibile[0] = 100;
        f.imposta[0] = 22;
        f.link = 7;
        // Without this marker the path set below would not count as a stored copy.
        s.marcatore = marcatoreFattura2;
        // This amount is in the second record, so a total of 132 and not 122 shows that both
        // records were added up.
        s.esente[0] = 10;
        s.percorsopdf = "C:\\DOC\\A17.PDF";
        put(1, f, s);
        RecFattura nc;
        nc.numcli = 1;
        nc.notacredito = 1;
        nc.imponibile[2] = 100;
        // The link is the number of the file with the invoice's rows, 7 standing for 7.ftr; -1 is
        // used here for an invoice without one.
        nc.link = -1;
        nc.pagamento = "1";
        put(2, nc, {});
        RecFattura other = f;
        other.numcli = 2;
        put(3, other, s);
        RecFattura zero;
        zero.numcli = 1;
        zero.pagamento = "75";
        zero.link = -1;
        put(4, zero, {});
        // A copy of invoice 1 with its number, date and amounts, so the cancelled mark is what
        // must keep it out of the total.
        RecFattura gone = f;
        gone.eliminata = 1;
        gone.link = -1;
        RecFattura2 old;
        old.percorsopdf = "/doc/old.pdf";
        put(5, gone, old);
        // `put` writes records without touching the counter, so the number of invoices is set
        // separately and must match the highest record written.
        setCount(Slot::FattureRicevute, 5);
    }
    void put(long n, const RecFattura& f, const RecFattura2& s)
    {
        // The two halves of an invoice share one record number in the two archives.
        writeRecord("ambrelo.ftr", n, f);
        writeRecord("ambrelo.f2r", n, s);
    }
    ambfor::Ambclis& openCard()
    {
        // Written before the program starts; the card is then opened from the supplier window with
        // `bottone[6]`.
        writeText(programFile("ambrelo.prg"), {"=FTR"});
        startProgram();
        form().bottone[6].click();
        return program->ambclis();
    }
};

} // namespace

TEST_F(SupplierCards, CardListsTheSuppliersInvoicesWithTermsTotalsAndPdfMarks)
{
    ambfor::Ambclis& card = openCard();
    ASSERT_TRUE(card.visible());
    EXPECT_EQ(program->numrecord, 1);
    struct Row
    {
        std::vector<std::string> cells; // columns 0 to 6
    };
    // Invoice 3 is missing because it is the other supplier's. The credit note is negative, a zero
    // amount and an empty date show as blanks, term 75 has no description, and the cancelled
    // invoice says so in the payment column. The total is 132 - 100 + 0 = 32.
    const std::vector<Row> rows = {
        {{"1", "12", "A/17", "15/03/2024", "RIBA 60 GG", "132,00", "PDF"}},
        {{"2", "0", "", "  /  /    ", "RIMESSA DIRETTA", "-100,00", ""}},
        {{"4", "0", "", "  /  /    ", "", "", ""}},
        {{"5", "12", "A/17", "15/03/2024", "Fattura annullata", "", ""}},
        {{"Totale", "", "", "", "", "32,00", ""}},
    };
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(card.elenco.textMatrix(static_cast<int>(r) + 1, c),
                      rows[r].cells[static_cast<size_t>(c)])
                << "row " << r + 1 << " column " << c;
    // Column 7 holds the path behind the mark in column 6. Invoice 5 on row 4 has a path in its
    // record but no marker, so it gets neither.
    EXPECT_EQ(vb::trim(card.elenco.textMatrix(1, 7)), "C:\\DOC\\A17.PDF");
    EXPECT_EQ(card.elenco.textMatrix(4, 7), "");
    // The used rows are the heading, four invoices and the total, 6 in all, while the grid itself
    // keeps 28 rows.
    EXPECT_EQ(card.righescheda(), 6);
    EXPECT_EQ(card.elenco.rows(), 28);
    EXPECT_EQ(card.elenco.textMatrix(0, 4), "Forma di pagamento");
}

// An invoice that cannot be read would leave the card's total short: the card is said naming the
// file and shows no invoice and no total; readable again, the card comes back whole.
TEST_F(SupplierCards, AnInvoiceOfTheCardThatCannotBeReadIsSaidAndNoTotalIsGiven)
{
    ambfor::Ambclis& card = openCard();
    ASSERT_EQ(card.elenco.textMatrix(5, 0), "Totale");
    ambfor::SupplierFiles& f = program->files();
    const ambtest::ArchiveCase cases[] = {
        {"the invoices", "ambrelo.ftr", f.ftr.file()},
        {"their second records", "ambrelo.f2r", f.f2r.file()},
    };
    host.setAutoAcknowledge(true);
    for (const ambtest::ArchiveCase& c : cases) {
        SCOPED_TRACE(c.what);
        card.bottone[0].click();
        // The reads are made to fail before the card is called up again, so the failure meets the
        // card while it loads its invoices.
        ambtest::failReads(c.archive);
        host.clearMessages();
        form().bottone[6].click();
        EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile(c.file)));
        for (int r = 1; r < card.elenco.rows(); ++r)
            EXPECT_EQ(card.elenco.textMatrix(r, 0), "") << r;
        // Only the heading row counts as used.
        EXPECT_EQ(card.righescheda(), 1);
        // Opening the archive again on its own path ends the failure, so the next case has one
        // failing archive and not two.
        ASSERT_TRUE(c.archive.open(c.archive.path())); // reads again
    }
    card.bottone[0].click();
    host.clearMessages();
    form().bottone[6].click();
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(card.elenco.textMatrix(5, 0), "Totale");
    EXPECT_EQ(card.elenco.textMatrix(5, 5), "32,00");
}

// Both cards show the cancelled invoice 5 as annulled, without its amount (nor its rows, though
// its rows file is there), and total the invoices in force alone: 132 - 100 + 0. The printed
// card says it too (CardAsPdfIsMadeByThePdfProgramWithTheCardsRows).
TEST_F(SupplierCards, BothCardsShowACancelledInvoiceAsAnnulledAndTotalTheInvoicesInForce)
{
    RecFattura gone = readRecord<RecFattura>("ambrelo.ftr", 5);
    gone.link = 7; // the rows of invoice 1
    writeRecord("ambrelo.ftr", 5, gone);
    // A rows file has 200 rows of 10 lines. The first row has its description at index 3 and its
    // price at index 9.
    std::vector<std::string> lines(2000);
    lines[3] = "VITI";
    lines[9] = "12,50";
    writeText(companyFile("7.ftr"), lines);
    ambfor::Ambclis& card = openCard();
    card.righe.click();
    ambfor::Ambclis2& rows = program->ambclis2();
    rows.dett.click();
    struct Case
    {
        const char* what;
        forms::FlexGrid& grid;
        int used;
        int said; // the column that says it
    };
    // The counts of used rows are taken when this table is built, so both cards must already be
    // filled and the rows switched on by `dett`.
    const Case cases[] = {
        {"supplier card", card.elenco, card.righescheda(), 4},
        {"rows card with the rows", rows.elenco, rows.righeUsate(), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int annulled = 0;
        std::string total;
        for (int r = 1; r < c.used; ++r) {
            if (c.grid.textMatrix(r, 0) == "5") {
                ++annulled;
                EXPECT_EQ(c.grid.textMatrix(r, c.said), "Fattura annullata");
                EXPECT_EQ(c.grid.textMatrix(r, 5), "");
                // In the rows card column 6 is the description, so a blank below the invoice means
                // that none of its rows follow. In the supplier card the next line is the total,
                // which has no PDF mark.
                EXPECT_EQ(vb::trim(c.grid.textMatrix(r + 1, 6)), "") << "a row of it is shown";
            }
            if (c.grid.textMatrix(r, 0) == "Totale")
                total = c.grid.textMatrix(r, 5);
        }
        // Counting the lines makes the test fail if the cancelled invoice is missing altogether, a
        // case in which the checks inside the loop would never run.
        EXPECT_EQ(annulled, 1);
        EXPECT_EQ(total, "32,00");
    }
}

TEST_F(SupplierCards, ClickOnAPdfMarkOpensTheStoredCopyAndAFailureIsTold)
{
    // The invoice stores a "C:\" path; `resolve` gives the place it stands for in the test's
    // installation, and that is the path expected to be opened.
    const std::string pdf = install().resolve("C:\\DOC\\A17.PDF");
    std::filesystem::create_directories(std::filesystem::path(pdf).parent_path());
    writeBytes(pdf, "%PDF-1.4\n");
    ambfor::Ambclis& card = openCard();
    card.elenco.userClickCell(1, 6);
    ASSERT_EQ(host.opened().size(), 1u);
    EXPECT_EQ(host.opened()[0], pdf);
    // Other cells and rows without a mark open nothing.
    card.elenco.userClickCell(1, 5);
    // Row 2 is the credit note, whose mark column is empty.
    card.elenco.userClickCell(2, 6);
    EXPECT_EQ(host.opened().size(), 1u);

    std::filesystem::remove(pdf);
    // The folder is still there at this point, which gives error 2 for the missing file. Once the
    // folder is removed as well, the same click gives error 3.
    host.answerNext(MsgResult::Ok, "Si è verificato l'errore 2 - File PDF non trovato");
    card.elenco.userClickCell(1, 6);
    std::filesystem::remove(std::filesystem::path(pdf).parent_path());
    host.answerNext(MsgResult::Ok, "Si è verificato l'errore 3 - Cartella o Percorso non trovato");
    card.elenco.userClickCell(1, 6);
    EXPECT_EQ(host.lastMessage().title, "ApriPDF");
    // Still the one opening from the first click: neither failed attempt handed a path to the
    // host.
    EXPECT_EQ(host.opened().size(), 1u);
}

// The PDF route through the real PDF program: the command line of the card, the file in
// the PDF folder, checked by qpdf and read back by pdftotext.
TEST_F(SupplierCards, CardAsPdfIsMadeByThePdfProgramWithTheCardsRows)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    ambfor::Ambclis& card = openCard();
    std::vector<std::string> started;
    // Stands in for starting a process: it records the command line and runs the PDF program at
    // once within the test, so the file exists by the time the card reports it.
    program->runProgram = [&](const std::string& line) {
        started.push_back(line);
        // The output path is taken from the card's own command line, so a badly built line would
        // send the file elsewhere and the checks below would not find it.
        const auto fields = ambxpdf::splitComandoPdf(vb::splitCommandLine(line).arguments);
        ambxpdf::Program converter(host, install(),
                                   "***,c:\\ambdoc.rto," + fields.pdfPath + ",***");
        EXPECT_EQ(converter.run(), 0);
        return vb::ProcessStatus{};
    };
    host.answerNext(MsgResult::Ok,
                    "Il file schedafornitore.pdf è stato creato all'interno della cartella " +
                        root());
    card.bottone[1].click();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0],
              "\\ambwin\\ambwin\\ambxpdf ***,c:\\ambdoc.rto,C:\\schedafornitore.pdf, ***");
    const std::string pdf = install().resolve("C:\\schedafornitore.pdf");
    const pdftest::ToolResult check = pdftest::run("qpdf --check " + pdftest::quote(pdf));
    EXPECT_EQ(check.exitCode, 0) << check.output;
    const pdftest::ToolResult text =
        pdftest::run("pdftotext -layout " + pdftest::quote(pdf) + " -");
    ASSERT_EQ(text.exitCode, 0) << text.output;
    // The texts are looked for anywhere in the page, so this proves that the rows reached the PDF
    // but not how they are laid out.
    for (const char* shown :
         {"ALFA", "Registraz.", "Forma di pagamento", "A/17", "15/03/2024", "RIBA 60 GG", "132,00",
          "-100,00", "RIMESSA DIRETTA", "Totale", "32,00", "Fattura annullata"})
        EXPECT_NE(text.output.find(shown), std::string::npos) << shown << "\n" << text.output;

    // A PDF program that cannot be started is told.
    program->runProgram = [](const std::string&) {
        vb::ProcessStatus s;
        s.error = vb::ErrorCode::FileNotFound;
        return s;
    };
    host.answerNext(MsgResult::Ok,
                    "Non è possibile eseguire il programma di generazione dei files PDF.");
    card.bottone[1].click();
}

TEST_F(SupplierCards, PrinterRouteAsksFirstAndPrintsTheRowsToTheTotal)
{
    ambfor::Ambclis& card = openCard();
    // Refusing the question must leave no print job, so the single job counted later comes from
    // the second click.
    host.answerNext(MsgResult::No, "Iniziare la stampa?");
    card.bottone[2].click();
    EXPECT_TRUE(host.printJobs().empty());
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    card.bottone[2].click();
    ASSERT_EQ(host.printJobs().size(), 1u);
    EXPECT_EQ(host.printJobs()[0].pages.size(), 1u);
}

// The printed cards' title is the supplier's name: a supplier that cannot be read is said naming
// the file and nothing is printed or handed to the PDF program; readable again, they print.
TEST_F(SupplierCards, APrintOverASupplierThatCannotBeReadSaysItAndPrintsNothing)
{
    // The card is opened while the suppliers can still be read, so that the failure concerns the
    // print alone.
    ambfor::Ambclis& card = openCard();
    std::vector<std::string> started;
    program->runProgram = [&](const std::string& line) {
        started.push_back(line);
        return vb::ProcessStatus{};
    };
    const std::string printFile = amb::report::printFilePath(install());
    // Any print file already there is removed first, otherwise its presence after a case would
    // prove nothing about that case.
    std::filesystem::remove(printFile);
    vb::RandomFile& forn = program->files().fornitori.file();
    struct Case
    {
        const char* what;
        std::function<void()> print;
    };
    // The actions are stored as functions because they have to run inside the loop, after the
    // reads have been made to fail. The rows card is opened and hidden again within its own case.
    const Case cases[] = {
        {"the card as PDF", [&] { card.bottone[1].click(); }},
        {"the card on the printer", [&] { card.bottone[2].click(); }},
        {"the rows card",
         [&] {
             card.righe.click();
             program->ambclis2().stampante.click();
             program->ambclis2().hide();
         }},
    };
    host.setAutoAcknowledge(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ambtest::failReads(forn);
        host.clearMessages();
        c.print();
        EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.for")));
        EXPECT_TRUE(started.empty());
        EXPECT_TRUE(host.printJobs().empty());
        EXPECT_FALSE(std::filesystem::exists(printFile));
        ASSERT_TRUE(forn.open(forn.path())); // reads again
    }
    // Automatic acknowledgement ends here so that the question to print gets the Yes queued for
    // it.
    host.setAutoAcknowledge(false);
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    card.bottone[2].click();
    // One job in all: the failed attempts above added none.
    EXPECT_EQ(host.printJobs().size(), 1u);
}

TEST_F(SupplierCards, RowsCardShowsEachInvoicesRowsWithTheirAmounts)
{
    // The rows file of invoice 1 (link 7): 200 rows of 10 lines.
    std::vector<std::string> lines(2000);
    // Writes one row at its place in the file: row r starts at index r x 10, so the price of row 3
    // is at index 39. The other lines of a row stay empty.
    auto row = [&](int r, const char* description, const char* sc1, const char* sc2,
                   const char* quantity, const char* price) {
        const size_t b = static_cast<size_t>(r) * 10;
        lines[b + 3] = description;
        lines[b + 5] = sc1;
        lines[b + 6] = sc2;
        lines[b + 8] = quantity;
        lines[b + 9] = price;
    };
    // Every row first gets zeros and no description. Row 2 is left that way between used rows to
    // show that an empty row takes no line in the card, while row 4 has no description but a price
    // and must still appear.
    for (int r = 0; r < 200; ++r)
        row(r, "", "0", "0", "0", "0");
    row(0, "VITI", "0", "0", "0", "12,50");
    row(1, "BULLONI", "10", "5", "1", "100");
    row(3, "DADI", "0", "5", "2", "10");
    row(4, "", "0", "0", "0", "0,50");
    writeText(companyFile("7.ftr"), lines);

    ambfor::Ambclis& card = openCard();
    card.righe.click();
    ambfor::Ambclis2& rows = program->ambclis2();
    ASSERT_TRUE(rows.visible());
    EXPECT_EQ(rows.elenco.textMatrix(1, 5), "132,00");
    EXPECT_EQ(rows.elenco.textMatrix(1, 4), "PDF");
    EXPECT_EQ(rows.elenco.textMatrix(2, 0), "2");
    // Takes a copy of the used part of the grid, all 11 columns, to compare the card before and
    // after the rows are switched on and off.
    const auto shownAtLoad = [&] {
        std::vector<std::string> all;
        for (int r = 0; r < rows.righeUsate(); ++r)
            for (int c = 0; c < 11; ++c)
                all.push_back(rows.elenco.textMatrix(r, c));
        return all;
    };
    const std::vector<std::string> atLoad = shownAtLoad();

    rows.dett.click();
    struct Line
    {
        int row;
        const char* description;
        const char* quantity;
        const char* price;
        const char* discounts;
        const char* amount;
    };
    // The first row shares the line of its invoice. The discounts apply one after the other: 100
    // less 10% is 90, less 5% is 85,50, where a single 15% would give 85,00. A second discount
    // alone reads "+5", and 2 x 10 less 5% is 19,00. A quantity of 0 shows blank and the amount is
    // then the price itself.
    const Line expected[] = {
        {1, "VITI", "", "12,50", "", "12,50"},
        {2, "BULLONI", "1,00", "100,00", "10+5", "85,50"},
        {3, "DADI", "2,00", "10,00", "+5", "19,00"},
        {4, "", "", "0,50", "", "0,50"},
    };
    for (const Line& l : expected) {
        SCOPED_TRACE(l.row);
        EXPECT_EQ(vb::trim(rows.elenco.textMatrix(l.row, 6)), l.description);
        EXPECT_EQ(rows.elenco.textMatrix(l.row, 7), l.quantity);
        EXPECT_EQ(rows.elenco.textMatrix(l.row, 8), l.price);
        EXPECT_EQ(rows.elenco.textMatrix(l.row, 9), l.discounts);
        EXPECT_EQ(rows.elenco.textMatrix(l.row, 10), l.amount);
    }
    // An empty line after the invoice; the credit note has no rows file, then its own empty
    // line.
    EXPECT_EQ(rows.elenco.textMatrix(5, 0), "");
    EXPECT_EQ(rows.elenco.textMatrix(6, 0), "2");
    EXPECT_EQ(rows.elenco.textMatrix(6, 6), "");
    EXPECT_EQ(rows.elenco.textMatrix(7, 0), "");
    EXPECT_EQ(rows.elenco.textMatrix(8, 0), "4");

    // The second click takes the rows away again, and the card must be exactly as it was when it
    // opened.
    rows.dett.click();
    EXPECT_EQ(shownAtLoad(), atLoad);
}

// A file of the rows card that is there but cannot be read (an invoice's rows, the invoices) is
// said naming it and the card gives no total: a total without a document would be a wrong
// figure. Readable again, the card totals.
TEST_F(SupplierCards, AFileOfTheRowsCardThatCannotBeReadIsSaidAndNoTotalIsGiven)
{
    // The file exists with 2000 empty lines, so the invoice has a rows file that reads well until
    // the case spoils it.
    writeText(companyFile("7.ftr"), std::vector<std::string>(2000));
    ambfor::Ambclis& card = openCard();
    card.righe.click();
    ambfor::Ambclis2& rows = program->ambclis2();
    ASSERT_TRUE(rows.visible());
    const struct
    {
        const char* what;
        const char* file;
        bool folder; // made a folder in place of the file, else its reads fail
    } cases[] = {
        {"the rows of an invoice", "7.ftr", true},
        {"the invoices", "ambrelo.ftr", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = companyFile(c.file);
        // Stays empty in the case that does not need it. The rows file is not among the archives
        // held open, so it is spoilt by its path, while the invoices archive is already open and
        // has its reads made to fail.
        std::optional<ambtest::FolderInPlace> folder;
        if (c.folder)
            folder.emplace(path);
        else
            ambtest::failReads(program->files().ftr.file());
        host.clearMessages();
        host.setAutoAcknowledge(true);
        rows.dett.click();
        EXPECT_TRUE(ambtest::saidOnceNaming(host, path));
        // Checks the whole grid, not just the used rows, so that a total left over from the
        // earlier load would be found too.
        for (int r = 1; r < rows.elenco.rows(); ++r)
            EXPECT_NE(rows.elenco.textMatrix(r, 0), "Totale") << r;
        // The cause is removed before the second click, since that click reads the card again and
        // must give no message.
        if (folder)
            folder->restore();
        else
            ASSERT_TRUE(program->files().ftr.open(path));
        host.clearMessages();
        rows.dett.click(); // back to the invoices alone, read whole again
        EXPECT_TRUE(host.messages().empty());
        EXPECT_EQ(rows.elenco.textMatrix(rows.righeUsate() - 1, 0), "Totale");
    }
}

TEST_F(SupplierCards, RowsCardPrintsEveryLineToTheTotal)
{
    ambfor::Ambclis& card = openCard();
    card.righe.click();
    ambfor::Ambclis2& rows = program->ambclis2();
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    rows.stampante.click();
    ASSERT_EQ(host.printJobs().size(), 1u);
    std::string all;
    // Collects the text of all pages, one piece per line; the other drawing operations are passed
    // over.
    for (const forms::PrintPage& page : host.printJobs()[0].pages)
        for (const forms::PrintOp& op : page.ops)
            if (const auto* t = std::get_if<forms::TextOp>(&op))
                all += t->text + "\n";
    EXPECT_NE(all.find("ALFA"), std::string::npos);
    EXPECT_NE(all.find("Totale"), std::string::npos);
    EXPECT_NE(all.find("32,00"), std::string::npos);
    // 32 plus the 122 of invoice 5 would give 154.
    EXPECT_EQ(all.find("154,00"), std::string::npos); // the cancelled invoice counted
    EXPECT_NE(all.find("Fattura annullata"), std::string::npos);
    // The mark shown on the screen is left out of the print.
    EXPECT_EQ(all.find("PDF"), std::string::npos);
}

TEST_F(SupplierCards, PaymentsCommandListsWhatIsStillToPayAndOpensThePaymentForm)
{
    RecFattura f = readRecord<RecFattura>("ambrelo.ftr", 1);
    // Two instalments of 100 and 50 make the 150 due, and 100 + 10 paid leaves 40 still to pay,
    // the two amounts expected in columns 6 and 7.
    f.rata = {100, 50, 0, 0};
    f.pagato = {100, 10, 0, 0};
    writeRecord("ambrelo.ftr", 1, f);
    writeText(programFile("ambrelo.prg"), {"=PAG"});
    startProgram();
    ASSERT_TRUE(form().bottone[7].visible());
    form().bottone[7].click();
    EXPECT_EQ(program->numfornitore, 1);
    EXPECT_EQ(program->archivioprec, 0);
    auto& list = program->ambinc();
    ASSERT_TRUE(list.visible());
    EXPECT_EQ(list.caption(), "Gestione pagamenti fatture ricevute");
    EXPECT_EQ(vb::trim(list.elenco.textMatrix(1, 0)), "1");
    EXPECT_EQ(vb::trim(list.elenco.textMatrix(1, 5)), "ALFA");
    EXPECT_EQ(list.elenco.textMatrix(1, 6), "150,00");
    EXPECT_EQ(list.elenco.textMatrix(1, 7), "40,00");
    // The invoices of the other supplier are not listed.
    for (int r = 1; r <= 4; ++r)
        EXPECT_NE(vb::trim(list.elenco.textMatrix(r, 0)), "3") << r;
    // Clicking a line hands its invoice number to the program and opens the payment form on it.
    list.elenco.userClickCell(1, 0);
    EXPECT_EQ(program->numfattura, 1);
    EXPECT_TRUE(program->ambinca().visible());
    EXPECT_EQ(program->ambinca().caption(), "Pagamento fattura ricevuta");
}

// Thirty invoices of 1 each, plus the heading and the total, need 32 rows, four more than the grid
// starts with.
TEST_F(SupplierCards, ALongCardGrowsPastItsTwentyEightRowsToHoldTheTotal)
{
    RecFattura f;
    f.numcli = 1;
    f.imponibile[0] = 1;
    // Records 1 to 5 of the common set are overwritten in both archives, so the cancelled invoice,
    // the other supplier's and the old amounts no longer count and the total is exactly 30.
    for (long n = 1; n <= 30; ++n)
        put(n, f, {});
    setCount(Slot::FattureRicevute, 30);
    ambfor::Ambclis& card = openCard();
    EXPECT_EQ(card.righescheda(), 32);
    EXPECT_EQ(card.elenco.rows(), 32);
    EXPECT_EQ(card.elenco.textMatrix(30, 0), "30");
    EXPECT_EQ(card.elenco.textMatrix(31, 0), "Totale");
    EXPECT_EQ(card.elenco.textMatrix(31, 5), "30,00");
}
