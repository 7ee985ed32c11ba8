#pragma once
// The records of an archive read in runs as RecordRuns reads them, for a scan that must not
// take a record it could not read for an empty one:
//
//     vb::CheckedRuns<RecFattura> runs(fte, count);
//     for (long n = 1; n <= count; ++n) {
//         std::string_view bytes;
//         if (!runs.bytes(n, bytes))
//             return false;            // the archive's Err names the file
//         ...                          // empty bytes: past the end of the file
//     }
//
// A record lying inside the file (its size taken when the scan starts) whose bytes did not
// all come back, or any record of an archive that is not open, is a failed read; a record
// past the end is empty, as get() gives it.

#include "platform/vb/archive.h"

#include <string_view>

namespace vb {

template <class R> class CheckedRuns
{
public:
    CheckedRuns(Archive<R>& archive, long last, long perRun = 1024)
        : runs_(archive, last, perRun), open_(archive.isOpen()), size_(archive.file().size())
    {
    }

    // Record n's bytes into `out`; false when the read failed (the error recorded).
    [[nodiscard]] bool bytes(long n, std::string_view& out)
    {
        out = runs_.bytes(n); // an archive that is not open records its error here
        if (!open_)
            return false;
        const long long at = static_cast<long long>(n - 1) * R::length;
        const long long inFile = size_ - at;
        const long long expected = inFile <= 0 ? 0 : (inFile < R::length ? inFile : R::length);
        return static_cast<long long>(out.size()) >= expected;
    }

private:
    RecordRuns<R> runs_;
    bool open_;
    long long size_;
};

} // namespace vb
