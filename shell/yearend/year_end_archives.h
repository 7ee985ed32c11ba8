#pragma once
// The archives a year-end window holds while it is open: the company's counters, chart and
// journal, each opened by itself (one that fails stays closed) and closed with the window.

#include "common/archives/counters_file.h"
#include "common/records/account.h"
#include "common/records/journal.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

namespace amb::yearend {

struct YearEndArchives
{
    // False when one did not open: `err` then holds the failure, for the window to say.
    bool apricontabili(const vb::Installation& install, int company)
    {
        tot.open(install.companyFile(company, "ambrelo.tot"));
        con.open(install.companyFile(company, "ambrelo.con"));
        gio.open(install.companyFile(company, "ambrelo.gio"));
        return !err;
    }
    void close()
    {
        tot.close();
        con.close();
        gio.close();
    }

    vb::Err err;
    archives::CountersFile tot{err};
    vb::Archive<records::RecConto> con{err};
    vb::Archive<records::RecMovimento> gio{err};
};

} // namespace amb::yearend
