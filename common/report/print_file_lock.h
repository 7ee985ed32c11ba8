#pragma once
// The installation's lock on its print description file. Every printout made for the PDF
// program goes through the one file `c:\ambdoc.rto`, and the PDF program reads it back: two
// programs printing at once would each hand the other's rows to their PDF. So a program holds
// this lock from the creation of the print file until the PDF program's run has ended:
//
//     amb::report::PrintFileLock lock(install);
//     if (!amb::report::prendiFileStampa(app, lock))
//         return;                                    // said; nothing printed
//     ...write the print file, run the PDF program and wait for it...
//     // the lock ends with `lock`
//
// The lock is a lock on the file "ambdoc.rto.lck" beside the print file. Within one program it
// may be taken again while held (a listing job inside a window that already holds it): the
// program's holds share one lock, ended by the last.

#include "platform/vb/error.h"
#include "platform/vb/installation.h"
#include "platform/vb/lock.h"

#include <optional>
#include <string>

namespace forms {
class Application;
}

namespace amb::report {

// How long a program waits for another's printout: up to 30 seconds, the time of a long PDF.
inline constexpr vb::LockWait printFileWait{1500, 20};

// The file that carries the lock.
std::string printFileLockPath(const vb::Installation& install);

class PrintFileLock
{
public:
    // Takes the lock, waiting for another holder as `wait` says.
    explicit PrintFileLock(const vb::Installation& install, vb::LockWait wait = printFileWait);
    ~PrintFileLock();
    PrintFileLock(const PrintFileLock&) = delete;
    PrintFileLock& operator=(const PrintFileLock&) = delete;

    bool locked() const { return held_; }
    // Why the lock was not taken (empty when it was).
    const vb::Err& err() const { return err_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    vb::Err err_;
    bool held_ = false;
};

// The message of a lock not taken: another program is printing, or the lock file named
// cannot be used.
std::string fileStampaOccupato(const PrintFileLock& lock);

// True when `lock` is held; else tells the user why (title "Attenzione") and is false.
bool prendiFileStampa(forms::Application& app, const PrintFileLock& lock);

// A document window's turn on the print file: from its first copy written into the print file
// until the PDF program's run on the last has ended, across the questions between them (another
// copy, the PDF). The window makes it before its copies and keeps it past the PDF offer; each
// copy calls `prendi` before it writes the print file:
//
//     amb::report::TurnoStampa turno(app, install);
//     ...copies: if (!turno.prendi()) return false;   // said; nothing printed
//     ...the PDF offer: eseguipdf, which waits for the PDF program
//     // the turn ends with `turno`
class TurnoStampa
{
public:
    TurnoStampa(forms::Application& app, const vb::Installation& install,
                vb::LockWait wait = printFileWait);
    // True while the turn holds the lock, taken by the first copy; else tells the user why (as
    // prendiFileStampa does) and is false: the copy must print nothing.
    bool prendi();

private:
    forms::Application& app_;
    const vb::Installation& install_;
    vb::LockWait wait_;
    std::optional<PrintFileLock> lock_;
};

} // namespace amb::report
