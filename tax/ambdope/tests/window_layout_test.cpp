// The window as laid out in its two views, on its front page and with its folder panel open:
// every control that shows lies inside the frame that holds it and inside the window, no two
// cover each other, and every caption fits.
#include "tax/ambdope/tests/ambdope_fixture.h"

#include "common/archives/communication_front_page.h"
#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"
#include "platform/testing/saved_record.h"

#include <string>
#include <vector>

using ambtest::DopeProgram;

TEST_F(DopeProgram, BothViewsKeepTheirControlsInsideWithoutCoveringEachOther)
{
    startProgram();
    EXPECT_EQ(ambtest::layoutFaults(form()), std::vector<std::string>{});
    form().Combo4.setListIndex(1);
    EXPECT_EQ(ambtest::layoutFaults(form()), std::vector<std::string>{});
    form().bottone[ambdope::bottoneFrontespizio].click();
    EXPECT_EQ(ambtest::layoutFaults(form()), std::vector<std::string>{});
    form().bottone[ambdope::bottoneIndietro].click();
    // The folder panel opened by "Sfoglia".
    form().xbottone[0].click();
    ASSERT_TRUE(form().pan.visible());
    EXPECT_EQ(ambtest::layoutFaults(form()), std::vector<std::string>{});
}

// What a person sees of the front page and the command row: the captions, both sexes, the
// boxes' lengths, the buttons shown and the folder row.
TEST_F(DopeProgram, TheFrontPageShowsItsCaptionsBoxesAndCommandRow)
{
    startProgram();
    EXPECT_FALSE(form().visfor.visible());
    EXPECT_FALSE(form().bottone[6].visible());
    EXPECT_FALSE(form().bottone[ambdope::bottoneIndietro].visible());
    EXPECT_EQ(form().bottone[ambdope::bottoneImpostazioni].caption(), "Impostazioni");
    EXPECT_EQ(form().bottonex.caption(), "Esegui");
    EXPECT_EQ(form().xbottone[0].caption(), "Sfoglia");
    EXPECT_EQ(form().Label3[0].caption(), "Crea il file telematico sull'unità");
    EXPECT_EQ(form().Label3[1].caption(), "C:\\");
    form().bottone[ambdope::bottoneFrontespizio].click();
    EXPECT_TRUE(form().visfor.visible());
    EXPECT_EQ(form().Label6[32].caption(), "Soggetti non persone fisiche");
    EXPECT_FALSE(form().Label6[33].visible());
    for (auto* sesso : {&form().sessofor, &form().xsessofor}) {
        EXPECT_EQ((*sesso)[0].caption(), "Maschio");
        EXPECT_EQ((*sesso)[1].caption(), "Femmina");
    }
    EXPECT_EQ(form().Text2[6].maxLength(), 80);
    EXPECT_EQ(form().Text2[23].maxLength(), 16);
    EXPECT_EQ(form().text[4].maxLength(), 10);
}

// The close box of the front page keeps what was typed there, as "Indietro" does: it ends the
// program having saved it.
TEST_F(DopeProgram, TheFrontPagesCloseBoxSavesWhatWasTyped)
{
    startProgram();
    form().bottone[ambdope::bottoneFrontespizio].click();
    ASSERT_TRUE(form().visfor.visible());
    const std::string path = install().companyFile(0, amb::archives::fileFrontespizio);
    EXPECT_EQ(ambtest::closeBoxFaults(form(), host,
                                      [&path](const std::string& typed) {
                                          const auto f =
                                              ambtest::savedRecord<amb::archives::Frontespizio>(
                                                  path, amb::archives::caricafrontespizio);
                                          return f && f->Text2[0] == typed;
                                      }),
              std::vector<std::string>{});
}
