#include "common/report/print_file_lock.h"

#include "common/report/print_file.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/file_error.h"

#include <map>
#include <optional>

namespace amb::report {

namespace {

// The program's holds of each lock file: the lock itself and how many holders share it.
struct Hold
{
    std::optional<vb::FileLock> lock;
    int holders = 0;
};

std::map<std::string, Hold>& holds()
{
    static std::map<std::string, Hold> h;
    return h;
}

} // namespace

std::string printFileLockPath(const vb::Installation& install)
{
    return printFilePath(install) + ".lck";
}

PrintFileLock::PrintFileLock(const vb::Installation& install, vb::LockWait wait)
    : path_(printFileLockPath(install))
{
    Hold& h = holds()[path_];
    if (h.holders == 0) {
        // The holder that ends removes the lock file: a lock taken meanwhile on the removed
        // file is taken again on the one at the path.
        vb::FileLock lock = vb::lockFileAt(err_, path_, wait);
        if (err_) {
            holds().erase(path_);
            return;
        }
        h.lock.emplace(std::move(lock));
    }
    ++h.holders;
    held_ = true;
}

PrintFileLock::~PrintFileLock()
{
    if (!held_)
        return;
    const auto h = holds().find(path_);
    if (h != holds().end() && --h->second.holders == 0) {
        // The last hold of the program ends: no lock file is left behind (it would show in
        // the folder of the installation's root, among the files a person saves there).
        vb::Err err;
        if (h->second.lock)
            h->second.lock->releaseRemoving(err, path_);
        err.dismiss("a lock file that could not be removed is taken again by the next print");
        holds().erase(h);
    }
}

std::string fileStampaOccupato(const PrintFileLock& lock)
{
    if (lock.locked())
        return {};
    if (lock.err().code() == vb::ErrorCode::PermissionDenied)
        return "Un altro programma sta stampando sul file di stampa: riprovare tra qualche "
               "istante. La stampa non è stata eseguita.";
    return forms::fileErrorText(lock.err(), lock.path()) + " La stampa non è stata eseguita.";
}

bool prendiFileStampa(forms::Application& app, const PrintFileLock& lock)
{
    if (lock.locked())
        return true;
    app.msgBox(fileStampaOccupato(lock), forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation,
               "Attenzione");
    return false;
}

TurnoStampa::TurnoStampa(forms::Application& app, const vb::Installation& install,
                         vb::LockWait wait)
    : app_(app), install_(install), wait_(wait)
{
}

bool TurnoStampa::prendi()
{
    if (lock_ && lock_->locked())
        return true;
    lock_.reset();
    lock_.emplace(install_, wait_);
    return prendiFileStampa(app_, *lock_);
}

} // namespace amb::report
