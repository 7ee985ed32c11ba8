#pragma once
// For a test that puts another desk's change, or a wait of its own, at one point of a save: a
// function called once at a write of one record through one open file, just before the write
// or just after it succeeded, whichever routine writes it.
//
//     ambtest::AtWrite between(mag.file(), 2, ambtest::AtWrite::Before, [&] { otherDesk(); });
//     ...the save...
//     EXPECT_TRUE(between.called());
//
// The function must not write through the watched file. The watch ends with the object, or
// with the file object when that goes first.

#include "platform/vb/archive.h"

#include <functional>
#include <string_view>
#include <utility>

namespace ambtest {

class AtWrite : private vb::WriteWatch
{
public:
    enum When { Before, After };

    AtWrite(vb::RandomFile& file, long record, When when, std::function<void()> call)
        : file_(&file), record_(record), when_(when), call_(std::move(call))
    {
        file.watch(*this);
    }
    ~AtWrite()
    {
        if (file_)
            file_->unwatch(*this);
    }
    AtWrite(const AtWrite&) = delete;
    AtWrite& operator=(const AtWrite&) = delete;

    bool called() const { return called_; }

private:
    void at(When when, long first, long count)
    {
        if (!called_ && when == when_ && first <= record_ && record_ < first + count) {
            called_ = true;
            call_();
        }
    }
    void writing(vb::RandomFile&, long first, long count, std::string_view) override
    {
        at(Before, first, count);
    }
    void wrote(vb::RandomFile&, long first, long count, bool ok) override
    {
        if (ok)
            at(After, first, count);
    }
    void moved(vb::RandomFile&, vb::RandomFile&) override { file_ = nullptr; }
    void gone(vb::RandomFile&) override { file_ = nullptr; }

    vb::RandomFile* file_;
    long record_;
    When when_;
    std::function<void()> call_;
    bool called_ = false;
};

} // namespace ambtest
