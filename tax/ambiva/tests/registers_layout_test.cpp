// The register windows as laid out: every control that shows lies inside the frame that holds it
// and inside the window, and no two of them cover each other.

#include "common/ambivai/ambivai.h"
#include "platform/testing/layout_check.h"
#include "tax/ambiva/ambivac.h"
#include "tax/ambiva/ambivax.h"
#include "tax/ambiva/ambivaz.h"
#include "tax/ambiva/tests/ambiva_fixture.h"

#include <string>
#include <vector>

using ambtest::VatProgram;

TEST_F(VatProgram, TheRegisterWindowsKeepTheirControlsInsideWithoutCoveringEachOther)
{
    startProgram();
    auto expectLaidOut = [](const forms::Form& f) {
        SCOPED_TRACE(f.name());
        ASSERT_TRUE(f.visible());
        EXPECT_EQ(ambtest::layoutFaults(f), std::vector<std::string>{});
    };
    main().bottone[ambiva::bottoneIvaVendite].click();
    expectLaidOut(program->ambivax());
    program->ambivax().bottone[ambiva::bottoneRegistroEsci].click();
    main().bottone[ambiva::bottoneCorrispettivi].click();
    expectLaidOut(program->ambivac());
    program->ambivac().bottone[ambiva::bottoneCorrispettiviColonne].click();
    expectLaidOut(program->ambivaz());
    program->ambivaz().bottone[ambiva::bottoneColonneIndietro].click();
    program->ambivac().bottone[ambiva::bottoneRegistroEsci].click();
    main().bottone[ambiva::bottoneImpostazioni].click();
    expectLaidOut(program->ambivai());
}
