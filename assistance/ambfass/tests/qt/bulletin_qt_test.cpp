// The bulletin on the Qt host as one run: the assistance client fetches it from the service,
// and the main program started again shows it in its news line.
#include "assistance/ambfass/program.h"

#include "common/service/tests/service_site.h"

#include "platform/testing/fixture.h"
#include "platform/testing/outside_tools.h"
#include "shell/ambrelo/ambxelo.h"
#include "shell/ambrelo/program.h"
#include "shell/ambrelo/tests/shell_fixture.h"
#include "shell/ambrelo/zulchkp.h"

#include "platform/qt/tests/test_qt_host.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

// Answers the main program's login with its OK as soon as the login window is shown.
using shelltest::answerLogin;

class BulletinQt : public ambtest::InstallationTest
{
protected:
    qthost::testing::TestQtHost host;
};

TEST_F(BulletinQt, TheBulletinTheClientFetchesIsShownByTheMainProgramAtItsNextStart)
{
    AMB_NEED_TOOLS("openssl", ambtest::systemPython);
    const servicetest::Signer signer(root() + "/bin");
    const servicetest::HttpsSite site(root() + "/sito", root() + "/cert");
    ASSERT_TRUE(site.started());
    ASSERT_TRUE(servicetest::useSite(install(), site));
    site.put("/zip/ambbnn.x",
             "20991231\r\n1 **/**/**** TT @https://www.example.it/novita\r\n"
             "3 **/**/**** TT Nuovo bollettino del centro di assistenza\r\n",
             signer);
    writeText(install().resolve("\\ambwin\\ambrelo.bnn"),
              {"20991230", "3 **/**/**** TT Notizia di ieri"});

    // The client as the main program starts it for the bulletin: no window, and it ends.
    {
        ambfass::Program client(host, install(), "999");
        client.setExecutablesFolder(root() + "/bin");
        client.start();
        QApplication::processEvents();
        EXPECT_TRUE(client.app().quitting());
        QWidget* window = host.window(client.main());
        EXPECT_TRUE(window == nullptr || !window->isVisible());
    }

    // The main program's next start: the bulletin is current, so it fetches nothing itself.
    int ownDownloads = 0;
    ambrelo::Program shell(host, install(), std::make_unique<shelltest::NoStarts>());
    shell.setDownloader([&ownDownloads](const std::string&, const std::string&, int) {
        ++ownDownloads;
        return false;
    });
    answerLogin(shell);
    shell.start();
    QWidget* window = host.window(shell.ambxelo());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* news = qobject_cast<QLabel*>(host.widget(shell.ambxelo().rete));
    ASSERT_NE(news, nullptr);
    EXPECT_TRUE(news->isVisible());
    EXPECT_EQ(news->text().toStdString(), "Nuovo bollettino del centro di assistenza");
    QWidget* link = host.widget(shell.ambxelo().oklinkbut);
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->isVisible());
    EXPECT_EQ(ownDownloads, 0);
    shell.app().quit();
}

} // namespace
