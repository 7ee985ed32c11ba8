/*
 * Counts the file system changes this process makes through a callback handed to vb, and holds the
 * process at a chosen one until another process lets it go on.
 */
#include "platform/testing/stop_at_change.h"

#include "platform/testing/two_processes.h"
#include "platform/vb/change_points.h"
#include "platform/vb/files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ambtest {

namespace {

// The change point is a plain function: what it counts lives here, one per process.
int changes = 0;
int stopAt = 0;
std::string stopSteps;

void countOrStop()
{
    // The count goes up before the comparison, so n = 3 stops ahead of the third change and 0
    // never matches. If marking the step fails, the process goes on without waiting.
    if (++changes == stopAt && markStep(stopSteps + "/ferma"))
        waitForStep(stopSteps + "/via");
}

} // namespace

void stopAtChange(int n, const std::string& steps)
{
    changes = 0;
    stopAt = n;
    stopSteps = steps;
    vb::setChangePoint(countOrStop);
}

int changesCounted()
{
    return changes;
}

void stopCounting()
{
    vb::setChangePoint(nullptr);
}

std::map<std::string, std::string> filesIn(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.is_regular_file()) {
            vb::Err err;
            files[e.path().filename().string()] = vb::readFile(err, e.path().string());
            EXPECT_FALSE(err) << err.description();
        }
    return files;
}

} // namespace ambtest
