// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

#include "tax/ambkracc/tests/ambkracc_fixture.h"

#include "common/ambinc/ambxord.h"
#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"
#include "tax/ambkracc/ambkracc_c.h"
#include "tax/ambkracc/ambkracc_e.h"
#include "tax/ambkracc/ambkracc_x.h"
#include "tax/ambkracc/ambnote.h"

#include <string>
#include <vector>

using ambtest::WithholdingProgram;

TEST_F(WithholdingProgram, EveryWindowKeepsItsControlsInsideWithoutCoveringEachOther)
{
    startProgram();
    auto expectLaidOut = [](const forms::Form& f) {
        SCOPED_TRACE(f.name());
        ASSERT_TRUE(f.visible());
        EXPECT_EQ(ambtest::layoutFaults(f), std::vector<std::string>{});
    };
    expectLaidOut(main());
    main().bottone[ambkracc::bottoneTributi].click();
    expectLaidOut(program->ambkraccZ());
    program->ambkraccZ().bottone[ambkracc::bottoneChiudi].click();
    main().bottone[ambkracc::bottoneVersamento].click();
    expectLaidOut(payment());
    program->ambxord().show();
    expectLaidOut(program->ambxord());
    main().bottone[ambkracc::bottoneCertificazioni].click();
    expectLaidOut(program->ambkraccC());
    main().bottone[ambkracc::bottoneDettaglio].click();
    expectLaidOut(program->ambkraccX());
    main().bottone[ambkracc::bottoneElenco].click();
    expectLaidOut(program->ambkraccE());
    main().bottone[ambkracc::bottoneProspetto].click();
    expectLaidOut(program->ambnote());
}

// The tribute codes' close box shows the main window as "Esci" does, asking first when codes were
// typed and not saved; nothing typed leaves unasked.
TEST_F(WithholdingProgram, TheTributeCodesCloseBoxAsksBeforeItDropsTypedCodes)
{
    startProgram();
    main().bottone[ambkracc::bottoneTributi].click();
    ambkracc::AmbkraccZ& table = program->ambkraccZ();
    ASSERT_TRUE(table.visible());
    const size_t before = host.messages().size();
    table.userClose();
    EXPECT_EQ(host.messages().size(), before) << "nothing typed, nothing asked";
    ASSERT_TRUE(main().visible());

    main().bottone[ambkracc::bottoneTributi].click();
    EXPECT_EQ(ambtest::closeBoxFaults(table, table.text1[0], main(), host),
              std::vector<std::string>{});
}
