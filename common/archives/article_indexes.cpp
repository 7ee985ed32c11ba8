#include "common/archives/article_indexes.h"

#include "platform/vb/codepage.h"
#include "platform/vb/strings.h"

namespace amb::archives {

using records::CounterSlot;
using records::RecArticolo;
using records::RecIndiceBar;

bool rebuildBarcodeIndex(vb::Archive<RecArticolo>& articles, vb::Archive<RecIndiceBar>& barcodes,
                         CountersFile& counters, const Progress& progress)
{
    const long n = counters.read(CounterSlot::Articoli).count;
    for (long i = 1; i <= n; ++i) {
        if (progress)
            progress(i, n);
        RecArticolo article = articles.get(i);
        RecIndiceBar entry;
        entry.codicebarre = article.eliminato != 0 ? std::string() : vb::trim(article.codicebarre);
        entry.record = static_cast<int16_t>(i);
        if (!barcodes.put(i, entry))
            return false;
    }
    return shellSortIndex(
        barcodes, n, 13, [](RecIndiceBar& e) -> const std::string& { return e.codicebarre; },
        progress);
}

long findBarcode(vb::Archive<RecIndiceBar>& barcodes, CountersFile& counters,
                 const std::string& barcode)
{
    const std::string wanted = vb::trim(barcode);
    if (wanted.empty())
        return 0;
    const std::string key = vb::toCp1252(vb::padRight(wanted, 13));
    long low = 1;
    long high = counters.read(CounterSlot::Articoli).count;
    while (low <= high) {
        const long middle = low + (high - low) / 2;
        const RecIndiceBar entry = barcodes.get(middle);
        const std::string probe = vb::toCp1252(vb::padRight(entry.codicebarre, 13));
        if (probe == key)
            return entry.record;
        if (probe < key)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return 0;
}

vb::SaveStatus markArticleDeleted(MasterArchive<ArticleMaster>& articles, const MasterPlace& at,
                                  records::RecArticolo& article)
{
    records::RecArticolo loaded = article;
    constexpr long width = ArticleMaster::nameWidth;
    const std::string last = vb::mid(vb::padRight(article.codice, width), width, 1);
    article.riservato =
        vb::padRight(last, 20) == vb::space(20)
            ? vb::space(20)
            : vb::padRight(last + vb::mid(vb::padRight(article.riservato, 20), 2), 20);
    return articles.markDeleted(at, loaded, article);
}

vb::SaveStatus recoverArticle(MasterArchive<ArticleMaster>& articles, const MasterPlace& at,
                              records::RecArticolo& article)
{
    records::RecArticolo loaded = article;
    constexpr long width = ArticleMaster::nameWidth;
    const std::string kept = vb::left(vb::padRight(article.riservato, 20), 1);
    const std::string code = vb::padRight(vb::mid(article.codice, 2), width - 1);
    article.riservato = vb::space(20);
    // The master drops the first character (the mark) and keeps the next 15.
    article.codice = deletionMark + code + kept;
    return articles.recover(at, loaded, article);
}

long findBarcodePrefix(vb::Archive<records::RecArticolo>& articles,
                       vb::Archive<records::RecIndiceCod>& codes, CountersFile& counters,
                       const std::string& key)
{
    const long n = counters.read(records::CounterSlot::Articoli).count;
    const long width = vb::len(key);
    for (long i = 1; i <= n; ++i) {
        const records::RecArticolo a = articles.get(codes.get(i).record);
        if (vb::ucase(vb::left(vb::padRight(a.codicebarre, 13), width)) == key)
            return i;
    }
    return 0;
}

} // namespace amb::archives
