#include "platform/vb/process.h"

#include "platform/testing/two_processes.h"
#include "platform/vb/files.h"
#include "platform/vb/installation.h"
#include "platform/vb/save_gate.h"
#include "platform/vb/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

class ProcessTest : public vbtest::TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        std::filesystem::create_directories(path("bin"));
        std::filesystem::create_directories(path("root"));
    }
    // An executable script in the executables folder.
    void script(const std::string& name, const std::string& body)
    {
        putBytes("bin/" + name, "#!/bin/sh\n" + body + "\n");
        std::filesystem::permissions(path("bin/" + name), std::filesystem::perms::owner_all);
    }
    std::string waitForFile(const std::string& name)
    {
        for (int i = 0; i < 500 && !std::filesystem::exists(path(name)); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return bytesOf(name);
    }
};

TEST(CommandLine, SplitsAtTheFirstBlank)
{
    struct Case
    {
        const char* line;
        const char* program;
        const char* arguments;
    };
    const Case cases[] = {
        {"\\ambwin\\ambwin\\ambcli.exe ZULAMB0001", "\\ambwin\\ambwin\\ambcli.exe", "ZULAMB0001"},
        {"\\ambwin\\ambwin\\ambxpdf.exe ***,c:\\ambdoc.rto,c:\\a b.pdf,***",
         "\\ambwin\\ambwin\\ambxpdf.exe", "***,c:\\ambdoc.rto,c:\\a b.pdf,***"},
        {"ambfass", "ambfass", ""},
        {"\"c:\\Program Files\\x.exe\" uno due", "c:\\Program Files\\x.exe", "uno due"},
    };
    for (const Case& c : cases) {
        const vb::CommandLine parts = vb::splitCommandLine(c.line);
        EXPECT_EQ(parts.program, c.program) << c.line;
        EXPECT_EQ(parts.arguments, c.arguments) << c.line;
    }
}

TEST_F(ProcessTest, RunWaitsAndGivesTheExitCode)
{
    vb::Installation install(path("root"));
    vb::Launcher launcher(install, path("bin"));
    const vb::ProcessStatus s = launcher.runOutside("/bin/sh", {"-c", "exit 3"});
    EXPECT_TRUE(s.started());
    EXPECT_EQ(s.exitCode, 3);
    EXPECT_EQ(launcher.runOutside("sh", {"-c", "exit 0"}).exitCode, 0); // found through PATH

    const vb::ProcessStatus missing = launcher.runOutside("programma-che-non-esiste", {});
    EXPECT_FALSE(missing.started());
    EXPECT_EQ(missing.error, vb::ErrorCode::FileNotFound);
}

// A start-and-wait runs the waiting step while the program runs, not only once it ended: the
// program here ends only after the step ran three times.
TEST_F(ProcessTest, RunGoesOnWithTheWaitingStepWhileTheProgramRuns)
{
    vb::Installation install(path("root"));
    vb::Launcher launcher(install, path("bin"));
    script("attesa", "while [ ! -e '" + path("via") + "' ]; do sleep 0.01; done\nexit 5");
    int steps = 0;
    launcher.setWhileWaiting(
        [&] {
            if (++steps == 3)
                putBytes("via", "");
        },
        5);
    const vb::ProcessStatus s = launcher.run("\\ambwin\\ambwin\\attesa.exe");
    EXPECT_TRUE(s.started());
    EXPECT_EQ(s.exitCode, 5);
    EXPECT_GE(steps, 3);
}

// A program of the desk named by a setting: a bare name only, looked for in the absolute folders
// of the search path; an empty or relative entry (the current folder, whatever it is) is passed
// over, and a path or a name with arguments is refused before anything is looked for.
TEST_F(ProcessTest, ADesktopProgramIsABareNameFoundInTheAbsoluteFoldersOfThePath)
{
    vb::Installation install(path("root"));
    vb::Launcher launcher(install, path("bin"));
    std::filesystem::create_directories(path("here"));
    putBytes("here/calcolo", "#!/bin/sh\n: > '" + path("dalla-cartella-corrente") + "'\n");
    std::filesystem::permissions(path("here/calcolo"), std::filesystem::perms::owner_all);
    script("calcolo", ": > '" + path("dal-percorso") + "'");
    const std::filesystem::path keptFolder = std::filesystem::current_path();
    const char* oldPath = std::getenv("PATH");
    const std::string keptPath = oldPath != nullptr ? oldPath : "";
    std::filesystem::current_path(path("here"));
    ::setenv("PATH", (":.:here:" + path("bin")).c_str(), 1);

    const std::string found = vb::findOnSearchPath("calcolo");
    const vb::ProcessStatus started = launcher.startDesktopProgram("calcolo");
    const std::string ran = waitForFile("dal-percorso");
    const vb::ProcessStatus byPath = launcher.startDesktopProgram(path("here/calcolo"));
    const vb::ProcessStatus withArguments = launcher.startDesktopProgram("calcolo -x");
    const vb::ProcessStatus missing = launcher.startDesktopProgram("programma-che-non-esiste");
    ::setenv("PATH", keptPath.c_str(), 1);
    std::filesystem::current_path(keptFolder);

    EXPECT_EQ(found, path("bin/calcolo"));
    EXPECT_TRUE(started.started());
    EXPECT_TRUE(std::filesystem::exists(path("dal-percorso")));
    EXPECT_EQ(ran, "");
    EXPECT_EQ(byPath.error, vb::ErrorCode::BadFileName);
    EXPECT_EQ(withArguments.error, vb::ErrorCode::BadFileName);
    EXPECT_EQ(missing.error, vb::ErrorCode::FileNotFound);
    EXPECT_FALSE(std::filesystem::exists(path("dalla-cartella-corrente")));
}

TEST_F(ProcessTest, SuiteProgramGetsItsArgumentTextAndTheInstallation)
{
    script("ambprova",
           "printf '%s|%s|%s' \"$#\" \"$1\" \"$AMBWIN_ROOT\" > \"$AMBWIN_ROOT/../args.txt\"\n"
           "exit 7");
    vb::Installation install(path("root"));
    vb::Launcher launcher(install, path("bin"));
    const vb::ProcessStatus s =
        launcher.run("\\ambwin\\ambwin\\AMBPROVA.EXE ZULAMB0001,a b;$(touch x)");
    ASSERT_TRUE(s.started());
    EXPECT_EQ(s.exitCode, 7);
    EXPECT_EQ(bytesOf("args.txt"), "1|ZULAMB0001,a b;$(touch x)|" + path("root"));
    EXPECT_FALSE(std::filesystem::exists(path("bin/x")));

    EXPECT_EQ(launcher.run("ambprova").exitCode, 7);
    EXPECT_EQ(bytesOf("args.txt"), "0||" + path("root"));
}

TEST_F(ProcessTest, MissingSuiteProgramReportsFileNotFound)
{
    vb::Installation install(path("root"));
    vb::Launcher launcher(install, path("bin"));
    for (const char* line : {"\\ambwin\\ambwin\\mancante.exe ZULAMB0001", "..", ""}) {
        const vb::ProcessStatus s = launcher.start(line);
        EXPECT_FALSE(s.started()) << line;
        EXPECT_EQ(s.number(), 53) << line;
    }
}

TEST_F(ProcessTest, StartReturnsWhileTheProgramRuns)
{
    script("ambattesa", "while [ ! -e \"$AMBWIN_ROOT/via\" ]; do sleep 0.01; done\n"
                        "echo fatto > \"$AMBWIN_ROOT/fine\"");
    vb::Installation install(path("root"));
    vb::Launcher launcher(install, path("bin"));
    const vb::ProcessStatus s = launcher.start("\\ambwin\\ambwin\\ambattesa.exe");
    ASSERT_TRUE(s.started());
    EXPECT_GT(s.pid, 0);
    EXPECT_FALSE(std::filesystem::exists(path("root/fine")));
    putBytes("root/via", "");
    EXPECT_EQ(waitForFile("root/fine"), "fatto\n");
}

TEST_F(ProcessTest, OpenDocumentPassesThePathAsOneArgument)
{
    script("apri", "printf '%s|%s' \"$#\" \"$1\" > \"$AMBWIN_ROOT/aperto\"");
    vb::Installation install(path("root"));
    vb::Launcher launcher(install, path("bin"));
    launcher.setOpener(path("bin/apri"));
    const std::string pdf = path("fattura 12; rm -rf ~.pdf");
    ASSERT_TRUE(launcher.openDocument(pdf).started());
    EXPECT_EQ(waitForFile("root/aperto"), "1|" + pdf);
}

// A program started without waiting leaves no finished process behind: it is collected as it
// ends, whether the launcher lives on or went away right after the start.
TEST_F(ProcessTest, EveryProgramStartedWithoutWaitingIsCollectedWhenItEnds)
{
    script("ambfine", "exit 3");
    vb::Installation install(path("root"));
    vb::Launcher launcher(install, path("bin"));
    launcher.setOpener(path("bin/ambfine"));
    struct Case
    {
        const char* what;
        std::function<vb::ProcessStatus()> start;
    };
    const std::vector<Case> cases = {
        {"suite program", [&] { return launcher.start("\\ambwin\\ambwin\\ambfine.exe x"); }},
        {"outside program", [&] { return launcher.startOutside(path("bin/ambfine"), {}); }},
        {"document", [&] { return launcher.openDocument(path("nota.pdf")); }},
        {"launcher gone", [&] {
             vb::Launcher shortLived(install, path("bin"));
             return shortLived.start("ambfine");
         }},
    };
    for (const Case& c : cases) {
        const vb::ProcessStatus s = c.start();
        ASSERT_TRUE(s.started()) << c.what;
        ASSERT_GT(s.pid, 0) << c.what;
        // A finished process that nobody collected keeps its entry under /proc.
        const std::string entry = "/proc/" + std::to_string(s.pid);
        for (int i = 0; i < 1000 && std::filesystem::exists(entry); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(std::filesystem::exists(entry)) << c.what << " left behind";
    }
    // Waiting for a program still gives its exit code.
    EXPECT_EQ(launcher.run("ambfine").exitCode, 3);
}

} // namespace

// The programs of the suite running on an installation, as the process table shows them: by
// their executable in the programs' folder, or by a link there that started them; each with
// its arguments and its parent; only those of this installation; none once it ended.
TEST_F(ProcessTest, RunningProgramsAreThoseOfTheFolderOnThisInstallation)
{
    std::filesystem::copy_file("/bin/sleep", path("bin/ambcli"));
    std::filesystem::create_symlink("/bin/sleep", path("bin/ambfor"));
    std::filesystem::create_directories(path("altra"));
    vb::Installation mine(path("root"));
    vb::Installation other(path("altra"));
    vb::Launcher here(mine, path("bin"));
    vb::Launcher there(other, path("bin"));
    const vb::ProcessStatus cli = here.start("\\ambwin\\ambwin\\ambcli.exe 30");
    const vb::ProcessStatus forn = here.start("ambfor 31");
    const vb::ProcessStatus elsewhere = there.start("ambcli 32");
    const vb::ProcessStatus outside = here.startOutside("sleep", {"33"});
    const std::vector<int> all = {cli.pid, forn.pid, elsewhere.pid, outside.pid};
    for (int pid : all)
        ASSERT_GT(pid, 0);

    const std::vector<vb::RunningProgram> running = here.running();
    std::vector<std::string> seen;
    for (const vb::RunningProgram& p : running) {
        std::string arguments;
        for (const std::string& a : p.arguments)
            arguments += " " + a;
        seen.push_back(std::to_string(p.pid) + " " + p.program + arguments);
        EXPECT_EQ(p.parent, static_cast<int>(::getpid())) << p.program;
        EXPECT_GT(p.since, 0u) << p.program;
    }
    EXPECT_EQ(seen, (std::vector<std::string>{std::to_string(cli.pid) + " ambcli 30",
                                              std::to_string(forn.pid) + " ambfor 31"}));
    ASSERT_EQ(there.running().size(), 1u);
    EXPECT_EQ(there.running().front().pid, elsewhere.pid);

    ::kill(cli.pid, SIGKILL);
    bool gone = false;
    for (int i = 0; i < 500 && !gone; ++i) {
        gone = true;
        for (const vb::RunningProgram& p : here.running())
            gone = gone && p.pid != cli.pid;
        if (!gone)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(gone);
    for (int pid : all)
        ::kill(pid, SIGKILL);
}

namespace {

// A save that starts a program and waits for it (the PDF program, a mail) lets the company's
// copies' gate go first: the other program may wait for a person, and another desk's copy does
// not wait for it. The program started ends well only once the copy was made while it ran.
TEST_F(ProcessTest, ASaveWaitingForAProgramItStartedLetsTheCopiesGateGo)
{
    const std::string company = path("root/ambaz0.000");
    const std::string lock = company + ".lck";
    const std::string steps = path("passi");
    std::filesystem::create_directories(company);
    std::filesystem::create_directories(steps);
    putBytes("root/ambaz0.000.lck", "");
    const std::string waitText = "Attendere: è in corso una copia degli archivi della ditta 000";
    vb::enlistGate(company, lock, waitText);
    vb::Installation install(path("root"));
    int exitCode = -1;
    const auto done = ambtest::inTwoProcesses([&](int process) {
        if (process == 2) {
            if (!ambtest::waitForStep(steps + "/avviato"))
                return false;
            vb::Err err;
            const vb::CopyGate gate(err, company, lock, "copia di prova", waitText, "");
            return gate.held() && ambtest::markStep(steps + "/copiato");
        }
        vb::Launcher launcher(install, path("bin"));
        const vb::SaveSpan span;
        vb::Err err;
        if (!vb::writeFile(err, company + "/ambrelo.fte", "testata"))
            return false;
        exitCode = launcher
                       .runOutside("/bin/sh",
                                   {"-c", "touch '" + steps + "/avviato'; i=0; while [ ! -e '" +
                                              steps + "/copiato' ] && [ $i -lt 500 ]; do sleep " +
                                              "0.01; i=$((i+1)); done; [ -e '" + steps +
                                              "/copiato' ]"})
                       .exitCode;
        ambtest::markStep(steps + "/avviato"); // the other desk is not left waiting
        return true;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    EXPECT_EQ(exitCode, 0) << "the other desk's copy waited for the program this save started";
}

} // namespace
