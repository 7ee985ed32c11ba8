/*
 * Edits the composition sheet of the product named by program_.numarticolo: its component lines
 * plus two amounts, each fixed or a percentage. apri empties the window, loads the stored sheet
 * through caricascheda and shows the form if the load succeeded. The rows on screen are a view on
 * lines_: the boxes write into line(r) as the user types, and refreshRows writes back with
 * refreshing_ set so that its own changes are not taken as typing. listLoaded_ does the same for
 * the article list, whose clicks count while it is true. Nothing reaches the sheet file before
 * memorizza, after which back reloads the product window.
 */
#include "masters/ambpro/ambproc.h"

#include "common/archives/article_indexes.h"
#include "common/archives/rows_file.h"
#include "common/docedit/line_editor.h"
#include "common/docedit/stored_articles.h"
#include "common/docedit/window_behaviour.h"
#include "common/records/product.h"
#include "masters/ambpro/ambpro.h"
#include "masters/ambpro/program.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/forms/typed_work.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace ambpro {

using forms::MsgIcon;
using forms::MsgStyle;

std::string plainNumberText(double v);

namespace {

// Rows stand 300 apart below the headings: row 0 has its top at 660, row 3 at 660 + 3 * 300 =
// 1560.
constexpr int rowTop(int r)
{
    return 660 + r * 300;
}
// A zero shows as an empty box, so unused lines look blank; 2.5 goes through plainNumberText.
std::string lineNumber(double v)
{
    return v == 0 ? std::string() : plainNumberText(v);
}
constexpr int keyF1 = 112;

} // namespace

Ambproc::Ambproc(Program& program)
    : forms::Form(program.app(), "ambproc", {0, 0, 14940, 8900}, "Scheda composizione prodotto"),
      program_(program)
{
    static const char* const headings[4] = {"Articolo", "Descrizione", "Quantità", "Prezzo"};
    static const int lefts[4] = {240, 2040, 10200, 12300};
    static const int widths[4] = {1740, 8100, 2040, 2100};
    for (int c = 0; c < 4; ++c) {
        intestazione[c].setRect({lefts[c], 420, widths[c], 240});
        intestazione[c].setCaption(headings[c]);
    }
    // The order must match lefts, widths and lengths, since one index c serves all four arrays.
    forms::ControlArray<forms::TextBox>* const columns[4] = {&artic, &ds, &quantita, &prezzo};
    // The descriptions, 0 here, are bound below.
    static const int lengths[4] = {15, 0, 12, 12};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < rows; ++r) {
            (*columns[c])[r].setRect({lefts[c], rowTop(r), widths[c], 300});
            (*columns[c])[r].setMaxLength(lengths[c]);
        }
    // A line's description is stored as typed into its sheet record: each box takes at most
    // what that field holds.
    ds.forEach(
        [](forms::TextBox& b) { (void)forms::bind<&amb::records::RecProdotto::descrizione>(b); });
    VScroll1.setMin(1);
    VScroll1.setMax(maxOffset);
    forms::Frame* const frames[2] = {&Frame1, &Frame2};
    forms::ControlArray<forms::OptionButton>* const options[2] = {&ric, &man};
    for (int i = 0; i < 2; ++i) {
        Text1[i].setContainer(frames[i]);
        Text1[i].setRect({120, 300, 1200, 300});
        (*options[i])[0].setContainer(frames[i]);
        (*options[i])[0].setRect({1440, 200, 1900, 300});
        (*options[i])[0].setCaption("Importo fisso");
        (*options[i])[1].setContainer(frames[i]);
        (*options[i])[1].setRect({1440, 560, 1900, 300});
        (*options[i])[1].setCaption("Valore in percentuale");
    }
    List1.setSorted(true);
    duplicaTesto.setCaption(
        "Selezionare, utilizzando la lista articoli, il prodotto la cui scheda di composizione "
        "deve essere duplicata; clic su 'conferma' per procedere con l'operazione oppure su "
        "'annulla' per rinunciare alla duplicazione della scheda.");
    duplicaTesto.setWordWrap(true);
    static const char* const captions[5] = {"annulla", "conferma", "inserisci", "elimina",
                                            "duplica"};
    static const int commandLefts[5] = {13200, 11640, 240, 1800, 3360};
    for (int i = 0; i < 5; ++i) {
        comando[i].setRect({commandLefts[i], 8010, 1485, 375});
        comando[i].setCaption(captions[i]);
    }
    forms::pressedLook(comando, 8010, 8020);
    forms::pressedLook(command3d3, 0, 10);

    Load = [this] { Form_Load(); };
    // The close box compares the present contents with the snapshot apri took; the 'annulla'
    // command calls back() directly and does not make this comparison.
    forms::closeBoxAsks(
        *this, [this] { return held() != opened_; }, [this] { program_.ambpro().show(); });
    VScroll1.Change = [this] { VScroll1_Change(); };
    ds.Change = [this](int r) {
        // Typing goes straight into the line behind the row, so scrolling or storing needs no
        // separate collection of the boxes.
        if (!refreshing_)
            line(r).descrizione = ds[r].text();
    };
    quantita.Change = [this](int r) {
        if (!refreshing_)
            line(r).quantita = amb::archives::valvirgola(quantita[r].text());
    };
    prezzo.Change = [this](int r) {
        if (!refreshing_)
            line(r).prezzo = amb::archives::valvirgola(prezzo[r].text());
    };
    // Entering the description turns the line into free text: the link to its article and the code
    // are dropped at once, even if nothing is then typed. Code that fills a line from an article
    // must therefore put the focus elsewhere, as fillLine does with the quantity.
    ds.GotFocus = [this](int r) {
        rigacorrente_ = r;
        line(r).componente = 0;
        line(r).codice.clear();
        refreshing_ = true;
        artic[r].setText("");
        refreshing_ = false;
    };
    // A quantity or a price left with letters in it is refused, as the document rows refuse it.
    quantita.LostFocus = [this](int r) {
        amb::docedit::lasciaNumero(quantita[r], "La quantità indicata non è un numero");
    };
    prezzo.LostFocus = [this](int r) {
        amb::docedit::lasciaNumero(prezzo[r], "Il prezzo indicato non è un numero");
    };
    quantita.GotFocus = [this](int r) { rigacorrente_ = r; };
    prezzo.GotFocus = [this](int r) { rigacorrente_ = r; };
    artic.GotFocus = [this](int r) { artic_GotFocus(r); };
    artic.KeyPress = [this](int r, int& key) { artic_KeyPress(r, key); };
    ds.KeyPress = [this](int r, int& key) {
        if (key == 13)
            amb::docedit::enterTo(quantita[r], key);
    };
    ds.KeyDown = [this](int r, int& key, int) { ds_KeyDown(r, key); };
    quantita.KeyPress = [this](int r, int& key) {
        if (key == 13)
            amb::docedit::enterTo(prezzo[r], key);
    };
    prezzo.KeyPress = [this](int r, int& key) {
        if (key != 13)
            return;
        // Enter on a price goes to the code of the next row; on the last row the rows scroll by
        // one instead, and the focus stays on that bottom row.
        if (r < rows - 1) {
            amb::docedit::enterTo(artic[r + 1], key);
            return;
        }
        key = 0;
        if (offset() + 10 < maxOffset)
            VScroll1.setValue(offset() + 1);
        artic[rows - 1].setFocus();
    };
    Text1.KeyPress = [this](int i, int& key) {
        if (key == 13)
            amb::docedit::enterTo(i == 0 ? static_cast<forms::Control&>(Text1[1]) : artic[0], key);
    };
    List1.Click = [this] { List1_Click(); };
    // The list serves the search by code and is disabled while barcodes are searched. The current
    // row is brought into range before it is used as an index for the focus.
    barcode.Click = [this] {
        abilitalista(barcode.value() == 0);
        if (rigacorrente_ < 0 || rigacorrente_ >= rows)
            rigacorrente_ = 0;
        artic[rigacorrente_].setFocus();
    };
    command3d3.Click = [this] {
        // Cleared while the list is refilled, so that List1_Click ignores a click raised
        // meanwhile.
        listLoaded_ = false;
        List1.setEnabled(true);
        amb::docedit::caricaarticoli(List1, program_.files().blocks, program_.files().tot);
        listLoaded_ = true;
        artic[rigacorrente_].setFocus();
    };
    comando.Click = [this](int i) { comando_Click(i); };
}

forms::MsgResult Ambproc::message(const std::string& text, forms::MsgStyle style,
                                  const std::string& title)
{
    return app().msgBox(text, style, title);
}

void Ambproc::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    duplica.setVisible(false);
}

// The order matters: the article count is needed by the loading of the lines, the snapshot must
// follow every change made here, and the focus comes after the form is shown. If the sheet cannot
// be read, the form is not shown.
void Ambproc::apri()
{
    load();
    puliscischeda();
    // Makes abilitalista fill the list afresh at each opening; with the barcode search on, the
    // filling waits until the list is first enabled.
    listLoaded_ = false;
    articleCount_ = program_.files().sheets.articleCount();
    if (!caricascheda())
        return;
    barcode.setValue(program_.settings().generale.autobarre != 0 ? 1 : 0);
    abilitalista(barcode.value() == 0);
    duplicazione(false);
    opened_ = held();
    show();
    artic[0].setFocus();
}

// What counts as a change to the sheet. One option of each pair is enough, as the other is its
// opposite.
Ambproc::Held Ambproc::held() const
{
    return {lines_.righe, Text1[0].text(), Text1[1].text(), ric[1].value(), man[1].value()};
}

void Ambproc::puliscischeda()
{
    lines_.clear();
    sheet_ = 0;
    rigacorrente_ = 0;
    // Stops the Change handlers from writing back into the lines while the boxes are emptied.
    refreshing_ = true;
    for (int r = 0; r < rows; ++r) {
        artic[r].setText("");
        ds[r].setText("");
        quantita[r].setText("");
        prezzo[r].setText("");
    }
    Text1[0].setText("");
    Text1[1].setText("");
    refreshing_ = false;
    ric[0].setValue(true);
    man[0].setValue(true);
    VScroll1.setValue(1);
}

// Returns false, with the error shown, if the sheet or one of its components cannot be read. A
// product with no sheet yet is no error: sheet_ stays 0, the window stays empty and true is
// returned.
bool Ambproc::caricascheda()
{
    ProductFiles& f = program_.files();
    app().setMousePointer(forms::MousePointer::Hourglass);
    amb::archives::ProductSheet s;
    // find sets sheet_, so the tests after it rely on the left-to-right evaluation; read and load
    // are skipped when the number is 0.
    if (!f.sheets.find(program_.numarticolo, sheet_) ||
        (sheet_ > 0 && (!f.sheets.read(sheet_, s) || !lines_.load(s, f.art, articleCount_)))) {
        // A sheet that cannot be read is not shown for an empty one to be stored over it.
        app().setMousePointer(forms::MousePointer::Default);
        forms::showFileError(app(), f.err);
        f.err.clear();
        return false;
    }
    if (sheet_ > 0) {
        // Text1[0] goes with ric and holds manodopera; Text1[1] goes with man and holds ricavo.
        // confermaDuplicazione and memorizza use the same pairing, which must be kept in all
        // three. In each pair, option 1 means percentage.
        Text1[0].setText(plainNumberText(s.manodopera.valore));
        ric[s.manodopera.percentuale ? 1 : 0].setValue(true);
        Text1[1].setText(plainNumberText(s.ricavo.valore));
        man[s.ricavo.percentuale ? 1 : 0].setValue(true);
        refreshRows();
    }
    app().setMousePointer(forms::MousePointer::Default);
    return true;
}

// Redraws the rows from `from` down out of the lines; an insertion or removal leaves the rows
// above it unchanged, so comando_Click passes the current row.
void Ambproc::refreshRows(int from)
{
    // Pending events are handled before refreshing_ is set; a Change handled after that would not
    // reach its line.
    app().doEvents();
    refreshing_ = true;
    for (int r = from; r < rows; ++r) {
        const EditorLine& l = line(r);
        artic[r].setText(vb::trim(l.codice));
        ds[r].setText(vb::trim(l.descrizione));
        quantita[r].setText(lineNumber(l.quantita));
        prezzo[r].setText(lineNumber(l.prezzo));
    }
    refreshing_ = false;
}

// --- Finding the component of a line ---

void Ambproc::abilitalista(bool on)
{
    List1.setEnabled(on);
    if (on && !listLoaded_) {
        amb::docedit::caricaarticoli(List1, program_.files().blocks, program_.files().tot);
        listLoaded_ = true;
    }
}

// Links the current line to an article and copies its description and purchase price, which the
// user may then alter. The quantity is left as it was. With byBarcode the line's code is the
// barcode, so the row keeps showing what was searched.
void Ambproc::fillLine(int16_t record, bool byBarcode)
{
    // An article that cannot be read is said and fills no line.
    amb::records::RecArticolo a;
    if (!forms::readRecord(app(), program_.files().art, record, a))
        return;
    EditorLine& l = line(rigacorrente_);
    l.componente = record;
    l.codice = vb::trim(byBarcode ? a.codicebarre : a.codice);
    l.descrizione = vb::trim(a.descrizione);
    l.prezzo = a.prezzoacquisto;
    refreshRows();
    // Going to the quantity, not the description, keeps the article just linked.
    quantita[rigacorrente_].setFocus();
}

// Selects the first entry that starts with the prefix and reports through found_. The prefix must
// already be in upper case, as only the entry is converted here; an empty one would match the
// first entry.
void Ambproc::selectEntry(const std::string& prefix)
{
    found_ = false;
    const bool was = listLoaded_;
    // Selecting an entry by code can raise Click, which would fill the line while the user is
    // still typing; List1_Click returns at once while this is false. The former value is put back
    // at the end.
    listLoaded_ = false;
    for (int i = 0; i < List1.listCount(); ++i) {
        if (vb::ucase(List1.list(i)).starts_with(prefix)) {
            List1.setListIndex(i);
            found_ = true;
            break;
        }
    }
    listLoaded_ = was;
}

void Ambproc::artic_GotFocus(int r)
{
    // A match made for another row must not be taken by Enter in this one.
    found_ = false;
    rigacorrente_ = r;
    const std::string text = vb::ucase(vb::trim(artic[r].text()));
    if (!text.empty() && listLoaded_ && List1.enabled())
        selectEntry(text);
}

// Each character moves the list to the first matching code, and Enter accepts the article. On an
// empty code, Enter goes to the description, for a line without an article.
void Ambproc::artic_KeyPress(int r, int& key)
{
    if (key != 13) {
        // KeyPress comes before the character enters the box, so it is added here: with "AB" in
        // the box and 'c' pressed, the search is for "ABC". Keys under 32, such as backspace, do
        // not search.
        if (listLoaded_ && List1.enabled() && key >= 32)
            selectEntry(vb::ucase(vb::trim(artic[r].text()) + static_cast<char>(key)));
        return;
    }
    key = 0;
    const std::string text = vb::ucase(vb::trim(artic[r].text()));
    if (text.empty()) {
        ds[r].setFocus();
        return;
    }
    ProductFiles& f = program_.files();
    if (barcode.value() != 0) {
        // Three outcomes: no value means the index could not be read, a number above 0 is the
        // article's record, and anything else means not found. A deleted article is treated as not
        // found and gets the message below.
        const std::optional<long> record = amb::archives::findBarcode(f.srb, f.tot, text);
        amb::records::RecArticolo articolo;
        if (!record) {
            forms::showArchiveError(app(), f.srb);
            artic[r].setFocus();
            return;
        }
        if (*record > 0 && !forms::readRecord(app(), f.art, *record, articolo)) {
            artic[r].setFocus();
            return;
        }
        if (*record > 0 && articolo.eliminato == 0) {
            fillLine(static_cast<int16_t>(*record), true);
            return;
        }
    } else if (found_) {
        List1_Click();
        return;
    }
    message("Articolo non esistente", MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
    artic[r].setFocus();
}

// F1 looks for the first article, in record order, whose description starts with the typed text,
// ignoring case: "vi" finds "Vite". An empty text matches the first record. The article is then
// taken through the list, so it fills the line only if its code is found there.
void Ambproc::ds_KeyDown(int r, int& key)
{
    if (key != keyF1 || !List1.enabled() || !listLoaded_)
        return;
    key = 0;
    const std::string text = vb::ucase(vb::trim(ds[r].text()));
    ProductFiles& f = program_.files();
    amb::records::RecArticolo a;
    for (long i = 1; i <= articleCount_; ++i) {
        if (!forms::readRecord(app(), f.art, i, a))
            return; // said: the search stops there
        if (vb::ucase(vb::left(a.descrizione, vb::len(text))) == text) {
            selectEntry(vb::ucase(vb::trim(a.codice)));
            if (found_)
                List1_Click();
            return;
        }
    }
}

// The same list serves two purposes: with the duplication panel open a click just notes the source
// article, otherwise it fills the current line.
void Ambproc::List1_Click()
{
    if (!listLoaded_ || List1.listIndex() < 0)
        return;
    const long record = amb::docedit::entryRecord(List1.list(List1.listIndex()));
    if (duplica.visible()) {
        program_.duplicazione = static_cast<int16_t>(record);
        return;
    }
    if (rigacorrente_ < 0 || rigacorrente_ >= rows)
        return;
    // fillLine lets pending events run through refreshRows; a further click handled there is
    // ignored.
    listLoaded_ = false;
    fillLine(static_cast<int16_t>(record), false);
    listLoaded_ = true;
}

// --- Commands ---

void Ambproc::comando_Click(int index)
{
    // 'annulla' and 'conferma' act on the duplication while its panel is open, and on the whole
    // sheet otherwise; the panel's visibility is the only record of that mode.
    switch (index) {
    case 0:
        if (duplica.visible()) {
            duplicazione(false);
            artic[0].setFocus();
        } else {
            back();
        }
        break;
    case 1:
        if (duplica.visible())
            confermaDuplicazione();
        else
            memorizza();
        break;
    case 2:
    case 3:
        if (rigacorrente_ >= 0) {
            const int p = offset() + rigacorrente_;
            if (index == 2)
                lines_.insertAt(p);
            else
                lines_.removeAt(p);
            refreshRows(rigacorrente_);
            artic[rigacorrente_].setFocus();
        }
        break;
    case 4:
        // The source is picked in the article list, which is disabled during the barcode search.
        if (barcode.value() != 0) {
            message("Disabilitare la ricerca per codice a barre",
                    MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
            break;
        }
        // Forgets the source picked in an earlier duplication, so confirming without a new choice
        // cannot reuse it.
        program_.duplicazione = 0;
        duplicazione(true);
        List1.setFocus();
        break;
    default:
        break;
    }
}

// While the panel is open the row boxes are disabled and the insert, delete and duplicate commands
// hidden, leaving 'annulla' and 'conferma'.
void Ambproc::duplicazione(bool open)
{
    duplica.setVisible(open);
    for (int i = 2; i <= 4; ++i)
        comando[i].setVisible(!open);
    for (auto* column : {&artic, &ds, &quantita, &prezzo})
        column->forEach([open](forms::TextBox& b) { b.setEnabled(!open); });
}

// Copies another article's sheet into this window. sheet_ is not changed and nothing is stored: a
// second 'conferma' writes the copy to this product's own sheet, and 'annulla' leaves it
// unwritten.
void Ambproc::confermaDuplicazione()
{
    ProductFiles& f = program_.files();
    int32_t source = 0;
    const Duplication check = checkDuplication(f.sheets, program_.duplicazione, sheet_, source);
    if (check != Duplication::Ok) {
        message(duplicationMessage(check), MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return;
    }
    amb::records::RecArticolo a;
    if (!forms::readRecord(app(), f.art, program_.duplicazione, a))
        return;
    if (message("Confermi la duplicazione della scheda dell'articolo " + vb::trim(a.codice) + " " +
                    vb::trim(a.descrizione) + "?",
                MsgStyle::YesNo | MsgIcon::Question,
                "Duplicazione scheda") != forms::MsgResult::Yes)
        return;
    // A sheet or a component that cannot be read is said; the lines shown stay.
    amb::archives::ProductSheet s;
    // Loaded aside and assigned once complete, so a failure halfway does not leave a mixture of
    // two sheets.
    CompositionLines copied;
    if (!f.sheets.read(source, s) || !copied.load(s, f.art, articleCount_)) {
        forms::showFileError(app(), f.err);
        f.err.clear();
        return;
    }
    lines_ = copied;
    Text1[0].setText(plainNumberText(s.manodopera.valore));
    ric[s.manodopera.percentuale ? 1 : 0].setValue(true);
    Text1[1].setText(plainNumberText(s.ricavo.valore));
    man[s.ricavo.percentuale ? 1 : 0].setValue(true);
    // The boxes must be enabled again before the first one can take the focus.
    duplicazione(false);
    VScroll1.setValue(1);
    refreshRows();
    artic[0].setFocus();
}

void Ambproc::memorizza()
{
    ProductFiles& f = program_.files();
    // An error left by earlier work would otherwise be shown below in place of the message on the
    // maximum number of sheets.
    f.err.clear();
    app().setMousePointer(forms::MousePointer::Hourglass);
    // A product without a sheet gets a new number here; a result of 0 or less means none was
    // given.
    int32_t n = sheet_ > 0 ? sheet_ : f.sheets.allocate();
    bool ok = n > 0;
    if (ok) {
        // Kept even if the store then fails, so another attempt uses the same number and does not
        // allocate a second one.
        sheet_ = n;
        ok = f.sheets.store(
            n, program_.numarticolo,
            lines_.toSheet({ric[1].value(), amb::archives::valvirgola(Text1[0].text())},
                           {man[1].value(), amb::archives::valvirgola(Text1[1].text())}));
    }
    app().setMousePointer(forms::MousePointer::Default);
    if (!ok) {
        // With an error recorded, the file failed; without one, the failure is put down to the
        // limit on sheets. Either way the window stays open with the user's entries.
        if (f.err)
            forms::showFileError(app(), f.err);
        else
            message("La scheda non è stata memorizzata: il numero massimo di schede è stato "
                    "raggiunto",
                    MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return;
    }
    back();
}

void Ambproc::back()
{
    hide();
    // The product is loaded again before its window returns, so that it shows the sheet as now
    // stored.
    program_.ambpro().caricaprodotto();
    program_.ambpro().show();
}

} // namespace ambpro
