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
// read once, its keys converted once and put in order by their bytes; when no
// two keys are equal that order is the sort's result, and otherwise the passes are done in
// memory on the keys' ranks, so that equal keys end where the exchanges leave them. The
// entries that moved are written back once: the file ends as the same exchanges done on it
// would leave it. An index just written whole from memory is sorted from those bytes and the
// keys its writer made (shellSortWrittenIndex).
// Returns false when the moved entries could not be written back (the error is in the index's
// Err).

#include "platform/vb/archive.h"
#include "platform/vb/byte_order.h"
#include "platform/vb/codepage.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <array>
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

// One entry being sorted: its key's place among the distinct keys (equal keys share one), and
// where the entry stood on file.
struct Item
{
    uint32_t rank;
    uint32_t from;
};

// A key of up to 16 bytes as two numbers that order as its bytes do (zeros after its end).
inline std::pair<uint64_t, uint64_t> keyNumbers(const char* key, std::size_t width)
{
    unsigned char b[16] = {};
    std::memcpy(b, key, width);
    uint64_t high, low;
    std::memcpy(&high, b, 8);
    std::memcpy(&low, b + 8, 8);
    if constexpr (std::endian::native == std::endian::little) {
        high = __builtin_bswap64(high);
        low = __builtin_bswap64(low);
    }
    return {high, low};
}

// Whether two keys of `width` bytes are the same.
inline bool sameKey(const char* a, const char* b, std::size_t width)
{
    return width <= 16 ? keyNumbers(a, width) == keyNumbers(b, width)
                       : std::memcmp(a, b, width) == 0;
}

// The entries 0 .. count - 1 in the order of their `width`-byte keys (stored one after the
// other in `keys`), equal keys in file order. Keys of up to 16 bytes are put in order by a
// radix sort on their bytes from the last (stable), each byte's counts taken in one pass over
// the keys and a place where every key has the same byte skipped; longer ones by
// vb::orderByBytes.
inline std::vector<uint32_t> keyOrder(std::string_view keys, std::size_t count, std::size_t width)
{
    std::vector<uint32_t> order(count);
    for (std::size_t k = 0; k < count; ++k)
        order[k] = static_cast<uint32_t>(k);
    if (width <= 16) {
        if (count < 2)
            return order;
        const auto byteAt = [&](uint32_t entry, std::size_t place) {
            return static_cast<unsigned char>(keys[entry * width + place]);
        };
        std::vector<std::array<uint32_t, 256>> counts(width);
        for (auto& c : counts)
            c.fill(0);
        for (std::size_t k = 0; k < count; ++k)
            for (std::size_t place = 0; place < width; ++place)
                ++counts[place][byteAt(static_cast<uint32_t>(k), place)];
        std::vector<uint32_t> spare(count);
        for (std::size_t place = width; place-- > 0;) {
            std::array<uint32_t, 256>& c = counts[place];
            if (c[byteAt(0, place)] == count)
                continue; // every key has this byte here: nothing moves
            uint32_t at = 0;
            for (uint32_t& n : c)
                at += std::exchange(n, at);
            for (const uint32_t entry : order)
                spare[c[byteAt(entry, place)]++] = entry;
            order.swap(spare);
        }
        return order;
    }
    vb::orderByBytes(order.begin(), order.end(), [&](uint32_t entry) {
        return keys.substr(entry * width, width);
    });
    return order;
}

// The sort done on entries in memory: `onFile` the first `count` entries as the file holds
// them (zeros past its end, `stored` of them with a byte on file, all when `wholeOnFile`),
// `empty` the bytes of an empty entry, `keys` their keys, `width` bytes each.
template <class Entry>
[[nodiscard]] bool sortHeld(vb::Archive<Entry>& index, long n, std::string_view onFile,
                            std::size_t stored, bool wholeOnFile, std::string_view empty,
                            std::string_view keys, std::size_t width, const Progress& progress)
{
    const std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 0;
    const auto length = static_cast<std::size_t>(Entry::length);
    auto bytesOf = [&](std::size_t k) {
        return k < stored ? onFile.substr(k * length, length) : empty;
    };
    // The keys in order once, by their bytes; each entry's rank says where its key stands.
    const std::vector<uint32_t> order = keyOrder(keys, count, width);
    std::vector<Item> items(count);
    bool tied = false;
    uint32_t rank = 0;
    for (std::size_t k = 0; k < count; ++k) {
        if (k > 0 && !sameKey(keys.data() + order[k - 1] * width, keys.data() + order[k] * width,
                              width))
            ++rank;
        else if (k > 0)
            tied = true;
        items[order[k]] = {rank, order[k]};
    }
    // Slots that received another entry; only these are written back.
    std::vector<bool> moved(count, false);
    if (!tied && wholeOnFile) {
        // With no two keys equal the passes can only end in the keys' order; a slot they
        // passed through and left holding its own entry is written with the bytes it holds
        // either way, so only the slots whose entry changed need writing. The passes are
        // still told to the progress, as they are counted.
        if (progress)
            for (long pass = 1, passes = sortPasses(n); pass <= passes; ++pass)
                progress(pass, passes);
        for (std::size_t k = 0; k < count; ++k) {
            items[k] = {static_cast<uint32_t>(k), order[k]};
            moved[k] = order[k] != k;
        }
    } else {
        // Equal keys end in the order the passes leave them in: the passes themselves, done
        // on the ranks.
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
                    if (items[a].rank <= items[b].rank)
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
        run.append(moved[k] ? bytesOf(items[k].from) : onFile.substr(k * length, length));
    return index.file().writeRun(static_cast<long>(first) + 1, run);
}

} // namespace index_sort_detail

// Returns false when the index could not be written back (the error is in the archive's Err).
template <class Entry, class KeyOf>
[[nodiscard]] bool shellSortIndex(vb::Archive<Entry>& index, long n, int keyWidth, KeyOf keyOf,
                                  const Progress& progress = {})
{
    const std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 0;
    const auto length = static_cast<std::size_t>(Entry::length);

    // The whole index in one read; `onFile` is what the file holds, zeros past its end.
    std::string onFile = count > 0 ? index.file().readRun(1, n) : std::string();
    const std::size_t stored = (onFile.size() + length - 1) / length; // entries with a byte on file
    const bool wholeOnFile = onFile.size() == count * length;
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
    for (std::size_t k = 0; k < count; ++k) {
        Entry e = vb::decodeRecord<Entry>(bytesOf(k));
        vb::toCp1252(keyOf(e), keys.data() + k * width, width);
    }
    return index_sort_detail::sortHeld(index, n, onFile, stored, wholeOnFile, empty, keys, width,
                                       progress);
}

// The same sort of an index whose entries 1 .. n were just written whole as `entries`, which
// the file then holds: nothing is read back. `keys` are their `keyWidth`-byte keys one after
// the other, as shellSortIndex makes them from the entries.
template <class Entry>
[[nodiscard]] bool shellSortWrittenIndex(vb::Archive<Entry>& index, long n, std::string_view entries,
                                         std::string_view keys, int keyWidth,
                                         const Progress& progress = {})
{
    const std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 0;
    const std::string empty = vb::encodeRecord(Entry{});
    return index_sort_detail::sortHeld(index, n, entries, count, true, empty, keys,
                                       static_cast<std::size_t>(std::max(keyWidth, 0)), progress);
}

} // namespace amb::archives
