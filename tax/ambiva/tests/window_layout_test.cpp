// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

#include "tax/ambiva/tests/ambiva_fixture.h"

#include "tax/ambiva/ambivall.h"
#include "tax/ambiva/ambivar.h"
#include "tax/ambiva/ambivav.h"
#include "tax/ambiva/residue_file.h"

using ambtest::VatProgram;

#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"
#include "platform/testing/saved_record.h"
#include "platform/vb/numbers.h"

#include <string>
#include <vector>

TEST_F(VatProgram, EveryWindowKeepsItsControlsInsideWithoutCoveringEachOther)
{
    startProgram();
    auto expectLaidOut = [](const forms::Form& f, const std::string& state) {
        SCOPED_TRACE(f.name() + " " + state);
        ASSERT_TRUE(f.visible());
        EXPECT_EQ(ambtest::layoutFaults(f), std::vector<std::string>{});
    };
    expectLaidOut(main(), "");
    main().bottone[ambiva::bottoneRiepilogo].click();
    expectLaidOut(program->ambivar(), "summary");
    program->ambivar().bottone[0].click();
    main().bottone[ambiva::bottoneQuadroVT].click();
    expectLaidOut(program->ambivav(), "frame VT");
    program->ambivav().bottone[0].click();
    main().bottone[ambiva::bottoneLiquidazione].click();
    expectLaidOut(settlement(), "sheet");
    settlement().bottone[ambiva::bottoneVerifica].click();
    expectLaidOut(program->ambivall(), "detail");
    program->ambivall().bottone[0].click();
    host.answerNext(forms::MsgResult::No, "Salvare il residuo del periodo?");
    settlement().Combo1.setListIndex(ambiva::accontoMensile); // the advance notice shows
    expectLaidOut(settlement(), "advance");
    settlement().bottone[ambiva::bottoneTabellaResidui].click();
    expectLaidOut(settlement(), "residue table");
}

// The residue table's close box keeps the slots typed there, as "Indietro" does, and shows the
// main window again.
TEST_F(VatProgram, TheResidueTablesCloseBoxKeepsWhatWasTyped)
{
    startProgram();
    main().bottone[ambiva::bottoneLiquidazione].click();
    settlement().bottone[ambiva::bottoneTabellaResidui].click();
    ASSERT_TRUE(settlement().visres.visible());
    const std::string path = companyFile("ambrelo.res");
    EXPECT_EQ(ambtest::closeBoxFaults(settlement(), host,
                                      [&path](const std::string& typed) {
                                          const auto r = ambtest::savedRecord<ambiva::Residui>(
                                              path, ambiva::leggeresiduo);
                                          return r && r->slot[1] == vb::val(typed);
                                      }),
              std::vector<std::string>{});
    EXPECT_TRUE(main().visible());
}
