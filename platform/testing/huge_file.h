#pragma once
// A file of a terabyte that takes no room on the disk (its length set, nothing written), as
// anyone who can write the shared folder could put in a file's place: a reader that sizes its
// buffer by the file's length would ask for a terabyte.
//
//     ASSERT_TRUE(ambtest::plantHugeFile(programFile("ambshell.cfg")));

#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace ambtest {

inline constexpr long long hugeFileBytes = 1LL << 40;

// Makes (or cuts) the file at `path` to `bytes` of nothing; false when it cannot.
inline bool plantHugeFile(const std::string& path, long long bytes = hugeFileBytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool sized = ::ftruncate(fd, static_cast<off_t>(bytes)) == 0;
    return ::close(fd) == 0 && sized;
}

} // namespace ambtest
