/*
 * Lets work on a company start only once its lock on `ambrelo.tot` has been tried: alone for work
 * that rewrites the archives, as one more user for work that only reads them. The optional
 * returned is the whole answer: empty means stop, a value means go on, even when the lock inside
 * holds nothing because the folder is missing. Callers therefore test the optional and not
 * `locked()`. takeCompanyAlone shows no message and hands the reason back, while the other
 * functions have told the person before they refuse.
 */
#include "shell/company/running_check.h"

#include "common/archives/company_use.h"
#include "common/docedit/company_work.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/file_error.h"
#include "platform/vb/installation.h"

#include <vector>

namespace amb::company {

bool nothingRunsOn(amb::tables::MainWindow& main, int company, const std::string& work)
{
    const std::vector<std::string> running = main.runningPrograms(company);
    if (running.empty())
        return true;
    main.app().setMousePointer(forms::MousePointer::Default);
    main.app().msgBox(archives::companyInUseText(work, company, running),
                      forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
    return false;
}

std::optional<vb::FileLock> takeCompanyAlone(const vb::Installation& install, int company,
                                             vb::Err* cause, bool* heldByAnother)
{
    vb::Err err;
    vb::FileLock alone = archives::companyAlone(err, install.companyFile(company, "ambrelo.tot"));
    // Written on every path when given, so a company obtained leaves false here whatever the flag
    // held before.
    if (heldByAnother != nullptr)
        *heldByAnother = !alone.locked() && alone.heldByAnother();
    if (alone.locked())
        return alone;
    if (err.pendingIs(vb::ErrorCode::PathNotFound)) {
        err.dismiss("no folder to hold the lock file in: nothing there for a program to hold, "
                    "and the work says what it finds");
        // An unlocked lock still fills the optional, so companyForWork's `if (alone)` lets the
        // work go on.
        return alone;
    }
    // Copied before the dismissal, or the caller would have no failure left to show; the two
    // returns above leave `cause` untouched.
    if (cause != nullptr)
        *cause = err;
    err.dismiss("said by the caller: another program holds the company, or no lock can be had");
    return std::nullopt;
}

std::optional<vb::FileLock> companyForWork(amb::tables::MainWindow& main, int company,
                                           const std::string& work)
{
    // Comes before the lock because only this check can name the programs; a failed lock yields
    // just a cause and a flag.
    if (!nothingRunsOn(main, company, work))
        return std::nullopt;
    vb::Err cause;
    bool heldByAnother = false;
    std::optional<vb::FileLock> alone =
        takeCompanyAlone(main.install(), company, &cause, &heldByAnother);
    if (alone)
        return alone;
    docedit::sayCompanyRefused(main.app(), cause, heldByAnother, company, work);
    return std::nullopt;
}

std::optional<vb::FileLock> companyForReading(amb::tables::MainWindow& main, int company,
                                              const std::string& notDone)
{
    vb::Err err;
    vb::FileLock use =
        archives::useCompany(err, main.install().companyFile(company, "ambrelo.tot"));
    if (use.locked())
        return use;
    if (err.pendingIs(vb::ErrorCode::PathNotFound)) {
        err.dismiss("no folder to hold the lock file in: nothing there to read either, and the "
                    "work says what it finds");
        return use;
    }
    main.app().setMousePointer(forms::MousePointer::Default);
    // The advice to repeat the work later fits only a company held by another; other failures get
    // the file error.
    if (use.heldByAnother()) {
        err.dismiss("said now: work that rewrites the company has it alone");
        main.app().msgBox(
            "L'azienda " + vb::Installation::companyCode(company) +
                " è in corso di riscrittura (riordino, compattazione, azzeramento, "
                "ripristino, conversione o copia) su questo o su un altro computer: " +
                notDone + " Ripeterla al termine del lavoro.",
            forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
    } else {
        const std::string file = err.file();
        forms::showFileError(main.app(), err, file);
    }
    return std::nullopt;
}

} // namespace amb::company
