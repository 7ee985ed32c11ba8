/*
 * Starts modules, kits and the two outside programs, finds out which modules are running, and asks
 * them to end when work is over. What runs is read afresh from the process list at each question
 * and recognised by the launch argument, so modules left by an earlier run are found too. The
 * table of started modules only supplies captions for names shown to the person. Each path that
 * sets the hourglass puts the pointer back before it shows a message or returns.
 */
#include "shell/ambrelo/launcher.h"

#include "common/menus/menu_table.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/host.h"
#include "platform/vb/installation.h"
#include "platform/vb/strings.h"
#include "shell/ambrelo/catalogue.h"
#include "shell/ambrelo/shell_settings.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

#include <unistd.h>

namespace ambrelo {

namespace {

// The main program's executable, in lower case: the modules it started are its own.
constexpr const char* mainProgram = "ambrelo";

} // namespace

const std::vector<KitItem>& kitItems()
{
    // Pairs a menu item's key with the kit program it starts. The key must equal what
    // amb::menus::menuKey builds, or nameOf cannot find the caption. Spelling may mix cases, as in
    // "ambkF24", because nameOf lowers it before comparing.
    static const std::vector<KitItem> items = {
        {"x_kit(0)", "ambkexp"},   {"x_kit(1)", "ambkpdf"},   {"x_kit(2)", "ambkmail"},
        {"x_kit(3)", "ambkmenu"},  {"x_kit(5)", "ambkracc"},  {"x_kit(6)", "ambkF24"},
        {"x_kitt(1)", "ambkstv1"}, {"x_kitt(2)", "ambksta1"}, {"x_kitt(3)", "ambkstm1"},
    };
    return items;
}

SystemStarter::SystemStarter(const vb::Installation& install, std::string executables)
    : launcher_(install, std::move(executables))
{
}

vb::ProcessStatus SystemStarter::start(const std::string& commandLine)
{
    return launcher_.start(commandLine);
}

vb::ProcessStatus SystemStarter::startOutside(const std::string& program)
{
    return launcher_.startDesktopProgram(program);
}

std::string SystemStarter::executableFor(const std::string& programPath)
{
    return launcher_.executableFor(programPath);
}

std::vector<vb::RunningProgram> SystemStarter::running()
{
    return launcher_.running();
}

ModuleLauncher::ModuleLauncher(forms::Application& app, ProcessStarter& starter,
                               const ShellSettings& settings, amb::launch::Tokens tokens)
    : app_(app), starter_(starter), settings_(settings), tokens_(std::move(tokens))
{
}

std::vector<RunningModule> ModuleLauncher::runningModules()
{
    const std::vector<vb::RunningProgram> all = starter_.running();
    // The map points into `all`, which must therefore stay unchanged while the map is in use.
    std::map<int, const vb::RunningProgram*> byPid;
    for (const vb::RunningProgram& p : all)
        byPid[p.pid] = &p;
    const int self = static_cast<int>(::getpid());
    std::vector<RunningModule> modules;
    for (const vb::RunningProgram& p : all) {
        if (p.arguments.empty())
            continue;
        // The first argument decides: a program whose argument does not parse as valid with these
        // tokens is no module, whatever its name.
        const amb::launch::Start start = amb::launch::parseArguments(tokens_, p.arguments.front());
        if (start.verdict != amb::launch::Verdict::Valid)
            continue;
        RunningModule m;
        m.pid = p.pid;
        m.since = p.since;
        // Kept in lower case here, so later comparisons lower only the other side.
        m.program = vb::lcase(p.program);
        m.company = start.company;
        // A kit is told from a module by the length of its launch argument alone.
        m.kit = p.arguments.front().size() == amb::launch::kitArgumentsLength;
        // Up through the programs of the suite that started it, to the main program whose
        // module it is. A module whose starters all ended was left by an earlier run.
        int up = p.parent;
        // Say this program is 100, started 200, and 200 started 300: from 300 the walk goes to
        // 200, then reaches 100 and stops with `underAnother` false. Had 100 been a different main
        // program, the flag would be set. A chain that breaks off leaves it false, so orphans
        // count as ours. The limit of 64 steps ends the walk even if the parents form a loop.
        for (int steps = 0; steps < 64 && up != self; ++steps) {
            const auto it = byPid.find(up);
            if (it == byPid.end())
                break;
            if (vb::lcase(it->second->program) == mainProgram) {
                m.underAnother = true;
                break;
            }
            up = it->second->parent;
        }
        modules.push_back(std::move(m));
    }
    return modules;
}

// Tries the sources from the most specific to the plainest: the caption the module was started
// with, its window caption, the kit's menu caption, the catalogue's description, and last the bare
// program name. The result is thus empty only if the program name is.
std::string ModuleLauncher::nameOf(const RunningModule& m) const
{
    // The program must match as well as the pid, because the system may give the pid of an ended
    // module to another one. Entries with pid 0 belong to no known process.
    for (const StartedModule& s : moduliaperti_)
        if (s.pid != 0 && s.pid == m.pid && vb::lcase(vb::trim(s.program)) == m.program &&
            !s.caption.empty())
            return s.caption;
    if (std::string caption = amb::menus::windowCaptionOf(m.program); !caption.empty())
        return caption;
    for (const KitItem& k : kitItems())
        if (vb::lcase(k.program) == m.program)
            for (const amb::menus::MenuDef& d : amb::menus::menuTree())
                if (amb::menus::menuKey(d.name, d.index) == k.item)
                    return d.caption;
    const std::string number = numeroprogramma(m.program);
    // The catalogue's numbers are all digits, so the conversion cannot throw; it reads them as
    // decimal despite the leading zero, "0101" giving 101.
    if (!number.empty())
        return descrizioneprogramma(static_cast<long>(std::stol(number)));
    return m.program;
}

std::vector<std::string> ModuleLauncher::programsOn(int company)
{
    std::vector<std::string> names;
    for (const RunningModule& m : runningModules()) {
        if (m.company != company)
            continue;
        const std::string name = nameOf(m);
        // Two copies of a program, or two programs with the same description, give one name; the
        // order of first appearance is kept.
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}

void ModuleLauncher::lanciaprogramma(const std::string& program, const std::string& caption,
                                     int company, int mode)
{
    app_.setMousePointer(forms::MousePointer::Hourglass);
    // These two words stand for programs named in the settings. They are not modules, so the test
    // for a copy already running is passed over.
    const bool outside = program == "write" || program == "calc";
    if (outside) {
        // The shared settings name the program, and anyone who may write the shared folder may
        // write them: only the bare name of a program of this desk is started.
        const std::string& named =
            program == "write" ? settings_.writeProgram : settings_.calcProgram;
        if (!vb::isBareProgramName(named)) {
            app_.setMousePointer(forms::MousePointer::Default);
            app_.msgBox(
                "Il programma \"" + named + "\" indicato in " + ShellSettings::fileName + " per " +
                    (program == "write" ? "la videoscrittura" : "la calcolatrice") +
                    " non viene avviato: si può indicare solo il nome di un programma di "
                    "questo computer, senza cartella né argomenti.",
                forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, forms::titleAttenzione);
            return;
        }
    } else {
        const std::string name = vb::lcase(vb::trim(program));
        for (const RunningModule& m : runningModules()) {
            // A running kit does not block a module, nor does the same module on another company.
            // `underAnother` is not consulted, so a copy started from another main program counts
            // too.
            if (m.kit || m.program != name || m.company != company)
                continue;
            // The program already running on the company comes to the front; a second copy
            // would work beside it on the same archives.
            const bool inFront = app_.host().activateProgram(m.pid);
            app_.setMousePointer(forms::MousePointer::Default);
            if (!inFront)
                app_.msgBox(
                    "Il programma \"" + nameOf(m) + "\" è già in esecuzione per l'azienda " +
                        vb::Installation::companyCode(company) + ".",
                    forms::MsgStyle::OkOnly | forms::MsgIcon::Information, forms::titleAttenzione);
            return;
        }
    }
    // Looks for a free entry from 1 upward. When there is none `place` stays null and the program
    // starts all the same; only its caption is not remembered.
    StartedModule* place = nullptr;
    for (int i = 1; i < places; ++i)
        if (moduliaperti_[i].program.empty()) {
            // The pid stays 0 until the start has succeeded, so nameOf ignores the entry until
            // then.
            place = &moduliaperti_[i];
            *place = {caption, program, company, 0};
            break;
        }
    vb::ProcessStatus s;
    if (program == "write")
        s = starter_.startOutside(settings_.writeProgram);
    else if (program == "calc")
        s = starter_.startOutside(settings_.calcProgram);
    else
        s = starter_.start(amb::launch::moduleCommandLine(tokens_, program, company, mode));
    if (place && s.started())
        place->pid = s.pid;
    app_.setMousePointer(forms::MousePointer::Default);
    if (!s.started())
        reportFailure(s);
}

// Kits are started without looking for a running copy and without an entry in the table, so nameOf
// takes their captions from the menu.
void ModuleLauncher::lanciakit(const std::string& program, int company)
{
    app_.setMousePointer(forms::MousePointer::Hourglass);
    const vb::ProcessStatus s =
        starter_.start(amb::launch::kitCommandLine(tokens_, program, company));
    app_.setMousePointer(forms::MousePointer::Default);
    if (!s.started())
        reportFailure(s);
}

// Returns true only when no module of this main program is left running, so the caller may go on
// to end. Kits and modules under another main program are neither asked nor waited for.
bool ModuleLauncher::chiudiprogrammi()
{
    struct Asked
    {
        RunningModule module;
        // What askProgramToEnd answered; only modules with true here are worth waiting for.
        bool taken;
    };
    std::vector<Asked> asked;
    for (const RunningModule& m : runningModules())
        if (!m.kit && !m.underAnother)
            asked.push_back({m, false});
    if (asked.empty())
        return true;
    app_.setMousePointer(forms::MousePointer::Hourglass);
    // Each module closes its windows by its own rules; one with a box open, or with work it
    // will not leave, stays.
    for (Asked& a : asked)
        a.taken = app_.host().askProgramToEnd(a.module.pid);
    // Returns pointers into `asked`, which must not grow from here on.
    const auto stillRunning = [&] {
        std::vector<const Asked*> left;
        const std::vector<RunningModule> now = runningModules();
        for (const Asked& a : asked)
            if (std::any_of(now.begin(), now.end(), [&](const RunningModule& m) {
                    // The start time is compared too, so a new process that received the pid of an
                    // ended module is not mistaken for it.
                    return m.pid == a.module.pid && m.since == a.module.since;
                }))
                left.push_back(&a);
        return left;
    };
    // The steady clock keeps the wait at its length even if the computer's time is changed
    // meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(endWaitMs_);
    std::vector<const Asked*> left = stillRunning();
    // Goes on while time remains and at least one module still running had accepted the request.
    // If A accepted and B did not, the wait ends as soon as A is gone, because B would only use up
    // the time.
    const auto waiting = [&] {
        return std::any_of(left.begin(), left.end(), [](const Asked* a) { return a->taken; }) &&
               std::chrono::steady_clock::now() < deadline;
    };
    // The main window says what it waits for and stays drawn meanwhile; the person's clicks
    // wait for the end of the wait.
    const bool waited = waiting();
    // `waited` is fixed before the loop, so the notice is taken down exactly when it was put up;
    // with nothing to wait for it does not appear.
    if (waited && endNotice_)
        endNotice_(true);
    while (waiting()) {
        app_.host().drawWindows(app_);
        // Pauses 50 ms between looks at the process list, so the wait does not keep the processor
        // busy while the windows are still redrawn often.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        left = stillRunning();
    }
    if (waited && endNotice_)
        endNotice_(false);
    app_.setMousePointer(forms::MousePointer::Default);
    // Looks at the list from the last check, so modules that ended without a wait, or during it,
    // lead to success alike.
    if (left.empty())
        return true;
    std::string names;
    for (const Asked* a : left)
        names += "\r" + nameOf(a->module) + " (azienda " +
                 vb::Installation::companyCode(a->module.company) + ")";
    // A module that refused brings its box or window forward meanwhile: the message stays above
    // them, or it would wait unseen behind them with the main window held.
    app_.msgBox("Questi programmi di Ambrelo sono ancora aperti:" + names +
                    "\rChiudeteli, poi ripetete Fine lavoro.",
                forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation | forms::MsgModal::System,
                "Fine lavoro");
    return false;
}

void ModuleLauncher::reportFailure(const vb::ProcessStatus& s)
{
    app_.msgBox("Non è possibile eseguire questa applicazione: errore " +
                    std::to_string(s.number()),
                forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
}

} // namespace ambrelo
