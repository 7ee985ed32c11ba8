// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

#include "reports/ambstig/tests/ambstig_fixture.h"

#include "platform/testing/close_box_check.h"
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

// The headings' close box shows the main window as "Esci" does, asking first when headings were
// typed and not saved; nothing typed leaves unasked.
TEST_F(JournalBookWindows, TheHeadingsCloseBoxAsksBeforeItDropsTypedHeadings)
{
    startProgram();
    main().bottone[5].click();
    ambstig::Ambstigi& headings = program->ambstigi();
    ASSERT_TRUE(headings.visible());
    const size_t before = host.messages().size();
    headings.userClose();
    EXPECT_EQ(host.messages().size(), before) << "nothing typed, nothing asked";
    ASSERT_TRUE(main().visible());

    main().bottone[5].click();
    EXPECT_EQ(ambtest::closeBoxFaults(headings, headings.Text1[0], main(), host),
              std::vector<std::string>{});
}
