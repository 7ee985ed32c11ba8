#pragma once
// For tests of the block archives (quotes, orders, goods for processing): the numbers of the
// documents in force among blocks 1 .. `count` of the archive at `path`, sorted; block n starts
// at record first(n), and a document is in force while that record is not marked deleted.

#include "platform/vb/archive.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ambtest {

template <class R>
std::vector<std::string> blocksInForce(const std::string& path, long count, long (*first)(long))
{
    vb::Err err;
    vb::Archive<R> archive(err);
    std::vector<std::string> live;
    if (count > 0 && !archive.open(path, vb::Access::Read)) {
        ADD_FAILURE() << "cannot open " << path;
        err.dismiss("said by the failure");
        return live;
    }
    for (long n = 1; n <= count; ++n)
        if (const R r = archive.get(first(n)); r.eliminato != 1)
            live.push_back(vb::trim(r.numero));
    EXPECT_FALSE(err) << path;
    err.dismiss("said by the expectation");
    std::sort(live.begin(), live.end());
    return live;
}

} // namespace ambtest
