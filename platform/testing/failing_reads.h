#pragma once
// A read that fails on demand: from the call on, every read of the file fails while its
// writes and locks still work, for its descriptor is replaced by one open for writing only.
// Opening the archive again ends it.

#include "platform/vb/archive.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace ambtest {

// An archive a window reads, for a table of cases: what it holds, its file's name, the file.
struct ArchiveCase
{
    const char* what;
    const char* file;
    vb::RandomFile& archive;
};

inline void failReads(vb::RandomFile& file)
{
    const int writeOnly = ::open(file.path().c_str(), O_WRONLY);
    ASSERT_GE(writeOnly, 0);
    ASSERT_GE(::dup2(writeOnly, file.descriptor()), 0);
    ::close(writeOnly);
}

} // namespace ambtest
