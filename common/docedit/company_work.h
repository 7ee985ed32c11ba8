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

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace amb::docedit {

// The programs of this computer that hold the company, by the names the person knows them by;
// asked only when another program holds it.
using ProgramsHere = std::function<std::vector<std::string>()>;

// The company of counters file `countersPath` taken alone from the hold `use` of the program or
// window that asks (archives::CompanyAlone; a lock of its own when `use` holds nothing). Empty,
// said with archives::companyInUseText (`work` naming the work), while any program of any desk
// holds the company: the programs `here` names, or, none named, "anche sugli altri computer".
// A lock file that cannot be had is said naming it and the system's reason.
std::optional<archives::CompanyAlone> companyForWork(forms::Application& app, vb::FileLock& use,
                                                     const std::string& countersPath, int company,
                                                     const std::string& work,
                                                     const ProgramsHere& here = {});

// Says why the company could not be taken alone for `work`: another program holds it
// (`heldByAnother`: archives::companyInUseText naming the programs `here`), or its lock file
// cannot be had (the file named, with the reason `cause` records). `cause` is looked at.
void sayCompanyRefused(forms::Application& app, vb::Err& cause, bool heldByAnother, int company,
                       const std::string& work, const std::vector<std::string>& here = {});

} // namespace amb::docedit
