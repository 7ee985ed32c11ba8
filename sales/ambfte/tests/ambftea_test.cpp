/*
 * Drives the record editor through its boxes, buttons and keys on a headless host, then compares
 * what the controls, the document in memory and the archives hold. The fixtures write VAT codes, a
 * customer and, for the defaults, payment terms and agents; code tables and counters go to disk
 * before startProgram. A test then enters the editor by openNew, which prepares an empty document
 * and shows the window, or by a click on a browser row, which loads a stored invoice. Changes made
 * in a box reach the document at once, and the totals, the commission and the instalments follow
 * from it.
 */
#include "common/report/print_file.h"
#include "common/report/print_file_lock.h"
#include <filesystem>
// The record editor: activation for a new and a stored document, the VAT lines, the totals
// and the commands of this version.

#include "sales/ambfte/ambftepa.h"
#include "sales/ambfte/tests/ambfte_fixture.h"
#include "sales/ambfte/ambftex.h"

#include "platform/testing/failing_reads.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/working_date.h"

namespace {

using amb::records::RecFattura;
using amb::records::RecFattura2;
using ambfte::ImportoIva;

// The base of the editor tests: a VAT table and customer 1 on disk. The program is not started in
// SetUp, so that a test can first add its own invoices, counters and tables.
class Editor : public InvoiceProgram
{
public:
    void SetUp() override
    {
        // VAT code 1 at 22 %, code 2 at 10 %.
        std::vector<std::string> tab(930);
        // The rates of codes 1 and 2 stand four lines apart in the table file. The other lines
        // stay empty, so code 3, for example, has no rate until a test gives it one.
        tab[0] = "22";
        tab[4] = "10";
        writeText(companyFile("ambrelo.tab"), tab);
        putCustomer(1, "ROSSI MARIO");
    }
    // Opens the editor for a new document of kind `tipo`, as the header window does.
    void openNew(int tipo)
    {
        // The document and both flags must be in place before show(), because the editor fills its
        // boxes from them when it is shown. A flag left over from an earlier document would make
        // it skip that set-up.
        doc().nuovo(1, tipo);
        program->inizializzato = 0;
        program->editorimpostato = 0;
        browser().hide();
        editor().show();
    }
    // Invoice 1 of 100 + 22 numbered "12", the program started with the PDF program's runs
    // recorded into `started`, the invoice opened in the editor.
    void openInvoiceRecordingPdfRuns()
    {
        putInvoice(1, invoice(1, "12", 100, 22), second());
        startProgram();
        // Both hooks are replaced after the start, since they belong to the program object, and
        // before the editor can use them. The default status they return stands for a run that
        // succeeded.
        program->runProgram = program->startProgram = [this](const std::string& line) {
            started.push_back(line);
            return vb::ProcessStatus{};
        };
        browser().elenco.userClickCell(1, 2);
    }
    // The command lines the editor asked to run, in order. No process is started, so an empty list
    // means that the PDF program was not called.
    std::vector<std::string> started;
};

// The two proposals come from different fields of the counter: the number is the last number plus
// one, 41 + 1 = 42, and the protocol is the count plus one, 4 + 1 = 5.
TEST_F(Editor, ANewDocumentProposesNumberProtocolAndToday)
{
    setCount(Slot::FattureEmesse, 4, 41);
    startProgram();
    doc().fattura.link = 7; // left over from an earlier document
    openNew(1);
    EXPECT_EQ(editor().caption(), "Memorizzazione nota di credito emessa");
    EXPECT_EQ(editor().Text2[0].text(), "42");
    EXPECT_EQ(editor().Text2[3].text(), "5");
    const std::string oggi = vb::today(install()).format();
    EXPECT_EQ(editor().text3[1].text(), oggi);
    EXPECT_EQ(doc().dataRegistrazione, oggi);
    EXPECT_EQ(doc().numero, "42");
    EXPECT_EQ(doc().fattura.link, 0);
    EXPECT_EQ(doc().fattura2.marcatore, amb::records::marcatoreFattura2);
    // Buttons 4, 6 and 10 are hidden while the document has no record, that is while numreg is 0.
    // Closing the PDF panel hides the same three again after showing the row of buttons.
    EXPECT_FALSE(editor().bottone[4].visible());
    EXPECT_FALSE(editor().bottone[6].visible());
    EXPECT_TRUE(editor().bottone[1].visible());
    EXPECT_FALSE(editor().bottone[10].visible());
    EXPECT_EQ(vb::trim(doc().cliente.ragsoc1), "ROSSI MARIO");
}

// The number's box took any length into the invoice's field of 10: what the person types is
// what the invoice keeps.
TEST_F(Editor, TheTypedNumberTakesAtMostWhatTheInvoiceKeeps)
{
    startProgram();
    openNew(0);
    editor().Text2[0].setFocus();
    editor().Text2[0].setText("");
    // The text is entered as key strokes, as a person would. Fifteen digits are typed and the
    // first ten stay.
    editor().Text2[0].type("123456789012345");
    EXPECT_EQ(editor().Text2[0].text(), "1234567890");
}

TEST_F(Editor, AStoredDocumentIsReadIntoTheDocumentAndShown)
{
    RecFattura a = invoice(1, "  77", 100, 22);
    a.notacredito = 1;
    a.esente[2] = 50;
    a.aliqprovv = "5";
    // Differs on purpose from what the rate gives, 5 % of 100 + 50 = 7.5, so a commission computed
    // again while loading would show up below.
    a.provvigione = 3.33;
    // Due dates are stored day first, 30042024 for 30 April, while the invoice's own dates are
    // stored year first, as in 20240315.
    a.scadenza[0] = "30042024";
    a.rata[0] = 122;
    a.registroiva = 2;
    a.link = 12;
    writeBytes(companyFile("f12"), ""); // its rows file, empty
    RecFattura2 b; // an older second record: initialised on reading
    b.numeropa = 4;
    b.imponibile[3] = 9; // line 12
    putInvoice(1, a, b);
    startProgram();
    browser().elenco.userClickCell(1, 2);
    ASSERT_TRUE(editor().visible());
    EXPECT_FALSE(browser().visible());
    // The record is both a credit note and an electronic invoice: the electronic number 4 decides
    // the caption, while tipodoc still says credit note.
    EXPECT_EQ(editor().caption(), "Modifica dati fatturaPA emessa");
    EXPECT_EQ(doc().numreg, 1);
    EXPECT_EQ(doc().tipodoc, 1);
    EXPECT_EQ(doc().fattura.link, 12);
    EXPECT_EQ(doc().fattura2.marcatore, amb::records::marcatoreFattura2);
    EXPECT_EQ(doc().importoIva(12, ImportoIva::Imponibile), 0); // cleared by the initialisation
    EXPECT_EQ(editor().Text2[0].text(), "77");
    EXPECT_EQ(editor().text3[1].text(), "14/03/2024");
    EXPECT_EQ(editor().text3[2].text(), "15/03/2024");
    EXPECT_EQ(editor().dsca[0].text(), "30/04/2024");
    EXPECT_EQ(editor().sca[0].text(), "122");
    EXPECT_EQ(editor().Combo5.listIndex(), 2);
    // The stored commission stays while the document is shown.
    EXPECT_EQ(editor().pro[1].text(), "3.33");
    EXPECT_EQ(editor().impon[0].text(), "100");
    EXPECT_EQ(editor().ivai[0].text(), "22");
    EXPECT_EQ(editor().esent[2].text(), "50");
    EXPECT_EQ(editor().aliquota[0].caption(), "Aliquota iva 22%");
    EXPECT_EQ(editor().aliquota[2].caption(), "Non definito");
    EXPECT_TRUE(editor().bottone[10].visible());
    EXPECT_TRUE(editor().bottone[4].visible());
    // Taxable 100, VAT 22 and exempt 50 make 172. The editor keeps the total of a credit note
    // positive; the minus appears in the browser's list.
    EXPECT_DOUBLE_EQ(editor().totaledoc(), 172);
}

// The kind is a number in the record, and 1 is the value that means credit note. The 7 stands for
// an unexpected value, which is handled as an ordinary invoice both in the caption and in the sign
// of the listed amount, 10 + 2.20 = 12,20.
TEST_F(Editor, OnlyKindOneIsACreditNote)
{
    struct Case
    {
        int16_t kind;
        int tipodoc;
        const char* caption;
    };
    for (const Case& c : {Case{0, 0, "Modifica dati fattura emessa"},
                          Case{1, 1, "Modifica dati nota di credito emessa"},
                          Case{7, 0, "Modifica dati fattura emessa"}}) {
        RecFattura a = invoice(1, "9", 10, 2.2);
        a.notacredito = c.kind;
        putInvoice(1, a, second());
        // The program of the case before goes first, so that the next start lists the invoice just
        // rewritten.
        program.reset();
        startProgram();
        browser().elenco.userClickCell(1, 2);
        EXPECT_EQ(doc().tipodoc, c.tipodoc) << c.kind;
        EXPECT_EQ(editor().caption(), c.caption) << c.kind;
        EXPECT_EQ(browser().elenco.textMatrix(1, 5), c.kind == 1 ? "-12,20" : "12,20");
    }
}

TEST_F(Editor, TotalsAmountDueAndCommission)
{
    startProgram();
    openNew(0);
    editor().impon[0].setText("100");
    EXPECT_EQ(editor().ivai[0].text(), "22"); // proposed from the rate of code 1
    editor().esent[2].setText("50");
    editor().raimp[0].setText("20");
    editor().pro[0].setText("5");
    EXPECT_EQ(editor().total[0].caption(), "100,00 ");
    EXPECT_EQ(editor().total[1].caption(), "22,00 ");
    EXPECT_EQ(editor().total[2].caption(), "50,00 ");
    EXPECT_EQ(editor().total[3].caption(), "172,00 ");
    EXPECT_DOUBLE_EQ(editor().totaledoc(), 172);
    // The withholding of 20 lowers what is to be paid, 172 - 20 = 152, but not the document's
    // total.
    EXPECT_DOUBLE_EQ(editor().nettoapagare(), 152);
    // The commission is taken on the amounts without VAT: 5 % of 100 + 50 = 7.5. The same base
    // gives 15 once the rate is 10.
    EXPECT_EQ(editor().pro[1].text(), "7.5");
    // A commission typed by hand is kept until the rate or an amount changes again.
    editor().pro[1].setText("9");
    EXPECT_EQ(editor().pro[1].text(), "9");
    editor().pro[0].setText("10");
    EXPECT_EQ(editor().pro[1].text(), "15");
    EXPECT_DOUBLE_EQ(doc().fattura.imponibile[0], 100);
    EXPECT_DOUBLE_EQ(doc().fattura.esente[2], 50);
    // Withholding amounts are kept in the document as the text typed, unlike the VAT lines, which
    // are kept as numbers.
    EXPECT_EQ(doc().ritenute[0].importo, "20");
}

TEST_F(Editor, ScrollingShowsLaterLinesAndKeepsTheirAmounts)
{
    startProgram();
    openNew(0);
    doc().setImportoIva(12, ImportoIva::Imponibile, 200);
    doc().setImportoIva(12, ImportoIva::Imposta, 7); // not what the rate would propose
    editor().VScroll1.setValue(5);
    EXPECT_EQ(editor().impon[7].text(), "200");
    EXPECT_EQ(editor().ivai[7].text(), "7");
    EXPECT_DOUBLE_EQ(doc().fattura2.imposta[3], 7);
    editor().impon[7].setText("300");
    EXPECT_DOUBLE_EQ(doc().fattura2.imponibile[3], 300);
    editor().VScroll1.setValue(1);
    EXPECT_EQ(editor().impon[0].text(), "");
    EXPECT_DOUBLE_EQ(doc().fattura2.imponibile[3], 300);
}

// The switch esig is the condition for the deferred panel. Without it the command gives a message
// and the panel already on show stays; with it the panels change places, so that one of the two is
// visible.
TEST_F(Editor, DeferredVatPanelNeedsTheDeferredFlag)
{
    startProgram();
    openNew(0);
    editor().comando1[0].click();
    EXPECT_EQ(host.lastMessage().text,
              "Il regime iva preselezionato non prevede l'iva ad esigibilità differita");
    EXPECT_EQ(editor().pannelloVisibile(), ambfte::Pannello::Imponibili);
    editor().esig.setValue(forms::CheckBox::Checked);
    editor().comando1[0].click();
    EXPECT_EQ(editor().pannelloVisibile(), ambfte::Pannello::IvaDifferita);
    EXPECT_TRUE(editor().pannello[1].visible());
    EXPECT_FALSE(editor().pannello[0].visible());
    editor().comando4[1].click(); // the one in the deferred-VAT panel
    EXPECT_EQ(editor().pannelloVisibile(), ambfte::Pannello::Ritenute);
}

// A link of 0 becomes -1 when the rows are opened, while a link already given, 5 or -1, stays.
// Replacing a 5 would cut the invoice off from its rows file f5.
TEST_F(Editor, RowsCommandGivesALinkOnlyWhenThereIsNone)
{
    struct Case
    {
        float before;
        float after;
    };
    writeBytes(companyFile("f5"), ""); // the rows file of link 5, empty
    for (const Case& c : {Case{0, -1}, Case{5, 5}, Case{-1, -1}}) {
        RecFattura a = invoice(1, "1", 10, 2.2);
        a.link = c.before;
        putInvoice(1, a, second());
        if (!program)
            startProgram();
        // The rows command leaves the editor, so the windows are set back by hand before the next
        // case. The program keeps running: the click reads the record from the archive and so sees
        // the invoice just rewritten.
        program->ambfte().show();
        editor().hide();
        browser().elenco.userClickCell(1, 2);
        editor().bottone[2].click();
        EXPECT_EQ(doc().fattura.link, c.after) << c.before;
        // After the command editorimpostato is still 1 while inizializzato is 0. openNew, in
        // contrast, clears both for a document that has not been set up.
        EXPECT_EQ(program->editorimpostato, 1);
        EXPECT_EQ(program->inizializzato, 0);
    }
}

TEST_F(Editor, TheFatturaPaButtonOpensTheElectronicInvoiceWindowInPlaceOfTheEditor)
{
    RecFattura2 pa = second();
    pa.numeropa = 1;
    putInvoice(1, invoice(1, "1", 10, 2.2), pa);
    startProgram();
    browser().elenco.userClickCell(1, 2);
    program->ambftepa().Load = nullptr; // its own tests drive it; here only the hand-over
    program->ambftepa().Activate = nullptr;
    editor().bottone[10].click();
    EXPECT_TRUE(program->ambftepa().visible());
    EXPECT_FALSE(editor().visible());
    // The way back: command 4 of the electronic invoice window closes it and the editor appears
    // again, so one of the two windows is on show at a time.
    program->ambftepa().comando[4].click();
    EXPECT_FALSE(program->ambftepa().visible());
    EXPECT_TRUE(editor().visible());
}

// Goes through the print command three times: declined, printed with a PDF, and printed with a PDF
// program that does not start. Answers are queued by question before the click, because the whole
// dialogue runs inside click().
TEST_F(Editor, PrintWritesThePrintFileAndHandsItToThePdfProgram)
{
    openInvoiceRecordingPdfRuns();
    // Declined: nothing printed, no PDF offered.
    host.answerNext(forms::MsgResult::No, "Iniziare la stampa?");
    editor().bottone[5].click();
    EXPECT_EQ(editor().stampaeseguita, 0);
    EXPECT_TRUE(started.empty());
    EXPECT_FALSE(std::filesystem::exists(amb::report::printFilePath(install())));

    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    host.answerNext(forms::MsgResult::Yes,
                    "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?");
    editor().bottone[5].click();
    EXPECT_EQ(editor().stampaeseguita, 1);
    const std::string bytes = readBytes(amb::report::printFilePath(install()));
    // rfind with position 0 tests the start of the text: the format line must be the very first
    // one in the print file.
    EXPECT_EQ(bytes.rfind("#FILEFORMAT=ZUL-RTO\r\n", 0), 0u);
    // The default positions print the document's number and total.
    EXPECT_NE(bytes.find("\r\n122,00\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n12\r\n"), std::string::npos);
    ASSERT_EQ(started.size(), 1u);
    // The name of the PDF comes from the document's number: 12 gives ftr12.pdf. The line passes
    // the settings file, the print file and that path, and the same path then appears in the
    // panel's label.
    EXPECT_EQ(started[0], "\\ambwin\\ambwin\\ambxpdf \\ambwin\\ambwin\\ambaz0.000\\ambrelo.lxf,"
                          "c:\\ambdoc.rto,C:\\ftr12.pdf,***");
    EXPECT_EQ(editor().pdf.caption(), "C:\\ftr12.pdf");

    // A PDF program that cannot start leaves the label as it was.
    program->runProgram = program->startProgram = [](const std::string&) {
        vb::ProcessStatus s;
        s.error = vb::ErrorCode::FileNotFound;
        return s;
    };
    // A text that no print would produce: if it is still there after the failed run, the label was
    // not touched.
    editor().pdf.setCaption("prima");
    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    host.answerNext(forms::MsgResult::Yes,
                    "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?");
    editor().bottone[5].click();
    EXPECT_EQ(host.lastMessage().text,
              "Non è possibile eseguire il programma invio del documento a mezzo internet.");
    EXPECT_EQ(editor().pdf.caption(), "prima");
}

TEST_F(Editor, APrintFileThatCannotBeTakenPrintsNothingAndSaysSo)
{
    // The print file's lock cannot be made: a folder stands in its place.
    const std::string lock = amb::report::printFileLockPath(install());
    std::filesystem::create_directories(lock);
    openInvoiceRecordingPdfRuns();
    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    editor().bottone[5].click();
    EXPECT_EQ(editor().stampaeseguita, 0);
    // The lock is needed before anything is produced, so the failure leaves no print job, no print
    // file and no run of the PDF program, and stampaeseguita stays 0.
    EXPECT_TRUE(host.printJobs().empty());
    EXPECT_FALSE(std::filesystem::exists(amb::report::printFilePath(install())));
    EXPECT_TRUE(started.empty());
    // Said once, naming the lock file; no PDF offered.
    EXPECT_NE(host.lastMessage().text.find(lock), std::string::npos) << host.lastMessage().text;
    EXPECT_TRUE(host.lastMessage().text.ends_with(" La stampa non è stata eseguita."));
    EXPECT_EQ(host.lastMessage().title, "Attenzione");
}

// openNew hides the browser, so its return here is the work of the exit command.
TEST_F(Editor, ExitShowsTheBrowserAgain)
{
    startProgram();
    openNew(0);
    editor().bottone[0].click();
    EXPECT_FALSE(editor().visible());
    EXPECT_TRUE(browser().visible());
}

} // namespace

namespace {

// The editor with payment terms, agents and customers to take defaults from.
class EditorDefaults : public Editor
{
public:
    // The base class comes first: it writes the VAT rates and customer 1, to which the payment
    // terms, the agents and the customer's own defaults are then added.
    void SetUp() override
    {
        Editor::SetUp();
        writeTables([](amb::archives::CodeTables& t) {
            t.setPaymentTerm(1, {"Rimessa diretta", "000000000000000000N0000"});
            t.setPaymentTerm(3, {"30 60 gg fine mese", "001002000000000000F0000"});
            t.setPaymentTerm(4, {"30 60 90 gg", "001002003000000000N0000"});
        });
        amb::records::RecAgente a;
        a.nome = "BIANCHI";
        a.linkCode = "1";
        a.commissionPercent = "3";
        writeRecord("ambrelo.age", 1, a);
        a.nome = "VERDI";
        a.linkCode = "2";
        // The blanks around the rate are deliberate: the commission box must show 4.5 without
        // them.
        a.commissionPercent = " 4.5 ";
        writeRecord("ambrelo.age", 2, a);
        setCount(Slot::Agenti, 2);
    }
    // Changes customer 1 in place, reading the record and writing it back with the four fields
    // from which a new document takes its defaults. The customer must already exist, and the call
    // comes before the document is opened.
    void putCustomerWith(int16_t pagamento, int16_t riba, const std::string& spesometro,
                         int16_t agente)
    {
        auto c = readRecord<amb::records::RecCliente>("ambrelo.cli", 1);
        c.pagamento = pagamento;
        c.riba = riba;
        c.spesometro = spesometro;
        c.agente = agente;
        writeRecord("ambrelo.cli", 1, c);
    }
    // Sets the document date through its control and not in the document, so that the change also
    // moves the due dates.
    void setDate(int d, int m, int y)
    {
        editor().text3[1].setValue(forms::Date::fromVb(vb::Date::fromDmy(d, m, y)));
    }
};

} // namespace

TEST_F(EditorDefaults, ANewInvoiceTakesNumberProtocolAndTheCustomersDefaults)
{
    // The count and the last number differ on purpose, so a mix-up would show: the number proposed
    // is 37 + 1 = 38 and the protocol 41 + 1 = 42.
    setCount(Slot::FattureEmesse, 41, 37);
    putCustomerWith(3, 1, "0", 2);
    startProgram();
    openNew(0);
    EXPECT_EQ(editor().Text2[0].text(), "38");
    EXPECT_EQ(editor().Text2[3].text(), "42");
    // Terms are numbered from 1 and the list from 0, so term 3 is entry 2.
    EXPECT_EQ(editor().Combo1.listIndex(), 2);
    EXPECT_EQ(editor().Combo1.text(), "30 60 gg fine mese");
    EXPECT_EQ(editor().rib.value(), forms::CheckBox::Checked);
    // The customer's switch is "0", which leaves the box unticked. A blank one ticks it, as the
    // next test shows.
    EXPECT_EQ(editor().xxiva[0].value(), forms::CheckBox::Unchecked);
    EXPECT_EQ(editor().pro[0].text(), "4.5"); // agent VERDI by link code 2
    // Due dates of the customer's term, recomputed when the document date changes.
    setDate(31, 1, 2015);
    // The term asks for one and two months, at the end of the month. From 31 January 2015 that
    // gives 28 February, as there is no 31st, and 31 March; the third date stays empty because the
    // term has two instalments.
    EXPECT_EQ(editor().dsca[0].text(), "28/02/2015");
    EXPECT_EQ(editor().dsca[1].text(), "31/03/2015");
    EXPECT_EQ(editor().dsca[2].text(), "");
    // ... which also presets the deferred-VAT deadline: the month of the next year.
    EXPECT_EQ(editor().tmese[8].text(), "01");
    EXPECT_EQ(editor().tanno[8].text(), "2016");
}

TEST_F(EditorDefaults, ACustomerWithoutTermOrAgentGetsNone)
{
    // Term 0 selects no entry in the list, and agent 9 matches neither of the two agents, so there
    // is no rate to propose. A default that cannot be found leaves its box empty.
    putCustomerWith(0, 0, "", 9);
    startProgram();
    openNew(0);
    EXPECT_EQ(editor().Combo1.listIndex(), -1);
    EXPECT_EQ(editor().rib.value(), forms::CheckBox::Unchecked);
    EXPECT_EQ(editor().xxiva[0].value(), forms::CheckBox::Checked); // a blank switch reports
    EXPECT_EQ(editor().pro[0].text(), "");
    // One instalment on the document date carrying the whole amount due.
    setDate(15, 3, 2025);
    editor().impon[0].setText("100");
    EXPECT_EQ(editor().dsca[0].text(), "15/03/2025");
    // Without a term there is one instalment for the whole amount due, 100 plus the proposed VAT
    // of 22.
    EXPECT_EQ(editor().sca[0].text(), "122");
    // Date and amount are joined before the comparison, so one check covers both boxes of a row.
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(editor().dsca[i].text() + editor().sca[i].text(), "") << i;
}

// Amounts and dates follow different events. Changing a taxable or exempt amount spreads the
// amount due again, changing the document date moves the dates, and choosing a term does both.
TEST_F(EditorDefaults, InstalmentsFollowTheAmountDueAndDatesFollowTheTerm)
{
    putCustomerWith(1, 0, "", 0);
    startProgram();
    openNew(0);
    setDate(10, 1, 2015);
    editor().Combo1.setListIndex(3); // "30 60 90 gg"
    EXPECT_EQ(editor().dsca[2].text(), "10/04/2015");
    editor().impon[2].setText("100"); // code 3 has no rate: 100 due
    // 100 over three instalments is 33.33 with 0.01 left over, which goes to the first: 33.34 +
    // 33.33 + 33.33 = 100. Without that the instalments would not add up to the amount due.
    EXPECT_EQ(editor().sca[0].text(), "33.34");
    EXPECT_EQ(editor().sca[1].text(), "33.33");
    EXPECT_EQ(editor().sca[2].text(), "33.33");
    // A withholding amount alone does not redistribute; the next amount change does.
    editor().raimp[0].setText("40");
    EXPECT_EQ(editor().sca[0].text(), "33.34");
    // An exempt amount of 0 changes no total but counts as a change of amount. The withholding of
    // 40 is now taken into account: 100 - 40 = 60, or 20 for each of the three instalments.
    editor().esent[0].setText("0");
    EXPECT_EQ(editor().sca[0].text(), "20");
    // A new document date moves the dates, never the amounts.
    setDate(31, 1, 2016);
    // One and three months after 31 January 2016, cut to the last day of shorter months: 29
    // February in a leap year and 30 April.
    EXPECT_EQ(editor().dsca[0].text(), "29/02/2016");
    EXPECT_EQ(editor().dsca[2].text(), "30/04/2016");
    EXPECT_EQ(editor().sca[0].text(), "20");
    // Back to a single-instalment term: the other rows are emptied.
    editor().Combo1.setListIndex(0);
    EXPECT_EQ(editor().dsca[1].text() + editor().sca[1].text(), "");
    // The single instalment takes the whole 60 that was spread over three rows.
    EXPECT_EQ(editor().sca[0].text(), "60");
}

// The stored instalments disagree with the term on purpose: term 4 has three, the record two, of
// 100 and 22. Loading must show what is stored and must not react to its own filling of the boxes
// as if somebody had typed.
TEST_F(EditorDefaults, AStoredDocumentKeepsItsDueDatesWhenLoaded)
{
    RecFattura a = invoice(1, "5", 100, 22);
    a.pagamento = "4";
    a.scadenza[0] = "01022024";
    a.rata[0] = 100;
    a.scadenza[1] = "01032024";
    a.rata[1] = 22;
    putInvoice(1, a, second());
    startProgram();
    browser().elenco.userClickCell(1, 2);
    EXPECT_EQ(editor().Combo1.listIndex(), 3);
    EXPECT_EQ(editor().dsca[0].text(), "01/02/2024");
    EXPECT_EQ(editor().sca[0].text(), "100");
    EXPECT_EQ(editor().dsca[1].text(), "01/03/2024");
    EXPECT_EQ(editor().sca[1].text(), "22");
    EXPECT_EQ(editor().dsca[2].text(), "");
    // Editing an amount afterwards redistributes over the chosen term.
    editor().impon[0].setText("200");
    // The new taxable amount of 200 brings its VAT to 44, so 244 is spread over the three
    // instalments of the term: 81.34 and twice 81.33. The third row, empty until now, gets its
    // share.
    EXPECT_EQ(editor().sca[2].text(), "81.33");
}

TEST_F(Editor, TheProposedVatRoundsToTheCurrency)
{
    writeTables([](amb::archives::CodeTables& t) {
        amb::archives::VatCodeIssued c;
        c.iva = "20";
        t.setVatCodeIssued(3, c);
    });
    struct Case
    {
        const char* euro;
        int line;
        const char* imponibile;
        const char* iva;
    };
    // In euro the VAT is rounded to the nearest cent: 22 % of 10.25 is 2.255, shown as 2.26, and
    // 22 % of 10.20 is 2.244, shown as 2.24. In lire 20 % of 1001 is 200.2, which becomes 201.
    const Case cases[] = {
        {"1", 0, "10.25", "2.26"},
        {"1", 0, "10.20", "2.24"},
        {"0", 2, "1001", "201"}, // lire: any fraction rounds up
    };
    startProgram();
    for (const Case& c : cases) {
        // The currency switch is set before the document is opened and the amount typed, since the
        // rounding takes place when the amount changes.
        program->settings().config[1] = c.euro;
        openNew(0);
        editor().impon[c.line].setText(c.imponibile);
        EXPECT_EQ(editor().ivai[c.line].text(), c.iva) << c.imponibile;
        // Hidden so that the next openNew shows the editor anew and fills it for the next case.
        editor().hide();
    }
}

TEST_F(Editor, CompanyTablesOfTheEditor)
{
    writeTables([](amb::archives::CodeTables& t) {
        // Codes 3 and 14 are stored with a decimal comma and code 4 with a point, so the checks
        // can tell a converted value from one that was right already.
        for (int code : {3, 14}) {
            amb::archives::VatCodeIssued c = t.vatCodeIssued(code);
            c.ra = "4,5";
            t.setVatCodeIssued(code, c);
        }
        amb::archives::VatCodeIssued c = t.vatCodeIssued(4);
        c.ra = "4.5";
        t.setVatCodeIssued(4, c);
    });
    std::vector<std::string> header(17);
    for (size_t i = 0; i < header.size(); ++i)
        header[i] = "Riga " + std::to_string(i + 1);
    writeText(companyFile("ambrelo.int"), header);
    writeText(companyFile("ambrelo.trb"), {"1040 Lavoro autonomo", "1038 Provvigioni"});
    // The list of installed programs is matched strictly. "=EMX" is enough for emissione, while "
    // =AGE" with a leading blank does not switch on agenti, and contabilita stays off with "=pia"
    // in small letters.
    writeText(install().programFile("ambrelo.prg"), {"=FTE", "=EMX", " =AGE", "=pia"});
    startProgram();
    openNew(0);
    const ambfte::TabelleEditor& t = editor().tabelle;
    // On reading, the comma of code 3 becomes a point, while code 14 keeps its comma. Code that
    // uses ra must therefore not expect a point for both.
    EXPECT_EQ(program->tabelle().vatCodeIssued(3).ra, "4.5");
    EXPECT_EQ(program->tabelle().vatCodeIssued(14).ra, "4,5");
    EXPECT_EQ(program->tabelle().vatCodeIssued(4).ra, "4.5");
    // The heading lines are numbered from 1: the file's first line is entry 1 and its seventeenth
    // entry 17. Entry 18, past the end of this file, is an empty text.
    EXPECT_EQ(t.intestazione[1], "Riga 1");
    EXPECT_EQ(t.intestazione[17], "Riga 17");
    EXPECT_EQ(t.intestazione[18], "");
    EXPECT_TRUE(t.emissione);
    EXPECT_FALSE(t.agenti);
    EXPECT_FALSE(t.contabilita);
    // The lists have a fixed length whatever the files hold: ten entries here although two were
    // written, so that the position in the list matches the position in the table.
    EXPECT_EQ(editor().Combo6.listCount(), 10);
    EXPECT_EQ(editor().Combo6.list(1), "1038 Provvigioni");
    EXPECT_EQ(editor().Combo1.listCount(), 60);
    EXPECT_EQ(editor().Combo2.listCount(), 100);
    // Without the agents the commission boxes are hidden; rows and print are there.
    EXPECT_FALSE(editor().pro[0].visible());
    EXPECT_TRUE(editor().bottone[2].visible());
    EXPECT_TRUE(editor().bottone[5].visible());
}

TEST_F(Editor, WithoutAnInvoiceIssuingProgramNoRowsNorPrint)
{
    // Written before the start, because startProgram puts its own list there when the file does
    // not exist yet. This one names the agents but no program that issues invoices.
    writeText(install().programFile("ambrelo.prg"), {"=FTE", "=AGE"});
    putInvoice(1, invoice(1, "5", 10, 2.2), second());
    startProgram();
    openNew(0);
    EXPECT_FALSE(editor().bottone[2].visible());
    EXPECT_FALSE(editor().bottone[5].visible());
    EXPECT_TRUE(editor().pro[0].visible());
    editor().hide();
    // openNew hid the browser and hiding the editor does not bring it back, so it is shown again
    // before a row is clicked.
    program->ambfte().show();
    browser().elenco.userClickCell(1, 2);
    // Button 4 returns because the document now has a record, but the rows button stays hidden:
    // that one depends on the installed programs and not on the document.
    EXPECT_TRUE(editor().bottone[4].visible());
    EXPECT_FALSE(editor().bottone[2].visible());
}

TEST_F(Editor, PdfSettingsOfTheDocumentsKindForNewAndStoredDocuments)
{
    std::vector<std::string> pdf(84);
    // The settings of kind 1 start at line index 4 and those of kind 3 at index 12, that is at
    // four times the kind. The blanks around the values are dropped when they are read.
    pdf[4] = " 1 "; // kind 1, issued invoices
    pdf[5] = "0";
    pdf[6] = " /pdf/fatture ";
    pdf[12] = "1"; // kind 3, fee notes
    pdf[13] = "1";
    pdf[14] = "/pdf/parcelle";
    writeText(companyFile("ambrelo.pdf"), pdf);
    RecFattura a = invoice(1, "3", 100, 22);
    // This flag makes the stored invoice a fee note, so the editor must take the settings of kind
    // 3 in place of those the new document used just before.
    a.flagparcella = 1;
    putInvoice(1, a, second());
    writeBytes(companyFile("p0"), "");
    startProgram();
    openNew(0);
    EXPECT_EQ(editor().impostazionipdf.copia, "1");
    EXPECT_EQ(editor().impostazionipdf.email, "0");
    EXPECT_EQ(editor().impostazionipdf.cartella, "/pdf/fatture");
    editor().hide();
    program->ambfte().show();
    browser().elenco.userClickCell(1, 2);
    EXPECT_EQ(editor().impostazionipdf.email, "1");
    EXPECT_EQ(editor().impostazionipdf.cartella, "/pdf/parcelle");
}

// A line's caption is the register description, trimmed, when there is a usable one; otherwise it
// is the rate, and failing that "Non definito". The article has its own label and shows even when
// the caption is undefined, as for code 3.
TEST_F(Editor, VatLineCaptionsComeFromTheRegisterDescriptionOrTheRate)
{
    writeTables([](amb::archives::CodeTables& t) {
        t.setExemptionIssued(1, {"Art. 8", "Vendite 22", std::nullopt, ' '});
        t.setExemptionIssued(2, {"", "X", std::nullopt, ' '}); // too short: the rate
        t.setExemptionIssued(3, {"Art. 10", "", std::nullopt, ' '});
        t.setExemptionIssued(5, {"Art. 15", "  Fuori campo  ", std::nullopt, ' '});
        amb::archives::VatCodeIssued c;
        c.iva = " 4 ";
        t.setVatCodeIssued(6, c);
    });
    startProgram();
    openNew(0);
    struct Case
    {
        int scroll, row;
        const char* caption;
        const char* article;
    };
    // The code of a row is the scroll position plus the row: position 5 with row 1 is code 6 at 4
    // %, and with row 7 it is code 12, which has neither description nor rate.
    for (const Case& c : {Case{1, 0, "Vendite 22", "Art. 8"}, Case{1, 1, "Aliquota iva 10%", ""},
                          Case{1, 2, "Non definito", "Art. 10"},
                          Case{5, 0, "Fuori campo", "Art. 15"}, Case{5, 1, "Aliquota iva 4%", ""},
                          Case{5, 7, "Non definito", ""}}) {
        editor().VScroll1.setValue(c.scroll);
        EXPECT_EQ(editor().aliquota[c.row].caption(), c.caption) << c.scroll << " " << c.row;
        EXPECT_EQ(editor().es[c.row].caption(), c.article) << c.scroll << " " << c.row;
    }
}

TEST_F(Editor, AmountBoxesReadTheItalianWay)
{
    startProgram();
    openNew(0);
    struct Case
    {
        const char* typed;
        double stored;
    };
    // With a comma present the points separate thousands, so 1.234,56 is 1234.56; without one a
    // point is the decimal sign, so 7.5 stays 7.5. Text that is no number counts as 0.
    for (const Case& c : {Case{"1.234,56", 1234.56}, Case{"12,50", 12.5}, Case{" 7.5", 7.5},
                          Case{"abc", 0}, Case{"", 0}}) {
        // A known amount goes in first, so the cases that expect 0 cannot pass on a value that was
        // 0 before the typing.
        editor().esent[1].setText("99");
        editor().esent[1].setText(c.typed);
        EXPECT_DOUBLE_EQ(doc().fattura.esente[1], c.stored) << c.typed;
    }
    // An amount of 0 shows as an empty box once the lines are shown again.
    editor().esent[1].setText("0");
    editor().VScroll1.setValue(2);
    editor().VScroll1.setValue(1);
    EXPECT_EQ(editor().esent[1].text(), "");
}

TEST_F(Editor, EnterMovesTheFocusAlongTheBoxes)
{
    startProgram();
    openNew(0);
    ambfte::Ambftea& e = editor();
    struct Case
    {
        forms::Control* from;
        forms::Control* to;
    };
    // Enter goes along a VAT line, from taxable to VAT to exempt, and then to the next line; the
    // last line leads to the first due date. Due dates and amounts alternate up to the fourth
    // instalment, which leads to Text2[5] as the fifth is not shown. Text2[5] and pro[1] end their
    // chains and keep the focus.
    const Case cases[] = {
        {&e.impon[3], &e.ivai[3]},   {&e.ivai[3], &e.esent[3]},  {&e.esent[3], &e.impon[4]},
        {&e.esent[7], &e.dsca[0]},   {&e.Text2[0], &e.text3[1]}, {&e.text3[1], &e.text3[2]},
        {&e.text3[2], &e.Text2[3]},  {&e.Text2[3], &e.impon[0]}, {&e.Text2[5], &e.Text2[5]},
        {&e.dsca[1], &e.sca[1]},     {&e.sca[0], &e.dsca[1]},    {&e.sca[2], &e.dsca[3]},
        {&e.sca[3], &e.Text2[5]},    {&e.pro[0], &e.pro[1]},     {&e.pro[1], &e.pro[1]},
    };
    for (const Case& c : cases) {
        c.from->userFocus();
        c.from->pressKey(forms::Key::Enter);
        EXPECT_EQ(program->app().focusedControl(), c.to) << c.from->name();
    }
    // Enter on the last exempt box leaves the panel whatever the scroll position.
    e.VScroll1.setValue(5);
    e.esent[7].userFocus();
    e.esent[7].pressKey(forms::Key::Enter);
    EXPECT_EQ(program->app().focusedControl(), &e.dsca[0]);
    EXPECT_EQ(e.VScroll1.value(), 5);
    // Enter reaches no box as a character.
    EXPECT_EQ(e.Text2[5].userKeyPress(forms::Key::Enter), 0);

    // The deferred panel opens with this switch on, and its boxes must be on show before they can
    // take the focus.
    e.esig.setValue(forms::CheckBox::Checked);
    e.comando1[0].click();
    // Here a row runs from month to year, amount and VAT, then to the month of the next row. Row 8
    // has just the deadline's month and year, so Enter in its year box stays where it is.
    const Case deferred[] = {
        {&e.tmese[2], &e.tanno[2]}, {&e.tanno[2], &e.timp[2]}, {&e.timp[2], &e.tiva[2]},
        {&e.tiva[2], &e.tmese[3]},  {&e.tiva[7], &e.tmese[8]}, {&e.tmese[8], &e.tanno[8]},
        {&e.tanno[8], &e.tanno[8]},
    };
    for (const Case& c : deferred) {
        c.from->userFocus();
        c.from->pressKey(forms::Key::Enter);
        EXPECT_EQ(program->app().focusedControl(), c.to) << c.from->name();
    }
}

// The deferred panel makes no sense without its switch, so clearing the switch there brings back
// the VAT lines and puts the focus on the first taxable box; otherwise the focus would stay on a
// hidden panel.
TEST_F(Editor, ClearingTheDeferredSwitchOnItsPanelBringsTheVatLinesBack)
{
    startProgram();
    openNew(0);
    editor().esig.setValue(forms::CheckBox::Checked);
    editor().comando1[0].click();
    ASSERT_EQ(editor().pannelloVisibile(), ambfte::Pannello::IvaDifferita);
    editor().esig.setValue(forms::CheckBox::Unchecked);
    EXPECT_EQ(editor().pannelloVisibile(), ambfte::Pannello::Imponibili);
    EXPECT_TRUE(editor().pannello[0].visible());
    EXPECT_FALSE(editor().pannello[1].visible());
    EXPECT_EQ(program->app().focusedControl(), &editor().impon[0]);
    // Elsewhere the switch changes no panel.
    editor().mostrapannello(ambfte::Pannello::Ritenute);
    editor().esig.setValue(forms::CheckBox::Checked);
    editor().esig.setValue(forms::CheckBox::Unchecked);
    EXPECT_EQ(editor().pannelloVisibile(), ambfte::Pannello::Ritenute);
}

TEST_F(Editor, ChangingAStoredDocumentsNumberWarnsAboutItsPdf)
{
    const std::string warning =
        "E' stato modificato il numero del documento. Nel caso abbiate generato un documento "
        "PDF, ristampate il documento moficato oppure selezionate un diverso file PDF";
    putInvoice(1, invoice(1, "15", 100, 22), second());
    startProgram();
    browser().elenco.userClickCell(1, 2);
    // The editor opens with the focus on the number's box. The warning comes on leaving that box,
    // so the loop needs to enter and leave it.
    ASSERT_EQ(program->app().focusedControl(), &editor().Text2[0]);
    struct Case
    {
        const char* typed;
        bool warned;
    };
    // The numbers are compared without the blanks around them: " 15 " is still 15 and gives no
    // warning, 16 does.
    for (const Case& c : {Case{" 15 ", false}, Case{"16", true}}) {
        host.clearMessages();
        editor().Text2[0].userFocus();
        editor().Text2[0].setText(c.typed);
        editor().Text2[3].userFocus();
        EXPECT_EQ(!host.messages().empty() && host.lastMessage().text == warning, c.warned)
            << c.typed;
    }
    EXPECT_EQ(editor().Text2[0].text(), "16"); // the number typed stays
    // A new document's number changes without a word.
    editor().hide();
    host.clearMessages();
    openNew(0);
    editor().Text2[0].userFocus();
    editor().Text2[0].setText("99");
    editor().Text2[3].userFocus();
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(Editor, DueDateBoxesAndTheirPickers)
{
    RecFattura a = invoice(1, "5", 100, 22);
    a.scadenza[0] = "15032025";
    // Eight blanks are how the record holds a due date that is not set; the box must come out
    // empty.
    a.scadenza[1] = "        ";
    putInvoice(1, a, second());
    startProgram();
    browser().elenco.userClickCell(1, 2);
    const std::string oggi = vb::today(install()).format();
    ambfte::Ambftea& e = editor();
    // A valid date keeps its picker there; an empty box sets its picker to today.
    EXPECT_EQ(e.ddsca[0].text(), "15/03/2025");
    EXPECT_EQ(e.dsca[1].text(), "");
    EXPECT_EQ(e.ddsca[1].text(), oggi);
    // The picker follows what is typed; a picked date goes into the box.
    e.dsca[1].setText("30/06/2025");
    EXPECT_EQ(e.ddsca[1].text(), "30/06/2025");
    e.ddsca[2].userPick(forms::Date{2025, 9, 1});
    EXPECT_EQ(e.dsca[2].text(), "01/09/2025");
    // Leaving a box: a short number keeps the focus, ten characters get their slashes.
    e.dsca[3].userFocus();
    // Four digits are not a complete date, so leaving the box is refused and the focus returns to
    // it.
    e.dsca[3].setText("1503");
    e.sca[0].userFocus();
    EXPECT_EQ(program->app().focusedControl(), &e.dsca[3]);
    e.dsca[3].setText("15-04-2025");
    e.sca[0].userFocus();
    EXPECT_EQ(program->app().focusedControl(), &e.sca[0]);
    EXPECT_EQ(e.dsca[3].text(), "15/04/2025");
    EXPECT_EQ(e.ddsca[3].text(), "15/04/2025");
    // Instalments 5 and 6 are kept but not shown.
    EXPECT_FALSE(e.dsca[4].visible());
    EXPECT_FALSE(e.ddsca[5].visible());
    EXPECT_TRUE(e.ddsca[3].visible());
    // The withholding dates have their pickers too, and the document gets the typed date.
    e.mostrapannello(ambfte::Pannello::Ritenute);
    e.rrascad[0].userPick(forms::Date{2025, 4, 16});
    EXPECT_EQ(e.rascad[0].text(), "16/04/2025");
    // The document follows the box whether the date is picked or typed, and holds it as displayed,
    // with slashes.
    EXPECT_EQ(doc().ritenute[0].scadenza, "16/04/2025");
    e.ravers[1].setText("20/05/2025");
    EXPECT_EQ(e.rravers[1].text(), "20/05/2025");
    EXPECT_EQ(doc().ritenute[1].versamento, "20/05/2025");
}

TEST_F(Editor, AnIntegratedSelfInvoiceIsMarkedByItsPurchaseKind)
{
    struct Case
    {
        double integrata;
        std::vector<int> vatLines; // lines carrying a VAT
        const char* kinds;         // one digit per VAT line
        const char* label;         // empty: hidden
    };
    const Case cases[] = {
        {1, {3, 5}, "00001", "Fattura integrata operazione reverse charge"},
        {1, {3}, "00201", "Fattura integrata operazione intracomunitaria"},
        {1, {}, "10000", "Fattura integrata operazione reverse charge"},
        {1, {}, "00000", ""},
        {0, {5}, "00001", ""},
    };
    auto open = [&](const Case& c) {
        writeTables([&](amb::archives::CodeTables& t) { t.setCell(4, 0, 0, c.kinds); });
        RecFattura a = invoice(1, "8", 100, 0);
        for (int n : c.vatLines)
            a.imposta[static_cast<size_t>(n - 1)] = 10;
        RecFattura2 b = second();
        b.marcaacquisto = c.integrata;
        putInvoice(1, a, b);
        // The kinds are in the company tables, so the program is started again for each case to
        // work with the ones just written.
        program.reset();
        startProgram();
        browser().elenco.userClickCell(1, 2);
    };
    for (const Case& c : cases) {
        open(c);
        // A hidden label may still hold an old caption, so it is compared as an empty text.
        const std::string shown = editor().Label3.visible() ? editor().Label3.caption() : "";
        EXPECT_EQ(shown, c.label) << c.kinds;
    }
    // Back from the rows window the mark is hidden again.
    open(cases[0]);
    ASSERT_TRUE(editor().Label3.visible());
    editor().bottone[2].click();
    program->ambftex().comando[0].click();
    EXPECT_FALSE(editor().Label3.visible());
}

// The editor stands on the document's customer and the customer's agent: one that cannot be
// read when the editor opens is said naming its file, the editor is not left open on it and
// nothing is written; readable again, the editor opens.
TEST_F(EditorDefaults, ACustomerOrAgentThatCannotBeReadIsSaidAndTheEditorDoesNotOpen)
{
    putCustomerWith(3, 1, "0", 2);
    putInvoice(1, invoice(1, "1", 100, 22), second());
    startProgram();
    ambfte::InvoiceFiles& f = program->files();
    struct Case
    {
        const char* what;
        const char* file;
        // A reference to the archive of the running program, on which the failure is set and later
        // lifted. It holds as long as that program object lives, so the cases share one start.
        vb::RandomFile& archive;
        bool stored; // the stored invoice clicked in the register, else a new document
    };
    const Case cases[] = {
        {"a new document's customer", "ambrelo.cli", f.cli.file(), false},
        {"a new document's agent", "ambrelo.age", f.age.file(), false},
        {"a stored document's customer", "ambrelo.cli", f.cli.file(), true},
    };
    const auto apri = [this](bool stored) {
        if (stored)
            browser().elenco.userClickCell(1, 2);
        else
            openNew(0);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both invoice files are copied before the failure is set, so that any write made during
        // the refused opening would show in the comparison.
        const std::string fte = readBytes(companyFile("ambrelo.fte"));
        const std::string f2e = readBytes(companyFile("ambrelo.f2e"));
        ambtest::failReads(c.archive);
        host.clearMessages();
        apri(c.stored);
        EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile(c.file)));
        EXPECT_FALSE(editor().visible());
        // For a new document openNew has already hidden the browser, so the refusal has to bring
        // it back; otherwise no window would be left on the screen.
        EXPECT_TRUE(browser().visible());
        EXPECT_EQ(readBytes(companyFile("ambrelo.fte")), fte);
        EXPECT_EQ(readBytes(companyFile("ambrelo.f2e")), f2e);

        // Opening the archive again lifts the failure. The same action must then succeed, which
        // shows that the refusal left nothing behind that blocks the editor.
        ASSERT_TRUE(c.archive.open(c.archive.path())); // reads again
        host.clearMessages();
        apri(c.stored);
        EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
        ASSERT_TRUE(editor().visible());
        EXPECT_EQ(vb::trim(doc().cliente.ragsoc1), "ROSSI MARIO");
        if (!c.stored) {
            EXPECT_EQ(editor().pro[0].text(), "4.5"); // agent VERDI
        }
        // The editor is unloaded and not just hidden, so the next case opens it from the
        // beginning.
        editor().unload();
    }
}
