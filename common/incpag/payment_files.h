#pragma once
// The archives the collections (payments) program holds open from its start to its end,
// opened shared on the company folder in this order: counters, customers (suppliers) and
// their name index, chart of accounts, issued (received) invoices and their second records.
// A missing file is created empty by its open; one that cannot be opened stays closed and
// reads through it give empty records. The journal is opened by the windows for each posting.

#include "common/ambinc/host.h"
#include "common/archives/counters_file.h"
#include "common/payments/variant.h"
#include "common/records/account.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/name_index.h"
#include "common/records/supplier.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

namespace amb::incpag {

struct PaymentFiles
{
    explicit PaymentFiles(vb::Err& e)
        : tot(e), cli(e), fornitori(e), indice(e), con(e), fatture(e), seconde(e)
    {
    }
    void open(const vb::Installation& install, int company);
    void close();
    // Party n of the side's master archive; an empty one when it cannot be read.
    ambinc::Party party(long n);

    // Which archives open: set by the program before the first open.
    payments::Side side = payments::Side::Collections;
    archives::CountersFile tot;                   // 15 ambrelo.tot
    vb::Archive<records::RecCliente> cli;         //  1 ambrelo.cli (collections)
    vb::Archive<records::RecFornitore> fornitori; //  1 ambrelo.for (payments)
    vb::Archive<records::RecIndice> indice;       //  2 ambrelo.src / ambrelo.srf
    vb::Archive<records::RecConto> con;           //  5 ambrelo.con
    vb::Archive<records::RecFattura> fatture;     //  7 ambrelo.fte / ambrelo.ftr
    vb::Archive<records::RecFattura2> seconde;    // 17 ambrelo.f2e / ambrelo.f2r
};

} // namespace amb::incpag
