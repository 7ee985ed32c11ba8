#pragma once
// The archives the received-invoice program holds open from its start to its end, each on the
// company folder of the launch line.

#include "common/archives/counters_file.h"
#include "common/archives/master_archive.h"
#include "common/records/account.h"
#include "common/records/article.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/records/movement.h"
#include "common/records/name_index.h"
#include "common/records/order_row.h"
#include "common/records/supplier.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

namespace ambftr {

// The articles read twenty records at a time by the article list of the rows form.
inline constexpr int articoliPerBlocco = 20;
inline constexpr int lunghezzaBlocco = articoliPerBlocco * amb::records::RecArticolo::length;
static_assert(lunghezzaBlocco == 6540);

struct ReceivedFiles
{
    explicit ReceivedFiles(vb::Err& e)
        : err(e), tot(e), forn(e), srf(e), art(e), sra(e), srb(e), con(e), ftr(e), f2r(e), fte(e),
          f2e(e), gio(e), mag(e), orf(e), blocchiArticoli(e, lunghezzaBlocco),
          suppliers(forn, srf, tot)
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
    amb::archives::CountersFile tot;              // ambrelo.tot
    vb::Archive<amb::records::RecFornitore> forn; // suppliers ambrelo.for
    vb::Archive<amb::records::RecIndice> srf;     // supplier name index
    vb::Archive<amb::records::RecArticolo> art;   // articles
    vb::Archive<amb::records::RecIndiceCod> sra;  // article code index
    vb::Archive<amb::records::RecIndiceBar> srb;  // barcode index
    vb::Archive<amb::records::RecConto> con;      // chart of accounts
    vb::Archive<amb::records::RecFattura> ftr;    // received-invoice headers
    vb::Archive<amb::records::RecFattura2> f2r;   // their second records
    vb::Archive<amb::records::RecFattura> fte;    // issued invoices (their stamps)
    vb::Archive<amb::records::RecFattura2> f2e;   // their second records
    vb::Archive<amb::records::RecMovimento> gio;  // journal entries
    vb::Archive<amb::records::RecMovMag> mag;     // warehouse movements
    vb::Archive<amb::records::RecRigaOrd> orf;    // supplier orders, read only
    vb::RandomFile blocchiArticoli;               // the articles again, 20 a record
    // The suppliers through their name index (search, position of a record).
    amb::archives::MasterArchive<amb::archives::SupplierMaster> suppliers;
};

} // namespace ambftr
