#pragma once
// Starting programs: the suite's own module programs by their launch command line, outside
// programs by name through PATH, and files or addresses with the desktop's application.
//
//     vb::Launcher launcher(install);
//     vb::ProcessStatus s = launcher.start("\\ambwin\\ambwin\\ambcli.exe " + launchText);
//     if (!s.started()) show(s.number());                    // e.g. 53 for a missing program
//     s = launcher.run("\\ambwin\\ambwin\\AmbMail.exe " + fields);   // waits; s.exitCode
//     launcher.runOutside("lpr", {"-P", printer, file});           // no shell is involved
//     launcher.startDesktopProgram("gnome-calculator");            // a bare name, PATH only
//     launcher.openDocument(pdfPath);
//     for (const vb::RunningProgram& p : launcher.running())  // this installation's programs
//         ...;
//
// A launch command line is the program path, a space and the argument text. The program
// folder of the path stands for the folder of the installed executables (by default the
// folder of the running executable); the name is matched without regard to case and a
// ".exe" ending is dropped. The program receives the argument text as one argument (none
// when it is empty) and AMBWIN_ROOT set to this installation's root, so it works on the
// same data. Nothing ever passes through a shell. A program started without waiting is
// collected when it ends.

#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vb {

struct ProcessStatus
{
    ErrorCode error = ErrorCode::None; // why the program could not be started
    int pid = 0;
    // Start-and-wait: the exit code, or -1 when the program ended by a signal.
    int exitCode = -1;

    bool started() const { return error == ErrorCode::None; }
    int number() const { return static_cast<int>(error); }
};

// A launch command line split into program path and argument text.
struct CommandLine
{
    std::string program;
    std::string arguments;
};
// Splits at the first blank; a program path in double quotes may contain blanks.
CommandLine splitCommandLine(std::string_view commandLine);

// A program of the suite running on this machine, as the process table shows it.
struct RunningProgram
{
    int pid = 0;
    // The process that started it, or the one that took it over when that one ended.
    int parent = 0;
    // When it started, in clock ticks after the machine's start: with the pid it names one
    // process, also once the pid is given to another.
    unsigned long long since = 0;
    // The file name of the program in the executables folder ("ambcli").
    std::string program;
    // The arguments after the program path.
    std::vector<std::string> arguments;
};

class Launcher
{
public:
    // `executables`: the folder of the installed executables; empty for the folder of the
    // running executable.
    explicit Launcher(const Installation& install, std::string executables = {});
    ~Launcher();
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    const std::string& executablesFolder() const { return executables_; }
    // The installed executable for a program path of the suite ("\ambwin\ambwin\ambcli.exe",
    // "ambcli").
    std::string executableFor(std::string_view programPath) const;

    // Starts a program of the suite and returns at once.
    ProcessStatus start(std::string_view commandLine);
    // Starts a program of the suite and waits for it to end.
    ProcessStatus run(std::string_view commandLine);

    // What runs every `everyMs` while a start-and-wait waits (the windows drawn again, so that
    // what the other program's windows and boxes covered is not left on the screen); nothing
    // when empty.
    void setWhileWaiting(std::function<void()> whileWaiting, int everyMs = 40)
    {
        whileWaiting_ = std::move(whileWaiting);
        waitStepMs_ = everyMs;
    }

    // An outside program found through PATH (or by its path), with its arguments as given.
    ProcessStatus startOutside(const std::string& program, const std::vector<std::string>& args);
    ProcessStatus runOutside(const std::string& program, const std::vector<std::string>& args);
    // A program of the desk named by a setting others may write: only a bare program name
    // (isBareProgramName), found in the search path's absolute folders (findOnSearchPath) and
    // started without arguments and without waiting. BadFileName for any other name,
    // FileNotFound when no folder of the path holds it.
    ProcessStatus startDesktopProgram(std::string_view name);

    // The programs of this folder running on this installation (see runningPrograms).
    std::vector<RunningProgram> running() const;

    // Opens a file or an address with the desktop's default application, without waiting.
    ProcessStatus openDocument(const std::string& fileOrAddress);
    // The program that openDocument starts ("xdg-open" unless changed).
    void setOpener(std::string program) { opener_ = std::move(program); }

private:
    ProcessStatus spawn(const std::string& program, const std::vector<std::string>& args,
                        bool searchPath, bool wait);

    const Installation* install_;
    std::string executables_;
    std::string opener_ = "xdg-open";
    std::function<void()> whileWaiting_;
    int waitStepMs_ = 40;
};

// The folder of the running executable ("" when it cannot be told).
std::string runningExecutableFolder();

// Whether `name` is the bare name of a program, to be looked for on the search path: letters,
// digits, ".", "_", "+" and "-", not beginning with "." or "-", at most 64 of them; no folder,
// no blank, no argument.
bool isBareProgramName(std::string_view name);
// The executable file `name` (a bare program name) in the first folder of the search path
// (PATH) that holds one: only absolute folders are looked in, since an empty or relative entry
// stands for whatever the current folder is. "" when no folder holds it.
std::string findOnSearchPath(std::string_view name);

// The running processes of this user whose program lies in the folder `executables` and that
// work on `install` (their AMBWIN_ROOT, or the root the default rule gives without it), in
// process id order. The program is the process's executable, or the program path it was
// started by (a link in the folder to an executable elsewhere). Processes that ended and wait
// to be collected are left out; a process table that cannot be read gives none.
std::vector<RunningProgram> runningPrograms(const std::string& executables,
                                            const Installation& install);

} // namespace vb
