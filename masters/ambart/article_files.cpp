#include "masters/ambart/article_files.h"

#include "common/archives/article_indexes.h"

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
    err.dismiss(
        "an archive that cannot be opened lists as empty and fails, said, at its first write");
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
    auto count = [&](CounterSlot slot) { return static_cast<long>(files.tot.read(slot).count); };
    const long movements = count(CounterSlot::MovimentiMagazzino);
    for (long m = 1; m <= movements; ++m)
        if (files.mag.get(m).articolo == record)
            return ArticleReference::Movement;
    // Orders and quotes keep 200 rows a document.
    auto rows = [&](auto& archive, CounterSlot slot) {
        const long documents = count(slot);
        for (long r = 1; r <= documents * 200; ++r)
            if (archive.get(r).articolo == record)
                return true;
        return false;
    };
    if (rows(files.orc, CounterSlot::OrdiniClienti))
        return ArticleReference::CustomerOrder;
    if (rows(files.orf, CounterSlot::OrdiniFornitori))
        return ArticleReference::SupplierOrder;
    if (rows(files.prv, CounterSlot::Preventivi))
        return ArticleReference::Quote;
    const long sheets = count(CounterSlot::Prodotti);
    for (long n = 1; n <= sheets; ++n)
        if (files.pro.get((n - 1) * amb::records::RecProdotto::blockRecords + 1).prodotto == record)
            return ArticleReference::ProductSheet;
    return ArticleReference::None;
}

} // namespace ambart
