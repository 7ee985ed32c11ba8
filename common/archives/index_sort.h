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
// deletion mark (255) after letters and digits. Equal keys are never exchanged. Each
// comparison reads two entries and each exchange writes two; nothing is held in memory.

#include "platform/vb/archive.h"
#include "platform/vb/codepage.h"
#include "platform/vb/strings.h"

#include <bit>
#include <functional>
#include <string>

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
void shellSortIndex(vb::Archive<Entry>& index, long n, int keyWidth, KeyOf keyOf,
                    const Progress& progress = {})
{
    auto greater = [&](Entry& a, Entry& b) {
        return vb::toCp1252(vb::padRight(keyOf(a), keyWidth)) >
               vb::toCp1252(vb::padRight(keyOf(b), keyWidth));
    };
    const long passes = sortPasses(n);
    long gap = n;
    for (long pass = 1; pass <= passes; ++pass) {
        if (progress)
            progress(pass, passes);
        gap /= 2;
        for (long i = 1; i <= n - gap; ++i) {
            long j = i;
            while (true) {
                Entry a = index.get(j);
                Entry b = index.get(j + gap);
                if (!greater(a, b))
                    break;
                index.put(j, b);
                index.put(j + gap, a);
                if (j <= gap)
                    break;
                j -= gap;
            }
        }
    }
}

} // namespace amb::archives
