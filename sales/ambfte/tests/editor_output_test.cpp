// The editor's output commands on a stored document: the fee-note print and its PDF, the
// mail request of the PDF hand-off and the stored-PDF panel.

#include "sales/ambfte/tests/ambfte_fixture.h"
#include "sales/ambfte/tests/print_expectation.h"

#include "common/layouts/layout_file.h"
#include "common/report/print_file.h"
#include "platform/forms/file_written.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using amb::records::RecFattura;
using amb::records::RecFattura2;
using forms::MsgResult;

constexpr const char* pdfQuestion =
    "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?";

class EditorOutput : public InvoiceProgram
{
public:
    void SetUp() override
    {
        // VAT code 1: 22 %, withholding 20 %, integrative contribution 4 %, with its VAT.
        writeTables([](amb::archives::CodeTables& t) {
            t.setVatCodeIssued(1, {"22", "20", "4", "", ""});
            t.setVatSwitches(true, false);
        });
        putCustomer(1, "ROSSI MARIO");
    }
    void startWithLauncher()
    {
        startProgram();
        program->runProgram = program->startProgram = [this](const std::string& line) {
            started.push_back(line);
            if (!writes.empty())
                writeBytes(install().resolve(writes), "%PDF-1.4");
            return vb::ProcessStatus{};
        };
    }
    std::vector<std::string> started;
    std::string writes; // the PDF path the PDF program's run writes, when not empty
};

// The print's question is titled after the stored document's kind.
TEST_F(EditorOutput, ThePrintQuestionNamesTheKindOfDocument)
{
    struct Case
    {
        int16_t notacredito;
        int16_t flagparcella;
        const char* title;
    };
    const Case cases[] = {
        {0, 0, "Stampa fattura"},
        {1, 0, "Stampa nota di credito"},
        {0, 1, "Stampa parcella"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        RecFattura f = invoice(1, "7", 100, 22);
        f.notacredito = c.notacredito;
        f.flagparcella = c.flagparcella;
        putInvoice(1, f, second());
        startWithLauncher();
        browser().elenco.userClickCell(1, 2);
        host.answerNext(MsgResult::No, "Iniziare la stampa?");
        editor().bottone[5].click();
        EXPECT_EQ(host.lastMessage().title, c.title);
        program.reset();
    }
}

TEST_F(EditorOutput, AStoredFeeNotePrintsItsTotalsAndHandsTheFileOver)
{
    RecFattura fee = invoice(1, "7", 0, 0);
    fee.flagparcella = 1;
    putInvoice(1, fee, second());
    startWithLauncher();
    browser().elenco.userClickCell(1, 2);
    ASSERT_TRUE(doc().notaParcella());
    doc().righeNota.setCell(0, ambfte::colonnaDescrizioneP, "Consulenza");
    doc().righeNota.setCell(0, ambfte::colonnaOnorari, "1000");

    host.answerNext(MsgResult::No, "Iniziare la stampa?");
    editor().bottone[5].click();
    EXPECT_EQ(host.lastMessage().title, "Stampa parcella");
    EXPECT_EQ(editor().stampaeseguita, 0);
    EXPECT_FALSE(std::filesystem::exists(amb::report::printFilePath(install())));

    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    host.answerNext(MsgResult::Yes, pdfQuestion);
    editor().bottone[5].click();
    EXPECT_EQ(editor().stampaeseguita, 1);
    // The fee note's default positions print its document total and net amount due.
    const std::string bytes = readBytes(amb::report::printFilePath(install()));
    for (const char* shown : {"\r\nConsulenza\r\n", "\r\n1.268,80\r\n",
                              "\r\n1.068,80\r\n"})
        EXPECT_NE(bytes.find(shown), std::string::npos) << shown;
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], "\\ambwin\\ambwin\\ambxpdf \\ambwin\\ambwin\\ambaz0.000\\ambrelo.lxp,"
                          "c:\\ambdoc.rto,C:\\par7.pdf,***");
    EXPECT_EQ(editor().pdf.caption(), "C:\\par7.pdf");
}

TEST_F(EditorOutput, AFeeNoteWhosePrintFileCannotBeWrittenOffersNoPdf)
{
    RecFattura fee = invoice(1, "7", 0, 0);
    fee.flagparcella = 1;
    putInvoice(1, fee, second());
    startWithLauncher();
    browser().elenco.userClickCell(1, 2);
    doc().righeNota.setCell(0, ambfte::colonnaDescrizioneP, "Consulenza");
    // A folder where the print file should be: the file cannot be written.
    std::filesystem::create_directories(amb::report::printFilePath(install()));
    host.clearMessages();
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    editor().bottone[5].click();
    ASSERT_EQ(host.messages().size(), 2u);
    const std::string text = host.lastMessage().text;
    EXPECT_EQ(
        text.rfind("Operazione non riuscita sul file " + amb::report::printFilePath(install()), 0),
        0u)
        << text;
    EXPECT_NE(text.find("Il PDF non è stato generato."), std::string::npos) << text;
    EXPECT_EQ(editor().stampaeseguita, 0);
    EXPECT_TRUE(started.empty());
}

TEST_F(EditorOutput, ThePdfPanelChoosesOpensAndCloses)
{
    RecFattura2 b = second();
    b.percorsopdf = "\\ambwin\\pdf\\ftr12.pdf";
    putInvoice(1, invoice(1, "12", 100, 22), b);
    startWithLauncher();
    browser().elenco.userClickCell(1, 2);
    ambfte::Ambftea& e = editor();
    EXPECT_EQ(e.pdf.caption(), "\\ambwin\\pdf\\ftr12.pdf");
    e.bottone[3].click();
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &e.pdf, &e.pdfEtichetta, &e.command3d2[0], &e.command3d2[1], &e.command3d2[3]})
        EXPECT_TRUE(c->visible()) << c->name();
    EXPECT_FALSE(e.total[3].visible());

    // Opening a PDF that is not there says that no copy was made; once it is, the desktop
    // opens it.
    host.answerNext(MsgResult::Ok, "Della fattura n. 12 non è stata fatta una copia PDF: il "
                                   "file \\ambwin\\pdf\\ftr12.pdf non c'è");
    e.command3d2[1].click();
    EXPECT_EQ(host.lastMessage().title, "ApriPDF");
    EXPECT_TRUE(host.opened().empty());
    writeBytes(install().resolve("\\ambwin\\pdf\\ftr12.pdf"), "%PDF-1.4");
    e.command3d2[1].click();
    ASSERT_EQ(host.opened().size(), 1u);
    EXPECT_EQ(host.opened()[0], install().resolve("\\ambwin\\pdf\\ftr12.pdf"));

    // The dialog starts on "*.pdf"; a cancel leaves the path, a PDF file replaces it.
    host.cancelFile();
    e.command3d2[0].click();
    ASSERT_EQ(host.fileDialogs().size(), 1u);
    EXPECT_EQ(host.fileDialogs()[0].fileName, "*.pdf");
    EXPECT_EQ(e.pdf.caption(), "\\ambwin\\pdf\\ftr12.pdf");
    host.answerFile("C:\\Archivio\\Fattura 12.PDF");
    e.command3d2[0].click();
    EXPECT_EQ(e.pdf.caption(), "\\Archivio\\Fattura 12.PDF");
    // A path the document could not keep whole is refused.
    const std::string longPath = "C:\\" + std::string(60, 'a') + ".pdf";
    host.clearMessages();
    host.answerFile(longPath);
    e.command3d2[0].click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.lastMessage().text.find("supera i 60 caratteri"), std::string::npos);
    EXPECT_EQ(e.pdf.caption(), "\\Archivio\\Fattura 12.PDF");

    // The pressed look.
    e.command3d2[0].userMouseDown();
    EXPECT_EQ(e.command3d2[0].top(), 7810);
    e.command3d2[0].userMouseUp();
    EXPECT_EQ(e.command3d2[0].top(), 7800);

    // Closing brings the stored document's buttons back; the chosen path stays to be saved.
    e.command3d2[3].click();
    for (int i = 0; i <= 6; ++i)
        EXPECT_TRUE(e.bottone[i].visible()) << i;
    EXPECT_TRUE(e.total[3].visible());
    EXPECT_TRUE(e.totaleEtichetta[3].visible());
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &e.pdf, &e.pdfEtichetta, &e.command3d2[0], &e.command3d2[1], &e.command3d2[3]})
        EXPECT_FALSE(c->visible()) << c->name();
    EXPECT_EQ(e.pdf.caption(), "\\Archivio\\Fattura 12.PDF");
    // Saving stores it with the document.
    host.answerNext(MsgResult::No, "Desideri aggiornare l'eventuale movimento contabile?");
    e.bottone[1].click();
    EXPECT_EQ(vb::trim(readRecord<RecFattura2>("ambrelo.f2e", 1).percorsopdf),
              "\\Archivio\\Fattura 12.PDF");
}

TEST_F(EditorOutput, ClosingThePanelOfANewDocumentHidesWhatANewDocumentLacks)
{
    startProgram();
    doc().nuovo(1, 0);
    program->inizializzato = 0;
    program->editorimpostato = 0;
    browser().hide();
    editor().show();
    editor().bottone[3].click();
    editor().command3d2[3].click();
    for (int i : {0, 1, 2, 3, 5})
        EXPECT_TRUE(editor().bottone[i].visible()) << i;
    for (int i : {4, 6, 10})
        EXPECT_FALSE(editor().bottone[i].visible()) << i;
    EXPECT_FALSE(editor().postael.visible());
}

TEST_F(EditorOutput, TheMailBoxFollowsCustomerPdfSettingsAndElectronicInvoices)
{
    struct Case
    {
        const char* customer; // the customer's documents-by-mail flag
        const char* kindMail; // the e-mail switch of the invoices' PDF settings
        double numeropa;
        bool ticked, enabled;
        const char* recipient; // field 4 of the hand-off
    };
    const Case cases[] = {
        {"1", "1", 0, true, true, "rossi@example.it"},
        {"1", "0", 0, false, true, "***"},
        {"0", "1", 0, false, true, "***"},
        {"1", "1", 2, false, false, "***"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        amb::records::RecCliente cli = readRecord<amb::records::RecCliente>("ambrelo.cli", 1);
        cli.postael = c.customer;
        cli.email = "rossi@example.it";
        writeRecord("ambrelo.cli", 1, cli);
        std::vector<std::string> pdf(84);
        pdf[5] = c.kindMail;
        writeText(companyFile("ambrelo.pdf"), pdf);
        RecFattura2 b = second();
        b.numeropa = c.numeropa;
        putInvoice(1, invoice(1, "12", 100, 22), b);
        started.clear();
        startWithLauncher();
        browser().elenco.userClickCell(1, 2);
        EXPECT_TRUE(editor().postael.visible());
        EXPECT_EQ(editor().postael.value() == forms::CheckBox::Checked, c.ticked);
        EXPECT_EQ(editor().postael.enabled(), c.enabled);
        const bool pa = c.numeropa >= 1;
        host.answerNext(MsgResult::Yes,
                        pa ? "Stampare una copia per uso interno?" : "Iniziare la stampa?");
        host.answerNext(MsgResult::Yes, pdfQuestion);
        editor().bottone[5].click();
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].substr(started[0].rfind(',') + 1), c.recipient);
        program.reset();
        ++n;
    }
}

// A stored invoice of a customer who takes documents by mail but has no address: opening it
// ticks the mail box and says that the invoice will not be mailed; its PDF says so again
// before the PDF program runs, then where the PDF was written.
TEST_F(EditorOutput, AMailToACustomerWithoutAnAddressIsSaidAtTheTickAndAtThePdf)
{
    const std::string avviso = "Il cliente non ha un indirizzo e-mail: il documento non sarà "
                               "inviato per posta elettronica";
    amb::records::RecCliente cli = readRecord<amb::records::RecCliente>("ambrelo.cli", 1);
    cli.postael = "1";
    cli.email = "";
    writeRecord("ambrelo.cli", 1, cli);
    std::vector<std::string> pdf(84);
    pdf[5] = "1";
    writeText(companyFile("ambrelo.pdf"), pdf);
    putInvoice(1, invoice(1, "12", 100, 22), second());
    startWithLauncher();
    host.clearMessages();
    browser().elenco.userClickCell(1, 2);
    EXPECT_EQ(editor().postael.value(), forms::CheckBox::Checked);
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text, avviso);

    writes = "C:\\ftr12.pdf";
    host.clearMessages();
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    host.answerNext(MsgResult::Yes, pdfQuestion);
    editor().bottone[5].click();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_TRUE(started[0].ends_with("C:\\ftr12.pdf,")) << started[0];
    std::vector<std::string> said;
    for (const auto& m : host.messages())
        said.push_back(m.text);
    EXPECT_EQ(said,
              (std::vector<std::string>{"Iniziare la stampa?", pdfQuestion, avviso,
                                        forms::fileCreato(install().resolve("C:\\ftr12.pdf"))}));
    EXPECT_EQ(editor().pdf.caption(), "C:\\ftr12.pdf");
}

// A stored invoice of six instalments, 124.05 and five of 124.03: the editor keeps the six in
// its boxes, its fourth row shows the last three added up on the sixth's date, and its print
// carries the same four places; a term of three instalments gives the fourth row back.
TEST_F(EditorOutput, SixStoredInstalmentsShowAndPrintInFourPlacesTheFourthCarryingTheRest)
{
    writeTables([](amb::archives::CodeTables& t) {
        t.setPaymentTerm(4, {"30 60 90 gg", "001002003000000000N0000"});
        t.setPaymentTerm(5, {"Sei rate mensili", "001002003004005006N0000"});
    });
    RecFattura a = invoice(1, "12", 610, 134.20);
    a.pagamento = "5";
    RecFattura2 b = second();
    const char* const scadenze[6] = {"10022026", "10032026", "10042026",
                                     "10052026", "10062026", "10072026"};
    for (size_t i = 0; i < 6; ++i) {
        (i < 4 ? a.scadenza[i] : b.scadenza[i - 4]) = scadenze[i];
        (i < 4 ? a.rata[i] : b.rata[i - 4]) = i == 0 ? 124.05 : 124.03;
    }
    putInvoice(1, a, b);
    // A layout that prints the four instalment places (fields 52 to 59), one a line.
    amb::layouts::Layout layout;
    for (int n = 1; n <= amb::layouts::layoutRecords; ++n)
        layout.record(n) = amb::layouts::defaultLayoutRecord();
    for (int n = 52; n <= 59; ++n)
        layout.record(n) = ambtest::at("010" + std::to_string(100 + 5 * (n - 52)));
    vb::Err err;
    ASSERT_TRUE(amb::layouts::writeLayout(err, companyFile("ambrelo.lyf"), layout));
    startWithLauncher();
    browser().elenco.userClickCell(1, 2);
    ambfte::Ambftea& e = editor();
    ASSERT_TRUE(e.visible());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(e.sca[i].text(), i == 0 ? "124.05" : "124.03") << i;
    EXPECT_EQ(e.dsca[5].text(), "10/07/2026");
    EXPECT_TRUE(e.quartariga.folded());
    EXPECT_FALSE(e.sca[3].visible());
    EXPECT_FALSE(e.dsca[3].visible());
    EXPECT_TRUE(e.importoaccorpato.visible());
    EXPECT_EQ(e.importoaccorpato.text(), "372.09");
    EXPECT_EQ(e.scadenzaaccorpata.text(), "10/07/2026");

    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    host.answerNext(MsgResult::No, pdfQuestion);
    e.bottone[5].click();
    const std::string bytes = readBytes(amb::report::printFilePath(install()));
    for (const char* shown :
         {"\r\n124,05\r\n", "\r\n10/04/2026\r\n", "\r\n372,09\r\n", "\r\n10/07/2026\r\n"})
        EXPECT_NE(bytes.find(shown), std::string::npos) << shown;
    EXPECT_EQ(bytes.find("10/05/2026"), std::string::npos);

    e.Combo1.setListIndex(3);
    EXPECT_FALSE(e.quartariga.folded());
    EXPECT_TRUE(e.sca[3].visible());
    EXPECT_TRUE(e.dsca[3].visible());
    EXPECT_FALSE(e.importoaccorpato.visible());
    for (int i = 3; i < 6; ++i)
        EXPECT_EQ(e.sca[i].text() + e.dsca[i].text(), "") << i;
}

} // namespace
