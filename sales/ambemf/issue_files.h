#pragma once
// The archives the invoice-issuing program holds open from its start to its end, opened
// shared on the company folder in one fixed order (a missing file is created empty by the
// open, a file that cannot be opened stays closed). Every window of the program reads and
// writes them through this one object.

#include "common/archives/counters_file.h"
#include "common/archives/master_archive.h"
#include "common/records/account.h"
#include "common/records/agent.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/ddt.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/records/movement.h"
#include "common/records/name_index.h"
#include "common/records/quote_row.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

namespace ambemf {

// The article archive read again twenty records at a time by the article list.
inline constexpr int articoliPerBlocco = 20;
inline constexpr int lunghezzaBlocco = articoliPerBlocco * amb::records::RecArticolo::length;
static_assert(lunghezzaBlocco == 6540);

struct IssueFiles
{
    explicit IssueFiles(vb::Err& e)
        : tot(e), cli(e), src(e), fte(e), f2e(e), ric(e), art(e), sra(e), mag(e), srb(e),
          bol(e), age(e), prv(e), prx(e), con(e), gio(e), blocchiArticoli(e, lunghezzaBlocco),
          customers(cli, src, tot)
    {
    }
    // apriarchiviemf: opens every archive, each whatever happened to the others.
    void open(const vb::Installation& install, int company);
    void close();

    amb::archives::CountersFile tot;                  // ambrelo.tot
    vb::Archive<amb::records::RecCliente> cli;        // customers
    vb::Archive<amb::records::RecIndice> src;         // customer name index
    vb::Archive<amb::records::RecFattura> fte;        // issued-invoice headers
    vb::Archive<amb::records::RecFattura2> f2e;       // issued-invoice second records
    vb::Archive<amb::records::RecFattura> ric;        // fiscal receipts
    vb::Archive<amb::records::RecArticolo> art;       // articles
    vb::Archive<amb::records::RecIndiceCod> sra;      // article code index
    vb::Archive<amb::records::RecMovMag> mag;         // warehouse movements
    vb::Archive<amb::records::RecIndiceBar> srb;      // barcode index
    vb::Archive<amb::records::RecDdt> bol;            // transport documents
    vb::Archive<amb::records::RecAgente> age;         // agents
    vb::Archive<amb::records::RecRigaPrev> prv;       // quotes
    vb::Archive<amb::records::RecDescrizione> prx;    // article extended descriptions
    vb::Archive<amb::records::RecConto> con;          // chart of accounts
    vb::Archive<amb::records::RecMovimento> gio;      // journal
    vb::RandomFile blocchiArticoli;                   // the articles again, 20 a record
    // The customers through their name index (search, position of a record).
    amb::archives::MasterArchive<amb::archives::CustomerMaster> customers;
};

} // namespace ambemf
