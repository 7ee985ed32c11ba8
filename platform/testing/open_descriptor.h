#pragma once
// For a test whose program keeps a file open inside (where failReads cannot reach the archive):
// the descriptor the process holds on the file, found among its own, is replaced by one open on
// the same file for writing only (every read fails) or for reading only (every write fails).
// Opening the file again ends it.
//
//     ambtest::reopenFor(companyFile("ambrelo.tot"), O_WRONLY);   // its reads fail from now on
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

namespace ambtest {

inline void reopenFor(const std::string& path, int flags)
{
    const std::filesystem::path wanted = std::filesystem::canonical(path);
    int replaced = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), ec);
        if (ec || target != wanted)
            continue;
        const int other = ::open(path.c_str(), flags);
        ASSERT_GE(other, 0);
        ASSERT_GE(::dup2(other, std::stoi(entry.path().filename().string())), 0);
        ::close(other);
        ++replaced;
    }
    ASSERT_EQ(replaced, 1) << path << " is not open once";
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
