/*
 * Runs the window in which the printed form of a document kind is laid out: position, font and
 * colour of each field, the grid mark and the e-mail text. open() sets the kind and shows the
 * window; Form_Load then takes hold of the company, reads grid, catalogue, layout and mail text,
 * and fills the list. Edits go straight into campo, the layout in memory, with the list as its
 * view, and reach the disk when "Conferma" calls scrivilayout. currentRow_ and currentCol_ tell
 * dato_Change which cell the edit box stands for, so they must be set before the box is filled.
 */
#include "shell/layouts/zullay.h"

#include "common/docedit/window_behaviour.h"
#include "common/layouts/default_grids.h"
#include "common/layouts/default_positions.h"
#include "common/layouts/document_kinds.h"
#include "common/printing/settings_load.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "shell/tables/window_helpers.h"

#include <cmath>

namespace amb::layouts {

namespace {

constexpr forms::Color editYellow = 0x00C0FFFF;

// Three digits with leading zeros of the number read from a text: 5 gives "005", an empty
// text or "abc" "000".
std::string threeDigits(const std::string& text)
{
    // The zeros in front make sure there are at least three characters to cut from. vb::str puts a
    // blank before a number that is not negative, hence the trim; 1234 would keep its last three
    // digits, "234".
    const std::string s = "000" + vb::trim(vb::str(vb::val(text)));
    return s.substr(s.size() - 3);
}

// A colour value read as a number, rounded to a whole RGB number.
forms::Color colourOf(const std::string& value)
{
    return static_cast<forms::Color>(std::llround(vb::val(value)));
}

// Whether a value reads as a number at all (blanks before it allowed).
bool readsAsNumber(const std::string& value)
{
    // Just the beginning is looked at: " 255" and ".5" pass, while an empty text, "-" alone or
    // "rosso" do not.
    const std::string t = vb::trim(value);
    return !t.empty() && (std::isdigit(static_cast<unsigned char>(t[0])) ||
                          ((t[0] == '-' || t[0] == '+' || t[0] == '.') && t.size() > 1));
}

std::string fontCell(const LayoutRecord& r)
{
    return r[layoutval::font] + " (" + r[layoutval::size] + ")";
}

} // namespace

// The window's title for a document kind; a number with no form of its own, such as 4 or 8, gets
// the general title.
std::string layoutCaption(int kind)
{
    switch (kind) {
    case 1: return "Impostazione modulo fattura";
    case 2: return "Impostazione modulo ricevuta fiscale";
    case 3: return "Impostazione modulo parcella";
    case 5: return "Impostazione modulo documento di trasporto";
    case 6: return "Impostazione modulo ordine cliente";
    case 7: return "Impostazione modulo preventivo";
    case 9: return "Impostazione modulo parcella proforma";
    case 10: return "Impostazione modulo ordine fornitore";
    default: return "Impostazione modulistica";
    }
}

// The bare name of a kind, empty for an unknown number, so a caller that builds a text from it
// must allow for that.
std::string kindName(int kind)
{
    switch (kind) {
    case 1: return "fattura";
    case 2: return "ricevuta fiscale";
    case 3: return "parcella";
    case 5: return "documento di trasporto";
    case 6: return "ordine cliente";
    case 7: return "preventivo";
    case 9: return "parcella proforma";
    case 10: return "ordine fornitore";
    default: return "";
    }
}

// Sets up the fixed looks and ties the events to the methods. Nothing here depends on the kind or
// the company, which are known when the window loads.
Zullay::Zullay(amb::tables::MainWindow& main)
    : forms::Form(main.app(), "zullay", {0, 0, 14910, 8520}, "Impostazione modulistica"),
      main_(main)
{
    amb::tables::layFormsWindow(*this);
    xsfondo.setStretch(true);
    // Matches the three digits that a coordinate has in the layout; threeDigits would cut a longer
    // number from the left.
    dato.setMaxLength(3);
    dato.setBackColor(editYellow);
    dato.setVisible(false);
    avvisi[0].setCaption("Clic in queste colonne per modificare il posizionamento di stampa del campo");
    avvisi[1].setCaption("Clic in questa colonna per modificare il tipo di carattere");
    avvisi[2].setCaption("Clic in questa colonna per modificare il colore del carattere");
    avvisi[0].setAlignment(forms::Alignment::Right);
    avvisi[2].setAlignment(forms::Alignment::Right);
    // The captions lie on the window's own colour, in white: black reads at only 4.1:1 there.
    for (forms::Label* l : {&avvisi[0], &avvisi[1], &avvisi[2], &etichetta[0], &etichetta[1],
                            &xx_versione}) {
        l->setBackColor(amb::tables::formsWindowBlue);
        l->setForeColor(forms::colorWhite);
    }
    for (int i = 0; i < 3; ++i)
        avvisi[i].setFontBold(false);
    etichetta[0].setCaption("Oggetto");
    etichetta[1].setCaption("Testo e-mail");
    Text2[1].setMultiLine(true);
    const char* captions[] = {"Annulla",     "Conferma",   "Azzera tutto",
                              "Modulo default", "Coordinate", "Esempio"};
    for (int i = 0; i < 6; ++i)
        bottone[i].setCaption(captions[i]);
    command3d5[0].setVisible(false);
    command3d5[1].setVisible(false);
    command3d5[2].setCaption("Personalizza");

    Load = [this] { Form_Load(); };
    // The hold lasts exactly as long as the window is loaded; without this release the company
    // would stay held after closing.
    Unload = [this](bool&) { hold_.release(); };
    // The close box drops the changes as "Annulla" does, once the person said so when the
    // positions, fonts, colours, the grid mark or the e-mail text were changed and not confirmed.
    forms::closeBoxAsks(*this, [this] { return campo != mostrato_ || testi_.typed(); }, {});
    elenco.Click = [this] { elenco_Click(); };
    // The box is placed for the rows in view at the time, so after a scroll it would lie over
    // another row than the one it changes.
    elenco.Scroll = [this] { dato.setVisible(false); };
    dato.Change = [this] { dato_Change(); };
    dato.KeyPress = [this](int& keyAscii) {
        if (keyAscii != 13)
            return;
        // Clearing the key keeps Enter from being handled any further by the box.
        keyAscii = 0;
        // From X the box moves on to Y of the same row, keeping the focus: hidden meanwhile it
        // would hand the focus to the next box of the window.
        if (currentCol_ == 1 && typeOf(currentRow_) == 1) {
            // Must change before openEditBox, which ends in dato_Change: with the column still 1,
            // the vertical value would be written over the horizontal one.
            currentCol_ = 2;
            openEditBox(currentRow_, 2);
            return;
        }
        dato.setVisible(false);
    };
    dato.LostFocus = [this] { dato.setVisible(false); };
    // The mark is kept as the position of a record of its own, so it is saved, compared and reset
    // together with the fields.
    bianca.Click = [this] {
        campo.record(printGridRecord)[layoutval::position] =
            bianca.value() == forms::CheckBox::Checked ? "1" : "0";
    };
    Text2.KeyPress = [this](int i, int& keyAscii) {
        // Enter moves on from the subject line alone; in the body, which has several lines, it
        // stays an ordinary line break.
        if (i == 0 && keyAscii == 13) {
            keyAscii = 0;
            Text2[1].setFocus();
        }
    };
    bottone.Click = [this](int i) { bottone_Click(i); };
    forms::pressedLook(bottone, 8010, 8030);
    command3d5.Click = [this](int) {
        // The grid window is opened through a callback set from outside; while none is set the
        // button does nothing.
        if (showGridEditor)
            showGridEditor(kind_);
    };
    forms::pressedLook(command3d5, 7380, 7400);
}

std::string Zullay::companyFile(const std::string& name) const
{
    // The company the window opened on, which it holds until it closes.
    return main_.install().companyFile(hold_.company(), name);
}

std::string Zullay::gridPath() const
{
    return companyFile(gridFileName(kind_));
}

std::string Zullay::layoutPath() const
{
    return companyFile(layoutFileName(kind_));
}

std::string Zullay::emailPath() const
{
    return companyFile(emailFileName(kind_));
}

void Zullay::open(int kind)
{
    // Showing a window already loaded would not load it again, so the old kind goes first. Its
    // unconfirmed changes are dropped without a question.
    if (loaded())
        unload();
    // Set before show(), since loading picks the file names, the caption and the catalogue by it.
    kind_ = kind;
    show();
}

void Zullay::Form_Load()
{
    // Taken before anything is read or written: when the company cannot be held, the window closes
    // again and its files stay untouched.
    if (!hold_.take(*this, main_.install(), main_.aziendacorrente())) {
        unload();
        return;
    }
    amb::tables::layWindow(*this, xsfondo);
    settings_ = std::make_unique<amb::printing::Settings>(main_.install(), hold_.company());
    amb::printing::caricaconfig(app(), *settings_);
    setCaption(layoutCaption(kind_));
    // A grid that is absent or incomplete is replaced by the default one of the kind, which is
    // also written to disk.
    if (!leggigriglia())
        grigliadefault();
    // One row more than there are records, for the headings, so that row n of the list is record n
    // of the layout.
    elenco.setRows(layoutRecords + 1);
    elenco.setCols(5);
    elenco.setFixedCols(0);
    const char* headings[] = {"Campo da stampare", "Orizzontale", "Verticale",
                              "Tipo di carattere", "Colore"};
    // The first four widths add up to 13200; the last column takes what remains of the list less
    // another 340 twips.
    const int widths[] = {5500, 1000, 1000, 5700, elenco.width() - 13540};
    const forms::Alignment align[] = {forms::Alignment::Left, forms::Alignment::Center,
                                      forms::Alignment::Center, forms::Alignment::Left,
                                      forms::Alignment::Center};
    for (int c = 0; c < 5; ++c) {
        elenco.setTextMatrix(0, c, headings[c]);
        elenco.setColWidth(c, widths[c]);
        elenco.setColAlignment(c, align[c]);
    }
    leggilayout();
    show();
    riempielenco();
    // Filling the list leaves its current cell on the last one coloured. Row 1, column 0 is a
    // plain description, so the click made here opens neither box nor dialog.
    elenco.setRow(1);
    elenco.setCol(0);
    elenco_Click();
    // Taken after riempielenco, which itself changes campo (a colour 0 becomes "1", the grid mark
    // "0" or "1"). Taken earlier, the close box would ask about changes nobody made.
    mostrato_ = campo;
    testi_.take();
}

bool Zullay::leggigriglia()
{
    const GridRead r = readGrid(gridPath());
    // Whatever could be read is kept even when the result is false; grigliadefault then replaces
    // it if the kind has a default grid.
    griglia = r.grid;
    return r.complete;
}

bool Zullay::scrivigriglia()
{
    vb::Err err;
    // The result goes back without a message here: the caller says what the failure means.
    return vb::toldByCaller(err, writeGrid(err, gridPath(), griglia, NumberForm::Editor));
}

void Zullay::grigliadefault()
{
    // A kind without a default grid leaves both the grid in memory and the file as they are.
    const std::optional<Grid> g = defaultGrid(kind_);
    if (!g)
        return;
    // Set before any file work, so the window has a usable grid even when the steps below fail.
    griglia = *g;
    // A grid file that exists but cannot be read is kept aside, not lost.
    vb::Err err;
    {
        // The working date as one number, year, month and day side by side: month 3 and day 5 end
        // in 0305.
        const vb::Date today = vb::today(main_.install());
        if (!vb::toldByCaller(
                err, keepGridAside(err, gridPath(),
                                   today.year() * 10000 + today.month() * 100 + today.day()))) {
            app().msgBox("Impossibile mettere da parte il file " + gridPath() +
                             ", che non si riesce a leggere: la griglia predefinita non è stata "
                             "scritta.",
                         forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
            // Without the old file put aside the default is not written, as it would overwrite the
            // content that could not be read.
            return;
        }
    }
    if (!scrivigriglia())
        app().msgBox("Impossibile scrivere il file " + gridPath() +
                         ": la griglia predefinita resta solo in questa finestra.",
                     forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
}

void Zullay::leggilayout()
{
    // Must come before the layout is read: the default layout is built from the catalogue's counts
    // of fields and columns.
    elencocampi = buildCatalogue(kind_);
    const LayoutRead r = readLayout(layoutPath());
    // An absent or incomplete file gives the default layout in memory; the file itself is not
    // touched until the person confirms.
    campo = r.complete ? r.layout : defaultLayout(elencocampi.fields, elencocampi.columns);
    const EmailText t = readEmailText(emailPath());
    Text2[0].setText(t.subject);
    Text2[1].setText(t.body);
}

bool Zullay::scrivilayout()
{
    vb::Err err;
    // The layout goes first and the mail text is written just when that succeeded. After a failure
    // of the second the layout is already on disk, and err.file() tells which one the message has
    // to name.
    if (writeLayout(err, layoutPath(), campo) &&
        writeEmailText(err, emailPath(), {Text2[0].text(), Text2[1].text()}))
        return true;
    app().msgBox("Impossibile scrivere il file " + (err.file().empty() ? layoutPath() : err.file()) +
                     ": le modifiche non sono state salvate e restano nella finestra.",
                 forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
    // Tells bottone_Click to leave the window open, with the edits still in it.
    return false;
}

int Zullay::typeOf(int row) const
{
    // The type decides which coordinates a row has: 1 both horizontal and vertical, 2 vertical
    // only (the rows area), 3 horizontal only (a column of the rows area).
    return static_cast<int>(vb::val(elencocampi.entry(row).tipo));
}

// Fills the whole list again from campo. It also corrects campo on the way and moves the list's
// current cell, so callers choose the cell again afterwards.
void Zullay::riempielenco()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    // All 99 rows are emptied first, as the catalogue may end earlier and old texts would stay
    // below it.
    for (int r = 1; r <= 99; ++r)
        for (int c = 0; c < 5; ++c)
            elenco.setTextMatrix(r, c, "");
    for (int i = 1; i <= elencocampi.lastEntry(); ++i) {
        LayoutRecord& rec = campo.record(i);
        elenco.setTextMatrix(i, 0, elencocampi.entry(i).descrizione);
        const int type = typeOf(i);
        if (type == 1 || type == 3) {
            // A colour that is missing, unreadable or 0 becomes "1", in the record and not just on
            // screen. Rows of type 2 print no text of their own here and keep theirs.
            if (!readsAsNumber(rec[layoutval::colour]) || vb::val(rec[layoutval::colour]) == 0)
                rec[layoutval::colour] = "1";
            elenco.setTextMatrix(i, 3, fontCell(rec));
            // The background colour applies to the current cell, so row and column have to be
            // chosen before it is set.
            elenco.setRow(i);
            elenco.setCol(4);
            elenco.setCellBackColor(colourOf(rec[layoutval::colour]));
            elenco.setTextMatrix(i, 1, vb::left(rec[layoutval::position], 3));
            // The vertical half is the last three digits: "012045" shows 012 in column 1 and 045
            // in column 2.
            if (type == 1)
                elenco.setTextMatrix(i, 2, vb::right(rec[layoutval::position], 3));
        } else if (type == 2) {
            elenco.setTextMatrix(i, 2, vb::left(rec[layoutval::position], 3));
        }
    }
    bianca.setValue(vb::val(campo.record(printGridRecord)[layoutval::position]) == 1
                        ? forms::CheckBox::Checked
                        : forms::CheckBox::Unchecked);
    // Called directly so that the record ends up as exactly "0" or "1", whether or not setting the
    // value raised a click.
    bianca.Click();
    amb::docedit::coloraelenco(elenco, settings_->generale, 3);
    app().setMousePointer(forms::MousePointer::Default);
}

void Zullay::elenco_Click()
{
    const int row = elenco.row();
    const int col = elenco.col();
    // A click on the headings leaves the current row as it was.
    if (row < 1)
        return;
    // Noted before the box opens, because dato_Change writes to this row and column. They are
    // noted for a blank row too, where dato_Change checks the row again.
    currentRow_ = row;
    currentCol_ = col;
    if (row > elencocampi.lastEntry())
        return;
    const int type = typeOf(row);
    if (col == 1 && (type == 1 || type == 3))
        openEditBox(row, 1);
    else if (col == 2 && (type == 1 || type == 2))
        openEditBox(row, 2);
    else if (col == 3 && (type == 1 || type == 3))
        chooseFont(row);
    else if (col == 4 && (type == 1 || type == 3))
        chooseColour(row);
}

void Zullay::openEditBox(int row, int column)
{
    if (row > elencocampi.lastEntry())
        return;
    const int type = typeOf(row);
    // The caller may come from the Enter key and not from a click, so the column is checked
    // against the type here as well.
    if ((column == 1 && type == 2) || (column == 2 && type == 3))
        return;
    int left = 0;
    // The box starts where its column does: for column 2 that is 5500 + 1000 = 6500 twips from the
    // list's left edge.
    for (int c = 0; c < column; ++c)
        left += elenco.colWidth(c);
    const int height = elenco.rowHeight();
    // Rows are counted from the top one in view, plus one for the headings: with row 1 on top, row
    // 3 lies three row heights down. Each row adds 15 twips to its height.
    dato.move(elenco.left() + left, elenco.top() + (height + 15) * (row - elenco.topRow() + 1) + 15,
              elenco.colWidth(column), dato.height());
    // While the box is being filled its Change event does nothing; the one call below then does
    // the work.
    filling_ = true;
    dato.setText(vb::trim(elenco.textMatrix(row, column)));
    filling_ = false;
    // Brings the stored value into its full form even if nothing is typed: a rows-area record
    // "235" becomes "235/235" as soon as it is opened.
    dato_Change();
    dato.setVisible(true);
    dato.setFocus();
}

void Zullay::dato_Change()
{
    // Rows outside the catalogue have no field, so a change there must not reach a record.
    if (filling_ || currentRow_ < 1 || currentRow_ > elencocampi.lastEntry())
        return;
    const std::string v = threeDigits(dato.text());
    elenco.setTextMatrix(currentRow_, currentCol_, v);
    std::string& position = campo.record(currentRow_)[layoutval::position];
    if (typeOf(currentRow_) == 1) {
        // A damaged file may give a shorter value: it is completed with zeros first.
        if (vb::len(position) < 6)
            position = vb::left(position + "000000", 6);
        // One half is replaced and the other kept: typing 7 over "012045" gives "007045" in column
        // 1 and "012007" in column 2.
        position = currentCol_ == 1 ? v + vb::mid(position, 4) : vb::left(position, 3) + v;
    } else {
        // A record with one coordinate holds it twice, so its first three and its last three
        // characters give the same number.
        position = v + "/" + v;
    }
}

void Zullay::chooseFont(int row)
{
    LayoutRecord& rec = campo.record(row);
    CMDialog1.dialogTitle = "Seleziona il tipo di carattere";
    CMDialog1.font.name = vb::trim(rec[layoutval::font]);
    CMDialog1.font.size = vb::val(rec[layoutval::size]);
    CMDialog1.font.bold = rec[layoutval::bold] == "1";
    CMDialog1.font.italic = rec[layoutval::italic] == "1";
    // Cancelling changes nothing.
    if (!CMDialog1.showFont() || CMDialog1.font.name.empty())
        return;
    rec[layoutval::font] = CMDialog1.font.name;
    // A size of 0 from the dialog keeps the one already stored. The trim removes the blank of
    // vb::str, which would otherwise show inside the brackets in the list.
    if (CMDialog1.font.size > 0)
        rec[layoutval::size] = vb::trim(vb::str(CMDialog1.font.size));
    rec[layoutval::bold] = CMDialog1.font.bold ? "1" : "0";
    rec[layoutval::italic] = CMDialog1.font.italic ? "1" : "0";
    elenco.setTextMatrix(row, 3, fontCell(rec));
}

void Zullay::chooseColour(int row)
{
    CMDialog1.dialogTitle = "Seleziona il colore";
    // Cancelling changes nothing.
    if (!CMDialog1.showColor())
        return;
    const forms::Color chosen = CMDialog1.color;
    // Stored with the leading blank of vb::str, as in " 255"; readsAsNumber and colourOf both
    // accept it.
    campo.record(row)[layoutval::colour] = vb::str(static_cast<double>(chosen));
    elenco.setRow(row);
    elenco.setCol(4);
    // Black is painted as 1 while the record keeps 0; the next riempielenco turns the record into
    // "1" as well.
    elenco.setCellBackColor(chosen == 0 ? 1 : chosen);
}

void Zullay::azzeratutto()
{
    // Runs over all records and not just the catalogue's, so the grid mark is cleared too.
    for (int n = 1; n <= layoutRecords; ++n)
        campo.record(n) = defaultLayoutRecord();
    // The two records after the fields are the rows area. They hold one value each and so start
    // with three digits.
    if (elencocampi.columns > 0) {
        campo.record(elencocampi.fields + 1)[layoutval::position] = "000";
        campo.record(elencocampi.fields + 2)[layoutval::position] = "000";
    }
    riempielenco();
    elenco.setRow(0);
}

bool Zullay::ask(const std::string& title, const std::string& text)
{
    return app().msgBox(text, forms::MsgStyle::YesNo | forms::MsgIcon::Question, title) ==
           forms::MsgResult::Yes;
}

void Zullay::bottone_Click(int index)
{
    switch (index) {
    case 0:
        // Leaves without a question, unlike the close box: the button itself says that the changes
        // are to be dropped.
        unload();
        break;
    case 1:
        // The window closes just when both files were written; otherwise the edits would be lost
        // with it.
        if (scrivilayout())
            unload();
        break;
    case 2:
        if (ask("Azzeramento coordinate", "Confermi?"))
            azzeratutto();
        break;
    case 3:
        if (ask("Modulo di default",
                "Confermi l'impostazione del modulo di default (le coordinate di stampa verranno "
                "calcolate automaticamente)?")) {
            // The second question is asked for invoices alone, as the test of the kind comes
            // first; for other kinds the answer counts as no.
            const bool withholding =
                kind_ == 1 &&
                ask("Modulo di default", "Desideri impostare un modulo fattura con spazio per "
                                         "l'esposizione della ritenuta d'acconto?");
            // Changes the layout in memory, so "Annulla" still undoes it.
            coordinatedefault(campo, kind_, withholding);
            riempielenco();
            // Row 0 is the heading row, so the click that follows returns at once and opens no box
            // over the new positions.
            elenco.setRow(0);
            elenco.setCol(0);
            elenco_Click();
        }
        break;
    case 4:
        if (ask("Stampa coordinate", "Iniziare la stampa?"))
            stampacoordinate();
        break;
    case 5:
        if (ask("Stampa esempio", "Iniziare la stampa?"))
            stampaesempio();
        break;
    default:
        break;
    }
}

} // namespace amb::layouts
