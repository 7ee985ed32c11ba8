#include "masters/ambcli/ambclis.h"
#include "masters/ambcli/tests/ambcli_fixture.h"

#include "common/records/article.h"
#include "common/records/invoice.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/unreadable_file.h"

#include <filesystem>
#include <optional>

using forms::MsgIcon;
using forms::MsgResult;
using namespace amb::records;

class CustomerCard : public CustomerProgram
{
protected:
    void SetUp() override
    {
        writeText(programFile("ambrelo.prg"), {"=FTE"});
        putCustomer(1, "BIANCHI");
        putCustomer(2, "ROSSI SPA");
        // Invoices of 100 and 50 to ROSSI, a credit note of 30, an invoice of BIANCHI.
        addInvoice(1, 2, "1", 80, 20, 0, 0, 5.0f);
        addInvoice(2, 1, "2", 999, 0, 0, 0, 0);
        addInvoice(3, 2, "3", 40, 10, 0, 0, 0);
        addInvoice(4, 2, "NC1", 20, 0, 10, 1, 0);
        setCount(Slot::FattureEmesse, 4);
        RecFattura2 second;
        second.marcatore = 999;
        second.percorsopdf = "C:\\pdf\\f1.pdf";
        writeRecord("ambrelo.f2e", 1, second);
        // The rows of invoice 1: one row with article 1, one text row, one empty row.
        std::vector<std::string> rows(15 + 500 * 10, "");
        rows[0] = "2";
        auto row = [&](int r, const std::vector<std::string>& v) {
            for (size_t k = 0; k < v.size(); ++k)
                rows[15 + static_cast<size_t>(r) * 10 + k] = v[k];
        };
        row(0, {"1", "", "A1", "VITI", "PZ", "10", "5", "1", "3", "10"});
        row(1, {"0", "", "", "TRASPORTO", "", "0", "0", "1", "0", "12,5"});
        row(2, {"0", "", "", "", "", "0", "0", "0", "0", "0,50"});
        writeText(companyFile("f5"), rows);
        RecArticolo a;
        a.codice = "A1";
        a.prezzoacquisto = 6;
        writeRecord("ambrelo.art", 1, a);
        startProgram();
        form().HScroll1.userScroll(2);
        form().bottone[6].click();
    }
    void addInvoice(long n, int16_t customer, const std::string& number, double taxable, double vat,
                    double exempt, int16_t kind, float link)
    {
        RecFattura f;
        f.numcli = customer;
        f.numero = number;
        f.dataemissione = "20240315";
        f.imponibile[0] = taxable;
        f.imposta[0] = vat;
        f.esente[2] = exempt;
        f.notacredito = kind;
        f.link = link;
        writeRecord("ambrelo.fte", n, f);
    }
    ambcli::Ambclis& card() { return program->ambclis(); }
    std::string cell(int r, int c) { return card().elenco.textMatrix(r, c); }
};

TEST_F(CustomerCard, SummaryListsTheCustomersDocumentsWithSignedTotals)
{
    ASSERT_TRUE(card().visible());
    EXPECT_EQ(cell(1, 0), "1");
    EXPECT_EQ(cell(1, 1), "15/03/2024");
    EXPECT_EQ(cell(1, 2), "100,00");
    EXPECT_EQ(cell(1, 3), "PDF");
    EXPECT_EQ(cell(2, 2), "50,00");
    EXPECT_EQ(cell(3, 2), "-30,00");
    EXPECT_EQ(cell(3, 3), ""); // no second record with the marker
    EXPECT_EQ(cell(4, 0), "Totale");
    EXPECT_EQ(cell(4, 2), "120,00");
    EXPECT_EQ(card().righe(), 5);
    EXPECT_EQ(card().elenco.rows(), 28);
    EXPECT_FALSE(card().margine.visible());
}

// A deleted invoice is in force nowhere: the card shows it annulled, without its amount or its
// rows, and leaves it out of the total, in the summary and in the detail alike.
TEST_F(CustomerCard, ADeletedInvoiceShowsAnnulledWithoutAmountOrRowsAndCountsInNoTotal)
{
    RecFattura deleted = readRecord<RecFattura>("ambrelo.fte", 1);
    deleted.eliminata = 1;
    writeRecord("ambrelo.fte", 1, deleted);
    for (bool detail : {false, true}) {
        SCOPED_TRACE(detail);
        if (detail)
            card().dett.click();
        else
            card().elaboraschedacli();
        EXPECT_EQ(cell(1, 0), "1");
        EXPECT_EQ(cell(1, 2), "");
        EXPECT_EQ(cell(1, 4), "Fattura annullata");
        // No rows of the deleted invoice: in the detail only the blank line before the next.
        const int next = detail ? 3 : 2;
        EXPECT_EQ(cell(next, 0), "3");
        EXPECT_EQ(cell(next, 2), "50,00");
        if (detail) {
            EXPECT_EQ(cell(2, 4), "");
        }
        const int total = detail ? 7 : 4;
        EXPECT_EQ(cell(total, 0), "Totale");
        EXPECT_EQ(cell(total, 2), "20,00");
    }
}

TEST_F(CustomerCard, DetailListsRowsWithAmountsDiscountsAndMargins)
{
    card().dett.click();
    ASSERT_TRUE(card().margine.visible());
    EXPECT_EQ(cell(1, 4), "VITI");
    EXPECT_EQ(cell(1, 5), "3,00");
    EXPECT_EQ(cell(1, 7), "10+5");
    EXPECT_EQ(cell(1, 8), "25,65");
    EXPECT_EQ(cell(1, 9), "18,00");
    EXPECT_EQ(cell(1, 10), "7,65");
    EXPECT_EQ(cell(1, 11), "29,82");
    EXPECT_EQ(cell(1, 12), "42,50");
    EXPECT_EQ(cell(2, 0), "");
    EXPECT_EQ(cell(2, 4), "TRASPORTO");
    EXPECT_EQ(cell(2, 5), "");
    EXPECT_EQ(cell(2, 8), "12,50");
    // The row with no description and a price of 0,50 read plainly as 0 is not listed.
    EXPECT_EQ(cell(3, 0), "");
    EXPECT_EQ(cell(3, 4), "");
    EXPECT_EQ(cell(4, 0), "3");
    EXPECT_EQ(cell(8, 0), "Totale");
    EXPECT_EQ(cell(8, 8), "38,15");
    EXPECT_EQ(cell(8, 9), "18,00");
    EXPECT_EQ(cell(8, 10), "20,15");

    // Activating the card again returns to the summary.
    form().userActivate();
    card().userActivate();
    EXPECT_EQ(card().dett.value(), 0);
    EXPECT_EQ(cell(4, 0), "Totale");
}

TEST_F(CustomerCard, RowsWrittenWithADecimalPointReadAsTheyWereWritten)
{
    // The issued-invoice program writes " 2.5 " and " .5 ": the point is the decimal point.
    std::vector<std::string> rows = readText(companyFile("f5"));
    rows[15 + 8] = " 2.5 ";
    rows[15 + 9] = " 10.5 ";
    writeText(companyFile("f5"), rows);
    card().dett.click();
    EXPECT_EQ(cell(1, 5), "2,50");
    EXPECT_EQ(cell(1, 6), "10,50");
}

TEST_F(CustomerCard, MarginSwitchSetsHeadingsWidthsAndAlignmentsWithoutTouchingTheCells)
{
    using forms::Alignment;
    struct Col
    {
        const char* heading;
        int width;
        Alignment alignment;
    };
    const std::vector<Col> plain = {
        {"Fattura", 855, Alignment::Left},   {"Data", 1000, Alignment::Left},
        {"Totale", 1000, Alignment::Right},  {"PDF", 700, Alignment::Center},
        {"Articolo", 6840, Alignment::Left}, {"Quantità", 1000, Alignment::Right},
        {"Prezzo", 1000, Alignment::Right},  {"Sconto", 800, Alignment::Left},
        {"Importo", 940, Alignment::Right}};
    const std::vector<Col> withMargin = {
        {"Fattura", 700, Alignment::Left},   {"Data", 1000, Alignment::Left},
        {"Totale", 950, Alignment::Right},   {"PDF", 500, Alignment::Center},
        {"Articolo", 4095, Alignment::Left}, {"Quantità", 900, Alignment::Right},
        {"Prezzo", 950, Alignment::Right},   {"Sconto", 700, Alignment::Left},
        {"Importo", 950, Alignment::Right},  {"Acquisto", 950, Alignment::Right},
        {"Margine", 950, Alignment::Right},  {"%Margine", 800, Alignment::Right},
        {"%Ricarico", 690, Alignment::Right}};
    auto expectLayout = [&](const std::vector<Col>& layout) {
        for (size_t c = 0; c < layout.size(); ++c) {
            SCOPED_TRACE(layout[c].heading);
            const int col = static_cast<int>(c);
            EXPECT_EQ(cell(0, col), layout[c].heading);
            EXPECT_EQ(card().elenco.colWidth(col), layout[c].width);
            EXPECT_EQ(card().elenco.colAlignment(col), layout[c].alignment);
        }
    };
    card().dett.click();
    expectLayout(plain);
    const std::string cost = cell(1, 9);
    ASSERT_EQ(cost, "18,00");

    card().margine.click();
    {
        SCOPED_TRACE("margin layout");
        expectLayout(withMargin);
    }
    EXPECT_EQ(cell(1, 9), cost);
    card().margine.click();
    {
        SCOPED_TRACE("plain layout again");
        expectLayout(plain);
    }
    EXPECT_EQ(cell(1, 9), cost);
}

TEST_F(CustomerCard, PdfRouteWritesThePrintFileAndStartsThePdfProgram)
{
    recordStarts();
    // The message names the installation's folder that stands for drive C.
    host.answerNext(MsgResult::Ok,
                    "Il file schedacliente.pdf è stato creato all'interno della cartella " +
                        root());
    card().bottone[1].click();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0],
              "\\ambwin\\ambwin\\ambxpdf ***,c:\\ambdoc.rto,C:\\schedacliente.pdf, ***");
    auto lines = printFileLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "#FILEFORMAT=ZUL-RTO");
    bool title = false, total = false;
    for (const auto& l : lines) {
        title = title || l == "ROSSI SPA";
        total = total || l == "120,00";
    }
    EXPECT_TRUE(title);
    EXPECT_TRUE(total);

    // A PDF program that cannot be started is told.
    program->runProgram = [](const std::string&) {
        vb::ProcessStatus s;
        s.error = vb::ErrorCode::FileNotFound;
        return s;
    };
    host.answerNext(MsgResult::Ok,
                    "Non è possibile eseguire il programma di generazione dei files PDF.");
    card().bottone[1].click();
    EXPECT_EQ(host.lastMessage().icon, MsgIcon::Critical);
}

// The printed card's title is the customer's name: a customer that cannot be read is said
// naming the file and nothing is printed or handed to the PDF program; readable again, it prints.
TEST_F(CustomerCard, APrintOverACustomerThatCannotBeReadSaysItAndPrintsNothing)
{
    expectNoPrintOverAnUnreadableCustomer([&](int route) { card().bottone[route].click(); },
                                          "ROSSI SPA");
}

TEST_F(CustomerCard, PrinterRouteAsksFirstAndPrintsTheRows)
{
    host.answerNext(MsgResult::No, "Iniziare la stampa?");
    card().bottone[2].click();
    EXPECT_TRUE(host.printJobs().empty());
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    card().bottone[2].click();
    ASSERT_EQ(host.printJobs().size(), 1u);
    EXPECT_EQ(host.printJobs()[0].pages.size(), 1u);
}

TEST_F(CustomerCard, PdfMarkOpensTheStoredCopyOrTellsWhyNot)
{
    // The stored path names a file that is not there.
    host.answerNext(MsgResult::Ok, "Si è verificato l'errore 3 - Cartella o Percorso non trovato");
    card().elenco.userClickCell(1, 3);
    writeBytes(install().resolve("C:\\pdf\\f1.pdf"), "%PDF-1.4");
    card().elenco.userClickCell(1, 3);
    ASSERT_EQ(host.opened().size(), 1u);
    EXPECT_EQ(host.opened()[0], install().resolve("C:\\pdf\\f1.pdf"));
    card().elenco.userClickCell(1, 0); // not the mark: nothing
    EXPECT_EQ(host.opened().size(), 1u);
}

// A file of the detailed card that is there but cannot be read (an invoice, the rows of one, the
// articles whose cost makes the margin) is said naming it and the card gives no total: a margin
// over a cost read as 0, or a total without a document, would be a wrong figure.
TEST_F(CustomerCard, AFileOfTheCardThatCannotBeReadIsSaidAndNoTotalIsGiven)
{
    const struct
    {
        const char* what;
        const char* file;
        bool folder; // made a folder in place of the file, else its reads fail
    } cases[] = {
        {"the articles", "ambrelo.art", true},
        {"the rows of an invoice", "f5", true},
        {"the invoices", "ambrelo.fte", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = companyFile(c.file);
        std::optional<ambtest::FolderInPlace> folder;
        if (c.folder)
            folder.emplace(path);
        else
            ambtest::failReads(program->files().fte.file());
        host.clearMessages();
        host.setAutoAcknowledge(true);
        card().dett.click();
        EXPECT_TRUE(ambtest::saidOnceNaming(host, path));
        for (int r = 1; r < card().elenco.rows(); ++r)
            EXPECT_NE(cell(r, 0), "Totale") << r;
        if (folder)
            folder->restore();
        else
            ASSERT_TRUE(program->files().fte.open(path));
        card().dett.click(); // back to the summary, read whole again
        EXPECT_EQ(cell(4, 0), "Totale");
    }
}
