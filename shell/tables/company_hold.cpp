#include "shell/tables/company_hold.h"

#include "common/archives/company_at_work.h"
#include "common/archives/company_use.h"
#include "common/archives/own_folders.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/error.h"

namespace amb::tables {

CompanyHold::Taken CompanyHold::hold(const vb::Installation& install, int company)
{
    if (lock_ && company_ == company)
        return Taken::Held;
    release();
    if (archives::linkedFolder(install.companyFolder(company)))
        return Taken::Linked;
    vb::Err err;
    vb::FileLock use = archives::useCompany(err, install.companyFile(company, "ambrelo.tot"));
    if (!use.locked() && err.pendingIs(vb::ErrorCode::PermissionDenied)) {
        err.dismiss("told by the result: the company is being rewritten");
        return Taken::InWork;
    }
    if (!use.locked())
        err.dismiss("nothing to hold: the window's own reading says what is wrong with the files");
    lock_.emplace(std::move(use));
    company_ = company;
    return Taken::Held;
}

bool CompanyHold::take(forms::Application& app, const vb::Installation& install, int company)
{
    const Taken taken = hold(install, company);
    if (taken == Taken::Held)
        return true;
    app.setMousePointer(forms::MousePointer::Default);
    app.msgBox(taken == Taken::Linked
                   ? archives::linkedFolderText(install.companyFolder(company)) +
                         ": la finestra non viene aperta."
                   : archives::companyAtWork(company) +
                         ": la finestra non viene aperta. Riaprirla al termine del lavoro.",
               forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
    return false;
}

void CompanyHold::release()
{
    lock_.reset();
    company_ = -1;
}

} // namespace amb::tables
