#include "common/archives/article_indexes.h"

#include "platform/vb/codepage.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

#include <optional>
#include <utility>
#include <vector>

namespace amb::archives {

using records::CounterSlot;
using records::RecArticolo;
using records::RecIndiceBar;

bool rebuildBarcodeIndex(vb::Archive<RecArticolo>& articles, vb::Archive<RecIndiceBar>& barcodes,
                         CountersFile& counters, const Progress& progress)
{
    const long n = counters.read(CounterSlot::Articoli).count;
    // Every article is read before an entry is written: an article that cannot be read leaves
    // the index as it was, never with entries of empty articles or unsorted.
    std::vector<RecIndiceBar> entries;
    const bool read = vb::scan(articles, 1, n, [&](long i, vb::RecordBytes<RecArticolo> a) {
        if (progress)
            progress(i, n);
        RecIndiceBar entry;
        if (a.get<&RecArticolo::eliminato>() == 0)
            entry.codicebarre = vb::trim(a.get<&RecArticolo::codicebarre>());
        entry.record = static_cast<int16_t>(i);
        entries.push_back(std::move(entry));
    });
    if (!read)
        return false;
    for (long i = 1; i <= n; ++i)
        if (!barcodes.put(i, entries[static_cast<size_t>(i - 1)]))
            return false;
    return shellSortIndex(
        barcodes, n, 13, [](RecIndiceBar& e) -> const std::string& { return e.codicebarre; },
        progress);
}

std::optional<long> findBarcode(vb::Archive<RecIndiceBar>& barcodes, CountersFile& counters,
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
        RecIndiceBar entry;
        if (barcodes.read(middle, entry) == vb::ReadStatus::Failed)
            return std::nullopt;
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

std::optional<long> findBarcodePrefix(vb::Archive<records::RecArticolo>& articles,
                                      vb::Archive<records::RecIndiceCod>& codes,
                                      CountersFile& counters, const std::string& key)
{
    const long n = counters.read(records::CounterSlot::Articoli).count;
    const long width = vb::len(key);
    records::RecIndiceCod entry;
    records::RecArticolo a;
    for (long i = 1; i <= n; ++i) {
        if (codes.read(i, entry) == vb::ReadStatus::Failed ||
            articles.read(entry.record, a) == vb::ReadStatus::Failed)
            return std::nullopt;
        if (vb::ucase(vb::left(vb::padRight(a.codicebarre, 13), width)) == key)
            return i;
    }
    return 0;
}

} // namespace amb::archives
