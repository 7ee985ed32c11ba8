#pragma once
// For a test whose program keeps a file open inside (where failReads cannot reach the archive):
// the descriptor the process holds on the file, found among its own, is replaced by one open on
// the same file for writing only (every read fails) or for reading only (every write fails).
// Opening the file again ends it.
//
//     ambtest::reopenFor(companyFile("ambrelo.tot"), O_WRONLY);   // its reads fail from now on
//
// descriptorsOn() and reopenDescriptor() do the same for one descriptor found beforehand, for
// a test that makes the file fail at a chosen moment (while other descriptors on it, a lock's
// own, stay as they are).
//
// For a test of two programs: waiting until another process holds a file open (the file the
// name holds now, found among that process's descriptors), as one that waits for its lock does.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace ambtest {

// The descriptors this process holds on the file at `path`.
inline std::vector<int> descriptorsOn(const std::string& path)
{
    const std::filesystem::path wanted = std::filesystem::canonical(path);
    std::vector<int> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), ec);
        if (!ec && target == wanted)
            found.push_back(std::stoi(entry.path().filename().string()));
    }
    return found;
}

// Replaces descriptor `fd` by one open on the file at `path` with `flags`.
inline void reopenDescriptor(int fd, const std::string& path, int flags)
{
    const int other = ::open(path.c_str(), flags);
    ASSERT_GE(other, 0);
    ASSERT_GE(::dup2(other, fd), 0);
    ::close(other);
}

inline void reopenFor(const std::string& path, int flags)
{
    const std::vector<int> open = descriptorsOn(path);
    ASSERT_EQ(open.size(), 1u) << path << " is not open once";
    reopenDescriptor(open.front(), path, flags);
}

// Whether process `pid` comes to hold the file at `path` open within `timeoutMs`.
inline bool waitUntilOpenIn(pid_t pid, const std::string& path, int timeoutMs = 20000)
{
    struct stat wanted
    {
    };
    if (::stat(path.c_str(), &wanted) != 0)
        return false;
    const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
    for (int waited = 0; waited <= timeoutMs; waited += 1) {
        std::error_code ec;
        for (std::filesystem::directory_iterator entry(folder, ec), end; !ec && entry != end;
             entry.increment(ec)) {
            struct stat st
            {
            };
            if (::stat(entry->path().c_str(), &st) == 0 && st.st_dev == wanted.st_dev &&
                st.st_ino == wanted.st_ino)
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

} // namespace ambtest
