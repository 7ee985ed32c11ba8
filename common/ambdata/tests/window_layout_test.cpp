// The date picker as laid out while it is open.

#include "common/ambdata/ambdata.h"

#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"

#include <gtest/gtest.h>

namespace {

using DatePickerLayout = ambtest::InstallationTest;

// The layout can be checked only while sceglidata() is waiting, so the check runs as an event
// inside that wait.
TEST_F(DatePickerLayout, TheOpenPickerIsLaidOut)
{
    ambtest::HeadlessHost host;
    forms::Application app{host};
    amb::ambdata::DateValues values;
    amb::ambdata::Ambdata picker{app, values, install()};
    app.start();
    // Starts with a fault, so that the test fails if the picker is never visible and the check
    // never runs.
    std::vector<std::string> faults{"not shown"};
    host.atDoEvents([&] {
        if (picker.visible())
            faults = ambtest::layoutFaults(picker);
        // Ends the wait; without a date sceglidata() would not return.
        picker.nuovadata.userClickDate({2024, 3, 3});
    });
    amb::ambdata::sceglidata(picker, values, "28/02/2024");
    EXPECT_EQ(faults, std::vector<std::string>{});
}

} // namespace
