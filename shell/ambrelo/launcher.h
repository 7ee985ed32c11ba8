#pragma once
// Starting the module and kit programs: `lanciaprogramma` brings an open module window to the
// front or starts the module with the launch command line and records its caption in
// `moduliaperti`; `lanciakit` starts a kit; `chiudiprogrammi` closes the recorded windows at
// the end of work. The programs are started through a ProcessStarter, which tests replace.

#include <array>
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
    // A desktop program found on the search path, without arguments and without waiting.
    virtual vb::ProcessStatus startOutside(const std::string& program) = 0;
    // The installed executable that stands for a program path of the suite.
    virtual std::string executableFor(const std::string& programPath) = 0;
};

// The starter of the running program: vb::Launcher over the installed executables.
class SystemStarter : public ProcessStarter
{
public:
    explicit SystemStarter(const vb::Installation& install, std::string executables = {});
    vb::ProcessStatus start(const std::string& commandLine) override;
    vb::ProcessStatus startOutside(const std::string& program) override;
    std::string executableFor(const std::string& programPath) override;

private:
    vb::Launcher launcher_;
};

class ModuleLauncher
{
public:
    static constexpr int places = 200;

    ModuleLauncher(forms::Application& app, ProcessStarter& starter, const ShellSettings& settings,
                   amb::launch::Tokens tokens);

    // Activates the window whose caption is (or begins with) `caption`; otherwise records the
    // caption in the first free place 1 to 199 and starts the program: "write" and "calc" the
    // desktop's word processor and calculator, any other name the module with the launch
    // command line for `company`. A failed start shows "Non è possibile eseguire questa
    // applicazione: errore" and the error number.
    void lanciaprogramma(const std::string& program, const std::string& caption, int company);
    // Starts a kit with the kit command line; nothing is recorded.
    void lanciakit(const std::string& program, int company);
    // Activates each recorded caption in turn and closes its window.
    void chiudiprogrammi();

    const std::array<std::string, places>& moduliaperti() const { return moduliaperti_; }

private:
    void reportFailure(const vb::ProcessStatus& s);

    forms::Application& app_;
    ProcessStarter& starter_;
    const ShellSettings& settings_;
    amb::launch::Tokens tokens_;
    std::array<std::string, places> moduliaperti_{};
};

} // namespace ambrelo
