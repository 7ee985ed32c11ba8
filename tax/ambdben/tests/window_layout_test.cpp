// The windows as laid out in each of their views: every control that shows lies inside the
// frame that holds it and inside the window, no two cover each other, and every caption fits.
#include "tax/ambdben/tests/ambdben_fixture.h"

#include "common/ambsel/ambsel.h"
#include "common/archives/goods_front_page.h"
#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"
#include "platform/testing/saved_record.h"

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

// The register's close box goes back to the main window as its exit does, asking first while a
// subject is entered or changed; the main window's close box keeps the front page typed, as
// "Indietro" does.
TEST_F(GoodsProgram, NoCloseBoxDropsWhatWasTypedWithoutAsking)
{
    putSubject(1, ambtest::persona("ROSSI", "MARIO"));
    startProgram();
    ambdben::Ambcli& r = registro();
    ASSERT_TRUE(r.visible());
    r.bottone[1].click(); // "Nuovo"
    size_t asked = host.messages().size();
    EXPECT_EQ(ambtest::closeBoxFaults(r, form(), host), std::vector<std::string>{}) << "new";
    EXPECT_GT(host.messages().size(), asked);
    ASSERT_EQ(&registro(), &r);
    ASSERT_TRUE(r.visible());
    r.bottone[2].click(); // "Modifica"
    asked = host.messages().size();
    EXPECT_EQ(ambtest::closeBoxFaults(r, form(), host), std::vector<std::string>{}) << "change";
    EXPECT_GT(host.messages().size(), asked);

    form().bottone[ambdben::bottoneTelematico].click();
    const std::string path = install().companyFile(0, amb::archives::fileFrontespizioBeni);
    EXPECT_EQ(ambtest::closeBoxFaults(form(), host,
                                      [&path](const std::string& typed) {
                                          const auto f =
                                              ambtest::savedRecord<amb::archives::FrontespizioBeni>(
                                                  path, amb::archives::leggefrontespizio);
                                          return f && f->Text2[0] == typed;
                                      }),
              std::vector<std::string>{})
        << "front page";
}
