#pragma once
// The hold every program has on a company's archives while it runs, over every desk of a shared
// folder: a shared lock on the company's lock file, which lies beside the company's folder
// ("ambaz0.000.lck" beside "ambaz0.000") and which no work of the suite copies, restores,
// replaces or deletes. Work that rewrites or replaces a company's archives whole (the annual
// reset; the restore, the conversion, the deletion, a copy or new archives onto its code; the
// re-sorts, reorders and compactions of the modules) takes that lock alone, at one try: it runs
// only while no other program, on this computer or another, has the company's archives open,
// and no program opens them while it runs. The lock stands for the whole work, whatever files
// of the company the work replaces: a lock on one of them (the counters file, say) would stay
// on the old file once the work renamed a new one over its name, and let a program started
// after that in.
//
//     vb::FileLock use = amb::archives::useCompany(err, install.companyFile(n, "ambrelo.tot"));
//     if (!use.locked() && use.heldByAnother()) ... // being rewritten
//
//     vb::FileLock alone = amb::archives::companyAlone(err, countersPath);
//     if (!alone.locked()) ... // another program has the company open, or no lock can be had
//
//     // A module's re-sort: its own hold turned alone for the work, and back after.
//     amb::archives::CompanyAlone work(err, use, countersPath);
//     if (!work.held()) ... // another program holds the company

#include "platform/vb/error.h"
#include "platform/vb/lock.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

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

// The company alone for work of a program that holds it through `use` (useCompany; a lock
// that holds nothing when the program could not hold it): the hold itself turned exclusive at
// one try, so that it is never let go, or a lock of its own when `use` holds nothing. While it
// is held no other program of any desk holds the company, and none opens it; when it goes, the
// program's hold is shared again. Not held, with the error in `err`, as companyAlone says.
class CompanyAlone
{
public:
    CompanyAlone(vb::Err& err, vb::FileLock& use, const std::string& countersPath);
    ~CompanyAlone();
    CompanyAlone(CompanyAlone&& other) noexcept;
    CompanyAlone& operator=(CompanyAlone&&) = delete;
    CompanyAlone(const CompanyAlone&) = delete;
    CompanyAlone& operator=(const CompanyAlone&) = delete;

    bool held() const;
    // Not held because another program holds the company, rather than because its lock file
    // cannot be had (not writable, a link, a folder...).
    bool heldByAnother() const { return byAnother_; }

private:
    vb::FileLock* turned_ = nullptr; // the program's hold, exclusive until this goes
    bool byAnother_ = false;
    std::string path_;               // its lock file
    vb::FileLock own_;               // the lock taken when the program held nothing
};

// The mark a window of the main program keeps beside its hold on a company, so that a program
// refused the company meanwhile, at any desk, names that window: one of the marks of the
// company's lock file (a byte after the hold's own) taken alone, the window's caption written
// in the room that goes with it. A mark held names its window; the caption a mark no longer
// held leaves behind names nothing.
class WindowMark
{
public:
    // Takes a free mark of the lock file of the company whose counters file is at
    // `countersPath` and writes `caption` in its room. False, nothing marked (the window then
    // goes unnamed), when no mark is free or the lock file cannot be written.
    bool set(const std::string& countersPath, const std::string& caption);
    void release() { mark_.release(); }
    bool held() const { return mark_.locked(); }

private:
    vb::FileLock mark_;
};

// The captions of the windows whose marks (WindowMark) are held on the company whose counters
// file is at `countersPath`, each once, in the order of their marks; empty when none is, or the
// lock file cannot be looked at.
std::vector<std::string> windowsHolding(const std::string& countersPath);

// How a program takes the company alone for one work, `work` naming it in the refusal ("al
// riordino", "alla compattazione"): empty when it cannot, which it has said (a module's
// ProgramCore::companyForWork).
using CompanyForWork = std::function<std::optional<CompanyAlone>(const std::string& work)>;

// The refusal of work while programs use the company: "Prima di procedere " + `work` + " è
// necessario chiudere i programmi di Ambrelo in uso sull'azienda NNN" and then ": " with the
// programs of this computer named in `here`, one after the other, and ".", or, none named,
// ", anche sugli altri computer.".
std::string companyInUseText(const std::string& work, int company,
                             const std::vector<std::string>& here);

} // namespace amb::archives
