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

} // namespace amb::archives
