// The assistance client downloading program packages in one process while the main program
// installs them in another: after every round of either, every program file is the old one or
// one whole package, never a mixture or a part.
#include "assistance/ambfass/program.h"

#include "common/service/tests/service_site.h"

#include "platform/testing/headless_host.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/smtp_server.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "shell/ambrelo/tests/shell_fixture.h"
#include "shell/ambrelo/zulagg2.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The packages of the list and the program files they replace.
struct Module
{
    std::string code;
    std::string program;
};
const std::vector<Module> modules = {{"101", "ambcli"}, {"128", "ambfor"}, {"144", "ambart"}};

class DownloadWhileInstalling : public shelltest::ShellTest
{
protected:
    void SetUp() override
    {
        shelltest::ShellTest::SetUp();
        AMB_NEED_TOOLS("openssl", ambtest::systemPython);
        signer = std::make_unique<servicetest::Signer>(root() + "/bin");
        site = std::make_unique<servicetest::HttpsSite>(root() + "/sito", root() + "/cert");
        ASSERT_TRUE(site->started());
        ASSERT_TRUE(servicetest::useSite(install(), *site, "AMB-0042"));
        // The notice after each download goes nowhere, at once.
        writeText(install().resolve("\\ambwin\\ambrelo.eml"),
                  {"", "Rossi", "info@rossi.it", "127.0.0.1",
                   std::to_string(ambtest::closedLoopbackPort()), "0"});
        ambtest::writeRecordingProgram(executables(), "ambrelo", root() + "/ambrelo.args");
        std::string list;
        for (const Module& m : modules) {
            const std::string name = "amb" + m.code + ".lha";
            const std::string sitePath = "/agg33/" + name;
            const std::string local = "\\ambwin\\" + name;
            list += m.code + "D20240306 " + sitePath + std::string(20 - sitePath.size(), ' ') +
                    local + std::string(40 - local.size(), ' ') + std::string(40, ' ') +
                    "Programma " + m.code + "\r\n";
            writeBytes(programPath(m), "programma vecchio " + m.program);
        }
        site->put("/agg33/ambrelo.txt", list, *signer);
    }

    std::string programPath(const Module& m) const { return executables() + "/" + m.program; }
    std::string packagePath(const Module& m) const
    {
        return install().ambwinFolder() + "/amb" + m.code + ".lha";
    }
    // The package of `m` published at round `r`: a size of its own, so that a part of one or a
    // mixture of two is told apart from every whole one.
    static std::string version(const Module& m, int r)
    {
        return "programma " + m.program + " versione " + std::to_string(r) + "\n" +
               std::string(static_cast<size_t>(120000 + 37000 * r), static_cast<char>('a' + r));
    }
    void publish(int r) const
    {
        for (const Module& m : modules)
            site->putPackage("/agg33/amb" + m.code + ".lha", version(m, r),
                             {vb::ucase(m.program), "15.1." + std::to_string(r)}, *signer);
    }
    // Whether `content` is the old program file of `m` or a whole package of rounds 0 to `last`.
    static bool whole(const Module& m, const std::string& content, int last)
    {
        if (content == "programma vecchio " + m.program)
            return true;
        for (int r = 0; r <= last; ++r)
            if (content == version(m, r))
                return true;
        return false;
    }
    // Every program file whole, read in this process; the first fault, empty when none.
    std::string programFilesFault(int last) const
    {
        for (const Module& m : modules) {
            vb::Err err;
            const std::string content = vb::readFile(err, programPath(m));
            if (err)
                return "programma " + m.program + " illeggibile: " + err.description();
            if (!whole(m, content, last))
                return "programma " + m.program + " non intero: " +
                       std::to_string(content.size()) + " bytes";
        }
        return {};
    }

    // Every package the client has put in place whole, read by the main program's process (the
    // only one that deletes them, once installed); the first fault, empty when none.
    std::string packagesFault(int last) const
    {
        for (const Module& m : modules) {
            if (!exists(packagePath(m)))
                continue;
            vb::Err err;
            const std::string content = vb::readFile(err, packagePath(m));
            if (err)
                return "pacchetto " + m.code + " illeggibile: " + err.description();
            if (!whole(m, content, last))
                return "pacchetto " + m.code + " non intero: " + std::to_string(content.size()) +
                       " bytes";
        }
        return {};
    }

    // One run of the client's download of every update, as the person does it: the page 001,
    // "all". With `fault`, the program files are looked at whenever the client lets events run
    // (between files, while it waits), and the first fault seen is kept there.
    bool downloadAll(std::string* fault = nullptr, int last = 0) const
    {
        ambtest::HeadlessHost clientHost;
        clientHost.setAutoAcknowledge(true);
        ambfass::Program client(clientHost, install(), "001");
        std::function<void()> look = [&] {
            if (fault->empty())
                *fault = programFilesFault(last);
            if (!client.app().quitting())
                clientHost.atDoEvents(look);
        };
        client.setExecutablesFolder(executables());
        client.setStatusWaitSeconds(5);
        client.setSmtpTimeouts(2, 2);
        client.run();
        if (!client.main().scarica.visible())
            return false;
        if (fault)
            clientHost.atDoEvents(look);
        client.main().command5.click();
        // The look left waiting when the client ended runs once more and stops.
        if (fault)
            clientHost.doEvents(client.app());
        return client.app().quitting() && client.fetchedPackages() == static_cast<int>(modules.size());
    }
    // One run of the main program's software update: the window, "Aggiorna".
    void installAll()
    {
        main().menu("x_agg").click();
        program->zulagg2().bottone[1].click();
    }

    std::unique_ptr<servicetest::Signer> signer;
    std::unique_ptr<servicetest::HttpsSite> site;
};

TEST_F(DownloadWhileInstalling, EveryProgramFileIsTheOldOneOrAWholePackage)
{
    const int rounds = 8;
    const std::string clientDone = root() + "/client.done";
    std::filesystem::create_directories(executables());
    const auto done = ambtest::inTwoProcesses([&](int process) {
        if (process == 1) {
            // The client: a new version published and downloaded, round after round.
            bool ok = true;
            for (int r = 0; r < rounds && ok; ++r) {
                publish(r);
                std::string fault;
                ok = downloadAll(&fault, r);
                if (fault.empty())
                    fault = programFilesFault(r);
                if (!fault.empty()) {
                    ADD_FAILURE() << "round " << r << ": " << fault;
                    ok = false;
                }
            }
            return ambtest::markStep(clientDone) && ok;
        }
        // The main program, installing what it finds until the client has done and once more.
        host.setAutoAcknowledge(true);
        startWithoutUsers();
        return ambtest::repeatUntilStep(clientDone, [&] {
            installAll();
            std::string fault = programFilesFault(rounds - 1);
            if (fault.empty())
                fault = packagesFault(rounds - 1);
            if (!fault.empty())
                std::fprintf(stderr, "main program: %s\n", fault.c_str());
            return fault.empty();
        });
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    EXPECT_EQ(programFilesFault(rounds - 1), "");

    // One more download and installation, one after the other: the last version in place.
    ASSERT_TRUE(downloadAll());
    host.setAutoAcknowledge(true);
    startWithoutUsers();
    installAll();
    for (const Module& m : modules) {
        EXPECT_EQ(readBytes(programPath(m)), version(m, rounds - 1)) << m.program;
        EXPECT_FALSE(exists(packagePath(m))) << m.code;
    }
    // The record of fetched updates is whole: one line of 80 characters for each package.
    EXPECT_EQ(readBytes(install().resolve("\\ambwin\\Ambrelo.agg")).size(), modules.size() * 82u);
}

} // namespace
