// The older assistance client on the Qt host, as a new user would use it: the new updates
// listed and downloaded from a local signed site, then a message typed and sent to a local
// mail server; and a new user's mail settings typed in the window that opens at the start,
// then the archives of a company sent to that server as a description and their volumes.
#include "assistance/ambfa/program.h"

#include "common/mail/tests/mail_fixture.h"
#include "common/service/tests/service_site.h"

#include "platform/testing/outside_tools.h"
#include "platform/testing/smtp_server.h"

#include "platform/qt/tests/test_qt_host.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

class AmbfaQt : public mailtest::MailTest
{
protected:
    QWidget* shown(forms::Form& form)
    {
        QWidget* window = host.window(form);
        EXPECT_NE(window, nullptr);
        if (window == nullptr)
            return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        return window;
    }
    void click(forms::Control& c)
    {
        QWidget* w = host.widget(c);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible());
        QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    }
    // The service's settings, with the service mailbox, and unless `mail` is false the
    // client's four mail settings.
    void writeSettings(amb::service::ServiceSettings service, bool mail = true)
    {
        service.supportMailbox = "assistenza@example.it";
        vb::Err err;
        ASSERT_TRUE(service.write(err, install()));
        if (mail)
            writeText(emlPath(), {"", "Rossi Srl", "info@rossi.it", "127.0.0.1"});
    }
    // The client started on its main window, mailing to `port`; every box is kept in `asked`
    // and answered Yes.
    ambfa::Program& start(int port)
    {
        qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
        running = std::make_unique<ambfa::Program>(host, install(), "");
        running->setExecutablesFolder(root() + "/bin");
        running->setSmtpPort(port);
        running->setSmtpTimeouts(3, 3);
        running->start();
        EXPECT_NE(shown(running->main()), nullptr);
        return *running;
    }

    std::vector<std::string> asked;
    qthost::testing::TestQtHost host;
    std::unique_ptr<ambfa::Program> running;
};

TEST_F(AmbfaQt, TheNewUpdatesAreListedAndDownloadedAndAMessageIsSent)
{
    AMB_NEED_TOOLS("openssl", ambtest::systemPython);
    AMB_NEED(ambtest::missingPythonModule("aiosmtpd", "python3-aiosmtpd"));
    const servicetest::Signer signer(root() + "/bin");
    const servicetest::HttpsSite site(root() + "/sito", root() + "/cert");
    ASSERT_TRUE(site.started());
    ambtest::SmtpServer mail(root() + "/posta");
    ASSERT_TRUE(mail.started());
    amb::service::ServiceSettings service;
    service.site = site.base();
    service.authorityFile = site.authority();
    writeSettings(service);
    writeText(companyFile("ambrelo.int", 0), {"Rossi Srl"});
    const std::string line = "101D20240306 /agg/amb101.lha     \\ambwin\\amb101.lha" +
                             std::string(22 + 40, ' ') + "Nuove stampe";
    site.put("/agg/ambrelo.lst", line + "\r\n", signer);
    site.put("/agg/amb101.lha", "pacchetto 101", signer);

    ambfa::Program& program = start(mail.port());

    // The list first: the entry with its date and description, then closed.
    click(program.main().Command3);
    ambfa::Listaagg& list = program.listaagg();
    ASSERT_NE(shown(list), nullptr);
    auto* lines = qobject_cast<QListWidget*>(host.widget(list.List1));
    ASSERT_NE(lines, nullptr);
    ASSERT_GE(lines->count(), 2);
    EXPECT_EQ(lines->item(0)->text().left(11).toStdString(), "06/03/2024 ");
    EXPECT_EQ(lines->item(1)->text().toStdString(), "Nuove stampe");
    click(list.Command1);
    EXPECT_FALSE(list.loaded());
    EXPECT_FALSE(exists(root() + "/ambwin/Ambrelo.lst"));

    click(program.main().Command4);
    EXPECT_EQ(readBytes(root() + "/ambwin/amb101.lha"), "pacchetto 101");
    EXPECT_EQ(readBytes(root() + "/ambwin/Ambrelo.agg"),
              "101D20240306 /agg/amb101.lha     \\ambwin\\amb101.lha" + std::string(29, ' ') +
                  "\r\n");
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked.front(), ambfa::msgConfirm);
    EXPECT_EQ(asked.back(), ambfa::msgFetchedPackages);
    ASSERT_TRUE(mail.waitForMessages(1));
    EXPECT_EQ(mail.info(1)["subject"], "Aggiornamento software");

    click(program.main().Command2);
    ASSERT_NE(shown(program.messaggio()), nullptr);
    auto* subject = qobject_cast<QLineEdit*>(host.widget(program.messaggio().Text1));
    ASSERT_NE(subject, nullptr);
    QTest::keyClicks(subject, "Stampa fatture");
    QTest::keyClick(subject, Qt::Key_Return); // on to the message text
    QTest::keyClicks(QApplication::focusWidget(), "Non stampa");
    click(program.messaggio().Command2);
    EXPECT_EQ(asked.back(), ambfa::msgQueued);
    ASSERT_TRUE(mail.waitForMessages(2));
    EXPECT_EQ(mail.info(2)["subject"], "Stampa fatture");
    EXPECT_EQ(mail.file(2, "body").rfind("Non stampa", 0), 0u);
    EXPECT_FALSE(program.messaggio().loaded());

    click(program.main().Command8);
    EXPECT_TRUE(program.app().quitting());
}

TEST_F(AmbfaQt, TheMailSettingsAreTypedAndTheArchivesOfACompanySentWithTheirVolumes)
{
    AMB_NEED(ambtest::missingPythonModule("aiosmtpd", "python3-aiosmtpd"));
    ambtest::SmtpServer mail(root() + "/posta");
    ASSERT_TRUE(mail.started());
    writeSettings({}, false); // a new user: no mail settings yet
    writeText(programFile("ambrelo.azi"),
              {"*", ambtest::TestInstallation::companyLine("Rossi Srl", 2024)});
    writeBytes(companyFile("ambrelo.cli", 1), "ROSSI");
    writeBytes(companyFile("ambrelo.int", 1), "Rossi Srl\r\n");

    ambfa::Program& program = start(mail.port());
    // No settings and no account of a mail client: said, and the settings window opens empty.
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), ambfa::msgNoAutoConfig);
    ambfa::Parametri& p = program.parametri();
    ASSERT_NE(shown(p), nullptr);
    const char* typed[] = {"Rossi Srl", "info@rossi.it", "127.0.0.1"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.Text1[i].text(), "");
        qthost::testing::typeText(host, p.Text1[i], typed[i]);
    }
    click(p.Command1);
    EXPECT_FALSE(p.loaded());
    EXPECT_EQ(readBytes(emlPath()), "\r\nRossi Srl\r\ninfo@rossi.it\r\n127.0.0.1\r\n");

    click(program.main().Command1);
    ambfa::Archivi& a = program.archivi();
    ASSERT_NE(shown(a), nullptr);
    qthost::testing::typeText(host, a.Text2, "Non stampa le fatture");
    click(a.prg[0]);
    auto* companies = qobject_cast<QComboBox*>(host.widget(a.Combo1));
    ASSERT_NE(companies, nullptr);
    ASSERT_TRUE(companies->isVisible());
    ASSERT_EQ(companies->count(), 1);
    EXPECT_EQ(companies->currentText().toStdString(),
              "001 " + ambtest::TestInstallation::companyLine("Rossi Srl", 2024));
    click(a.Command2);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), ambfa::msgQueued);
    EXPECT_FALSE(a.loaded());

    ASSERT_TRUE(mail.waitForMessages(2));
    EXPECT_EQ(mail.info(1)["subject"], "Invio archivi per il controllo");
    EXPECT_EQ(mail.info(1)["rcpt"], "assistenza@example.it");
    EXPECT_EQ(mail.file(1, "body").rfind("Non stampa le fatture", 0), 0u);
    EXPECT_EQ(mail.info(2)["subject"], "Invio archivio 1 di 1");
    // The volume as mailed: the two archives of the company in the backup's blocks, made by
    // hand.
    EXPECT_EQ(mail.file(2, "uu-amb1.bak"), readBytes(AMBFA_TEST_DATA "/two_files.bak"));
}

} // namespace
