// The windows as laid out in each of their views: every control that shows lies inside the
// frame that holds it and inside the window, no two cover each other, and every caption fits.
#include "tax/ambdben/tests/ambdben_fixture.h"

#include "common/ambsel/ambsel.h"
#include "platform/testing/layout_check.h"

#include <string>
#include <vector>

using ambtest::GoodsProgram;

TEST_F(GoodsProgram, EveryViewKeepsItsControlsInsideWithoutCoveringEachOther)
{
    putSubject(1, ambtest::persona("ROSSI", "MARIO"));
    putGood(1, 1, ambtest::auto_());
    startProgram();
    EXPECT_EQ(ambtest::layoutFaults(form()), std::vector<std::string>{});
    form().bottone[ambdben::bottoneTelematico].click();
    EXPECT_EQ(ambtest::layoutFaults(form()), std::vector<std::string>{});
    form().bottone[ambdben::bottoneIndietro].click();
    ambdben::Ambcli& r = registro();
    ASSERT_TRUE(r.visible());
    EXPECT_EQ(ambtest::layoutFaults(r), std::vector<std::string>{});
    r.bottone[2].click();
    EXPECT_EQ(ambtest::layoutFaults(r), std::vector<std::string>{});
    r.bottone[8].click();
    r.elenco.userClickCell(1, 0);
    EXPECT_EQ(ambtest::layoutFaults(r), std::vector<std::string>{});
    r.bottone[8].click();
    r.b_lista.click();
    EXPECT_EQ(ambtest::layoutFaults(program->ambsel()), std::vector<std::string>{});
}
