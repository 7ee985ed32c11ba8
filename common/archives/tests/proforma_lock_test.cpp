// The lock of a customer's proformas: one holder at a time for each customer, refused to any
// other while it is held (the other then knows why), its file removed by the last holder.

#include "common/archives/proforma_lock.h"

#include "common/archives/tests/company_folder.h"
#include "platform/vb/files.h"

#include <gtest/gtest.h>

namespace {

using amb::archives::ProformaLock;

class ProformaLockTest : public amb::archives::testing::CompanyFolder
{
};

TEST_F(ProformaLockTest, ALockAnotherHolderKeepsIsNotHeld)
{
    {
        const ProformaLock first(install(), 0, 7);
        ASSERT_TRUE(first.locked());
        EXPECT_TRUE(vb::fileExists(path("fp7.lck")));
        // Another customer's proformas are another lock.
        EXPECT_TRUE(ProformaLock(install(), 0, 8).locked());
        const ProformaLock second(install(), 0, 7);
        EXPECT_FALSE(second.locked());
        EXPECT_EQ(second.err().code(), vb::ErrorCode::PermissionDenied);
        EXPECT_EQ(second.path(), path("fp7.lck"));
    }
    EXPECT_FALSE(vb::fileExists(path("fp7.lck")));
    EXPECT_TRUE(ProformaLock(install(), 0, 7).locked());
}

} // namespace
