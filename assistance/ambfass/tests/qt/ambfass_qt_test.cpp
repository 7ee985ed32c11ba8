// The mail settings page on the Qt host, as a person uses it: typed, then closed by its close
// box, and found again at the next start.
#include "assistance/ambfass/program.h"

#include "common/mail/password.h"
#include "common/mail/tests/mail_fixture.h"
#include "common/service/tests/service_site.h"

#include "platform/testing/outside_tools.h"
#include "platform/testing/smtp_server.h"

#include "platform/qt/tests/test_qt_host.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace {

class MailSettingsPageQt : public mailtest::MailTest
{
protected:
    QWidget* startAndShow(ambfass::Program& program)
    {
        program.start();
        QWidget* window = host.window(program.main());
        EXPECT_NE(window, nullptr);
        if (window == nullptr)
            return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }

    qthost::testing::TestQtHost host;
};

TEST_F(MailSettingsPageQt, TypedSettingsAreKeptWhenTheWindowIsClosed)
{
    {
        ambfass::Program program(host, install(), "009");
        QWidget* window = startAndShow(program);
        ASSERT_NE(window, nullptr);
        auto* name = qobject_cast<QLineEdit*>(host.widget(program.main().Text1[0]));
        auto* password = qobject_cast<QLineEdit*>(host.widget(program.main().Text1[3]));
        ASSERT_NE(name, nullptr);
        ASSERT_NE(password, nullptr);
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClicks(name, "Rossi Srl");
        // Enter moves on to the sender's address.
        QTest::keyClick(name, Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), "info@rossi.it");
        QTest::mouseClick(password, Qt::LeftButton);
        QTest::keyClicks(password, "segreto");
        window->close();
        QApplication::processEvents();
        EXPECT_TRUE(program.app().quitting());
    }
    const std::vector<std::string> lines = readText(emlPath());
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[1], "Rossi Srl");
    EXPECT_EQ(lines[2], "info@rossi.it");
    EXPECT_TRUE(amb::mail::isProtected(lines[7]));
    EXPECT_EQ(readBytes(emlPath()).find("segreto"), std::string::npos);

    ambfass::Program again(host, install(), "009");
    ASSERT_NE(startAndShow(again), nullptr);
    EXPECT_EQ(again.main().Text1[0].text(), "Rossi Srl");
    EXPECT_EQ(again.main().Text1[3].text(), "segreto");
    again.app().quit();
}

TEST_F(MailSettingsPageQt, AnUpdateRunDownloadsTheSignedFilesAndRecordsThem)
{
    AMB_NEED_TOOLS("openssl", ambtest::systemPython);
    const servicetest::Signer signer(install());
    const servicetest::HttpsSite site(root() + "/sito", root() + "/cert");
    ASSERT_TRUE(site.started());
    ASSERT_TRUE(servicetest::useSite(install(), site, "AMB-0042"));
    // The notice goes nowhere: its failure is told with the outcome.
    writeText(emlPath(), {"", "Rossi", "info@rossi.it", "127.0.0.1",
                          std::to_string(ambtest::closedLoopbackPort()), "0"});
    const std::string line = "101D20240306 /agg33/amb101.lha   \\ambwin\\amb101.lha" +
                             std::string(22 + 40, ' ') + "Nuove stampe";
    site.put("/agg33/ambrelo.txt", line + "\r\n", signer);
    site.put("/agg33/amb101.lha", "pacchetto 101", signer);
    ambtest::writeRecordingProgram(root() + "/bin", "ambrelo", root() + "/ambrelo.args");

    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambfass::Program program(host, install(), "001");
    program.setExecutablesFolder(root() + "/bin");
    program.setSmtpTimeouts(2, 2);
    ASSERT_NE(startAndShow(program), nullptr);
    QWidget* latest = host.widget(program.main().command4);
    ASSERT_NE(latest, nullptr);
    EXPECT_TRUE(latest->isVisible());
    QTest::mouseClick(latest, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(program.app().quitting());
    EXPECT_EQ(readBytes(root() + "/ambwin/amb101.lha"), "pacchetto 101");
    EXPECT_EQ(readBytes(root() + "/ambwin/Ambrelo.agg"),
              "101D20240306 /agg33/amb101.lha   \\ambwin\\amb101.lha" + std::string(29, ' ') +
                  "\r\n");
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().rfind(ambfass::msgFetchedPackages, 0), 0u) << asked.back();
    EXPECT_NE(asked.back().find("Avviso al centro di assistenza non inviato"), std::string::npos)
        << asked.back();
}

} // namespace
