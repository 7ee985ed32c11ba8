// The older PDF program run on the headless host: its command line, the mail text, the checks
// that stop it (each said, with exit status 1), the mail by the older header set, and two
// programs started at once.

#include "pdf/ambypdf/ambypdf_window.h"
#include "pdf/ambypdf/program.h"

#include "common/mail/tests/mail_fixture.h"
#include "common/report/pdf_output.h"
#include "common/report/print_file.h"
#include "pdf/ambxpdf/writer/tests/pdf_tools.h"
#include "pdf/ambypdf/tests/expected_pdf.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/smtp_server.h"
#include "platform/testing/watched_folder.h"
#include "platform/vb/files.h"
#include "platform/vb/process.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves this declaration to the program. It stands outside the unnamed namespace, where it
// would name a different variable.
extern char** environ;

namespace {

using ambtest::SmtpServer;

std::string printFileText(const std::string& header, const std::string& text)
{
    // One text record of eleven lines at 20 mm, 20 mm, followed by a page end, the 9 with its ten
    // blank lines. The text is put in as it is, so a line break in it would shift every value
    // after it.
    return header + "\r\n3\r\n 20 \r\n 20 \r\n 0 \r\n 0 \r\n 10 \r\n 0 \r\n" + text +
           "\r\nArial\r\n 0 \r\n 0 \r\n9\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
}

// Runs the whole program inside the test process, on a host without a screen, and keeps what the
// last run left for the test to look at.
class OlderPdfProgram : public mailtest::MailTest
{
protected:
    void SetUp() override
    {
        // The base class goes first: root(), install() and the settings path used below belong to
        // the installation it prepares.
        mailtest::MailTest::SetUp();
        // The host answers message boxes by itself, so a run that has something to say comes back
        // instead of waiting for a click.
        host.setAutoAcknowledge(true);
        vb::Err err;
        // The folder of the default PDF. The test with the link takes it away again.
        ASSERT_TRUE(vb::makeFolders(err, root() + "/ambwin/rto"));
        reset();
    }

public:
    // For the table of cases, whose rows prepare the fixture they are given.
    using ambtest::InstallationTest::writeBytes;
    using mailtest::MailTest::emlPath;
    // The print file and the mail settings every case starts from.
    void reset()
    {
        // Both files are written anew, so a case that spoiled or removed either does not affect
        // the next one.
        writeBytes(rto(), printFileText("#FILEFORMAT=ZUL-RTO", "Elenco clienti"));
        writeSettings({"conto", "Azienda di prova", "info@azienda.it", "127.0.0.1"});
    }

    // Resolved through the same installation the program is given, so the test and the command
    // line's "c:\ambdoc.rto" mean one file.
    std::string rto() const { return install().resolve("c:\\ambdoc.rto"); }
    std::string defaultPdf() const { return root() + "/ambwin/rto/ambdoc.pdf"; }
    void writeSettings(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& l : lines)
            text += l + "\r\n";
        writeBytes(emlPath(), text);
    }

protected:
    // Each call builds a new Program, so nothing carries over from the run before. The results are
    // copied out because the program ends with the call; they are overwritten on a failed run too.
    int run(const std::string& line, int port = 25)
    {
        ambypdf::Program p(host, install(), line);
        // The date, the timeouts and the port have to be set before run(), which does all the
        // work.
        p.setFixedCreationDate(ypdftest::fixedDate);
        p.setSmtpTimeouts(2, 2);
        p.setSmtpPort(port);
        const int code = p.run();
        subject = p.subject();
        body = p.body();
        pdfPath = p.pdfPath();
        replies = p.serverReplies();
        return code;
    }

    ambtest::HeadlessHost host;
    std::string subject, body, pdfPath;
    std::vector<std::string> replies;
};

TEST_F(OlderPdfProgram, ThreeFieldsWriteTheDefaultPdfAndMailNobody)
{
    // The third field is the recipient " ***": nothing to mail, the PDF path stays empty.
    EXPECT_EQ(run("***,c:\\ambdoc.rto, ***"), 0);
    EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
    // The program reports its default path in the Windows form, while the file is looked for below
    // the root.
    EXPECT_EQ(pdfPath, "\\ambwin\\rto\\ambdoc.pdf");
    EXPECT_TRUE(exists(defaultPdf()));
}

TEST_F(OlderPdfProgram, PrintFileIsConvertedAndLeftInPlace)
{
    // A path of the host system is accepted in the command line beside those with a drive letter.
    const std::string pdf = root() + "/elenco.pdf";
    EXPECT_EQ(run("***,c:\\ambdoc.rto," + pdf + ", ***"), 0);
    EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
    EXPECT_TRUE(exists(pdf));
    EXPECT_TRUE(exists(rto()));
    // The content stream is not compressed, so the text can be searched for in the bytes of the
    // file.
    EXPECT_NE(readBytes(pdf).find("(Elenco clienti) Tj"), std::string::npos);
    if (ambtest::useTool("qpdf")) {
        const pdftest::ToolResult check = pdftest::run("qpdf --check " + pdftest::quote(pdf));
        EXPECT_EQ(check.exitCode, 0) << check.output;
    }
}

TEST_F(OlderPdfProgram, EveryWayOutWithoutAPdfSaysWhyAndEndsWithOne)
{
    struct Case
    {
        const char* what;
        // A test body belongs to a class derived from the fixture, and C++ does not let it reach
        // protected members through a reference to the fixture itself. The rows therefore call
        // public ones.
        std::function<void(OlderPdfProgram&)> prepare;
        std::string line;
        const char* message;
    };
    const std::string pdf = root() + "/x.pdf";
    // The mail settings are checked even when "***" asks for no mail, and three lines are as bad
    // as no file. The header must match to the last character: one more blank, or the landscape
    // form, is refused. A line without commas is all recipient, so it names no print file.
    const Case cases[] = {
        {"mail settings of three lines, no mail asked",
         [](OlderPdfProgram& t) {
             t.writeSettings({"conto", "Azienda", "info@azienda.it"});
         },
         "***,c:\\ambdoc.rto," + pdf + ",***",
         "Non sono stati definiti i parametri di posta elettronica"},
        {"no mail settings", [](OlderPdfProgram& t) { std::filesystem::remove(t.emlPath()); },
         "***,c:\\ambdoc.rto," + pdf + ",***",
         "Non sono stati definiti i parametri di posta elettronica"},
        {"landscape header",
         [](OlderPdfProgram& t) {
             t.writeBytes(t.rto(), printFileText("#FILEFORMAT=ZUL-RTO-O", "x"));
         },
         "***,c:\\ambdoc.rto," + pdf + ",***", "non è una stampa verticale"},
        {"header followed by a blank",
         [](OlderPdfProgram& t) {
             t.writeBytes(t.rto(), printFileText("#FILEFORMAT=ZUL-RTO ", "x"));
         },
         "***,c:\\ambdoc.rto," + pdf + ",***", "non è una stampa verticale"},
        {"empty print file", [](OlderPdfProgram& t) { t.writeBytes(t.rto(), ""); },
         "***,c:\\ambdoc.rto," + pdf + ",***", "non è una stampa verticale"},
        {"no print file", [](OlderPdfProgram&) {}, "***,c:\\nessuno.rto," + pdf + ",***",
         "il file di stampa c:\\nessuno.rto non esiste"},
        {"a PDF folder that is not there", [](OlderPdfProgram&) {},
         "***,c:\\ambdoc.rto," + root() + "/manca/x.pdf,***", "/manca/x.pdf"},
        {"no command line", [](OlderPdfProgram&) {}, "", "non indica il file di stampa"},
        {"a text without commas", [](OlderPdfProgram&) {}, "eliminaazienda",
         "non indica il file di stampa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes what the previous row prepared. The messages are cleared as well, because exactly
        // one is expected from each run.
        reset();
        host.clearMessages();
        c.prepare(*this);
        EXPECT_EQ(run(c.line), 1);
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_NE(host.lastMessage().text.find(c.message), std::string::npos)
            << host.lastMessage().text;
        EXPECT_EQ(host.lastMessage().title, "Attenzione");
        EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Critical);
        // The rows share this path, so the check shows that no run up to here has left a PDF.
        EXPECT_FALSE(exists(pdf));
        EXPECT_FALSE(exists(root() + "/manca/x.pdf"));
    }
}

// The default PDF's folder \ambwin\rto a link to a folder of the person's: no PDF is made
// there, said; nothing of the person's folder is opened or written.
TEST_F(OlderPdfProgram, ADefaultPdfFolderThatIsALinkGetsNoPdfAndNothingOfWhereItPoints)
{
    namespace fs = std::filesystem;
    const std::string person = root() + "/casa/.ssh";
    fs::create_directories(person);
    writeBytes(person + "/ambdoc.pdf", "SEGRETO");
    // The folder made in SetUp has to go before a link can take its name.
    fs::remove_all(root() + "/ambwin/rto");
    fs::create_directory_symlink(person, root() + "/ambwin/rto");
    // The watch begins after the test has written its own file there, so that this writing is not
    // reported.
    ambtest::WatchedFolder watched(person);
    ASSERT_TRUE(watched.watching());
    EXPECT_EQ(run("***,c:\\ambdoc.rto, ***"), 1);
    ASSERT_EQ(host.messages().size(), 1u);
    // Position 0 means that the message begins with this text; the rest of it is free.
    EXPECT_EQ(host.lastMessage().text.rfind(ambypdf::msgNoPdf, 0), 0u) << host.lastMessage().text;
    // Asked before the file is read below, since the test's own reading opens it in the watched
    // folder.
    EXPECT_EQ(watched.touched(), std::vector<std::string>{});
    EXPECT_EQ(readBytes(person + "/ambdoc.pdf"), "SEGRETO");
}

TEST_F(OlderPdfProgram, PrintFileCutShortGivesItsFirstPagesAndSaysSo)
{
    // The added CR LF is an empty line where the next kind is expected, and it ends the reading.
    // The second call has an empty header, whose CR LF substr(2) takes off, so its record would be
    // sound if it were reached.
    writeBytes(rto(), printFileText("#FILEFORMAT=ZUL-RTO", "Prima pagina") + "\r\n" +
                          printFileText("", "Seconda").substr(2));
    const std::string pdf = root() + "/a.pdf";
    // A document cut short counts as made: the exit status is 0, and the message is the sign that
    // pages are missing.
    EXPECT_EQ(run("***,c:\\ambdoc.rto," + pdf + ",***"), 0);
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.lastMessage().text.find(ambypdf::msgPdfCutShort), std::string::npos)
        << host.lastMessage().text;
    const std::string bytes = readBytes(pdf);
    EXPECT_NE(bytes.find("(Prima pagina) Tj"), std::string::npos);
    EXPECT_EQ(bytes.find("(Seconda) Tj"), std::string::npos);
}

TEST_F(OlderPdfProgram, MailTextGivesSubjectAndBody)
{
    // The first line becomes the subject, the rest the body with its CR LF kept.
    writeBytes(root() + "/testo.txt", "Elenco di oggi\r\nBuongiorno,\r\nin allegato l'elenco.\r\n");
    EXPECT_EQ(run(root() + "/testo.txt,c:\\ambdoc.rto," + root() + "/a.pdf,***"), 0);
    EXPECT_EQ(subject, "Elenco di oggi");
    EXPECT_EQ(body, "Buongiorno,\r\nin allegato l'elenco.\r\n");
    // No text file: nothing to say, empty subject and body.
    EXPECT_EQ(run("c:\\manca.txt,c:\\ambdoc.rto," + root() + "/a.pdf,***"), 0);
    EXPECT_EQ(subject, "");
    EXPECT_EQ(body, "");
    // Covers both runs, as the messages are not cleared between them.
    EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
}

TEST_F(OlderPdfProgram, PdfIsMailedWithTheOlderHeaders)
{
    AMB_NEED(ambtest::missingPythonModule("aiosmtpd", "python3-aiosmtpd"));
    SmtpServer server(root() + "/server");
    ASSERT_TRUE(server.started());
    // A line with a single dot ends a message in SMTP. Sent without doubling it, the text would
    // stop there, and "saluti" and the attachment would be lost.
    writeBytes(root() + "/testo.txt", "Elenco di oggi\r\nBuongiorno,\r\n.\r\nsaluti\r\n");
    const std::string pdf = root() + "/elenco.pdf";
    // The blank before the address is the caller's and goes.
    EXPECT_EQ(
        run(root() + "/testo.txt,c:\\ambdoc.rto," + pdf + ", rossi@example.com", server.port()), 0);
    EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
    // The message has to have arrived before its details and files are read.
    ASSERT_TRUE(server.waitForMessages(1));
    auto info = server.info(1);
    EXPECT_EQ(info["rcpt"], "rossi@example.com");
    EXPECT_EQ(info["mail_from"], "info@azienda.it");
    EXPECT_EQ(info["subject"], "Elenco di oggi");
    const std::string eml = server.file(1, "eml");
    // From, To with its blank, Subject: nothing else.
    EXPECT_EQ(eml.find("Date:"), std::string::npos) << eml;
    EXPECT_EQ(eml.find("MIME-Version"), std::string::npos) << eml;
    EXPECT_NE(eml.find("From: Azienda di prova <info@azienda.it>"), std::string::npos) << eml;
    EXPECT_NE(eml.find("To: <rossi@example.com> "), std::string::npos) << eml;
    // The attachment as decoded on the server's side must equal the PDF on disk byte for byte,
    // which checks the encoding and the sending together.
    const std::string sent = server.file(1, "uu-elenco.pdf");
    EXPECT_EQ(sent, readBytes(pdf));
    ASSERT_FALSE(replies.empty());
    // 220 is the greeting of an SMTP server, so the replies are kept from the start of the
    // connection.
    EXPECT_EQ(replies.front().substr(0, 3), "220");
}

TEST_F(OlderPdfProgram, FailedMailSaysWhyAndWhereThePdfIs)
{
    AMB_NEED(ambtest::missingPythonModule("aiosmtpd", "python3-aiosmtpd"));
    SmtpServer rejecting(root() + "/server", ambtest::SmtpServerOptions::withMode("reject-rcpt"));
    ASSERT_TRUE(rejecting.started());
    const std::string pdf = root() + "/elenco.pdf";
    struct Case
    {
        std::string recipient;
        const char* cause;
    };
    // The first recipient is refused by the server, the other two by the program itself. The empty
    // one is not the "***" that asks for no mail, so it is treated as an address.
    const Case cases[] = {
        {"rossi@example.com", "il server ha rifiutato il destinatario"},
        // A fifth field stays in the recipient, which is then no one mailbox: refused before
        // anything leaves.
        {"rossi@example.com,bianchi@example.com",
         "Indirizzo e-mail non valido: rossi@example.com,bianchi@example.com"},
        {"", "Indirizzo e-mail non valido"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipient);
        host.clearMessages();
        EXPECT_EQ(run("***,c:\\ambdoc.rto," + pdf + "," + c.recipient, rejecting.port()), 1);
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_NE(host.lastMessage().text.find(c.cause), std::string::npos)
            << host.lastMessage().text;
        // The exit status is 1 although the PDF was made, so the message has to say where to find
        // it.
        EXPECT_NE(host.lastMessage().text.find("il PDF è stato salvato in " + pdf),
                  std::string::npos);
        EXPECT_TRUE(exists(pdf));
    }
    // Checked once after all the rows: none of them may have delivered a message.
    EXPECT_EQ(rejecting.messageCount(), 0);
}

TEST(AmbypdfWindow, LaidOut)
{
    ambtest::HeadlessHost host;
    forms::Application app(host);
    ambypdf::AmbypdfWindow window(app);
    app.start();
    window.show();
    EXPECT_EQ(window.caption(), "Ambrelo DRUMO per Windows");
    // An entry in the list lets the layout be checked with a reply shown.
    window.List1.addItem("250 OK");
    EXPECT_EQ(ambtest::layoutFaults(window), std::vector<std::string>{});
}

// Two report programs start the PDF program at once, each on its own print file and PDF:
// each PDF is whole and holds its own printout.
TEST_F(OlderPdfProgram, TwoProgramsAtOnceEachGetTheirOwnPdf)
{
    const std::string program = std::string(AMB_TEST_BIN_DIR) + "/ambypdf";
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    std::string lines;
    // These 400 records come after the page end of printFileText, so they form a second page,
    // which the end of the file closes.
    for (int i = 0; i < 400; ++i)
        lines += "3\r\n 20 \r\n 20 \r\n 0 \r\n 0 \r\n 10 \r\n 0 \r\nRiga\r\nArial\r\n 0 \r\n 0 "
                 "\r\n";
    std::vector<pid_t> pids;
    // Both programs are started in this loop and waited for in the next; waiting here would run
    // them one after the other.
    for (const char* name : {"primo", "secondo"}) {
        writeBytes(root() + "/" + name + ".rto",
                   printFileText("#FILEFORMAT=ZUL-RTO", std::string("Stampa ") + name) + lines);
        std::vector<std::string> env = {"AMBWIN_ROOT=" + root(), "QT_QPA_PLATFORM=offscreen",
                                        "XDG_CONFIG_HOME=" + root() + "/config"};
        // The rest of the environment is passed on, without the three variables set above: with a
        // name present twice, it would not be certain which value the program sees.
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string v = *e;
            if (v.rfind("AMBWIN_ROOT=", 0) != 0 && v.rfind("QT_QPA_PLATFORM=", 0) != 0 &&
                v.rfind("XDG_CONFIG_HOME=", 0) != 0)
                env.push_back(v);
        }
        // The pointers lead into the strings of env, so they are taken once that list is complete:
        // a later push_back could move the strings. posix_spawn needs the null pointer at the end.
        std::vector<char*> envp;
        for (std::string& v : env)
            envp.push_back(v.data());
        envp.push_back(nullptr);
        std::string arg = "***," + root() + "/" + name + ".rto," + root() + "/" + name + ".pdf,***";
        // No shell takes part, so the commas and asterisks reach the program as one argument,
        // unchanged.
        char* argv[] = {const_cast<char*>(program.c_str()), arg.data(), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);
        pids.push_back(pid);
    }
    for (const pid_t pid : pids) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // The exit status on the next line has a meaning only for a program that ended by itself
        // and not by a signal.
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    for (const char* name : {"primo", "secondo"}) {
        SCOPED_TRACE(name);
        const std::string pdf = root() + "/" + name + ".pdf";
        const std::string bytes = readBytes(pdf);
        EXPECT_NE(bytes.find(std::string("(Stampa ") + name + ") Tj"), std::string::npos);
        // Looks for the other program's title: a print file or PDF shared by mistake would show it
        // here.
        EXPECT_EQ(bytes.find(std::string("(Stampa ") + (name[0] == 'p' ? "secondo" : "primo")),
                  std::string::npos);
        // The last six bytes are the end mark with its CR, so the file was written to its end.
        EXPECT_EQ(bytes.substr(bytes.size() - 6), "%%EOF\r");
        if (ambtest::useTool("qpdf")) {
            EXPECT_EQ(pdftest::run("qpdf --check " + pdftest::quote(pdf)).exitCode, 0);
        }
    }
}

// A report program starting the PDF program in its place: the installed "ambxpdf" is this
// program under that name.
TEST_F(OlderPdfProgram, ReportProgramStartsItInAmbxpdfsPlace)
{
    const std::string bin = root() + "/bin";
    std::filesystem::create_directories(bin);
    // The link carries the name the report program starts; what runs is the program under test.
    std::filesystem::create_symlink(std::string(AMB_TEST_BIN_DIR) + "/ambypdf", bin + "/ambxpdf");
    {
        vb::Err err;
        // The print file is written by the report side's own code and replaces the one from
        // reset(), so its records are read here as reports write them. It is closed before the PDF
        // program reads it.
        amb::report::PrintFile rto(err);
        ASSERT_TRUE(rto.open(install().resolve("c:\\ambdoc.rto"), 1));
        rto.write(amb::report::textRecord(20, 30, 0, 10, 0, "Elenco agenti", "Arial", 1, 0));
        rto.pageEnd();
        ASSERT_TRUE(rto.close());
    }
    // Sets a variable for the life of the object and then puts the earlier state back, also when
    // an ASSERT leaves the test early.
    struct Environment
    {
        std::string name, old;
        bool had;
        Environment(const char* n, const std::string& value) : name(n)
        {
            const char* o = std::getenv(n);
            // A variable that was not set is removed at the end, not left set to an empty text.
            had = o != nullptr;
            // Copied before setenv, which may make the pointer from getenv invalid.
            old = had ? o : "";
            ::setenv(n, value.c_str(), 1);
        }
        ~Environment()
        {
            if (had)
                ::setenv(name.c_str(), old.c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    } rootVar("AMBWIN_ROOT", root()), platformVar("QT_QPA_PLATFORM", "offscreen");

    forms::Application app(host);
    app.start();
    vb::Launcher launcher(install(), bin);
    // The launcher is given the folder with the link, and the program it starts inherits the two
    // variables set above, which lead it to this test's installation.
    const bool made = amb::report::startPdfProgram(
        app, install(), [&](const std::string& line) { return launcher.run(line); },
        "C:", "agenti.pdf");
    EXPECT_TRUE(made) << host.lastMessage().text;
    const std::string pdf = install().resolve("C:\\agenti.pdf");
    // The drive and the name passed apart must come together as C:\agenti.pdf.
    ASSERT_TRUE(exists(pdf));
    EXPECT_NE(readBytes(pdf).find("(Elenco agenti) Tj"), std::string::npos);
    // The record asks for bold Arial at 10 points, and bold Arial has the key Fnt2.
    EXPECT_NE(readBytes(pdf).find("/Fnt2 10 Tf"), std::string::npos);
}

} // namespace
