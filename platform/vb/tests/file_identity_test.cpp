#include "platform/vb/file_identity.h"

#include "platform/vb/files.h"
#include "platform/vb/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

struct RecByte
{
    std::string b;
    static constexpr int length = 1;
    static constexpr auto fields = std::tuple{vb::text(&RecByte::b, 1)};
};
static_assert(vb::layoutMatches<RecByte>());

using FileIdentity = vbtest::TempFolder;

TEST_F(FileIdentity, AnArchiveIsAtItsPathUntilAnotherFileTakesItsPlace)
{
    vb::Err err;
    vb::Archive<RecByte> a(err);
    EXPECT_FALSE(vb::stillAtPath(a.file())); // not open
    ASSERT_TRUE(a.open(path("ambrelo.fte")));
    ASSERT_TRUE(a.put(1, RecByte{"A"}));
    EXPECT_TRUE(vb::stillAtPath(a.file()));
    // Written in place by another descriptor: still the same file.
    ASSERT_TRUE(vb::writeFileRange(err, path("ambrelo.fte"), 0, "B"));
    EXPECT_TRUE(vb::stillAtPath(a.file()));
    // Written anew and renamed over it, as a reorder does: the open one is the old file.
    ASSERT_TRUE(vb::writeFile(err, path("ambrelo.fte"), "C"));
    EXPECT_FALSE(vb::stillAtPath(a.file()));
    EXPECT_EQ(a.get(1).b, "B");
    ASSERT_TRUE(a.open(path("ambrelo.fte")));
    EXPECT_TRUE(vb::stillAtPath(a.file()));
    // Gone from its folder.
    ASSERT_EQ(std::remove(path("ambrelo.fte").c_str()), 0);
    EXPECT_FALSE(vb::stillAtPath(a.file()));
    EXPECT_FALSE(err);
}

} // namespace
