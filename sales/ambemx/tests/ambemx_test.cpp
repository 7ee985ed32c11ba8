/*
 * Drives the invoicing window on the headless host over real archive files and reads the results
 * back from disk. A test writes its records and counters first, since starting the program
 * collects the list, then queues the answers to the questions before the click that asks them.
 * Tests that loop drop the program at the end of a pass, so that the next one opens the files as
 * rewritten. Two tests need no window and call the name range and the composing of the invoices
 * directly.
 */
#include "sales/ambemx/tests/ambemx_fixture.h"

#include "common/archives/pdf_settings.h"
#include "common/mail/settings.h"
#include "common/records/agent.h"
#include "common/records/general.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/report/print_file.h"
#include "platform/testing/failing_reads.h"

#include <filesystem>

using amb::records::RecFattura;
using amb::records::RecFattura2;
using amb::records::RecMovimento;
using forms::MsgResult;

namespace {

// One cell of every row, the empty row that closes a customer's block included.
std::vector<std::string> column(const ambemx::Elenco& e, int c)
{
    std::vector<std::string> out;
    for (const auto& r : e.righe)
        out.push_back(r[static_cast<size_t>(c)]);
    return out;
}

} // namespace

// The range test compares whole names, so an upper bound is no prefix: "ROSSI MARIO" falls outside
// a range ending at "ROSSI".
TEST(NameRange, BothSidesUpperCasedAndALongerNameSortsAfterItsPrefix)
{
    struct Case
    {
        const char* nome;
        const char* dal;
        const char* al;
        bool preso;
    };
    // An empty bound leaves its side open. "  verdi " is taken up to "VERDI" only because its
    // blanks are trimmed and its letters raised; the bound "rossi" is raised likewise.
    const Case cases[] = {
        {"ROSSI MARIO", "", "ROSSI", false},
        {"ROSSI", "rossi", "", true},
        {"ROSSI", "", "", true},
        {"BIANCHI", "C", "", false},
        {"  verdi ", "V", "VERDI", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ambemx::nelIntervallo(c.nome, c.dal, c.al), c.preso) << c.nome << "|" << c.dal;
}

// Covers which DDT enter the list, the order of their rows and what each cell shows. Customer 2
// comes first because the name index puts it there, not its record number.
TEST_F(EmxProgram, TheListHoldsTheRowsOfDdtToInvoiceByCustomerIndexThenRegisterOrder)
{
    putBillableCustomer(1, "ROSSI SRL");
    putBillableCustomer(2, "BIANCHI SPA");
    // Index order: BIANCHI first.
    putNameIndex("ambrelo.src", 1, "BIANCHI SPA", 2);
    putNameIndex("ambrelo.src", 2, "ROSSI SRL", 1);
    putDdt(1, 12, 1, {row("VITE", "3", "5,00"), row("DADO", "2", "10")});
    // Records 2, 3, 4, 6 and 8 each have one reason to stay out: not to invoice, invoiced already,
    // deleted, dated the year before, and a flag that is neither 0 nor 1. Record 7, on the year's
    // last day, is in.
    putDdt(2, 13, 1, {row("NON FATTURARE", "1", "1")}, "20150305", 0);
    putDdt(3, 14, 1, {row("FATTURATO", "1", "1")}, "20150305", 1, 1);
    putDdt(4, 15, 1, {row("ELIMINATO", "1", "1")}, "20150305", 1, 0, 1);
    // The first row has neither description nor price and is left out, though it has a quantity.
    putDdt(5, 16, 2, {row("", "0,5", "0"), row("BULLONE", "1,5", "2,5")});
    putDdt(6, 17, 1, {row("ANNO PRIMA", "1", "1")}, "20141231");
    putDdt(7, 18, 1, {row("ULTIMO GIORNO", "1", "1")}, "20151231");
    putDdt(8, 19, 1, {row("STATO INDEFINITO", "1", "1")}, "20150305", 99);
    startProgram();

    const ambemx::Elenco& e = window().lista();
    // Two blocks, each closed by an empty row: one row for BIANCHI, three for ROSSI from two DDT.
    EXPECT_EQ(column(e, ambemx::colonnaDescrizione),
              (std::vector<std::string>{"BULLONE", "", "VITE", "DADO", "ULTIMO GIORNO", ""}));
    EXPECT_EQ(column(e, ambemx::colonnaDdt),
              (std::vector<std::string>{"16", "", "12", "12", "18", ""}));
    EXPECT_EQ(vb::trim(e.righe[0][ambemx::colonnaCliente]), "BIANCHI SPA");
    EXPECT_EQ(vb::trim(e.righe[2][ambemx::colonnaCliente]), "ROSSI SRL");
    // The name stands on the first row of the block only; the record cells checked below are
    // filled on this later row too, so they are what ties a row to its customer.
    EXPECT_EQ(e.righe[3][ambemx::colonnaCliente], "");
    EXPECT_EQ(e.righe[4][ambemx::colonnaData], "31/12/2015");
    EXPECT_EQ(e.righe[0][ambemx::colonnaQuantita], "1,50");
    EXPECT_EQ(e.righe[0][ambemx::colonnaPrezzo], "2,50");
    EXPECT_EQ(e.righe[3][ambemx::colonnaRecordDdt], "1");
    EXPECT_EQ(e.righe[3][ambemx::colonnaRecordCliente], "1");
    // Discount and VAT cells holding 0 are empty.
    EXPECT_EQ(e.righe[2][ambemx::colonnaSconto1], "");
    // Six list rows and one more: grid rows run one ahead of the list, so list row 2 (VITE) is
    // grid row 3. An empty list therefore counts 1.
    EXPECT_EQ(window().righeelenco(), 7);
    EXPECT_EQ(window().elenco.textMatrix(3, ambemx::colonnaDescrizione), "VITE");
    EXPECT_EQ(window().elenco.rows(), 28);
}

// A DDT, a name index entry or a customer that cannot be read would leave DDTs to invoice out
// of the list: nothing is listed and the file is named.
TEST_F(EmxProgram, AnArchiveThatCannotBeReadListsNothingAndIsNamed)
{
    putBillableCustomer(1, "ROSSI SRL");
    putNameIndex("ambrelo.src", 1, "ROSSI SRL", 1);
    putDdt(1, 12, 1, {row("VITE", "3", "5,00")});
    startProgram();
    // The one goods row and the empty row after it: the list was good before the reads fail.
    ASSERT_EQ(window().lista().righe.size(), 2u);
    for (const char* file : {"ambrelo.bol", "ambrelo.src", "ambrelo.cli"}) {
        SCOPED_TRACE(file);
        ambemx::EmxFiles& f = program->files();
        // Opening the archives again ends the failure set in the pass before, so that each pass
        // has just one file that fails.
        f.close();
        ASSERT_TRUE(program->openArchives());
        // A std::string, so that the comparisons below are of text and not of pointers.
        const std::string name = file;
        ambtest::failReads(name == "ambrelo.bol"   ? f.bol.file()
                           : name == "ambrelo.src" ? f.src.file()
                                                   : f.cli.file());
        host.clearMessages();
        window().raccogliddt();
        EXPECT_TRUE(window().lista().righe.empty());
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_NE(host.lastMessage().text.find(companyFile(file)), std::string::npos)
            << host.lastMessage().text;
        EXPECT_FALSE(f.bol.file().err());
    }
}

// Follows one invoice of two DDT through all that a definitive run writes: both header records,
// the counter, the rows file, the journal entry, the account totals, the PDF program's command
// line and the marks on the DDT.
TEST_F(EmxProgram, ADefinitiveRunStoresPostsPrintsAndMarksTheInvoiceOfEachCustomer)
{
    installLedger();
    keepPdfPathsIn("C:\\PDF");
    putBillableCustomer(1, "ROSSI SRL");
    // The customer's exempt account 50010002 is left out of the chart: an invoice with no exempt
    // amount is posted without it.
    putAccount(1, "01010001");
    putAccount(2, "50010001");
    putAccount(3, "30010001");
    // 40 invoices stored, last number 26, last rows file 117: the run must give record 41, number
    // 27 and file f118.
    writeCounter(Slot::FattureEmesse, {40, 0, 0, 26, 117});
    putDdt(1, 12, 1, {row("VITE", "3", "5,00", "1", "10", "5"), row("DADO", "2", "10")});
    putDdt(2, 15, 1, {row("RONDELLA", "1", "100")});
    startProgram();
    runDefinitive();

    const RecFattura h = readRecord<RecFattura>("ambrelo.fte", 41);
    const RecFattura2 s = readRecord<RecFattura2>("ambrelo.f2e", 41);
    EXPECT_EQ(vb::trim(h.numero), "27");
    EXPECT_EQ(h.protocollo, 41);
    EXPECT_EQ(h.link, 118);
    EXPECT_EQ(h.dataemissione, "20150305");
    // The customer has no payment term: one instalment of the whole total, due on the invoice's
    // own date.
    EXPECT_EQ(h.scadenza[0], "05032015");
    // 15.00 less 10 % = 13.50, less 5 % (0.68) = 12.82; with 20 and 100: 132.82, VAT 29.22.
    EXPECT_DOUBLE_EQ(h.imponibile[0], 132.82);
    EXPECT_DOUBLE_EQ(h.imposta[0], 29.22);
    EXPECT_DOUBLE_EQ(h.rata[0], 162.04);
    EXPECT_NE(h.marcatempo, 0);
    // The PDF program of the test writes no PDF: no path is stored for the list to offer.
    EXPECT_EQ(vb::trim(s.percorsopdf), "");
    const auto slot = counter(Slot::FattureEmesse);
    EXPECT_EQ(slot.count, 41);
    EXPECT_EQ(slot.lastNumber, 27);
    EXPECT_EQ(slot.serial, 118);
    EXPECT_EQ(slot.changed, 1);

    const auto lines = readText(companyFile("f118"));
    ASSERT_EQ(lines.size(), 5015u);
    EXPECT_EQ(vb::trim(lines[2]), "12 15");
    EXPECT_EQ(vb::trim(lines[12]), "27");
    EXPECT_EQ(vb::trim(lines[13]), "05/03/2015");
    EXPECT_EQ(vb::trim(lines[15 + 3]), "Documento trasporto n.12 del 05/03/2015");
    EXPECT_EQ(vb::trim(lines[25 + 3]), "VITE");
    // Cell 1 of a goods row carries the number of the DDT it came from, after two asterisks.
    EXPECT_EQ(vb::trim(lines[25 + 1]), "**12");
    EXPECT_EQ(vb::trim(lines[45 + 3]), "Documento trasporto n.15 del 05/03/2015");
    EXPECT_EQ(vb::trim(lines[55 + 3]), "RONDELLA");
    EXPECT_EQ(vb::trim(lines[65 + 3]), "");

    const RecMovimento m = readRecord<RecMovimento>("ambrelo.gio", 1);
    // Exactly 40 characters, the most the journal keeps, so nothing is cut here.
    EXPECT_EQ(vb::trim(m.descrizione), "Fattura n. 27 del 05/03/2015 - ROSSI SRL");
    // The invoice's stamp is what links the entry to it, not its number or record.
    EXPECT_EQ(m.collegamento, h.marcatempo);
    EXPECT_EQ(m.tipofattura, "1");
    EXPECT_EQ(m.conto1, "01010001");
    // The customer's debit equals the two credits: 132.82 + 29.22 = 162.04.
    EXPECT_DOUBLE_EQ(m.importo1, 162.04);
    EXPECT_EQ(m.conto2, "50010001");
    EXPECT_DOUBLE_EQ(m.importo2, 132.82);
    EXPECT_EQ(m.conto3, "30010001");
    EXPECT_DOUBLE_EQ(m.importo3, 29.22);
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 1);
    // Posting also raises the account's running debit, not only the journal.
    EXPECT_DOUBLE_EQ(readRecord<amb::records::RecConto>("ambrelo.con", 1).progdare, 162.04);

    ASSERT_EQ(pdfLines.size(), 1u);
    // The last two fields are the PDF to make, named by the invoice number, and the address to
    // mail it to, with *** for no mail.
    EXPECT_EQ(pdfLines[0], "\\ambwin\\ambwin\\ambxpdf \\ambwin\\ambwin\\ambaz0.000\\ambrelo.lxf,"
                           "c:\\ambdoc.rto,C:\\PDF\\ftr27.pdf,***");
    EXPECT_EQ(ddt(1).fatturato, 1);
    EXPECT_EQ(ddt(2).fatturato, 1);
    // The list is collected again: the marked DDT left it.
    EXPECT_EQ(window().righeelenco(), 1);
}

// A trial run must leave the archives byte for byte as they were. The ledger is installed and the
// customer billable, so that an entry or an invoice would show if one were written.
TEST_F(EmxProgram, ATrialRunPrintsUnderNoNumberAndWritesNoArchive)
{
    installLedger();
    putBillableCustomer(1, "ROSSI SRL");
    putAccount(1, "01010001");
    writeCounter(Slot::FattureEmesse, {40, 0, 0, 26, 117});
    putDdt(1, 12, 1, {row("VITE", "3", "5")});
    // Taken after the last record is put and before the program starts, so that any difference is
    // the program's doing.
    const std::string tot = readBytes(companyFile("ambrelo.tot"));
    const std::string bol = readBytes(companyFile("ambrelo.bol"));
    startProgram();
    host.answerNext(MsgResult::Yes);
    window().bottone[ambemx::bottoneAvvia].click();

    EXPECT_EQ(readBytes(companyFile("ambrelo.tot")), tot);
    EXPECT_EQ(readBytes(companyFile("ambrelo.bol")), bol);
    EXPECT_EQ(readBytes(companyFile("ambrelo.fte")), "");
    EXPECT_EQ(readBytes(companyFile("ambrelo.gio")), "");
    // 118 is the rows file a definitive run would have taken next.
    EXPECT_FALSE(exists(companyFile("f118")));
    ASSERT_EQ(pdfLines.size(), 1u);
    // Number 0 stands in the PDF's name, as a trial run takes none; with no PDF folder set it goes
    // to C:.
    EXPECT_NE(pdfLines[0].find(",C:\\ftr0.pdf,***"), std::string::npos) << pdfLines[0];
    // Only the confirmation was asked: no closing question.
    EXPECT_EQ(host.messages().size(), 1u);
}

// Three customers in one run, each with another outcome: marked without an invoice, refused and
// left unmarked, invoiced and marked. One group's refusal must not stop the others.
TEST_F(EmxProgram, TheDdtOfAStoredInvoiceAndOfAGroupOfNoAmountAreMarked)
{
    putBillableCustomer(1, "ROSSI SRL");
    putBillableCustomer(2, "BIANCHI SPA");
    putBillableCustomer(3, "VERDI SNC");
    // Rossi: no amount; Bianchi: 600 rows, past the 500 an invoice holds; Verdi: invoiced.
    putDdt(1, 12, 1, {row("SOLO TESTO", "1", "0")});
    std::vector<Cells> full(200, row("PEZZO", "1", "1"));
    putDdt(2, 13, 2, full);
    putDdt(3, 14, 2, full);
    putDdt(4, 15, 2, full);
    putDdt(5, 16, 3, {row("VITE", "1", "10")});
    startProgram();
    runDefinitive();

    // Rossi's group of no amount gets no invoice, and its DDT is marked all the same.
    EXPECT_EQ(ddt(1).fatturato, 1);
    // A refused group has no invoice, so its DDT must stay to bill.
    for (long n : {2L, 3L, 4L})
        EXPECT_EQ(ddt(n).fatturato, 0) << n;
    EXPECT_EQ(ddt(5).fatturato, 1);
    // Neither the group of no amount nor the refused one uses up a record: VERDI's invoice is the
    // first.
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 1);
    EXPECT_EQ(readRecord<RecFattura>("ambrelo.fte", 1).numcli, 3);
    bool told = false;
    for (const auto& m : host.messages())
        told = told || m.text.find("BIANCHI SPA ha più di 500 righe") != std::string::npos;
    EXPECT_TRUE(told);
}

// A customer whose DDT come to nothing (no prices, or credits as large as the debits) gets no
// invoice, print or PDF; a definitive run marks its DDT all the same, under their locks, and No
// to the closing question takes the marks off; a trial run marks nothing.
TEST_F(EmxProgram, TheDdtOfAGroupOfNoAmountAreMarkedByADefinitiveRun)
{
    const struct
    {
        const char* what;
        bool definitive;
        MsgResult answer;
        int16_t marked;
    } cases[] = {
        {"trial", false, MsgResult::Yes, 0},
        {"definitive, Yes", true, MsgResult::Yes, 1},
        {"definitive, No", true, MsgResult::No, 0},
    };
    // The customer is written once, the DDT in every pass: putting them again clears the marks of
    // the pass before.
    putBillableCustomer(1, "ROSSI SRL");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        putDdt(1, 12, 1, {row("SOLO TESTO", "1", "0")});
        // -1 x 10 and 1 x 10 come to 0: the group has no amount although its rows have prices.
        putDdt(2, 13, 1, {row("RESO", "-1", "10"), row("VITE", "1", "10")});
        startProgram();
        ASSERT_EQ(window().lista().ddt.size(), 2u);
        host.answerNext(MsgResult::Yes, confirmation);
        if (c.definitive) {
            window().definitivo.setValue(forms::CheckBox::Checked);
            // Queued answers go out in order: the confirmation, then Ok to the box naming the DDT,
            // then the closing question. No is not asked again here, as no invoice was stored.
            host.answerNext(MsgResult::Ok);
            host.answerNext(c.answer, closingQuestion);
        }
        window().bottone[ambemx::bottoneAvvia].click();
        EXPECT_EQ(counter(Slot::FattureEmesse).count, 0);
        EXPECT_TRUE(pdfLines.empty());
        for (long n : {1L, 2L})
            EXPECT_EQ(ddt(n).fatturato, c.marked) << n;
        // With the marks off, both DDT are listed again; with them on, none is left.
        EXPECT_EQ(window().lista().ddt.size(), c.marked ? 0u : 2u);
        // A definitive run names at its end each DDT it marked without an invoice.
        std::string named;
        for (const auto& m : host.messages())
            if (m.title == "Fatturazione automatica" && m.icon == forms::MsgIcon::Exclamation)
                named = m.text;
        // Both DDT share one cause and are joined in one plural sentence. The trial run marks
        // nothing and must show no such box.
        EXPECT_EQ(named, c.definitive
                             ? "Documenti di trasporto segnati come fatturati senza fattura, "
                               "perché il loro importo è zero: n. 12 del 05/03/2015 (ROSSI SRL), "
                               "n. 13 del 05/03/2015 (ROSSI SRL).\n"
                             : "");
        host.clearMessages();
        program.reset();
    }
}

// The invoices stay stored whatever the closing answer: No is asked again, naming them and
// saying that a new run would bill their DDT twice, Yes the default. Yes to it leaves the
// marks as Yes to the closing question does; only a second No takes them off.
TEST_F(EmxProgram, NoToTheClosingQuestionIsAskedAgainNamingTheInvoicesThatStay)
{
    const struct
    {
        MsgResult keep;
        int16_t marked;
        int16_t stored; // the invoices stored before the run, and the last number
        int16_t last;
        const char* invoices;
    } cases[] = {{MsgResult::Yes, 1, 0, 26, "27 e 28"}, {MsgResult::No, 0, 2, 40, "41 e 42"}};
    putBillableCustomer(1, "ROSSI SRL");
    putBillableCustomer(2, "BIANCHI SPA");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.invoices);
        writeCounter(Slot::FattureEmesse, {c.stored, 0, 0, c.last, 117});
        putDdt(1, 12, 1, {row("VITE", "1", "10")});
        putDdt(2, 13, 2, {row("DADO", "1", "20")});
        startProgram();
        const int listed = window().righeelenco();
        const std::string again = askedAgain(c.invoices, false);
        bool markedWhileAsked = false;
        // Looks at the records while the second question is open: the marks must be on disk
        // already, so that a program ended at that point leaves no billed DDT to bill again.
        host.whileShown(again, [&] { markedWhileAsked = ddt(1).fatturato && ddt(2).fatturato; });
        runDefinitive(MsgResult::No, again, c.keep);
        EXPECT_TRUE(markedWhileAsked);
        ASSERT_GE(host.messages().size(), 2u);
        const ambtest::ShownMessage& asked = host.messages().back();
        EXPECT_EQ(asked.text, again);
        EXPECT_EQ(asked.buttons, forms::MsgStyle::YesNo);
        // Button 0 is Yes: pressing Enter keeps the marks, the answer that cannot lead to billing
        // twice.
        EXPECT_EQ(asked.defaultButton, 0);
        // The second question comes straight after the closing one, with no other box between.
        EXPECT_EQ(host.messages()[host.messages().size() - 2].text, closingQuestion);
        // Both invoices stay counted whichever way the second question is answered.
        EXPECT_EQ(counter(Slot::FattureEmesse).count, c.stored + 2);
        for (long n : {1L, 2L})
            EXPECT_EQ(ddt(n).fatturato, c.marked) << n;
        // Kept marked, the list is empty; taken off, the DDT are listed to invoice again.
        EXPECT_EQ(window().righeelenco(), c.marked ? 1 : listed);
        host.clearMessages();
        program.reset();
    }
    // One invoice is named alone.
    writeCounter(Slot::FattureEmesse, {4, 0, 0, 60, 117});
    putDdt(1, 12, 1, {row("VITE", "1", "10")});
    // Marked invoiced beforehand, so only ROSSI's DDT is listed and the question uses its singular
    // wording, with number 61.
    putDdt(2, 13, 2, {row("DADO", "1", "20")}, "20150305", 1, 1);
    startProgram();
    runDefinitive(MsgResult::No, askedAgain("61", true), MsgResult::No);
    EXPECT_EQ(ddt(1).fatturato, 0);
    EXPECT_EQ(host.messages().back().text, askedAgain("61", true));
}

// The commission base is taxable plus exempt, without VAT: 1000 + 200 = 1200, which gives 60.00 at
// 5 % and 66.00 at 5,5 %. The rate is typed with a decimal comma.
TEST_F(EmxProgram, TheAgentsCommissionIsOnTaxableAndExemptAmountsAtTheRateAsTyped)
{
    struct Case
    {
        const char* rate;
        double provvigione;
    };
    writeText(programFile("ambrelo.prg"), {"=AGE"});
    for (const Case& c : {Case{"5", 60.00}, Case{"5,5", 66.00}}) {
        SCOPED_TRACE(c.rate);
        amb::records::RecAgente a;
        a.linkCode = "7";
        a.commissionPercent = c.rate;
        writeRecord("ambrelo.age", 1, a);
        setCount(Slot::Agenti, 1);
        // The customer names its agent by link code 7, while the agent lies in record 1: the code
        // is what finds it.
        putCustomer(1, "ROSSI SRL", [](amb::records::RecCliente& r) { r.agente = 7; });
        putDdt(1, 12, 1, {row("VITE", "1", "1000"), row("ESENTE", "1", "200", "13")});
        startProgram();
        runDefinitive();
        const RecFattura h = readRecord<RecFattura>("ambrelo.fte", 1);
        EXPECT_DOUBLE_EQ(h.provvigione, c.provvigione);
        // The rate is stored as typed, filled with blanks to four characters: "5,5 " and not a
        // number.
        EXPECT_EQ(h.aliqprovv, vb::left(std::string(c.rate) + "    ", 4));
        EXPECT_DOUBLE_EQ(h.esente[0], 200);
        // 22 % of the 1000 alone: the row with VAT code 13 is exempt.
        EXPECT_DOUBLE_EQ(h.imposta[0], 220);
        program.reset();
        // Empties the invoice files and their count, so that the next rate's invoice is record 1
        // again. The program is dropped first, as it has these files open.
        writeBytes(companyFile("ambrelo.fte"), "");
        writeBytes(companyFile("ambrelo.f2e"), "");
        setCount(Slot::FattureEmesse, 0);
    }
}

// An agent that cannot be read at the run gives no commission: the invoice is not stored
// without it, the file is named; readable again, the invoice carries the commission.
TEST_F(EmxProgram, AnAgentThatCannotBeReadStoresNoInvoiceAndIsNamed)
{
    writeText(programFile("ambrelo.prg"), {"=AGE"});
    amb::records::RecAgente a;
    a.linkCode = "7";
    a.commissionPercent = "5";
    writeRecord("ambrelo.age", 1, a);
    setCount(Slot::Agenti, 1);
    putCustomer(1, "ROSSI SRL", [](amb::records::RecCliente& r) { r.agente = 7; });
    putDdt(1, 12, 1, {row("VITE", "1", "1000")});
    startProgram();
    // The counters, the DDT and both invoice files as they stand before the run that must fail.
    const std::string before = writtenFiles();
    vb::RandomFile& age = program->files().age.file();
    ambtest::failReads(age);
    host.clearMessages();
    // Acknowledges the boxes that have no queued answer, so that the failure's message does not
    // hold up the run.
    host.setAutoAcknowledge(true);
    runDefinitive();
    EXPECT_EQ(messagesHolding(companyFile("ambrelo.age")), 1);
    EXPECT_FALSE(age.err());
    EXPECT_EQ(writtenFiles(), before);
    // f1 would be the rows file of the first invoice.
    EXPECT_FALSE(exists(companyFile("f1")));
    EXPECT_TRUE(pdfLines.empty());

    // `age` refers to the running program's own file, so opening it here mends the program's reads
    // without a restart.
    ASSERT_TRUE(age.open(age.path())); // reads again
    runDefinitive();
    ASSERT_EQ(counter(Slot::FattureEmesse).count, 1);
    EXPECT_DOUBLE_EQ(readRecord<RecFattura>("ambrelo.fte", 1).provvigione, 50.00);
}

// Two instalments at one and two months. The row is exempt, so the total to share is the odd
// 100,01 itself, with no VAT on top.
TEST_F(EmxProgram, TheInstalmentsOfThePaymentTermShareTheTotal)
{
    writeTables([](amb::archives::CodeTables& t) {
        amb::archives::PaymentRule rule;
        rule.mesi = {1, 2, 0, 0, 0, 0};
        t.setPaymentTerm(3, {"RIMESSA 30 60", amb::archives::CodeTables::formatRule(rule)});
    });
    putCustomer(1, "ROSSI SRL", [](amb::records::RecCliente& r) { r.pagamento = 3; });
    putDdt(1, 12, 1, {row("ESENTE", "1", "100,01", "13")});
    startProgram();
    runDefinitive();
    const RecFattura h = readRecord<RecFattura>("ambrelo.fte", 1);
    EXPECT_DOUBLE_EQ(h.rata[0], 50.00);
    // The last instalment takes the cent left over: 50.00 + 50.01 = 100.01. Two equal rounded
    // halves would miss the total.
    EXPECT_DOUBLE_EQ(h.rata[1], 50.01);
    EXPECT_EQ(h.scadenza[0], "05042015");
    EXPECT_EQ(h.scadenza[1], "05052015");
    // Instalments the term does not have keep a blank date of eight spaces, not an empty or zero
    // one.
    EXPECT_EQ(h.scadenza[2], "        ");
    EXPECT_EQ(h.pagamento.substr(0, 2), " 3");
}

// The revenue account 50010001 is the one lacking. Posting is all or nothing: the accounts that do
// exist must not move, but the invoice is stored and its DDT marked.
TEST_F(EmxProgram, AnAccountTheChartLacksIsToldAndTheInvoiceIsNotPosted)
{
    installLedger();
    putBillableCustomer(1, "ROSSI SRL");
    putAccount(1, "01010001");
    putAccount(2, "30010001");
    putDdt(1, 12, 1, {row("VITE", "1", "10")});
    startProgram();
    runDefinitive();
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 1);
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 0);
    // The customer's account is in the chart and still gets no debit, so no half entry is left.
    EXPECT_DOUBLE_EQ(readRecord<amb::records::RecConto>("ambrelo.con", 1).progdare, 0);
    bool told = false;
    for (const auto& m : host.messages())
        told =
            told || m.text.find("il piano dei conti non ha i conti 50010001") != std::string::npos;
    EXPECT_TRUE(told);
    // The invoice is stored: its DDT is marked.
    EXPECT_EQ(ddt(1).fatturato, 1);
}

// A chart that cannot be read lacks no account: the posting names the chart's file, posts
// nothing and tells of no missing account; the invoice is not stored, as when its entry cannot
// be written, its DDT left to bill, so that the next run posts it.
TEST_F(EmxProgram, AChartThatCannotBeReadIsNamedAndTheInvoiceIsNotStored)
{
    installLedger();
    putBillableCustomer(1, "ROSSI SRL");
    // All the customer's accounts are in the chart: a message about lacking ones could only come
    // from taking a failed read for an absent code.
    for (long n = 1; n <= 4; ++n)
        putAccount(n, std::vector<std::string>{"01010001", "30010001", "50010001",
                                               "50010002"}[static_cast<size_t>(n - 1)]);
    putDdt(1, 12, 1, {row("VITE", "1", "10")});
    startProgram();
    vb::RandomFile& con = program->files().con.file();
    ambtest::failReads(con);
    host.clearMessages();
    host.setAutoAcknowledge(true);
    runDefinitive();
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 0);
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 0);
    // The message must name both the file and the invoice that was given up.
    EXPECT_EQ(messagesHolding("Impossibile leggere il file " + companyFile("ambrelo.con") +
                              ": la fattura n. 1 non è stata memorizzata"),
              1);
    EXPECT_EQ(messagesHolding("il piano dei conti non ha i conti"), 0);
    EXPECT_FALSE(con.err());
    EXPECT_EQ(ddt(1).fatturato, 0);
}

// A print file that cannot be written, or a PDF program that cannot be started, is said once at
// the run's end, naming the invoices it stopped, and in no box for each invoice.
TEST_F(EmxProgram, APrintFileOrAPdfProgramThatFailsIsSaidOnceNamingTheInvoices)
{
    putBillableCustomer(1, "ROSSI SRL");
    putBillableCustomer(2, "BIANCHI SPA");
    putBillableCustomer(3, "VERDI SNC");
    putBillableCustomer(4, "NERI SAS");
    for (const bool printFile : {true, false}) {
        SCOPED_TRACE(printFile);
        // Two customers' DDT each time, the next two invoices.
        const long first = printFile ? 1 : 3;
        putDdt(first, static_cast<int16_t>(11 + first), first, {row("VITE", "1", "10")});
        putDdt(first + 1, static_cast<int16_t>(12 + first), first + 1, {row("DADO", "1", "10")});
        host.clearMessages();
        startProgram();
        const std::string rto = amb::report::printFilePath(install());
        if (printFile) {
            // A folder where the print file goes: the file cannot be created.
            std::filesystem::create_directories(rto);
        } else {
            // Replaced only after the start, because startProgram sets the recorder there.
            program->runProgram = [](const std::string&) {
                vb::ProcessStatus s;
                s.error = vb::ErrorCode::FileNotFound;
                return s;
            };
        }
        runDefinitive();
        if (printFile) {
            // With no print file there is nothing to turn into a PDF, so the PDF program must not
            // be called.
            EXPECT_TRUE(pdfLines.empty());
        }
        const std::string numeri =
            "Fatture n. " + std::to_string(first) + ", " + std::to_string(first + 1);
        // Two checks on one box: the cause is said once, and the plural sentence names both
        // numbers.
        EXPECT_EQ(messagesHolding(printFile ? "Il PDF non è stato generato"
                                            : "Non è possibile eseguire il programma invio"),
                  1);
        EXPECT_EQ(messagesHolding(numeri + (printFile ? ": non stampate." : ": PDF non generati.")),
                  1);
        program.reset();
        // Takes away the folder that stood in the print file's place, so that the second pass can
        // write the file and fail at the PDF program alone.
        std::filesystem::remove_all(rto);
    }
}

// With deferred VAT on, ROSSI's VAT goes to account 30020001, while BIANCHI, flagged as not
// deferrable, keeps its ordinary VAT account. The two invoices differ in nothing else that matters
// here.
TEST_F(EmxProgram, DeferredVatGoesOnItsAccountUnlessTheCustomerCannotDeferIt)
{
    installLedger();
    writeTables([](amb::archives::CodeTables& t) {
        t.setVatSwitches(true, true);
        t.setDefaultAccount(amb::archives::DefaultAccount::IvaDebitoDifferita, "30020001");
    });
    putBillableCustomer(1, "ROSSI SRL");
    putBillableCustomer(2, "BIANCHI SPA");
    // Reads the stored customer back and changes the one flag, so that the accounts just written
    // stay.
    writeRecord("ambrelo.cli", 2, [this] {
        auto c = readRecord<amb::records::RecCliente>("ambrelo.cli", 2);
        c.nondifferibile = "1";
        return c;
    }());
    putAccount(1, "01010001");
    putAccount(2, "50010001");
    putAccount(3, "30010001");
    putAccount(4, "30020001");
    putDdt(1, 12, 1, {row("VITE", "1", "100")});
    putDdt(2, 13, 2, {row("DADO", "1", "100")});
    startProgram();
    runDefinitive();

    struct Case
    {
        long record;
        const char* ivadifferita;
        const char* termine;
        const char* contoIva;
    };
    // The deferred term is month and year, one year after the invoice: 03/2015 gives 032016. An
    // invoice without deferral has six blanks there.
    for (const Case& c : {Case{1, "1", "032016", "30020001"}, Case{2, "0", "      ", "30010001"}}) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(readRecord<RecFattura>("ambrelo.fte", c.record).ivadifferita, c.ivadifferita);
        EXPECT_EQ(readRecord<RecFattura2>("ambrelo.f2e", c.record).termineiva, c.termine);
        const RecMovimento m = readRecord<RecMovimento>("ambrelo.gio", c.record);
        EXPECT_EQ(m.conto3, c.contoIva);
        EXPECT_DOUBLE_EQ(m.importo3, 22);
    }
    // Only ROSSI's 22 reached the deferred account; 44 would mean that BIANCHI's VAT had gone
    // there too.
    EXPECT_DOUBLE_EQ(readRecord<amb::records::RecConto>("ambrelo.con", 4).progavere, 22);
}

// First the tie between the two check boxes, then its effect on the PDF program's last field: ***
// without mail, the customer's address with it.
TEST_F(EmxProgram, TheMailOptionHoldsOnlyInADefinitiveRunAndSendsToTheCustomer)
{
    putCustomer(1, "ROSSI SRL", [](amb::records::RecCliente& c) { c.email = "rossi@example.it"; });
    putDdt(1, 12, 1, {row("VITE", "1", "10")});
    startProgram();
    ambemx::Ambemx& w = window();
    w.postael.setValue(forms::CheckBox::Checked);
    EXPECT_EQ(w.postael.value(), forms::CheckBox::Unchecked);
    w.definitivo.setValue(forms::CheckBox::Checked);
    w.postael.setValue(forms::CheckBox::Checked);
    EXPECT_EQ(w.postael.value(), forms::CheckBox::Checked);
    // Taking the definitive option off also clears the mail option, so a trial run cannot inherit
    // it.
    w.definitivo.setValue(forms::CheckBox::Unchecked);
    EXPECT_EQ(w.postael.value(), forms::CheckBox::Unchecked);

    w.postael.setValue(forms::CheckBox::Checked); // refused again: not definitive
    runDefinitive();                              // ticks "Stampa definitiva" first
    ASSERT_EQ(pdfLines.size(), 1u);
    EXPECT_NE(pdfLines[0].find(",***"), std::string::npos);
    // Sets the count back and takes the mark off the DDT, so that the same DDT can be billed a
    // second time; the list shows it only once it is collected again.
    setCount(Slot::FattureEmesse, 0);
    amb::records::RecDdt d = ddt(1);
    d.fatturato = 0;
    writeRecord("ambrelo.bol", 1, d);
    w.bottone[ambemx::bottoneRicarica].click();
    // Accepted this time, as the run before left the definitive option ticked.
    w.postael.setValue(forms::CheckBox::Checked);
    // Mail settings that may serve: the PDF program is asked to send the invoice.
    amb::mail::MailSettings mail;
    mail.senderAddress = "ditta@example.it";
    mail.server = "127.0.0.1";
    vb::Err err;
    ASSERT_TRUE(amb::mail::scriviposta(err, install(), mail));
    runDefinitive();
    ASSERT_EQ(pdfLines.size(), 2u);
    // The address is what follows the line's last comma.
    EXPECT_EQ(pdfLines[1].substr(pdfLines[1].rfind(',') + 1), "rossi@example.it");
}

// With the year option on, $D in the description expands to "27/2015" instead of "27". The longer
// text has 45 characters, so the stored one is cut after "ROSS".
TEST_F(EmxProgram, WithTheYearInTheNumberTheEntrysDescriptionCarriesIt)
{
    installLedger();
    amb::records::RecGenerale g;
    g.annonumero = "1";
    writeRecord("ambrelo.gnr", 1, g);
    putBillableCustomer(1, "ROSSI SRL");
    putAccount(1, "01010001");
    putAccount(2, "50010001");
    putAccount(3, "30010001");
    writeCounter(Slot::FattureEmesse, {40, 0, 0, 26, 117});
    putDdt(1, 12, 1, {row("VITE", "1", "10")});
    startProgram();
    runDefinitive();
    // The journal keeps the first 40 characters of the expanded description.
    EXPECT_EQ(readRecord<RecMovimento>("ambrelo.gio", 1).descrizione,
              std::string("Fattura n. 27/2015 del 05/03/2015 - ROSSI SRL").substr(0, 40));
}

// Each invoice is made for its block's customer, read at the run: a customer that cannot be read
// then is said naming its file and no invoice is made, stored, printed or marked; readable
// again, the run invoices it.
TEST_F(EmxProgram, ARunOverACustomerItCannotReadMakesNoInvoice)
{
    putBillableCustomer(1, "ROSSI SRL");
    putDdt(1, 12, 1, {row("VITE", "1", "10")});
    startProgram();
    ASSERT_EQ(window().lista().righe.size(), 2u);
    const std::string before = writtenFiles();
    vb::RandomFile& cli = program->files().cli.file();
    ambtest::failReads(cli);
    host.clearMessages();
    host.setAutoAcknowledge(true);
    runDefinitive();
    // Exactly two boxes: a closing question would mean that the run went on without its customer.
    ASSERT_EQ(host.messages().size(), 2u); // the confirmation, then the failure
    // A find from the end limited to position 0 matches only at the start, so the message must
    // begin with these words.
    EXPECT_EQ(host.lastMessage().text.rfind(
                  "Operazione non riuscita sul file " + companyFile("ambrelo.cli"), 0),
              0u)
        << host.lastMessage().text;
    EXPECT_FALSE(cli.err());
    EXPECT_EQ(writtenFiles(), before);
    EXPECT_FALSE(exists(companyFile("f1")));
    EXPECT_TRUE(pdfLines.empty());
    ASSERT_TRUE(cli.open(cli.path())); // reads again
    // The list was not collected again: the failed run left its rows in place for this one.
    runDefinitive();
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 1);
    EXPECT_EQ(readRecord<RecFattura>("ambrelo.fte", 1).numcli, 1);
    EXPECT_EQ(ddt(1).fatturato, 1);
}

// Each invoice must carry the very record that a read of that customer alone gives, whatever the
// order and distance of the records, and also when the file ends before or within it.
TEST_F(EmxProgram, EachInvoicesCustomerIsItsRecordAsReadWhereverItLiesInTheFile)
{
    // Customers 1 .. 4 whole, then half of customer 5's record: 5 is cut short by the end of
    // the file, 7 lies past it.
    for (long n = 1; n <= 5; ++n)
        putBillableCustomer(n, "CLIENTE " + std::to_string(n));
    const std::string path = companyFile("ambrelo.cli");
    // Four and a half records: the file ends in the middle of customer 5.
    std::filesystem::resize_file(path, 4 * amb::records::RecCliente::length +
                                           amb::records::RecCliente::length / 2);
    vb::Err err;
    vb::Archive<amb::records::RecCliente> cli(err);
    ASSERT_TRUE(cli.open(path));
    const amb::printing::Settings settings(install(), 0);
    struct Case
    {
        const char* what;
        std::vector<long> customers; // one block each, in list order
    };
    // The first list goes back and forth in the file and mixes whole, cut and absent records; the
    // last puts 700 far past the end.
    const Case cases[] = {
        {"customers lying close together", {4, 2, 5, 7, 1}},
        {"one customer", {3}},
        {"customers lying far apart", {1, 700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ambemx::Elenco e;
        for (const long n : c.customers) {
            // The list is built by hand with just the customer's record, the DDT number and a
            // quantity.
            ambemx::RigaElenco& l = e.righe.emplace_back();
            l[ambemx::colonnaRecordCliente] = std::to_string(n);
            l[ambemx::colonnaDdt] = "12";
            l[ambemx::colonnaQuantita] = "1";
            e.righe.emplace_back(); // the empty line after the block
        }
        const auto fatture = ambemx::componifatture(e, cli, {}, settings);
        ASSERT_TRUE(fatture);
        ASSERT_EQ(fatture->size(), c.customers.size());
        for (size_t i = 0; i < c.customers.size(); ++i) {
            amb::records::RecCliente alone;
            // A record past the end or cut short is not a failed read, so 5, 7 and 700 must still
            // give an invoice.
            ASSERT_NE(cli.read(c.customers[i], alone), vb::ReadStatus::Failed);
            EXPECT_EQ((*fatture)[i].numcliente, c.customers[i]);
            // Comparing the encoded bytes covers all the stored fields at once.
            EXPECT_EQ(vb::encodeRecord((*fatture)[i].cliente()), vb::encodeRecord(alone))
                << "customer " << c.customers[i];
        }
    }
    // Reading past the end must leave no error behind in the shared Err either.
    EXPECT_FALSE(err);
}
