#pragma once
// A write that fails on demand: while a FileSizeLimit lives, no file of this process can be
// written at or past `bytes` from its start (the soft file-size limit of the process, its
// signal ignored), so a write of a record that reaches further fails after writing the part
// before the limit, as a full disk would leave it.
//
//     ambtest::FileSizeLimit limit(600);
//     EXPECT_FALSE(archive.put(2, record));   // bytes 838 to 1675: refused
//
// The limit ends with the object; the previous limit and signal handling come back.

#include <sys/resource.h>

namespace ambtest {

class FileSizeLimit
{
public:
    explicit FileSizeLimit(long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Whether the limit could be set.
    bool active() const { return active_; }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
    bool active_ = false;
};

} // namespace ambtest
