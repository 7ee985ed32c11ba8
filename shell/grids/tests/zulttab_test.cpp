/*
 * Checks the window that sets the margins, fonts and colours of printed tables, from its controls
 * to the 53 lines of ambrelo.tbl and back. Tests that need a file let the window write its
 * defaults, change a few lines, and open it again. Others work the controls and look at the saved
 * file or at the preview. One loads the saved file through the printing module, so a change to the
 * order or form of the lines has to suit both sides.
 */
#include "common/printing/settings.h"
#include "platform/forms/forms.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "shell/grids/zulttab.h"
#include "shell/tables/main_window.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace amb::grids {
namespace {

using forms::DrawOp;

class ZulttabTest : public ambtest::InstallationTest
{
protected:
    ZulttabTest()
    {
        app.start();
        host.setAutoAcknowledge(true);
        w.closed = [this] { ++closings; };
    }
    std::string file() const { return programFile("ambrelo.tbl"); }
    // The file the window writes with no file to start from.
    std::vector<std::string> defaultLines()
    {
        w.show();
        // Writing through the window itself gives the tests the very line forms it produces,
        // blanks and all, to alter one by one.
        EXPECT_TRUE(w.scrivitabulati());
        w.unload();
        return readText(file());
    }

    // Built from top to bottom, each on the one before it, and destroyed in reverse.
    ambtest::HeadlessHost host;
    forms::Application app{host};
    amb::tables::StandaloneMainWindow main{app, install()};
    Zulttab w{main};
    int closings = 0;
};

TEST_F(ZulttabTest, WithoutAFileTheWindowShowsAndWritesItsDefaults)
{
    w.show();
    EXPECT_EQ(w.caption(), "Impostazione marginatura tabulati");
    EXPECT_EQ(w.vscroll1.value(), 30);
    EXPECT_EQ(w.VScroll2.value(), 950);
    EXPECT_EQ(w.HScroll1.value(), 30);
    EXPECT_EQ(w.HScroll2.value(), 950);
    EXPECT_EQ(w.Combo1.text(), "Griglia lunghezza testo");
    EXPECT_EQ(w.Combo2.text(), "1.00");
    EXPECT_EQ(w.Combo2.list(0), "0.20");
    EXPECT_EQ(w.Combo2.list(19), "4.00");
    EXPECT_TRUE(w.tipotab[0].value());
    EXPECT_EQ(w.Check1[0].value(), forms::CheckBox::Unchecked);
    EXPECT_EQ(w.Check1[1].value(), forms::CheckBox::Unchecked);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(w.carattere[k].caption(), " Arial");
    EXPECT_EQ(w.colore[5].backColor(), forms::Color{16777215});
    EXPECT_EQ(w.colore[6].backColor(), forms::Color{15658734});
    EXPECT_EQ(w.colore[7].backColor(), forms::Color{15658734});
    w.unload();

    const std::vector<std::string> lines = defaultLines();
    ASSERT_EQ(lines.size(), 53u);
    const std::vector<std::string> head(lines.begin(), lines.begin() + 6);
    // Four bar values come first, then the index of Combo1 and the position in Combo2 counted from
    // 1: 5 is the fifth step of 0.20, which is 1.00.
    EXPECT_EQ(head, (std::vector<std::string>{" 30 ", " 950 ", " 30 ", " 950 ", " 1 ", " 5"}));
    // Blank lines are 7 to 12, the sixth line of each font block from 13 on (18, 24, 30, 36, 42)
    // and the last.
    for (int n : {7, 8, 9, 10, 11, 12, 18, 24, 30, 36, 42, 53})
        EXPECT_EQ(lines[size_t(n - 1)], "") << n;
    // A font block takes six lines, with the name first, the size second and the colour fifth. The
    // first starts at index 12, so the second starts at 18 and has its size at 19.
    EXPECT_EQ(lines[12], "Arial");
    EXPECT_EQ(lines[13], "14");
    EXPECT_EQ(lines[16], "&h000000");
    EXPECT_EQ(lines[19], "9");
    EXPECT_EQ(lines[46], "&hFFFFFF");
    const std::vector<std::string> tail(lines.begin() + 47, lines.begin() + 52);
    EXPECT_EQ(tail, (std::vector<std::string>{"0", "0", "0", "15658734", "15658734"}));
    // The raw bytes show that a line ends with carriage return and line feed.
    EXPECT_EQ(readBytes(file()).substr(0, 6), " 30 \r\n");
}

TEST_F(ZulttabTest, ValuesOutsideTheBarsAndShortFiles)
{
    std::vector<std::string> lines = defaultLines();
    // 600 lies beyond the first bar and comes back as 499; the 20 put in the sixth line is the
    // last interline of the list, 4.00.
    lines[0] = " 600 ";
    lines[1] = " 520 ";
    lines[5] = " 20";
    lines.resize(41);
    writeText(file(), lines);
    w.show();
    EXPECT_EQ(w.vscroll1.value(), 499);
    EXPECT_EQ(w.VScroll2.value(), 599); // 520 is not a value of the bar
    EXPECT_EQ(w.Combo2.text(), "4.00");
    // Lines 42 on are missing: white interline, grey rows, the classic layout.
    EXPECT_EQ(w.colore[5].backColor(), forms::Color{16777215});
    EXPECT_EQ(w.colore[6].backColor(), forms::Color{15658734});
    EXPECT_TRUE(w.tipotab[0].value());
    w.unload();

    // A margin line that is no number gives its default and the defaults of those after it.
    lines = defaultLines();
    lines[0] = " 40 ";
    // The 40 before this line is kept, while the 800 and the 2 after it give way to 950 and 1.
    lines[2] = "x";
    lines[3] = " 800 ";
    lines[4] = " 2 ";
    writeText(file(), lines);
    w.show();
    EXPECT_EQ(w.vscroll1.value(), 40);
    EXPECT_EQ(w.HScroll1.value(), 30);
    EXPECT_EQ(w.HScroll2.value(), 950);
    EXPECT_EQ(w.Combo1.listIndex(), 1);
}

TEST_F(ZulttabTest, ChoicesAreWrittenAndTheSpareLinesKept)
{
    std::vector<std::string> lines = defaultLines();
    lines[6] = "riserva";
    lines[52] = "fine";
    writeText(file(), lines);
    // defaultLines() has already opened and unloaded the window, so the count starts again here.
    closings = 0;
    w.show();
    host.answerColor(255);
    w.selcol[0].click();
    host.cancelNextDialog();
    w.selcol[0].click(); // cancelled: the colour stays
    host.answerColor(0x00FF00);
    // 0x00FF00 is 65280 in decimal, the form in which the file and the printing module show it
    // below.
    w.selcol[7].click();
    forms::FontChoice f;
    f.font.name = "Times New Roman";
    f.font.size = 10.5;
    f.font.italic = true;
    host.answerFont(f);
    w.selcar[2].click();
    EXPECT_EQ(w.carattere[2].caption(), " Times New Roman");
    w.tipotab[1].setValue(true);
    w.Check1[1].setValue(forms::CheckBox::Checked);
    // Index 19 is written as 20, the position counted from 1.
    w.Combo2.setListIndex(19);
    w.vscroll1.setValue(100);
    w.bottone[1].click();
    EXPECT_FALSE(w.loaded());
    EXPECT_EQ(closings, 1);
    lines = readText(file());
    ASSERT_EQ(lines.size(), 53u);
    EXPECT_EQ(lines[0], " 100 ");
    EXPECT_EQ(lines[5], " 20");
    EXPECT_EQ(lines[6], "riserva");
    EXPECT_EQ(lines[16], " 255");
    // selcar[2] is the third font block: it starts at 12 + 2 * 6 = 24 and has the italic flag
    // three lines on, at 27.
    EXPECT_EQ(lines[24], "Times New Roman");
    EXPECT_EQ(lines[25], "10.5");
    EXPECT_EQ(lines[27], "1");
    EXPECT_EQ(lines[47], "1");
    EXPECT_EQ(lines[49], "1");
    EXPECT_EQ(lines[51], " 65280");
    EXPECT_EQ(lines[52], "fine");

    // The printing module reads what the window wrote.
    printing::Settings s(install(), 0);
    s.caricaconfig();
    EXPECT_EQ(s.tabstampa[0].margsx, 100);
    EXPECT_EQ(s.tabstampa[0].opzione, 640);
    // The printing module counts the font blocks from 1: tabstampa[1] has the colour chosen with
    // selcol[0], tabstampa[3] the size chosen with selcar[2].
    EXPECT_EQ(s.tabstampa[1].colfont, 255);
    EXPECT_EQ(s.tabstampa[3].dimfont, 10); // a half goes to the even neighbour
    EXPECT_EQ(s.tabstampa[1].modo, 1);
    EXPECT_EQ(s.tabstampa[2].colsfondo, 65280);
}

TEST_F(ZulttabTest, ThePreviewDrawsThePrintableArea)
{
    w.show();
    const std::vector<DrawOp>& d = w.drawing();
    ASSERT_EQ(d.size(), 11u);
    EXPECT_EQ(d[0], DrawOp::filledBox(840, 540, 5175, 6195, 14737632));
    // 30 and 950 thousandths of 4335 by 5655 twips.
    EXPECT_EQ(d[1], DrawOp::box(840 + 130, 540 + 169, 5175 - 216, 540 + 5373, 128));
    EXPECT_EQ(d[2].kind, DrawOp::Kind::FilledBox);
    EXPECT_TRUE(d[2].dotted);
    // 970, 709, 4959 and 5913 are the edges of the printable area just checked, from which the
    // inner shapes are placed.
    EXPECT_EQ(d[4], DrawOp::line(970, 709 + 330, 4959, 709 + 330, 0));
    // Grid kind 1 stops about half-way down.
    EXPECT_EQ(d[5], DrawOp::box(970, 709 + 500, 4959, 5913 / 2, 0));
    EXPECT_EQ(d[10], DrawOp::box(840, 540, 5175, 6195, 0));
    EXPECT_EQ(w.vscro1.caption(), "30");
    EXPECT_EQ(w.hscro2.caption(), "950");
    // Grid kind 0 ends where it begins, at 709 + 500, and kind 2 reaches the bottom of the
    // printable area.
    w.Combo1.setListIndex(0);
    EXPECT_EQ(w.drawing()[5].y2, 709 + 500);
    w.Combo1.setListIndex(2);
    EXPECT_EQ(w.drawing()[5].y2, 5913);
    // HScroll1 moves the top edge, not the left one: 100 thousandths of 5655 are 565.5, cut to
    // 565.
    w.HScroll1.setValue(100);
    EXPECT_EQ(w.hscro1.caption(), "100");
    EXPECT_EQ(w.drawing()[1].y1, 540 + 565);
}

TEST_F(ZulttabTest, EveryClosingIsToldAndAFailedSaveKeepsTheWindow)
{
    w.show();
    w.bottone[0].click();
    EXPECT_EQ(closings, 1);
    w.show();
    w.userClose();
    EXPECT_EQ(closings, 2);
    w.show();
    const auto made = app.make<forms::Form>(app, "altra", forms::Rect{0, 0, 3000, 2000});
    forms::Form& other = *made;
    // Another form coming up unloads the window without a save, and it counts as a closing like
    // the button and the person's own closing.
    other.show();
    EXPECT_FALSE(w.loaded());
    EXPECT_EQ(closings, 3);
    EXPECT_FALSE(exists(file()));

    // The file's place is a folder: it cannot be written.
    std::filesystem::create_directories(file());
    w.show();
    host.clearMessages();
    w.bottone[1].click();
    EXPECT_TRUE(w.visible());
    // The count stays at 3, since a failed save leaves the window open.
    EXPECT_EQ(closings, 3);
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.lastMessage().text.find("ambrelo.tbl"), std::string::npos);
}

} // namespace
} // namespace amb::grids
