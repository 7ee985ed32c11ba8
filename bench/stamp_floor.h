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
// file at `path`, read once in runs; a file that is not there holds none. The file is looked
// for even when its count is 0, as ours opens every stamped file.
inline void stampsFrom(const std::string& path, int length, size_t offset, long count, double from,
                       std::vector<double>& out)
{
    if (!vb::fileExists(path) || count <= 0)
        return;
    FileRuns runs(path, length);
    for (long n = 1; n <= count; ++n) {
        const std::string_view r = runs.record(n);
        double v = 0;
        if (r.size() >= offset + sizeof v)
            std::memcpy(&v, r.data() + offset, sizeof v);
        if (v >= from)
            out.push_back(v);
    }
}

} // namespace bench
