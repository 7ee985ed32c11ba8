#pragma once
// Elements put in the order of the bytes of their keys by a radix sort, stable, at a cost per
// element that grows with the bytes keys share, not with their count.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>
#include <vector>

namespace vb {

// Puts [first, last) in the order of the bytes of `keyOf(element)` (a string_view; unsigned
// bytes, a key that begins another first), equal keys in the order given (the order of a
// stable sort). Groups that agree on their first bytes are put in order by their next eight
// bytes and the count of bytes left (a radix sort on those nine digits, least first) and split
// again where the eight agree and more follow; small groups are finished by insertion. The
// cost per element grows with the bytes keys share, not with their count.
template <class It, class KeyOf> void orderByBytes(It first, It last, KeyOf keyOf)
{
    const auto n = static_cast<size_t>(last - first);
    if (n < 2)
        return;
    using Value = typename std::iterator_traits<It>::value_type;
    // The working vectors keep their memory from one call to the next on the thread: a list
    // ordered again and again (a window opened often) asks for no fresh memory each time.
    static thread_local std::vector<Value> values;
    static thread_local std::vector<std::string_view> keys;
    values.assign(first, last);
    keys.resize(n);
    for (size_t i = 0; i < n; ++i)
        keys[i] = keyOf(values[i]);
    // One element being ordered: eight bytes of its key from the depth reached, as a number
    // that orders like them (zeros past the end), how many bytes remain there (9 for more than
    // eight) and its place among the values.
    struct Item
    {
        uint64_t chunk;
        uint32_t left;
        uint32_t place;
    };
    auto load = [&](Item& f, size_t depth) {
        const std::string_view key = keys[f.place];
        const size_t left = key.size() > depth ? key.size() - depth : 0;
        uint64_t chunk = 0;
        for (size_t k = 0; k < 8; ++k)
            chunk = (chunk << 8) | (k < left ? static_cast<unsigned char>(key[depth + k]) : 0u);
        f.chunk = chunk;
        f.left = static_cast<uint32_t>(std::min<size_t>(left, 9));
    };
    auto before = [&](uint32_t a, uint32_t b, size_t depth) {
        const std::string_view x = keys[a].substr(depth), y = keys[b].substr(depth);
        const int c = std::memcmp(x.data(), y.data(), std::min(x.size(), y.size()));
        return c != 0 ? c < 0 : x.size() < y.size();
    };
    static thread_local std::vector<Item> items, spare;
    items.resize(n);
    spare.resize(n);
    for (size_t i = 0; i < n; ++i)
        items[i].place = static_cast<uint32_t>(i);
    struct Group
    {
        size_t begin, end, depth;
    };
    static thread_local std::vector<Group> groups;
    groups.assign(1, Group{0, n, 0});
    constexpr size_t byInsertion = 16;
    std::array<std::array<size_t, 256>, 9> counts;
    // Digit 0 is the count left, digits 1 .. 8 the chunk's bytes from its lowest.
    auto digit = [](const Item& f, size_t d) {
        return d == 0 ? static_cast<size_t>(f.left)
                      : static_cast<size_t>((f.chunk >> (8 * (d - 1))) & 0xFF);
    };
    while (!groups.empty()) {
        const Group g = groups.back();
        groups.pop_back();
        if (g.end - g.begin <= byInsertion) {
            for (size_t i = g.begin + 1; i < g.end; ++i) {
                const Item f = items[i];
                size_t j = i;
                while (j > g.begin && before(f.place, items[j - 1].place, g.depth)) {
                    items[j] = items[j - 1];
                    --j;
                }
                items[j] = f;
            }
            continue;
        }
        for (auto& c : counts)
            c.fill(0);
        for (size_t i = g.begin; i < g.end; ++i) {
            // Past the first bytes the keys are met out of their order: the ones a little
            // further on are asked of the memory ahead of time.
            if (i + 16 < g.end)
                __builtin_prefetch(&keys[items[i + 16].place]);
            if (i + 8 < g.end)
                __builtin_prefetch(keys[items[i + 8].place].data() + g.depth);
            load(items[i], g.depth);
            for (size_t d = 0; d < 9; ++d)
                ++counts[d][digit(items[i], d)];
        }
        const size_t size = g.end - g.begin;
        for (size_t d = 0; d < 9; ++d) {
            auto& c = counts[d];
            if (c[digit(items[g.begin], d)] == size)
                continue; // one value for the whole group: nothing to move
            size_t at = g.begin;
            for (size_t& v : c) {
                const size_t here = v;
                v = at;
                at += here;
            }
            for (size_t i = g.begin; i < g.end; ++i)
                spare[c[digit(items[i], d)]++] = items[i];
            std::copy(spare.begin() + static_cast<std::ptrdiff_t>(g.begin),
                      spare.begin() + static_cast<std::ptrdiff_t>(g.end),
                      items.begin() + static_cast<std::ptrdiff_t>(g.begin));
        }
        for (size_t i = g.begin; i < g.end;) {
            size_t j = i + 1;
            while (j < g.end && items[j].chunk == items[i].chunk && items[j].left == items[i].left)
                ++j;
            if (j - i > 1 && items[i].left == 9)
                groups.push_back({i, j, g.depth + 8});
            i = j;
        }
    }
    for (size_t i = 0; i < n; ++i)
        first[static_cast<std::ptrdiff_t>(i)] = std::move(values[items[i].place]);
    values.clear();
}

} // namespace vb
