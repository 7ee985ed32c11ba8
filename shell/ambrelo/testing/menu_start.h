#pragma once
// The main program on a test installation under the Qt host, logged in through its login
// window (with the demo's administrator password when it asks for one), and the command line that one item of its menu bar starts, as a new user reaches a
// module program:
//
//     const std::string line = ambrelo::testing::menuCommandLine(host, install, {"Contabilità",
//                                                                 "Gestione iva"});
//     const vb::CommandLine started = vb::splitCommandLine(line);
//     ambiva::Program program(host, install, started.arguments);
//
// The line is empty (and the test fails) when the item is not there, is hidden or disabled, or
// starts nothing.

#include "platform/qt/tests/test_qt_host.h"

#include "platform/vb/installation.h"
#include "platform/vb/process.h"
#include "shell/ambrelo/ambxelo.h"
#include "shell/ambrelo/launcher.h"
#include "shell/ambrelo/program.h"
#include "shell/ambrelo/zulchkp.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace ambrelo::testing {

// The programs the main program starts, recorded instead of run.
class RecordedStarts : public ambrelo::ProcessStarter
{
public:
    explicit RecordedStarts(std::vector<std::string>& started) : started_(started) {}
    vb::ProcessStatus start(const std::string& commandLine) override
    {
        started_.push_back(commandLine);
        return {};
    }
    vb::ProcessStatus startOutside(const std::string&) override { return {}; }
    std::string executableFor(const std::string& p) override { return p; }

private:
    std::vector<std::string>& started_;
};

// The demo's administrator password.
inline constexpr const char* demoAdminPassword = "admin";

// The login of the main program answered, once it is on the screen, with `password` typed when
// the login asks for one and its OK clicked, by the mouse.
inline void logIn(qthost::QtHost& host, ambrelo::Program& shell,
                  const char* password = demoAdminPassword)
{
    shell.app().post([&host, &shell, password] {
        ambrelo::Zulchkp& login = shell.zulchkp();
        if (!login.visible()) {
            logIn(host, shell, password);
            return;
        }
        if (login.Text1.visible())
            if (auto* entry = qobject_cast<QLineEdit*>(host.widget(login.Text1)))
                QTest::keyClicks(entry, password);
        for (int k = 0; k < 2; ++k)
            if (login.bottone[k].visible()) {
                QWidget* ok = host.widget(login.bottone[k]);
                ASSERT_NE(ok, nullptr);
                QTest::mouseClick(ok, Qt::LeftButton);
                return;
            }
    });
}

// The action with that text in the tree of the actions, or null.
inline QAction* findAction(const QList<QAction*>& actions, const char* text)
{
    for (QAction* a : actions) {
        if (a->text().remove('&') == QString::fromUtf8(text))
            return a;
        if (a->menu())
            if (QAction* found = findAction(a->menu()->actions(), text))
                return found;
    }
    return nullptr;
}

// The command line the item at the end of `path` (a menu of the bar, then the items under it)
// starts.
inline std::string menuCommandLine(qthost::testing::TestQtHost& host,
                                   const vb::Installation& install,
                                   std::initializer_list<const char*> path)
{
    std::vector<std::string> started;
    ambrelo::Program shell(host, install, std::make_unique<RecordedStarts>(started));
    shell.setDownloader([](const std::string&, const std::string&, int) { return false; });
    logIn(host, shell);
    shell.start();
    EXPECT_FALSE(shell.app().quitting());
    QWidget* window = host.window(shell.ambxelo());
    EXPECT_NE(window, nullptr);
    const QMenuBar* bar = window ? window->findChild<QMenuBar*>() : nullptr;
    QList<QAction*> actions = bar ? bar->actions() : QList<QAction*>{};
    QAction* item = nullptr;
    for (const char* text : path) {
        item = findAction(actions, text);
        EXPECT_NE(item, nullptr) << text;
        if (!item)
            break;
        actions = item->menu() ? item->menu()->actions() : QList<QAction*>{};
    }
    if (item) {
        EXPECT_TRUE(item->isVisible() && item->isEnabled());
        item->trigger();
    }
    shell.endProgram();
    EXPECT_EQ(started.size(), 1u);
    return started.size() == 1 ? started[0] : std::string();
}

// The module program `P` made on the command line that the menu item `path` starts, not
// started yet; null (the test failing) when the item starts nothing.
template <class P>
std::unique_ptr<P> programFromMenu(qthost::testing::TestQtHost& host,
                                   const vb::Installation& install,
                                   std::initializer_list<const char*> path)
{
    const std::string line = menuCommandLine(host, install, path);
    if (line.empty())
        return nullptr;
    return std::make_unique<P>(host, install, vb::splitCommandLine(line).arguments);
}

} // namespace ambrelo::testing
