/*
 * Lists the products that have a sheet and opens the program's other windows, for the selected
 * product where they need one. Loading prepares the grid and fills it from the sheet and article
 * archives; a row carries its stripe colour, article number and sheet number in hidden columns 2,
 * 3 and 4. A click reads those cells into the selection, which the buttons hand to the shared
 * program object before they show a window. As the numbers belong to the row, a sort can reorder
 * the list without breaking the link to the archives.
 */
#include "purchases/ambdis/ambdis.h"

#include "platform/forms/file_error.h"
#include "common/docedit/window_behaviour.h"
#include "platform/forms/application.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "purchases/ambdis/ambdisa.h"
#include "purchases/ambdis/ambdisc.h"
#include "purchases/ambdis/ambdisd.h"
#include "purchases/ambdis/ambdise.h"
#include "purchases/ambdis/ambdisp.h"
#include "purchases/ambdis/ambdiss.h"
#include "purchases/ambdis/ambdisx.h"
#include "purchases/ambdis/program.h"

#include <algorithm>

namespace ambdis {

using forms::MsgIcon;
using forms::MsgStyle;

namespace {

// The heading takes one of these rows, so the list holds at most 31999 products.
constexpr int capacita = 32000;
constexpr int righeMinime = 26;

} // namespace

Ambdis::Ambdis(Program& program)
    : forms::Form(program.app(), "ambdis", {0, 0, 14910, 8520}, "Distinta base"), program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    setBackColor(0x00B1703A);
    visart.setBackColor(0x00FEF7EB);
    bottone[7].setContainer(&visart);
    static constexpr const char* captions[8] = {
        "Fine lavoro", "Elenco articoli", "Elenco prodotti", "Schede articoli",
        "Sottoscorta", "Fabbisogno",      "Analisi costi",   "Produzione"};
    for (int i = 0; i < 8; ++i)
        bottone[i].setCaption(captions[i]);
    for (int i = 0; i < 2; ++i) {
        srx[i].setCaption("Riordina");
        srx[i].setBackColor(0x00FFD6A8);
    }
    xx_versione.setAlignment(forms::Alignment::Right);
    nompro.setForeColor(0x00FFFFFF);
    nompro.setTransparent(true);
    // The press look: the strip's button moves 10 twips, those of the bottom row 20.
    forms::pressedLook(bottone, 8010, 8030);
    // pressedLook must run first: these copies keep its handlers for the buttons other than 7, and
    // the replacements below pass on to them.
    auto down = bottone.MouseDown;
    auto up = bottone.MouseUp;
    bottone.MouseDown = [this, down](int i, int b, int s, int x, int y) {
        if (i == 7)
            bottone[7].setTop(55);
        else
            down(i, b, s, x, y);
    };
    bottone.MouseUp = [this, up](int i, int b, int s, int x, int y) {
        if (i == 7)
            bottone[7].setTop(45);
        else
            up(i, b, s, x, y);
    };
    Load = [this] { Form_Load(); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.endProgram(); };
    elenco.Click = [this] { elenco_Click(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    srx.Click = [this](int i) { srx_Click(i); };
}

void Ambdis::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    if (!program_.avvia())
        return;
    if (!program_.openArchives())
        return;
    elenco.setCols(5);
    elenco.setFixedCols(0);
    elenco.setBackColorFixed(0x00FFD6A8);
    elenco.setTextMatrix(0, 0, "Prodotto");
    elenco.setTextMatrix(0, 1, "Descrizione prodotto");
    elenco.setColWidth(0, 2000);
    elenco.setColWidth(1, elenco.width() - (340 + 2000));
    elenco.setColAlignment(0, forms::Alignment::Left);
    elenco.setColAlignment(1, forms::Alignment::Left);
    // The sheet and article numbers and the stripe colour of a row lie beyond the view.
    for (int c = 2; c < 5; ++c)
        elenco.setColHidden(c, true);
    // The sort buttons line up with the two visible columns, so they are placed once the column
    // widths are set, the second starting where the first ends.
    srx[0].move(elenco.left(), srx[0].top(), elenco.colWidth(0) + 60, srx[0].height());
    srx[1].move(srx[0].left() + srx[0].width(), srx[1].top(), elenco.colWidth(1) + 240,
                srx[1].height());
    visart.setVisible(false);
    caricaelencodis();
}

void Ambdis::caricaelencodis()
{
    DisFiles& f = program_.files();
    app().setMousePointer(forms::MousePointer::Hourglass);
    elenco.setVisible(false);
    // Going down to the heading alone drops the old rows; the grid then gets its full size once
    // and is cut at the end, instead of growing row by row.
    elenco.setRows(1);
    elenco.setRows(capacita);
    int riga = 1;
    const int32_t sheets = f.sheets.allocated();
    const int32_t articles = f.sheets.articleCount();
    bool full = false;
    // A head or product that cannot be read ends the list, said once naming its file: no row
    // stands for it.
    std::string illeggibile;
    for (int32_t s = 1; s <= sheets; ++s) {
        amb::records::RecProdotto head;
        if (f.pro.read(amb::archives::sheetRecord(s, 1), head) == vb::ReadStatus::Failed) {
            illeggibile = forms::fileErrorText(f.pro.file().err(), f.pro.path());
            break;
        }
        // Only the sheet's first record is looked at. Its article number must lie within 1 ..
        // articles before it is used to read the article archive.
        if (head.stato != "9" || head.prodotto < 1 || head.prodotto > articles)
            continue;
        amb::records::RecArticolo article;
        if (f.art.read(head.prodotto, article) == vb::ReadStatus::Failed) {
            illeggibile = forms::fileErrorText(f.art.file().err(), f.art.path());
            break;
        }
        if (article.eliminato != 0)
            continue;
        // Tested after the filters, so the message appears just when a further product really has
        // no row: exactly 31999 raise none.
        if (riga >= capacita) {
            full = true;
            break;
        }
        ++riga;
        const int r = riga - 1;
        elenco.setTextMatrix(r, 4, std::to_string(s));
        elenco.setTextMatrix(r, 3, std::to_string(head.prodotto));
        elenco.setTextMatrix(r, 0, article.codice);
        elenco.setTextMatrix(r, 1, article.descrizione);
    }
    f.err.clear(); // said below
    // Kept apart from the grid's own row count, which the blank rows raise: 3 products give 4
    // here, heading included, and 26 in the grid. The sort relies on it.
    numrighe_ = riga;
    elenco.setRows(std::max(riga, righeMinime));
    if (program_.settings().generale.duecolori == "1")
        coloraelencodis();
    elenco.setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
    if (!illeggibile.empty())
        app().msgBox(illeggibile, MsgStyle::OkOnly | MsgIcon::Critical, forms::titleAttenzione);
    if (full)
        app().msgBox("I prodotti sono più delle " + std::to_string(capacita - 1) +
                         " righe dell'elenco: i successivi non sono elencati.",
                     MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
}

void Ambdis::coloraelencodis()
{
    amb::docedit::coloraelenco(elenco, program_.settings().generale, 4, coloreSelezione);
}

void Ambdis::elenco_Click()
{
    const int r = elenco.row();
    const double sheet = vb::val(elenco.textMatrix(r, 4));
    // A blank filling row has no sheet number and val gives 0, so a click there leaves the
    // selection as it was.
    if (!(sheet > 0))
        return;
    selprodotto_ = static_cast<int32_t>(sheet);
    Label1.setCaption(prefissoSelezione + vb::trim(elenco.textMatrix(r, 0)) + " " +
                      vb::trim(elenco.textMatrix(r, 1)));
    visart.setVisible(true);
    nompro.setVisible(false); // the strip takes the hint's place
    selarticolo_ = static_cast<int16_t>(vb::val(elenco.textMatrix(r, 3)));
    // Painting cells moves the current cell, so the clicked column is kept here and put back at
    // the end.
    const int col = elenco.col();
    // The row selected before is found by its colour, as a sort may have moved it, and gets its
    // stripe back from hidden column 2. At most one row is marked, so the search stops there.
    for (int i = 1; i < elenco.rows(); ++i) {
        if (elenco.cellBackColorAt(i, 0) != coloreSelezione)
            continue;
        const forms::Color stripe = elenco.cellBackColorAt(i, 2);
        elenco.setRow(i);
        for (int c = 0; c < 2; ++c) {
            elenco.setCol(c);
            elenco.setCellBackColor(stripe);
        }
        break;
    }
    elenco.setRow(r);
    for (int c = 0; c < 2; ++c) {
        elenco.setCol(c);
        elenco.setCellBackColor(coloreSelezione);
    }
    elenco.setCol(col);
}

bool Ambdis::selected()
{
    if (selprodotto_ != 0)
        return true;
    app().msgBox("Nessun prodotto selezionato", MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
    return false;
}

void Ambdis::bottone_Click(int index)
{
    switch (index) {
    case 0:
        program_.endProgram();
        return;
    case 1:
        program_.ambdise().show();
        return;
    case 2:
        program_.ambdisp().show();
        return;
    default:
        break;
    }
    if (index < 3 || index > 7 || !selected())
        return;
    // Set before the window is shown. It is the sheet's number, not the article's, which button 7
    // alone hands over as well.
    program_.numprodotto = selprodotto_;
    switch (index) {
    case 3:
        program_.ambdisc().show();
        break;
    case 4:
        program_.ambdiss().show();
        break;
    case 5:
        program_.ambdisa().show();
        break;
    case 6:
        program_.ambdisd().show();
        break;
    case 7:
        program_.artprodotto = selarticolo_;
        hide();
        program_.ambdisx().show();
        break;
    default:
        break;
    }
}

void Ambdis::srx_Click(int index)
{
    const int rows = elenco.rows();
    // Blank filling rows would sort ahead of the products, so they are cut off first and added
    // back after: 3 products take the grid from 26 rows to 4 and back. An empty list keeps 2 rows
    // and is not sorted.
    const bool cut = numrighe_ < righeMinime;
    if (cut)
        elenco.setRows(std::max(numrighe_, 2));
    if (numrighe_ > 1) {
        // The selection sets what is sorted: rows 1 to the last product, by the one column of the
        // button pressed.
        elenco.setRow(1);
        elenco.setCol(index);
        elenco.setRowSel(numrighe_ - 1);
        elenco.setColSel(index);
        elenco.sort(index == 0 ? forms::SortMode::StringNoCaseAscending
                               : forms::SortMode::GenericAscending);
    }
    app().doEvents();
    if (cut)
        elenco.setRows(rows);
    if (program_.settings().generale.duecolori == "1")
        coloraelencodis();
    elenco.setFocus();
}

} // namespace ambdis
