#pragma once
// What the floors of the stamped saves share: the stamps from a moment on that a file's
// records carry, each file read once in runs.

#include "bench/ours_and_floor.h"
#include "platform/vb/files.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// The stamps from `from` on that the double at `offset` holds in records 1 .. count of the
// file at `path`, read once in runs into `buffer` (its memory kept by the caller from one pass
// to the next); a file that is not there holds none. The file is looked for even when its
// count is 0, as ours opens every stamped file.
inline void stampsFrom(const std::string& path, int length, size_t offset, long count, double from,
                       std::vector<double>& out, std::string& buffer)
{
    if (!vb::fileExists(path) || count <= 0)
        return;
    FileRuns runs(path, length, buffer);
    for (long n = 1; n <= count; ++n) {
        const std::string_view r = runs.record(n);
        double v = 0;
        if (r.size() >= offset + sizeof v)
            std::memcpy(&v, r.data() + offset, sizeof v);
        if (v >= from)
            out.push_back(v);
    }
}

// The same into a buffer of its own.
inline void stampsFrom(const std::string& path, int length, size_t offset, long count, double from,
                       std::vector<double>& out)
{
    std::string buffer;
    stampsFrom(path, length, offset, count, from, out, buffer);
}

} // namespace bench
