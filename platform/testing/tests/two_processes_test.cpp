// Both processes run the work, each result reaches the caller, and the two overlap.

#include "platform/testing/two_processes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace {

TEST(TwoProcesses, EachProcessResultIsReportedApart)
{
    struct Case
    {
        bool firstSucceeds, secondSucceeds;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstSucceeds) + std::to_string(c.secondSucceeds));
        const auto done = ambtest::inTwoProcesses(
            [&](int process) { return process == 1 ? c.firstSucceeds : c.secondSucceeds; });
        EXPECT_EQ(done.first, c.firstSucceeds);
        EXPECT_EQ(done.second, c.secondSucceeds);
    }
}

// Each process waits until it sees the other's mark: only work that runs at the same time in
// two processes can end.
TEST(TwoProcesses, TheTwoRunAtTheSameTimeInTwoProcesses)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("two-processes-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const pid_t caller = ::getpid();
    const auto done = ambtest::inTwoProcesses([&](int process) {
        if ((process == 1) != (::getpid() == caller))
            return false;
        std::filesystem::create_directory(folder / std::to_string(process));
        const auto other = folder / std::to_string(3 - process);
        for (int i = 0; i < 1000; ++i) {
            if (std::filesystem::exists(other))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    });
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
}

} // namespace
