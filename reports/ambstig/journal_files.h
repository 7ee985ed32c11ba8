#pragma once
// The nine archives the journal book holds open from its start to its end (`apriarchivistig`),
// opened shared on the company folder in the order tot, cli, for, con, gio, fte, f2e, ftr, f2r.
// A missing file is created empty by its open; a file that cannot be opened stays closed and
// reads through it give nothing.

#include "common/archives/counters_file.h"
#include "common/records/account.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/records/supplier.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

namespace ambstig {

struct JournalFiles
{
    explicit JournalFiles(vb::Err& e)
        : err(e), tot(e), cli(e), forn(e), con(e), gio(e), fte(e), f2e(e), ftr(e), f2r(e)
    {
    }
    void open(const vb::Installation& install, int company);
    void close();

    vb::Err& err;
    amb::archives::CountersFile tot;                  // counters 6, 7, 10, 13
    vb::Archive<amb::records::RecCliente> cli;        // customers: address lines
    vb::Archive<amb::records::RecFornitore> forn;     // suppliers: address lines
    vb::Archive<amb::records::RecConto> con;          // chart of accounts
    vb::Archive<amb::records::RecMovimento> gio;      // journal: read, invoice kind written
    vb::Archive<amb::records::RecFattura> fte;        // issued invoices
    vb::Archive<amb::records::RecFattura2> f2e;       // their second parts
    vb::Archive<amb::records::RecFattura> ftr;        // received invoices
    vb::Archive<amb::records::RecFattura2> f2r;       // their second parts
};

} // namespace ambstig
