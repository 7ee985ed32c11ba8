#pragma once
// The sort of an index file in place, shared by every sorted index of the archives.
//
//     amb::archives::shellSortIndex(index, count, 40,
//                                   [](RecIndice& e) -> const std::string& { return e.chiave; });
//
// Shell sort with halving gaps, done on the file: the gap starts at the count and is halved
// (whole part) before each of Int(log2 count) passes, so the last pass has gap 1; within a
// pass, for i = 1 to count - gap, entries gap apart are exchanged while the first key is
// greater, stepping back by gap. Keys are compared byte by byte on their stored code page over
// the whole fixed width (blanks included): a key that begins another sorts first, and the
// deletion mark (255) after letters and digits. Equal keys are never exchanged. The index is
// read once, sorted in memory with its keys converted once, and the entries that moved are
// written back once: the file ends as the same exchanges done on it would leave it.
// Returns false when an entry could not be written back (the error is in the index's Err);
// every other moved entry is still written, so the index holds each entry at most twice.

#include "platform/vb/archive.h"
#include "platform/vb/codepage.h"
#include "platform/vb/strings.h"

#include <bit>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace amb::archives {

// Called once per pass of a sort (pass 1 .. passes) and once per record of an index rebuild,
// so that a window can move its progress bar and process its events.
using Progress = std::function<void(long step, long steps)>;

// Int(log2 n): for a whole n, one less than its bit width.
inline long sortPasses(long n)
{
    return n < 1 ? 0 : static_cast<long>(std::bit_width(static_cast<unsigned long>(n))) - 1;
}

template <class Entry, class KeyOf>
[[nodiscard]] bool shellSortIndex(vb::Archive<Entry>& index, long n, int keyWidth, KeyOf keyOf,
                                  const Progress& progress = {})
{
    const std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 0;
    std::vector<Entry> entries;
    std::vector<std::string> keys;
    entries.reserve(count);
    keys.reserve(count);
    for (long p = 1; p <= n; ++p) {
        entries.push_back(index.get(p));
        keys.push_back(vb::toCp1252(vb::padRight(keyOf(entries.back()), keyWidth)));
    }
    // Slots that received another entry; only these are written back.
    std::vector<bool> moved(count, false);
    auto at = [](long position) { return static_cast<std::size_t>(position - 1); };

    const long passes = sortPasses(n);
    long gap = n;
    for (long pass = 1; pass <= passes; ++pass) {
        if (progress)
            progress(pass, passes);
        gap /= 2;
        for (long i = 1; i <= n - gap; ++i) {
            long j = i;
            while (true) {
                const std::size_t a = at(j);
                const std::size_t b = at(j + gap);
                if (!(keys[a] > keys[b]))
                    break;
                std::swap(entries[a], entries[b]);
                std::swap(keys[a], keys[b]);
                moved[a] = true;
                moved[b] = true;
                if (j <= gap)
                    break;
                j -= gap;
            }
        }
    }
    bool written = true;
    for (std::size_t k = 0; k < count; ++k)
        if (moved[k] && !index.put(static_cast<long>(k) + 1, entries[k]))
            written = false;
    return written;
}

} // namespace amb::archives
