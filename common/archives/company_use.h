#pragma once
// The hold every program has on a company's archives while it runs, over every desk of a shared
// folder: a shared lock on the company's lock file, which lies beside the company's folder
// ("ambaz0.000.lck" beside "ambaz0.000") and which no work of the suite copies, restores,
// replaces or deletes. Work that rewrites or replaces a company's archives whole (the annual
// reset; the restore, the conversion, the deletion, a copy or new archives onto its code) takes
// that lock alone, at one try: it runs only while no other program, on this computer or
// another, has the company's archives open, and no program opens them while it runs. The lock
// stands for the whole work, whatever files of the company the work replaces: a lock on one of
// them (the counters file, say) would stay on the old file once the work renamed a new one over
// its name, and let a program started after that in.
//
//     vb::FileLock use = amb::archives::useCompany(err, install.companyFile(n, "ambrelo.tot"));
//     if (!use.locked() && use.heldByAnother()) ... // being rewritten
//
//     vb::FileLock alone = amb::archives::companyAlone(err, countersPath);
//     if (!alone.locked()) ... // another program has the company open, or no lock can be had

#include "platform/vb/error.h"
#include "platform/vb/lock.h"

#include <string>

namespace amb::archives {

// The lock file of the company whose counters file is at `countersPath`: the company folder's
// path with ".lck" added, beside the folder.
std::string companyHoldPath(const std::string& countersPath);

// The hold of a program on the company whose counters file is at `countersPath`, waiting
// briefly for work that has the company alone. Not held, with the error in `err`, when the
// lock file cannot be made or opened (its folder missing, a link in its place...), or
// (heldByAnother, PermissionDenied) when another program has the company alone.
vb::FileLock useCompany(vb::Err& err, const std::string& countersPath);

// The company alone, at one try. Not held, with the error in `err`, when another program
// holds the company (heldByAnother, PermissionDenied), or the lock file cannot be made, opened
// or locked.
vb::FileLock companyAlone(vb::Err& err, const std::string& countersPath);

} // namespace amb::archives
