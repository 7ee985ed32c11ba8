#pragma once
// A write that lands in part and then reports failure, as a write to a network folder can fail
// after its bytes reached the file: the next write of one record through one open file puts the
// record's first `landing` bytes in the file and then fails (the file-size limit of the process,
// FileSizeLimit, set just before that write and lifted just after it). Once; with `nth`, the
// nth write of the record from then on, the ones before it left alone.
//
//     ambtest::LandsThenFails slot(tot.file(), 13, 2);   // the count lands, the rest does not
//     ...the save...
//     EXPECT_TRUE(slot.happened());

#include "platform/testing/file_size_limit.h"
#include "platform/vb/archive.h"

#include <optional>
#include <string_view>

namespace ambtest {

class LandsThenFails : private vb::WriteWatch
{
public:
    LandsThenFails(vb::RandomFile& file, long record, int landing, int nth = 1)
        : file_(&file), record_(record), landing_(landing), nth_(nth)
    {
        file.watch(*this);
    }
    ~LandsThenFails()
    {
        if (file_)
            file_->unwatch(*this);
    }
    LandsThenFails(const LandsThenFails&) = delete;
    LandsThenFails& operator=(const LandsThenFails&) = delete;

    // Whether the write came, and failed after its first bytes.
    bool happened() const { return failed_; }

private:
    void writing(vb::RandomFile& file, long first, long count, std::string_view) override
    {
        if (done_ || record_ < first || record_ >= first + count || --nth_ > 0)
            return;
        done_ = true;
        limit_.emplace(static_cast<long long>(record_ - 1) * file.recordLength() + landing_);
    }
    void wrote(vb::RandomFile&, long, long, bool ok) override
    {
        if (!limit_)
            return;
        limit_.reset();
        failed_ = !ok;
    }
    void moved(vb::RandomFile&, vb::RandomFile&) override { file_ = nullptr; }
    void gone(vb::RandomFile&) override { file_ = nullptr; }

    vb::RandomFile* file_;
    long record_;
    int landing_;
    int nth_;
    bool done_ = false;
    bool failed_ = false;
    std::optional<FileSizeLimit> limit_;
};

} // namespace ambtest
