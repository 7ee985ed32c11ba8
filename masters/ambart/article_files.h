#pragma once
// The archives the article program holds open for its whole run, opened shared on the company
// folder (a missing file is created empty by the open), and the writes of the article window:
// storing a new or changed article with its extended description, the "Carico iniziale"
// movement of a new article with stock, and the search for what still refers to an article.

#include "common/archives/counters_file.h"
#include "common/archives/master_archive.h"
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

struct ArticleFiles
{
    explicit ArticleFiles(vb::Err& e)
        : err(e), tot(e), art(e), sra(e), srb(e), cli(e), mag(e), orc(e), orf(e), prv(e), pro(e),
          prx(e), articles(art, sra, tot)
    {
    }
    // Opens every archive of the company (errors recorded and ignored).
    void open(const vb::Installation& install, int company);
    void close();

    vb::Err& err;
    amb::archives::CountersFile tot;
    vb::Archive<amb::records::RecArticolo> art;
    vb::Archive<amb::records::RecIndiceCod> sra;
    vb::Archive<amb::records::RecIndiceBar> srb;
    vb::Archive<amb::records::RecCliente> cli;
    vb::Archive<amb::records::RecMovMag> mag;
    vb::Archive<amb::records::RecRigaOrd> orc;
    vb::Archive<amb::records::RecRigaOrd> orf;
    vb::Archive<amb::records::RecRigaPrev> prv;
    vb::Archive<amb::records::RecProdotto> pro;
    vb::Archive<amb::records::RecDescrizione> prx;
    amb::archives::MasterArchive<amb::archives::ArticleMaster> articles;
};

// The load movement that opens the stock history of a new article at record `record`.
amb::records::RecMovMag caricoIniziale(const amb::records::RecArticolo& article, long record,
                                       const vb::Date& today);

// What storing a new article did.
struct StoredArticle
{
    amb::archives::MasterPlace place;
    bool descriptionWritten = true;
    // No movement was due, or it was written; false when it was due and could not be.
    bool movementWritten = true;
};

// Stores a new article: over the first deleted one in index order, else at count + 1 (the
// master's protocol), its description at the same record, then, when `disponibile` +
// `impegnato` is above 0, the "Carico iniziale" movement dated `today` at count + 1 of the
// movements. `prodotto` and `eliminato` are written 0. None when the article could not be
// stored (archive full, counters not locked, a failed write: the error is in the files' Err).
std::optional<StoredArticle> storeNewArticle(ArticleFiles& files,
                                             amb::records::RecArticolo article,
                                             const amb::records::RecDescrizione& description,
                                             const vb::Date& today);

// Rewrites the article at `at` and its description; the index entry only when the trimmed
// code differs from `previousCode` trimmed. False on a failed write.
[[nodiscard]] bool storeChangedArticle(ArticleFiles& files, const amb::archives::MasterPlace& at,
                                       const amb::records::RecArticolo& article,
                                       const amb::records::RecDescrizione& description,
                                       const std::string& previousCode);

// Where a reference to an article was found, in the order the archives are read.
enum class ArticleReference {
    None,
    Movement,      // any warehouse movement, a cancelled one too
    CustomerOrder, // a row of a customer order
    SupplierOrder, // a row of a supplier order
    Quote,         // a row of a quote
    ProductSheet,  // the article is the product of a composition sheet
};

// The first reference to article record `record`; a component of a sheet is none.
ArticleReference findArticleReference(ArticleFiles& files, long record);

} // namespace ambart
