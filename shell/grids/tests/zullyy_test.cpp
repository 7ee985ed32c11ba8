/*
 * Exercises the grid window Zullyy, which edits the print layout of a document kind, by clicking
 * its controls on a headless host and checking its grid, list, preview, messages and files. A
 * typical case writes a grid file, opens the window on it, acts, and then reads w.griglia or the
 * file back. Answers to questions and choosers are queued on the host before the click that raises
 * them. Edits change the grid in memory while the file waits for a save, so the tests check the
 * two separately.
 */
#include "common/layouts/default_grids.h"
#include "common/layouts/document_kinds.h"
#include "common/layouts/grid_file.h"
#include "platform/forms/forms.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "shell/grids/zullyy.h"
#include "shell/tables/main_window.h"
#include "shell/tables/testing/company_hold_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <variant>

namespace amb::grids {
namespace {

using layouts::Grid;
using layouts::GridRead;
using layouts::NumberForm;
using forms::DrawOp;
using forms::MsgResult;

// Indexes used below: bottone 0 leaves without saving, 1 saves and closes, 2 installs the default
// grid, 3 prints a test and 4 clears. Frames are 0 line, 1 rectangle, 2 text and 3 picture, one
// less than the item kind. command11[f] opens frame f for a new item, xaggiungi[f] confirms it and
// xelimina[f] closes it; xelimina[4] deletes the chosen line.
class ZullyyTest : public ambtest::InstallationTest
{
protected:
    ZullyyTest()
    {
        // The body runs after the members are built, so the application starts with the window
        // constructed but not yet opened.
        app.start();
        // Notices for which a test queues no answer, such as the refusal of a kind without a grid,
        // are acknowledged by the host and stay readable in its messages.
        host.setAutoAcknowledge(true);
    }
    // Returns void because ASSERT_TRUE can only be used in a function that does.
    void writeGridFile(const Grid& g, int kind = 1, NumberForm form = NumberForm::Window)
    {
        vb::Err err;
        ASSERT_TRUE(layouts::writeGrid(err, companyFile(layouts::gridFileName(kind)), g, form));
    }
    // Opens the window on a grid of its own.
    void openWith(const Grid& g, int kind = 1)
    {
        // The file must be in place first, since opening is what reads it. A second call within a
        // test replaces the file and starts again from the new grid.
        writeGridFile(g, kind);
        w.open(kind);
    }
    std::vector<std::string> listLines() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < w.List1.listCount(); ++i)
            out.push_back(w.List1.list(i));
        return out;
    }
    // The drawing of the preview but its paper and border.
    std::vector<DrawOp> items() const
    {
        const auto& d = w.drawing();
        // The size check keeps begin() + 2 inside the vector when nothing has been drawn.
        return d.size() < 2 ? std::vector<DrawOp>{} : std::vector<DrawOp>(d.begin() + 2, d.end());
    }
    // A BMP header of w x h pixels: what the picture's size is read from.
    std::string bmp(const std::string& name, int width, int height)
    {
        // 54 bytes are the 14-byte file header and the 40-byte info header; no pixels follow.
        std::string b(54, '\0');
        b[0] = 'B';
        b[1] = 'M';
        b[14] = 40;
        // Sizes are little-endian and only their two low bytes are set, which is enough below
        // 65536: a width of 202 becomes CA 00. The upper bytes stay zero from the fill.
        b[18] = static_cast<char>(width & 0xFF);
        b[19] = static_cast<char>(width >> 8);
        b[22] = static_cast<char>(height & 0xFF);
        b[23] = static_cast<char>(height >> 8);
        const std::string path = root() + "/" + name;
        writeBytes(path, b);
        return path;
    }
    // The row is the item number less one. That holds while every item before it has a kind,
    // because an item of kind 0 takes no row.
    void choose(int item) { w.List1.userSelect(item - 1); }
    // Items are numbered from 1. Columns run kind, X1, Y1, X2, Y2, colour, size, bold, italic; for
    // a rectangle the size column tells whether it is filled.
    double value(int item, int column) const { return w.griglia.value(item, column); }

    // The order of these members matters: app takes host, main takes app and w takes main.
    // Destruction runs the other way, so the window goes before the objects it was built on.
    ambtest::HeadlessHost host;
    forms::Application app{host};
    amb::tables::StandaloneMainWindow main{app, install()};
    Zullyy w{main};
};

// Only X1 differs between the items (1 to 5), which is what shows a shifted or missing item in a
// comparison.
Grid fiveLines()
{
    Grid g;
    for (int i = 1; i <= 5; ++i)
        g.append({1, double(i), 10, 100, 10, 0, 0, 0, 0});
    return g;
}

TEST_F(ZullyyTest, TheCaptionFollowsTheKind)
{
    const std::pair<int, const char*> cases[] = {
        {1, "Personalizza griglia modulo fattura"},
        {2, "Personalizza griglia modulo ricevuta fiscale"},
        {5, "Personalizza griglia modulo documento di trasporto"},
        {8, "Personalizza griglia modulo fattura provvigioni"},
        {10, "Personalizza griglia modulo ordine fornitori"},
        {11, "Personalizza modulo"},
    };
    for (const auto& [kind, caption] : cases) {
        // The same window is opened again for each kind with no unload in between, so the caption
        // and the visible frame have to be set at every opening, not just at the first.
        w.open(kind);
        EXPECT_EQ(w.caption(), caption) << kind;
        EXPECT_TRUE(w.nulla.visible());
        EXPECT_FALSE(w.linea.visible());
    }
}

TEST_F(ZullyyTest, AKindWithoutAGridIsRefused)
{
    w.open(4);
    EXPECT_FALSE(w.loaded());
    EXPECT_EQ(host.lastMessage().text, "Questo tipo di documento non ha una griglia da personalizzare.");
}

TEST_F(ZullyyTest, WithoutAReadableFileEachKindShowsItsDefaultGridUnasked)
{
    // Kind 4 is absent because it has no grid. The 38 of kind 1 is the invoice without the
    // withholding tax items; with them it has 44.
    const std::pair<int, int> counts[] = {{1, 38}, {2, 38}, {3, 45}, {5, 33}, {6, 33},
                                          {7, 35}, {8, 45}, {9, 34}, {10, 29}, {11, 34}};
    for (const auto& [kind, count] : counts) {
        w.open(kind);
        EXPECT_EQ(w.griglia.count(), count) << kind;
        EXPECT_EQ(w.List1.listCount(), count) << kind;
        EXPECT_EQ(w.griglia, *layouts::defaultGrid(kind)) << kind;
    }
    EXPECT_TRUE(host.messages().empty());
    // Nothing is written until the user saves.
    EXPECT_FALSE(exists(companyFile("ambrelo.lkf")));
}

TEST_F(ZullyyTest, FilesThatCannotBeReadWholeGiveTheDefault)
{
    Grid mine = fiveLines();
    writeGridFile(mine);
    std::vector<std::string> lines = readText(companyFile("ambrelo.lkf"));
    struct Case
    {
        const char* what;
        std::vector<std::string> lines;
    };
    // The count line and 120 slots of 11 lines, 1321 lines in all. The five items announced are
    // complete, yet a file that stops before its 500th slot is still refused.
    std::vector<std::string> shortFile(lines.begin(), lines.begin() + 1 + 120 * 11);
    std::vector<std::string> damaged = lines;
    damaged[4] = "x";
    std::vector<std::string> tooMany = lines;
    // 501 is the first count above the limit of 500. The item lines stay valid, so the count alone
    // causes the refusal.
    tooMany[0] = " 501 ";
    std::vector<std::string> negative = lines;
    negative[0] = " -1 ";
    for (const Case& c : {Case{"short", shortFile}, Case{"damaged number", damaged},
                          Case{"count 501", tooMany}, Case{"count -1", negative}}) {
        writeText(companyFile("ambrelo.lkf"), c.lines);
        w.open(1);
        EXPECT_EQ(w.griglia, *layouts::defaultGrid(1)) << c.what;
    }
    // An empty grid is a grid: nothing is installed.
    writeGridFile(Grid{});
    w.open(1);
    EXPECT_EQ(w.griglia.count(), 0);
    EXPECT_EQ(w.List1.listCount(), 0);
    EXPECT_TRUE(items().empty());
}

TEST_F(ZullyyTest, AnUnreadableFileIsKeptAsideBeforeTheFirstSave)
{
    // Three items are announced, but the file ends after a single text line.
    writeText(companyFile("ambrelo.lkf"), {" 3 ", "rotto"});
    w.open(1);
    // Showing the default must not alter the damaged file, since the user may still leave without
    // saving.
    EXPECT_EQ(readText(companyFile("ambrelo.lkf")), (std::vector<std::string>{" 3 ", "rotto"}));
    w.bottone[1].click();
    EXPECT_FALSE(w.loaded());
    EXPECT_EQ(layouts::readGrid(companyFile("ambrelo.lkf")).grid, *layouts::defaultGrid(1));
    bool aside = false;
    // The end of the set-aside name is not fixed here, so the folder is searched by prefix and the
    // contents are compared.
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(
             companyFile("ambrelo.lkf")).parent_path()))
        if (e.path().filename().string().starts_with("ambrelo.lkf-illeggibile-"))
            aside = readText(e.path().string()) == std::vector<std::string>{" 3 ", "rotto"};
    EXPECT_TRUE(aside);
}

TEST_F(ZullyyTest, TheListDescribesEachItem)
{
    Grid g;
    g.append({2, 1, 90, 35, 100, 0, 1, 0, 0});
    for (int i = 2; i <= 6; ++i)
        g.append({1, 1, 1, 1, 1, 0, 0, 0, 0});
    g.append({1, 1, 124, 195, 124, 0, 0, 0, 0});
    for (int i = 8; i <= 11; ++i)
        g.append({1, 1, 1, 1, 1, 0, 0, 0, 0});
    g.append({3, 10, 20, 0, 0, 0, 9, 0, 0}, "Totale", "Arial");
    g.append({4, 100, 100, 40, 20, 0, 0, 0, 0}, "c:\\logo.bmp");
    g.append({1, 3, 5, .5, -2.25, 0, 0, 0, 0});
    g.append({0, 3, 5, 6, 7, 0, 0, 0, 0}); // no kind: no line
    openWith(g);
    const std::vector<std::string> lines = listLines();
    // Fifteen items give fourteen rows. The one without a kind comes last, so the rows before it
    // still match their item numbers.
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], "001 Rettangolo (X1= 1; Y1= 90; X2= 35; Y2= 100)");
    EXPECT_EQ(lines[6], "007 Linea (X1= 1; Y1= 124; X2= 195; Y2= 124)");
    EXPECT_EQ(lines[11], "012 Testo (X1= 10; Y1= 20); Totale");
    EXPECT_EQ(lines[12], "013 Bitmap (X1= 100; Y1= 100); c:\\logo.bmp");
    // A positive number keeps a blank where the minus would stand, and the zero before the point
    // is dropped: 0.5 gives "= .5" and -2.25 gives "=-2.25".
    EXPECT_EQ(lines[13], "014 Linea (X1= 3; Y1= 5; X2= .5; Y2=-2.25)");
}

TEST_F(ZullyyTest, ARebuiltListKeepsItsScrollButNoSelection)
{
    Grid g;
    for (int i = 1; i <= 30; ++i)
        g.append({1, 1, double(i), 100, double(i), 0, 0, 0, 0});
    openWith(g);
    w.List1.setTopIndex(10);
    choose(15);
    // Confirming the chosen item rebuilds the list even though nothing was typed, which is all
    // this test needs from the click.
    w.xaggiungi[0].click();
    EXPECT_EQ(w.List1.listIndex(), -1);
    EXPECT_EQ(w.List1.topIndex(), 10);
    // After the first line was chosen the list starts again from the top.
    choose(1);
    w.List1.setTopIndex(10);
    w.xaggiungi[0].click();
    EXPECT_EQ(w.List1.topIndex(), 0);
}

TEST_F(ZullyyTest, ThePreviewScalesMillimetresAndMarksTheChosenItem)
{
    Grid g;
    g.append({1, 1, 124, 195, 124, 0, 0, 0, 0});
    g.append({2, 10, 10, 20, 20, 0, 1, 0, 0});                 // filled
    g.append({3, 10, 20, 0, 0, 0, 6, 1, 1}, "Piccolo", "Arial");
    g.append({3, 10, 30, 0, 0, 0, 18, 0, 0}, "Grande", "Times New Roman");
    g.append({2, 0, 0, 250, 300, 0, 0, 0, 0});                 // outline beyond the page
    g.append({4, 10, 10, 40, 20, 0, 0, 0, 0}, "logo.bmp");     // not drawn
    openWith(g);
    ASSERT_GE(w.drawing().size(), 2u);
    EXPECT_EQ(w.drawing()[0], DrawOp::filledBox(300, 540, 5160, 6780, 16709611));
    EXPECT_EQ(w.drawing()[1], DrawOp::box(300, 540, 5160, 6780, 128));
    const std::vector<DrawOp> d = items();
    // Six items give five operations, as the picture adds none.
    ASSERT_EQ(d.size(), 5u);
    // Filled boxes first, then the rest in item order.
    EXPECT_EQ(d[0], DrawOp::filledBox(530, 750, 760, 960, 12632256));
    // Places follow x = 300 + 23 * mm and y = 540 + 21 * mm: 1 gives 323, 195 gives 4785 and 124
    // gives 3144. This is item 1, drawn after the filled item 2.
    EXPECT_EQ(d[1], DrawOp::line(323, 3144, 4785, 3144, 0));
    EXPECT_EQ(d[2].text, "Piccolo");
    EXPECT_EQ(d[2].font.name, "small fonts");
    // Text is drawn at a third of its size, 6 points becoming 2 and 18 becoming 6. The tiny text
    // loses its Arial, while the larger one keeps its own font.
    EXPECT_EQ(d[2].font.size, 2);
    EXPECT_TRUE(d[2].font.bold);   // the window's own bold font
    EXPECT_FALSE(d[2].font.italic); // the item's italic is not shown
    EXPECT_EQ(d[3].font.name, "Times New Roman");
    EXPECT_EQ(d[3].font.size, 6);
    // The page's bounds are written into the grid.
    EXPECT_EQ(d[4], DrawOp::box(323, 561, 300 + 23 * 210, 540 + 21 * 297, 0));
    // The limits are applied to w.griglia itself, not just to the drawing: 0 became 1 here and 300
    // became 297 below, so a later save would store the new values.
    EXPECT_EQ(value(5, layouts::gridcol::x1), 1);
    EXPECT_EQ(value(5, layouts::gridcol::y2), 297);

    choose(2);
    // Positions in the drawing are not item numbers: the filled item 2 is entry 0 and the line,
    // item 1, is entry 1. Choosing another item gives the previous one its colour back.
    EXPECT_EQ(items()[0].color, forms::Color{255});
    EXPECT_EQ(items()[1].color, forms::Color{0});
    choose(1);
    EXPECT_EQ(items()[0].color, forms::Color{12632256});
    EXPECT_EQ(items()[1].color, forms::Color{255});
}

TEST_F(ZullyyTest, ThePictureDisplayFitsTheBox)
{
    Grid g;
    g.append({4, 100, 100, 40, 20, 0, 0, 0, 0}, bmp("piccolo.bmp", 40, 26));
    g.append({4, 100, 100, 40, 20, 0, 0, 0, 0}, bmp("largo.bmp", 202, 97));
    g.append({4, 100, 100, 40, 20, 0, 0, 0, 0}, root() + "/manca.bmp");
    g.append({4, 100, 100, 40, 20, 0, 0, 0, 0}, "  ");
    openWith(g);
    const std::vector<DrawOp> before = w.drawing();
    choose(1);
    EXPECT_TRUE(w.logo.visible());
    EXPECT_TRUE(w.picture2.visible());
    // A pixel counts as 15 twips, so 40 x 26 becomes 600 x 390, centred in a box of 1515 x 1455:
    // (1515 - 600) / 2 = 457.5 and (1455 - 390) / 2 = 532.5.
    EXPECT_EQ(w.logoPlace(), (LogoPlace{4740 + 457.5, 240 + 532.5, 600, 390, false}));
    EXPECT_EQ(w.drawing(), before); // a picture leaves the preview alone
    choose(2);
    // 202 x 97 pixels would take 3030 x 1455 twips, twice the width of the box, so both sides are
    // halved to 1515 x 727.5 and the picture is stretched.
    EXPECT_EQ(w.logoPlace(), (LogoPlace{4740, 240 + 363.5, 1515, 727.5, true}));
    EXPECT_TRUE(w.picture2.stretch());
    // A file that cannot be loaded keeps the picture there was.
    choose(3);
    EXPECT_EQ(w.picture2.picture().path, root() + "/largo.bmp");
    EXPECT_EQ(w.logoPlace(), (LogoPlace{4740, 240 + 363.5, 1515, 727.5, true}));
    choose(4);
    // A path of blanks counts as no picture and hides the display, unlike a missing file, which
    // leaves the last picture up.
    EXPECT_FALSE(w.picture2.visible());
}

TEST_F(ZullyyTest, ChoosingAnItemFillsItsFrame)
{
    Grid g;
    g.append({2, 1, 90, 35.5, 100, 255, 0, 0, 0});
    g.append({3, 10, 20, 0, 0, 65280, 12.5, 1, 0}, "   Totale  ", " Verdana ");
    openWith(g);
    choose(1);
    EXPECT_TRUE(w.rettangolo.visible());
    EXPECT_FALSE(w.nulla.visible());
    EXPECT_EQ(w.coord2[2].text(), "35.5");
    EXPECT_EQ(w.pieno.value(), forms::CheckBox::Unchecked);
    EXPECT_EQ(w.colore2.backColor(), forms::Color{255});
    EXPECT_TRUE(w.xelimina[5].visible());
    EXPECT_EQ(w.modoeditazione, 1);
    choose(2);
    EXPECT_FALSE(w.rettangolo.visible());
    // Blanks around the stored text and font name do not reach the frame.
    EXPECT_EQ(w.coord3[2].text(), "Totale");
    EXPECT_EQ(w.carattere.caption(), "Verdana");
    EXPECT_EQ(w.stiledimensione, "12.5");
    EXPECT_EQ(w.stilegrassetto, "1");
    EXPECT_EQ(w.selezionato, 2);
}

TEST_F(ZullyyTest, AddingConfirmingAndDeletingItems)
{
    openWith(fiveLines());
    // A new line after five items.
    w.command11[0].click();
    EXPECT_TRUE(w.linea.visible());
    // There is nothing to delete while the item is still being added, so the button is hidden.
    EXPECT_FALSE(w.xelimina[4].visible());
    const char* typed[] = {"10", "20", "200", "20"};
    for (int i = 0; i < 4; ++i)
        w.coord1[i].setText(typed[i]);
    w.xaggiungi[0].click();
    EXPECT_EQ(w.griglia.count(), 6);
    EXPECT_EQ(w.griglia.grigliavalori[6], (std::array<double, 9>{1, 10, 20, 200, 20, 0, 0, 0, 0}));
    EXPECT_EQ(listLines().back(), "006 Linea (X1= 10; Y1= 20; X2= 200; Y2= 20)");
    EXPECT_TRUE(w.nulla.visible());

    // Delete 3 of 6: the items behind move down.
    const auto fourth = w.griglia.grigliavalori[4];
    const auto sixth = w.griglia.grigliavalori[6];
    choose(3);
    w.xelimina[4].click();
    EXPECT_EQ(w.griglia.count(), 5);
    // fourth and sixth are copies taken before the deletion, so slot 3 is compared with what slot
    // 4 held then, not with what it holds now.
    EXPECT_EQ(w.griglia.grigliavalori[3], fourth);
    EXPECT_EQ(w.griglia.grigliavalori[5], sixth);
    // The slot freed by the shift is zeroed, so nothing of the old last item remains above the
    // count.
    EXPECT_EQ(w.griglia.grigliavalori[6], (std::array<double, 9>{}));
    EXPECT_EQ(listLines().size(), 5u);
    // Delete the last.
    const auto firstFour = w.griglia.grigliavalori;
    choose(5);
    w.xelimina[4].click();
    EXPECT_EQ(w.griglia.count(), 4);
    EXPECT_EQ(w.griglia.grigliavalori[4], firstFour[4]);
    EXPECT_EQ(w.griglia.grigliavalori[5], (std::array<double, 9>{}));

    // Delete does nothing while a frame adds an item.
    w.command11[0].click();
    w.xelimina[4].click();
    EXPECT_EQ(w.griglia.count(), 4);
    EXPECT_TRUE(w.linea.visible());
    w.xelimina[0].click(); // close
    EXPECT_TRUE(w.nulla.visible());
    EXPECT_EQ(w.griglia.count(), 4);
}

TEST_F(ZullyyTest, NewRectanglesAndTextsTakeTheFrameDefaults)
{
    openWith(Grid{});
    w.command11[1].click();
    w.xaggiungi[1].click();
    EXPECT_EQ(value(1, layouts::gridcol::size), 1); // filled unless the tick is cleared
    w.command11[2].click();
    // Reading the number stops at the comma, so this is stored as 12, not 12.5.
    w.coord3[0].setText("12,5");
    w.coord3[2].setText("Totale, \"euro\"");
    w.xaggiungi[2].click();
    // The empty Y1 is 0, which the preview raises to the page's first millimetre.
    EXPECT_EQ(w.griglia.grigliavalori[2], (std::array<double, 9>{3, 12, 1, 0, 0, 0, 9, 0, 0}));
    EXPECT_EQ(w.griglia.text(2, 0), "Totale, \"euro\"");
    EXPECT_EQ(w.griglia.text(2, 1), "Arial");
}

TEST_F(ZullyyTest, TheGridStaysWithinFiveHundredItems)
{
    Grid full;
    for (int i = 1; i <= 500; ++i)
        full.append({1, 1, 1, 2, 2, 0, 0, 0, 0});
    openWith(full);
    w.command11[0].click();
    w.xaggiungi[0].click();
    EXPECT_EQ(w.griglia.count(), 500);
    EXPECT_EQ(host.lastMessage().text,
              "La griglia contiene già 500 oggetti: non se ne possono aggiungere altri.");
    // The refusal leaves the frame open, so what the user typed is not lost.
    EXPECT_TRUE(w.linea.visible());

    // An item chosen before a clear lies above the count: confirm and delete are refused.
    openWith(fiveLines());
    choose(3);
    host.answerNext(MsgResult::Yes, "Confermi l'azzeramento di tutto il modulo?");
    w.bottone[4].click();
    EXPECT_EQ(w.griglia.count(), 0);
    EXPECT_TRUE(w.linea.visible()); // the open frame is not touched
    // Drops the question about clearing, so that the count at the end covers just the two
    // refusals.
    host.clearMessages();
    w.xelimina[4].click();
    EXPECT_EQ(w.griglia.count(), 0);
    EXPECT_EQ(host.lastMessage().text, "L'oggetto scelto non fa più parte della griglia.");
    w.xaggiungi[0].click();
    EXPECT_EQ(w.griglia, Grid{});
    EXPECT_EQ(host.messages().size(), 2u);
}

TEST_F(ZullyyTest, ClearingAsksFirst)
{
    openWith(fiveLines());
    host.answerNext(MsgResult::No, "Confermi l'azzeramento di tutto il modulo?");
    w.bottone[4].click();
    EXPECT_EQ(w.griglia, fiveLines());
    host.answerNext(MsgResult::Yes);
    w.bottone[4].click();
    EXPECT_EQ(w.griglia, Grid{});
    EXPECT_TRUE(listLines().empty());
}

TEST_F(ZullyyTest, MovingTheWholeGrid)
{
    Grid g;
    g.append({1, 1, 10, 50, 10, 0, 0, 0, 0});
    g.append({2, 10, 290, 20, 296, 0, 0, 0, 0});
    g.append({3, 209.5, 30, 0, 0, 0, 9, 0, 0}, "T", "Arial");
    g.append({1, 250, 40, 260, 40, 0, 0, 0, 0});
    g.append({4, 100, 100, 40, 20, 0, 0, 0, 0}, "logo.bmp");
    openWith(g);
    using namespace layouts;
    // Left twice: the first press gives 0 and 49, the preview raises 0 back to 1.
    w.Command1[4].click();
    EXPECT_EQ(value(1, gridcol::x1), 1);
    EXPECT_EQ(value(1, gridcol::x2), 49);
    w.Command1[4].click();
    EXPECT_EQ(value(1, gridcol::x1), 1);
    // Both ends move left but X1 is raised again, so each press against the edge shortens the
    // line: 1 to 50, then 1 to 49, then 1 to 48.
    EXPECT_EQ(value(1, gridcol::x2), 48);
    // Down twice.
    w.Command1[6].click();
    w.Command1[6].click();
    EXPECT_EQ(value(2, gridcol::y1), 292);
    // Y2 goes from 296 to 297 and stays at the last millimetre, while Y1 still moves from 291 to
    // 292.
    EXPECT_EQ(value(2, gridcol::y2), 297);
    // Writes the original grid again, so the next moves do not start from the shifted coordinates.
    openWith(g);
    // Right: texts move their corner only, up to the page's edge.
    w.Command1[7].click();
    // 209.5 + 1 would be 210.5, which is held at the page width of 210.
    EXPECT_EQ(value(3, gridcol::x1), 210);
    // The 250 was already brought back to 210 when the window opened, so the press has no room
    // left.
    EXPECT_EQ(value(4, gridcol::x1), 210);
    // Pictures never move.
    w.Command1[5].click();
    EXPECT_EQ(w.griglia.grigliavalori[5], (std::array<double, 9>{4, 100, 100, 40, 20, 0, 0, 0, 0}));
}

TEST_F(ZullyyTest, BoxesAreCheckedWhenTheyLoseTheFocus)
{
    openWith(fiveLines());
    struct Case
    {
        int frame, box;
        const char* typed;
        const char* shown;
    };
    // The rule depends on the box. A first corner below 0 becomes 0; a line's X2 is capped at 210
    // and its Y2 at 297, yet X2 may stay at -3; the last two boxes of a picture are at least 1,
    // even when left empty. A text within the limits, such as 12,5, stays as typed.
    const Case cases[] = {
        {0, 1, "-3", "0"},  {0, 2, "-3", "-3"},    {0, 2, "250", "210"}, {0, 3, "300", "297"},
        {1, 0, "-1", "0"},  {2, 1, "-3", "0"},     {2, 0, "12,5", "12,5"}, {3, 2, "", "1"},
        {3, 3, ".5", "1"},  {3, 0, "", ""},         {3, 2, "40", "40"},
    };
    forms::ControlArray<forms::TextBox>* boxes[] = {&w.coord1, &w.coord2, &w.coord3, &w.coord4};
    for (const Case& c : cases) {
        w.command11[c.frame].click();
        forms::TextBox& box = (*boxes[c.frame])[c.box];
        // The box must hold the focus before the text is set, because losing it to a neighbour is
        // what starts the check.
        box.userFocus();
        box.setText(c.typed);
        (*boxes[c.frame])[c.box == 0 ? 1 : 0].userFocus();
        EXPECT_EQ(box.text(), c.shown) << c.frame << "/" << c.box << " " << c.typed;
        // Closes the frame without adding an item, so the next case starts from the same five
        // lines.
        w.xelimina[c.frame].click();
    }
}

TEST_F(ZullyyTest, DefaultGridsAskTheirQuestions)
{
    openWith(fiveLines());
    // A No here ends the matter: the question about the withholding tax follows only a Yes, so a
    // single answer is queued.
    host.answerNext(MsgResult::No, "Confermi l'impostazione del modulo di default della fattura?");
    w.bottone[2].click();
    EXPECT_EQ(w.griglia, fiveLines());
    host.answerNext(MsgResult::Yes);
    host.answerNext(MsgResult::Yes, "Desideri impostare un modulo fattura con spazio per "
                                    "l'esposizione della ritenuta d'acconto?");
    w.bottone[2].click();
    EXPECT_EQ(w.griglia.count(), 44);
    EXPECT_EQ(w.griglia, *layouts::defaultGrid(1, true));
    EXPECT_EQ(w.List1.listCount(), 44);

    // The receipt asks once; its grid is the invoice's but for items 3 and 38.
    openWith(fiveLines(), 2);
    host.answerNext(MsgResult::Yes, "Confermi l'impostazione del modulo di default della ricevuta?");
    w.bottone[2].click();
    const Grid invoice = *layouts::defaultGrid(1);
    for (int i = 1; i <= 38; ++i) {
        EXPECT_EQ(w.griglia.grigliavalori[size_t(i)], invoice.grigliavalori[size_t(i)]) << i;
        // Comparing the two truth values demands that the texts of items 3 and 38 differ, as well
        // as that the others match.
        EXPECT_EQ(w.griglia.text(i, 0) == invoice.text(i, 0), i != 3 && i != 38) << i;
    }
    EXPECT_EQ(w.griglia.text(3, 0), "Ricevuta numero");

    // After an installation on opening the next one asks again.
    w.open(6);
    host.answerNext(MsgResult::No,
                    "Confermi l'impostazione del modulo di default dell'ordine clienti?");
    w.bottone[2].click();
    // Kind 6 has no file, so its default was installed at the opening. The No keeps that grid
    // rather than emptying it.
    EXPECT_EQ(w.griglia.text(19, 0), "Descrizione");
}

TEST_F(ZullyyTest, TheWindowWritesItsNumberForm)
{
    Grid g;
    for (int i = 1; i <= 33; ++i)
        g.append({1, 12.5, 0.5 + i, 100, 20, 16777215, 0, 0, 0});
    // Replaces an item already appended, so the count stays 33.
    g.grigliavalori[33] = {3, 10, 20, 0, 0, 0, 6, 0, 0};
    g.grigliatesti[33] = {"Totale, \"lordo\", euro", "Arial"};
    g.grigliavalori[32][4] = -0.25;
    openWith(g);
    ASSERT_TRUE(w.scrivigriglia());
    const std::vector<std::string> lines = readText(companyFile("ambrelo.lkf"));
    // One count line and 500 slots of 11 lines, two texts and nine values each: 1 + 500 * 11 =
    // 5501, however few items are in use.
    ASSERT_EQ(lines.size(), 5501u);
    EXPECT_EQ(lines[0], " 33 ");
    const std::vector<std::string> first(lines.begin() + 1, lines.begin() + 12);
    EXPECT_EQ(first, (std::vector<std::string>{"", "", "1", "12.5", "1.5", "100", "20",
                                               "16777215", "0", "0", "0"}));
    EXPECT_EQ(lines[1 + 31 * 11 + 6], "-.25");
    // A text has a line to itself, so its commas and quotes are written as they are.
    EXPECT_EQ(lines[1 + 32 * 11], "Totale, \"lordo\", euro");
    const std::vector<std::string> item34(lines.begin() + 1 + 33 * 11, lines.begin() + 1 + 34 * 11);
    EXPECT_EQ(item34, (std::vector<std::string>{"", "", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(lines.back(), "0");
    // Checked on the raw bytes because the line ending, CR LF, is part of the format.
    EXPECT_EQ(readBytes(companyFile("ambrelo.lkf")).substr(0, 6), " 33 \r\n");
    w.open(1);
    EXPECT_EQ(w.griglia, g);
    // The layout editor's whole numbers read back to the same values.
    Grid whole = fiveLines();
    whole.grigliavalori[2][4] = -7;
    writeGridFile(whole, 1, NumberForm::Editor);
    // The editor's form leaves a blank after the number. This is Y2 of item 2, one slot of 11
    // lines further than item 1.
    EXPECT_EQ(readText(companyFile("ambrelo.lkf"))[1 + 11 + 6], "-7 ");
    w.open(1);
    EXPECT_EQ(w.griglia, whole);
}

TEST_F(ZullyyTest, SavingExitingAndLosingTheFocus)
{
    openWith(fiveLines());
    host.answerNext(MsgResult::Yes);
    w.bottone[4].click(); // clear
    host.answerNext(MsgResult::No, "Uscire senza salvare le modifiche");
    w.bottone[0].click();
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.griglia.count(), 0);
    host.answerNext(MsgResult::Yes);
    w.bottone[0].click();
    EXPECT_FALSE(w.loaded());
    // The clearing took place in memory alone, so the file still holds the five lines.
    EXPECT_EQ(layouts::readGrid(companyFile("ambrelo.lkf")).grid, fiveLines());

    // A save that fails says so and keeps the window open with its changes.
    main.azienda = 7; // no such company folder
    // The window keeps the company it was opened on, so the number has to be set before this call.
    w.open(1);
    host.answerNext(MsgResult::Yes);
    w.bottone[4].click();
    // Removes the question about clearing, so that the single message counted below is the one of
    // the failed save.
    host.clearMessages();
    w.bottone[1].click();
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.griglia.count(), 0);
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.lastMessage().text.find("ambrelo.lkf"), std::string::npos);
    main.azienda = 0;

    // Another window of the program becoming active closes the window unsaved.
    w.open(1);
    const auto made = app.make<forms::Form>(app, "altra", forms::Rect{0, 0, 3000, 2000});
    forms::Form& other = *made;
    other.show();
    EXPECT_FALSE(w.loaded());
}

TEST_F(ZullyyTest, ChoosersSetTheFrameAndCancelKeepsIt)
{
    openWith(fiveLines());
    w.command11[2].click();
    host.answerColor(0x00FF00);
    w.xsfoglia[2].click();
    EXPECT_EQ(w.colore3.backColor(), forms::Color{0x00FF00});
    host.cancelNextDialog();
    w.xsfoglia[2].click();
    EXPECT_EQ(w.colore3.backColor(), forms::Color{0x00FF00});
    forms::FontChoice f;
    f.font.name = "Courier New";
    f.font.size = 14;
    f.font.bold = true;
    host.answerFont(f);
    w.sfoglia2.click();
    EXPECT_EQ(w.carattere.caption(), "Courier New");
    EXPECT_EQ(w.stiledimensione, "14");
    EXPECT_EQ(w.stilegrassetto, "1");
    EXPECT_EQ(w.stilecorsivo, "0");
    w.xaggiungi[2].click();
    // X1 and Y1 were left empty, which counts as 0, and the preview raised them to 1. The chosen
    // colour, size and bold go to columns 5, 6 and 7.
    EXPECT_EQ(w.griglia.grigliavalori[6], (std::array<double, 9>{3, 1, 1, 0, 0, 0x00FF00, 14, 1, 0}));
    EXPECT_EQ(w.griglia.text(6, 1), "Courier New");

    // Picture files: a name holding JPG or BMP, without a pattern.
    w.command11[3].click();
    const std::string logo = bmp("logo.bmp", 40, 26);
    struct Case
    {
        std::string chosen;
        std::string shown;
    };
    // The order matters: the first case sets the name and the three refused ones must keep it.
    // "logo.jpeg" does not contain "jpg", and the fourth has the right extensions but is a
    // pattern. The last is accepted with its blanks trimmed, although no such file was created.
    const Case cases[] = {{logo, logo}, {root() + "/logo.gif", logo},
                          {root() + "/logo.jpeg", logo}, {"*.bmp; *.jpg", logo},
                          {"  " + root() + "/foto.jpg ", root() + "/foto.jpg"}};
    for (const Case& c : cases) {
        host.answerFile(c.chosen);
        w.sfoglia3.click();
        EXPECT_EQ(w.nomefile.caption(), c.shown) << c.chosen;
    }
}

TEST_F(ZullyyTest, TheTestPrintPrintsTheGridOnce)
{
    Grid g;
    g.append({1, 1, 124, 195, 124, 255, 0, 0, 0});
    g.append({4, 10, 20, 40, 20, 0, 0, 0, 0}, root() + "/manca.bmp"); // skipped
    g.append({3, 10, 20, 0, 0, 0, 1, 1, 0}, "Totale", "Arial");
    openWith(g);
    host.answerNext(MsgResult::No, "Iniziare la stampa?");
    w.bottone[3].click();
    EXPECT_TRUE(host.printJobs().empty());
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    w.bottone[3].click();
    ASSERT_EQ(host.printJobs().size(), 1u);
    ASSERT_EQ(host.printJobs()[0].pages.size(), 1u);
    std::vector<forms::LineOp> lines;
    std::vector<forms::TextOp> texts;
    for (const forms::PrintOp& op : host.printJobs()[0].pages[0].ops) {
        if (const auto* l = std::get_if<forms::LineOp>(&op))
            lines.push_back(*l);
        if (const auto* t = std::get_if<forms::TextOp>(&op))
            texts.push_back(*t);
        // The picture whose file is missing is passed over, and the items after it are still
        // printed.
        EXPECT_FALSE(std::holds_alternative<forms::PictureOp>(op));
    }
    ASSERT_EQ(lines.size(), 1u);
    // Print uses real millimetres, not the preview's scale: 124 * 1440 / 25.4 is about 7030 twips.
    EXPECT_NEAR(lines[0].y1, 124 * 1440 / 25.4, 0.5);
    EXPECT_EQ(lines[0].color, forms::Color{255});
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Totale");
    EXPECT_EQ(texts[0].font.size, 2); // at least 2 points
    EXPECT_TRUE(texts[0].font.bold);
    // The printer belongs to the application, not to the window, so the unit it is left in matters
    // to whatever prints next.
    EXPECT_EQ(app.printer().scaleMode(), forms::ScaleMode::Twips);
}

} // namespace
// The grid window holds the company from its load until it closes: a restore or a reset of
// any desk cannot start under it, and while one runs the window opens nothing.
TEST_F(ZullyyTest, TheGridWindowHoldsTheCompanyWhileOpen)
{
    // Opening and closing are passed as callables so that the helper decides when they run. The
    // last one names its return type because a plain lambda would return the window by value
    // instead of a reference to it.
    amb::tables::testing::expectWindowsHoldTheCompany(
        host, install(), 0,
        {{"zullyy", [&] { w.open(1); }, [&] { w.unload(); }, [&]() -> forms::Form& { return w; }}});
}

} // namespace amb::grids

namespace amb::grids {
namespace {

// Opened on 000, the window saves into 000's grid file when 001 is chosen in the main window
// meanwhile, and leaves 001's alone.
TEST_F(ZullyyTest, TheWindowSavesIntoTheCompanyItOpenedOn)
{
    installation().addCompany(1, "ALTRA AZIENDA");
    openWith(fiveLines());
    // Changing the field directly keeps the grid window open, whereas activating another window
    // would close it unsaved.
    main.azienda = 1;
    host.answerNext(MsgResult::Yes);
    w.bottone[4].click(); // clear
    w.bottone[1].click();
    EXPECT_EQ(layouts::readGrid(companyFile("ambrelo.lkf")).grid, Grid{});
    // Company 001 starts without a grid file, so its absence shows that the save went to 000
    // alone.
    EXPECT_FALSE(std::filesystem::exists(companyFile("ambrelo.lkf", 1)));
}

} // namespace
} // namespace amb::grids
