// The mail settings page on the Qt host, as a person uses it: typed, then closed by its close
// box, and found again at the next start.
#include "assistance/ambfass/messages.h"
#include "assistance/ambfass/program.h"

#include "common/mail/password.h"
#include "common/mail/tests/mail_fixture.h"
#include "common/service/tests/service_site.h"

#include "platform/testing/outside_tools.h"
#include "platform/testing/smtp_server.h"

#include "platform/qt/tests/test_qt_host.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace {

// Every program in a test runs on the fixture's one host and one installation, so a second Program
// built in the same test finds the files that the first one wrote. That is how these tests play a
// restart.
class MailSettingsPageQt : public mailtest::MailTest
{
protected:
    // Gives back null, with a failure recorded, when the host has no window for the program. A
    // function that returns a value cannot use the ASSERT macros, so each caller must test the
    // result itself before going on.
    QWidget* startAndShow(ambfass::Program& program)
    {
        program.start();
        QWidget* window = host.window(program.main());
        EXPECT_NE(window, nullptr);
        if (window == nullptr)
            return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        // Without an active window QApplication::focusWidget() is null, and the typing that
        // follows the focus would have no target.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }

    // As a member of the fixture it is built before the programs of the test body and destroyed
    // after them.
    qthost::testing::TestQtHost host;
};

TEST_F(MailSettingsPageQt, TypedSettingsAreKeptWhenTheWindowIsClosed)
{
    {
        // The inner block destroys this program before the file is read, so the second one below
        // starts with nothing of it left in memory.
        ambfass::Program program(host, install(), "009");
        QWidget* window = startAndShow(program);
        ASSERT_NE(window, nullptr);
        auto* name = qobject_cast<QLineEdit*>(host.widget(program.main().Text1[0]));
        auto* password = qobject_cast<QLineEdit*>(host.widget(program.main().Text1[3]));
        ASSERT_NE(name, nullptr);
        ASSERT_NE(password, nullptr);
        // Only the display is masked: the control still holds the typed text, which the second
        // start reads back through text().
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClicks(name, "Rossi Srl");
        // Enter moves on to the sender's address.
        QTest::keyClick(name, Qt::Key_Return);
        // Typed into whichever widget has the focus, not into a named field. The address reaches
        // its line of the file only if Enter really moved the focus on.
        QTest::keyClicks(QApplication::focusWidget(), "info@rossi.it");
        QTest::mouseClick(password, Qt::LeftButton);
        QTest::keyClicks(password, "segreto");
        // No save button is pressed anywhere in this test: closing the window is what has to write
        // the settings.
        window->close();
        QApplication::processEvents();
        EXPECT_TRUE(program.app().quitting());
    }
    const std::vector<std::string> lines = readText(emlPath());
    // Fatal, because the checks below index the lines up to 7.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[1], "Rossi Srl");
    EXPECT_EQ(lines[2], "info@rossi.it");
    // The order of the file is not that of the fields: the password is typed in Text1[3] and kept
    // in the line with index 7.
    EXPECT_TRUE(amb::mail::isProtected(lines[7]));
    // The raw bytes of the whole file are searched, so the typed password may not turn up in
    // another line either.
    EXPECT_EQ(readBytes(emlPath()).find("segreto"), std::string::npos);

    ambfass::Program again(host, install(), "009");
    ASSERT_NE(startAndShow(again), nullptr);
    EXPECT_EQ(again.main().Text1[0].text(), "Rossi Srl");
    // The protection has to be reversible: the file holds no plain password, yet the field must
    // show the same text again.
    EXPECT_EQ(again.main().Text1[3].text(), "segreto");
    again.app().quit();
}

TEST_F(MailSettingsPageQt, AnUpdateRunDownloadsTheSignedFilesAndRecordsThem)
{
    AMB_NEED_TOOLS("openssl", ambtest::systemPython);
    const servicetest::Signer signer(root() + "/bin");
    const servicetest::HttpsSite site(root() + "/sito", root() + "/cert");
    ASSERT_TRUE(site.started());
    ASSERT_TRUE(servicetest::useSite(install(), site, "AMB-0042"));
    // The notice goes nowhere: its failure is told with the outcome.
    writeText(emlPath(), {"", "Rossi", "info@rossi.it", "127.0.0.1",
                          std::to_string(ambtest::closedLoopbackPort()), "0"});
    // The layout is by columns. The destination starts after 33 characters and its 18 characters
    // plus 22 blanks fill a field of 40; another 40 blanks follow, so the description starts after
    // 113 characters. A changed path needs its blanks counted again.
    const std::string line = "101D20240306 /agg33/amb101.lha   \\ambwin\\amb101.lha" +
                             std::string(22 + 40, ' ') + "Nuove stampe";
    site.put("/agg33/ambrelo.txt", line + "\r\n", signer);
    site.put("/agg33/amb101.lha", "pacchetto 101", signer);
    // It lies in the folder given to setExecutablesFolder below, so an ambrelo looked for there is
    // this one, which records its arguments.
    ambtest::writeRecordingProgram(root() + "/bin", "ambrelo", root() + "/ambrelo.args");

    std::vector<std::string> asked;
    // Every box is answered yes and its text is added to asked, so asked.back() is the latest
    // message.
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambfass::Program program(host, install(), "001");
    program.setExecutablesFolder(root() + "/bin");
    // Kept small, because the notice goes to a port where nothing listens.
    program.setSmtpTimeouts(2, 2);
    ASSERT_NE(startAndShow(program), nullptr);
    QWidget* latest = host.widget(program.main().command4);
    ASSERT_NE(latest, nullptr);
    EXPECT_TRUE(latest->isVisible());
    QTest::mouseClick(latest, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(program.app().quitting());
    // The package lands where the third column of its line says: \ambwin\amb101.lha under the
    // installation's root.
    EXPECT_EQ(readBytes(root() + "/ambwin/amb101.lha"), "pacchetto 101");
    // The recorded line is the list's line without its description, filled with blanks to 80
    // characters: 33 up to the destination, 18 of destination and 29 blanks.
    EXPECT_EQ(readBytes(root() + "/ambwin/Ambrelo.agg"),
              "101D20240306 /agg33/amb101.lha   \\ambwin\\amb101.lha" + std::string(29, ' ') +
                  "\r\n");
    // Calling back() on an empty vector is undefined, so this check has to be fatal.
    ASSERT_FALSE(asked.empty());
    // rfind with position 0 matches at the start only. The message must open with the success of
    // the download and tell the failed notice after it: a notice that cannot be sent does not undo
    // the update.
    EXPECT_EQ(asked.back().rfind(ambfass::msgFetchedPackages, 0), 0u) << asked.back();
    EXPECT_NE(asked.back().find("Avviso al centro di assistenza non inviato"), std::string::npos)
        << asked.back();
}

// The update list as the Internet menu's check shows it: the new updates first, then every
// update once the person picks that option; closing the window takes the list file away.
TEST_F(MailSettingsPageQt, TheUpdateListShowsTheNewUpdatesThenAllOfThem)
{
    AMB_NEED_TOOLS("openssl", ambtest::systemPython);
    const servicetest::Signer signer(root() + "/bin");
    const servicetest::HttpsSite site(root() + "/sito", root() + "/cert");
    ASSERT_TRUE(site.started());
    ASSERT_TRUE(servicetest::useSite(install(), site, "AMB-0042"));
    // Shared by the served list and the record of fetched files, so that the two agree on number,
    // date and paths.
    const std::string fetched = "101D20240306 /agg33/amb101.lha   \\ambwin\\amb101.lha";
    site.put("/agg33/ambrelo.txt",
             fetched + std::string(22 + 40, ' ') + "Nuove stampe\r\n" +
                 "102F20240308 /agg33/fte.dat      \\ambwin\\ambwin\\fte.dat" +
                 std::string(18 + 40, ' ') + "Fatture\r\n",
             signer);
    // The first was fetched on its date: only the second is new.
    writeBytes(root() + "/ambwin/Ambrelo.agg", fetched + std::string(29, ' ') + "\r\n");

    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambfass::Program program(host, install(), "005");
    program.setExecutablesFolder(root() + "/bin");
    QWidget* window = startAndShow(program);
    ASSERT_NE(window, nullptr);
    auto* list = qobject_cast<QListWidget*>(host.widget(program.main().List1));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    // Reads the widget anew at each call, since choosing the other option changes its rows.
    const auto lines = [list] {
        std::vector<std::string> v;
        for (int i = 0; i < list->count(); ++i)
            v.push_back(list->item(i)->text().toStdString());
        return v;
    };
    // Each update takes three rows: date and title, description, and an empty one. The date
    // 20240308 of the list is shown as 08/03/2024.
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           "08/03/2024 Programma Ambrelo gestione aziendale: modulo Emissione fatture",
                           "Fatture", ""}));
    auto* all = qobject_cast<QRadioButton*>(host.widget(program.main().Option1[0]));
    ASSERT_NE(all, nullptr);
    QTest::mouseClick(all, Qt::LeftButton);
    QApplication::processEvents();
    // Two updates of three rows each make 6. The older one, hidden until now, comes first, as in
    // the served list.
    ASSERT_EQ(lines().size(), 6u);
    EXPECT_EQ(lines()[0],
              "06/03/2024 Programma Ambrelo gestione aziendale: modulo Gestione archivio clienti");
    EXPECT_EQ(lines()[1], "Nuove stampe");
    QTest::mouseClick(host.widget(program.main().b_fine), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(program.app().quitting());
    EXPECT_FALSE(exists(root() + "/ambwin/Ambrelo.lst"));
    // The boxes are collected only to prove that this run shows none.
    EXPECT_TRUE(asked.empty());
}

// A new user, against a local mail server: the mail settings typed on their page and tried with
// the test message, then a call-back request typed and sent, then the company's archives sent
// zipped; each run as the main program starts it, through the window's own widgets.
TEST_F(MailSettingsPageQt, ANewUserSendsATestMailACallBackRequestAndTheArchivesZipped)
{
    AMB_NEED(ambtest::missingPythonModule("aiosmtpd", "python3-aiosmtpd"));
    ambtest::SmtpServer mail(root() + "/posta");
    ASSERT_TRUE(mail.started());
    amb::service::ServiceSettings service;
    // The three mailboxes differ, so that the recipient of each message tells which setting was
    // used.
    service.productCode = "AMB-0042";
    service.automaticMailbox = "automatico@example.it";
    service.callbackMailbox = "richiamami@example.it";
    service.dataMailbox = "dati@example.it";
    vb::Err err;
    ASSERT_TRUE(service.write(err, install()));
    // A new user has no mail settings yet. The first run below must create them, and the two later
    // runs send with what it saved.
    ASSERT_FALSE(exists(emlPath()));
    // The line end inside and the missing one at the end would show any conversion of the text on
    // its way through the zip and the mail.
    writeBytes(install().companyFolder(0) + "/ambrelo.cli", "clienti\r\nROSSI");
    writeBytes(install().companyFolder(0) + "/amb2024.cor", "corrispettivi");
    // Has the name of a wanted file but lies in a subfolder, so it must not be in the zip.
    writeBytes(install().companyFolder(0) + "/sotto/ambrelo.cli", "non va");

    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    // A failed ASSERT in here leaves only the lambda, and the test goes on with the statement
    // after the call.
    const auto click = [this](forms::Control& c) {
        QWidget* w = host.widget(c);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible());
        QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    };
    // The caller owns the program, and the end of its block destroys it before the next run
    // starts.
    const auto run = [&](const char* code) {
        auto program = std::make_unique<ambfass::Program>(host, install(), code);
        program->setSmtpTimeouts(3, 3);
        program->setArchivePauseSeconds(0);
        EXPECT_NE(startAndShow(*program), nullptr);
        return program;
    };

    {
        const auto program = run("009");
        ambfass::Ambfass& page = program->main();
        auto* simple = qobject_cast<QRadioButton*>(host.widget(page.Option3[1]));
        ASSERT_NE(simple, nullptr);
        QTest::mouseClick(simple, Qt::LeftButton);
        qthost::testing::typeText(host, page.Text1[0], "Rossi Srl");
        qthost::testing::typeText(host, page.Text1[1], "info@rossi.it");
        qthost::testing::typeText(host, page.Text1[4], "127.0.0.1");
        // The port is known only once the server runs, so it is typed from mail.port().
        qthost::testing::typeText(host, page.Text1[5], std::to_string(mail.port()).c_str());
        click(page.command2[0]);
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back(), "Il messaggio è stato inviato");
        // The count covers the whole test, as one server takes the mail of all three runs: the
        // later runs wait for 2 and 3.
        ASSERT_TRUE(mail.waitForMessages(1));
        EXPECT_EQ(mail.info(1)["subject"], "$$MSG:AMB-0042");
        EXPECT_EQ(mail.info(1)["rcpt"], "automatico@example.it");
        EXPECT_EQ(mail.info(1)["mail_from"], "info@rossi.it");
        // After the test message the window is still open and has to be closed by its button. The
        // two later runs quit by themselves once their message is sent.
        click(page.b_fine);
        EXPECT_TRUE(program->app().quitting());
    }
    ASSERT_TRUE(exists(emlPath()));

    {
        const auto program = run("017");
        ambfass::Ambfass& page = program->main();
        qthost::testing::typeText(host, page.Text4[3], "Anna Bianchi");
        qthost::testing::typeText(host, page.Text4[4], "02 1234");
        qthost::testing::typeText(host, page.Text4[5], "9-12");
        qthost::testing::typeText(host, page.Text8, "Richiamare");
        click(page.Image1[1]);
        EXPECT_EQ(asked.back(), ambfass::msgQueuedSmtp);
        ASSERT_TRUE(mail.waitForMessages(2));
        EXPECT_EQ(mail.info(2)["subject"], "Richiesta contatto telefonico");
        EXPECT_EQ(mail.info(2)["rcpt"], "richiamami@example.it");
        // The body as the request lays it out, its line ends as the server reads them.
        EXPECT_EQ(mail.file(2, "body"),
                  "Nominativo: Anna Bianchi\nTelefono: 02 1234\nFascia oraria: 9-12\n"
                  "Codice prodotto: AMB-0042 * " +
                      ambfass::identificativocomputer() + "\n\nRichiamare\n");
        EXPECT_TRUE(program->app().quitting());
    }

    {
        const auto program = run("008");
        ambfass::Ambfass& page = program->main();
        qthost::testing::typeText(host, page.Text5, "Stampa errata");
        click(page.command6[0]);
        EXPECT_EQ(asked.back(), ambfass::msgQueuedSmtp);
        ASSERT_TRUE(mail.waitForMessages(3));
        EXPECT_EQ(mail.info(3)["subject"], "Invio archivi per il controllo");
        EXPECT_EQ(mail.info(3)["rcpt"], "dati@example.it");
        EXPECT_NE(mail.file(3, "body").find("Stampa errata"), std::string::npos)
            << mail.file(3, "body");
        EXPECT_TRUE(program->app().quitting());
    }
    // The zip as the server received it: whole, the folder's files only, stored by their path.
    const std::string zip = root() + "/posta/msg-3.uu-ambrelo.zip";
    ASSERT_TRUE(exists(zip));
    // Each tool is asked for separately, so one that is not available leaves the checks of the
    // others in place.
    if (ambtest::useTool("unzip")) {
        EXPECT_EQ(ambtest::runCommand("unzip -t '" + zip + "'").status, 0);
        const ambtest::CommandOutput cli =
            ambtest::runCommand("unzip -p '" + zip + "' ambwin/ambwin/ambaz0.000/ambrelo.cli");
        EXPECT_EQ(cli.status, 0);
    }
    if (ambtest::useTool("zipinfo")) {
        ambtest::CommandOutput names = ambtest::runCommand("zipinfo -1 '" + zip + "'");
        // The order of the entries in the zip is not part of what is checked.
        std::sort(names.lines.begin(), names.lines.end());
        // The whole list is compared, so an extra entry, such as the file of the subfolder, fails
        // as well as a lacking one.
        EXPECT_EQ(names.lines, (std::vector<std::string>{"ambwin/ambwin/ambaz0.000/amb2024.cor",
                                                         "ambwin/ambwin/ambaz0.000/ambrelo.cli"}));
    }
    if (ambtest::useTool(ambtest::systemPython)) {
        // testzip() gives None when every entry passes its checksum. The doubled backslashes leave
        // \r\n for Python to read as a line end, so the comparison is byte by byte.
        const ambtest::CommandOutput py = ambtest::runCommand(
            std::string(ambtest::systemPython) +
            " -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); print(z.testzip()); "
            "print(z.read('ambwin/ambwin/ambaz0.000/ambrelo.cli') == b'clienti\\r\\nROSSI')\" '" +
            zip + "'");
        EXPECT_EQ(py.lines, (std::vector<std::string>{"None", "True"}));
    }
}

} // namespace
