#include "shell/company/running_check.h"

#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/installation.h"

#include <vector>

namespace amb::company {

bool nothingRunsOn(amb::tables::MainWindow& main, int company, const std::string& work)
{
    const std::vector<std::string> running = main.runningPrograms(company);
    if (running.empty())
        return true;
    std::string names;
    for (const std::string& name : running)
        names += (names.empty() ? "" : ", ") + name;
    main.app().setMousePointer(forms::MousePointer::Default);
    main.app().msgBox("Prima di procedere " + work +
                          " è necessario chiudere i programmi di Ambrelo in uso sull'azienda " +
                          vb::Installation::companyCode(company) + ": " + names + ".",
                      forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
    return false;
}

} // namespace amb::company
