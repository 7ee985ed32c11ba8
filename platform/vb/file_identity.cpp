#include "platform/vb/file_identity.h"

#include <algorithm>

#include <sys/stat.h>
#include <time.h>

namespace vb {

bool stillAtPath(const RandomFile& file)
{
    if (!file.isOpen())
        return false;
    struct stat open
    {
    };
    struct stat named
    {
    };
    if (::fstat(file.descriptor(), &open) != 0 || ::stat(file.path().c_str(), &named) != 0)
        return false;
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

namespace {

// How far the clock must have moved past a file's times before a later write is sure to stamp
// it with other ones: the file systems that keep whole seconds keep some of them in steps of
// two; the others, in steps of the kernel's coarse clock or of ten milliseconds at most.
constexpr long long wholeSecondsStep = 2'000'000'000LL;
constexpr long long finerStep = 10'000'000LL;

long long nanoseconds(long long seconds, long long nanos)
{
    return seconds * 1'000'000'000LL + nanos;
}

} // namespace

std::optional<FileState> fileState(const RandomFile& file)
{
    if (!file.isOpen())
        return std::nullopt;
    // The clock first: a write after it is stamped with this time or a later one.
    struct timespec clock
    {
    };
    if (::clock_gettime(CLOCK_REALTIME_COARSE, &clock) != 0)
        return std::nullopt;
    struct stat st
    {
    };
    if (::fstat(file.descriptor(), &st) != 0)
        return std::nullopt;
    FileState s;
    s.device = static_cast<unsigned long long>(st.st_dev);
    s.inode = static_cast<unsigned long long>(st.st_ino);
    s.size = static_cast<long long>(st.st_size);
    s.modifiedSeconds = static_cast<long long>(st.st_mtim.tv_sec);
    s.modifiedNanoseconds = static_cast<long long>(st.st_mtim.tv_nsec);
    s.changedSeconds = static_cast<long long>(st.st_ctim.tv_sec);
    s.changedNanoseconds = static_cast<long long>(st.st_ctim.tv_nsec);
    const long long step =
        s.modifiedNanoseconds == 0 && s.changedNanoseconds == 0 ? wholeSecondsStep : finerStep;
    const long long now = nanoseconds(clock.tv_sec, clock.tv_nsec);
    const long long latest = std::max(nanoseconds(s.modifiedSeconds, s.modifiedNanoseconds),
                                      nanoseconds(s.changedSeconds, s.changedNanoseconds));
    s.settled = latest + step <= now;
    return s;
}

bool unchangedSince(const FileState& then, const std::optional<FileState>& now)
{
    return then.settled && now && then.sameAs(*now);
}

} // namespace vb
