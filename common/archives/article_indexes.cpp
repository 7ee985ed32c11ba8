#include "common/archives/article_indexes.h"

#include "platform/vb/ascii.h"
#include "platform/vb/checked_runs.h"
#include "platform/vb/codepage.h"
#include "platform/vb/member_numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <cstring>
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
    constexpr size_t width = 13;
    constexpr auto length = static_cast<size_t>(RecIndiceBar::length);
    static_assert(std::get<0>(RecIndiceBar::fields).size() == static_cast<int>(width));
    // Every article is read before an entry is written: an article that cannot be read leaves
    // the index as it was, never with entries of empty articles or unsorted. The entries are
    // made as their bytes, as the records would write them, and beside them the keys the sort
    // compares: a stored barcode of plain ASCII is its own text and code page bytes, trimmed
    // and padded with blanks again; any other goes through the records' conversions.
    const size_t count = n > 0 ? static_cast<size_t>(n) : 0;
    std::string bytes, keys, encoded;
    bytes.reserve(count * length);
    keys.reserve(count * width);
    const bool read = vb::scan(articles, 1, n, [&](long i, vb::RecordBytes<RecArticolo> a) {
        if (progress)
            progress(i, n);
        const auto record = static_cast<int16_t>(i);
        const bool deleted = a.get<&RecArticolo::eliminato>() != 0;
        const std::string_view stored = a.stored<&RecArticolo::codicebarre>();
        if (deleted || (stored.size() == width &&
                        vb::record_detail::plainAscii(stored.data(), stored.size()))) {
            const std::string_view code = deleted ? std::string_view() : vb::trimView(stored);
            char entry[length];
            std::memset(entry, ' ', width);
            if (!code.empty())
                std::memcpy(entry, code.data(), code.size());
            vb::putNumberAt<&RecIndiceBar::record>(entry, record);
            bytes.append(entry, length);
            keys.append(entry, width);
            return;
        }
        RecIndiceBar entry;
        entry.codicebarre = vb::trim(a.get<&RecArticolo::codicebarre>());
        entry.record = record;
        vb::encodeRecord(entry, encoded);
        bytes += encoded;
        // The key as the sort makes it from the entry on file.
        char key[width];
        std::memset(key, ' ', width);
        vb::toCp1252(vb::decodeRecord<RecIndiceBar>(encoded).codicebarre, key, width);
        keys.append(key, width);
    });
    if (!read)
        return false;
    // The entries in one write, as their puts one after the other would leave the file, then
    // sorted from the bytes written.
    if (!barcodes.file().writeRun(1, bytes))
        return false;
    return shellSortWrittenIndex(barcodes, n, bytes, keys, static_cast<int>(width), progress);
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
    // The index in runs; the articles in runs too, each run read once as the index reaches it,
    // only the barcode looked at.
    vb::CheckedRuns<records::RecIndiceCod> index(codes, n);
    vb::Masters<RecArticolo> kept(articles);
    // The barcode of an article past the end of its file, as a read of it gives it (zeros).
    std::optional<std::string> pastEnd;
    records::RecArticolo a;
    // A key of plain characters, no longer than the barcode, is compared with plain stored
    // bytes without converting them.
    constexpr size_t barcodeAt = static_cast<size_t>(
        vb::fieldOffset<RecArticolo, vb::fieldIndex<&RecArticolo::codicebarre>()>());
    static_assert(std::get<vb::fieldIndex<&RecArticolo::codicebarre>()>(RecArticolo::fields)
                      .size() == 13);
    const bool asciiKey = key.size() <= 13 && vb::isAscii(key);
    for (long i = 1; i <= n; ++i) {
        std::string_view entryBytes;
        if (!index.bytes(i, entryBytes))
            return std::nullopt;
        const long record = vb::RecordBytes<records::RecIndiceCod>(entryBytes)
                                .get<&records::RecIndiceCod::record>();
        std::string barcode;
        if (record < 1 || !articles.isOpen()) {
            // Failed as a read of it fails.
            if (articles.read(record, a) == vb::ReadStatus::Failed)
                return std::nullopt;
            barcode = a.codicebarre;
        } else {
            const std::string_view bytes = kept.bytes(record);
            if (kept.failed())
                return std::nullopt;
            if (asciiKey && bytes.size() >= barcodeAt + 13) {
                // Plain bytes compared as they stand, in capitals.
                const std::string_view stored = bytes.substr(barcodeAt, 13);
                if (vb::isAscii(stored)) {
                    bool same = true;
                    for (size_t j = 0; j < key.size() && same; ++j) {
                        same = vb::upperAscii(stored[j]) == key[j];
                    }
                    if (same)
                        return i;
                    continue;
                }
            }
            if (!bytes.empty()) {
                barcode = vb::RecordBytes<RecArticolo>(bytes).get<&RecArticolo::codicebarre>();
            } else {
                if (!pastEnd)
                    pastEnd = vb::decodeRecord<RecArticolo>(
                                  std::string(static_cast<size_t>(RecArticolo::length), '\0'))
                                  .codicebarre;
                barcode = *pastEnd;
            }
        }
        if (vb::ucase(vb::left(vb::padRight(barcode, 13), width)) == key)
            return i;
    }
    return 0;
}

} // namespace amb::archives
