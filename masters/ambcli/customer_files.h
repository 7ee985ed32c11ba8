#pragma once
// The archives the customer program holds open for its whole run, opened shared on the
// company folder (a missing file is created empty by the open).

#include "common/archives/chart.h"
#include "common/archives/counters_file.h"
#include "common/archives/master_archive.h"
#include "common/records/account.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/movement.h"
#include "common/records/name_index.h"
#include "common/records/order_row.h"
#include "common/records/quote_row.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <string>

namespace ambcli {

struct CustomerFiles
{
    explicit CustomerFiles(vb::Err& e)
        : err(e), tot(e), cli(e), src(e), con(e), fte(e), f2e(e), ric(e), orc(e), prv(e), mag(e),
          customers(cli, src, tot)
    {
    }
    // Opens every archive of the company (errors recorded and ignored).
    void open(const vb::Installation& install, int company);
    void close();

    vb::Err& err;
    amb::archives::CountersFile tot;
    vb::Archive<amb::records::RecCliente> cli;
    vb::Archive<amb::records::RecIndice> src;
    vb::Archive<amb::records::RecConto> con;
    vb::Archive<amb::records::RecFattura> fte;
    vb::Archive<amb::records::RecFattura2> f2e;
    vb::Archive<amb::records::RecFattura> ric;
    vb::Archive<amb::records::RecRigaOrd> orc;
    vb::Archive<amb::records::RecRigaPrev> prv;
    vb::Archive<amb::records::RecMovMag> mag;
    amb::archives::MasterArchive<amb::archives::CustomerMaster> customers;
};

// The first free account number in the ledger `group`/`ledger`, walking the chart in record
// order: the first gap after an account of the ledger, else one past the last.
long firstFreeAccount(CustomerFiles& files, long group, long ledger);

// Which documents still refer to a customer, in the order they are checked.
enum class Reference {
    None,
    Invoice,
    Receipt,
    Movement,
    Order,
    Quote,
    Unreadable, // a document that cannot be read: the error is in the files' Err
};

// Looks for a document that refers to customer record `numcli`: issued invoices, fiscal
// receipts, warehouse sales, the headers of orders and of quotes; stops at the first found,
// or at the first that cannot be read.
Reference findReference(CustomerFiles& files, long numcli);

// The refusal message of a reference.
std::string referenceMessage(Reference r);

} // namespace ambcli
