#pragma once
// For a test that puts another desk's change, or a wait of its own, at one change of the file
// system a piece of work makes in this process (a write, a resize, a link, a rename, a removal:
// vb::setChangePoint): a function called once, just before the first change for which `when`
// holds (none given: the next change), whatever file it is made to.
//
//     ambtest::AtChange first([&] { stepped = ambtest::letOtherChange(...); });
//     ...the save...
//     EXPECT_TRUE(first.called());
//
// The changes the function makes itself are not looked at. One at a time in a process: the
// object takes the change point for its life and gives back the one set before.

#include "platform/vb/change_points.h"

#include <functional>

namespace ambtest {

class AtChange
{
public:
    explicit AtChange(std::function<void()> call, std::function<bool()> when = {});
    ~AtChange();
    AtChange(const AtChange&) = delete;
    AtChange& operator=(const AtChange&) = delete;

    bool called() const { return called_; }

private:
    static void atChange();

    std::function<void()> call_;
    std::function<bool()> when_;
    bool called_ = false;
    vb::ChangePoint before_ = nullptr;
};

} // namespace ambtest
