/*
 * Edits the margins, grid, fonts and colours of the printed listings, kept in a text file whose
 * values are known only by their line number. Loading puts the first five lines in the scroll bars
 * and the grid list and the rest in datitabulato, eight entries of six values. The font and colour
 * choosers change datitabulato directly, while the other controls are gathered when saving. Moving
 * a bar or choosing a grid redraws the preview, which caricamento_ holds back during loading.
 * Reading and writing must keep the same line order.
 */
#include "shell/grids/zulttab.h"

#include "common/printing/listing_style.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "shell/tables/window_helpers.h"

#include <cmath>

namespace amb::grids {

namespace {

constexpr forms::Color pageGrey = 14737632;
constexpr forms::Color darkRed = 128;

// The text may be decimal or in the & notation: "&hFFFFFF" and "16777215" are the same white.
// Rounding turns the double from val into a whole colour.
forms::Color colourOf(const std::string& text)
{
    return static_cast<forms::Color>(std::llround(vb::val(text)));
}

} // namespace

Zulttab::Zulttab(amb::tables::MainWindow& main)
    : forms::Form(main.app(), "zulttab", {0, 0, 11880, 7260}, "Impostazione marginatura tabulati"),
      main_(main)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    setBackColor(amb::tables::formsWindowBlue);
    xsfondo.setStretch(true);
    rett.setVisible(false); // the preview is drawn on the window over its area
    // Positions are in thousandths of the page. Despite their names, the two vertical bars set the
    // left and right edges and the two horizontal ones the top and bottom. The first of each pair
    // ends at 499 and the second starts above 500, so opposite edges cannot cross.
    vscroll1.setMin(5);
    vscroll1.setMax(499);
    VScroll2.setMin(599);
    VScroll2.setMax(995);
    HScroll1.setMin(5);
    HScroll1.setMax(499);
    HScroll2.setMin(501);
    HScroll2.setMax(995);
    Combo1.setStyle(forms::ComboBox::Style::DropDownList);
    Combo2.setStyle(forms::ComboBox::Style::DropDownList);
    struct Caption
    {
        forms::Rect rect;
        const char* text;
    };
    const Caption captions[] = {
        {{5400, 330, 2100, 255}, "Tipo di griglia"},
        {{5400, 750, 2100, 255}, "Distanza tra le righe"},
        {{5400, 1290, 2100, 255}, "Intestazione del tabulato"},
        {{5400, 1710, 2100, 255}, "Intestazione dell'azienda"},
        {{5400, 2130, 2100, 255}, "Intestazione delle colonne"},
        {{5400, 2550, 2100, 255}, "Contenuto delle colonne"},
        {{5400, 2970, 2100, 255}, "Contenuto delle colonne"},
        {{10680, 990, 900, 255}, "Colore"},
        {{9900, 2970, 700, 255}, "Griglia"},
        {{5400, 3630, 2100, 255}, "Colore dell'interlinea"},
        {{5400, 4050, 2100, 255}, "Colore prima riga"},
        {{5400, 4470, 2100, 255}, "Colore seconda riga"},
        {{5400, 4830, 2100, 255}, "Impaginazione"},
    };
    // The loop runs on the number of labels, so the table above needs an entry for each label in
    // nomi.
    for (int i = 0; i < nomi.count(); ++i) {
        const Caption& c = captions[i];
        nomi[i].move(c.rect.left, c.rect.top, c.rect.width, c.rect.height);
        nomi[i].setCaption(c.text);
        nomi[i].setBackColor(amb::tables::formsWindowBlue);
    }
    // "Colore della griglia" is the colour of style 5.
    nomi[8].setCaption("");
    colore[4].setToolTipText("Colore della griglia");
    tipotab[0].setCaption("Impaginazione Classica");
    tipotab[1].setCaption("Impaginazione Next");
    Check1[0].setCaption("Linea di separazione");
    Check1[1].setCaption("Celle colorate");
    bottone[0].setCaption("Chiudi");
    bottone[1].setCaption("Salva");
    for (int i = 0; i < 5; ++i)
        selcar[i].setCaption("...");
    for (int i = 0; i < 8; ++i)
        selcol[i].setCaption("...");

    Load = [this] { Form_Load(); };
    Deactivate = [this] { unload(); };
    Unload = [this](bool&) {
        if (closed)
            closed();
    };
    bottone.Click = [this](int i) { bottone_Click(i); };
    forms::pressedLook(bottone, 6420, 6440);
    selcar.Click = [this](int i) { chooseFont(i); };
    selcol.Click = [this](int i) { chooseColour(i); };
    // The four margins and the grid type are what the preview shows, so these controls redraw it.
    // Combo2 has no handler because the row spacing is not drawn; its choice is read when saving.
    for (forms::ScrollBar* bar : {static_cast<forms::ScrollBar*>(&vscroll1),
                                  static_cast<forms::ScrollBar*>(&VScroll2),
                                  static_cast<forms::ScrollBar*>(&HScroll1),
                                  static_cast<forms::ScrollBar*>(&HScroll2)})
        bar->Change = [this] { disegnamargini(); };
    Combo1.Click = [this] { disegnamargini(); };
}

std::string Zulttab::path() const
{
    return main_.install().programFile(printing::listingStyleFile);
}

void Zulttab::Form_Load()
{
    main_.closeAllFiles();
    amb::tables::layWindow(*this, xsfondo);
    xsfondo.move(0, 0, width() - 60, height());
    main_.caricaconfig();
    // Both lists are emptied first because the form can be loaded more than once. They must be
    // filled before leggitabulati, which selects their entries by index.
    Combo1.clear();
    for (const char* kind : {"Nessuna griglia", "Griglia lunghezza testo", "Griglia lunghezza foglio"})
        Combo1.addItem(kind);
    Combo2.clear();
    // Steps 1 to 20: "0.20" to "4.00".
    for (int k = 1; k <= 20; ++k) {
        // Counted in whole hundredths to avoid rounding. The added zero matters on whole numbers:
        // step 5 is 100, whose remainder "0" becomes "00" and gives "1.00".
        const int hundredths = k * 20;
        Combo2.addItem(std::to_string(hundredths / 100) + "." +
                       vb::right("0" + std::to_string(hundredths % 100), 2));
    }
    // Keeps each bar set by leggitabulati from redrawing a half-loaded page; one drawing follows
    // when all is in place.
    caricamento_ = true;
    leggitabulati();
    show();
    caricamento_ = false;
    disegnamargini();
}

void Zulttab::leggitabulati()
{
    vb::Err err;
    const std::vector<std::string> lines = vb::readTextFile(err, path());
    // Once a reading fails, the readings after it fail too until the state is cleared.
    bool failed = static_cast<bool>(err);
    // Takes line numbers counted from 1. Asking past the end sets failed, and from then on nothing
    // is returned even for lines that exist.
    auto line = [&](int n) -> std::optional<std::string> {
        if (failed || n > static_cast<int>(lines.size())) {
            failed = true;
            return std::nullopt;
        }
        return lines[static_cast<size_t>(n - 1)];
    };
    const int defaults[] = {30, 950, 30, 950, 1};
    const int low[] = {5, 510, 5, 590, 0};
    const int high[] = {499, 990, 499, 990, 2};
    forms::ScrollBar* bars[] = {&vscroll1, &VScroll2, &HScroll1, &HScroll2};
    for (int n = 1; n <= 5; ++n) {
        std::optional<double> v;
        if (const std::optional<std::string> l = line(n))
            v = printing::listingNumber(*l);
        if (!v)
            failed = true;
        const int i = n - 1;
        int value = failed ? defaults[i] : vb::cint(*v).value_or(defaults[i]);
        value = std::clamp(value, low[i], high[i]);
        if (n <= 4) {
            // A value the bar does not take leaves it where it was.
            if (value >= bars[i]->min() && value <= bars[i]->max())
                bars[i]->setValue(value);
        } else {
            Combo1.setListIndex(value);
        }
    }

    // Cleared so that a bad margin line does not throw away the styles, which stand at fixed line
    // numbers. It is not cleared again below: a shortage in one group also gives the later groups
    // their defaults.
    failed = false;
    for (int e = 0; e <= 5; ++e)
        for (int v = 0; v <= 5; ++v)
            if (const std::optional<std::string> l = line(6 + 6 * e + v))
                datitabulato[size_t(e)][size_t(v)] = *l;
    // A shortage anywhere in entries 0 to 5 resets the fonts, sizes, styles and colours of all
    // five text entries, including those already read. The "5" in entry 0 is the row spacing step
    // and selects "1.00" in Combo2.
    if (failed) {
        for (size_t e = 1; e <= 5; ++e) {
            datitabulato[e][1] = "Arial";
            datitabulato[e][2] = "9";
            datitabulato[e][3] = "0";
            datitabulato[e][4] = "0";
            datitabulato[e][5] = "&h000000";
        }
        datitabulato[1][2] = "14";
        datitabulato[0][0] = "5";
    }
    for (int v = 0; v <= 5; ++v)
        if (const std::optional<std::string> l = line(42 + v))
            datitabulato[6][size_t(v)] = *l;
    // Reached with failed set either by these six lines or by the group before, so entry 6 gets
    // its defaults in both cases.
    if (failed) {
        datitabulato[6][1] = "Arial";
        datitabulato[6][2] = "9";
        datitabulato[6][3] = "0";
        datitabulato[6][4] = "0";
        datitabulato[6][5] = "&hFFFFFF";
    }
    for (int v = 0; v <= 5; ++v)
        if (const std::optional<std::string> l = line(48 + v))
            datitabulato[7][size_t(v)] = *l;
    for (int k = 0; k <= 4; ++k)
        carattere[k].setCaption(" " + datitabulato[size_t(k) + 1][1]);
    for (int k = 0; k <= 5; ++k)
        colore[k].setBackColor(colourOf(datitabulato[size_t(k) + 1][5]));
    // In entry 7 values 0 to 2 are the page style and the two check boxes, and 3 and 4 are
    // colours. This must come before the controls below are set from them; value 5 is carried over
    // as it is.
    if (failed)
        datitabulato[7] = {"0", "0", "0", "15658734", "15658734", datitabulato[7][5]};
    colore[6].setBackColor(colourOf(datitabulato[7][3]));
    colore[7].setBackColor(colourOf(datitabulato[7][4]));
    tipotab[vb::val(datitabulato[7][0]) == 1 ? 1 : 0].setValue(true);
    Check1[0].setValue(vb::val(datitabulato[7][1]) == 1 ? forms::CheckBox::Checked
                                                         : forms::CheckBox::Unchecked);
    Check1[1].setValue(vb::val(datitabulato[7][2]) == 1 ? forms::CheckBox::Checked
                                                         : forms::CheckBox::Unchecked);
    // The file counts steps from 1 and the list from 0, so "5" selects index 4. Zero, a number
    // above 20 or one cint cannot take leaves nothing selected.
    const int step = vb::cint(vb::val(datitabulato[0][0]) - 1).value_or(-1);
    Combo2.setListIndex(step >= 0 && step <= 19 ? step : -1);
}

// Gathers the controls that do not write to datitabulato themselves, then writes five lines and
// the entries in order, the layout leggitabulati expects. An entry added or moved here would shift
// the lines after it.
bool Zulttab::scrivitabulati()
{
    datitabulato[7][0] = tipotab[0].value() ? "0" : "1";
    datitabulato[7][1] = Check1[0].value() == forms::CheckBox::Checked ? "1" : "0";
    datitabulato[7][2] = Check1[1].value() == forms::CheckBox::Checked ? "1" : "0";
    std::vector<std::string> lines;
    for (int v : {vscroll1.value(), VScroll2.value(), HScroll1.value(), HScroll2.value(),
                  Combo1.listIndex()})
        lines.push_back(printing::listingWholeLine(v));
    // Stored counting from 1; with nothing selected the index is -1, so 0 is written and is read
    // back as no selection.
    datitabulato[0][0] = vb::str(Combo2.listIndex() + 1);
    for (const auto& entry : datitabulato)
        for (const std::string& value : entry)
            lines.push_back(value);
    vb::Err err;
    if (vb::writeTextFile(err, path(), lines))
        return true;
    app().msgBox("Impossibile scrivere il file " + path() +
                     ": le impostazioni non sono state salvate e restano nella finestra.",
                 forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
    err.dismiss("said, naming the file");
    return false;
}

// Chiudi drops the changes. Salva closes only when the file was written, so after a failure the
// settings are still there to try again.
void Zulttab::bottone_Click(int index)
{
    if (index == 0)
        unload();
    else if (index == 1 && scrivitabulati())
        unload();
}

void Zulttab::chooseFont(int index)
{
    // Entry 0 holds the row spacing, so button 0 edits entry 1. Being a reference, style changes
    // datitabulato at once, but the file only when Salva is pressed.
    std::array<std::string, 6>& style = datitabulato[size_t(index) + 1];
    CMDialog1.dialogTitle = "Seleziona il tipo di carattere";
    CMDialog1.font.name = vb::trim(style[1]);
    CMDialog1.font.size = vb::val(style[2]);
    CMDialog1.font.bold = style[3] == "1";
    CMDialog1.font.italic = style[4] == "1";
    if (!CMDialog1.showFont())
        return;
    if (!vb::trim(CMDialog1.font.name).empty()) {
        style[1] = CMDialog1.font.name;
        carattere[index].setCaption(" " + style[1]);
    }
    if (CMDialog1.font.size > 0)
        style[2] = vb::numberText(CMDialog1.font.size, vb::Precision::Double, '.', false);
    style[3] = CMDialog1.font.bold ? "1" : "0";
    style[4] = CMDialog1.font.italic ? "1" : "0";
}

void Zulttab::chooseColour(int index)
{
    CMDialog1.dialogTitle = "Seleziona il colore";
    // Cancelling keeps the colour there was.
    if (!CMDialog1.showColor())
        return;
    const std::string text = vb::str(static_cast<double>(CMDialog1.color));
    // Buttons 0 to 5 set value 5 of entries 1 to 6. The last two belong to entry 7: button 6 sets
    // its value 3 and button 7 its value 4.
    if (index <= 5)
        datitabulato[size_t(index) + 1][5] = text;
    else
        datitabulato[7][size_t(index) - 3] = text;
    colore[index].setBackColor(CMDialog1.color);
}

void Zulttab::disegnamargini()
{
    if (caricamento_)
        return;
    vscro1.setCaption(std::to_string(vscroll1.value()));
    vscro2.setCaption(std::to_string(VScroll2.value()));
    hscro1.setCaption(std::to_string(HScroll1.value()));
    hscro2.setCaption(std::to_string(HScroll2.value()));
    const int width = rett.width(), height = rett.height();
    const int x0 = rett.left(), y0 = rett.top(), x1 = x0 + width, y1 = y0 + height;
    // Multiplied before dividing, as the integer division 30 / 1000 would give 0. On a preview
    // 4000 wide, 30 gives a left margin of 120, and 950 a right margin of 50 * 4000 / 1000 = 200,
    // measured from the far edge.
    const int l = vscroll1.value() * width / 1000;
    const int r = (1000 - VScroll2.value()) * width / 1000;
    const int t = HScroll1.value() * height / 1000;
    const int b = (1000 - HScroll2.value()) * height / 1000;
    using forms::DrawOp;
    clearDrawing();
    draw(DrawOp::filledBox(x0, y0, x1, y1, pageGrey));
    draw(DrawOp::box(x0 + l, y0 + t, x1 - r, y1 - b, darkRed));
    DrawOp white = DrawOp::filledBox(x0 + l, y0 + t, x1 - r, y1 - b, forms::colorWhite);
    white.dotted = true;
    draw(white);
    // The heading band has a fixed height of 500 whatever the margins, with a line across it at
    // 330 from which the column lines start.
    draw(DrawOp::box(x0 + l, y0 + t, x1 - r, y0 + t + 500, forms::colorBlack));
    draw(DrawOp::line(x0 + l, y0 + t + 330, x1 - r, y0 + t + 330, forms::colorBlack));
    // The bottom of the grid follows the list: without a grid it ends with the heading band, so
    // the column lines stay inside the band. The last choice runs down to the bottom margin, and
    // so does a list with nothing selected.
    const int e = Combo1.listIndex() == 0   ? y0 + t + 500
                  : Combo1.listIndex() == 1 ? (y1 - b) / 2
                                            : y1 - b;
    draw(DrawOp::box(x0 + l, y0 + t + 500, x1 - r, e, forms::colorBlack));
    // The width between the margins is shared by five sample columns, hence four lines between
    // them. Dividing by 5.0 keeps the fraction, so the columns stay even.
    const double s = ((x1 - r) - (x0 + l)) / 5.0;
    for (int i = 1; i <= 4; ++i)
        draw(DrawOp::line(x0 + l + i * s, y0 + t + 330, x0 + l + i * s, e, forms::colorBlack));
    draw(DrawOp::box(x0, y0, x1, y1, forms::colorBlack));
}

} // namespace amb::grids
