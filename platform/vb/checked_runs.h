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
// all come back, a record whose run's read raised an error (past the end of the file too), or
// any record of an archive that is not open, is a failed read, recorded in the archive's Err
// (a short read that raised nothing as input past the end); a record past the end is empty,
// as get() gives it. vb::scan (scan.h) is the pass over one archive on it.

#include "platform/vb/archive.h"

#include <string_view>

namespace vb {

template <class R> class CheckedRuns
{
public:
    CheckedRuns(Archive<R>& archive, long last, long perRun = 1024)
        : runs_(archive, last, perRun), file_(archive.file()), open_(archive.isOpen()),
          size_(archive.file().size())
    {
    }
    // The same reading into `buffer`, whose memory is kept from one pass to the next.
    CheckedRuns(Archive<R>& archive, long last, long perRun, std::string& buffer)
        : runs_(archive, last, perRun, buffer), file_(archive.file()), open_(archive.isOpen()),
          size_(archive.file().size())
    {
    }

    // Runs sized to the records asked for (RecordRuns::sizeToUse).
    void sizeToUse() { runs_.sizeToUse(); }

    // Record n's bytes into `out`; false when the read failed (the error recorded).
    [[nodiscard]] bool bytes(long n, std::string_view& out)
    {
        // A whole record of the run read last: that read was checked when it was made, and
        // nothing is read for it, so nothing can fail (the error record looked at all the same,
        // as below). Inlined in the scan's loop; a record of another run is read out of line.
        if (open_ && runs_.held(n, out)) {
            static_cast<void>(!file_.err());
            return true;
        }
        return read(n, out);
    }

private:
    [[gnu::noinline]] bool read(long n, std::string_view& out)
    {
        const bool clean = !file_.err();
        out = runs_.bytes(n); // an archive that is not open records its error here
        // A read that failed fails even where the file holds nothing to give.
        if (!open_ || (clean && file_.err()))
            return false;
        const long long at = static_cast<long long>(n - 1) * R::length;
        const long long inFile = size_ - at;
        const long long expected = inFile <= 0 ? 0 : (inFile < R::length ? inFile : R::length);
        if (static_cast<long long>(out.size()) >= expected)
            return true;
        // The file grew shorter since the scan began, or its run was not read.
        if (!file_.err())
            file_.err().raise(ErrorCode::InputPastEnd, file_.path(), n);
        return false;
    }

    RecordRuns<R> runs_;
    RandomFile& file_;
    bool open_;
    long long size_;
};

} // namespace vb
