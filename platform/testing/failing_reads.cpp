/*
 * Makes one chosen read fail through the read-fault hook of vb; the hook is a plain function
 * without an object, so it finds the living ReadFailsOnce through a file-level pointer.
 */
#include "platform/testing/failing_reads.h"

#include "platform/vb/change_points.h"
#include "platform/vb/posix_io_private.h"

#include <utility>

namespace ambtest {

namespace {

ReadFailsOnce* failing = nullptr;

} // namespace

ReadFailsOnce::ReadFailsOnce(std::string name, int nth) : name_(std::move(name)), nth_(nth)
{
    failing = this;
    before_ = vb::setReadFault(&ReadFailsOnce::fails);
}

ReadFailsOnce::~ReadFailsOnce()
{
    vb::setReadFault(before_);
    failing = nullptr;
}

bool ReadFailsOnce::fails(int descriptor)
{
    ReadFailsOnce& f = *failing;
    if (f.before_ && f.before_(descriptor))
        return true;
    if (f.happened_)
        return false;
    const std::string path = vb::io::pathOfDescriptor(descriptor);
    const auto slash = path.find_last_of('/');
    // The short circuit counts only reads of the named file: with nth 2, its first read makes
    // reads_ 1 and passes, its second fails.
    if (path.substr(slash == std::string::npos ? 0 : slash + 1) != f.name_ || ++f.reads_ != f.nth_)
        return false;
    f.happened_ = true;
    return true;
}

} // namespace ambtest
