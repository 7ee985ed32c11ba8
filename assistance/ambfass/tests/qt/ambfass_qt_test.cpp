// The mail settings page on the Qt host, as a person uses it: typed, then closed by its close
// box, and found again at the next start.
#include "assistance/ambfass/program.h"

#include "common/mail/password.h"
#include "common/mail/tests/mail_fixture.h"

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

} // namespace
