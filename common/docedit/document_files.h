#pragma once
// The archives the document programs of the order family (quotes, customer orders) hold open
// from their start to their end (`apriarchiviord`), opened shared on the company folder in one
// fixed order: a missing file is created empty by its open, a file that cannot be opened stays
// closed and reads through it give nothing. Every window of the program reads and writes them
// through this one object.

#include "common/archives/counters_file.h"
#include "common/archives/master_archive.h"
#include "common/docedit/stored_articles.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/ddt.h"
#include "common/records/movement.h"
#include "common/records/name_index.h"
#include "common/records/order_row.h"
#include "common/records/quote_row.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

namespace amb::docedit {

// The archives of a program that works on issued goods and their DDT (goods issue, issued
// DDT), each opened whatever happened to the others.
struct DdtFiles
{
    explicit DdtFiles(vb::Err& e)
        : tot(e), cli(e), src(e), art(e), sra(e), srb(e), mag(e), bol(e), prx(e),
          blocchiArticoli(e, articleBlockLength), customers(cli, src, tot)
    {
    }
    void open(const vb::Installation& install, int company);
    void close();

    amb::archives::CountersFile tot;               // 15 ambrelo.tot
    vb::Archive<amb::records::RecCliente> cli;     //  1 customers
    vb::Archive<amb::records::RecIndice> src;      //  2 customer name index
    vb::Archive<amb::records::RecArticolo> art;    //  5 articles
    vb::Archive<amb::records::RecIndiceCod> sra;   //  6 article code index
    vb::Archive<amb::records::RecIndiceBar> srb;   //  8 barcode index
    vb::Archive<amb::records::RecMovMag> mag;      //  9 warehouse movements
    vb::Archive<amb::records::RecDdt> bol;         // 10 transport documents
    vb::Archive<amb::records::RecDescrizione> prx; // 11 extended article descriptions
    vb::RandomFile blocchiArticoli;                // 19 the articles again, 20 a record
    // The customers through their name index (search, position of a record).
    amb::archives::MasterArchive<amb::archives::CustomerMaster> customers;
};

// The same and the quotes and customer orders.
struct DocumentFiles : DdtFiles
{
    explicit DocumentFiles(vb::Err& e) : DdtFiles(e), prv(e), orc(e) {}
    // apriarchiviord: the twelve channels, each whatever happened to the others.
    void open(const vb::Installation& install, int company);
    void close();

    vb::Archive<amb::records::RecRigaPrev> prv; //  7 quotes (12 in the order program)
    vb::Archive<amb::records::RecRigaOrd> orc;  // 12 customer orders (7 there)
};

// The same and the archive of goods held for others, opened on channel 7 by its extension:
// `ambrelo.dep` deposits, `ambrelo.lav` processing entries (apriarchivilav).
struct CustodyFiles : DdtFiles
{
    CustodyFiles(vb::Err& e, const char* extension) : DdtFiles(e), arc(e), extension_(extension) {}
    void open(const vb::Installation& install, int company);
    void close();

    vb::Archive<amb::records::RecRigaOrd> arc; // 7 the program's documents

private:
    const char* extension_;
};

// The deposit program's archives.
struct DepositFiles : CustodyFiles
{
    explicit DepositFiles(vb::Err& e) : CustodyFiles(e, "dep") {}
};

} // namespace amb::docedit
