#pragma once
// The residue table as the file holds it, for a test's checks: a file that is there and cannot
// be read fails the test; a missing one reads as all 0.

#include "tax/ambiva/residue_file.h"

#include "platform/vb/error.h"

#include <gtest/gtest.h>

#include <string>

namespace ambtest {

inline ambiva::Residui residuiSalvati(const std::string& path)
{
    vb::Err err;
    ambiva::Residui r;
    EXPECT_TRUE(ambiva::leggeresiduo(err, path, r)) << err.description();
    return r;
}

} // namespace ambtest
