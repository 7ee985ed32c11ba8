#pragma once
// The archives the products program holds open for its whole run, shared on the company
// folder (a missing file is created empty): counters, articles with their code and barcode
// indexes, the composition sheets, and the article file once more in blocks of twenty
// records for the stored-articles list.

#include "common/archives/article_indexes.h"
#include "common/archives/product_sheets.h"
#include "common/docedit/stored_articles.h"
#include "common/records/article.h"
#include "common/records/product.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

namespace ambpro {

struct ProductFiles : amb::archives::ArticleFileSet
{
    explicit ProductFiles(vb::Err& e)
        : ArticleFileSet(e), pro(e), blocks(e, amb::docedit::articleBlockLength),
          sheets(pro, art, tot)
    {
    }
    // Opens every archive of the company (errors recorded and ignored).
    void open(const vb::Installation& install, int company);
    void close();

    vb::Archive<amb::records::RecProdotto> pro;
    vb::RandomFile blocks;
    amb::archives::ProductSheets sheets;
};

} // namespace ambpro
