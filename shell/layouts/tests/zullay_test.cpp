/*
 * Drives the layout editor through a headless host, by clicks, keys and dialog answers, then looks
 * at the window, the company's files and the recorded print jobs. The fixture holds one window,
 * which a test may open several times; answers to dialogs and questions are queued before the
 * click that raises them, since that click runs the whole dialog. Files written before open() are
 * what the window reads, and edits stay in w.campo until "Conferma" (bottone[1]) writes them. One
 * plain test works on a Layout directly, with no window.
 */
#include "common/layouts/default_grids.h"
#include "common/layouts/grid_file.h"
#include "common/layouts/layout_file.h"
#include "platform/forms/forms.h"
#include "platform/testing/fixture.h"
#include "platform/testing/close_box_check.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"
#include "common/layouts/default_positions.h"
#include "shell/layouts/zullay.h"
#include "shell/tables/main_window.h"

#include "shell/tables/testing/company_hold_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <variant>
#include <vector>

namespace amb::layouts {
namespace {

class ZullayTest : public ambtest::InstallationTest
{
protected:
    // Plain messages are acknowledged by themselves, so a test that must prove nothing was asked
    // has to count host.messages() rather than wait for a dialog.
    ZullayTest()
    {
        app.start();
        host.setAutoAcknowledge(true);
    }
    // Zullay::open unloads a window still loaded before it shows the new kind, so a test may call
    // this again without closing first; unconfirmed edits are then lost.
    Zullay& open(int kind)
    {
        w.open(kind);
        return w;
    }
    // Clicks a cell of the field list, as the person does.
    void clickCell(int row, int col) { w.elenco.userClickCell(row, col); }
    // Returns a reference into the live layout, not a copy: horizontal digits first, vertical
    // digits last for an ordinary field.
    const std::string& position(int record) { return w.campo.record(record)[layoutval::position]; }
    // The texts of the last print job, each with where it went (twips).
    std::vector<forms::TextOp> printedTexts()
    {
        std::vector<forms::TextOp> out;
        // With no job at all the result is empty, so a size check fails cleanly instead of back()
        // being called on an empty list.
        if (host.printJobs().empty())
            return out;
        // Just the newest job is read, which lets one test print several times and check each
        // print in turn.
        for (const forms::PrintPage& page : host.printJobs().back().pages)
            for (const forms::PrintOp& op : page.ops)
                if (const auto* t = std::get_if<forms::TextOp>(&op))
                    out.push_back(*t);
        return out;
    }

    // The order of these members matters: app is built on host, main on app and w on main, and
    // destruction runs the other way, so the window goes first.
    ambtest::HeadlessHost host;
    forms::Application app{host};
    amb::tables::StandaloneMainWindow main{app, install()};
    Zullay w{main};
};

TEST_F(ZullayTest, OpeningWithoutAGridFileWritesTheDefaultGridAndListsTheFields)
{
    // With no file on disk, Form_Load takes the default grid and writes it at once, while the
    // default layout stays in memory.
    open(1);
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.caption(), "Impostazione modulo fattura");
    const GridRead grid = readGrid(companyFile("ambrelo.lkf"));
    ASSERT_TRUE(grid.complete);
    EXPECT_EQ(grid.grid, *defaultGrid(1));
    EXPECT_EQ(readText(companyFile("ambrelo.lkf")).front(), " 38 ");
    EXPECT_EQ(w.elenco.textMatrix(0, 0), "Campo da stampare");
    EXPECT_EQ(w.elenco.textMatrix(0, 4), "Colore");
    // The last row of an invoice: 84 fields, two records for the rows area (85 and 86) and 9
    // columns make 95, so row 96 must be blank.
    EXPECT_EQ(w.elenco.textMatrix(95, 0), "Aliquota iva");
    EXPECT_EQ(w.elenco.textMatrix(96, 0), "");
    EXPECT_EQ(w.elenco.textMatrix(1, 1), "000");
    EXPECT_EQ(w.elenco.textMatrix(1, 3), "Arial (9)");
    // Record 85 belongs to the rows area, which has just a vertical value: column 2 is filled and
    // the colour is not touched, hence the " 0" expected below.
    EXPECT_EQ(w.elenco.textMatrix(85, 2), "000");
    // Colour 0 of a field becomes "1" when the list is filled.
    EXPECT_EQ(w.campo.record(1)[layoutval::colour], "1");
    EXPECT_EQ(w.campo.record(85)[layoutval::colour], " 0");
    // Nothing but the grid was written.
    EXPECT_FALSE(exists(companyFile("ambrelo.lyf")));
}

TEST_F(ZullayTest, TheWindowIsLaidOutForEveryKind)
{
    // Kinds 4 and 8 are left out: layoutCaption has no caption of their own for them.
    for (int kind : {1, 2, 3, 5, 6, 7, 9, 10}) {
        SCOPED_TRACE(kind);
        open(kind);
        EXPECT_EQ(w.caption(), layoutCaption(kind));
        EXPECT_EQ(ambtest::layoutFaults(w), std::vector<std::string>{});
        clickCell(3, 1); // the edit box over a cell
        EXPECT_EQ(ambtest::layoutFaults(w), std::vector<std::string>{});
        // "Annulla" unloads the window without a question, so the next kind starts from a fresh
        // load.
        w.bottone[0].click();
    }
}

TEST_F(ZullayTest, AReadableGridIsLeftAloneAndAnUnreadableOneIsKeptAside)
{
    Grid mine;
    mine.append({1, 1, 1, 100, 1, 0, 0, 0, 0});
    vb::Err err;
    ASSERT_TRUE(writeGrid(err, companyFile("ambrelo.lkb"), mine, NumberForm::Window));
    const std::string before = readBytes(companyFile("ambrelo.lkb"));
    open(5);
    // Compared byte for byte: writing the same values back in another number form would count as a
    // change too.
    EXPECT_EQ(readBytes(companyFile("ambrelo.lkb")), before);
    EXPECT_EQ(w.griglia, mine);
    w.bottone[0].click();

    // These two lines do not make a complete grid, so leggigriglia returns false and
    // grigliadefault has to move the file aside before it writes the default one.
    writeText(companyFile("ambrelo.lkv"), {" 3 ", "Totale"});
    open(7);
    EXPECT_EQ(w.griglia, *defaultGrid(7));
    EXPECT_TRUE(readGrid(companyFile("ambrelo.lkv")).complete);
    bool keptAside = false;
    // Just the start of the name is compared, as the ending depends on the working date. The old
    // content must be found there unchanged.
    for (const auto& e : std::filesystem::directory_iterator(install().companyFolder(0)))
        if (e.path().filename().string().rfind("ambrelo.lkv-illeggibile-", 0) == 0)
            keptAside = readText(e.path().string()) == std::vector<std::string>{" 3 ", "Totale"};
    EXPECT_TRUE(keptAside);
}

TEST_F(ZullayTest, TheEditBoxChangesThreeDigitsOfThePosition)
{
    // The counts 84 and 9 are those of an invoice, the kind opened below.
    Layout l = defaultLayout(84, 9);
    // Horizontal 012 and vertical 045 share one six-digit text, so an edit of one half must leave
    // the other alone.
    l.record(3)[layoutval::position] = "012045";
    // A rows-area record with its value written once, as against the doubled form with a slash
    // that the window stores.
    l.record(86)[layoutval::position] = "235";
    vb::Err err;
    ASSERT_TRUE(writeLayout(err, companyFile("ambrelo.lyf"), l));
    open(1);

    clickCell(3, 2);
    ASSERT_TRUE(w.dato.visible());
    EXPECT_EQ(w.dato.text(), "045");
    w.dato.setText("7");
    // Column 2 replaces the last three digits: "012" is kept and 7 is padded to "007".
    EXPECT_EQ(position(3), "012007");
    EXPECT_EQ(w.elenco.textMatrix(3, 2), "007");
    w.dato.setText("abc");
    // Text that is no number reads as 0, so the half being edited becomes "000" instead of keeping
    // its former value.
    EXPECT_EQ(position(3), "012000");

    // Enter after the horizontal value opens the vertical one; Enter there only closes.
    clickCell(3, 1);
    w.dato.setText("5");
    w.dato.pressKey(forms::Key::Enter);
    // Column 1 replaces the first three digits and keeps the rest, here the "000" left by the step
    // before.
    EXPECT_EQ(position(3), "005000");
    ASSERT_TRUE(w.dato.visible());
    w.dato.setText("99");
    w.dato.pressKey(forms::Key::Enter);
    // After the vertical value there is no further column to move to, so Enter hides the box.
    EXPECT_FALSE(w.dato.visible());
    EXPECT_EQ(position(3), "005099");

    // A rows-area row opened and left as it was stores the value twice.
    clickCell(86, 2);
    w.dato.pressKey(forms::Key::Enter);
    EXPECT_EQ(position(86), "235/235");

    // Below the last field nothing changes.
    const Layout before = w.campo;
    // Row 97 lies past the last catalogue entry, 95, so elenco_Click returns before it opens a box
    // or a dialog.
    clickCell(97, 1);
    EXPECT_FALSE(w.dato.visible());
    EXPECT_EQ(w.campo, before);
}

TEST_F(ZullayTest, FontAndColourDialogsChangeTheRecordAndCancellingChangesNothing)
{
    open(1);
    // The answer has to be queued first, because the click on column 3 opens the font dialog and
    // uses it before returning.
    host.answerFont({{"Courier New", 12, true, false}, 0});
    clickCell(18, 3);
    EXPECT_EQ(w.campo.record(18)[layoutval::font], "Courier New");
    EXPECT_EQ(w.campo.record(18)[layoutval::size], "12");
    EXPECT_EQ(w.campo.record(18)[layoutval::bold], "1");
    EXPECT_EQ(w.elenco.textMatrix(18, 3), "Courier New (12)");

    host.answerColor(0);
    clickCell(18, 4);
    // The chosen 0 is stored as it is, with the blank that vb::str puts before a number that is
    // not negative; just the cell is painted with 1.
    EXPECT_EQ(w.campo.record(18)[layoutval::colour], " 0");
    EXPECT_EQ(w.elenco.cellBackColorAt(18, 4), 1u);
    host.answerColor(255);
    clickCell(19, 4);
    // The blank before the number stays in a colour, whereas the font size above is trimmed to
    // "12".
    EXPECT_EQ(w.campo.record(19)[layoutval::colour], " 255");

    // A full copy of the layout, so that a change to any record would be noticed, not just to the
    // one clicked.
    const Layout before = w.campo;
    host.cancelNextDialog();
    clickCell(20, 4);
    host.cancelNextDialog();
    clickCell(20, 3);
    EXPECT_EQ(w.campo, before);
}

TEST_F(ZullayTest, ConfirmWritesTheFilesCancelLeavesThemAndAFailedWriteKeepsTheWindow)
{
    open(3);
    w.bianca.click();
    w.Text2[0].setText("Parcella");
    w.Text2[1].setText("Riga uno\r\nRiga due");
    // The cancelled round makes the same edits as the confirmed one below, so the missing files
    // can be put down to the button alone.
    w.bottone[0].click();
    EXPECT_FALSE(exists(companyFile("ambrelo.lyp")));
    EXPECT_FALSE(exists(companyFile("ambrelo.lxp")));

    open(3);
    w.bianca.click();
    w.Text2[0].setText("Parcella");
    w.Text2[1].setText("Riga uno\r\nRiga due");
    w.bottone[1].click();
    EXPECT_FALSE(w.loaded());
    // The grid mark has no field of its own in the file: it is kept as the position "1" of record
    // 99.
    EXPECT_EQ(readLayout(companyFile("ambrelo.lyp")).layout.record(99)[layoutval::position], "1");
    // The subject is the first line of the file and the body follows, split at its line breaks.
    EXPECT_EQ(readText(companyFile("ambrelo.lxp")),
              (std::vector<std::string>{"Parcella", "Riga uno", "Riga due"}));
    open(3);
    EXPECT_EQ(w.bianca.value(), forms::CheckBox::Checked);
    EXPECT_EQ(w.Text2[0].text(), "Parcella");

    std::filesystem::remove(companyFile("ambrelo.lxp"));
    // A folder under the file's name makes writing the mail text fail. scrivilayout writes the
    // layout before it, so the message must name this second file and not the layout.
    std::filesystem::create_directories(companyFile("ambrelo.lxp"));
    w.bottone[1].click();
    EXPECT_TRUE(w.loaded());
    EXPECT_NE(host.lastMessage().text.find("ambrelo.lxp"), std::string::npos);
}

// The close box drops the changes as "Annulla" does, asking first while they were changed and
// not confirmed (a position typed, a font chosen, the grid mark, the mail text): No keeps the
// window with the change, Yes leaves the files as they were; the next opening starts from the
// files and closes unasked.
TEST_F(ZullayTest, TheCloseBoxAsksBeforeItDropsChangedLayoutOrMailText)
{
    // Each change runs on a freshly opened invoice. Between them they cover both things the close
    // box compares: the layout records and the typed mail text.
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"position typed",
         [&] {
             clickCell(3, 1);
             w.dato.setText("12");
         }},
        {"font chosen",
         [&] {
             host.answerFont({{"Courier New", 12, true, false}, 0});
             clickCell(18, 3);
         }},
        {"grid mark", [&] { w.bianca.click(); }},
        {"mail text", [&] { w.Text2[1].setText("Riga uno"); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        open(1);
        change();
        // The state right after the change, which must still be there when the question is
        // answered with No.
        const Layout changed = w.campo;
        const std::string text = w.Text2[1].text();
        EXPECT_EQ(ambtest::changedCloseBoxFaults(
                      w, host, [&] { return w.campo == changed && w.Text2[1].text() == text; }),
                  std::vector<std::string>{});
        EXPECT_FALSE(exists(companyFile("ambrelo.lyf")));
        EXPECT_FALSE(exists(companyFile("ambrelo.lxf")));

        open(1);
        clickCell(5, 0); // a field's name: nothing changes
        // The messages are counted because a question could be answered by the host unnoticed; an
        // equal count shows that none was raised.
        const size_t before = host.messages().size();
        EXPECT_TRUE(w.userClose());
        EXPECT_EQ(host.messages().size(), before) << "opened afresh, closed unasked";
    }
}

TEST_F(ZullayTest, ResetAndDefaultPositionsWorkInMemory)
{
    open(1);
    // Set directly in the layout, past the font dialog: the reset must restore records whichever
    // way they were changed.
    w.campo.record(10)[layoutval::font] = "Courier New";
    w.campo.record(10)[layoutval::size] = "14";
    w.bianca.click();
    host.answerNext(forms::MsgResult::Yes, "Confermi?");
    w.bottone[2].click();
    // The mark is cleared because the reset also covers the record that holds it, and filling the
    // list sets the box from that record.
    EXPECT_EQ(w.bianca.value(), forms::CheckBox::Unchecked);
    EXPECT_EQ(w.campo.record(10)[layoutval::font], "Arial");
    EXPECT_EQ(w.campo.record(10)[layoutval::size], "9");
    // The rows-area record takes three digits after a reset, as it holds a single value.
    EXPECT_EQ(position(85), "000");

    // Two answers in the order of the questions: first the general confirmation, then the one on
    // withholding, which is asked for kind 1 alone.
    host.answerNext(forms::MsgResult::Yes);
    host.answerNext(forms::MsgResult::Yes, "Desideri impostare un modulo fattura con spazio per "
                                           "l'esposizione della ritenuta d'acconto?");
    w.bottone[3].click();
    EXPECT_EQ(position(80), "190250");
    EXPECT_EQ(position(69), "065265");
    // Column 2 shows the last three digits of "190250", so the list was filled again after the
    // positions were calculated.
    EXPECT_EQ(w.elenco.textMatrix(80, 2), "250");
    EXPECT_FALSE(exists(companyFile("ambrelo.lyf")));
}

TEST(DefaultPositions, KindsAndTheWithholdingChoice)
{
    // One document kind, the answer on withholding, and a sample of record numbers with the
    // position each must get.
    struct Case
    {
        int kind;
        bool withholding;
        std::vector<std::pair<int, std::string>> positions;
    };
    // Positions are millimetres. With withholding, record 80 rises from 262 to 250 and record 71
    // takes the place at 190, 262 that record 80 has without it.
    const Case cases[] = {
        {2, false, {{80, "190262"}, {69, "000000"}, {71, "000000"}, {85, "128"}, {93, "190"},
                    {1, "001005"}, {7, "031020"}, {23, "080095"}, {87, "000000"}}},
        {1, true, {{80, "190250"}, {69, "065265"}, {70, "115265"}, {71, "190262"}}},
        {3, false, {{75, "190252"}, {76, "190267"}, {66, "002265"}, {80, "128"}, {86, "190"}}},
        {9, false, {{76, "190267"}, {24, "000000"}, {58, "000000"}, {82, "002"}}},
        {5, false, {{29, "015070"}, {55, "185"}, {52, "235"}, {4, "000000"}}},
        {6, false, {{76, "190"}, {77, "162"}, {40, "130095"}}},
        {10, false, {{74, "190"}, {71, "042"}, {76, "000000"}, {18, "110055"}}},
        {7, false, {{65, "190265"}, {78, "161"}, {69, "128"}, {70, "235"}}},
    };
    for (const Case& c : cases) {
        Layout l = defaultLayout(1, 1);
        // Record 30 is placed by none of these kinds, so its position must be zeroed while its
        // font stays.
        l.record(30) = {"123123", "11", "Verdana", "1", "1", " 255"};
        l.record(printGridRecord)[layoutval::position] = "1";
        // Record 97 holds a text that is no position, which shows that the calculation does not
        // reach that far.
        l.record(97)[layoutval::position] = "keep";
        coordinatedefault(l, c.kind, c.withholding);
        for (const auto& [field, want] : c.positions)
            EXPECT_EQ(l.record(field)[layoutval::position], want) << c.kind << " " << field;
        EXPECT_EQ(l.record(30)[layoutval::position], "000000") << c.kind;
        EXPECT_EQ(l.record(30)[layoutval::font], "Verdana") << c.kind;
        EXPECT_EQ(l.record(printGridRecord)[layoutval::position], "1") << c.kind;
        EXPECT_EQ(l.record(97)[layoutval::position], "keep") << c.kind;
        // A second run over the result must change nothing: the positions do not depend on those
        // already there.
        Layout again = l;
        coordinatedefault(again, c.kind, c.withholding);
        EXPECT_EQ(again, l) << c.kind;
    }
    Layout fee = defaultLayout(79, 5);
    coordinatedefault(fee, 3, false);
    // For the fee note the calculation also sets a font size: record 75 goes to 10 while its
    // neighbour 74 keeps the default 9.
    EXPECT_EQ(fee.record(75)[layoutval::size], "10");
    EXPECT_EQ(fee.record(74)[layoutval::size], "9");
    Layout plain = defaultLayout(84, 9);
    Layout receipt = plain;
    coordinatedefault(plain, 1, false);
    coordinatedefault(receipt, 2, false);
    // Without withholding an invoice and a fiscal receipt get the same records throughout, so one
    // form serves both.
    EXPECT_EQ(plain, receipt);
}

TEST_F(ZullayTest, TheSamplePrintsEachPlacedNumberAndTheGridFirstWhenTicked)
{
    Layout l = defaultLayout(84, 9);
    // 10 mm across and 20 mm down. A twip is 1/1440 inch, so 10 mm is about 567 twips and 20 mm
    // about 1134.
    l.record(1)[layoutval::position] = "010020";
    l.record(2)[layoutval::position] = "000020"; // no horizontal value: not printed
    // The rows area starts 128 mm down. With column 2 at 30 mm across, the number is expected 2 mm
    // further in each way, at 32 and 130.
    l.record(85)[layoutval::position] = "128";
    l.record(88)[layoutval::position] = "030/030";
    vb::Err err;
    ASSERT_TRUE(writeLayout(err, companyFile("ambrelo.lyf"), l));
    open(1);
    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    w.bottone[5].click();
    std::vector<forms::TextOp> texts = printedTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "1");
    EXPECT_NEAR(texts[0].x, 10 * 1440 / 25.4, 1);
    EXPECT_NEAR(texts[0].y, 20 * 1440 / 25.4, 1);
    // A column prints its number within the rows area, not its record number, 88.
    EXPECT_EQ(texts[1].text, "2"); // column 2 of the rows area, 2 mm inside its corner
    EXPECT_NEAR(texts[1].x, 32 * 1440 / 25.4, 1);
    EXPECT_NEAR(texts[1].y, 130 * 1440 / 25.4, 1);

    // The tick is not confirmed, so the sample must follow the layout in the window and not the
    // one on disk.
    w.bianca.click();
    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    w.bottone[5].click();
    texts = printedTexts();
    ASSERT_GT(texts.size(), 2u);
    EXPECT_EQ(texts.front().text, "Spett.");
    EXPECT_EQ(texts.back().text, "2");

    // A grid saved meanwhile by the grid window is the one printed.
    Grid saved;
    saved.append({3, 50, 50, 0, 0, 0, 9, 0, 0}, "Nuova griglia", "Arial");
    ASSERT_TRUE(writeGrid(err, companyFile("ambrelo.lkf"), saved, NumberForm::Window));
    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    w.bottone[5].click();
    texts = printedTexts();
    // One text from the saved grid plus the same two numbers: the grid is read again for each
    // print, and the default one loaded at opening is not used.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts.front().text, "Nuova griglia");
}

TEST_F(ZullayTest, AGridPictureIsPlacedAtItsOwnSizeWithLightGreyBlank)
{
    // A BMP of 40 x 20 pixels: only its header counts here.
    std::string bmp(54, '\0');
    // The standard BMP header has the width at byte 18 and the height at byte 22; both fit in one
    // byte here, and no pixels follow.
    bmp[0] = 'B';
    bmp[1] = 'M';
    bmp[14] = 40;
    bmp[18] = 40;
    bmp[22] = 20;
    writeBytes(root() + "/logo.bmp", bmp);
    Grid g;
    // Placed 10 mm across and 20 mm down. The 50 and 20 after that must not stretch the picture,
    // as the sizes checked below show.
    g.append({4, 10, 20, 50, 20, 0, 0, 0, 0}, root() + "/logo.bmp");
    g.append({4, 0, 20, 50, 20, 0, 0, 0, 0}, root() + "/logo.bmp"); // x 0: not printed
    g.append({4, 10, 20, 50, 20, 0, 0, 0, 0}, root() + "/manca.bmp"); // cannot be read
    g.append({4, 10, 20, 50, 20, 0, 0, 0, 0}, "  ");
    vb::Err err;
    ASSERT_TRUE(writeGrid(err, companyFile("ambrelo.lkf"), g, NumberForm::Window));
    open(1);
    w.bianca.click();
    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    w.bottone[5].click();
    ASSERT_FALSE(host.printJobs().empty());
    std::vector<forms::PictureOp> pictures;
    for (const forms::PrintPage& page : host.printJobs().back().pages)
        for (const forms::PrintOp& op : page.ops)
            if (const auto* p = std::get_if<forms::PictureOp>(&op))
                pictures.push_back(*p);
    // Of the four entries just the first can print: the others have x 0, a file that does not
    // exist and a blank name.
    ASSERT_EQ(pictures.size(), 1u);
    // The grid uses 56.6868 twips to the millimetre, not the 56.6929 that 1440/25.4 gives. At 10
    // mm the two differ by 0.06, which the tolerance of 0.01 would catch.
    EXPECT_NEAR(pictures[0].x, 10 * 56.6868, 0.01);
    EXPECT_NEAR(pictures[0].y, 20 * 56.6868, 0.01);
    // 15 twips to a pixel, as at 96 dots per inch: 40 pixels are 600 twips and 20 are 300.
    EXPECT_EQ(pictures[0].width, 40 * 15);
    EXPECT_EQ(pictures[0].height, 20 * 15);
    EXPECT_EQ(pictures[0].transparent, forms::Color{0xC0C0C0});
}

TEST_F(ZullayTest, TheCoordinatesListHasARowForEveryRecordOfTheKind)
{
    open(5);
    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    w.bottone[4].click();
    const std::vector<forms::TextOp> texts = printedTexts();
    bool titled = false;
    for (const forms::TextOp& t : texts)
        titled = titled || t.text == "Coordinate modulo documento di trasporto";
    // Each of the 58 records of a transport document (50 fields, the rows area, 6 columns)
    // has its description printed, cut to its column at the most.
    int rows = 0;
    for (int i = 1; i <= 58; ++i) {
        const std::string& d = w.elencocampi.entry(i).descrizione;
        // A text counts when it is the beginning of the description and has at least 10
        // characters, or the whole of a shorter one. A description of 30 characters cut to 22 is
        // found; a piece of 9 is not.
        bool found = false;
        for (const forms::TextOp& t : texts)
            found = found || (t.text.size() >= std::min<size_t>(d.size(), 10) &&
                              d.compare(0, t.text.size(), t.text) == 0);
        rows += found;
    }
    EXPECT_TRUE(titled);
    EXPECT_EQ(rows, 58);
}

} // namespace
// The layout editor holds the company from its load until it closes: a restore or a reset of
// any desk cannot start under it, and while one runs the window opens (and writes) nothing.
TEST_F(ZullayTest, TheLayoutEditorHoldsTheCompanyWhileOpen)
{
    // The window is described by how to open it, how to close it and how to reach it, for a check
    // made on company 0.
    amb::tables::testing::expectWindowsHoldTheCompany(
        host, install(), 0,
        {{"zullay", [&] { w.open(1); }, [&] { w.unload(); }, [&]() -> forms::Form& { return w; }}});
}

// Left open while the person chooses another company, the editor stays on the company it
// opened on: its confirmation writes that company's layout, nothing into the one chosen.
TEST_F(ZullayTest, ConfirmedAfterAnotherCompanyWasChosenItWritesTheCompanyItOpenedOn)
{
    // Opened on company 0, then company 1 is chosen in the main window before the edits and the
    // confirmation run.
    amb::tables::testing::expectWindowKeepsItsCompany(
        install(), 0, 1,
        {"zullay", [&] { w.open(3); }, [&] { w.unload(); }, [&]() -> forms::Form& { return w; }},
        [&] { main.azienda = 1; },
        [&] {
            w.bianca.click();
            w.Text2[0].setText("Parcella");
            w.bottone[1].click();
        });
    // Besides leaving the chosen company alone, the confirmation must really have written the
    // first one's mail text.
    EXPECT_EQ(readText(companyFile("ambrelo.lxp")).at(0), "Parcella");
}

} // namespace amb::layouts
