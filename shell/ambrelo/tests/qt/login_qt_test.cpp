// The login on the Qt host, typed and clicked in its widgets: a wrong password is refused
// with the window kept open, the right one logs in, and the menus are built for that user.
#include "platform/qt/qt_host.h"
#include "platform/qt/tests/qt_app.h"
#include "platform/qt/tests/test_qt_host.h"
#include "platform/testing/fixture.h"
#include "shell/ambrelo/ambxelo.h"
#include "shell/ambrelo/program.h"
#include "shell/ambrelo/tests/shell_fixture.h"
#include "shell/ambrelo/zulchkp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <unistd.h>

namespace {

using qthost::testing::application;
using shelltest::NoStarts;

// Runs `action` from the event loop as soon as `form` is on the screen.
void whenShown(ambrelo::Program& program, forms::Form& form, std::function<void()> action)
{
    program.app().post([&program, &form, action] {
        if (form.visible())
            action();
        else
            whenShown(program, form, action);
    });
}

// The action with that text in the tree of the window's menu bar, or null.
QAction* findAction(const QList<QAction*>& actions, const QString& text)
{
    for (QAction* a : actions) {
        if (a->text().remove('&') == text)
            return a;
        if (a->menu())
            if (QAction* found = findAction(a->menu()->actions(), text))
                return found;
    }
    return nullptr;
}

QAction* findAction(const QWidget* window, const QString& text)
{
    const QMenuBar* bar = window->findChild<QMenuBar*>();
    return bar ? findAction(bar->actions(), text) : nullptr;
}

class LoginQt : public ambtest::InstallationTest
{
protected:
    void writeUsers()
    {
        // Slot 1 the administrator, slot 2 Bruno, who may not use the customer master (101).
        std::vector<std::string> lines;
        for (int n = 1; n <= ambrelo::userSlots; ++n) {
            std::string name, password = "A", rights;
            if (n == 1) {
                name = "Amministratore";
                password = shelltest::storedPassword("admin");
            } else if (n == 2) {
                name = "Bruno";
                password = shelltest::storedPassword("Segreta");
                rights = std::string(100, '0') + "1";
            }
            lines.insert(lines.end(), {name, password, "", "", rights});
        }
        writeText(programFile("ambrelo.pxd"), lines);
    }
};

TEST_F(LoginQt, WrongPasswordRefusedRightOneLogsInAndTheMenusFollowTheUser)
{
    application();
    writeUsers();
    qthost::QtHostOptions options;
    options.registryFolder = QString::fromStdString(root() + "/registro");
    qthost::QtHost host(options);
    ambrelo::Program program(host, install(), std::make_unique<NoStarts>());
    program.setDownloader([](const std::string&, const std::string&, int) { return false; });

    QStringList boxes;
    host.setDialogObserver([&boxes](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        ASSERT_NE(box, nullptr);
        boxes << box->text();
        for (QAbstractButton* b : box->buttons())
            QTest::mouseClick(b, Qt::LeftButton);
    });

    ambrelo::Zulchkp& login = program.zulchkp();
    std::string captionWhileRefused = "?";
    bool openAfterRefusal = false;
    QString typedAfterRefusal;
    QString loginTitle;
    whenShown(program, login, [&] {
        QWidget* window = host.window(login);
        ASSERT_NE(window, nullptr);
        loginTitle = window->windowTitle();
        auto* entry = qobject_cast<QLineEdit*>(host.widget(login.Text1));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->echoMode(), QLineEdit::Password);
        QTest::keyClicks(entry, "segreta"); // case counts
        QTest::mouseClick(host.widget(login.bottone[1]), Qt::LeftButton);
        // The refusal's own message box does not count as leaving the login.
        captionWhileRefused = program.ambxelo().nuser.caption();
        openAfterRefusal = login.loaded() && window->isVisible();
        typedAfterRefusal = entry->text();
        entry->clear();
        QTest::keyClicks(entry, "Segreta");
        QTest::keyClick(entry, Qt::Key_Return); // Enter is OK
    });
    program.start();
    ASSERT_FALSE(program.app().quitting());

    EXPECT_EQ(loginTitle, QStringLiteral("Inserimento password di accesso"));
    EXPECT_EQ(boxes, QStringList{QStringLiteral("La password immessa non è corretta")});
    EXPECT_EQ(captionWhileRefused, ""); // the start-up was still waiting
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(typedAfterRefusal, QStringLiteral("segreta"));
    EXPECT_FALSE(login.loaded());

    // Bruno is logged in: the user box shows him, and his menus are built.
    ambrelo::Ambxelo& w = program.ambxelo();
    EXPECT_EQ(w.nuser.caption(), " 02 Bruno");
    auto* user = qobject_cast<QLabel*>(host.widget(w.nuser));
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->text(), QStringLiteral(" 02 Bruno"));
    EXPECT_TRUE(host.widget(w.user0)->isVisible());
    QWidget* window = host.window(w);
    ASSERT_NE(window, nullptr);
    QAction* customers = findAction(window, QStringLiteral("Gestione archivio clienti"));
    QAction* suppliers = findAction(window, QStringLiteral("Gestione archivio fornitori"));
    ASSERT_NE(customers, nullptr);
    ASSERT_NE(suppliers, nullptr);
    EXPECT_TRUE(customers->isVisible());
    EXPECT_FALSE(customers->isEnabled());
    EXPECT_TRUE(suppliers->isEnabled());

    program.endProgram();
}

TEST_F(LoginQt, ClosingTheLoginWithAWrongPasswordEndsTheProgram)
{
    application();
    writeUsers();
    qthost::QtHostOptions options;
    options.registryFolder = QString::fromStdString(root() + "/registro");
    qthost::QtHost host(options);
    ambrelo::Program program(host, install(), std::make_unique<NoStarts>());
    program.setDownloader([](const std::string&, const std::string&, int) { return false; });
    ambrelo::Zulchkp& login = program.zulchkp();
    whenShown(program, login, [&] {
        auto* entry = qobject_cast<QLineEdit*>(host.widget(login.Text1));
        ASSERT_NE(entry, nullptr);
        QTest::keyClicks(entry, "sbagliata");
        host.window(login)->close(); // the close box
    });
    program.start();
    EXPECT_TRUE(program.app().quitting());
}

} // namespace

namespace {

TEST_F(LoginQt, AChangeOfUserFromTheUserIconLogsTheOtherUserIn)
{
    // A change of user that never returned would hang the run: end it instead.
    ::alarm(60);
    application();
    writeUsers();
    qthost::QtHostOptions options;
    options.registryFolder = QString::fromStdString(root() + "/registro");
    qthost::QtHost host(options);
    ambrelo::Program program(host, install(), std::make_unique<NoStarts>());
    program.setDownloader([](const std::string&, const std::string&, int) { return false; });
    ambrelo::Zulchkp& login = program.zulchkp();
    auto typePassword = [&](const char* password) {
        whenShown(program, login, [&host, &login, password] {
            auto* entry = qobject_cast<QLineEdit*>(host.widget(login.Text1));
            ASSERT_NE(entry, nullptr);
            entry->clear();
            QTest::keyClicks(entry, password);
            QTest::keyClick(entry, Qt::Key_Return);
        });
    };
    typePassword("Segreta");
    program.start();
    ASSERT_EQ(program.ambxelo().nuser.caption(), " 02 Bruno");

    typePassword("admin");
    QWidget* icon = host.widget(program.ambxelo().user2);
    ASSERT_NE(icon, nullptr);
    QTest::mouseClick(icon, Qt::LeftButton);
    EXPECT_EQ(program.ambxelo().nuser.caption(), " 01 Amministratore");
    EXPECT_FALSE(login.loaded());
    program.endProgram();
    ::alarm(0);
}

} // namespace

namespace {

// A window manager activates the main window by itself right after the login is shown (the
// main window was shown just before it): the login stays, in front, until the person acts.
class LoginUnderWindowManager : public LoginQt
{
protected:
    void SetUp() override
    {
        LoginQt::SetUp();
        application();
        writeUsers();
        qthost::QtHostOptions options;
        options.registryFolder = QString::fromStdString(root() + "/registro");
        host = std::make_unique<qthost::QtHost>(options);
        program =
            std::make_unique<ambrelo::Program>(*host, install(), std::make_unique<NoStarts>());
        program->setDownloader([](const std::string&, const std::string&, int) { return false; });
    }
    void TearDown() override
    {
        endProgramAndHost();
        LoginQt::TearDown();
    }
    // What the test leaves: its timers first, then the program and the host.
    void endProgramAndHost()
    {
        timers.reset();
        if (program && !program->app().quitting())
            program->endProgram();
        program.reset();
        host.reset();
    }
    // Keys lost leave the login waiting: closing it after `ms` then ends the program, and the
    // test fails instead of waiting for ever. The close goes with the test: a later test of the
    // same run, still turning the event loop when the time is up, never meets it.
    void closeTheLoginIfStillOpenAfter(int ms)
    {
        QTimer::singleShot(ms, timers.get(), [this] {
            ++safetyCloses;
            if (program->zulchkp().loaded())
                host->window(program->zulchkp())->close();
        });
    }
    // Once the login is on the screen and active, the window system activates the main window,
    // as a window manager does; `then` runs at the program's next turn, when the program has
    // seen it (the program may have asked for the login again meanwhile).
    void whenMainActivatedByTheWindowSystem(std::function<void()> then)
    {
        whenShown(*program, program->zulchkp(), [this, then] {
            QWidget* loginWindow = host->window(program->zulchkp());
            QWidget* mainWindow = host->window(program->ambxelo());
            ASSERT_TRUE(loginWindow && mainWindow);
            ASSERT_TRUE(QTest::qWaitForWindowActive(loginWindow));
            ActivationSeen seen(*mainWindow);
            mainWindow->activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return seen.active; }));
            program->app().post(then);
        });
    }
    // Notes when the window it watches becomes the active window.
    class ActivationSeen : public QObject
    {
    public:
        explicit ActivationSeen(QWidget& w) : window(w) { window.installEventFilter(this); }
        ~ActivationSeen() override { window.removeEventFilter(this); }
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::WindowActivate)
                active = true;
            return false;
        }
        QWidget& window;
        bool active = false;
    };
    QLineEdit* entry() { return qobject_cast<QLineEdit*>(host->widget(program->zulchkp().Text1)); }

    std::unique_ptr<qthost::QtHost> host;
    std::unique_ptr<ambrelo::Program> program;
    // The parent of the test's timers.
    std::unique_ptr<QObject> timers = std::make_unique<QObject>();
    int safetyCloses = 0;
};

TEST_F(LoginUnderWindowManager, TheLoginStaysInFrontAndTheTypedPasswordLogsIn)
{
    ambrelo::Zulchkp& login = program->zulchkp();
    bool stayed = false, inFront = false, quittingMeanwhile = true;
    std::string captionMeanwhile = "?";
    whenMainActivatedByTheWindowSystem([&] {
        QWidget* loginWindow = host->window(login);
        stayed = login.loaded() && loginWindow && loginWindow->isVisible();
        inFront = stayed && QTest::qWaitForWindowActive(loginWindow) &&
                  program->app().activeForm() == &login;
        quittingMeanwhile = program->app().quitting();
        captionMeanwhile = program->ambxelo().nuser.caption();
        ASSERT_NE(entry(), nullptr);
        QTest::keyClicks(entry(), "Segreta");
        QTest::keyClick(entry(), Qt::Key_Return);
    });
    program->start();
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(inFront);
    EXPECT_FALSE(quittingMeanwhile);
    EXPECT_EQ(captionMeanwhile, ""); // the start-up still waits for the login
    ASSERT_FALSE(program->app().quitting());
    EXPECT_EQ(program->ambxelo().nuser.caption(), " 02 Bruno");
}

// The password typed at once while the login takes the activation back from the main window:
// the window system delivers the keys to the main window, which it gave the focus by itself,
// and they reach the login's password box all the same, none lost and none typed into the main
// window.
TEST_F(LoginUnderWindowManager, KeysTypedBeforeTheLoginTakesTheFocusReachThePasswordBox)
{
    ambrelo::Ambxelo& main = program->ambxelo();
    std::string dateBefore, typedInMain = "?";
    // A password that lost a key is refused in a box, answered here.
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(*host, asked, [](const std::string&) { return false; });
    whenMainActivatedByTheWindowSystem([&] {
        QWindow* mainWindow = host->window(main)->windowHandle();
        ASSERT_NE(mainWindow, nullptr);
        dateBefore = main.datax.text();
        // Each key to the main window, as the window system delivers it there.
        for (const char c : std::string("Segreta"))
            QTest::keyClick(mainWindow, c);
        QTest::keyClick(mainWindow, Qt::Key_Return);
        typedInMain = main.datax.text();
        closeTheLoginIfStillOpenAfter(5000);
    });
    program->start();
    EXPECT_EQ(asked, std::vector<std::string>{});
    EXPECT_EQ(typedInMain, dateBefore);
    ASSERT_FALSE(program->app().quitting());
    EXPECT_EQ(main.nuser.caption(), " 02 Bruno");
}

// The program asked for the main window and then for the login; the window manager carries
// them out in its own order and answers the main window's request once more after the login's
// (as openbox does at a start). That late answer is not the person's: the program does not
// activate the main form for it, which would ask for the main window again and leave the two
// windows pulling the focus back and forth while the person types; the login is asked for
// again instead, and the keys the window system delivers meanwhile to the main window reach
// the password box.
TEST_F(LoginUnderWindowManager, ALateAnswerForTheMainWindowLeavesTheLoginActive)
{
    ambrelo::Ambxelo& main = program->ambxelo();
    ambrelo::Zulchkp& login = program->zulchkp();
    int mainActivations = 0, mainActivationsMeanwhile = -1;
    bool loginActiveAgain = false;
    forms::Form* activeMeanwhile = nullptr;
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(*host, asked, [](const std::string&) { return false; });
    whenShown(*program, login, [&] {
        QWidget* loginWindow = host->window(login);
        QWidget* mainWindow = host->window(main);
        ASSERT_TRUE(loginWindow && mainWindow);
        ASSERT_TRUE(QTest::qWaitForWindowActive(loginWindow));
        const auto mainActivate = main.Activate;
        main.Activate = [&, mainActivate] {
            ++mainActivations;
            if (mainActivate)
                mainActivate();
        };
        host->activationRequested(mainWindow);
        host->activationRequested(loginWindow);
        for (QWidget* w : {mainWindow, loginWindow, mainWindow}) {
            ActivationSeen seen(*w);
            w->activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return seen.active; }));
        }
        loginActiveAgain = QTest::qWaitForWindowActive(loginWindow);
        activeMeanwhile = program->app().activeForm();
        mainActivationsMeanwhile = mainActivations;
        for (const char c : std::string("Segreta"))
            QTest::keyClick(mainWindow->windowHandle(), c);
        QTest::keyClick(mainWindow->windowHandle(), Qt::Key_Return);
        closeTheLoginIfStillOpenAfter(5000);
    });
    program->start();
    EXPECT_EQ(mainActivationsMeanwhile, 0);
    EXPECT_EQ(activeMeanwhile, &login);
    EXPECT_TRUE(loginActiveAgain);
    EXPECT_EQ(asked, std::vector<std::string>{});
    ASSERT_FALSE(program->app().quitting());
    EXPECT_EQ(main.nuser.caption(), " 02 Bruno");
}

TEST_F(LoginUnderWindowManager, AClickOnTheMainWindowWithAWrongPasswordStillEndsTheProgram)
{
    ambrelo::Zulchkp& login = program->zulchkp();
    bool stayed = false;
    whenMainActivatedByTheWindowSystem([&] {
        stayed = login.loaded() && !program->app().quitting();
        ASSERT_NE(entry(), nullptr);
        QTest::keyClicks(entry(), "sbagliata");
        // The person leaves the login for the main window.
        QWidget* toolbar = host->widget(program->ambxelo().barra1);
        ASSERT_NE(toolbar, nullptr);
        QTest::mouseClick(toolbar, Qt::LeftButton);
    });
    program->start();
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(program->app().quitting());
}

// The safety close of a login still waiting is dropped with the test that asked for it: once the
// test has ended its program and host, the time running out does nothing. A close that
// outlived its test ran in a later test of the same run, on the program and host that were
// gone.
TEST_F(LoginUnderWindowManager, ASafetyCloseStillPendingWhenTheTestEndsIsDropped)
{
    closeTheLoginIfStillOpenAfter(100);
    endProgramAndHost();
    QTest::qWait(400);
    EXPECT_EQ(safetyCloses, 0);
}

} // namespace
