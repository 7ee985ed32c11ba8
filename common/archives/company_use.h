#pragma once
// The hold every program has on a company's archives while it runs, over every desk of a shared
// folder: a shared lock on one byte of the company's counters file `ambrelo.tot`, far past its
// slots (no lock of a slot reaches it). Work that rewrites or replaces a company's archives
// whole (the annual reset; the restore, the conversion, the deletion, a copy or new archives
// onto its code) takes that byte alone, at one try: it runs only while no other program, on
// this computer or another, has the company's archives open, and no program opens them while
// it runs. A counters file replaced by another under its name leaves the lock on the old one:
// a program started after that opens the new file.
//
//     vb::FileLock use = amb::archives::useCompany(err, install.companyFile(n, "ambrelo.tot"));
//     if (!use.locked() && err.pendingIs(vb::ErrorCode::PermissionDenied)) ... // being rewritten
//
//     vb::FileLock alone = amb::archives::companyAlone(err, countersPath);
//     if (!alone.locked()) ... // another program has the company open, or no lock can be had

#include "platform/vb/error.h"
#include "platform/vb/lock.h"

#include <string>

namespace amb::archives {

// The byte of the counters file that the hold locks.
inline constexpr long long companyUseOffset = 1LL << 60;

// The hold of a program on the company whose counters file is at `countersPath`, waiting
// briefly for work that has the company alone. Not held, with the error in `err`, when the
// file is missing or cannot be opened, or (PermissionDenied) when another program has the
// company alone.
vb::FileLock useCompany(vb::Err& err, const std::string& countersPath);

// The company alone, at one try. Not held, with the error in `err`, when another program
// holds the company (PermissionDenied), or the file is missing or cannot be locked.
vb::FileLock companyAlone(vb::Err& err, const std::string& countersPath);

} // namespace amb::archives
