#include "platform/testing/at_change.h"

#include <utility>

namespace ambtest {

namespace {

// The object whose function the change point calls; the change point takes a plain function.
AtChange* current = nullptr;

} // namespace

AtChange::AtChange(std::function<void()> call, std::function<bool()> when)
    : call_(std::move(call)), when_(std::move(when))
{
    current = this;
    before_ = vb::setChangePoint(&AtChange::atChange);
}

AtChange::~AtChange()
{
    vb::setChangePoint(before_);
    current = nullptr;
}

void AtChange::atChange()
{
    AtChange* at = current;
    if (!at || at->called_ || (at->when_ && !at->when_()))
        return;
    // Set first: the changes the function makes are not looked at.
    at->called_ = true;
    at->call_();
}

} // namespace ambtest
