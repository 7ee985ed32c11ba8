#pragma once
// The hold a window of the main program keeps on the company whose archives it opens, from its
// load until it closes, as every module holds the company it runs on (archives::useCompany):
// while it is kept, no work that rewrites or replaces the company's archives whole (an annual
// reset, a restore, a conversion, a deletion or a copy onto its code) runs, on this computer or
// another, so that the window never reads a half-replaced company nor writes into archives such
// work replaced under it.
//
//     if (!hold_.take(app(), install, company)) {
//         unload();   // said: the company is being rewritten; nothing was opened
//         return;
//     }
//     ...the window reads the company's files...
//     Unload = [this](bool&) { hold_.release(); };

#include "common/archives/company_use.h"
#include "platform/vb/held_folder.h"
#include "platform/vb/installation.h"
#include "platform/vb/lock.h"

#include <optional>
#include <string>

namespace forms {
class Application;
class Form;
} // namespace forms

namespace amb::tables {

class CompanyHold
{
public:
    enum class Taken {
        Held,   // held, or nothing to hold: the folder the lock file lies in is missing, so no
                // archive of the company is there yet
        InWork, // work that rewrites the company has it alone now: nothing held
        Unheld, // the lock file cannot be had (a link, a folder, a pipe, not readable...):
                // nothing held, failure() says why
        Linked, // the company's folder is a link, no folder of the installation: nothing held,
                // and nothing of it is to be opened
        ResetInterrupted, // an annual reset did not reach its end (interrupted_reset.h): its
                          // archives may be part reset; nothing held, failure() says so
    };
    // Holds `company`, saying nothing: a hold on another company is let go first, one on this
    // company kept.
    // The company's folder is opened once from the installation's root, a link refused at each
    // name, and held with the lock: every file of the company the window opens by its path is
    // opened through it.
    Taken hold(const vb::Installation& install, int company);
    // hold(), for a window: false, with "Gli archivi della ditta NNN sono in corso di
    // riscrittura (...) su questo o su un altro computer: la finestra non viene
    // aperta. Riaprirla al termine del lavoro." said (error icon, "Attenzione"), when such work
    // has the company alone now, "La cartella <folder> è un collegamento simbolico, non una
    // cartella vera e propria: la finestra non viene aperta." when the company's folder is a
    // link, and failure() said when the lock file cannot be had: the window must open none of
    // its files. No folder for the lock file: true with nothing held, and the window's own
    // reading says what it finds.
    bool take(forms::Application& app, const vb::Installation& install, int company);
    // take() for the window `window`, which the hold names while it is kept
    // (archives::WindowMark): a module of any desk refused the company meanwhile says to close
    // it, by its caption.
    bool take(forms::Form& window, const vb::Installation& install, int company);
    // After hold() gave Unheld: the lock file named, with the reason; after ResetInterrupted:
    // the interrupted reset said.
    const std::string& failure() const { return failure_; }
    // Lets the company go: the window closes, or its own work takes the company alone.
    void release();
    // Whether a lock is held now.
    bool held() const { return lock_.has_value() && lock_->locked(); }
    // The company taken (-1 when none): the one whose files a window opened on it reads and
    // writes while it is open, whatever company the person chooses meanwhile.
    int company() const { return company_; }
    // The lock kept, for work of the window that takes the company alone from it
    // (docedit::companyForWork turns it exclusive for the work and back to shared after): a
    // lock that holds nothing when the window holds nothing.
    vb::FileLock& lock()
    {
        if (!lock_)
            lock_.emplace();
        return *lock_;
    }

private:
    vb::HeldFolder folder_;
    std::optional<vb::FileLock> lock_;
    int company_ = -1;
    std::string caption_;       // the window the hold names, when take() was given one
    archives::WindowMark mark_; // held with the lock
    std::string failure_;
    std::string linked_; // the folder refused for a link, after hold() gave Linked
};

} // namespace amb::tables
