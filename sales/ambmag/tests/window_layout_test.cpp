// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"
#include "sales/ambmag/tests/ambmag_fixture.h"

#include "common/ambsel/ambsel.h"
#include "sales/ambmag/ambmagc.h"
#include "sales/ambmag/ambmagm.h"
#include "sales/ambmag/ambmags.h"

#include <string>
#include <vector>

TEST_F(RegisterProgram, WindowsKeepTheirControlsInsideWithoutCoveringEachOther)
{
    putArticle(1, "VITE", "Vite a legno", 5);
    putCodeIndex(1, "VITE", 1);
    putMovements(1);
    startProgram();
    const auto expectLaidOut = [](const forms::Form& f) {
        SCOPED_TRACE(f.name());
        ASSERT_TRUE(f.visible());
        EXPECT_EQ(ambtest::layoutFaults(f), std::vector<std::string>{});
    };
    expectLaidOut(list());
    list().bottone[ambmag::bottoneCarico].click();
    expectLaidOut(program->ambmagc());
    program->ambmagc().comando[amb::docedit::righeAnnulla].click();
    list().bottone[ambmag::bottoneScarico].click();
    expectLaidOut(program->ambmags());
    program->ambmags().comando[amb::docedit::righeAnnulla].click();
    list().elenco.userClickCell(1, 2);
    expectLaidOut(program->ambmagm());
    program->ambmagm().b_lista.click();
    expectLaidOut(program->ambsel());
}

// The close boxes of a stored movement and of the receipt's and the rows ask before they
// drop what was typed into them.
TEST_F(RegisterProgram, NoCloseBoxDropsWhatWasTypedWithoutAsking)
{
    putArticle(1, "VITE", "Vite a legno", 5);
    putCodeIndex(1, "VITE", 1);
    putMovements(1);
    startProgram();
    list().elenco.userClickCell(1, 2);
    ASSERT_TRUE(program->ambmagm().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(program->ambmagm(), host), std::vector<std::string>{});
    program->ambmagm().bottone[ambmag::modificaAnnulla].click();
    list().bottone[ambmag::bottoneCarico].click();
    ASSERT_TRUE(program->ambmagc().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(program->ambmagc(), host), std::vector<std::string>{});
    program->ambmagc().comando[amb::docedit::righeAnnulla].click();
    list().bottone[ambmag::bottoneScarico].click();
    ASSERT_TRUE(program->ambmags().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(program->ambmags(), host), std::vector<std::string>{});
}
