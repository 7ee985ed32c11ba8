/*
 * Edits the grid of a document form: numbered lines, rectangles, texts and pictures placed in
 * millimetres on an A4 page. open() picks the kind; Form_Load takes the hold on the company and
 * reads the file into `griglia`, the state shared by the list, the editing frames, the preview and
 * the test print. List1_Click fills a frame from an existing item, command11_Click opens one for a
 * new item, and xaggiungi_Click carries the frame's values into the grid. Changes stay in memory
 * until scrivigriglia writes them, and list and preview are rebuilt from the grid after an edit.
 */
#include "shell/grids/zullyy.h"

#include "common/docedit/window_behaviour.h"
#include "common/layouts/default_grids.h"
#include "common/layouts/document_kinds.h"
#include "common/layouts/grid_print.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/picture_file.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "shell/tables/window_helpers.h"

#include <algorithm>
#include <cmath>

namespace amb::grids {

using layouts::Grid;
using layouts::GridItemKind;
namespace gridcol = layouts::gridcol;
namespace gridtext = layouts::gridtext;

namespace {

constexpr forms::Color previewPaper = 16709611;
constexpr forms::Color previewBorder = 128;
constexpr forms::Color highlight = 255;
constexpr forms::Color lightGrey = 12632256;
// The preview: the area of `rett` and the twips a millimetre takes across and down.
constexpr double perMmAcross = 23;
// The two scales differ, so the page looks slightly wider than it is: 210 mm take 4830 twips
// across and 297 mm take 6237 down.
constexpr double perMmDown = 21;
// The picture display's box in the picture frame.
constexpr double logoBoxLeft = 4740, logoBoxTop = 240, logoBoxWidth = 1515, logoBoxHeight = 1455;

// A number as a box shows it: 12.5, .5, 100.
std::string boxText(double v)
{
    return vb::numberText(v, vb::Precision::Double, '.', false);
}

// Grid values are doubles, so a colour is rounded to the nearest whole number rather than cut.
forms::Color colourOf(double v)
{
    return static_cast<forms::Color>(std::llround(v));
}

std::string defaultQuestion(int kind)
{
    switch (kind) {
    case 1: return "Confermi l'impostazione del modulo di default della fattura?";
    case 2: return "Confermi l'impostazione del modulo di default della ricevuta?";
    case 3: return "Confermi l'impostazione del modulo di default della parcella?";
    case 5: return "Confermi l'impostazione del modulo di default del DDT?";
    case 6: return "Confermi l'impostazione del modulo di default dell'ordine clienti?";
    case 7: return "Confermi l'impostazione del modulo di default del preventivo?";
    case 8: return "Confermi l'impostazione del modulo di default della fattura provvigioni?";
    case 9: return "Confermi l'impostazione del modulo di default della parcella proforma?";
    case 10: return "Confermi l'impostazione del modulo di default dell'ordine fornitori?";
    case 11: return "Confermi l'impostazione del modulo di default della fattura proforma?";
    default: return "";
    }
}

} // namespace

std::string gridCaption(int kind)
{
    switch (kind) {
    case 1: return "Personalizza griglia modulo fattura";
    case 2: return "Personalizza griglia modulo ricevuta fiscale";
    case 3: return "Personalizza griglia modulo parcella";
    case 5: return "Personalizza griglia modulo documento di trasporto";
    case 6: return "Personalizza griglia modulo ordine clienti";
    case 7: return "Personalizza griglia modulo preventivo";
    case 8: return "Personalizza griglia modulo fattura provvigioni";
    case 9: return "Personalizza griglia modulo parcella proforma";
    case 10: return "Personalizza griglia modulo ordine fornitori";
    default: return "Personalizza modulo";
    }
}

// Sets what stays the same for the life of the window and wires the events. What depends on the
// kind or the company waits for Form_Load, because one window object serves many openings.
Zullyy::Zullyy(amb::tables::MainWindow& main)
    : forms::Form(main.app(), "zullyy", {0, 0, 14910, 8520}, "Personalizza modulo"), main_(main),
      pictures_(main.app(), main.install())
{
    amb::tables::layFormsWindow(*this);
    xsfondo.setStretch(true);
    // The preview is drawn on the window over the area of `rett`.
    rett.setVisible(false);

    didascalia[0].move(240, 480, 2600, 255);
    didascalia[0].setCaption("Sposta tutta la griglia");
    didascalia[1].move(240, 1380, 2600, 255);
    didascalia[1].setCaption("Aggiungi un oggetto");
    // The captions lie on the window's own colour.
    for (int i = 0; i < 2; ++i)
        didascalia[i].setBackColor(amb::tables::formsWindowBlue);
    const char* arrows[] = {"<", "^", "v", ">"};
    // Buttons 0 to 3 are hidden and 4 to 7 carry the arrows, so spostagriglia has to read 4 as
    // left, 5 as up, 6 as down and 7 as right.
    for (int i = 0; i < 4; ++i) {
        Command1[i].setVisible(false);
        Command1[i + 4].setCaption(arrows[i]);
    }
    const char* kinds[] = {"Linea", "Rettangolo", "Testo", "Immagine"};
    // The position in this array is the kind less one, the same order that frameOf and boxesOf
    // use.
    forms::Frame* frames[] = {&linea, &rettangolo, &testo, &logo};
    for (int i = 0; i < 4; ++i) {
        command11[i].setCaption(kinds[i]);
        xaggiungi[i].setContainer(frames[i]);
        xaggiungi[i].setCaption("Conferma");
        xelimina[i].setContainer(frames[i]);
        xelimina[i].setCaption("Chiudi");
        // One control array serves two buttons in a frame: 0 to 3 close it and 4 to 7 delete the
        // item. xelimina_Click tells them apart by the index.
        xelimina[i + 4].setContainer(frames[i]);
        xelimina[i + 4].setCaption("Elimina");
    }
    // The picture frame comes fourth and has no colour to choose, so the loop stops at three.
    for (int i = 0; i < 3; ++i) {
        xsfoglia[i].setContainer(frames[i]);
        xsfoglia[i].setCaption("...");
    }
    // The captions of the boxes: X1, Y1, X2, Y2 of the line and rectangle frames, X1, Y1 and
    // the text of the text frame, X1, Y1 and the two sizes of the picture frame.
    struct Caption
    {
        forms::Frame* frame;
        forms::Rect rect;
        const char* text;
    };
    const Caption captions[] = {
        {&linea, {240, 360, 1200, 255}, "X1"},
        {&linea, {240, 720, 1200, 255}, "Y1"},
        {&linea, {240, 1080, 1200, 255}, "X2"},
        {&linea, {240, 1440, 1200, 255}, "Y2"},
        {&linea, {3300, 360, 2300, 255}, "Colore della linea"},
        {&rettangolo, {240, 360, 1200, 255}, "X1"},
        {&rettangolo, {240, 720, 1200, 255}, "Y1"},
        {&rettangolo, {240, 1080, 1200, 255}, "X2"},
        {&rettangolo, {240, 1440, 1200, 255}, "Y2"},
        {&rettangolo, {3300, 360, 2300, 255}, "Colore"},
        {&testo, {240, 360, 1200, 255}, "X1"},
        {&testo, {240, 720, 1200, 255}, "Y1"},
        {&testo, {240, 1080, 1200, 255}, "Testo"},
        {&testo, {3300, 360, 2300, 255}, "Colore del testo"},
        {&testo, {3300, 720, 2300, 255}, "Tipo di carattere"},
        {&logo, {240, 300, 1200, 255}, "X1"},
        {&logo, {240, 630, 1200, 255}, "Y1"},
        {&logo, {240, 990, 4400, 255}, "Dimensioni del logo nel formato PDF "},
        {&logo, {240, 1320, 1200, 255}, "Orizzontale"},
        {&logo, {240, 1650, 1200, 255}, "Verticale"},
        {&logo, {240, 1950, 1200, 255}, "File dell'immagine"},
    };
    // The loop runs over the labels and not over the table, so `captions` needs an entry for each
    // label of `nomi`, in the order of their indexes.
    for (int i = 0; i < nomi.count(); ++i) {
        nomi[i].setContainer(captions[i].frame);
        nomi[i].move(captions[i].rect.left, captions[i].rect.top, captions[i].rect.width,
                     captions[i].rect.height);
        nomi[i].setCaption(captions[i].text);
        nomi[i].setBackColor(amb::tables::formsWindowBlue);
    }
    const char* buttons[] = {"Esci", "Salva", "Griglia default", "Prova stampa", "Azzera tutto"};
    for (int i = 0; i < 5; ++i)
        bottone[i].setCaption(buttons[i]);

    Load = [this] { Form_Load(); };
    // Losing the activation closes the window without the question that Esci asks, and unsaved
    // changes go with it.
    Deactivate = [this] { unload(); };
    // Releasing the hold here covers the button, the deactivation and a reopening alike. The
    // cancel argument is left untouched, so this handler does not refuse an unload.
    Unload = [this](bool&) { hold_.release(); };
    List1.Click = [this] { List1_Click(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    forms::pressedLook(bottone, 8010, 8030);
    command11.Click = [this](int i) { command11_Click(i); };
    xaggiungi.Click = [this](int i) { xaggiungi_Click(i); };
    xelimina.Click = [this](int i) { xelimina_Click(i); };
    Command1.Click = [this](int i) { spostagriglia(i); };
    xsfoglia.Click = [this](int i) { chooseColour(i); };
    sfoglia2.Click = [this] { chooseFont(); };
    sfoglia3.Click = [this] { choosePicture(); };
    forms::ControlArray<forms::TextBox>* boxes[] = {&coord1, &coord2, &coord3, &coord4};
    for (int k = 0; k < 4; ++k) {
        boxes[k]->LostFocus = [this, k](int i) { checkBox(k + 1, i); };
        // The index of the frame's last box: the text frame has three boxes, the others four.
        const int last = k == 2 ? 2 : 3;
        // The pointer is copied into the handler, since `boxes` is a local array that no longer
        // exists when a key is pressed.
        boxes[k]->KeyPress = [box = boxes[k], last](int i, int& keyAscii) {
            amb::docedit::enterToNext(*box, i, keyAscii, last);
        };
    }
}

// Relies on the hold for the company, so it belongs after Form_Load has taken it.
std::string Zullyy::gridPath() const
{
    // The company the window opened on, whatever company the main window shows later.
    return main_.install().companyFile(hold_.company(), layouts::gridFileName(kind_));
}

// A kind without a grid letter is turned down before the window is touched. A window already open
// is unloaded first, so that show() loads it afresh, and its unsaved changes are dropped. `kind_`
// has to be set before show(), because Form_Load takes the caption and the file from it.
void Zullyy::open(int kind)
{
    if (!layouts::gridLetter(kind)) {
        say("Questo tipo di documento non ha una griglia da personalizzare.");
        return;
    }
    if (loaded())
        unload();
    kind_ = kind;
    show();
}

void Zullyy::Form_Load()
{
    // Without the hold the window unloads before a file is read, so no grid is edited for a
    // company that could not be taken.
    if (!hold_.take(*this, main_.install(), main_.aziendacorrente())) {
        unload();
        return;
    }
    amb::tables::layWindow(*this, xsfondo);
    setCaption(gridCaption(kind_));
    // These fields outlive a closing, so what the last editing left is cleared here. `keepAside_`
    // must start false: leggigriglia sets it only when a grid was not read whole, and a leftover
    // true would set a good file aside.
    selezionato = 0;
    modoeditazione = 0;
    stilefont.clear();
    stiledimensione.clear();
    stilegrassetto.clear();
    stilecorsivo.clear();
    logoWidth_ = logoHeight_ = 0;
    logoPlace_ = {};
    keepAside_ = false;
    showFrame(0);
    show();
    leggigriglia();
}

bool Zullyy::ask(const std::string& title, const std::string& text)
{
    return app().msgBox(text, forms::MsgStyle::YesNo | forms::MsgIcon::Question, title) ==
           forms::MsgResult::Yes;
}

void Zullyy::say(const std::string& text)
{
    app().msgBox(text, forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation,
                 forms::titleAttenzione);
}

// ---- The grid file ----

void Zullyy::leggigriglia()
{
    // A file that is missing or not read whole gives way in memory to the default grid of the
    // kind. For a kind with no default, what was read stays.
    const layouts::GridRead r = layouts::readGrid(gridPath());
    griglia = r.grid;
    if (!r.complete) {
        // A file that exists but was not read whole is marked, so that the next save sets it aside
        // before writing. A missing file leaves nothing to keep.
        keepAside_ = vb::fileExists(gridPath());
        // Makes grigliadefault work without its questions. It has to be false again before the
        // person can press the default button, or that would replace the grid unasked.
        automatica_ = true;
        grigliadefault();
        automatica_ = false;
    }
    descrivivoce();
    disegnagriglia(0);
}

// Returns true once the file is written. The save button closes the window on that answer, so a
// false leaves the grid on the screen for another try.
bool Zullyy::scrivigriglia()
{
    vb::Err err;
    if (keepAside_) {
        // The date is passed as a single number: 30 June 2015 becomes 20150630.
        const vb::Date today = vb::today(main_.install());
        if (!layouts::keepGridAside(err, gridPath(),
                                    today.year() * 10000 + today.month() * 100 + today.day())) {
            say("Impossibile mettere da parte il file " + gridPath() +
                ", che non si riesce a leggere: la griglia non è stata salvata e resta nella "
                "finestra.");
            return false;
        }
        // Cleared as soon as the old file is aside: if the write below fails, the next try does
        // not set it aside a second time. If setting it aside fails, the mark stays and nothing is
        // written.
        keepAside_ = false;
    }
    if (layouts::writeGrid(err, gridPath(), griglia, layouts::NumberForm::Window))
        return true;
    say("Impossibile scrivere il file " + (err.file().empty() ? gridPath() : err.file()) +
        ": la griglia non è stata salvata e resta nella finestra.");
    return false;
}

// ---- The list ----

void Zullyy::descrivivoce()
{
    // Both positions are read before clear() loses them, so that the list need not jump to the top
    // after an edit.
    const int selected = List1.listIndex();
    const int top = List1.topIndex();
    List1.clear();
    const int count = std::clamp(griglia.count(), 0, layouts::gridItems);
    auto at = [this](int i, int c) { return vb::str(griglia.value(i, c)); };
    for (int i = 1; i <= count; ++i) {
        // The row starts with the item's number in three digits because List1_Click reads it back
        // from there. The row's position would not do, as an item of unknown kind gets no row:
        // with item 3 unknown, the third row begins with 004.
        const std::string n = vb::right("000" + std::to_string(i), 3) + " ";
        const std::string corners = "(X1=" + at(i, gridcol::x1) + "; Y1=" + at(i, gridcol::y1);
        const std::string ends = "; X2=" + at(i, gridcol::x2) + "; Y2=" + at(i, gridcol::y2) + ")";
        switch (griglia.kind(i)) {
        case GridItemKind::Line: List1.addItem(n + "Linea " + corners + ends); break;
        case GridItemKind::Rectangle: List1.addItem(n + "Rettangolo " + corners + ends); break;
        case GridItemKind::Text:
            List1.addItem(n + "Testo " + corners + "); " + griglia.text(i, gridtext::text));
            break;
        case GridItemKind::Picture:
            List1.addItem(n + "Bitmap " + corners + "); " + griglia.text(i, gridtext::text));
            break;
        default:
            break;
        }
    }
    // The scroll position comes back, not the selection, and just when the row chosen before was
    // past the first and the list is still long enough.
    if (selected > 0 && List1.listCount() > selected)
        List1.setTopIndex(top);
}

void Zullyy::List1_Click()
{
    if (List1.listIndex() < 0)
        return;
    // Turns "007 Linea ..." back into 7, the index of the item in the grid.
    selezionato = static_cast<int>(vb::val(vb::left(List1.text(), 3)));
    if (selezionato < 1 || selezionato > std::min(griglia.count(), layouts::gridItems))
        return;
    const int i = selezionato;
    // The kind is checked before use, since frameOf and boxesOf index their arrays with no check
    // of their own.
    const int kind = static_cast<int>(griglia.kind(i));
    if (kind < 1 || kind > 4)
        return;
    showFrame(kind);
    forms::ControlArray<forms::TextBox>& boxes = boxesOf(kind);
    boxes[0].setText(boxText(griglia.value(i, gridcol::x1)));
    boxes[1].setText(boxText(griglia.value(i, gridcol::y1)));
    const forms::Color colour = colourOf(griglia.value(i, gridcol::colour));
    switch (griglia.kind(i)) {
    case GridItemKind::Line:
    case GridItemKind::Rectangle:
        boxes[2].setText(boxText(griglia.value(i, gridcol::x2)));
        boxes[3].setText(boxText(griglia.value(i, gridcol::y2)));
        if (kind == 1) {
            colore1.setBackColor(colour);
        } else {
            // The `size` column serves two purposes: for a rectangle it is the filled flag, for a
            // text the font size.
            pieno.setValue(griglia.value(i, gridcol::size) != 0 ? forms::CheckBox::Checked
                                                                 : forms::CheckBox::Unchecked);
            colore2.setBackColor(colour);
        }
        break;
    case GridItemKind::Text:
        boxes[2].setText(vb::trim(griglia.text(i, gridtext::text)));
        colore3.setBackColor(colour);
        carattere.setCaption(vb::trim(griglia.text(i, gridtext::font)));
        // These strings carry the font while the frame is open: chooseFont starts from them and
        // changes them, and xaggiungi_Click stores them.
        stilefont = griglia.text(i, gridtext::font);
        stiledimensione = boxText(griglia.value(i, gridcol::size));
        stilegrassetto = boxText(griglia.value(i, gridcol::bold));
        stilecorsivo = boxText(griglia.value(i, gridcol::italic));
        break;
    default:
        // For a picture X2 and Y2 are its two sizes and not a corner, and the text column holds
        // the path of its file.
        boxes[2].setText(boxText(griglia.value(i, gridcol::x2)));
        boxes[3].setText(boxText(griglia.value(i, gridcol::y2)));
        nomefile.setCaption(vb::trim(griglia.text(i, gridtext::text)));
        break;
    }
    // With 1, Conferma overwrites the item in `selezionato`; with 0 it appends a new one.
    modoeditazione = 1;
    // The preview draws nothing for a picture, so there is no shape to highlight and the file
    // itself is shown in the frame.
    if (kind == 4)
        vislogo(griglia.text(i, gridtext::text));
    else
        disegnagriglia(i);
    boxes[0].setFocus();
    // The delete button of this frame: 4 for a line, up to 7 for a picture.
    xelimina[kind + 3].setVisible(true);
}

// ---- The buttons and choosers ----

void Zullyy::bottone_Click(int index)
{
    switch (index) {
    case 0:
        if (ask(forms::titleAttenzione, "Uscire senza salvare le modifiche"))
            unload();
        break;
    case 1:
        if (scrivigriglia())
            unload();
        break;
    case 2:
        grigliadefault();
        break;
    case 3:
        provastampa();
        break;
    case 4:
        azzeragriglia();
        break;
    default:
        break;
    }
}

void Zullyy::chooseColour(int index)
{
    CMDialog1.dialogTitle = "Seleziona il colore";
    // Cancelling keeps the frame's colour.
    if (!CMDialog1.showColor())
        return;
    // The colour goes no further than the frame's label; the grid takes it from there when the
    // frame is confirmed.
    forms::Label* colours[] = {&colore1, &colore2, &colore3};
    colours[index]->setBackColor(CMDialog1.color);
}

void Zullyy::chooseFont()
{
    CMDialog1.dialogTitle = "Seleziona il tipo di carattere";
    CMDialog1.font.name = stilefont;
    CMDialog1.font.size = vb::val(stiledimensione);
    CMDialog1.font.bold = stilegrassetto == "1";
    CMDialog1.font.italic = stilecorsivo == "1";
    if (!CMDialog1.showFont())
        return;
    // An empty name or a size of 0 from the dialog keeps the previous value, while bold and italic
    // are taken as they come.
    if (!vb::trim(CMDialog1.font.name).empty()) {
        stilefont = CMDialog1.font.name;
        carattere.setCaption(stilefont);
    }
    if (CMDialog1.font.size > 0)
        stiledimensione = boxText(CMDialog1.font.size);
    stilegrassetto = CMDialog1.font.bold ? "1" : "0";
    stilecorsivo = CMDialog1.font.italic ? "1" : "0";
}

void Zullyy::choosePicture()
{
    // The pattern goes in as the file name, so a name that still has an asterisk is not a chosen
    // file and is turned down below. The kind of file is looked for in capitals, so "logo.jpg"
    // passes.
    CMDialog1.fileName = "*.bmp; *.jpg";
    CMDialog1.filter.clear();
    if (!CMDialog1.showOpen())
        return;
    const std::string name = vb::trim(CMDialog1.fileName);
    const std::string upper = vb::ucase(name);
    if ((upper.find("JPG") == std::string::npos && upper.find("BMP") == std::string::npos) ||
        name.find('*') != std::string::npos)
        return;
    nomefile.setCaption(name);
    // The person chose the picture here: its folder is theirs to read from, as they gave it.
    const std::string absolute = main_.install().resolve(name);
    // For a file directly under the root the slash is at position 0 and the part before it is
    // empty, so "/" is given instead. The folder is taken before vislogo() reads the picture.
    if (const std::size_t slash = absolute.rfind('/'); slash != std::string::npos) {
        vb::Err err;
        chosenFolder_ =
            vb::HeldFolder(vb::OpenFolder(err, slash == 0 ? "/" : absolute.substr(0, slash)));
        err.dismiss("a folder that cannot be held leaves the picture to the installation's rule");
    }
    vislogo(name);
}

// ---- The preview, the picture display and the test print ----

void Zullyy::disegnagriglia(int evidenziato)
{
    // Redraws the whole preview from the grid. `evidenziato` is the number of the item to
    // highlight; 0 marks none, because items count from 1.
    const double left = rett.left(), top = rett.top();
    const double right = left + rett.width(), bottom = top + rett.height();
    clearDrawing();
    draw(forms::DrawOp::filledBox(left, top, right, bottom, previewPaper));
    draw(forms::DrawOp::box(left, top, right, bottom, previewBorder));
    const int count = std::clamp(griglia.count(), 0, layouts::gridItems);
    // The limits are written back into the grid, not just applied to the drawing, so a redraw also
    // changes what a later save writes: an X1 of 0 becomes 1 and a Y2 of 300 becomes 297.
    for (int i = 1; i <= count; ++i) {
        auto& v = griglia.grigliavalori[static_cast<size_t>(i)];
        v[gridcol::x1] = std::max(v[gridcol::x1], 1.0);
        v[gridcol::y1] = std::max(v[gridcol::y1], 1.0);
        v[gridcol::x2] = std::min(v[gridcol::x2], 210.0);
        v[gridcol::y2] = std::min(v[gridcol::y2], 297.0);
    }
    // Millimetres become twips from the corner of the area: an X of 105 is left + 2415, a Y of 100
    // is top + 2100.
    auto x = [&](int i, int c) { return left + perMmAcross * griglia.value(i, c); };
    auto y = [&](int i, int c) { return top + perMmDown * griglia.value(i, c); };
    // Filled rectangles have a pass of their own before the rest; drawn in item order, one with a
    // high number would cover the texts and lines that lie on it.
    for (int i = 1; i <= count; ++i)
        if (griglia.kind(i) == GridItemKind::Rectangle && griglia.value(i, gridcol::size) == 1)
            draw(forms::DrawOp::filledBox(x(i, gridcol::x1), y(i, gridcol::y1), x(i, gridcol::x2),
                                          y(i, gridcol::y2),
                                          i == evidenziato ? highlight : lightGrey));
    for (int i = 1; i <= count; ++i) {
        const forms::Color colour = i == evidenziato ? highlight : forms::colorBlack;
        switch (griglia.kind(i)) {
        case GridItemKind::Rectangle:
            if (griglia.value(i, gridcol::size) == 0)
                draw(forms::DrawOp::box(x(i, gridcol::x1), y(i, gridcol::y1), x(i, gridcol::x2),
                                        y(i, gridcol::y2), colour));
            break;
        case GridItemKind::Line:
            draw(forms::DrawOp::line(x(i, gridcol::x1), y(i, gridcol::y1), x(i, gridcol::x2),
                                     y(i, gridcol::y2), colour));
            break;
        case GridItemKind::Text: {
            forms::Font f = font();
            // A text is drawn at a third of its size, rounded and not below 2: 9 gives 3, 15 gives
            // 5. Results under 5, which come from sizes below 13.5, use a small screen font in
            // place of the item's own.
            f.size = std::max(2.0, std::floor(griglia.value(i, gridcol::size) / 3 + 0.5));
            f.name = f.size < 5 ? "small fonts" : griglia.text(i, gridtext::font);
            draw(forms::DrawOp::textAt(x(i, gridcol::x1), y(i, gridcol::y1),
                                       griglia.text(i, gridtext::text), f, colour));
            break;
        }
        default:
            break;
        }
    }
}

void Zullyy::vislogo(const std::string& path)
{
    const std::string file = vb::trim(path);
    if (file.empty()) {
        picture2.setVisible(false);
        return;
    }
    picture2.setVisible(true);
    picture2.setStretch(false);
    // A file that cannot be loaded leaves the picture that was there.
    if (const std::optional<forms::PictureRead> read =
            pictures_.read(main_.install().resolve(file))) {
        picture2.setPicture(read->picture);
        // The size is kept in members because a later file that cannot be loaded leaves this
        // picture in place, and it is then laid out again from these values.
        logoWidth_ = read->size.width * double(forms::twipsPerPicturePixel);
        logoHeight_ = read->size.height * double(forms::twipsPerPicturePixel);
    }
    double w = logoWidth_, h = logoHeight_;
    const bool stretched = w > logoBoxWidth || h > logoBoxHeight;
    if (stretched) {
        // Dividing both sides by the larger ratio makes the picture fit and keeps its proportions:
        // 3030 by 1455 twips gives ratios 2 and 1, so it becomes 1515 by 727.5.
        const double rw = w / logoBoxWidth, rh = h / logoBoxHeight;
        const double r = rw > rh ? rw : rh;
        w /= r;
        h /= r;
        picture2.setStretch(true);
    }
    // Centres the picture in its box. In the same example the top is 240 + 727 / 2 = 603.5; the
    // control is moved to 604, while logoPlace_ keeps the unrounded place.
    logoPlace_ = {logoBoxLeft + std::floor(logoBoxWidth - w) / 2,
                  logoBoxTop + std::floor(logoBoxHeight - h) / 2, w, h, stretched};
    picture2.move(static_cast<int>(std::lround(logoPlace_.left)),
                  static_cast<int>(std::lround(logoPlace_.top)), static_cast<int>(std::lround(w)),
                  static_cast<int>(std::lround(h)));
}

void Zullyy::provastampa()
{
    if (!ask("Prova stampa", "Iniziare la stampa?"))
        return;
    app().setMousePointer(forms::MousePointer::Hourglass);
    forms::Printer& printer = app().printer();
    // Prints the grid held in memory, so changes not yet saved show in the test print.
    layouts::stampagriglia(printer, griglia, main_.install());
    printer.setScaleMode(forms::ScaleMode::Twips);
    printer.endDoc();
    disegnagriglia(0);
    app().setMousePointer(forms::MousePointer::Default);
}

// ---- Editing ----

forms::Frame& Zullyy::frameOf(int kind)
{
    // `kind` must be 1 to 4: a 0 would reach before the array. Callers either check it or derive
    // it from a button's index plus one.
    forms::Frame* frames[] = {&linea, &rettangolo, &testo, &logo};
    return *frames[kind - 1];
}

forms::ControlArray<forms::TextBox>& Zullyy::boxesOf(int kind)
{
    forms::ControlArray<forms::TextBox>* boxes[] = {&coord1, &coord2, &coord3, &coord4};
    return *boxes[kind - 1];
}

// Keeps a single editing frame in sight. A kind of 0 closes them all and shows `nulla` in their
// place.
void Zullyy::showFrame(int kind)
{
    for (int k = 1; k <= 4; ++k)
        if (k != kind)
            frameOf(k).setVisible(false);
    nulla.setVisible(kind == 0);
    if (kind != 0)
        frameOf(kind).setVisible(true);
}

// Opens a blank frame for a new item. Nothing enters the grid yet, so closing the frame leaves no
// trace, and the delete button is hidden because there is no item behind the frame.
void Zullyy::command11_Click(int index)
{
    const int kind = index + 1;
    showFrame(kind);
    forms::ControlArray<forms::TextBox>& boxes = boxesOf(kind);
    // The number of boxes differs from frame to frame, so the loop goes by the array's own bound.
    for (int b = 0; b <= boxes.ubound(); ++b)
        boxes[b].setText("");
    switch (kind) {
    case 1: colore1.setBackColor(forms::colorBlack); break;
    case 2:
        pieno.setValue(forms::CheckBox::Checked);
        colore2.setBackColor(forms::colorBlack);
        break;
    case 3:
        colore3.setBackColor(forms::colorBlack);
        carattere.setCaption("Arial");
        // xaggiungi_Click stores these strings and not the caption; left as they were, a new text
        // would take the font of the last one chosen.
        stilefont = "Arial";
        stiledimensione = "9";
        stilegrassetto = "0";
        stilecorsivo = "0";
        break;
    default:
        nomefile.setCaption("");
        vislogo("");
        break;
    }
    boxes[0].setFocus();
    modoeditazione = 0;
    xelimina[kind + 3].setVisible(false);
}

// Copies the frame's values into a new slot or over the chosen item, according to
// `modoeditazione`. The kind comes from the frame whose button was pressed, which was opened for
// that kind.
void Zullyy::xaggiungi_Click(int index)
{
    const int kind = index + 1;
    int i = 0;
    if (modoeditazione == 0) {
        // Slots run from 1 to gridItems, so a full grid is refused before the count or the arrays
        // are touched.
        if (griglia.count() >= layouts::gridItems) {
            say("La griglia contiene già " + std::to_string(layouts::gridItems) +
                " oggetti: non se ne possono aggiungere altri.");
            return;
        }
        i = griglia.count() + 1;
        griglia.setCount(i);
        // The kind is written when the item is created; an edit leaves it as it was.
        griglia.grigliavalori[static_cast<size_t>(i)][gridcol::kind] = kind;
    } else {
        i = selezionato;
        // After a clear or a shorter default grid the chosen item may be gone.
        if (i < 1 || i > griglia.count()) {
            say("L'oggetto scelto non fa più parte della griglia.");
            return;
        }
    }
    auto& v = griglia.grigliavalori[static_cast<size_t>(i)];
    auto& t = griglia.grigliatesti[static_cast<size_t>(i)];
    forms::ControlArray<forms::TextBox>& boxes = boxesOf(kind);
    // vb::val reads the number at the start of the text and gives 0 for an empty box. The redraw
    // at the end then raises an X1 or Y1 of 0 to 1.
    v[gridcol::x1] = vb::val(boxes[0].text());
    v[gridcol::y1] = vb::val(boxes[1].text());
    switch (kind) {
    case 1:
    case 2:
        v[gridcol::x2] = vb::val(boxes[2].text());
        v[gridcol::y2] = vb::val(boxes[3].text());
        v[gridcol::colour] = kind == 1 ? colore1.backColor() : colore2.backColor();
        if (kind == 2)
            v[gridcol::size] = pieno.value() == forms::CheckBox::Checked ? 1 : 0;
        break;
    case 3:
        v[gridcol::colour] = colore3.backColor();
        t[gridtext::text] = boxes[2].text();
        t[gridtext::font] = stilefont;
        v[gridcol::size] = vb::val(stiledimensione);
        v[gridcol::bold] = vb::val(stilegrassetto);
        v[gridcol::italic] = vb::val(stilecorsivo);
        break;
    default:
        v[gridcol::x2] = vb::val(boxes[2].text());
        v[gridcol::y2] = vb::val(boxes[3].text());
        t[gridtext::text] = nomefile.caption();
        break;
    }
    showFrame(0);
    descrivivoce();
    disegnagriglia(0);
}

void Zullyy::xelimina_Click(int index)
{
    if (index < 4) {
        showFrame(0);
        return;
    }
    // A frame opened for a new item has nothing in the grid to delete, and `selezionato` may still
    // name an item chosen earlier.
    if (modoeditazione != 1)
        return;
    const int s = selezionato;
    if (s < 1 || s > griglia.count()) {
        say("L'oggetto scelto non fa più parte della griglia.");
        return;
    }
    // Later items move down one place, so the numbers keep no gap: deleting 3 of 10 turns 4 to 10
    // into 3 to 9. The loop runs to the full capacity and the last slot is blanked, so no second
    // copy of the old item 10 is left for the next item added.
    for (size_t i = static_cast<size_t>(s) + 1; i <= static_cast<size_t>(layouts::gridItems); ++i) {
        griglia.grigliavalori[i - 1] = griglia.grigliavalori[i];
        griglia.grigliatesti[i - 1] = griglia.grigliatesti[i];
    }
    griglia.grigliavalori[layouts::gridItems] = {};
    griglia.grigliatesti[layouts::gridItems] = {};
    griglia.setCount(griglia.count() - 1);
    showFrame(0);
    descrivivoce();
    disegnagriglia(0);
}

void Zullyy::azzeragriglia()
{
    if (!ask("Azzera tutto", "Confermi l'azzeramento di tutto il modulo?"))
        return;
    // An editing frame that is open stays open, so `selezionato` can now name an item that is
    // gone; confirming and deleting both check for that.
    griglia.clear();
    descrivivoce();
    disegnagriglia(0);
}

void Zullyy::spostagriglia(int index)
{
    if (index < 4 || index > 7)
        return;
    // Left and up lower X or Y, down and right raise them; the page bounds them.
    const bool across = index == 4 || index == 7;
    // One click moves the grid by one millimetre.
    const double step = index == 4 || index == 5 ? -1 : 1;
    const int first = across ? gridcol::x1 : gridcol::y1;
    const int second = across ? gridcol::x2 : gridcol::y2;
    const double limit = across ? 210 : 297;
    // The bound is applied on the side the grid moves towards, and to each end by itself: a line
    // from 200 to 210 moved right becomes 201 to 210.
    auto bound = [&](double v) { return step < 0 ? std::max(v, 0.0) : std::min(v, limit); };
    const int count = std::clamp(griglia.count(), 0, layouts::gridItems);
    for (int i = 1; i <= count; ++i) {
        auto& v = griglia.grigliavalori[static_cast<size_t>(i)];
        // Lines and rectangles move with both ends, a text with its one corner. Pictures stay
        // where they are, and their X2 and Y2 are sizes, not positions.
        const double kind = v[gridcol::kind];
        if (kind < 4)
            v[static_cast<size_t>(first)] = bound(v[static_cast<size_t>(first)] + step);
        if (kind < 3)
            v[static_cast<size_t>(second)] = bound(v[static_cast<size_t>(second)] + step);
    }
    descrivivoce();
    disegnagriglia(0);
}

// Runs when a box loses the focus, so a number is not altered while it is being typed. X1 and Y1
// are kept at 0 or above, the sizes of a picture at 1 or above, and X2 and Y2 of lines and
// rectangles within 210 and 297. The third box of the text frame holds words and is left alone.
void Zullyy::checkBox(int frame, int index)
{
    forms::TextBox& box = boxesOf(frame)[index];
    const double v = vb::val(box.text());
    if (index < 2) {
        if (v < 0)
            box.setText("0");
        return;
    }
    if (frame == 4) {
        if (v < 1)
            box.setText("1");
    } else if (frame < 3) {
        if (index == 2 && v > 210)
            box.setText("210");
        else if (index == 3 && v > 297)
            box.setText("297");
    }
}

void Zullyy::grigliadefault()
{
    // For a kind with no default the grid in memory stays as it is, and no question is asked.
    if (!layouts::defaultGrid(kind_))
        return;
    // The variant with room for the withholding is offered for kind 1 when the person asks for the
    // default; the automatic fill on loading takes the plain form.
    bool withholding = false;
    if (!automatica_) {
        if (!ask("Modulo di default", defaultQuestion(kind_)))
            return;
        withholding = kind_ == 1 &&
                      ask("Modulo di default", "Desideri impostare un modulo fattura con spazio "
                                               "per l'esposizione della ritenuta d'acconto?");
    }
    griglia = *layouts::defaultGrid(kind_, withholding);
    descrivivoce();
    disegnagriglia(0);
}

} // namespace amb::grids
