#pragma once
// Starting the module and kit programs, and knowing them while they run.
//
// The modules are known by their processes, not by the captions of their windows: a running
// program of the suite is one of the installed executables whose launch command line carries
// the launch token and the company (see runningModules). `lanciaprogramma` brings forward the
// program already running on the company, or starts it with the launch command line and
// records the start in `moduliaperti`; `lanciakit` starts a kit; `chiudiprogrammi` ends the
// modules at the end of work; `programsOn` names what runs on a company, for the work that
// replaces its archives. The process table knows what an earlier run of the main program left
// running, and what a module started, without any file to keep. The programs are started,
// and the process table read, through a ProcessStarter, which tests replace.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/launch/launch.h"
#include "platform/vb/process.h"

namespace forms {
class Application;
}

namespace ambrelo {

struct ShellSettings;

class ProcessStarter
{
public:
    virtual ~ProcessStarter() = default;
    // A program of the suite by its launch command line, without waiting.
    virtual vb::ProcessStatus start(const std::string& commandLine) = 0;
    // A desktop program by its bare name, found on the search path, without arguments and
    // without waiting (vb::Launcher::startDesktopProgram).
    virtual vb::ProcessStatus startOutside(const std::string& program) = 0;
    // The installed executable that stands for a program path of the suite.
    virtual std::string executableFor(const std::string& programPath) = 0;
    // The folder of the installed executables, where the maker's key lies beside them.
    virtual std::string executablesFolder() { return vb::runningExecutableFolder(); }
    // The installed programs running on this installation now (vb::runningPrograms); none
    // for a starter that runs nothing.
    virtual std::vector<vb::RunningProgram> running() { return {}; }
};

// The starter of the running program: vb::Launcher over the installed executables.
class SystemStarter : public ProcessStarter
{
public:
    explicit SystemStarter(const vb::Installation& install, std::string executables = {});
    vb::ProcessStatus start(const std::string& commandLine) override;
    vb::ProcessStatus startOutside(const std::string& program) override;
    std::string executableFor(const std::string& programPath) override;
    std::string executablesFolder() override { return launcher_.executablesFolder(); }
    std::vector<vb::RunningProgram> running() override;

private:
    vb::Launcher launcher_;
};

// A module or kit of the suite running on a company.
struct RunningModule
{
    int pid = 0;
    unsigned long long since = 0; // with the pid, the process
    std::string program;          // the executable's name in lower case ("ambcas")
    int company = 0;
    bool kit = false; // started with the kit command line
    // Started under another main program that still runs (on this installation): that one's
    // end of work ends it.
    bool underAnother = false;
};

// One start of `lanciaprogramma`: the caption passed, the program, the company and the
// process (0 when the start failed).
struct StartedModule
{
    std::string caption;
    std::string program;
    int company = 0;
    int pid = 0;
};

// The kit items of the menu "Kit di Ambrelo": the item's key and its kit program.
struct KitItem
{
    const char* item;
    const char* program;
};
const std::vector<KitItem>& kitItems();

class ModuleLauncher
{
public:
    static constexpr int places = 200;

    ModuleLauncher(forms::Application& app, ProcessStarter& starter, const ShellSettings& settings,
                   amb::launch::Tokens tokens);

    // A module (any name but "write" and "calc") already running on `company` is brought to
    // the front and nothing is started; when its window cannot be brought forward (it is still
    // opening) that is said. Otherwise the start is recorded in the first free place 1 to 199
    // and the program started: "write" and "calc" the desktop's word processor and calculator,
    // any other name the module with the launch command line for `company`. A failed start
    // shows "Non è possibile eseguire questa applicazione: errore" and the error number. The
    // word processor and the calculator are those the settings name only when the name is the
    // bare name of a program (vb::isBareProgramName): a path, arguments or anything else is
    // refused with a message naming it, and nothing is started or recorded.
    // `mode`: the mode digit of the launch command line (the kind of the goods issue and goods
    // receipt programs).
    void lanciaprogramma(const std::string& program, const std::string& caption, int company,
                         int mode = 0);
    // Starts a kit with the kit command line; nothing is recorded and a kit may run twice.
    void lanciakit(const std::string& program, int company);
    // The end of work: asks every module of this installation to end (those this main program
    // started, and those an earlier run left; not the kits, nor the modules of another main
    // program still running) and waits for them up to the end wait. True when none is left;
    // otherwise the programs still running are named in a message that stays above every
    // window, the modules' too, and the result is false. The windows are drawn while it waits.
    bool chiudiprogrammi();

    // The modules and kits of the suite running on this installation now.
    std::vector<RunningModule> runningModules();
    // The programs (modules and kits) running on `company`, by the names the person knows them
    // by, in process order; empty when none runs.
    std::vector<std::string> programsOn(int company);
    // The name of a running program for the person: the caption its start passed, else the
    // window caption of the menu item that starts it, else the kit item's caption, else the
    // catalogue's description, else the executable's name.
    std::string nameOf(const RunningModule& m) const;

    // How long chiudiprogrammi waits for the modules that took its request to end.
    void setEndWait(int milliseconds) { endWaitMs_ = milliseconds; }
    // Told true when chiudiprogrammi starts to wait for the modules to end, false when it stops
    // waiting (before it names those left): the main window says so meanwhile.
    void setEndNotice(std::function<void(bool waiting)> notice) { endNotice_ = std::move(notice); }

    const std::array<StartedModule, places>& moduliaperti() const { return moduliaperti_; }

private:
    void reportFailure(const vb::ProcessStatus& s);

    forms::Application& app_;
    ProcessStarter& starter_;
    const ShellSettings& settings_;
    amb::launch::Tokens tokens_;
    std::array<StartedModule, places> moduliaperti_{};
    int endWaitMs_ = 10000;
    std::function<void(bool)> endNotice_;
};

} // namespace ambrelo
