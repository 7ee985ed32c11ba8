#include "platform/vb/file_identity.h"

#include "platform/vb/files.h"
#include "platform/vb/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <time.h>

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

namespace {

// The state of the open file once the clock has moved past its last write (20 s at most).
std::optional<vb::FileState> settledState(const vb::RandomFile& file)
{
    for (int i = 0; i < 2000; ++i) {
        if (auto s = vb::fileState(file); !s || s->settled)
            return s;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

TEST_F(FileIdentity, AStateVouchesForTheBytesOnlyOnceTheClockMovedPastTheirLastWrite)
{
    vb::Err err;
    vb::Archive<RecByte> a(err);
    EXPECT_FALSE(vb::fileState(a.file())); // not open
    ASSERT_TRUE(a.open(path("ambrelo.fte")));
    ASSERT_TRUE(a.put(1, RecByte{"A"}));

    // Times still ahead of the clock: a write in the same step would leave them as they are,
    // so even an unchanged file is not vouched for.
    struct timespec now
    {
    };
    ASSERT_EQ(::clock_gettime(CLOCK_REALTIME, &now), 0);
    const struct timespec times[2] = {now, {now.tv_sec + 60, now.tv_nsec}};
    ASSERT_EQ(::futimens(a.file().descriptor(), times), 0);
    const auto ahead = vb::fileState(a.file());
    ASSERT_TRUE(ahead);
    EXPECT_FALSE(ahead->settled);
    EXPECT_FALSE(vb::unchangedSince(*ahead, vb::fileState(a.file())));

    // Each write after a settled state, whatever its kind, tells.
    const std::function<bool()> writes[] = {
        [&] { return a.put(1, RecByte{"B"}); },                               // in place, same size
        [&] { return vb::writeFileRange(err, path("ambrelo.fte"), 0, "C"); }, // another descriptor
        [&] { return a.put(2, RecByte{"D"}); },                               // the file grows
    };
    for (const auto& write : writes) {
        ASSERT_EQ(::futimens(a.file().descriptor(), nullptr), 0);
        const auto before = settledState(a.file());
        ASSERT_TRUE(before && before->settled);
        EXPECT_TRUE(vb::unchangedSince(*before, vb::fileState(a.file())));
        ASSERT_TRUE(write());
        EXPECT_FALSE(vb::unchangedSince(*before, vb::fileState(a.file())));
    }
    EXPECT_FALSE(err);
}

} // namespace
