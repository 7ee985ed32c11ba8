// Every windowed program of the suite, started as the main program starts it on a company whose
// folder is missing (deleted, moved, or a launch line left from before), says so naming the
// folder before it shows any window of its own, and makes nothing there. The programs run on the
// offscreen platform and end at their first window (AMB_EXIT_AT_FIRST_WINDOW), whose title and,
// for a message box, text they write on their error output.

#include "common/launch/launch.h"
#include "platform/testing/spawn.h"
#include "platform/vb/installation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// The programs that open no company archive, and so start as usual on any company: the main
// program and the windows of its own started apart (ambcompany_entry), the PDF services, the mail
// sender, the help and assistance windows, the settings demo, the menu rights kit (its files are
// the installation's) and the two programs that only tell that this version does not have them.
const std::set<std::string> withoutArchives = {
    "Ambrelo", "AmbMail", "ambcompany_entry", "ambemb",  "ambfa",   "ambfass",
    "ambkmenu", "ambrca", "ambsettings_demo", "ambxpdf", "ambypdf",
};

std::vector<std::string> windowedPrograms()
{
    std::vector<std::string> names;
    std::istringstream in(AMB_WINDOWED_PROGRAMS);
    for (std::string name; in >> name;)
        names.push_back(name);
    return names;
}

struct Outcome
{
    bool ended = false; // by itself, before the time allowed
    int status = -1;
    std::string output; // its error output
};

// Runs `program` with `argument` in `env` until it ends, at most `seconds`; its error output
// goes through `log`.
Outcome runProgram(const std::string& program, const std::string& argument,
               const std::vector<std::string>& env, const std::string& log, int seconds)
{
    Outcome run;
    const pid_t pid = ambtest::spawnProgram(program, argument, env, log);
    if (pid < 0)
        return run;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    pid_t done = 0;
    while ((done = ::waitpid(pid, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (done == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    } else {
        run.ended = done == pid;
        run.status = status;
    }
    std::ifstream in(log);
    std::ostringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

TEST(ProgramStarts, EveryProgramThatOpensArchivesSaysItsCompanyFolderIsMissingAndOpensNothing)
{
    const std::string bin = std::getenv("AMB_BIN_DIR") ? std::getenv("AMB_BIN_DIR") : "";
    ASSERT_FALSE(bin.empty()) << "AMB_BIN_DIR is not set";
    std::string templ = (std::filesystem::temp_directory_path() / "ambstarts.XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    const std::string root = templ;
    const vb::Installation install(root);
    std::filesystem::create_directories(install.programFolder());
    const int company = 4;
    const std::string folder = install.companyFolder(company);
    const std::string runtime = root + "/run";
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);

    std::vector<std::string> env;
    const std::vector<std::string> dropped = {"QT_QPA_PLATFORM=", "AMBWIN_ROOT=", "HOME=",
                                              "XDG_RUNTIME_DIR=", "AMB_EXIT_AT_FIRST_WINDOW=",
                                              "DISPLAY="};
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (std::none_of(dropped.begin(), dropped.end(),
                         [&v](const std::string& d) { return v.rfind(d, 0) == 0; }))
            env.push_back(v);
    }
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("AMBWIN_ROOT=" + root);
    env.push_back("HOME=" + root);
    env.push_back("XDG_RUNTIME_DIR=" + runtime);
    env.push_back("AMB_EXIT_AT_FIRST_WINDOW=1");

    const amb::launch::Tokens tokens = amb::launch::defaultTokens();
    const std::vector<std::string> programs = windowedPrograms();
    ASSERT_FALSE(programs.empty());
    const std::string said = "message: La cartella dei dati della ditta 004 non esiste:\n" + folder;
    std::map<std::string, Outcome> runs;
    std::mutex lock;
    std::atomic<size_t> nextProgram{0};
    std::vector<std::thread> workers;
    const unsigned width = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 6u);
    for (unsigned w = 0; w < width; ++w)
        workers.emplace_back([&, w] {
            for (size_t i; (i = nextProgram++) < programs.size();) {
                const std::string& name = programs[i];
                if (withoutArchives.count(name))
                    continue;
                Outcome run = runProgram(bin + "/" + name,
                                     amb::launch::startArguments(name, tokens, company), env,
                                     root + "/log" + std::to_string(w), 120);
                std::lock_guard<std::mutex> guard(lock);
                runs[name] = std::move(run);
            }
        });
    for (std::thread& t : workers)
        t.join();

    for (const std::string& name : programs) {
        if (withoutArchives.count(name))
            continue;
        SCOPED_TRACE(name);
        const Outcome& run = runs[name];
        EXPECT_TRUE(run.ended && WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0)
            << run.output;
        EXPECT_NE(run.output.find(said), std::string::npos) << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

} // namespace
