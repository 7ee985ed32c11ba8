// A module running in its own process: its open window is brought to the front instead of a
// second start, and the end of work closes it, through the desktop host's window registry.
#include "platform/qt/qt_host.h"
#include "platform/qt/tests/qt_app.h"
#include "platform/testing/fixture.h"
#include "shell/ambrelo/ambxelo.h"
#include "shell/ambrelo/program.h"
#include "shell/ambrelo/tests/shell_fixture.h"
#include "shell/ambrelo/zulchkp.h"

#include <QApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <filesystem>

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
};

TEST_F(ModuleWindowQt, AnOpenModuleComesToTheFrontAndEndOfWorkClosesIt)
{
    application();
    const std::string bin = root() + "/bin";
    const std::string registry = root() + "/registro";
    const std::string starts = root() + "/avvii.txt";
    const std::string peer = root() + "/modulo.txt";
    std::filesystem::create_directories(bin);
    writeBytes(bin + "/ambcli", "#!/bin/sh\necho avvio >> '" + starts + "'\nexec '" +
                                    std::string(AMBRELO_WINDOW_PEER) + "' --folder '" + registry +
                                    "' --caption 'Gestione archivio clienti'" +
                                    " --caption 'Scheda del cliente' > '" + peer + "'\n");
    std::filesystem::permissions(bin + "/ambcli", std::filesystem::perms::owner_all);

    qthost::QtHostOptions options;
    options.registryFolder = QString::fromStdString(registry);
    qthost::QtHost host(options);
    ambrelo::Program program(host, install(),
                             std::make_unique<ambrelo::SystemStarter>(install(), bin));
    program.setDownloader([](const std::string&, const std::string&, int) { return false; });
    answerLogin(program);
    program.start();
    ASSERT_FALSE(program.app().quitting());

    program.ambxelo().menu("x_ambcli").click();
    ASSERT_TRUE(waitFor([&] { return text(peer).find("READY") != std::string::npos; }))
        << "il modulo non si è aperto";
    program.ambxelo().menu("x_ambcli").click();
    // The module's window named by the menu comes to the front, over the module's other
    // window, in the module's own process.
    EXPECT_TRUE(waitFor([&] {
        return text(peer).find("ACTIVATED Gestione archivio clienti") != std::string::npos;
    })) << text(peer);
    // A second start would show within a moment.
    QElapsedTimer pause;
    pause.start();
    while (pause.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(text(starts), "avvio\n");

    program.launcher().chiudiprogrammi();
    EXPECT_TRUE(waitFor(
        [&] { return text(peer).find("CLOSED Gestione archivio clienti") != std::string::npos; }));
    // The module's other window, which the end of work does not name, closed so that the
    // module ends.
    host.closeWindowsByCaption("Scheda del cliente");
    EXPECT_TRUE(
        waitFor([&] { return text(peer).find("CLOSED Scheda del cliente") != std::string::npos; }));
    program.endProgram();
}

} // namespace

#endif
