#pragma once
// A read that fails on demand: from the call on, every read of the file fails while its
// writes and locks still work, for its descriptor is replaced by one open for writing only.
// Opening the archive again ends it.

#include "platform/vb/archive.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace ambtest {

// An archive a window reads, for a table of cases: what it holds, its file's name, the file.
struct ArchiveCase
{
    const char* what;
    const char* file;
    vb::RandomFile& archive;
};

// While it lives, the `nth` read (from 1) of an open file named `name` (its last path element)
// fails (EIO), once; every other read is as the disk gives it: for one read failing in the middle
// of a program's work. One at a time.
class ReadFailsOnce
{
public:
    explicit ReadFailsOnce(std::string name, int nth = 1);
    ~ReadFailsOnce();
    ReadFailsOnce(const ReadFailsOnce&) = delete;
    ReadFailsOnce& operator=(const ReadFailsOnce&) = delete;
    // Whether the read failed.
    bool happened() const { return happened_; }

private:
    static bool fails(int descriptor);
    std::string name_;
    int nth_;
    int reads_ = 0;
    bool happened_ = false;
    bool (*before_)(int) = nullptr;
};

inline void failReads(vb::RandomFile& file)
{
    const int writeOnly = ::open(file.path().c_str(), O_WRONLY);
    ASSERT_GE(writeOnly, 0);
    ASSERT_GE(::dup2(writeOnly, file.descriptor()), 0);
    ::close(writeOnly);
}

} // namespace ambtest
