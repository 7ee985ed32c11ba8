#pragma once
// The archives the article program holds open for its whole run, opened shared on the company
// folder (a missing file is created empty by the open), and the writes of the article window:
// storing a new or changed article with its extended description, the "Carico iniziale"
// movement of a new article with stock (common/articles/article_store.h), and the search for
// what still refers to an article.

#include "common/archives/article_indexes.h"
#include "common/articles/article_store.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/movement.h"
#include "common/records/order_row.h"
#include "common/records/product.h"
#include "common/records/quote_row.h"
#include "platform/vb/archive.h"
#include "platform/vb/date.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <optional>
#include <string>

namespace ambart {

struct ArticleFiles : amb::archives::ArticleFileSet
{
    explicit ArticleFiles(vb::Err& e)
        : ArticleFileSet(e), cli(e), mag(e), orc(e), orf(e), prv(e), pro(e), prx(e)
    {
    }
    // Opens every archive of the company (errors recorded and ignored).
    void open(const vb::Installation& install, int company);
    void close();

    vb::Archive<amb::records::RecCliente> cli;
    vb::Archive<amb::records::RecMovMag> mag;
    vb::Archive<amb::records::RecRigaOrd> orc;
    vb::Archive<amb::records::RecRigaOrd> orf;
    vb::Archive<amb::records::RecRigaPrev> prv;
    vb::Archive<amb::records::RecProdotto> pro;
    vb::Archive<amb::records::RecDescrizione> prx;

    // What a store writes.
    amb::articles::ArticleArchives archives() { return {articles, prx, mag, tot}; }
};

// Where a reference to an article was found, in the order the archives are read.
enum class ArticleReference {
    None,
    Movement,      // any warehouse movement, a cancelled one too
    CustomerOrder, // a row of a customer order
    SupplierOrder, // a row of a supplier order
    Quote,         // a row of a quote
    ProductSheet,  // the article is the product of a composition sheet
    Unreadable,    // a record that cannot be read: the error is in the files' Err
};

// The first reference to article record `record`, or the first record that cannot be read; a
// component of a sheet is none.
ArticleReference findArticleReference(ArticleFiles& files, long record);

} // namespace ambart
