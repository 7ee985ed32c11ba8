#pragma once
// The archives the automatic invoicing program holds open from its start to its end, opened
// shared on the company folder in one fixed order (a file that cannot be opened stays closed
// and reads empty).

#include "common/archives/counters_file.h"
#include "common/records/account.h"
#include "common/records/agent.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/ddt.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/records/movement.h"
#include "common/records/name_index.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

namespace ambemx {

struct EmxFiles
{
    explicit EmxFiles(vb::Err& e)
        : tot(e), cli(e), src(e), fte(e), f2e(e), con(e), gio(e), art(e), bol(e), age(e), mag(e)
    {
    }
    // apriarchiviemx: opens every archive, each whatever happened to the others.
    void open(const vb::Installation& install, int company);
    void close();

    amb::archives::CountersFile tot;             // ambrelo.tot
    vb::Archive<amb::records::RecCliente> cli;   // customers
    vb::Archive<amb::records::RecIndice> src;    // customer name index
    vb::Archive<amb::records::RecFattura> fte;   // issued-invoice headers
    vb::Archive<amb::records::RecFattura2> f2e;  // issued-invoice second records
    vb::Archive<amb::records::RecConto> con;     // chart of accounts
    vb::Archive<amb::records::RecMovimento> gio; // journal
    vb::Archive<amb::records::RecArticolo> art;  // articles
    vb::Archive<amb::records::RecDdt> bol;       // transport documents
    vb::Archive<amb::records::RecAgente> age;    // agents
    vb::Archive<amb::records::RecMovMag> mag;    // warehouse movements (stamp uniqueness)
};

} // namespace ambemx
