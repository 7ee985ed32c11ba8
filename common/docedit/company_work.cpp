#include "common/docedit/company_work.h"

#include "platform/forms/dialogs.h"
#include "platform/forms/file_error.h"
#include "platform/forms/host.h"

#include <vector>

namespace amb::docedit {

std::optional<archives::CompanyAlone> companyForWork(forms::Application& app, vb::FileLock& use,
                                                     const std::string& countersPath, int company,
                                                     const std::string& work)
{
    // The windows of this computer's other programs are named; a program of another desk is
    // known only by its hold.
    const std::vector<std::string> here = app.host().otherProgramWindows();
    if (!here.empty()) {
        app.msgBox(archives::companyInUseText(work, company, here),
                   forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
        return std::nullopt;
    }
    vb::Err err;
    archives::CompanyAlone alone(err, use, countersPath);
    if (alone.held())
        return alone;
    sayCompanyRefused(app, err, company, work);
    return std::nullopt;
}

void sayCompanyRefused(forms::Application& app, vb::Err& cause, int company,
                       const std::string& work)
{
    app.setMousePointer(forms::MousePointer::Default);
    if (cause.pendingIs(vb::ErrorCode::PermissionDenied)) {
        cause.dismiss("said now: another program holds the company");
        app.msgBox(archives::companyInUseText(work, company, {}),
                   forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
        return;
    }
    // The lock file cannot be had: the work would run with nothing to keep the other programs
    // out.
    const std::string file = cause.file();
    forms::showFileError(app, cause, file);
}

} // namespace amb::docedit
