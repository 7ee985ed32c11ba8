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
// Returns false when the moved entries could not be written back (the error is in the index's
// Err).

#include "platform/vb/archive.h"
#include "platform/vb/codepage.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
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

namespace index_sort_detail {

// One entry being sorted: the first eight key bytes as a number that orders like the bytes
// (zeros after a shorter key), and where the entry stood on file.
struct Item
{
    uint64_t head;
    uint32_t from;
};

inline uint64_t keyHead(std::string_view key)
{
    uint64_t head = 0;
    for (std::size_t i = 0; i < 8; ++i)
        head = (head << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    return head;
}

} // namespace index_sort_detail

// Returns false when the index could not be written back (the error is in the archive's Err).
template <class Entry, class KeyOf>
[[nodiscard]] bool shellSortIndex(vb::Archive<Entry>& index, long n, int keyWidth, KeyOf keyOf,
                                  const Progress& progress = {})
{
    using index_sort_detail::Item;
    const std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 0;
    const auto length = static_cast<std::size_t>(Entry::length);

    // The whole index in one read; `onFile` is what the file holds, zeros past its end.
    std::string onFile = count > 0 ? index.file().readRun(1, n) : std::string();
    const std::size_t stored = (onFile.size() + length - 1) / length; // entries with a byte on file
    onFile.resize(count * length, '\0');
    // An entry wholly past the end takes part as an empty entry, and is written as one.
    const std::string empty = vb::encodeRecord(Entry{});
    auto bytesOf = [&](std::size_t k) {
        return k < stored ? std::string_view(onFile).substr(k * length, length)
                          : std::string_view(empty);
    };

    // Every key is `keyWidth` bytes: the text cut or padded with blanks to that many
    // characters, one byte each in the code page.
    const auto width = static_cast<std::size_t>(std::max(keyWidth, 0));
    std::string keys(count * width, ' ');
    std::vector<Item> items(count);
    for (std::size_t k = 0; k < count; ++k) {
        Entry e = vb::decodeRecord<Entry>(bytesOf(k));
        char* key = keys.data() + k * width;
        vb::toCp1252(keyOf(e), key, width);
        items[k] = {index_sort_detail::keyHead(std::string_view(key, width)),
                    static_cast<uint32_t>(k)};
    }
    auto greater = [&keys, width](const Item& a, const Item& b) {
        if (a.head != b.head)
            return a.head > b.head;
        return std::memcmp(keys.data() + a.from * width, keys.data() + b.from * width, width) > 0;
    };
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
                if (!greater(items[a], items[b]))
                    break;
                std::swap(items[a], items[b]);
                moved[a] = true;
                moved[b] = true;
                if (j <= gap)
                    break;
                j -= gap;
            }
        }
    }

    // One write from the first moved slot to the last; the slots between that kept their
    // entry are written with what the file holds there.
    std::size_t first = 0;
    while (first < count && !moved[first])
        ++first;
    if (first == count)
        return true;
    std::size_t last = count - 1;
    while (!moved[last])
        --last;
    std::string run;
    run.reserve((last - first + 1) * length);
    for (std::size_t k = first; k <= last; ++k)
        run.append(moved[k] ? bytesOf(items[k].from)
                            : std::string_view(onFile).substr(k * length, length));
    return index.file().writeRun(static_cast<long>(first) + 1, run);
}

} // namespace amb::archives
