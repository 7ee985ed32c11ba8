// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

#include "reports/ambstig/tests/ambstig_fixture.h"

#include "platform/testing/layout_check.h"

#include <string>
#include <vector>

using JournalBookWindows = ambtest::JournalBookTest;

TEST_F(JournalBookWindows, EveryWindowKeepsItsControlsInsideWithoutCoveringEachOther)
{
    startProgram();
    auto expectLaidOut = [](const forms::Form& f) {
        SCOPED_TRACE(f.name());
        ASSERT_TRUE(f.visible());
        EXPECT_EQ(ambtest::layoutFaults(f), std::vector<std::string>{});
    };
    expectLaidOut(main());
    main().bottone[5].click();
    expectLaidOut(program->ambstigi());
}
