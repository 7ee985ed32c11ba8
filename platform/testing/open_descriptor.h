#pragma once
// For a test whose program keeps a file open inside (where failReads cannot reach the archive):
// the descriptor the process holds on the file, found among its own, is replaced by one open on
// the same file for writing only (every read fails) or for reading only (every write fails).
// Opening the file again ends it.
//
//     ambtest::reopenFor(companyFile("ambrelo.tot"), O_WRONLY);   // its reads fail from now on

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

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

} // namespace ambtest
