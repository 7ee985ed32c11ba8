#pragma once
// The row editors' pick list of stored articles by hand, for the floors of the windows that
// fill it: the articles' bytes read once in runs (see FileRuns) into a buffer the caller keeps
// from one pass to the next, of each live one its code and description converted, each entry
// ("code - description", the blanks, a blank and the record number) made in one string (in the
// room of the previous pass's), and the entries put in the list's order, without regard to case
// (the benchmarks' texts are plain ASCII), sorted only when they are not in it already.

#include "bench/ours_and_floor.h"
#include "common/records/article.h"
#include "platform/vb/archive.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// A plain ASCII character in upper case.
inline unsigned char upperByHand(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 32) : u;
}

// Whether a's characters come before b's without regard to case.
inline bool beforeWithoutCase(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return upperByHand(x) < upperByHand(y);
    });
}

// The list's entries of articles 1 .. `articles` of `art`, `blanks` blanks after each text; the
// runs are read into `run`.
inline void pickListByHand(std::vector<std::string>& entries, std::string& run,
                           const std::string& art, long articles, size_t blanks)
{
    using amb::records::RecArticolo;
    // The entries are made in the strings of the previous pass while there are any.
    size_t listed = 0;
    entries.reserve(static_cast<size_t>(articles));
    FileRuns runs(art, RecArticolo::length, run);
    RecArticolo a;
    for (long n = 1; n <= articles; ++n) {
        const std::string_view bytes = runs.record(n);
        vb::decodeMembers<RecArticolo, &RecArticolo::eliminato>(bytes, a);
        if (a.eliminato != 0)
            continue;
        vb::decodeMembers<RecArticolo, &RecArticolo::codice, &RecArticolo::descrizione>(bytes, a);
        if (listed == entries.size())
            entries.emplace_back();
        std::string& e = entries[listed++];
        e.clear();
        e.reserve(a.codice.size() + a.descrizione.size() + blanks + 10);
        e.append(a.codice).append(" - ").append(a.descrizione).append(blanks, ' ');
        e.push_back(' ');
        e.append(std::to_string(n));
    }
    entries.resize(listed);
    // Entries made in their order (articles stored by code) need no sort.
    if (!std::is_sorted(entries.begin(), entries.end(), beforeWithoutCase))
        std::stable_sort(entries.begin(), entries.end(), beforeWithoutCase);
}

// The first entry that begins with `code` (upper case), -1 for none.
inline int pickListSearchByHand(const std::vector<std::string>& entries, std::string_view code)
{
    for (size_t j = 0; j < entries.size(); ++j) {
        const std::string& e = entries[j];
        if (e.size() >= code.size() &&
            std::equal(code.begin(), code.end(), e.begin(), [](char k, char x) {
                return static_cast<unsigned char>(k) == upperByHand(x);
            }))
            return static_cast<int>(j);
    }
    return -1;
}

// Of a document block of `rows` records R (`block`), the members the window shows of each row
// (`shown`, its article among them) decoded, and row k's article code read from `articles` and
// trimmed into codes[k]: empty for a row without an article or one past the file's end.
template <class R, auto... shown>
void rowCodesByHand(std::vector<std::string>& codes, std::string_view block, int rows,
                    vb::RandomFile& articles)
{
    using amb::records::RecArticolo;
    codes.assign(static_cast<size_t>(rows) + 1, std::string());
    R r;
    RecArticolo a;
    std::string bytes;
    for (int k = 1; k <= rows; ++k) {
        vb::decodeMembers<R, shown...>(recordOf(block, k, R::length), r);
        if (r.articolo < 1 || articles.read(r.articolo, bytes) != vb::ReadStatus::Found)
            continue;
        vb::decodeMembers<RecArticolo, &RecArticolo::codice>(bytes, a);
        codes[static_cast<size_t>(k)] = vb::trim(a.codice);
    }
}

} // namespace bench
