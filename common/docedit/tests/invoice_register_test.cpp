/*
 * Checks the frame shared by invoice registers, which fills, sorts, scrolls and reloads the list,
 * and the bar of buttons below it. A fill runs between inizio and fine; fine gets the next free
 * row, and from it come the padding with blank rows, the scroll position and the rows that a later
 * sort may move. The chosen view lives in one member of the general record, picked by a member
 * pointer, so registers do not disturb each other's choice. The button bar switches between two
 * sets of buttons, the commands and the kinds of reorder, and reports clicks through callbacks.
 */
#include "common/docedit/invoice_register.h"

#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using amb::docedit::InvoiceCommandBar;
using amb::docedit::RegisterFrame;
using amb::records::RecGenerale;

// A register form with the controls that the frame and the command bar are given by reference. The
// option buttons sit in two picture boxes, so each box forms its own group and a choice in one
// leaves the other alone.
class Register : public forms::Form
{
public:
    explicit Register(forms::Application& app) : forms::Form(app, "ambfte", {0, 0, 14910, 8520}) {}
    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 5715}};
    forms::PictureBox Picture1{*this, "Picture1", {240, 7080, 5400, 720}};
    forms::PictureBox Picture2{*this, "Picture2", {5880, 7110, 4560, 450}};
    forms::ControlArray<forms::OptionButton> selvis{
        *this, "selvis", 3, forms::downFrom({0, 0, 5400, 240}, 240), &Picture1};
    forms::ControlArray<forms::OptionButton> visua{
        *this, "visua", 2, forms::downFrom({0, 0, 4560, 225}, 225), &Picture2};
    forms::ControlArray<forms::CommandButton> srx{*this, "srx", 4,
                                                  forms::acrossFrom({240, 6150, 1000, 255}, 1000)};
    // Eight places: five commands, then room for three kinds of reorder, of which the bar below
    // uses two.
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 8, [](int i) {
            return forms::Rect{1200 * i, 8010, 1200, 375};
        }};
    forms::Label Label3{*this, "Label3", {240, 8100, 960, 255}};
};

// Builds the frame for the member vistaricevute. The form is declared before the frame, which
// keeps references to its controls.
class RegisterFrameTest : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        app.start();
        form.show();
        form.elenco.setCols(3);
    }
    // A fill of `rows` data rows, each row's column 0 its number.
    void fill(int rows)
    {
        // The rows may be written only between these two calls: inizio prepares the grid, and fine
        // learns from riga, one past the last row written, how long the list is.
        frame.inizio();
        int riga = 1;
        for (int i = 1; i <= rows; ++i, ++riga)
            form.elenco.setTextMatrix(riga, 0, std::to_string(i));
        frame.fine(riga);
    }
    ambtest::HeadlessHost host;
    forms::Application app{host};
    Register form{app};
    amb::printing::Settings settings{install(), 0};
    RegisterFrame frame{form,        settings,    &RecGenerale::vistaricevute,
                        form.elenco, form.selvis, form.visua};
};

TEST_F(RegisterFrameTest, TheStoredViewChoosesTheFirstRegistrationListed)
{
    struct Case
    {
        // The units digit says how much is listed: 0 the whole register, 1 the last 1000, 2 the
        // last 5000. The tens digit, 1 in codes 10 and 12, selects the second visua button.
        int16_t code;
        // The number of registrations and the first one listed: 1500 - 1000 + 1 = 501 and 6000 -
        // 5000 + 1 = 1001. With 600 registrations the last 1000 would start below 1, so the list
        // starts at 1.
        long count, first;
    };
    const Case cases[] = {{0, 600, 1},     {1, 600, 1},      {1, 1500, 501},
                          {2, 6000, 1001}, {12, 6000, 1001}, {10, 6000, 1}};
    for (const Case& c : cases) {
        settings.generale.vistaricevute = c.code;
        frame.impostavista();
        EXPECT_EQ(frame.primo(c.count), c.first) << c.code << " " << c.count;
        EXPECT_EQ(form.visua[1].value(), c.code >= 10) << c.code;
    }
}

TEST_F(RegisterFrameTest, AChosenViewIsStoredInTheRegistersOwnCode)
{
    // Both codes start alike, so a choice stored in the wrong member would show in the checks
    // below.
    settings.generale.vistafatture = 0;
    settings.generale.vistaricevute = 0;
    frame.impostavista();
    form.selvis[1].setValue(true);
    EXPECT_FALSE(form.selvis[0].value());
    EXPECT_TRUE(frame.vistaScelta());
    EXPECT_EQ(settings.generale.vistaricevute, 1);
    EXPECT_EQ(settings.generale.vistafatture, 0);
    // Setting the options from the stored code stores nothing meanwhile.
    int stored = 0;
    // Does what a form's click handler does. While impostavista sets the buttons, vistaScelta must
    // answer false; otherwise a half-set pair of options would be stored over the code being
    // shown.
    form.visua.Click = [&](int) { stored += frame.vistaScelta() ? 1 : 0; };
    settings.generale.vistaricevute = 12;
    frame.impostavista();
    EXPECT_EQ(stored, 0);
    EXPECT_EQ(settings.generale.vistaricevute, 12);
}

TEST_F(RegisterFrameTest, TheLastViewScrollsToTheEndOnlyPast22Rows)
{
    // Code 10 lists the whole register and shows its end.
    settings.generale.vistaricevute = 10;
    frame.impostavista();
    for (int rows : {21, 22, 23, 40}) {
        fill(rows);
        // The header counts: after 21 data rows the value is 22.
        EXPECT_EQ(frame.rigalista(), rows + 1);
        EXPECT_EQ(form.elenco.rows(), rows + 1 < 26 ? 26 : rows + 1) << rows;
        // With 22 data rows the list still starts at row 1. With 23 it has 24 rows in use, the
        // grid is padded to 26 and the top row is 26 - 22 = 4; with 40 it is 41 - 22 = 19.
        EXPECT_EQ(form.elenco.topRow(), rows + 1 > 23 ? form.elenco.rows() - 22 : 1) << rows;
        EXPECT_TRUE(form.elenco.visible());
    }
}

TEST_F(RegisterFrameTest, ASortOfAShortListKeepsTheBlankRowsBelow)
{
    fill(3);
    form.elenco.setTextMatrix(1, 1, "C");
    form.elenco.setTextMatrix(2, 1, "A");
    form.elenco.setTextMatrix(3, 1, "B");
    // Column 0 still holds the numbers given at the fill, so they show where the rows went: A was
    // row 2, B row 3 and C row 1.
    frame.ordina(1);
    EXPECT_EQ(form.elenco.rows(), 26);
    EXPECT_EQ(form.elenco.textMatrix(1, 0), "2");
    EXPECT_EQ(form.elenco.textMatrix(2, 0), "3");
    EXPECT_EQ(form.elenco.textMatrix(3, 0), "1");
    // The first blank row stays below the data; sorted along with it, blank texts could come out
    // on top.
    EXPECT_EQ(form.elenco.textMatrix(4, 1), "");
    // A column of -1 means no sort, and the order of the sort before remains.
    frame.ordina(-1);
    EXPECT_EQ(form.elenco.textMatrix(1, 0), "2");
}

TEST_F(RegisterFrameTest, TheListComesBackOnActivationOnlyAfterASaveWhenSwitchedOn)
{
    struct Case
    {
        const char* autoliste;
        int flag;
        bool reloads;
    };
    for (const Case& c : {Case{"1", 1, true}, Case{"1", 0, false}, Case{"0", 1, false}}) {
        settings.generale.autoliste = c.autoliste;
        // A copy, because attivazione takes the flag by reference and sets it back to 0 once it
        // has reloaded. When it does not reload, the flag keeps its value.
        int flag = c.flag;
        int reloads = 0;
        frame.attivazione(flag, [&] { ++reloads; });
        EXPECT_EQ(reloads, c.reloads ? 1 : 0) << c.autoliste << c.flag;
        EXPECT_EQ(flag, c.reloads ? 0 : c.flag);
    }
}

TEST_F(RegisterFrameTest, TheHeadingsTitleTheirColumnsAndHideTheWorkColumns)
{
    // Four titles but three widths: the last titled column has no width of its own. The grid gets
    // seven columns, and the three without a title are hidden.
    static const char* const titoli[4] = {"Registr.", "Data", "Cliente", "PDF"};
    static constexpr int larghezze[3] = {1000, 1200, 5000};
    static constexpr forms::Alignment allineamenti[4] = {
        forms::Alignment::Right, forms::Alignment::Left, forms::Alignment::Left,
        forms::Alignment::Center};
    frame.intestazioni(7, titoli, larghezze, allineamenti, form.srx);
    ASSERT_EQ(form.elenco.cols(), 7);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(form.elenco.textMatrix(0, c), titoli[c]);
        EXPECT_EQ(form.elenco.colAlignment(c), allineamenti[c]);
        EXPECT_FALSE(form.elenco.colHidden(c)) << c;
    }
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(form.elenco.colWidth(c), larghezze[c]);
    // The last titled column takes what the others and the margin leave.
    EXPECT_EQ(form.elenco.colWidth(3), form.elenco.width() - 340 - 7200);
    for (int c = 4; c < 7; ++c)
        EXPECT_TRUE(form.elenco.colHidden(c)) << c;
    // The sort buttons follow the columns, the first one 60 twips wider.
    EXPECT_EQ(form.srx[0].width(), 1060);
    // The second button starts where the first one ends: 240 + 1060 = 1300.
    EXPECT_EQ(form.srx[1].left(), form.elenco.left() + 1060);
}

TEST_F(RegisterFrameTest, APdfCellOpensItsStoredPathAndAnyOtherCellTheRegistration)
{
    // A fourth column for the path; column 2 shows the mark, and the path is found in the column
    // after it.
    form.elenco.setCols(4);
    fill(2);
    form.elenco.setTextMatrix(2, 2, "PDF");
    form.elenco.setTextMatrix(2, 3, "/doc/fattura.pdf");
    std::string aperto;
    auto apri = [&](const std::string& percorso) { aperto = percorso; };
    form.elenco.setRow(2);
    form.elenco.setCol(2);
    EXPECT_TRUE(frame.pdfCliccato(2, apri));
    EXPECT_EQ(aperto, "/doc/fattura.pdf");
    aperto.clear();
    for (int col : {0, 1}) {
        // The row and column are set again in each round because registrazioneCliccata moves the
        // current cell to column 0.
        form.elenco.setRow(2);
        form.elenco.setCol(col);
        EXPECT_FALSE(frame.pdfCliccato(2, apri)) << col;
        EXPECT_EQ(frame.registrazioneCliccata(), 2);
        EXPECT_EQ(form.elenco.col(), 0);
    }
    // The right column but a row without the PDF mark: nothing is opened.
    form.elenco.setRow(1);
    form.elenco.setCol(2);
    EXPECT_FALSE(frame.pdfCliccato(2, apri));
    EXPECT_EQ(aperto, "");
    // Row 5 is one of the blank rows below the two registrations, and the answer 0 means that no
    // registration was clicked.
    form.elenco.setRow(5);
    EXPECT_EQ(frame.registrazioneCliccata(), 0);
}

// Adds the command bar to the register. Its callbacks write their name and argument into one
// string, so a test sees which command ran and that no other ran with it.
class CommandBarTest : public RegisterFrameTest
{
protected:
    void SetUp() override
    {
        RegisterFrameTest::SetUp();
        bar.fine = [this] { calls += "fine "; };
        bar.aggiorna = [this] { calls += "aggiorna "; };
        bar.nuovo = [this](int tipo) { calls += "nuovo" + std::to_string(tipo) + " "; };
        bar.riordina = [this](int ordine) { calls += "riordina" + std::to_string(ordine) + " "; };
        // Called once at the start, so that the bar opens with the commands on view.
        bar.nascondiRiordini();
    }
    std::string calls;
    // Two kinds of reorder, each with its caption and the number handed to riordina, and the look
    // the label returns to: width, caption and whether it is visible.
    InvoiceCommandBar bar{
        form.bottone, form.Label3, {{"Data", 1}, {"Protocollo", 2}}, {1080, "Inserisci", true}};
};

TEST_F(CommandBarTest, EachButtonRunsItsCommandAndAReorderButtonItsOrder)
{
    struct Case
    {
        // Button 2 calls nothing itself, since it only brings up the reorder buttons. Button 7 is
        // beyond the two kinds given, so its click is without effect.
        int button;
        const char* call;
    };
    // The commands first, then the kinds of reorder that "Riordina" shows.
    const Case cases[] = {{0, "fine "}, {1, "aggiorna "},  {3, "nuovo0 "},    {4, "nuovo1 "},
                          {2, ""},      {5, "riordina1 "}, {6, "riordina2 "}, {7, ""}};
    for (const Case& c : cases) {
        calls.clear();
        form.bottone[c.button].click();
        EXPECT_EQ(calls, c.call) << c.button;
    }
    EXPECT_EQ(form.bottone[0].caption(), "Fine lavoro");
    EXPECT_EQ(form.bottone[4].caption(), "Nota credito");
    EXPECT_EQ(form.bottone[6].caption(), "Protocollo");
}

TEST_F(CommandBarTest, TheReorderChoiceStandsInPlaceOfTheCommandsUntilTheyComeBack)
{
    // Buttons 0 to 4 are the commands; the reorder buttons from 5 on stay hidden.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(form.bottone[i].visible(), i < 5) << i;
    EXPECT_EQ(form.bottone[6].top(), 8010);
    EXPECT_FALSE(bar.sceltaRiordino());
    form.bottone[2].click();
    EXPECT_TRUE(calls.empty());
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(form.bottone[i].visible(), i >= 5) << i;
    EXPECT_TRUE(bar.sceltaRiordino());
    EXPECT_EQ(form.Label3.caption(), "Seleziona il tipo di riordino da eseguire");
    EXPECT_EQ(form.Label3.width(), 6000);
    // Starting a reorder ends the choice and puts the label's caption back at once, but the label
    // stays hidden until mostracomandi is called.
    bar.avviaRiordino();
    EXPECT_FALSE(bar.sceltaRiordino());
    EXPECT_FALSE(form.Label3.visible());
    EXPECT_EQ(form.Label3.caption(), "Inserisci");
    // The register's own look of the label comes back with the commands.
    bar.mostracomandi();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(form.bottone[i].visible(), i < 5) << i;
    EXPECT_TRUE(form.Label3.visible());
    EXPECT_EQ(form.Label3.width(), 1080);
}

} // namespace
