#pragma once
// Running the built programs of the program folder one after another, as the checks of their
// starts do: each on the offscreen platform, in an installation root of its own, ending at its
// first window (AMB_EXIT_AT_FIRST_WINDOW), whose title and, for a message box, text it writes
// on its error output ("first window: ...", "message: ...").

#include "platform/testing/spawn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace startstest {

// The names of a list the build gives (AMB_WINDOWED_PROGRAMS, AMB_FOLDER_PROGRAMS).
inline std::vector<std::string> namesOf(const char* list)
{
    std::vector<std::string> names;
    std::istringstream in(list);
    for (std::string name; in >> name;)
        names.push_back(name);
    return names;
}

// The folder of the built programs.
inline std::string binFolder()
{
    const char* bin = std::getenv("AMB_BIN_DIR");
    return bin ? bin : "";
}

struct Outcome
{
    bool ended = false; // by itself, before the time allowed
    int status = -1;
    std::string output;   // its error output
    bool stopped = false; // it stopped itself on the way (AMB_STOP_AT_PATH) and was let go
};

// Whether the run showed a window; the text of its first window when that was a message box,
// and what the error output holds after it ("" for none).
inline bool showedWindow(const Outcome& run)
{
    return run.output.find("first window: ") != std::string::npos;
}
inline std::string firstMessage(const Outcome& run)
{
    const std::string lead = "message: ";
    const size_t at = run.output.find(lead);
    return at == std::string::npos ? std::string() : run.output.substr(at + lead.size());
}

// Runs `program` with `argument` in `env` until it ends, at most `seconds`; its error output
// goes through `log`. A program that stops itself on the way (AMB_STOP_AT_PATH in `env`) has
// `atStop` done while it stands, and is let go on.
inline Outcome runProgram(const std::string& program, const std::string& argument,
                          const std::vector<std::string>& env, const std::string& log, int seconds,
                          const std::function<void()>& atStop = {})
{
    Outcome run;
    const pid_t pid = ambtest::spawnProgram(program, argument, env, log);
    if (pid < 0)
        return run;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    pid_t done = 0;
    while (std::chrono::steady_clock::now() < until) {
        done = ::waitpid(pid, &status, WNOHANG | WUNTRACED);
        if (done == pid && WIFSTOPPED(status)) {
            if (atStop)
                atStop();
            run.stopped = true;
            ::kill(pid, SIGCONT);
            done = 0;
            continue;
        }
        if (done != 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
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

// A temporary installation root with a private runtime folder, and the environment the programs
// run in there: this process's, with the platform offscreen, the root, home and runtime folder
// its own, and the end at the first window. Removed at the end.
class ProgramsRoot
{
public:
    ProgramsRoot()
    {
        std::string templ = (std::filesystem::temp_directory_path() / "ambstarts.XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr)
            return;
        root_ = templ;
        const std::string runtime = root_ + "/run";
        std::filesystem::create_directory(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        const std::vector<std::string> dropped = {"QT_QPA_PLATFORM=", "AMBWIN_ROOT=", "HOME=",
                                                  "XDG_RUNTIME_DIR=", "AMB_EXIT_AT_FIRST_WINDOW=",
                                                  "DISPLAY="};
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            if (std::none_of(dropped.begin(), dropped.end(),
                             [&v](const std::string& d) { return v.rfind(d, 0) == 0; }))
                env_.push_back(v);
        }
        env_.push_back("QT_QPA_PLATFORM=offscreen");
        env_.push_back("AMBWIN_ROOT=" + root_);
        env_.push_back("HOME=" + root_);
        env_.push_back("XDG_RUNTIME_DIR=" + runtime);
        env_.push_back("AMB_EXIT_AT_FIRST_WINDOW=1");
    }
    ~ProgramsRoot()
    {
        std::error_code ec;
        if (!root_.empty())
            std::filesystem::remove_all(root_, ec);
    }
    ProgramsRoot(const ProgramsRoot&) = delete;
    ProgramsRoot& operator=(const ProgramsRoot&) = delete;

    bool made() const { return !root_.empty(); }
    const std::string& path() const { return root_; }
    const std::vector<std::string>& environment() const { return env_; }

private:
    std::string root_;
    std::vector<std::string> env_;
};

// Runs `count` jobs on a few threads side by side; `job(i, worker)` runs job i, `worker` the
// number of the thread (for a log file of its own).
inline void runSideBySide(size_t count, const std::function<void(size_t, unsigned)>& job)
{
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    const unsigned width = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 6u);
    for (unsigned w = 0; w < width; ++w)
        workers.emplace_back([&, w] {
            for (size_t i; (i = next++) < count;)
                job(i, w);
        });
    for (std::thread& t : workers)
        t.join();
}

} // namespace startstest
