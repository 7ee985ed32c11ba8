/*
 * Edits the label layout of one kind in memory and writes it to that kind's file when Salva is
 * pressed. The text handlers copy what is typed into layout at once, so saving does not read the
 * boxes again. The thirteen sheet and text boxes map to fixed slots, while the five field rows are
 * a sliding view whose records follow the scroll bar. Drawing the preview also corrects impossible
 * borders and counts, so guard_ holds it back while boxes are being filled or corrected.
 */
#include "shell/grids/zulteti.h"

#include "common/docedit/window_behaviour.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "shell/tables/window_helpers.h"

#include <cmath>

namespace amb::grids {

namespace lv = layouts::labelval;

namespace {

constexpr forms::Color sheetGrey = 0xE0E0E0;
// Red is in the lowest byte, then green, then blue: 235, 247, 254 make 0xFEF7EB.
constexpr forms::Color cellBlue = 235 + 256 * 247 + 65536 * 254;

// Writes a number with a point for decimals whatever the regional settings, the form vb::val reads
// back: 9.75 becomes "9.75".
std::string plain(double v)
{
    return vb::numberText(v, vb::Precision::Double, '.', false);
}

} // namespace

Zulteti::Zulteti(amb::tables::MainWindow& main)
    : forms::Form(main.app(), "zulteti", {0, 0, 14910, 8520}, "Impostazione marginatura etichetta"),
      main_(main)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    setBackColor(amb::tables::formsWindowBlue);
    xsfondo.setStretch(true);
    struct Box
    {
        forms::Rect rect;
        const char* caption;
    };
    const Box frames[] = {
        {{3720, 480, 5280, 1020}, "Dimensioni del foglio"},
        {{9120, 480, 5520, 1740}, "Dimensioni dei bordi"},
        {{3720, 1560, 5280, 1020}, "Disposizione delle etichette sul foglio"},
        {{3720, 2640, 10920, 2040}, "Campi di testo fissi"},
        {{480, 4800, 14160, 2340}, "Disposizione dei campi sull'etichetta"},
    };
    for (int i = 0; i < 5; ++i) {
        cornice[i].move(frames[i].rect.left, frames[i].rect.top, frames[i].rect.width,
                        frames[i].rect.height);
        cornice[i].setCaption(frames[i].caption);
    }
    // The sheet boxes: frame, top of the row; the fixed texts are wider.
    const char* captions[] = {"Larghezza (in millimetri)",      "Altezza (in millimetri)",
                              "Bordo sinistro (in millimetri)", "Bordo destro (in millimetri)",
                              "Bordo superiore (in millimetri)", "Bordo inferiore (in millimetri)",
                              "Numero di colonne",              "Numero etichette per colonna ",
                              "Campo numero 1",                 "Campo numero 2",
                              "Campo numero 3",                 "Campo numero 4",
                              "Campo numero 5"};
    // Box i and its caption go in frame frameOf[i] at row rowOf[i]. Box 4, the top border, goes in
    // frame 1 at row 2, so its top is 300 + 2 * 345 = 990. The order must agree with slotOf and
    // with the box numbers used in disegnaetichette.
    const int frameOf[] = {0, 0, 1, 1, 1, 1, 2, 2, 3, 3, 3, 3, 3};
    const int rowOf[] = {0, 1, 0, 1, 2, 3, 0, 1, 0, 1, 2, 3, 4};
    for (int i = 0; i < 13; ++i) {
        const int top = 300 + rowOf[i] * 345;
        const bool fixed = i >= 8;
        didascalia[i].setContainer(&cornice[frameOf[i]]);
        didascalia[i].move(120, top + 30, fixed ? 1800 : 3600, 255);
        didascalia[i].setCaption(captions[i]);
        Text[i].setContainer(&cornice[frameOf[i]]);
        Text[i].move(fixed ? 2040 : 3840, top, fixed ? 8640 : 700, 285);
        Text[i].setMaxLength(fixed ? 50 : 3);
    }
    const char* headings[] = {"Campo", "Spostamento orizzontale in millimetri",
                              "Spostamento verticale    in millimetri", "Tipo di carattere",
                              "Colore"};
    const int columns[] = {120, 4740, 6660, 8580, 12360};
    const int widths[] = {4500, 1800, 1800, 3660, 840};
    for (int c = 0; c < 5; ++c) {
        // Captions 0 to 12 belong to the boxes above, so the five column headings take 13 to 17,
        // the last of the array's 18.
        didascalia[13 + c].setContainer(&cornice[4]);
        didascalia[13 + c].move(columns[c], 240, widths[c], 420);
        didascalia[13 + c].setCaption(headings[c]);
    }
    for (int i = 0; i < 5; ++i) {
        const int top = 720 + i * 315;
        for (forms::Control* c : {static_cast<forms::Control*>(&campo[i]),
                                  static_cast<forms::Control*>(&Text1[i]),
                                  static_cast<forms::Control*>(&Text2[i]),
                                  static_cast<forms::Control*>(&carattere[i]),
                                  static_cast<forms::Control*>(&colore[i])})
            c->setContainer(&cornice[4]);
        campo[i].move(columns[0], top, widths[0], 285);
        Text1[i].move(columns[1], top, 700, 285);
        Text2[i].move(columns[2], top, 700, 285);
        carattere[i].move(columns[3], top, widths[3], 285);
        colore[i].move(columns[4], top, widths[4], 285);
        Text1[i].setMaxLength(3);
        Text2[i].setMaxLength(3);
    }
    VScroll1.setContainer(&cornice[4]);
    VScroll1.move(13560, 720, 255, 1560);
    istruzioni.setCaption(
        "Selezionare i diversi campi utilizzando il cursore verticale posto alla destra; per "
        "cambiare il tipo di carattere (font) oppure il colore clic sul campo che evidenzia il "
        "nome del carattere oppure il colore del carattere. Lo spostamento orizzontale o "
        "verticale deve essere introdotto in millimetri e misurato dal bordo superiore sinistro "
        "dell'etichetta campione");
    istruzioni.setBackColor(amb::tables::formsWindowBlue);
    istruzioni.setWordWrap(true);
    for (int i = 0; i < didascalia.count(); ++i)
        didascalia[i].setBackColor(amb::tables::formsWindowBlue);
    bottone[0].setCaption("Esci");
    bottone[1].setCaption("Salva");
    // Done before the Change handlers are attached below, so these blanks are not stored in layout
    // and start no drawing.
    for (int i = 0; i < 13; ++i)
        Text[i].setText(" ");
    for (int i = 0; i < 5; ++i) {
        Text1[i].setText(" ");
        Text2[i].setText(" ");
    }

    Load = [this] { Form_Load(); };
    Deactivate = [this] { unload(); };
    Unload = [this](bool&) {
        if (closed)
            closed();
    };
    forms::pressedLook(bottone, 8010, 8030);
    bottone.Click = [this](int i) {
        // A failed save keeps the window open with the edits still in layout. Esci unloads without
        // writing, and the next load reads the file afresh, so unsaved edits are dropped.
        if (i == 1 && !scrivietichette())
            return;
        unload();
    };
    // The store happens even while guard_ is set; only the redraw is held back. Corrections made
    // by disegnaetichette therefore reach layout through this handler too.
    Text.Change = [this](int i) {
        const auto [rec, value] = slotOf(i);
        layout.at(rec, value) = vb::trim(Text[i].text());
        disegnaetichette();
    };
    Text.KeyPress = [this](int i, int& keyAscii) {
        amb::docedit::enterToNext(Text, i, keyAscii, 11);
    };
    // The row alone does not name the record: with the bar at 3, row 2 writes record 5. The rows
    // must be refilled whenever the bar moves, or typing would go to a record other than the one
    // displayed.
    Text1.Change = [this](int i) {
        layout.at(firstRecord() + i, layouts::labelval::x) = vb::trim(Text1[i].text());
    };
    Text2.Change = [this](int i) {
        layout.at(firstRecord() + i, layouts::labelval::y) = vb::trim(Text2[i].text());
    };
    Text1.KeyPress = [this](int i, int& keyAscii) { amb::docedit::enterTo(Text2[i], keyAscii); };
    Text2.KeyPress = [this](int i, int& keyAscii) {
        if (keyAscii != forms::Key::Enter)
            return;
        // Clearing the key stops the text box from handling Enter itself.
        keyAscii = 0;
        if (i < 4) {
            Text1[i + 1].setFocus();
            return;
        }
        // On the last row Enter scrolls one record on and returns to the same row, so the user can
        // go through all the fields from the keyboard. With the bar at its end the focus goes back
        // to the last record's horizontal offset.
        if (VScroll1.value() < VScroll1.max())
            VScroll1.setValue(VScroll1.value() + 1);
        Text1[4].setFocus();
    };
    VScroll1.Change = [this] { fillRows(); };
    carattere.Click = [this](int i) { chooseFont(i); };
    colore.Click = [this](int i) { chooseColour(i); };
}

// A kind that has no label file is ignored and leaves an open window as it is. A loaded window is
// unloaded first, so that show runs Form_Load again and reads the new kind's file; kind_ must be
// set before show because path depends on it.
void Zulteti::open(int kind)
{
    if (layouts::labelFileName(kind).empty())
        return;
    if (loaded())
        unload();
    kind_ = kind;
    show();
}

std::string Zulteti::path() const
{
    return main_.install().programFile(layouts::labelFileName(kind_));
}

// Turns a box number into a record and a value counted from 1: box 5 is value 6 of the sheet
// record, box 7 value 2 of the grid record, box 9 value 2 of the texts record. Both filling and
// storing go through here, so the two cannot disagree.
std::pair<int, int> Zulteti::slotOf(int box)
{
    if (box <= 5)
        return {layouts::labelSheetRecord, box + 1};
    if (box <= 7)
        return {layouts::labelGridRecord, box - 5};
    return {layouts::labelTextsRecord, box - 7};
}

void Zulteti::Form_Load()
{
    main_.closeAllFiles();
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    // Stays set until the boxes are filled and the window is shown. Drawing after each box would
    // check borders against a sheet size or count not yet filled in, and its corrections would be
    // stored in layout.
    guard_ = true;
    main_.caricaconfig();
    leggietichette();
    show();
    guard_ = false;
    disegnaetichette();
    Text[0].setFocus();
}

void Zulteti::leggietichette()
{
    layout = layouts::readLabelFile(path(), kind_).layout;
    // Filling a box stores its text back, as typing does.
    const layouts::LabelLayout read = layout;
    // Reads from the copy because each setText makes the Change handler write to layout during the
    // loop.
    for (int i = 0; i < 13; ++i) {
        const auto [rec, value] = slotOf(i);
        Text[i].setText(read.at(rec, value));
    }
    const int fields = layouts::labelFieldCount(kind_);
    VScroll1.setMin(1);
    // The bar holds the record of the first row, so it stops four short of the last: with 12
    // fields its end is 8 and the rows show 8 to 12. The kind needs at least five fields for this
    // range to hold.
    VScroll1.setMax(fields - 4);
    VScroll1.setValue(1);
    // Called outright, so the rows are refilled even when the bar already stood at 1 and its
    // Change handler has nothing to report.
    fillRows();
}

// Writes layout as it stands, which the handlers and the two choosers keep up to date. On failure
// the message is shown here and the error dismissed, so the caller only has to keep the window
// open.
bool Zulteti::scrivietichette()
{
    vb::Err err;
    if (layouts::writeLabelFile(err, path(), layout))
        return true;
    app().msgBox("Impossibile scrivere il file " + path() +
                     ": l'impostazione delle etichette non è stata salvata e resta nella finestra.",
                 forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
    err.dismiss("said, naming the file");
    return false;
}

void Zulteti::fillRows()
{
    const int p = firstRecord();
    for (int i = 0; i < 5; ++i) {
        const int r = p + i;
        // Both offsets are taken out before the boxes are filled, since filling a box writes back
        // to the same record. The bar has already moved by then, so the write lands on the record
        // being shown.
        const std::string x = vb::trim(layout.at(r, layouts::labelval::x));
        const std::string y = vb::trim(layout.at(r, layouts::labelval::y));
        campo[i].setCaption(" " + layout.at(r, 0));
        Text1[i].setText(x);
        Text2[i].setText(y);
        carattere[i].setCaption(" " + vb::trim(layout.at(r, lv::font)) + " (" +
                                vb::trim(layout.at(r, lv::size)) + ")");
        const std::string c = vb::trim(layout.at(r, lv::colour));
        // Accepts a decimal number or one in the & notation, such as "&hFF" for 255. An empty or
        // other text leaves the label with the background it had.
        if (!c.empty() && (std::isdigit(static_cast<unsigned char>(c[0])) || c[0] == '&'))
            colore[i].setBackColor(static_cast<forms::Color>(std::llround(vb::val(c))));
    }
}

// Offers the record's present font as the dialog's starting point and changes nothing when
// cancelled. An empty name or a size of zero keeps the stored one, while bold and italic are
// always taken over as "1" or "0".
void Zulteti::chooseFont(int row)
{
    const int r = firstRecord() + row;
    CMDialog1.dialogTitle = "Seleziona il tipo di carattere";
    CMDialog1.font.name = vb::trim(layout.at(r, lv::font));
    CMDialog1.font.size = vb::val(layout.at(r, lv::size));
    CMDialog1.font.bold = layout.at(r, lv::bold) == "1";
    CMDialog1.font.italic = layout.at(r, lv::italic) == "1";
    if (!CMDialog1.showFont())
        return;
    if (!vb::trim(CMDialog1.font.name).empty())
        layout.at(r, lv::font) = CMDialog1.font.name;
    if (CMDialog1.font.size > 0) {
        layout.at(r, lv::size) = plain(CMDialog1.font.size);
        carattere[row].setCaption(" " + CMDialog1.font.name + " (" + layout.at(r, lv::size) + ")");
    }
    layout.at(r, lv::bold) = CMDialog1.font.bold ? "1" : "0";
    layout.at(r, lv::italic) = CMDialog1.font.italic ? "1" : "0";
}

void Zulteti::chooseColour(int row)
{
    CMDialog1.dialogTitle = "Seleziona il colore";
    // Cancelling keeps the colour there was.
    if (!CMDialog1.showColor())
        return;
    // For a colour that is not negative, str puts a blank in front, as in " 255"; fillRows trims
    // it before testing the first character.
    layout.at(firstRecord() + row, lv::colour) = vb::str(static_cast<double>(CMDialog1.color));
    colore[row].setBackColor(CMDialog1.color);
}

// Draws the sheet to scale inside an area of 2955 by 4035 twips, then the printable part and the
// lines between labels. On the way it rewrites boxes whose values cannot be drawn, so a call can
// change layout as well as the picture.
void Zulteti::disegnaetichette()
{
    if (guard_)
        return;
    using forms::DrawOp;
    clearDrawing();
    draw(DrawOp::filledBox(480, 600, 3435, 4635, forms::colorWhite));
    auto num = [this](int box) { return vb::val(Text[box].text()); };
    // At least 1 millimetre is used for drawing, since the width is a divisor below and may be
    // blank or zero while being typed. The box itself is not corrected.
    const double sheetW = std::max(1.0, num(0)), sheetH = std::max(1.0, num(1));
    const double x0 = 480, y0 = 600;
    // The sheet first takes the full width and is reduced only if it comes out too tall. For 210
    // by 297 the height would be about 4179, so it becomes 4035 and the width about 2853; s is
    // then about 13.59 twips per millimetre in both directions.
    double w = 2955, h = sheetH * 2955 / sheetW;
    if (h > 4035) {
        w *= 4035 / h;
        h = 4035;
    }
    const double s = w / sheetW;
    draw(DrawOp::filledBox(x0 + 1, y0 + 1, x0 + w - 2, y0 + h - 2, sheetGrey));
    draw(DrawOp::box(x0, y0, x0 + w, y0 + h, forms::colorBlack));

    // Each correction fires Text.Change, which calls this method again; the guard makes that inner
    // call return at once.
    guard_ = true;
    auto set = [this](int box, double v) { Text[box].setText(plain(v)); };
    if (num(2) < 0)
        set(2, 0);
    if (num(4) < 0)
        set(4, 0);
    if (num(2) > num(0))
        set(2, 0);
    if (num(4) > num(1))
        set(4, 0);
    // The left and top borders are settled first, because the right and bottom ones get only what
    // they leave: on a width of 210 with a left border of 20, a right border of 200 becomes 190.
    // The test for negatives comes afterwards, since a negative sheet size would make that
    // remainder negative.
    if (num(3) > num(0) - num(2))
        set(3, num(0) - num(2));
    if (num(5) > num(1) - num(4))
        set(5, num(1) - num(4));
    if (num(3) < 0)
        set(3, 0);
    if (num(5) < 0)
        set(5, 0);
    // At least one column and one row, because both counts divide the printable area below.
    // Clearing either box therefore puts a 1 in it at once.
    if (num(6) < 1)
        set(6, 1);
    if (num(7) < 1)
        set(7, 1);
    guard_ = false;

    const double l = num(2) * s, r = num(3) * s, t = num(4) * s, b = num(5) * s;
    // With no borders the blue fills the sheet just inside its outline, and no second frame is
    // drawn around it.
    if (l == 0 && r == 0 && t == 0 && b == 0) {
        draw(DrawOp::filledBox(x0 + 1, y0 + 1, x0 + w - 2, y0 + h - 2, cellBlue));
    } else {
        draw(DrawOp::filledBox(x0 + l, y0 + t, x0 + w - r - 2, y0 + h - b - 2, cellBlue));
        draw(DrawOp::box(x0 + l, y0 + t, x0 + w - r - 2, y0 + h - b - 2, forms::colorBlack));
    }
    draw(DrawOp::box(x0, y0, x0 + w, y0 + h, forms::colorBlack));
    const double columns = num(6), rows = num(7);
    const double cw = (w - l - r) / columns, ch = (h - t - b) / rows;
    // Only the lines between cells are drawn: 3 columns need 2 lines, at cw and 2 * cw from the
    // left border.
    for (int i = 1; i <= columns - 1; ++i)
        draw(DrawOp::line(x0 + l + i * cw, y0 + t, x0 + l + i * cw, y0 + h - b - 2,
                          forms::colorBlack));
    for (int i = 1; i <= rows - 1; ++i)
        draw(DrawOp::line(x0 + l, y0 + t + i * ch, x0 + w - r - 2, y0 + t + i * ch,
                          forms::colorBlack));
}

} // namespace amb::grids
