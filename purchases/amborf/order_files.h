#pragma once
// The archives the supplier-order program holds open from its start to its end, opened
// shared on the company folder in one fixed order: a missing file is created empty by its
// open, a file that cannot be opened stays closed and reads through it give nothing.

#include "common/archives/counters_file.h"
#include "common/archives/master_archive.h"
#include "common/docedit/stored_articles.h"
#include "common/records/article.h"
#include "common/records/movement.h"
#include "common/records/name_index.h"
#include "common/records/order_row.h"
#include "common/records/supplier.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

namespace amborf {

struct OrderFiles
{
    explicit OrderFiles(vb::Err& e)
        : tot(e), forn(e), srf(e), art(e), sra(e), orf(e), srb(e), mag(e), prx(e),
          blocchiArticoli(e, amb::docedit::articleBlockLength), suppliers(forn, srf, tot)
    {
    }
    // Each archive whatever happened to the others.
    void open(const vb::Installation& install, int company);
    void close();

    amb::archives::CountersFile tot;               // 15 ambrelo.tot
    vb::Archive<amb::records::RecFornitore> forn;  //  1 suppliers ambrelo.for
    vb::Archive<amb::records::RecIndice> srf;      //  2 supplier name index
    vb::Archive<amb::records::RecArticolo> art;    //  5 articles
    vb::Archive<amb::records::RecIndiceCod> sra;   //  6 article code index
    vb::Archive<amb::records::RecRigaOrd> orf;     //  7 supplier orders, 200 records an order
    vb::Archive<amb::records::RecIndiceBar> srb;   //  8 barcode index
    vb::Archive<amb::records::RecMovMag> mag;      //  9 warehouse movements
    vb::Archive<amb::records::RecDescrizione> prx; // 11 extended article descriptions
    vb::RandomFile blocchiArticoli;                // 19 the articles again, 20 a record
    // The suppliers through their name index (search, position of a record).
    amb::archives::MasterArchive<amb::archives::SupplierMaster> suppliers;
};

} // namespace amborf
