#pragma once
// The archives the bill-of-materials program holds open for its whole run, shared on the
// company folder (a missing file is created empty): counters, articles with their code and
// barcode indexes (the barcode index is opened with them and never read), the composition
// sheets and the warehouse movements.

#include "common/archives/article_indexes.h"
#include "common/archives/product_sheets.h"
#include "common/records/movement.h"
#include "common/records/product.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

namespace ambdis {

struct DisFiles : amb::archives::ArticleFileSet
{
    explicit DisFiles(vb::Err& e) : ArticleFileSet(e), pro(e), mag(e), sheets(pro, art, tot) {}
    // Opens every archive of the company (errors recorded and ignored).
    void open(const vb::Installation& install, int company);
    void close();

    vb::Archive<amb::records::RecProdotto> pro;
    vb::Archive<amb::records::RecMovMag> mag;
    amb::archives::ProductSheets sheets;
};

} // namespace ambdis
