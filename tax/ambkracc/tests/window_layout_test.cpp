// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

#include "tax/ambkracc/tests/ambkracc_fixture.h"

#include "common/ambinc/ambxord.h"
#include "tax/ambkracc/ambkracc_c.h"
#include "tax/ambkracc/ambkracc_e.h"
#include "tax/ambkracc/ambkracc_x.h"
#include "tax/ambkracc/ambnote.h"
#include "platform/testing/layout_check.h"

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
