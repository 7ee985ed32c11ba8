#include "shell/ambrelo/launcher.h"

#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/host.h"
#include "shell/ambrelo/shell_settings.h"

namespace ambrelo {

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
    return launcher_.startOutside(program, {});
}

std::string SystemStarter::executableFor(const std::string& programPath)
{
    return launcher_.executableFor(programPath);
}

ModuleLauncher::ModuleLauncher(forms::Application& app, ProcessStarter& starter,
                               const ShellSettings& settings, amb::launch::Tokens tokens)
    : app_(app), starter_(starter), settings_(settings), tokens_(std::move(tokens))
{
}

void ModuleLauncher::lanciaprogramma(const std::string& program, const std::string& caption,
                                     int company)
{
    app_.setMousePointer(forms::MousePointer::Hourglass);
    if (app_.host().activateWindowByCaption(caption)) {
        app_.setMousePointer(forms::MousePointer::Default);
        return;
    }
    for (int i = 1; i < places; ++i)
        if (moduliaperti_[i].empty()) {
            moduliaperti_[i] = caption;
            break;
        }
    vb::ProcessStatus s;
    if (program == "write")
        s = starter_.startOutside(settings_.writeProgram);
    else if (program == "calc")
        s = starter_.startOutside(settings_.calcProgram);
    else
        s = starter_.start(amb::launch::moduleCommandLine(tokens_, program, company));
    app_.setMousePointer(forms::MousePointer::Default);
    if (!s.started())
        reportFailure(s);
}

void ModuleLauncher::lanciakit(const std::string& program, int company)
{
    app_.setMousePointer(forms::MousePointer::Hourglass);
    const vb::ProcessStatus s =
        starter_.start(amb::launch::kitCommandLine(tokens_, program, company));
    app_.setMousePointer(forms::MousePointer::Default);
    if (!s.started())
        reportFailure(s);
}

void ModuleLauncher::chiudiprogrammi()
{
    for (int i = 1; i < places; ++i) {
        const std::string& caption = moduliaperti_[i];
        if (caption.empty())
            continue;
        // The owner of the window closes it by its own rules; nothing is typed into it.
        if (app_.host().activateWindowByCaption(caption))
            app_.host().closeWindowsByCaption(caption);
    }
}

void ModuleLauncher::reportFailure(const vb::ProcessStatus& s)
{
    app_.msgBox("Non è possibile eseguire questa applicazione: errore " +
                    std::to_string(s.number()),
                forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
}

} // namespace ambrelo
