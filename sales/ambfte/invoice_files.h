#pragma once
// The archives the issued-invoice program holds open for its whole run, opened shared on the
// company folder in one fixed order (a missing file is created empty by the open). Every
// window of the program reads and writes them through this one object.

#include "common/archives/counters_file.h"
#include "common/archives/master_archive.h"
#include "common/records/account.h"
#include "common/records/agent.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/records/movement.h"
#include "common/records/name_index.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <string>

namespace ambfte {

// The articles read twenty records at a time by the article list of the rows window.
inline constexpr int articoliPerBlocco = 20;
inline constexpr int lunghezzaBlocco = articoliPerBlocco * amb::records::RecArticolo::length;
static_assert(lunghezzaBlocco == 6540);

struct InvoiceFiles
{
    explicit InvoiceFiles(vb::Err& e)
        : err(e), tot(e), cli(e), src(e), art(e), sra(e), srb(e), con(e), fte(e), f2e(e), mag(e),
          gio(e), age(e), prx(e), blocchiArticoli(e, lunghezzaBlocco), customers(cli, src, tot)
    {
    }
    // Opens every archive of the company, each whatever happened to the others (errors
    // recorded in `err` and otherwise ignored).
    void open(const vb::Installation& install, int company);
    void close();
    // The two invoice archives alone (the reorder closes and reopens them).
    void openInvoices(const vb::Installation& install, int company);
    void closeInvoices();

    vb::Err& err;
    amb::archives::CountersFile tot;                     // ambrelo.tot
    vb::Archive<amb::records::RecCliente> cli;           // customers
    vb::Archive<amb::records::RecIndice> src;            // customer name index
    vb::Archive<amb::records::RecArticolo> art;          // articles
    vb::Archive<amb::records::RecIndiceCod> sra;         // article code index
    vb::Archive<amb::records::RecIndiceBar> srb;         // barcode index
    vb::Archive<amb::records::RecConto> con;             // chart of accounts
    vb::Archive<amb::records::RecFattura> fte;           // invoice headers
    vb::Archive<amb::records::RecFattura2> f2e;          // invoice second records
    vb::Archive<amb::records::RecMovMag> mag;            // warehouse movements
    vb::Archive<amb::records::RecMovimento> gio;         // journal entries
    vb::Archive<amb::records::RecAgente> age;            // agents
    vb::Archive<amb::records::RecDescrizione> prx;       // article extended descriptions
    vb::RandomFile blocchiArticoli;                      // the articles again, 20 a record
    // The customers through their name index (search, position of a record).
    amb::archives::MasterArchive<amb::archives::CustomerMaster> customers;
};

} // namespace ambfte
