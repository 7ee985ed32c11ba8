// The front page and its file `ambrelo.tbk`: the 23 lines written as the hand-made file of
// tests/data and read back; short, out-of-range and missing files; the front page kept when
// the window is left by "Indietro" or closed while it shows; a failed save named.
#include "tax/ambdben/tests/ambdben_fixture.h"

#include "common/archives/goods_front_page.h"
#include "platform/vb/files.h"

#include <filesystem>
#include <string>

using amb::archives::FrontespizioBeni;
using ambtest::GoodsProgram;

namespace {

const std::string data = AMBDBEN_TEST_DATA;

// The sample fills the file's 23 lines: 14 of Text2, 2 of text, 3 of impegno and the 4 single
// choices.
FrontespizioBeni esempio()
{
    FrontespizioBeni f;
    // The blank after "Rossi" and the empty entries are there to be kept: a writer or reader that
    // trimmed or skipped them would fail the comparisons.
    f.Text2 = {"01234567897", "RSSMRA80A01H501U", "", "", "Rossi ", "Mario", "Roma", "RM", "",
               "Milano", "MI", "", "12345678903", "123"};
    f.text = {"01/01/1980", "15/02/2014"};
    f.impegno = {true, false, true};
    f.sessofor = 1;
    f.tiposoggetto = 9;
    f.tipoinvio = 2;
    f.mittente = 1;
    return f;
}

} // namespace

// The written bytes are compared with the hand-made file before reading back, since a round trip
// alone would also pass if writer and reader shared the same mistake.
TEST_F(GoodsProgram, TheFrontPageFileHoldsItsTwentyThreeLines)
{
    const std::string path = companyFile("ambrelo.tbk");
    vb::Err err;
    ASSERT_TRUE(amb::archives::scrivefrontespizio(err, path, esempio()));
    EXPECT_EQ(readBytes(path), readBytes(data + "/frontespizio.tbk"));
    FrontespizioBeni back;
    ASSERT_TRUE(amb::archives::leggefrontespizio(err, path, back));
    EXPECT_EQ(back.Text2, esempio().Text2);
    EXPECT_EQ(back.text, esempio().text);
    EXPECT_EQ(back.impegno, esempio().impegno);
    // The four choices are all different from 0, the value a missing line gives, so a line that
    // was not read would show here.
    EXPECT_EQ(back.sessofor, 1);
    EXPECT_EQ(back.tiposoggetto, 9);
    EXPECT_EQ(back.tipoinvio, 2);
    EXPECT_EQ(back.mittente, 1);
}

// Fourteen lines fill Text2 exactly, up to T14 in its last entry. The read still succeeds, and
// everything after it comes back empty, false or 0.
TEST_F(GoodsProgram, ShortAndOutOfRangeFilesKeepTheFirstEntries)
{
    const std::string path = companyFile("ambrelo.tbk");
    std::vector<std::string> lines;
    for (int i = 1; i <= 14; ++i)
        lines.push_back("T" + std::to_string(i));
    writeText(path, lines);
    vb::Err err;
    FrontespizioBeni f;
    ASSERT_TRUE(amb::archives::leggefrontespizio(err, path, f));
    EXPECT_EQ(f.Text2[13], "T14");
    EXPECT_EQ(f.text[0], "");
    EXPECT_EQ(f.impegno, (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(f.sessofor, 0);
    EXPECT_EQ(f.tiposoggetto, 0);
    // Growing to 23 lines keeps T1 to T14 and adds nine lines of "0"; the last two are then
    // changed.
    lines.resize(23, "0");
    lines[21] = "2"; // "Annullamento"
    lines[22] = "2"; // not an entry of the sender's list
    writeText(path, lines);
    ASSERT_TRUE(amb::archives::leggefrontespizio(err, path, f));
    EXPECT_EQ(f.tipoinvio, 2);
    EXPECT_EQ(f.mittente, 0);
    std::filesystem::remove(path);
    // A missing file is no failure. The structure still holds T1 from the read before, so the
    // empty entry shows that reading clears old values.
    ASSERT_TRUE(amb::archives::leggefrontespizio(err, path, f));
    EXPECT_EQ(f.Text2[0], "");
}

// Both ways out of the front page are tried on the same file, first the button and then closing
// the window.
TEST_F(GoodsProgram, LeavingTheFrontPageOrClosingOnItStoresIt)
{
    startProgram();
    form().bottone[ambdben::bottoneTelematico].click();
    EXPECT_TRUE(form().visfor.visible());
    EXPECT_FALSE(form().bottone[ambdben::bottoneCreaFile].visible());
    form().Text2[0].setText("01234567897");
    form().Combo2.setListIndex(1);
    form().bottone[ambdben::bottoneIndietro].click();
    EXPECT_FALSE(form().visfor.visible());
    const std::vector<std::string> lines = installation().readText(companyFile("ambrelo.tbk"));
    ASSERT_EQ(lines.size(), 23u);
    EXPECT_EQ(lines[0], "01234567897");
    EXPECT_EQ(lines[21], "1");
    // Closed while the front page shows: what was typed is kept too.
    form().bottone[ambdben::bottoneTelematico].click();
    form().Text2[9].setText("Bergamo");
    form().userClose();
    EXPECT_EQ(installation().readText(companyFile("ambrelo.tbk"))[9], "Bergamo");
}

// The first box and the first signature exclude each other in both directions, while the second
// signature is independent. Both signatures are ticked first, so that the one left alone can be
// seen to stay at 1.
TEST_F(GoodsProgram, TickingTheCommitmentUnticksTheFirstSignature)
{
    startProgram();
    form().impegno[1].setValue(1);
    form().impegno[2].setValue(1);
    form().impegno[0].setValue(1);
    EXPECT_EQ(form().impegno[1].value(), 0);
    EXPECT_EQ(form().impegno[2].value(), 1);
    form().impegno[1].setValue(1);
    EXPECT_EQ(form().impegno[0].value(), 0);
}

TEST_F(GoodsProgram, AFrontPageThatCannotBeSavedIsToldNamingItsFile)
{
    startProgram();
    // A directory takes the file's name, so the file cannot be opened for writing. It is made
    // after the start, and the failure is met when the page is left.
    std::filesystem::create_directory(companyFile("ambrelo.tbk"));
    form().bottone[ambdben::bottoneTelematico].click();
    form().bottone[ambdben::bottoneIndietro].click();
    // This has to hold before back() is called, which is undefined on an empty list.
    ASSERT_FALSE(host.messages().empty());
    EXPECT_NE(host.messages().back().text.find("ambrelo.tbk"), std::string::npos)
        << host.messages().back().text;
}

// What a person sees of the front page and the command row: the captions, the commitment and
// signature boxes, the sex, the boxes' lengths, the buttons shown and the folder row.
TEST_F(GoodsProgram, TheFrontPageShowsItsCaptionsBoxesAndCommandRow)
{
    startProgram();
    // These checks come before the page is opened: "Indietro" is hidden and "Crea file" shown, and
    // opening the page reverses both.
    EXPECT_FALSE(form().visfor.visible());
    EXPECT_FALSE(form().bottone[9].visible());
    EXPECT_FALSE(form().bottone[ambdben::bottoneIndietro].visible());
    EXPECT_EQ(form().bottone[ambdben::bottoneCreaFile].caption(), "Crea file");
    EXPECT_TRUE(form().bottone[ambdben::bottoneCreaFile].visible());
    EXPECT_EQ(form().xbottone[0].caption(), "Sfoglia");
    EXPECT_EQ(form().Label3[0].caption(), "Crea il file telematico sull'unità");
    EXPECT_EQ(form().Label3[1].caption(), "C:\\");
    form().bottone[ambdben::bottoneTelematico].click();
    EXPECT_TRUE(form().bottone[ambdben::bottoneIndietro].visible());
    EXPECT_EQ(form().Label6[0].caption(), "Codice fiscale del fornitore");
    EXPECT_EQ(form().Label6[20].caption(), "Data impegno trasmissione telematica");
    // This label exists among the controls but must stay hidden even while the page shows.
    EXPECT_FALSE(form().Label6[21].visible());
    const char* impegni[] = {"Impegno a presentare in via telematica", "Firma", "Firma"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(form().impegno[i].caption(), impegni[i]) << i;
    EXPECT_EQ(form().impegno[0].top(), 4920);
    EXPECT_EQ(form().sessofor[0].caption(), "Maschio");
    EXPECT_EQ(form().sessofor[1].caption(), "Femmina");
    EXPECT_EQ(form().Text2[8].maxLength(), 60);
    EXPECT_EQ(form().Text2[13].maxLength(), 5);
    // Ten characters are exactly a date written as 15/02/2014.
    EXPECT_EQ(form().text[1].maxLength(), 10);
}
