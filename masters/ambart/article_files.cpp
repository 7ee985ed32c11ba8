/*
 * Opens and closes the company's archives as one set and finds out whether an article is still
 * referred to. The search takes the archives in a fixed order, from movements through orders and
 * quotes to product sheets, and ends at the first hit or the first record that cannot be read. It
 * needs the set open, because the counter archive tells it how many records to look at.
 */
#include "masters/ambart/article_files.h"

#include "common/archives/article_indexes.h"
#include "common/archives/reference_search.h"

#include "platform/vb/strings.h"

namespace ambart {

using amb::records::CounterSlot;

void ArticleFiles::open(const vb::Installation& install, int company)
{
    openArticles(install, company);
    auto path = [&](const char* ext) { return companyFile(install, company, ext); };
    cli.open(path("cli"));
    mag.open(path("mag"));
    orc.open(path("orc"));
    orf.open(path("orf"));
    prv.open(path("prv"));
    pro.open(path("pro"));
    prx.open(path("prx"));
}

void ArticleFiles::close()
{
    closeArticles();
    cli.close();
    mag.close();
    orc.close();
    orf.close();
    prv.close();
    pro.close();
    prx.close();
}

ArticleReference findArticleReference(ArticleFiles& files, long record)
{
    using amb::archives::Search;
    using namespace amb::records;
    auto count = [&](CounterSlot slot) { return static_cast<long>(files.tot.read(slot).count); };
    Search s = amb::archives::anyRecord(
        files.mag, count(CounterSlot::MovimentiMagazzino),
        [&](vb::RecordBytes<RecMovMag> m) { return m.get<&RecMovMag::articolo>() == record; });
    // This names the archive searched last, not a hit: it has a meaning only together with s, and
    // searchOutcome joins the two at the end.
    ArticleReference found = ArticleReference::Movement;
    // Orders and quotes keep 200 rows a document.
    auto rows = [&]<class R>(vb::Archive<R>& archive, CounterSlot slot,
                             ArticleReference reference) {
        // An earlier hit or unreadable record stands, and the later archives are not read.
        if (s != Search::NotFound)
            return;
        // The counter holds documents, not rows: 3 orders mean 3 * 200 = 600 row records to look
        // at.
        s = amb::archives::anyRecord(
            archive, count(slot) * recordsPerDocument,
            [&](vb::RecordBytes<R> r) { return r.template get<&R::articolo>() == record; });
        found = reference;
    };
    rows(files.orc, CounterSlot::OrdiniClienti, ArticleReference::CustomerOrder);
    rows(files.orf, CounterSlot::OrdiniFornitori, ArticleReference::SupplierOrder);
    rows(files.prv, CounterSlot::Preventivi, ArticleReference::Quote);
    if (s == Search::NotFound) {
        s = amb::archives::anyBlockHead(files.pro, count(CounterSlot::Prodotti),
                                        RecProdotto::blockRecords,
                                        [&](const RecProdotto& p) { return p.prodotto == record; });
        found = ArticleReference::ProductSheet;
    }
    return amb::archives::searchOutcome(s, found, ArticleReference::None,
                                        ArticleReference::Unreadable);
}

} // namespace ambart
