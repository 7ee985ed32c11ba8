#pragma once
// The files of a company as a check of the accounting check reads them: its counters, which
// must open, and the archives the check asks for by name, each opened for reading and closed
// with the object. An archive that is not there holds no record; one whose slot counts records
// it cannot give is said by the pass that cannot read them.
//
//     CheckFiles files(install, company);
//     if (!files.openCounters(check.unreadable)) return check;
//     files.open(fte, "ambrelo.fte");            // fte made on files.err

#include "common/archives/counters_file.h"
#include "platform/vb/archive.h"
#include "platform/vb/installation.h"

#include <string>

namespace amb::archives {

class CheckFiles
{
public:
    CheckFiles(const vb::Installation& install, int company)
        : install_(install), company_(company), tot(err)
    {
    }
    // Opens the counters: false, with `unreadable` their path, when they cannot be.
    bool openCounters(std::string& unreadable)
    {
        const std::string path = install_.companyFile(company_, "ambrelo.tot");
        if (tot.open(path))
            return true;
        err.dismiss("said by the check, naming the file");
        unreadable = path;
        return false;
    }
    template <class R> void open(vb::Archive<R>& archive, const char* name)
    {
        if (!archive.open(install_.companyFile(company_, name), vb::Access::Read))
            err.dismiss("a missing file holds no record; a counted one is said as unreadable");
    }

private:
    const vb::Installation& install_;
    int company_;

public:
    vb::Err err;
    CountersFile tot;
};

} // namespace amb::archives
