/*
 * Shows the product archive one article at a time, and starts the commands on the article shown:
 * its sheet, its uses, price recalculation and removal of the sheet. The scroll bar and the
 * commands that change data go through caricaprodotto, which has window_ read the record and then
 * lets visprodotto copy it into locked boxes laid out from a table. Searches hand their result to
 * window_, which holds caricaprodotto as a callback. Recalculation swaps the ordinary controls for
 * the selpre panel and runs once that panel is confirmed. Archives, settings and the chosen
 * article number are shared with the other windows through program_.
 */
#include "masters/ambpro/ambpro.h"

#include "common/ambsel/ambsel.h"
#include "common/archives/article_indexes.h"
#include "common/archives/code_tables.h"
#include "common/articles/article_picture.h"
#include "masters/ambpro/ambproc.h"
#include "masters/ambpro/ambprov.h"
#include "masters/ambpro/program.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <vector>

namespace ambpro {

using amb::records::RecArticolo;
using forms::MsgIcon;
using forms::MsgStyle;

namespace {

constexpr amb::articles::PictureArea pictureArea{4155, 1695, 10080, 420};

// Label and box of each field, inside its frame.
struct Box
{
    // Counts from 1: the constructor takes frames[frame - 1], so 1 stands for Frame1 and 4 for
    // Frame4.
    int frame;
    forms::Rect label;
    forms::Rect box;
    // Never null, since its first character is read; an empty caption hides the label.
    const char* caption;
};
constexpr int row(int r)
{
    return 300 + r * 360;
}
// Two-line labels in the price frame.
constexpr int priceRow(int r)
{
    // The 580 pitch leaves room for labels 480 high: the first ends at 300 + 480 = 780 and the
    // next row starts at 880.
    return 300 + r * 580;
}
constexpr int stockRow(int r)
{
    return 300 + r * 380;
}
// Three cells to a line, filled from left to right: cell 4 falls in column 4 % 3 = 1, at 120 +
// 4800 = 4920.
constexpr int totalsCell(int i)
{
    return 120 + (i % 3) * 4800;
}
// Integer division picks the line: cells 0 to 2 sit at 300, and cell 4 gives 4 / 3 = 1, so 720.
constexpr int totalsRow(int i)
{
    return 300 + (i / 3) * 420;
}
// The position in this table is the index into Text2 and fieldLabel, and the box numbers in texts
// and numbers refer to it too. A row inserted in the middle shifts all that follow, so those two
// tables must be renumbered with it. There must be boxCount rows: one left out would be
// zero-filled, and its frame 0 would index before the start of the frames array.
const Box boxes[Ambpro::boxCount] = {
    {1, {120, row(0), 2640, 255}, {2880, row(0), 1800, 285}, "Codice"},
    {1, {120, row(1), 2640, 255}, {2880, row(1), 6960, 285}, "Descrizione"},
    {1, {120, row(2), 2640, 255}, {2880, row(2), 1800, 285}, "Codice a barre"},
    {1, {5400, row(2), 2400, 255}, {7860, row(2), 600, 285}, "Unità di misura"},
    {1, {120, row(3), 2640, 255}, {2880, row(3), 600, 285}, "Categoria merceologica"},
    {1, {120, row(4), 3600, 255}, {3840, row(4), 660, 285}, "Codici di collegamento ai fornitori"},
    {1, {0, 0, 0, 0}, {4560, row(4), 660, 285}, ""},
    {1, {0, 0, 0, 0}, {5280, row(4), 660, 285}, ""},
    {1, {120, row(5), 2640, 255}, {2880, row(5), 3000, 285}, "Locazione"},
    {2, {120, priceRow(0), 1680, 255}, {1860, priceRow(0), 1200, 285}, "Prezzo vendita 1"},
    {2,
     {3120, priceRow(0), 3000, 480},
     {6180, priceRow(0), 840, 285},
     "Calcola aumentando il prezzo di acquisto del (%)"},
    {2, {120, priceRow(1), 1680, 255}, {1860, priceRow(1), 1200, 285}, "Prezzo vendita 2"},
    {2,
     {3120, priceRow(1), 3000, 480},
     {6180, priceRow(1), 840, 285},
     "Calcola aumentando il prezzo di acquisto del (%)"},
    {2, {120, priceRow(2), 1680, 255}, {1860, priceRow(2), 1200, 285}, "Prezzo di acquisto"},
    {2,
     {3120, priceRow(2), 3000, 480},
     {6180, priceRow(2), 840, 285},
     "Calcola scontando il prezzo di vendita 1 del (%)"},
    {2, {120, priceRow(3), 1680, 255}, {1860, priceRow(3), 1200, 285}, "Valore medio"},
    {3, {120, stockRow(0), 3600, 255}, {3840, stockRow(0), 1500, 285}, "Quantità disponibile"},
    {3, {120, stockRow(1), 3600, 255}, {3840, stockRow(1), 1500, 285}, "Quantità impegnata"},
    {3,
     {120, stockRow(2), 3600, 255},
     {3840, stockRow(2), 1500, 285},
     "Quantità ordinata da clienti"},
    {3,
     {120, stockRow(3), 3600, 255},
     {3840, stockRow(3), 1500, 285},
     "Quantità ordinata a fornitori"},
    {3, {120, stockRow(4), 3600, 255}, {3840, stockRow(4), 1500, 285}, "Scorta minima"},
    {3, {120, stockRow(5), 3600, 255}, {3840, stockRow(5), 1500, 285}, "Pezzi confezione"},
    {4,
     {totalsCell(0), totalsRow(0), 3240, 255},
     {totalsCell(0) + 3300, totalsRow(0), 1320, 285},
     "Quantità acquistata"},
    {4,
     {totalsCell(1), totalsRow(1), 3240, 255},
     {totalsCell(1) + 3300, totalsRow(1), 1320, 285},
     "Importo complessivo degli acquisti"},
    {4,
     {totalsCell(2), totalsRow(2), 3240, 255},
     {totalsCell(2) + 3300, totalsRow(2), 1320, 285},
     "Quantità venduta"},
    {4,
     {totalsCell(3), totalsRow(3), 3240, 255},
     {totalsCell(3) + 3300, totalsRow(3), 1320, 285},
     "Importo complessivo delle vendite"},
    {4,
     {totalsCell(4), totalsRow(4), 3240, 255},
     {totalsCell(4) + 3300, totalsRow(4), 1320, 285},
     "Quantità iniziale"},
    {4,
     {totalsCell(5), totalsRow(5), 3240, 255},
     {totalsCell(5) + 3300, totalsRow(5), 1320, 285},
     "Valore unitario"},
};

struct TextField
{
    int box;
    std::string RecArticolo::*field;
};
// Together with numbers this fills boxes 0 to 27, each exactly once. The percentages in boxes 10,
// 12 and 14 are here because the record keeps them as text, although they stand among the prices.
const TextField texts[] = {
    {0, &RecArticolo::codice},        {1, &RecArticolo::descrizione},
    {2, &RecArticolo::codicebarre},   {3, &RecArticolo::um},
    {4, &RecArticolo::categoria},     {5, &RecArticolo::codfornitore1},
    {6, &RecArticolo::codfornitore2}, {7, &RecArticolo::codfornitore3},
    {8, &RecArticolo::locazione},     {10, &RecArticolo::ricarico1},
    {12, &RecArticolo::ricarico2},    {14, &RecArticolo::scontoacquisto},
};
struct NumberField
{
    int box;
    double RecArticolo::*field;
};
// Fields held as double, written through plainNumberText; a new numeric field needs a row here and
// one in boxes.
const NumberField numbers[] = {
    {9, &RecArticolo::prezzo1},          {11, &RecArticolo::prezzo2},
    {13, &RecArticolo::prezzoacquisto},  {15, &RecArticolo::valoremedio},
    {16, &RecArticolo::disponibile},     {17, &RecArticolo::impegnato},
    {18, &RecArticolo::ordinatoclienti}, {19, &RecArticolo::ordinatofornitori},
    {20, &RecArticolo::scortaminima},    {21, &RecArticolo::pezziconfezione},
    {22, &RecArticolo::qtaacquistata},   {23, &RecArticolo::importoacquisti},
    {24, &RecArticolo::qtavenduta},      {25, &RecArticolo::importovendite},
    {26, &RecArticolo::qtainiziale},     {27, &RecArticolo::valoreunitario},
};

// Shared by removal and recalculation, the two commands that stop when the article has no sheet.
const char* const noSheet = "Questo articolo non ha una distinta base associata";

} // namespace

// The plain form of a number in a box: point, no grouping, no zero before the point.
std::string plainNumberText(double v)
{
    return vb::numberText(v, vb::Precision::Double, '.', false);
}

// The callbacks given to window_ and to the controls capture this, so the form must stay at the
// same address for as long as they can be called. Of the steps window_ asks for, only reading and
// showing do anything here; the others are empty because this window does not edit articles.
Ambpro::Ambpro(Program& program)
    : forms::Form(program.app(), "ambpro", {0, 0, 14940, 8900}, "Gestione archivio prodotti"),
      selpre(*this, program), program_(program), pictures_(program.app(), program.install()),
      window_(amb::masters::masterControls(*this), {"Articolo non trovato", "L'articolo "},
              {[this] { caricaprodotto(); }, [this] { visprodotto(); }, [] {}, [] {}, [] {},
               [](bool) {}},
              program.files().articles, program.files().err)
{
    Label3.setCaption("Per cercare un articolo utilizzare il cursore a lato oppure inserire nel "
                      "campo sottostante il codice articolo (o parte di esso) o il codice a barre "
                      "e clic sul bottone 'cerca'");
    Label3.setWordWrap(true);
    nome.setMaxLength(40);
    Label4.setForeColor(forms::rgb(255, 255, 255));
    Label4.setBackColor(forms::rgb(0, 128, 0));
    label2.setForeColor(forms::rgb(255, 255, 255));
    label2.setBackColor(forms::rgb(192, 0, 0));
    static const char* const captions[5] = {"Esci", "Scheda", "Ricalcolo", "Elimina", "Utilizzi"};
    for (int i = 0; i < 5; ++i)
        bottone[i].setCaption(captions[i]);
    forms::Frame* const frames[] = {&Frame1, &Frame2, &Frame3, &Frame4};
    for (int i = 0; i < boxCount; ++i) {
        const Box& b = boxes[i];
        Text2[i].setContainer(frames[b.frame - 1]);
        Text2[i].setRect(b.box);
        // Locked against typing; the focus handler further down also sends the cursor away from
        // these boxes.
        Text2[i].setLocked(true);
        fieldLabel[i].setContainer(frames[b.frame - 1]);
        fieldLabel[i].setRect(b.label);
        fieldLabel[i].setCaption(b.caption);
        // Only the tall labels wrap: those 480 high in the price frame pass the test, those 255
        // high stay on one line.
        fieldLabel[i].setWordWrap(b.label.height > 300);
        // The second and third supplier codes have no caption of their own: they stand to the
        // right of the first, whose label serves all three.
        fieldLabel[i].setVisible(b.caption[0] != '\0');
    }
    Combo1.setStyle(forms::ComboBox::Style::DropDownList);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    window_.closeBoxEnds([this] { program_.endProgram(); });
    window_.wire([this] { nome_search(); },
                 [this] {
                     amb::ambsel::apriLista(program_.ambsel(), program_.chiamante, codiceAmbpro,
                                            nome);
                 },
                 [this](int i) { bottone_Click(i); });
    // The products are only shown: the bar moves through them without sorting the index.
    HScroll1.Change = [this] { HScroll1_Change(); };
    b_cerca.setPressOffset(20);
    b_lista.setPressOffset(20);
    // A box that receives the focus passes it on at once. While the recalculation panel is open
    // the target must be a field of the panel, because showPanel has hidden nome.
    Text2.GotFocus = [this](int) {
        if (selpre.frame.visible())
            selpre.pre[0].setFocus();
        else
            nome.setFocus();
    };
    Combo1.GotFocus = [this] { nome.setFocus(); };
    selpre.command3d6.Click = [this](int i) { command3d6_Click(i); };
}

// Returns ok unchanged, so a caller can report a failure and branch on it in one step. The message
// comes from the shared err, which is why the commands clear it before they start.
bool Ambpro::checkWrite(bool ok)
{
    if (!ok)
        forms::showFileError(app(), program_.files().err);
    return ok;
}

// --- Start-up ---

void Ambpro::Form_Load()
{
    // The order matters: settings come before the tables and archives, and the VAT list must be
    // filled before caricaprodotto selects an entry in it. Each failed check returns early and
    // leaves the window without an article loaded.
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    if (!program_.checkLaunch())
        return;
    selpre.frame.setVisible(false);
    if (!program_.loadSettings())
        return;
    caricatabpro();
    if (!program_.openArchives())
        return;
    // Sets the position that the read in caricaprodotto then uses.
    window_.firstPosition();
    caricaprodotto();
    setActiveControl(&nome);
}

void Ambpro::Form_Activate()
{
    // Back from a pick in the selection list: the article of the row picked (codes may repeat).
    amb::ambsel::ritornoDaLista(program_.chiamante, program_.ambsel(),
                                [this](long scelto) { nome_search(scelto); });
}

void Ambpro::caricatabpro()
{
    amb::archives::CodeTables tables;
    tables.leggitabelle(program_.companyFile("ambrelo.tab"));
    // Emptied first, so that filling the list again does not double its entries.
    Combo1.clear();
    for (const std::string& entry : amb::archives::vociIvaArticoli(tables))
        Combo1.addItem(entry);
    Combo1.setListIndex(0);
}

// --- Showing an article ---

void Ambpro::caricaprodotto()
{
    // A record that cannot be read takes the path below, which blanks every box and hides both
    // labels so that nothing of the previous article stays on show.
    if (window_.readShown()) {
        visprodotto();
        if (window_.record.eliminato == 1)
            Label4.setVisible(false);
        // Has to follow visprodotto, which rewrites the text of this box.
        window_.markIfDeleted(Text2[0]);
        amb::articles::visfoto(picture1, pictures_, window_.record.foto, pictureArea);
        return;
    }
    for (int i = 0; i < boxCount; ++i)
        Text2[i].setText("");
    Combo1.setListIndex(0);
    Label4.setVisible(false);
    label2.setVisible(false);
    amb::articles::visfoto(picture1, pictures_, "", pictureArea);
}

void Ambpro::visprodotto()
{
    // Works from the record already in memory and reads nothing from disk, so the record must have
    // been read before this runs.
    const RecArticolo& r = window_.record;
    for (const TextField& t : texts)
        Text2[t.box].setText(vb::trim(r.*t.field));
    for (const NumberField& n : numbers)
        Text2[n.box].setText(plainNumberText(r.*n.field));
    // VAT codes count from 1 and list entries from 0: code 3 selects entry 2. A code below 1 or
    // above vatEntries is shown as code 1, entry 0.
    const int vat = r.codiceiva < 1 || r.codiceiva > vatEntries ? 1 : r.codiceiva;
    // The list may hold fewer entries than the code asks for: with two entries, code 3 gives
    // min(2, 1) = 1, the last one. An empty list gives -1, no selection.
    Combo1.setListIndex(std::min(vat - 1, Combo1.listCount() - 1));
    Label4.setVisible(r.eliminato != 1 && r.prodotto == 1);
}

void Ambpro::HScroll1_Change()
{
    // With one article or none there is nowhere to move, so the bar's change is ignored and only
    // the focus returns to the search field.
    if (program_.files().articles.count() > 1) {
        window_.position = HScroll1.value();
        caricaprodotto();
    }
    nome.setFocus();
}

// Serves both the search button and the return from the selection list. A scelto above 0 is the
// record picked there, and it lets the search run even with nothing typed; with neither a text nor
// a pick, nothing happens. The text is trimmed and upper-cased first, so " ab1 " is looked up as
// "AB1".
void Ambpro::nome_search(long scelto)
{
    const std::string key = vb::ucase(vb::trim(nome.text()));
    if (!key.empty() || scelto > 0)
        window_.found(program_.files().findCode(key, scelto));
}

// --- Commands ---

void Ambpro::bottone_Click(int index)
{
    switch (index) {
    case 0:
        program_.endProgram();
        break;
    case 1:
        // Without an article on show there is no product to give a sheet to.
        program_.numarticolo = window_.recordNumber;
        if (window_.recordNumber > 0)
            program_.ambproc().apri();
        break;
    case 2:
        ricalcolaprezziprodotto();
        break;
    case 3:
        eliminaschedaprodotto();
        break;
    case 4:
        // Record 0 would match every text-only line; without an article nothing opens.
        program_.numarticolo = window_.recordNumber;
        if (window_.recordNumber > 0)
            program_.ambprov().show(); // loaded: only brought to the front
        break;
    default:
        break;
    }
}

void Ambpro::eliminaschedaprodotto()
{
    if (app().msgBox("Cancellare la scheda associata al prodotto?",
                     MsgStyle::YesNo | MsgIcon::Question, "Attenzione") != forms::MsgResult::Yes)
        return;
    ProductFiles& f = program_.files();
    // Cleared so that a failure reported below belongs to this removal and not to an earlier
    // operation.
    f.err.clear();
    switch (f.sheets.remove(window_.recordNumber)) {
    case amb::archives::ProductSheets::Removal::NoSheet:
        app().msgBox(noSheet, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return;
    case amb::archives::ProductSheets::Removal::Failed:
        // Called for its message only. The article is still read again afterwards, so the window
        // shows what the archive holds after the failed attempt.
        checkWrite(false);
        break;
    case amb::archives::ProductSheets::Removal::Removed:
        break;
    }
    caricaprodotto(); // the product read again, its mark cleared; one unreadable is said
}

// Hides or brings back the ordinary controls as a group. Opening does not show the panel itself:
// the caller follows with selpre.open. Closing makes nome visible before giving it the focus,
// since a hidden control cannot take it.
void Ambpro::showPanel(bool open)
{
    for (int i = 0; i < 5; ++i)
        bottone[i].setVisible(!open);
    for (forms::Control* c :
         std::vector<forms::Control*>{&Label3, &Lab1, &nome, &b_cerca, &b_lista, &HScroll1, &Frame1,
                                      &Frame2, &Frame3, &Frame4})
        c->setVisible(!open);
    if (!open) {
        selpre.frame.setVisible(false);
        nome.setFocus();
    }
}

void Ambpro::ricalcolaprezziprodotto()
{
    const auto answer = app().msgBox("Clic su SI per ricalcolare i prezzi del solo prodotto "
                                     "selezionato, clic su NO per ricalcolare i prezzi di tutti i "
                                     "prodotti",
                                     MsgStyle::YesNo | MsgIcon::Question, "Ricalcolo prezzi");
    // Zero means all products from here to command3d6_Click, so the single-product answer must not
    // go on with a zero: it stops with the message instead.
    int32_t sheet = 0;
    if (answer == forms::MsgResult::Yes) {
        // An article whose prodotto is 0 has no sheet, so the search through the sheets is
        // skipped.
        sheet =
            window_.record.prodotto == 0 ? 0 : program_.files().sheets.find(window_.recordNumber);
        if (sheet == 0) {
            app().msgBox(noSheet, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
            return;
        }
    }
    showPanel(true);
    selpre.open(sheet);
}

void Ambpro::command3d6_Click(int index)
{
    // Only button 2 starts the calculation; the others just close the panel.
    if (index == 2) {
        // Kept in program_ before the run, which takes its options from there.
        program_.costing = selpre.options();
        ProductFiles& f = program_.files();
        f.err.clear();
        app().setMousePointer(forms::MousePointer::Hourglass);
        Costing run(f.sheets, f.art, program_.settings(), program_.costing);
        const int32_t sheet = selpre.sheet();
        // The sheet number given to selpre.open comes back here: above 0 only that sheet is
        // costed, for the article on show; 0 runs through all of them.
        const bool ok = sheet > 0 ? run.one(sheet, window_.recordNumber) : run.all();
        // Restored before checkWrite, so the hourglass is gone when an error message waits for an
        // answer.
        app().setMousePointer(forms::MousePointer::Default);
        // The new prices read back; after a failure (said) the product shown stays as it was.
        if (checkWrite(ok))
            caricaprodotto();
    }
    showPanel(false);
}

} // namespace ambpro
