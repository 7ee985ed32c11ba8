/*
 * Checks the helpers shared by the windows on two small forms with a headless host. The first form
 * has a grid, text boxes and buttons, and serves the tests of row striping, Enter moving between
 * boxes and the close box. The second has the two groups of option buttons that a stored view code
 * sets. The text cleaning needs no form at all.
 */
#include "common/docedit/window_behaviour.h"

#include "platform/testing/headless_host.h"

#include <gtest/gtest.h>

namespace {

using namespace amb::docedit;

class ListForm : public forms::Form
{
public:
    explicit ListForm(forms::Application& app) : forms::Form(app, "ambpref", {0, 0, 9000, 8500}) {}
    forms::FlexGrid elenco{*this, "elenco", {120, 120, 8000, 5000}};
    forms::ControlArray<forms::TextBox> Text2{
        *this, "Text2", 4, [](int i) {
            return forms::Rect{120, 5400 + i * 360, 2000, 315};
        }};
    forms::ControlArray<forms::ImageButton> comando{
        *this, "comando", 3, [](int i) {
            return forms::Rect{120 + i * 1200, 8010, 1155, 375};
        }};
};

class WindowBehaviour : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app.start();
        form.show();
        form.elenco.setCols(3);
        generale.colore1 = 16579315;
        generale.colore2 = 16777215;
        // The flag is a text, and two-colour lists are on only when it is exactly "1".
        generale.duecolori = "1";
    }
    ambtest::HeadlessHost host;
    forms::Application app{host};
    // Built from `app`, so it must be declared after it; it is then also destroyed before it.
    ListForm form{app};
    amb::records::RecGenerale generale;
};

TEST_F(WindowBehaviour, StripingColoursOddRowsWithTheSecondColourAndSparesTheHeading)
{
    form.elenco.setRows(4);
    form.elenco.setRow(0);
    form.elenco.setCol(0);
    // An odd colour on the heading, so that any repainting of row 0 would show.
    form.elenco.setCellBackColor(42);
    coloragriglia(form.elenco, generale);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(form.elenco.cellBackColorAt(1, c), 16777215u);
        EXPECT_EQ(form.elenco.cellBackColorAt(2, c), 16579315u);
        EXPECT_EQ(form.elenco.cellBackColorAt(3, c), 16777215u);
    }
    EXPECT_EQ(form.elenco.cellBackColorAt(0, 0), 42u);
    EXPECT_TRUE(form.elenco.visible());
    // Striping leaves the current cell at the last one painted, row 3 and column 2, and not where
    // the caller had put it.
    EXPECT_EQ(form.elenco.row(), 3);
    EXPECT_EQ(form.elenco.col(), 2);

    // New colours repaint every data cell; without two-colour lists nothing changes.
    generale.colore1 = 255;
    // Row 2 takes the new first colour, 255. With the flag at "0" the following change to 1 must
    // not reach the grid.
    coloraSeDueColori(form.elenco, generale);
    EXPECT_EQ(form.elenco.cellBackColorAt(2, 1), 255u);
    generale.duecolori = "0";
    generale.colore1 = 1;
    coloraSeDueColori(form.elenco, generale);
    EXPECT_EQ(form.elenco.cellBackColorAt(2, 1), 255u);

    puliscigriglia(form.elenco);
    EXPECT_EQ(form.elenco.rows(), 1);
    generale.duecolori = "1";
    // With only the heading left there is nothing to stripe: the heading keeps 42 and the grid
    // must still end up visible.
    coloragriglia(form.elenco, generale);
    EXPECT_EQ(form.elenco.cellBackColorAt(0, 0), 42u);
    EXPECT_TRUE(form.elenco.visible());
}

TEST_F(WindowBehaviour, TextCleaningDropsControlCharactersAndCode255)
{
    EXPECT_EQ(filtratesto("Vite\tM8\r\nzincata"), "ViteM8zincata");
    EXPECT_EQ(filtratesto(""), "");
    EXPECT_EQ(filtratesto("Quantità € ÀÉþ"), "Quantità € ÀÉþ");
    // "ÿ" is byte 255 in the Windows-1252 code page and goes, while "þ" just above, byte 254,
    // stays.
    EXPECT_EQ(filtratesto("aÿb"), "ab");
}

TEST_F(WindowBehaviour, EnterMovesToTheNextBoxUpToTheBound)
{
    form.Text2[0].setFocus();
    int key = forms::Key::Enter;
    enterToNext(form.Text2, 0, key, 3);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(app.focusedControl(), &form.Text2[1]);
    form.Text2[3].setFocus();
    key = forms::Key::Enter;
    enterToNext(form.Text2, 3, key, 3);
    // At the bound the focus stays in box 3, yet the key is still consumed.
    EXPECT_EQ(key, 0);
    EXPECT_EQ(app.focusedControl(), &form.Text2[3]);
    key = 'a';
    enterToNext(form.Text2, 1, key, 3);
    EXPECT_EQ(key, 'a');
}

TEST_F(WindowBehaviour, TheCloseBoxHidesTheWindowAndGoesBackWhileTheProgramStillUnloadsIt)
{
    form.Text2[1].setText("kept");
    int back = 0;
    closeBoxGoesBack(form, [&back] { ++back; });
    // False means that the window was not unloaded: it is only hidden, so the typed text survives.
    EXPECT_FALSE(form.userClose());
    EXPECT_EQ(back, 1);
    EXPECT_FALSE(form.visible());
    EXPECT_TRUE(form.loaded());
    EXPECT_EQ(form.Text2[1].text(), "kept");
    // The program's own unload is not the person's close box: it goes on, without going back.
    EXPECT_TRUE(form.unload());
    EXPECT_FALSE(form.loaded());
    EXPECT_EQ(back, 1);
}

} // namespace

namespace {

// The list view's two groups of option buttons, each in its own container.
class ViewForm : public forms::Form
{
public:
    explicit ViewForm(forms::Application& app) : forms::Form(app, "ambfte", {0, 0, 9000, 2000}) {}
    // The containers come before the arrays whose buttons are placed in them, because members are
    // constructed in the order of declaration.
    forms::PictureBox quali{*this, "Picture1", {120, 120, 4000, 700}};
    forms::PictureBox quante{*this, "Picture2", {4200, 120, 4000, 700}};
    // Option buttons exclude one another within a container, so a choice in this group leaves the
    // other group alone.
    forms::ControlArray<forms::OptionButton> visua{*this, "visua", 2,
                                                   [](int i) {
                                                       return forms::Rect{0, i * 225, 3800, 225};
                                                   },
                                                   &quali};
    forms::ControlArray<forms::OptionButton> selvis{*this, "selvis", 3,
                                                    [](int i) {
                                                        return forms::Rect{0, i * 225, 3800, 225};
                                                    },
                                                    &quante};
};

} // namespace

TEST(ListView, AStoredCodeChoosesItsTwoButtonsAndACodeOfNoViewNone)
{
    struct Case
    {
        int16_t code;
        int visua, selvis; // -1: nothing chosen
    };
    // The tens choose `visua` and the units `selvis`: 12 gives buttons 1 and 2. Codes 3 and 13
    // have units past the last button, 20 has tens past it, and -1 is no code.
    const Case cases[] = {{0, 0, 0},   {2, 0, 2},    {10, 1, 0},   {12, 1, 2},
                          {3, -1, -1}, {13, -1, -1}, {-1, -1, -1}, {20, -1, -1}};
    ambtest::HeadlessHost host;
    forms::Application app{host};
    app.start();
    for (const Case& c : cases) {
        // A new form for each case, since a code of no view leaves the buttons as they were and an
        // earlier choice would remain.
        const auto form = app.make<ViewForm>(app);
        EXPECT_EQ(mostravista(c.code, form->visua, form->selvis), c.visua >= 0) << c.code;
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(form->visua[i].value(), i == c.visua) << c.code << " visua " << i;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(form->selvis[i].value(), i == c.selvis) << c.code << " selvis " << i;
    }
}
