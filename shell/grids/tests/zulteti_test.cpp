/*
 * Exercises the label margin window: a test opens it for a kind of label, works its boxes, scroll
 * bar and choosers, and checks the controls, the layout in memory, the preview or the saved file.
 * Edits show up in `layout` before any save, while the file is written by bottone[1]. The five
 * visible rows are a view on a longer set of fields, moved by VScroll1. The kind picks the file:
 * ambrelo.etc for 1, ambrelo.etf for 2 and ambrelo.etb for 4.
 */
#include "common/layouts/label_file.h"
#include "platform/forms/forms.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "shell/grids/zulteti.h"
#include "shell/tables/main_window.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace amb::grids {
namespace {

using forms::DrawOp;
namespace lv = layouts::labelval;

class ZultetiTest : public ambtest::InstallationTest
{
protected:
    ZultetiTest()
    {
        app.start();
        host.setAutoAcknowledge(true);
        w.closed = [this] { ++closings; };
    }
    // Each of these is built from the one before it, so their order has to stay.
    ambtest::HeadlessHost host;
    forms::Application app{host};
    amb::tables::StandaloneMainWindow main{app, install()};
    Zulteti w{main};
    int closings = 0;
};

TEST_F(ZultetiTest, AMissingFileOpensWithTheKindsDefaultsAndSavesThem)
{
    w.open(1);
    EXPECT_EQ(w.caption(), "Impostazione marginatura etichetta");
    const char* boxes[] = {"210", "297", "0", "0", "0", "0", "3", "8", ""};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(w.Text[i].text(), boxes[i]) << i;
    EXPECT_EQ(w.campo[0].caption(), " Nome cliente riga 1");
    EXPECT_EQ(w.Text1[4].text(), "15");
    EXPECT_EQ(w.Text2[4].text(), "25");
    EXPECT_EQ(w.carattere[0].caption(), " Arial (9)");
    EXPECT_EQ(w.VScroll1.min(), 1);
    // The bar holds the number of the field in the first row, so at 19 the five rows show fields
    // 19 to 23.
    EXPECT_EQ(w.VScroll1.max(), 19);
    w.VScroll1.setValue(19);
    EXPECT_EQ(w.campo[4].caption(), " Campo libero numero 5");
    EXPECT_EQ(w.Text1[4].text(), "");
    w.bottone[1].click();
    EXPECT_FALSE(w.loaded());
    EXPECT_EQ(closings, 1);
    const std::vector<std::string> lines = readText(programFile("ambrelo.etc"));
    // The file gives seven lines to a field: the fifth starts at (5 - 1) * 7 = 28, where its
    // horizontal offset of 15 is found, and the sixth at 35.
    ASSERT_EQ(lines.size(), 210u);
    EXPECT_EQ(lines[28], "15");
    EXPECT_EQ(lines[35], "");

    w.open(3);
    // The rows reach field 13 + 4 = 17 here, against 23 for kind 1.
    EXPECT_EQ(w.VScroll1.max(), 13);
    EXPECT_EQ(w.Text[8].text(), "Euro");
    w.VScroll1.setValue(13);
    EXPECT_EQ(w.campo[4].caption(), " Campo libero numero 5");
}

TEST_F(ZultetiTest, TheSheetBoxesAreCorrectedAsTheyChange)
{
    w.open(1);
    w.Text[2].setText("5");
    w.Text[3].setText("5");
    // Typing 21 passes through 2, too narrow for borders of 5 and 5: they are cut at once to 0 and
    // 2, and the wider sheet that follows does not bring the old values back.
    w.Text[0].setText("2");
    EXPECT_EQ(w.Text[2].text(), "0");
    EXPECT_EQ(w.Text[3].text(), "2");
    w.Text[0].setText("21");
    EXPECT_EQ(w.Text[2].text(), "0");
    EXPECT_EQ(w.Text[3].text(), "2");
    // Fields count from 1 and boxes from 0, so Text[3] is field 4 of the sheet record.
    EXPECT_EQ(w.layout.at(layouts::labelSheetRecord, 4), "2");
    // Columns and rows stay at 1 or more, an emptied box included, as the preview divides the
    // sheet by them.
    w.Text[6].setText("0");
    EXPECT_EQ(w.Text[6].text(), "1");
    w.Text[7].setText("");
    EXPECT_EQ(w.Text[7].text(), "1");
    w.Text[4].setText("-3");
    EXPECT_EQ(w.Text[4].text(), "0");
    // A fixed text is kept as typed, without surrounding blanks.
    w.Text[9].setText("  Spett.le ");
    EXPECT_EQ(w.layout.at(layouts::labelTextsRecord, 2), "Spett.le");
}

TEST_F(ZultetiTest, ThePreviewDrawsTheSheetAndItsCells)
{
    w.open(1);
    // A4 with no borders: the whole sheet light blue, the cell lines from edge to edge.
    const double w4 = 2955.0 * 4035 / (297.0 * 2955 / 210);
    // At the full width of 2955 twips an A4 sheet would be 297 * 2955 / 210 = 4179 twips high,
    // more than the 4035 there are. The height therefore rules and the width shrinks to w4, about
    // 2853.
    const std::vector<DrawOp>& d = w.drawing();
    // Five shapes make the sheet; then three columns need two dividing lines, from d[5], and eight
    // rows need seven, from d[7].
    ASSERT_EQ(d.size(), 5u + 2 + 7);
    EXPECT_EQ(d[0], DrawOp::filledBox(480, 600, 3435, 4635, forms::colorWhite));
    EXPECT_NEAR(d[2].x2, 480 + w4, 1e-6);
    EXPECT_EQ(d[2].y2, 600 + 4035);
    EXPECT_EQ(d[3].color, forms::Color{16709611});
    EXPECT_EQ(d[3].x1, 481);
    EXPECT_NEAR(d[5].x1, 480 + w4 / 3, 1e-6);
    EXPECT_EQ(d[5].y1, 600);
    EXPECT_EQ(d[5].y2, 600 + 4035 - 2);
    EXPECT_NEAR(d[7].y1, 600 + 4035.0 / 8, 1e-6);
    EXPECT_EQ(d[7].x1, 480);

    // With borders the printable part is outlined inside the sheet.
    w.Text[2].setText("10");
    const std::vector<DrawOp>& e = w.drawing();
    ASSERT_GE(e.size(), 5u);
    EXPECT_EQ(e[3].kind, DrawOp::Kind::FilledBox);
    // A border of 10 on a sheet 210 wide is 10 * 2853 / 210, about 136 twips from the left edge.
    EXPECT_NEAR(e[3].x1, 480 + 10 * w4 / 210, 1e-6);
    EXPECT_EQ(e[4].kind, DrawOp::Kind::Box);
}

TEST_F(ZultetiTest, FieldsAreEditedFiveRowsAtATime)
{
    w.open(2);
    // With the bar at 3, row 0 is field 3, row 1 is field 4 and row 2 is field 5.
    w.VScroll1.setValue(3);
    w.Text1[0].setText(" 12 ");
    w.Text2[0].setText("7");
    EXPECT_EQ(w.layout.at(3, lv::x), "12");
    EXPECT_EQ(w.layout.at(3, lv::y), "7");
    host.answerColor(255);
    w.colore[1].click();
    EXPECT_EQ(w.layout.at(4, lv::colour), " 255");
    host.cancelNextDialog();
    w.colore[1].click();
    EXPECT_EQ(w.layout.at(4, lv::colour), " 255");
    forms::FontChoice f;
    f.font.name = "Times New Roman";
    f.font.size = 10.5;
    f.font.bold = true;
    host.answerFont(f);
    w.carattere[2].click();
    EXPECT_EQ(w.carattere[2].caption(), " Times New Roman (10.5)");
    EXPECT_EQ(w.layout.at(5, lv::bold), "1");
    // Enter in the last row's vertical offset brings the next field into the rows.
    w.Text2[4].userFocus();
    w.Text2[4].pressKey(forms::Key::Enter);
    EXPECT_EQ(w.VScroll1.value(), 4);
    // The focus goes to the horizontal offset of the last row, which now shows field 4 + 4 = 8.
    EXPECT_EQ(app.focusedControl(), &w.Text1[4]);
    w.bottone[1].click();
    const std::vector<std::string> lines = readText(programFile("ambrelo.etf"));
    ASSERT_EQ(lines.size(), 210u);
    // At seven lines to a field, field 3 starts at 14, field 4 ends with its colour at 27, and
    // field 5 has its font name and size at 30 and 31.
    EXPECT_EQ(lines[14], "12");
    EXPECT_EQ(lines[27], " 255");
    EXPECT_EQ(lines[30], "Times New Roman");
    EXPECT_EQ(lines[31], "10.5");
}

TEST_F(ZultetiTest, ClosingWithoutSavingAndAFailedSave)
{
    w.open(4);
    w.Text1[0].setText("99");
    w.bottone[0].click();
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(exists(programFile("ambrelo.etb")));
    w.open(4);
    // Showing another form makes the window unload itself, and that is told as a closing too.
    const auto made = app.make<forms::Form>(app, "altra", forms::Rect{0, 0, 3000, 2000});
    forms::Form& other = *made;
    other.show();
    EXPECT_FALSE(w.loaded());
    EXPECT_EQ(closings, 2);

    // A folder at the file's path makes the save fail; the window must then stay open, with one
    // message naming the file.
    std::filesystem::create_directories(programFile("ambrelo.etb"));
    w.open(4);
    host.clearMessages();
    w.bottone[1].click();
    EXPECT_TRUE(w.visible());
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.lastMessage().text.find("ambrelo.etb"), std::string::npos);
}

} // namespace
} // namespace amb::grids
