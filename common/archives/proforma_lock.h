#pragma once
// A customer's proforma fee notes ("fp<customer>" and "fp<customer>.<number>" in the company
// folder, text files replaced whole) are stored, loaded and deleted under the lock of the
// customer's lock file "fp<customer>.lck" beside them, which the last holder removes: a program
// reads a proforma again under that lock before it writes or deletes it, so that what another
// desk stored under the same name meanwhile is seen.
//
//     const amb::archives::ProformaLock lock(install, company, customer);
//     if (!lock.locked()) ...            // lock.err() says why, lock.path() names the file
//     ... read the file again, compare with what was listed, then write or delete ...

#include "platform/vb/error.h"
#include "platform/vb/installation.h"
#include "platform/vb/lock.h"

#include <string>

namespace amb::archives {

// The lock file of a customer's proformas.
inline std::string proformaLockPath(const vb::Installation& install, int company, long customer)
{
    return install.companyFile(company, "fp" + std::to_string(customer) + ".lck");
}

class ProformaLock
{
public:
    ProformaLock(const vb::Installation& install, int company, long customer)
        : path_(proformaLockPath(install, company, customer)), lock_(vb::lockFileAt(err_, path_))
    {
    }
    ~ProformaLock()
    {
        vb::Err err;
        if (lock_.locked())
            lock_.releaseRemoving(err, path_);
        err.dismiss("a lock file that could not be removed is taken again by the next holder");
    }
    ProformaLock(const ProformaLock&) = delete;
    ProformaLock& operator=(const ProformaLock&) = delete;

    bool locked() const { return lock_.locked(); }
    // Why the lock is not held: another program holds it (PermissionDenied) or the file
    // cannot be made or locked.
    const vb::Err& err() const { return err_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    vb::Err err_;
    vb::FileLock lock_;
};

} // namespace amb::archives
