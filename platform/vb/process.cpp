/*
 * Starts programs, waits for them if asked, and lists from /proc those already running. The start
 * methods of Launcher turn a command line or a name into a program and its arguments and pass them
 * to spawn, which builds the child's environment and then either waits for the exit code or hands
 * the child to a collecting thread. The listing works from the other side: it keeps the processes
 * whose program lies in the executables folder and whose environment leads to the same
 * installation root.
 */
#include "platform/vb/process.h"

#include "platform/vb/paths.h"
#include "platform/vb/save_gate.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace vb {

namespace {

// Only s is folded, so tail must be given in lower case. Just the ASCII letters are folded,
// whatever the locale.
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
    // posix_spawn returns its error number instead of setting errno, so the number is passed in.
    // Those outside the two groups, such as ENOMEM, become ProgramNotStarted.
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

bool isBareProgramName(std::string_view name)
{
    if (name.empty() || name.size() > 64 || name.front() == '.' || name.front() == '-')
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '_' || c == '+' || c == '-';
    });
}

std::string findOnSearchPath(std::string_view name)
{
    if (!isBareProgramName(name))
        return {};
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "";
    while (!folders.empty()) {
        const std::size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        // With /usr/bin:bin:/opt the passes take /usr/bin, then bin, which is skipped, then /opt.
        // When no colon is left, the rest is the last folder and the loop ends.
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
        if (folder.empty() || folder.front() != '/')
            continue;
        const std::string candidate = std::string(folder) + "/" + std::string(name);
        struct stat st = {};
        // access alone would also accept a folder with search permission, hence the test for a
        // regular file. stat follows links, so a link to an executable counts.
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

CommandLine splitCommandLine(std::string_view line)
{
    CommandLine parts;
    while (!line.empty() && line.front() == ' ')
        line.remove_prefix(1);
    // A missing closing quote makes the rest of the line the program, with no arguments. After a
    // closing quote one blank is dropped as the separator; further blanks stay in the arguments.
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

// Only the address of install is kept, so the installation must outlive the launcher: spawn and
// running both read it.
Launcher::Launcher(const Installation& install, std::string executables)
    : install_(&install),
      executables_(executables.empty() ? runningExecutableFolder() : std::move(executables))
{
}

Launcher::~Launcher() = default;

// Takes what follows the last separator or drive colon, so \ambwin\ambwin\AMBCLI.EXE is looked up
// as AMBCLI in the executables folder. A name that isSafeName refuses gives an empty string, which
// spawn reports as FileNotFound.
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
    // The lambda copies the pid and uses nothing of the launcher, so the detached thread may
    // outlive it.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

} // namespace

// An error in the status means that no child was started. Otherwise either the detached thread or
// the wait below collects the child, never both, since a pid can be collected only once.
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
    // The pointers are taken only after argStrings is complete, because a growing vector moves its
    // strings and would leave them dangling. The same order holds for envStrings and envp.
    for (std::string& a : argStrings)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // The child works on the same installation as its parent.
    std::vector<std::string> envStrings;
    for (char** e = environ; e && *e; ++e) {
        // An inherited value is left out so that the one added below is the only entry. The "=" in
        // the prefix lets a longer name such as AMBWIN_ROOTS through.
        if (std::string_view(*e).rfind("AMBWIN_ROOT=", 0) != 0)
            envStrings.emplace_back(*e);
    }
    envStrings.push_back("AMBWIN_ROOT=" + install_->root());
    std::vector<char*> envp;
    for (std::string& e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    // The searching call looks through PATH when the name has no slash; the other takes program as
    // a path. With null file actions and attributes the child inherits the open descriptors that
    // are not marked close-on-exec.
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
    // The other program may wait for a person (the PDF program's boxes, a mail): no copy of
    // another desk waits meanwhile for a save this one has made.
    letGatesGo();
    int waitStatus = 0;
    pid_t done;
    if (whileWaiting_) {
        for (;;) {
            // WNOHANG makes waitpid return 0 while the child still runs, so whileWaiting_ is
            // called on this thread between the checks. The end is noticed up to one step late, 40
            // ms by default, plus the time the callback takes.
            done = ::waitpid(pid, &waitStatus, WNOHANG);
            if (done == pid || (done < 0 && errno != EINTR))
                break;
            whileWaiting_();
            std::this_thread::sleep_for(std::chrono::milliseconds(waitStepMs_));
        }
    } else {
        do {
            done = ::waitpid(pid, &waitStatus, 0);
        } while (done < 0 && errno == EINTR);
    }
    // After a signal or a failed wait exitCode stays -1, while error stays None because the
    // program did start.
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

ProcessStatus Launcher::startDesktopProgram(std::string_view name)
{
    if (!isBareProgramName(name))
        return {ErrorCode::BadFileName};
    const std::string program = findOnSearchPath(name);
    if (program.empty())
        return {ErrorCode::FileNotFound};
    // The full path is already known, so no second search is made; posix_spawnp would also try the
    // relative folders that findOnSearchPath skips.
    return spawn(program, {}, false, false);
}

ProcessStatus Launcher::openDocument(const std::string& fileOrAddress)
{
    return spawn(opener_, {fileOrAddress}, true, false);
}

std::vector<RunningProgram> Launcher::running() const
{
    return runningPrograms(executables_, *install_);
}

// --- The process table ---

namespace {

// The whole of a file of the process table; false when it cannot be read (the process ended,
// or it is not this user's to read).
bool readProcFile(const std::string& path, std::string& out)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    out.clear();
    char buffer[4096];
    // Files under /proc report no useful size, so reading goes on in pieces until read returns 0.
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            out.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        ::close(fd);
        // On a failed read out may already hold a part of the file, so callers must drop it when
        // this returns false.
        return n == 0;
    }
}

// The texts of a list the process table separates with NUL bytes (arguments, environment).
std::vector<std::string> splitAtNul(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // A NUL ends a text rather than starting another: "a\0\0b\0" gives "a", "" and "b", so empty
    // arguments keep their place.
    while (start < text.size()) {
        std::size_t end = text.find('\0', start);
        if (end == std::string::npos)
            end = text.size();
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// A path with its links resolved; the path as given when it cannot be resolved.
std::string realPath(const std::string& path)
{
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : path;
}

std::string folderPart(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : slash == 0 ? "/" : path.substr(0, slash);
}

std::string namePart(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

struct ProcessState
{
    char state = 0;
    int parent = 0;
    unsigned long long since = 0;
};

// The state, parent and start time from /proc/<pid>/stat. The command name stands in
// parentheses and may hold blanks and parentheses itself: the fields follow the last ")".
bool readState(const std::string& folder, ProcessState& out)
{
    std::string text;
    if (!readProcFile(folder + "/stat", text))
        return false;
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return false;
    std::vector<std::string> fields;
    std::size_t at = close + 1;
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ')
            ++at;
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at)
            fields.push_back(text.substr(at, end - at));
        at = end;
    }
    // From the third field on: the state, the parent, ... the start time as the 22nd.
    if (fields.size() < 20)
        return false;
    // Field k of the file stands at index k - 3, because the pid and the name were cut off: the
    // parent, field 4, at index 1 and the start time, field 22, at index 19.
    out.state = fields[0][0];
    out.parent = static_cast<int>(std::strtol(fields[1].c_str(), nullptr, 10));
    out.since = std::strtoull(fields[19].c_str(), nullptr, 10);
    return true;
}

} // namespace

std::vector<RunningProgram> runningPrograms(const std::string& executables,
                                            const Installation& install)
{
    std::vector<RunningProgram> found;
    // Both sides of the comparisons below are resolved, since /proc gives an executable's path
    // without links and two spellings of one root must match.
    const std::string folder = realPath(executables);
    const std::string root = realPath(install.root());
    DIR* table = ::opendir("/proc");
    if (!table)
        return found;
    const uid_t user = ::getuid();
    // A process can end between any two of the reads below, so a failed read of its cmdline, stat
    // or environ skips that process and the listing goes on.
    while (const dirent* entry = ::readdir(table)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        // Entries that are not process folders drop out here: "self" gives 0, and a name with
        // anything after its digits leaves end before the terminator.
        if (pid <= 0 || *end != '\0')
            continue;
        const std::string at = std::string("/proc/") + entry->d_name;
        struct stat owner
        {
        };
        if (::stat(at.c_str(), &owner) != 0 || owner.st_uid != user)
            continue;
        std::string text;
        if (!readProcFile(at + "/cmdline", text) || text.empty())
            continue;
        std::vector<std::string> argv = splitAtNul(text);
        if (argv.empty())
            continue;
        std::string program;
        char link[PATH_MAX];
        const ssize_t n = ::readlink((at + "/exe").c_str(), link, sizeof link - 1);
        if (n > 0) {
            std::string exe(link, static_cast<std::size_t>(n));
            // An executable replaced by an update while it runs.
            const std::string deleted = " (deleted)";
            if (exe.size() > deleted.size() &&
                exe.compare(exe.size() - deleted.size(), deleted.size(), deleted) == 0)
                exe.resize(exe.size() - deleted.size());
            if (folderPart(exe) == folder)
                program = namePart(exe);
        }
        // This catches a link in the folder whose target lies elsewhere: only the folder part is
        // resolved, as resolving the whole path would lead out of the folder. A relative argv[0]
        // is not tried, since it depends on the other process's current folder.
        if (program.empty() && !argv[0].empty() && argv[0][0] == '/' &&
            realPath(folderPart(argv[0])) == folder)
            program = namePart(argv[0]);
        if (program.empty())
            continue;
        ProcessState state;
        if (!readState(at, state) || state.state == 'Z' || state.state == 'X')
            continue;
        if (!readProcFile(at + "/environ", text))
            continue;
        const std::vector<std::string> environment = splitAtNul(text);
        // The returned pointer goes into environment, so it is valid only during this pass of the
        // loop. The test for "=" right after the name keeps a longer name from matching.
        const auto lookup = [&environment](const char* name) -> const char* {
            const std::size_t length = std::strlen(name);
            for (const std::string& v : environment)
                if (v.size() > length && v.compare(0, length, name) == 0 && v[length] == '=')
                    return v.c_str() + length + 1;
            return nullptr;
        };
        if (realPath(Installation::defaultRoot(lookup)) != root)
            continue;
        RunningProgram p;
        p.pid = static_cast<int>(pid);
        p.parent = state.parent;
        p.since = state.since;
        p.program = std::move(program);
        p.arguments.assign(argv.begin() + 1, argv.end());
        found.push_back(std::move(p));
    }
    ::closedir(table);
    std::sort(found.begin(), found.end(),
              [](const RunningProgram& a, const RunningProgram& b) { return a.pid < b.pid; });
    return found;
}

} // namespace vb
