#pragma once
// A main program over the headless host on a fresh installation, with the programs it starts
// recorded instead of run: each "runs" in the starter's own process table until the test, or
// the end of work, ends it.

#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "shell/ambrelo/ambxelo.h"
#include "shell/ambrelo/program.h"
#include "shell/ambrelo/users.h"
#include "shell/ambrelo/zulchkp.h"

#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace shelltest {

// A starter that reports every start done and runs nothing.
class NoStarts : public ambrelo::ProcessStarter
{
public:
    vb::ProcessStatus start(const std::string&) override { return {}; }
    vb::ProcessStatus startOutside(const std::string&) override { return {}; }
    std::string executableFor(const std::string& p) override { return p; }
};

// A starter over a process table of its own: each start of a program of the suite is recorded
// and runs, as a process of that table, until the test ends it; nothing is really started.
class RecordingStarter : public ambrelo::ProcessStarter
{
public:
    RecordingStarter(std::vector<std::string>& started, std::string executables)
        : started_(started), executables_(std::move(executables))
    {
    }
    vb::ProcessStatus start(const std::string& commandLine) override
    {
        started_.push_back(commandLine);
        if (failWith != vb::ErrorCode::None)
            return {failWith};
        const vb::CommandLine parts = vb::splitCommandLine(commandLine);
        std::string name = executableFor(parts.program);
        name = name.substr(name.rfind('/') + 1);
        return {vb::ErrorCode::None, run(name, {parts.arguments}, static_cast<int>(::getpid()))};
    }
    vb::ProcessStatus startOutside(const std::string& program) override
    {
        started_.push_back("outside:" + program);
        return {failWith};
    }
    std::string executableFor(const std::string& programPath) override
    {
        std::string name = programPath.substr(programPath.rfind('\\') + 1);
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name.size() > 4 && name.substr(name.size() - 4) == ".exe")
            name.resize(name.size() - 4);
        return executables_ + "/" + name;
    }
    std::string executablesFolder() override { return executables_; }
    std::vector<vb::RunningProgram> running() override { return processes; }

    // A process of the table: `program` with `arguments`, started by `parent`; its pid.
    int run(const std::string& program, std::vector<std::string> arguments, int parent)
    {
        vb::RunningProgram p;
        p.pid = nextPid++;
        p.parent = parent;
        p.since = static_cast<unsigned long long>(p.pid) * 7;
        p.program = program;
        p.arguments = std::move(arguments);
        processes.push_back(p);
        return p.pid;
    }
    bool isRunning(int pid) const
    {
        return std::any_of(processes.begin(), processes.end(),
                           [pid](const vb::RunningProgram& p) { return p.pid == pid; });
    }
    void end(int pid)
    {
        processes.erase(std::remove_if(processes.begin(), processes.end(),
                                       [pid](const vb::RunningProgram& p) { return p.pid == pid; }),
                        processes.end());
    }
    void endAll() { processes.clear(); }

    vb::ErrorCode failWith = vb::ErrorCode::None;
    std::vector<vb::RunningProgram> processes;

private:
    std::vector<std::string>& started_;
    std::string executables_;
    int nextPid = 4000;
};

// A password line as the users table stores it (fast hash parameters for tests).
inline std::string storedPassword(const std::string& password)
{
    if (sodium_init() < 0)
        return {};
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.c_str(), password.size(), crypto_pwhash_OPSLIMIT_MIN,
                          crypto_pwhash_MEMLIMIT_MIN) != 0)
        return {};
    return out;
}

// Runs `action` at the first DoEvents that finds `form` shown.
inline void whenShown(ambtest::HeadlessHost& host, forms::Form& form, std::function<void()> action)
{
    host.atDoEvents([&host, &form, action] {
        if (form.visible())
            action();
        else
            whenShown(host, form, action);
    });
}

// Answers the login with its OK as soon as the login window is shown, on a host whose event
// loop runs the program's posted work (the desktop host).
inline void answerLogin(ambrelo::Program& program)
{
    program.app().post([&program] {
        if (program.zulchkp().visible())
            program.zulchkp().bottone[0].click();
        else
            answerLogin(program);
    });
}

class ShellTest : public ambtest::InstallationTest
{
protected:
    ambtest::HeadlessHost host;
    std::vector<std::string> started;
    RecordingStarter* starter = nullptr;
    std::unique_ptr<ambrelo::Program> program;

    std::string executables() const { return root() + "/bin"; }

    // Fake processes asked to end: those `refusing` do not take the request (a box is open),
    // those `staying` take it and keep their windows (work they will not leave).
    std::set<int> refusing;
    std::set<int> staying;

    void makeProgram()
    {
        auto s = std::make_unique<RecordingStarter>(started, executables());
        starter = s.get();
        program = std::make_unique<ambrelo::Program>(host, install(), std::move(s));
        program->setDownloader([](const std::string&, const std::string&, int) { return false; });
        program->launcher().setEndWait(200);
        // A running program has its window; asked to end, it ends unless it refuses.
        host.setProgramRequests([this](bool end, int pid) {
            if (!starter->isRunning(pid))
                return false;
            if (!end)
                return true;
            if (refusing.count(pid))
                return false;
            if (!staying.count(pid))
                starter->end(pid);
            return true;
        });
    }

    // Users file: `users[n]` = {name, password, rights} for slot n + 1; empty name: free.
    struct User
    {
        std::string name;
        std::string password;
        std::string rights;
    };
    void writeUsers(const std::vector<User>& users)
    {
        std::vector<std::string> lines;
        for (int n = 0; n < ambrelo::userSlots; ++n) {
            const User u = n < static_cast<int>(users.size()) ? users[n] : User{};
            lines.push_back(u.name);
            lines.push_back(u.password.empty() ? std::string("A") : storedPassword(u.password));
            lines.push_back("");
            lines.push_back("");
            lines.push_back(u.rights);
        }
        writeText(programFile("ambrelo.pxd"), lines);
    }
    static std::string rightsDenying(std::initializer_list<int> positions)
    {
        std::string r(500, '0');
        for (int p : positions)
            r[static_cast<size_t>(p - 1)] = '1';
        return r;
    }

    // Starts the program, the login answered with its OK (no users file), the downloads from
    // the site when asked; whether the login was shown.
    bool loginShown = false;
    bool startThroughTheLogin(bool fromTheSite = false)
    {
        makeProgram();
        if (fromTheSite)
            program->setDownloader(program->siteDownloader());
        loginShown = false;
        whenShown(host, program->zulchkp(), [this] {
            loginShown = true;
            program->zulchkp().bottone[0].click();
        });
        program->start();
        return loginShown;
    }
    // Starts the program; without a users file the login answers with its OK.
    void startWithoutUsers()
    {
        makeProgram();
        whenShown(host, program->zulchkp(), [this] { program->zulchkp().bottone[0].click(); });
        program->start();
    }
    // Starts the program over the desk's own starter, which really starts the executables of
    // executables(); without a users file the login answers with its OK.
    void startWithTheDesksStarter()
    {
        program = std::make_unique<ambrelo::Program>(
            host, install(), std::make_unique<ambrelo::SystemStarter>(install(), executables()));
        program->setDownloader([](const std::string&, const std::string&, int) { return false; });
        whenShown(host, program->zulchkp(), [this] { program->zulchkp().bottone[0].click(); });
        program->start();
    }
    void startWithPassword(const std::string& typed)
    {
        makeProgram();
        whenShown(host, program->zulchkp(), [this, typed] {
            program->zulchkp().Text1.type(typed);
            program->zulchkp().bottone[1].click();
        });
        program->start();
    }

    ambrelo::Ambxelo& main() { return program->ambxelo(); }
    std::string token() const { return amb::launch::defaultTokens().current; }
};

} // namespace shelltest
