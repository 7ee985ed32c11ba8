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

#include "platform/vb/installation.h"
#include "platform/vb/lock.h"

#include <optional>

namespace forms {
class Application;
}

namespace amb::tables {

class CompanyHold
{
public:
    enum class Taken {
        Held,   // held, or nothing to hold: the company has no counters file, or one that
                // cannot be opened, so no archive of it is open anywhere yet
        InWork, // work that rewrites the company has it alone now: nothing held
        Linked, // the company's folder is a link, no folder of the installation: nothing held,
                // and nothing of it is to be opened
    };
    // Holds `company`, saying nothing: a hold on another company is let go first, one on this
    // company kept.
    Taken hold(const vb::Installation& install, int company);
    // hold(), for a window: false, with "Gli archivi della ditta NNN sono in corso di
    // riscrittura (...) su questo o su un altro computer: la finestra non viene
    // aperta. Riaprirla al termine del lavoro." said (error icon, "Attenzione"), when such work
    // has the company alone now, or "La cartella <folder> è un collegamento simbolico, non una
    // cartella vera e propria: la finestra non viene aperta." when the company's folder is a
    // link: the window must open none of its files. A company without a
    // counters file, or with one that cannot be opened, holds no archive yet: true with nothing
    // held, and the window's own reading says what it finds.
    bool take(forms::Application& app, const vb::Installation& install, int company);
    // Lets the company go: the window closes, or its own work takes the company alone.
    void release();
    // Whether a lock is held now.
    bool held() const { return lock_.has_value() && lock_->locked(); }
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
    std::optional<vb::FileLock> lock_;
    int company_ = -1;
};

} // namespace amb::tables
