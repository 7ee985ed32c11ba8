// The import selectors over the headless host: which documents each lists, what its columns
// hold, the marks, and what each hands back to the composition window.

#include "common/records/ddt.h"
#include "common/records/invoice.h"
#include "common/records/quote_row.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/unreadable_file.h"
#include "sales/ambemf/ambemff.h"
#include "sales/ambemf/ambemfr.h"
#include "sales/ambemf/tests/ambemf_fixture.h"

#include <string>
#include <vector>

namespace {

using amb::records::RecCliente;
using amb::records::RecDdt;
using amb::records::RecFattura;
using amb::records::RecRigaPrev;
using ambemf::Passo;

// The grid's date is day, month and year of the stored "yyyymmdd", cut by characters: a text
// cut short gives what it has, one with a character outside ASCII is cut where its characters
// are.
TEST(GridDate, TableOfDates)
{
    struct Case
    {
        std::string stored, shown;
    };
    // The year is the first four characters, the month the next two, the day what is left:
    // "2026031" gives month 03 and day 1. The separators stay even when there is nothing between
    // them. In the last case the accented letter is two bytes but one character, so the month is
    // that letter and the 3. Its literal is split because a hex escape would otherwise swallow the
    // digits after it.
    const Case cases[] = {
        {"20260305", "05/03/2026"},
        {"2026031", "1/03/2026"},
        {"2026", "//2026"},
        {"", "//"},
        {"        ", "  /  /    "},
        {"2026\xc3\xa9"
         "305",
         "05/\xc3\xa9"
         "3/2026"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ambemf::dataGriglia(c.stored), c.shown) << c.stored;
}

// Gives each selector test two customers, builders for the records the lists read, and a way to
// open a selector from the rows window. Tests write their records and counts first and call open()
// afterwards, because the program is started there and the list is filled on opening.
class Selectors : public IssueProgram
{
protected:
    void SetUp() override
    {
        // The framework calls just this override, so the base set-up has to be called by hand, and
        // before any customer is written.
        IssueProgram::SetUp();
        putCustomer(1, "ROSSI SRL");
        putCustomer(2, "BIANCHI SPA");
    }
    // Builds a record for the receipts archive and for the invoices archive alike, as both hold
    // the same type. For a receipt, notacredito carries the "still to invoice" flag. The date is
    // fixed, so a listed record shows 05/03/2026 unless a test changes it.
    static RecFattura receipt(int16_t customer, const std::string& number, int16_t toInvoice,
                              int16_t paid, int16_t deleted, float link)
    {
        RecFattura r;
        r.numcli = customer;
        r.numero = number;
        r.dataemissione = "20260305";
        r.notacredito = toInvoice;
        r.saldata = paid;
        r.eliminata = deleted;
        r.link = link;
        return r;
    }
    // The serial is the number plus 100, so DDT 11 carries 111. This keeps the link column
    // distinct from both the document number and the record number in the expected rows.
    static RecDdt ddt(int16_t number, int16_t customer, int16_t status, int16_t invoiced,
                      int16_t deleted, const std::string& kind = "")
    {
        RecDdt d;
        d.numero = number;
        d.data = "20260407";
        d.tipo = kind;
        d.serial = static_cast<float>(100 + number);
        d.fatturare = status;
        d.cliente = customer;
        d.fatturato = invoiced;
        d.eliminato = deleted;
        return d;
    }
    // The grid's data rows up to the first empty one, columns 0 .. last.
    static std::vector<std::vector<std::string>> listed(const forms::FlexGrid& g)
    {
        // Starts at row 1 because row 0 holds the headings. The end is judged by column 0 alone,
        // so an empty row that has been given a mark is still not counted as listed.
        std::vector<std::vector<std::string>> out;
        for (int r = 1; r < g.rows() && !g.textMatrix(r, 0).empty(); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < g.cols(); ++c)
                row.push_back(g.textMatrix(r, c));
            out.push_back(row);
        }
        return out;
    }
    // A new invoice for customer 1 and the selector of composition button `button` opened.
    void open(int button)
    {
        startProgram();
        startDocument();
        rows().comando[button].click();
    }
    using Rows = std::vector<std::vector<std::string>>;
};

// Records 2 to 5 each break one condition: paid, not to be invoiced, deleted, another customer's.
// Records 1 and 6 meet them all, and the number of record 6 is shown without its blanks. The
// columns are number, date, mark, link and record number, and a listed receipt starts out marked
// "SI".
TEST_F(Selectors, TheReceiptsListHoldsOnlyTheCustomersReceiptsStillToInvoice)
{
    writeRecord("ambrelo.ric", 1, receipt(1, "R1", 1, 0, 0, 41));
    writeRecord("ambrelo.ric", 2, receipt(1, "R2 paid", 1, 1, 0, 42));
    writeRecord("ambrelo.ric", 3, receipt(1, "R3 not", 0, 0, 0, 43));
    writeRecord("ambrelo.ric", 4, receipt(1, "R4 del", 1, 0, 1, 44));
    writeRecord("ambrelo.ric", 5, receipt(2, "R5 other", 1, 0, 0, 45));
    writeRecord("ambrelo.ric", 6, receipt(1, "  R6  ", 1, 0, 0, 46));
    // Past the count: never read.
    writeRecord("ambrelo.ric", 7, receipt(1, "R7", 1, 0, 0, 47));
    setCount(Slot::RicevuteFiscali, 6);
    open(ambemf::comandoRicevute);
    auto& sel = program->ambemfr();
    ASSERT_TRUE(sel.visible());
    EXPECT_FALSE(rows().visible());
    EXPECT_EQ(sel.caption(), "Seleziona ricevute da fatturare");
    EXPECT_EQ(listed(sel.elenco), (Rows{{"R1", "05/03/2026", "SI", "41", "1"},
                                        {"R6", "05/03/2026", "SI", "46", "6"}}));
    EXPECT_EQ(sel.elenco.textMatrix(0, 0), "Ricevuta");
    EXPECT_EQ(sel.elenco.textMatrix(0, 2), "Fattura?");
    // Two receipts do not shrink the grid: it keeps its minimum number of rows, the rest of them
    // empty.
    EXPECT_EQ(sel.elenco.rows(), ambemf::righeMinime);
    // Leaving hands the receipts' own step back to the rows.
    sel.bottone[0].click();
    EXPECT_FALSE(sel.visible());
    EXPECT_TRUE(rows().visible());
    EXPECT_EQ(doc().passoemissione, Passo::ImportaRicevute);
}

// DDT 12 to 15 each fail one condition: status 0, already invoiced, deleted, another customer's.
// DDT 17 shows that the status must be 1 and not merely different from zero, since 99 is left out.
// DDT 16 is listed, but its kind "Reso deposito" puts a description where the number would stand;
// its link 116 and record 6 still identify it.
TEST_F(Selectors, TheDdtListHoldsTheCustomersDdtToInvoiceAndNamesDepositClosings)
{
    writeRecord("ambrelo.bol", 1, ddt(11, 1, 1, 0, 0));
    writeRecord("ambrelo.bol", 2, ddt(12, 1, 0, 0, 0));
    writeRecord("ambrelo.bol", 3, ddt(13, 1, 1, 1, 0));
    writeRecord("ambrelo.bol", 4, ddt(14, 1, 1, 0, 1));
    writeRecord("ambrelo.bol", 5, ddt(15, 2, 1, 0, 0));
    writeRecord("ambrelo.bol", 6, ddt(16, 1, 1, 0, 0, "Reso deposito"));
    writeRecord("ambrelo.bol", 7, ddt(17, 1, 99, 0, 0));
    setCount(Slot::DocumentiTrasporto, 7);
    open(ambemf::comandoDdt);
    auto& sel = program->ambemfb();
    ASSERT_TRUE(sel.visible());
    EXPECT_EQ(sel.caption(), "Seleziona DDT da fatturare");
    EXPECT_EQ(listed(sel.elenco), (Rows{{"11", "07/04/2026", "SI", "111", "1"},
                                        {"Estinzione c/deposito", "07/04/2026", "SI", "116", "6"}}));
    EXPECT_EQ(sel.ragg.value(), forms::CheckBox::Unchecked);
}

// A receipt or DDT that cannot be read is said naming its file, never passed over as a
// document with nothing to invoice.
TEST_F(Selectors, ADocumentThatCannotBeReadIsSaidNamingItsFile)
{
    writeRecord("ambrelo.ric", 1, receipt(1, "R1", 1, 0, 0, 41));
    setCount(Slot::RicevuteFiscali, 1);
    writeRecord("ambrelo.bol", 1, ddt(11, 1, 1, 0, 0));
    setCount(Slot::DocumentiTrasporto, 1);
    // Both archives are filled before the loop, and each pass runs a program of its own on one of
    // them.
    for (const bool ricevute : {true, false}) {
        SCOPED_TRACE(ricevute);
        open(ricevute ? ambemf::comandoRicevute : ambemf::comandoDdt);
        auto& sel = ricevute ? program->ambemfr() : program->ambemfb();
        ASSERT_EQ(listed(sel.elenco).size(), 1u);
        ambemf::IssueFiles& f = program->files();
        // Reads are made to fail only after the list has been seen with its one row, so the empty
        // list below comes from the failed reload and not from missing data.
        ambtest::failReads(ricevute ? f.ric.file() : f.bol.file());
        host.clearMessages();
        // Loading again must also drop the rows of the previous load; otherwise the old document
        // would still be there to choose.
        sel.carica();
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_NE(host.lastMessage().text.find(companyFile(ricevute ? "ambrelo.ric" : "ambrelo.bol")),
                  std::string::npos)
            << host.lastMessage().text;
        EXPECT_TRUE(listed(sel.elenco).empty());
        // The error must not stay pending on the file once it has been told.
        EXPECT_FALSE(ricevute ? f.ric.file().err() : f.bol.file().err());
        // Ends this pass's program, and with it the files made to fail, before the next pass opens
        // its own.
        program.reset();
    }
}

// An invoice that cannot be read is said naming its file and no empty row stands for it;
// readable again, the list holds the invoice.
TEST_F(Selectors, AnInvoiceThatCannotBeReadIsSaidAndNotListedEmpty)
{
    // The "to invoice" flag is 0 here and the invoice is listed all the same: this list does not
    // ask for it.
    writeRecord("ambrelo.fte", 1, receipt(1, "16", 0, 0, 0, 3002));
    setCount(Slot::FattureEmesse, 1);
    open(ambemf::comandoFattura);
    auto& sel = program->ambemff();
    ASSERT_EQ(listed(sel.elenco).size(), 1u);
    vb::RandomFile& fte = program->files().fte.file();
    ambtest::failReads(fte);
    host.clearMessages();
    sel.carica();
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.fte")));
    EXPECT_TRUE(listed(sel.elenco).empty());
    // Opening the file anew on its own path ends the forced failure, so the second load shows that
    // nothing of the error is left behind.
    ASSERT_TRUE(fte.open(fte.path())); // reads again
    host.clearMessages();
    sel.carica();
    EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
    ASSERT_EQ(listed(sel.elenco).size(), 1u);
    EXPECT_EQ(listed(sel.elenco)[0][0], "16");
}

// Follows the marks in column 2 through single clicks, the two buttons for all and none, and the
// list of chosen rows built from them.
TEST_F(Selectors, MarksToggleByClickAndAllOrNoneByTheButtonsAndLeavingHandsTheStepBack)
{
    writeRecord("ambrelo.bol", 1, ddt(11, 1, 1, 0, 0));
    writeRecord("ambrelo.bol", 2, ddt(12, 1, 1, 0, 0));
    setCount(Slot::DocumentiTrasporto, 2);
    open(ambemf::comandoDdt);
    auto& sel = program->ambemfb();
    // Reads three rows for two DDT: the third is the empty row below them, which the buttons must
    // leave alone.
    auto marks = [&] {
        std::vector<std::string> m;
        for (int r = 1; r <= 3; ++r)
            m.push_back(sel.elenco.textMatrix(r, 2));
        return m;
    };
    // A click on any column of a row would do here: this one falls on column 0 and still turns the
    // mark in column 2.
    sel.elenco.userClickCell(2, 0);
    EXPECT_EQ(marks(), (std::vector<std::string>{"SI", "NO", ""}));
    sel.bottone[1].click();
    EXPECT_EQ(marks(), (std::vector<std::string>{"NO", "NO", ""}));
    sel.bottone[2].click();
    EXPECT_EQ(marks(), (std::vector<std::string>{"SI", "SI", ""}));
    // An empty row below the listed DDT takes a mark, with no record behind it.
    sel.elenco.userClickCell(3, 1);
    EXPECT_EQ(marks(), (std::vector<std::string>{"SI", "SI", "SI"}));
    // One entry comes back for each marked row, in grid order. Row 2 is DDT 12, hence record 2 and
    // link "112". The marked empty row comes back too, with record 0, so whoever uses the list
    // must not take each entry for a stored document.
    const auto chosen = sel.scelti();
    ASSERT_EQ(chosen.size(), 3u);
    EXPECT_EQ(chosen[1].record, 2);
    EXPECT_EQ(chosen[1].link, "112");
    EXPECT_EQ(chosen[2].record, 0);
    // Taking the mark off row 1 leaves two entries, row 2 and the empty row.
    sel.elenco.userClickCell(1, 0);
    EXPECT_EQ(sel.scelti().size(), 2u);

    sel.bottone[0].click();
    EXPECT_FALSE(sel.visible());
    EXPECT_TRUE(rows().visible());
    EXPECT_EQ(doc().passoemissione, Passo::ImportaDdt);
    // The grid stays as it was for the import and the save.
    EXPECT_EQ(sel.elenco.textMatrix(1, 2), "NO");
}

TEST_F(Selectors, OnlyTheFirst15999DocumentsAreListed)
{
    {
        // The inner block ends the archive's life before the program starts and opens the same
        // file.
        vb::Err err;
        vb::Archive<RecDdt> a(err);
        a.open(companyFile("ambrelo.bol"));
        for (long n = 1; n <= 16001; ++n)
            ASSERT_TRUE(a.put(n, ddt(static_cast<int16_t>(n), 1, 1, 0, 0)));
    }
    setCount(Slot::DocumentiTrasporto, 16001);
    open(ambemf::comandoDdt);
    const auto& g = program->ambemfb().elenco;
    // With the headings in row 0, document n stands in row n, so number 15999 in row 15999 shows
    // that none was skipped on the way.
    EXPECT_EQ(g.rows(), ambemf::righeSelettore);
    EXPECT_EQ(g.textMatrix(15999, 0), "15999");
}

TEST_F(Selectors, TheInvoiceSelectorListsTheFirst15999AndSaysHowManyAreLeftOut)
{
    {
        vb::Err err;
        vb::Archive<RecFattura> a(err);
        ASSERT_TRUE(a.open(companyFile("ambrelo.fte")));
        // The numbers run with the records, so the text found in a row tells which record filled
        // it.
        for (long n = 1; n <= 16001; ++n)
            ASSERT_TRUE(a.put(n, receipt(1, std::to_string(n), 0, 0, 0, 0)));
    }
    setCount(Slot::FattureEmesse, 16001);
    open(ambemf::comandoFattura);
    const auto& g = program->ambemff().elenco;
    EXPECT_EQ(g.rows(), ambemf::righeSelettore);
    EXPECT_EQ(g.textMatrix(15999, 0), "15999");
    ASSERT_FALSE(host.messages().empty());
    // Of 16001 invoices 15999 are listed, which leaves the 2 the message speaks of.
    EXPECT_EQ(host.lastMessage().text,
              "L'elenco mostra le prime 15999 righe: 2 righe successive non sono elencate.");
}

// The document is for customer 1, yet customer 2's invoice is listed too, and column 2 holds the
// customer's name where the other selectors have the mark. Invoice 16 is missing because it is
// deleted.
TEST_F(Selectors, TheInvoiceListShowsEveryCustomersInvoicesAndAClickHandsItsRowsFileNames)
{
    RecFattura a = receipt(2, "15/A", 0, 0, 0, 3001);
    // A year other than the builder's, so that the year in the file name below can be seen to
    // follow the invoice's own date.
    a.dataemissione = "20241231";
    writeRecord("ambrelo.fte", 1, a);
    writeRecord("ambrelo.fte", 2, receipt(1, "16", 0, 0, 1, 3002));
    writeRecord("ambrelo.fte", 3, receipt(1, "17", 0, 0, 0, 3003));
    setCount(Slot::FattureEmesse, 3);
    open(ambemf::comandoFattura);
    auto& sel = program->ambemff();
    ASSERT_TRUE(sel.visible());
    EXPECT_EQ(listed(sel.elenco), (Rows{{"15/A", "31/12/2024", "BIANCHI SPA", "3001", "1"},
                                        {"17", "05/03/2026", "ROSSI SRL", "3003", "3"}}));
    // An empty row does nothing.
    sel.elenco.userClickCell(5, 0);
    EXPECT_TRUE(sel.visible());
    sel.elenco.userClickCell(1, 2);
    EXPECT_FALSE(sel.visible());
    EXPECT_EQ(doc().passoemissione, Passo::ImportaFattura);
    // The first name is built from the invoice's number and the last two digits of its year:
    // "15/A" of 2024 gives "ftr15/A.a24". The second is "f" and the link, 3001.
    EXPECT_EQ(program->settings().config[10], "ftr15/A.a24");
    EXPECT_EQ(program->settings().config[20], "f3001");
}

TEST_F(Selectors, LeavingTheInvoiceOrQuoteListWithoutAChoiceClearsTheChoice)
{
    open(ambemf::comandoFattura);
    // Stands in for an earlier choice. Leaving must empty both names, because the step handed back
    // is still the import one and would otherwise find the old invoice.
    program->settings().config[10] = "ftr1.a24";
    program->settings().config[20] = "f1";
    program->ambemff().bottone[0].click();
    EXPECT_TRUE(rows().visible());
    EXPECT_EQ(doc().passoemissione, Passo::ImportaFattura);
    EXPECT_EQ(program->settings().config[10], "");
    EXPECT_EQ(program->settings().config[20], "");

    // The same rule for quotes: a quote number left from before goes back to 0, which means none
    // chosen.
    doc().numpreventivo = 4;
    rows().comando[ambemf::comandoPreventivo].click();
    ASSERT_TRUE(program->ambemfp().visible());
    program->ambemfp().bottone[0].click();
    EXPECT_EQ(doc().passoemissione, Passo::ImportaPreventivo);
    EXPECT_EQ(doc().numpreventivo, 0);
    EXPECT_TRUE(rows().visible());
}

// Each quote takes a block of 200 records, and quote n begins at record (n - 1) * 200 + 1: quote 3
// at 401, quote 4 at 601. Record 402 is inside quote 3's block, so it is not listed although its
// customer and flags would fit. P2 is deleted and P4 belongs to customer 2.
TEST_F(Selectors, TheQuoteListReadsTheFirstRecordOfEachQuoteOfTheCustomer)
{
    auto quote = [](const std::string& number, int16_t customer, int16_t deleted) {
        RecRigaPrev p;
        p.numero = number;
        p.datapreventivo = "20260110";
        p.cliente = customer;
        p.testo1 = "Fornitura " + number;
        p.eliminato = deleted;
        return p;
    };
    writeRecord("ambrelo.prv", 1, quote("P1", 1, 0));
    writeRecord("ambrelo.prv", 201, quote("P2", 1, 1));
    writeRecord("ambrelo.prv", 401, quote("P3", 1, 0));
    writeRecord("ambrelo.prv", 402, quote("not a header", 1, 0));
    writeRecord("ambrelo.prv", 601, quote("P4", 2, 0));
    // Counts quotes, not records: 4 here, although the last one starts at record 601.
    setCount(Slot::Preventivi, 4);
    open(ambemf::comandoPreventivo);
    auto& sel = program->ambemfp();
    ASSERT_TRUE(sel.visible());
    EXPECT_EQ(sel.caption(), "Seleziona preventivo da importare");
    EXPECT_EQ(listed(sel.elenco), (Rows{{"P1", "10/01/2026", "Fornitura P1", "1"},
                                        {"P3", "10/01/2026", "Fornitura P3", "3"}}));
    sel.elenco.userClickCell(2, 0);
    // The choice is the quote's position, 3, as shown in the last column, and not its first record
    // 401 nor its row 2 in the grid.
    EXPECT_EQ(doc().numpreventivo, 3);
    EXPECT_EQ(doc().passoemissione, Passo::ImportaPreventivo);
    EXPECT_TRUE(rows().visible());
}

} // namespace
