// A module running in its own process, known to the main program by its process: a second
// click starts nothing, and the end of work ends it through the desktop host's window registry.
#include "platform/qt/qt_host.h"
#include "platform/qt/tests/qt_app.h"
#include "platform/testing/fixture.h"
#include "shell/ambrelo/ambxelo.h"
#include "shell/ambrelo/program.h"
#include "shell/ambrelo/tests/shell_fixture.h"
#include "shell/ambrelo/zulchkp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#ifdef AMBRELO_WINDOW_PEER

namespace {

using qthost::testing::application;

using shelltest::answerLogin;

class ModuleWindowQt : public ambtest::InstallationTest
{
protected:
    // Lets window events run until `done` or ten seconds pass.
    template <class F> bool waitFor(F done)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return done();
    }
    std::string text(const std::string& path) const
    {
        return exists(path) ? readBytes(path) : std::string();
    }
    // The lines of `lines` that say a window closed.
    static std::string closed(const std::string& lines)
    {
        std::string out;
        for (size_t at = 0; at < lines.size();) {
            const size_t end = std::min(lines.find('\n', at), lines.size());
            if (lines.compare(at, 7, "CLOSED ") == 0)
                out += lines.substr(at, end - at) + "\n";
            at = end + 1;
        }
        return out;
    }
    std::string bin() const { return root() + "/bin"; }
    std::string registry() const { return root() + "/registro"; }
    // The module "ambcli" of the programs' folder: the window peer under that name, showing
    // what `options` ask, writing its lines into `output`.
    void module(std::vector<std::string> options, const std::string& output)
    {
        std::filesystem::create_directories(bin());
        std::filesystem::create_symlink(AMBRELO_WINDOW_PEER, bin() + "/ambcli");
        options.insert(options.end(), {"--folder", registry(), "--output", output});
        std::string lines;
        for (const std::string& o : options)
            lines += o + "\n";
        writeBytes(bin() + "/ambcli.options", lines);
    }
    // The main program over the desktop host on that programs' folder, logged in, with the
    // module "ambcli" started from its menu and open.
    void startWithTheModule(const std::string& output)
    {
        application();
        qthost::QtHostOptions options;
        options.registryFolder = QString::fromStdString(registry());
        host = std::make_unique<qthost::QtHost>(options);
        program = std::make_unique<ambrelo::Program>(
            *host, install(), std::make_unique<ambrelo::SystemStarter>(install(), bin()));
        program->setDownloader([](const std::string&, const std::string&, int) { return false; });
        answerLogin(*program);
        program->start();
        ASSERT_FALSE(program->app().quitting());
        program->ambxelo().menu("x_ambcli").click();
        ASSERT_TRUE(waitFor([&] { return text(output).find("READY") != std::string::npos; }))
            << "il modulo non si è aperto";
    }
    void TearDown() override
    {
        if (program)
            program->endProgram();
        program.reset();
        host.reset();
        InstallationTest::TearDown();
    }

    std::unique_ptr<qthost::QtHost> host;
    std::unique_ptr<ambrelo::Program> program;
};

// A module running in its own process, whose windows' captions are not the menu's: the second
// click finds it by its process and starts nothing, and the end of work ends it, the window
// shown last closed first.
TEST_F(ModuleWindowQt, ARunningModuleIsFoundByItsProcessAndTheEndOfWorkEndsIt)
{
    const std::string peer = root() + "/modulo.txt";
    module({"--caption", "Anagrafica clienti", "--caption", "Scheda del cliente"}, peer);
    startWithTheModule(peer);
    program->ambxelo().menu("x_ambcli").click();
    // A second start would show within a moment.
    QElapsedTimer pause;
    pause.start();
    while (pause.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(text(peer), "READY\n");
    ASSERT_EQ(program->launcher().runningModules().size(), 1u);

    EXPECT_TRUE(program->launcher().chiudiprogrammi());
    EXPECT_EQ(closed(text(peer)), "CLOSED Scheda del cliente\nCLOSED Anagrafica clienti\n");
    EXPECT_TRUE(program->launcher().runningModules().empty());
}

// A module with a box open does not end: the end of work names it and the main program stays.
TEST_F(ModuleWindowQt, AModuleWithABoxOpenIsNamedByTheEndOfWork)
{
    const std::string peer = root() + "/modulo.txt";
    module({"--caption", "Anagrafica clienti", "--message", "Archivio riorganizzato"}, peer);
    startWithTheModule(peer);
    std::string said;
    bool onTop = false;
    host->setDialogObserver([&said, &onTop](QDialog& d) {
        if (auto* box = qobject_cast<QMessageBox*>(&d)) {
            said = box->text().toStdString();
            onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            QTest::mouseClick(box->buttons().value(0), Qt::LeftButton);
        }
    });
    EXPECT_FALSE(program->launcher().chiudiprogrammi());
    EXPECT_NE(said.find("Questi programmi di Ambrelo sono ancora aperti:"), std::string::npos)
        << said;
    // The module brings its box forward as it refuses: the message stays above it.
    EXPECT_TRUE(onTop);
    EXPECT_NE(said.find("Gestione archivio clienti (azienda 000)"), std::string::npos) << said;
    const std::vector<ambrelo::RunningModule> left = program->launcher().runningModules();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(text(peer).find("CLOSED"), std::string::npos);
    ::kill(left.front().pid, SIGKILL);
}

// A module that takes the request and ends slowly: while the main program waits for it, its
// status line says so and is drawn; afterwards it shows again what it showed.
TEST_F(ModuleWindowQt, WhileTheModulesEndTheMainWindowSaysSoAndIsDrawn)
{
    const std::string peer = root() + "/modulo.txt";
    module({"--caption", "Anagrafica clienti", "--linger", "1500"}, peer);
    startWithTheModule(peer);
    auto* status = qobject_cast<QLabel*>(host->widget(program->ambxelo().rete));
    ASSERT_NE(status, nullptr);
    const std::string before = program->ambxelo().rete.caption();
    // The captions the status line is drawn with.
    struct Painted : QObject
    {
        std::vector<std::string> captions;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                captions.push_back(static_cast<QLabel*>(o)->text().toStdString());
            return false;
        }
    } painted;
    status->installEventFilter(&painted);
    QElapsedTimer wait;
    wait.start();
    EXPECT_TRUE(program->launcher().chiudiprogrammi());
    EXPECT_GE(wait.elapsed(), 1000) << "the module did not linger: nothing was waited for";
    status->removeEventFilter(&painted);
    EXPECT_NE(
        std::find(painted.captions.begin(), painted.captions.end(), ambrelo::msgClosingModules),
        painted.captions.end())
        << ::testing::PrintToString(painted.captions);
    EXPECT_EQ(program->ambxelo().rete.caption(), before);
    EXPECT_TRUE(program->launcher().runningModules().empty());
}

} // namespace

#endif
