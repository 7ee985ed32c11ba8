#include "shell/company/running_check.h"

#include "common/archives/company_use.h"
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

std::optional<vb::FileLock> takeCompanyAlone(const vb::Installation& install, int company)
{
    vb::Err err;
    vb::FileLock alone = archives::companyAlone(err, install.companyFile(company, "ambrelo.tot"));
    if (alone.locked() || !err.pendingIs(vb::ErrorCode::PermissionDenied)) {
        err.dismiss("no counters file, or none that can be opened: no program holds the company, "
                    "and the work says what it finds");
        return alone;
    }
    err.dismiss("said by the caller: another program holds the company");
    return std::nullopt;
}

std::optional<vb::FileLock> companyForWork(amb::tables::MainWindow& main, int company,
                                           const std::string& work)
{
    if (!nothingRunsOn(main, company, work))
        return std::nullopt;
    std::optional<vb::FileLock> alone = takeCompanyAlone(main.install(), company);
    if (alone)
        return alone;
    main.app().setMousePointer(forms::MousePointer::Default);
    main.app().msgBox("Prima di procedere " + work +
                          " è necessario chiudere i programmi di Ambrelo in uso sull'azienda " +
                          vb::Installation::companyCode(company) + ", anche sugli altri computer.",
                      forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
    return std::nullopt;
}

} // namespace amb::company
