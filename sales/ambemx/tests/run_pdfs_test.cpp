// What the definitive run says at its end of its PDFs and of the mail it could not send, and the
// PDF it made found afterwards by the list of issued invoices and by their editor.

#include "sales/ambemx/tests/ambemx_fixture.h"

#include "common/launch/launch.h"
#include "common/mail/settings.h"
#include "common/records/invoice.h"
#include "common/report/pdf_output.h"
#include "pdf/ambxpdf/program/program.h"
#include "platform/forms/file_written.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/smtp_server.h"
#include "platform/vb/strings.h"
#include "sales/ambfte/ambfte.h"
#include "sales/ambfte/ambftea.h"
#include "sales/ambfte/program.h"

#include <filesystem>
#include <memory>
#include <string>

namespace {

using forms::MsgIcon;

class RunPdfs : public EmxProgram
{
protected:
    void SetUp() override
    {
        EmxProgram::SetUp();
        // ROSSI has no e-mail address; BIANCHI has one.
        putBillableCustomer(1, "ROSSI SRL");
        putCustomer(2, "BIANCHI SPA",
                    [](amb::records::RecCliente& c) { c.email = "bianchi@example.it"; });
        writeCounter(Slot::FattureEmesse, {0, 0, 0, 26, 117});
        putDdt(1, 12, 1, {row("VITE", "1", "10")});
        putDdt(2, 13, 2, {row("DADO", "1", "20")});
    }
    // The PDF program of the run: it writes the PDF its command line names (its third field).
    void startWritingPdfs()
    {
        startProgram();
        program->runProgram = [this](const std::string& line) {
            pdfLines.push_back(line);
            const std::string fields = line.substr(line.find(' ') + 1);
            const auto third = fields.find(',', fields.find(',') + 1) + 1;
            writeBytes(install().resolve(fields.substr(third, fields.find(',', third) - third)),
                       "%PDF-1.4");
            return vb::ProcessStatus{};
        };
        window().numcop.setText("1");
    }
    // What the run says of its mail without mail settings: ROSSI's invoice 27 has no address,
    // the invoices `numbers` cannot go.
    static std::string notMailed(const std::string& numbers)
    {
        return "Fattura n. 27 (ROSSI SRL). Il cliente non ha un indirizzo e-mail: il documento "
               "non sarà inviato per posta elettronica.\n"
               "Fatture n. " +
               numbers +
               ": non inviate per posta elettronica. Compilare prima i parametri di posta "
               "elettronica (indirizzo del mittente e server di posta).\n";
    }
    // A definitive run that mails its invoices, the PDF program writing their PDFs.
    void runMailing()
    {
        startWritingPdfs();
        window().definitivo.setValue(forms::CheckBox::Checked);
        window().postael.setValue(forms::CheckBox::Checked);
        runDefinitive();
    }
    // The message shown with `icon` and the run's title; "" when none.
    std::string shown(MsgIcon icon) const
    {
        for (const auto& m : host.messages())
            if (m.title == "Fatturazione automatica" && m.icon == icon)
                return m.text;
        return {};
    }
};

TEST_F(RunPdfs, TheRunSaysWhereItsPdfsWentAndTheMailThatCouldNotGo)
{
    putCustomer(3, "VERDI SNC", [](amb::records::RecCliente& c) { c.email = "verdi@example.it"; });
    putDdt(3, 14, 3, {row("BULLONE", "1", "30")});
    runMailing();
    ASSERT_EQ(pdfLines.size(), 3u);
    // No mail settings: neither invoice is mailed, said once for both in the one box at the
    // end, and the PDF program is not asked to mail it.
    EXPECT_EQ(shown(MsgIcon::Exclamation), notMailed("28, 29"));
    for (size_t k : {1u, 2u})
        EXPECT_EQ(pdfLines[k].substr(pdfLines[k].rfind(',') + 1), "***") << pdfLines[k];
    const std::string folder =
        std::filesystem::path(install().resolve("C:\\ftr27.pdf")).parent_path().string();
    EXPECT_EQ(shown(MsgIcon::Information),
              "I file ftr27.pdf, ftr28.pdf, ftr29.pdf sono stati creati all'interno della "
              "cartella " +
                  folder + ".\n");

    // A PDF program that wrote nothing: nothing is said of a PDF.
    host.clearMessages();
    for (long n : {1L, 2L, 3L}) {
        amb::records::RecDdt d = ddt(n);
        d.fatturato = 0;
        writeRecord("ambrelo.bol", n, d);
    }
    program->runProgram = [this](const std::string& line) {
        pdfLines.push_back(line);
        return vb::ProcessStatus{};
    };
    window().bottone[ambemx::bottoneRicarica].click();
    runDefinitive();
    EXPECT_EQ(pdfLines.size(), 6u);
    EXPECT_EQ(shown(MsgIcon::Information), "");
}

// Forty customers with an e-mail address and no mail settings, one of whose DDT comes to
// nothing: the cause is said once with the forty invoices' numbers, and the DDT marked invoiced
// without an invoice first, apart from it.
TEST_F(RunPdfs, ACauseOfManyInvoicesIsSaidOnceAndADdtMarkedWithoutAnInvoiceFirst)
{
    std::string numbers;
    for (long n = 3; n <= 41; ++n) {
        putCustomer(n, "CLIENTE " + std::to_string(n),
                    [](amb::records::RecCliente& c) { c.email = "cliente@example.it"; });
        putDdt(n, static_cast<int16_t>(10 + n), n, {row("VITE", "1", "10")});
    }
    putCustomer(42, "CLIENTE 42",
                [](amb::records::RecCliente& c) { c.email = "cliente@example.it"; });
    putDdt(42, 25, 42, {row("SOLO TESTO", "1", "0")});
    for (int k = 28; k <= 67; ++k)
        numbers += (numbers.empty() ? "" : ", ") + std::to_string(k);
    runMailing();
    ASSERT_EQ(pdfLines.size(), 41u);
    EXPECT_EQ(shown(MsgIcon::Exclamation),
              "Documento di trasporto n. 25 del 05/03/2015 (CLIENTE 42): segnato come fatturato "
              "senza fattura, perché il suo importo è zero.\n"
              "\n" +
                  notMailed(numbers));
    EXPECT_EQ(ddt(42).fatturato, 1);
}

// The mail server does not take the invoices' mail (nothing listens on its port, or it refuses
// the recipient): the PDF program, the real one, shows no box of its own for each invoice, and
// the run's end names every invoice not mailed, with the cause once.
TEST_F(RunPdfs, AMailTheServerDoesNotTakeIsSaidOnceAtTheRunsEndForEveryInvoice)
{
    AMB_NEED(ambtest::missingPythonModule("aiosmtpd", "python3-aiosmtpd"));
    ambtest::SmtpServer rejecting(root() + "/server",
                                  ambtest::SmtpServerOptions::withMode("reject-rcpt"));
    ASSERT_TRUE(rejecting.started());
    const int closed = ambtest::closedLoopbackPort();
    putCustomer(3, "VERDI SNC", [](amb::records::RecCliente& c) { c.email = "verdi@example.it"; });
    putDdt(3, 14, 3, {row("BULLONE", "1", "30")});
    struct Case
    {
        int port;
        std::string cause;
    };
    const Case cases[] = {
        {closed,
         "Il server 127.0.0.1 non accetta connessioni sulla porta " + std::to_string(closed) + "."},
        {rejecting.port(), "Il server ha rifiutato il destinatario: 550 5.1.1 Utente sconosciuto."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        const KeptFiles before = keep({"ambrelo.tot", "ambrelo.bol", "ambrelo.fte", "ambrelo.f2e"});
        amb::mail::MailSettings settings;
        settings.displayName = "Azienda di prova";
        settings.senderAddress = "info@azienda.it";
        settings.server = "127.0.0.1";
        settings.port = std::to_string(c.port);
        vb::Err err;
        ASSERT_TRUE(amb::mail::scriviposta(err, install(), settings));
        host.clearMessages();
        startProgram();
        program->runProgram = [this](const std::string& line) {
            pdfLines.push_back(line);
            ambxpdf::Program pdf(host, install(),
                                 line.substr(amb::launch::programPath("ambxpdf").size() + 1));
            vb::ProcessStatus s;
            s.exitCode = pdf.run();
            return s;
        };
        window().numcop.setText("1");
        window().definitivo.setValue(forms::CheckBox::Checked);
        window().postael.setValue(forms::CheckBox::Checked);
        runDefinitive();
        ASSERT_EQ(pdfLines.size(), 3u * (&c - cases + 1));
        for (const auto& m : host.messages())
            EXPECT_EQ(m.text.find("Invio e-mail non riuscito"), std::string::npos) << m.text;
        EXPECT_EQ(shown(MsgIcon::Exclamation),
                  "Fattura n. 27 (ROSSI SRL). Il cliente non ha un indirizzo e-mail: il documento "
                  "non sarà inviato per posta elettronica.\n"
                  "Fatture n. 28, 29: non inviate per posta elettronica. " +
                      c.cause + "\n");
        EXPECT_FALSE(exists(amb::report::mailReportPath(install())));
        program.reset();
        putBack(before);
    }
}

// A printer that cannot print stops no copy, invoice or PDF of the run and is said once, at its
// end, naming the invoices it did not print: by number in a definitive run, by customer in a
// trial run.
TEST_F(RunPdfs, APrinterThatCannotPrintIsSaidOnceAtTheRunsEndNamingTheInvoices)
{
    struct Case
    {
        bool definitive;
        std::string said;
    };
    const std::string cause =
        ": non stampate. Impossibile stampare: la stampante ha rifiutato la pagina 1.\n";
    // The trial run first: the definitive run answers its questions from then on.
    const Case cases[] = {{false, "Fatture dei clienti ROSSI SRL, BIANCHI SPA" + cause},
                          {true, "Fatture n. 27, 28" + cause}};
    host.refusePage(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.definitive);
        const KeptFiles before = keep({"ambrelo.tot", "ambrelo.bol", "ambrelo.fte", "ambrelo.f2e"});
        host.clearMessages();
        pdfLines.clear();
        startWritingPdfs();
        window().numcop.setText("2");
        const size_t jobs = host.printJobs().size();
        if (c.definitive) {
            runDefinitive();
        } else {
            host.answerNext(forms::MsgResult::Yes, confirmation);
            window().bottone[ambemx::bottoneAvvia].click();
        }
        EXPECT_EQ(host.printJobs().size() - jobs, 4u); // two copies of each invoice
        EXPECT_EQ(pdfLines.size(), 2u);
        EXPECT_EQ(shown(MsgIcon::Exclamation), c.said);
        program.reset();
        putBack(before);
    }
}

// A trial run writes every invoice over the one PDF of no number: it says once where it went.
TEST_F(RunPdfs, ATrialRunSaysOnceWhereItsPdfOfNoNumberWent)
{
    startWritingPdfs();
    host.answerNext(forms::MsgResult::Yes, confirmation);
    window().bottone[ambemx::bottoneAvvia].click();
    ASSERT_EQ(pdfLines.size(), 2u);
    EXPECT_EQ(shown(MsgIcon::Information),
              forms::fileCreato(install().resolve("C:\\ftr0.pdf")) + ".\n");
}

// The PDF settings keep no path (their switch off): the invoice keeps its PDF's path all the
// same, as an issued one does, so the list marks it and opens it, and so does the editor.
TEST_F(RunPdfs, TheListAndTheEditorFindThePdfTheRunMade)
{
    startWritingPdfs();
    runDefinitive();
    program.reset();
    const amb::records::RecFattura2 s = readRecord<amb::records::RecFattura2>("ambrelo.f2e", 1);
    EXPECT_EQ(vb::trim(s.percorsopdf), "\\ftr27.pdf");
    const std::string pdf = install().resolve("\\ftr27.pdf");
    ASSERT_TRUE(std::filesystem::exists(pdf));

    writeText(install().programFile("ambrelo.prg"), {"=FTE", "=EMF"});
    std::unique_ptr<ambfte::Program> issued;
    ambtest::startModule(issued, host, install(), {}, ambtest::Messages::Acknowledged);
    ambfte::Ambfte& list = issued->ambfte();
    EXPECT_EQ(list.elenco.textMatrix(1, 2), "27");
    EXPECT_EQ(list.elenco.textMatrix(1, 7), "PDF");
    list.elenco.userClickCell(1, 7);
    ASSERT_EQ(host.opened().size(), 1u);
    EXPECT_EQ(host.opened()[0], pdf);

    list.elenco.userClickCell(1, 2);
    ambfte::Ambftea& editor = issued->ambftea();
    ASSERT_TRUE(editor.visible());
    EXPECT_EQ(editor.pdf.caption(), "\\ftr27.pdf");
    editor.bottone[3].click();
    host.clearMessages();
    editor.command3d2[1].click();
    EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
    ASSERT_EQ(host.opened().size(), 2u);
    EXPECT_EQ(host.opened()[1], pdf);
}

} // namespace
