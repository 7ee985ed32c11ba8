/*
 * Keeps a company held for as long as a window works on it. `hold` opens the folder, takes the
 * lock file in it and looks for an interrupted reset, and it stores the folder and the lock in the
 * object only when all of that has passed. `take` turns a refusal into a message, and `release`
 * clears the state so that the object can be used again.
 */
#include "shell/tables/company_hold.h"

#include "common/archives/company_at_work.h"
#include "common/archives/company_use.h"
#include "common/archives/interrupted_reset.h"
#include "common/archives/own_folders.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/file_error.h"
#include "platform/forms/form.h"
#include "platform/vb/error.h"

namespace amb::tables {

CompanyHold::Taken CompanyHold::hold(const vb::Installation& install, int company)
{
    // The same company asked for again keeps the hold it has. `lock_` can be set without being
    // locked, when the path of the lock file was not found, and that counts as held too.
    if (lock_ && company_ == company)
        return Taken::Held;
    // The old hold goes first, even if taking the new company then fails.
    release();
    vb::Err err;
    vb::OpenFolder opened = archives::openCompanyFolder(err, install, company);
    if (opened.linkRefused()) {
        err.dismiss("told by the result: the folder is a link");
        linked_ = opened.path();
        return Taken::Linked;
    }
    err.dismiss("a folder missing or that cannot be opened: taking the lock file says what "
                "it finds");
    // Held before the lock file is taken in it.
    vb::HeldFolder folder(std::move(opened));
    vb::FileLock use = archives::useCompany(err, install.companyFile(company, "ambrelo.tot"));
    if (!use.locked() && use.heldByAnother()) {
        err.dismiss("told by the result: the company is being rewritten");
        return Taken::InWork;
    }
    if (!use.locked() && !err.pendingIs(vb::ErrorCode::PathNotFound)) {
        // Holding nothing, the window would work unseen by the work that rewrites the company.
        failure_ = forms::fileErrorText(err, err.file());
        err.dismiss("kept in failure(): the caller says it");
        return Taken::Unheld;
    }
    if (!use.locked())
        err.dismiss("no folder for the lock file: nothing there yet, the window's own reading "
                    "says what it finds");
    // Looked at under the hold: no reset starts or ends while it is held.
    if (archives::resetInterrupted(install, company)) {
        failure_ = archives::resetInterruptedText(company) + ".";
        return Taken::ResetInterrupted;
    }
    folder_ = std::move(folder);
    lock_.emplace(std::move(use));
    company_ = company;
    // `caption_` is filled only by the `take` that gets a form, and the mark is set only over a
    // lock really taken.
    if (!caption_.empty() && lock_->locked())
        mark_.set(install.companyFile(company, "ambrelo.tot"), caption_);
    return Taken::Held;
}

bool CompanyHold::take(forms::Application& app, const vb::Installation& install, int company)
{
    const Taken taken = hold(install, company);
    if (taken == Taken::Held)
        return true;
    app.setMousePointer(forms::MousePointer::Default);
    app.msgBox(taken == Taken::Linked
                   ? archives::linkedFolderText(linked_) + ": la finestra non viene aperta."
               : taken == Taken::InWork
                   ? archives::companyAtWork(company) +
                         ": la finestra non viene aperta. Riaprirla al termine del lavoro."
               : taken == Taken::ResetInterrupted
                   ? failure_ + " La finestra non viene aperta."
                   : failure_,
               forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
    return false;
}

bool CompanyHold::take(forms::Form& window, const vb::Installation& install, int company)
{
    // Set before the call, since `hold` reads it to set the mark.
    caption_ = window.caption();
    return take(window.app(), install, company);
}

void CompanyHold::release()
{
    // The reverse of the order of taking: the mark does not outlast the lock, and the folder stays
    // held until the lock file in it is let go.
    mark_.release();
    lock_.reset();
    folder_.release();
    company_ = -1;
    failure_.clear();
    linked_.clear();
}

} // namespace amb::tables
