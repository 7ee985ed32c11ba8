#include "platform/vb/process.h"

#include "platform/vb/paths.h"

#include <cerrno>
#include <climits>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace vb {

namespace {

bool endsWithNoCase(std::string_view s, std::string_view tail)
{
    if (s.size() < tail.size())
        return false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        char c = s[s.size() - tail.size() + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != tail[i])
            return false;
    }
    return true;
}

ErrorCode spawnError(int e)
{
    return e == ENOENT || e == ENOTDIR ? ErrorCode::FileNotFound
           : e == EACCES || e == EPERM ? ErrorCode::PermissionDenied
                                       : ErrorCode::ProgramNotStarted;
}

} // namespace

std::string runningExecutableFolder()
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return {};
    const std::string path(buffer, static_cast<std::size_t>(n));
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

CommandLine splitCommandLine(std::string_view line)
{
    CommandLine parts;
    while (!line.empty() && line.front() == ' ')
        line.remove_prefix(1);
    if (!line.empty() && line.front() == '"') {
        const auto close = line.find('"', 1);
        parts.program = std::string(
            line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        line = close == std::string_view::npos ? std::string_view() : line.substr(close + 1);
        if (!line.empty() && line.front() == ' ')
            line.remove_prefix(1);
        parts.arguments = std::string(line);
        return parts;
    }
    const auto blank = line.find(' ');
    parts.program = std::string(line.substr(0, blank));
    if (blank != std::string_view::npos)
        parts.arguments = std::string(line.substr(blank + 1));
    return parts;
}

Launcher::Launcher(const Installation& install, std::string executables)
    : install_(&install),
      executables_(executables.empty() ? runningExecutableFolder() : std::move(executables))
{
}

Launcher::~Launcher() = default;

std::string Launcher::executableFor(std::string_view programPath) const
{
    const auto slash = programPath.find_last_of("\\/:");
    std::string_view name =
        slash == std::string_view::npos ? programPath : programPath.substr(slash + 1);
    if (endsWithNoCase(name, ".exe"))
        name.remove_suffix(4);
    if (!isSafeName(name))
        return {};
    return executables_ + "/" + findName(executables_, name);
}

namespace {

// A program started without waiting is collected by a thread of its own as soon as it ends,
// so that no finished process is left behind while the starter goes on running (or after
// the launcher that started it is gone).
void collectWhenEnded(pid_t pid)
{
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

} // namespace

ProcessStatus Launcher::spawn(const std::string& program, const std::vector<std::string>& args,
                              bool searchPath, bool wait)
{
    ProcessStatus status;
    if (program.empty()) {
        status.error = ErrorCode::FileNotFound;
        return status;
    }
    std::vector<std::string> argStrings;
    argStrings.push_back(program);
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStrings)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // The child works on the same installation as its parent.
    std::vector<std::string> envStrings;
    for (char** e = environ; e && *e; ++e) {
        if (std::string_view(*e).rfind("AMBWIN_ROOT=", 0) != 0)
            envStrings.emplace_back(*e);
    }
    envStrings.push_back("AMBWIN_ROOT=" + install_->root());
    std::vector<char*> envp;
    for (std::string& e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    const int rc =
        searchPath
            ? ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data())
            : ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data());
    if (rc != 0) {
        status.error = spawnError(rc);
        return status;
    }
    status.pid = pid;
    if (!wait) {
        collectWhenEnded(pid);
        return status;
    }
    int waitStatus = 0;
    pid_t done;
    do {
        done = ::waitpid(pid, &waitStatus, 0);
    } while (done < 0 && errno == EINTR);
    if (done == pid && WIFEXITED(waitStatus))
        status.exitCode = WEXITSTATUS(waitStatus);
    return status;
}

ProcessStatus Launcher::start(std::string_view commandLine)
{
    const CommandLine parts = splitCommandLine(commandLine);
    std::vector<std::string> args;
    if (!parts.arguments.empty())
        args.push_back(parts.arguments);
    return spawn(executableFor(parts.program), args, false, false);
}

ProcessStatus Launcher::run(std::string_view commandLine)
{
    const CommandLine parts = splitCommandLine(commandLine);
    std::vector<std::string> args;
    if (!parts.arguments.empty())
        args.push_back(parts.arguments);
    return spawn(executableFor(parts.program), args, false, true);
}

ProcessStatus Launcher::startOutside(const std::string& program,
                                     const std::vector<std::string>& args)
{
    return spawn(program, args, true, false);
}

ProcessStatus Launcher::runOutside(const std::string& program, const std::vector<std::string>& args)
{
    return spawn(program, args, true, true);
}

ProcessStatus Launcher::openDocument(const std::string& fileOrAddress)
{
    return spawn(opener_, {fileOrAddress}, true, false);
}

} // namespace vb
