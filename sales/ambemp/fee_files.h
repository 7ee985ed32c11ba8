#pragma once
// The archives the fee-note program holds open from its start to its end, opened shared on the
// company folder in one fixed order (a missing file is created empty by the open, a file that
// cannot be opened stays closed). Every window of the program reads and writes them through
// this one object.

#include "common/archives/counters_file.h"
#include "common/archives/master_archive.h"
#include "common/records/account.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/records/movement.h"
#include "common/records/name_index.h"
#include "common/records/service_sheet.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

namespace ambemp {

struct FeeFiles
{
    explicit FeeFiles(vb::Err& e)
        : tot(e), cli(e), src(e), fte(e), f2e(e), sch(e), con(e), gio(e), art(e), mag(e),
          customers(cli, src, tot)
    {
    }
    // apriarchiviemp: opens every archive, each whatever happened to the others.
    void open(const vb::Installation& install, int company);
    void close();

    amb::archives::CountersFile tot;             // ambrelo.tot
    vb::Archive<amb::records::RecCliente> cli;   // customers
    vb::Archive<amb::records::RecIndice> src;    // customer name index
    vb::Archive<amb::records::RecFattura> fte;   // issued-invoice headers
    vb::Archive<amb::records::RecFattura2> f2e;  // issued-invoice second records
    vb::Archive<amb::records::RecScheda> sch;    // customers' service sheets
    vb::Archive<amb::records::RecConto> con;     // chart of accounts
    vb::Archive<amb::records::RecMovimento> gio; // journal
    // Articles and warehouse movements: a new document's stamp is one no movement carries.
    vb::Archive<amb::records::RecArticolo> art;
    vb::Archive<amb::records::RecMovMag> mag;
    // The customers through their name index (search, position of a record).
    amb::archives::MasterArchive<amb::archives::CustomerMaster> customers;
};

} // namespace ambemp
