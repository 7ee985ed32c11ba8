#include "common/docedit/company_work.h"

#include "platform/forms/dialogs.h"
#include "platform/forms/file_error.h"

#include <vector>

namespace amb::docedit {

std::optional<archives::CompanyAlone> companyForWork(forms::Application& app, vb::FileLock& use,
                                                     const std::string& countersPath, int company,
                                                     const std::string& work,
                                                     const ProgramsHere& here)
{
    // The hold decides: a window of another program that holds nothing of this company (the
    // main program's menu, a module on another company) keeps nothing out.
    vb::Err err;
    archives::CompanyAlone alone(err, use, countersPath);
    if (alone.held())
        return alone;
    sayCompanyRefused(app, err, alone.heldByAnother(), company, work,
                      alone.heldByAnother() && here ? here() : std::vector<std::string>{});
    return std::nullopt;
}

void sayCompanyRefused(forms::Application& app, vb::Err& cause, bool heldByAnother, int company,
                       const std::string& work, const std::vector<std::string>& here)
{
    app.setMousePointer(forms::MousePointer::Default);
    if (heldByAnother) {
        cause.dismiss("said now: another program holds the company");
        app.msgBox(archives::companyInUseText(work, company, here),
                   forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
        return;
    }
    // The lock file cannot be had (not writable by this user, a link, a folder...): the work
    // would run with nothing to keep the other programs out.
    const std::string file = cause.file();
    forms::showFileError(app, cause, file);
}

} // namespace amb::docedit
