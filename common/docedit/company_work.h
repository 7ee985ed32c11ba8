#pragma once
// The company alone for work that writes one of its archives anew (a re-sort, a reorder, a
// compaction, the accounting check), asked by a window of a module or of the main program:
//
//     const std::optional<amb::archives::CompanyAlone> alone =
//         amb::docedit::companyForWork(app(), use, totPath, company, "al riordino");
//     if (!alone)
//         return;   // said
//     ... the work, the company alone until `alone` goes

#include "common/archives/company_use.h"
#include "platform/forms/application.h"
#include "platform/vb/lock.h"

#include <optional>
#include <string>

namespace amb::docedit {

// The company of counters file `countersPath` taken alone from the hold `use` of the program or
// window that asks (archives::CompanyAlone; a lock of its own when `use` holds nothing). Empty,
// said with archives::companyInUseText (`work` naming the work), while another program of the
// suite shows a window on this computer, naming its windows, or while any program of any desk
// holds the company; a lock file that cannot be had is said naming it.
std::optional<archives::CompanyAlone> companyForWork(forms::Application& app, vb::FileLock& use,
                                                     const std::string& countersPath, int company,
                                                     const std::string& work);

// Says why the company could not be taken alone for `work`: another program holds it (`cause`
// PermissionDenied: archives::companyInUseText, no program named), or its lock file cannot be
// had (the file named). `cause` is looked at.
void sayCompanyRefused(forms::Application& app, vb::Err& cause, int company,
                       const std::string& work);

} // namespace amb::docedit
