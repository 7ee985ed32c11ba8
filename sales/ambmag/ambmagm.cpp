/*
 * Shows one stored warehouse movement together with its article and lets the user change, move to
 * another article or cancel it. Activation reads the movement numbered by the program into
 * `movmag_`, fills the boxes and finds the article's place in the code index. The scroll bar, the
 * search and the article list then all lead to `caricaarticolo`, which turns the index position
 * `posizione_` into the record number `numeroarticolo_` that a confirm stores. Confirming and
 * cancelling both hand `movmag_`, as it was read, to `rewriteMovement`, and commit the write guard
 * only when that succeeds. The way back to the register is `torna`, which hides the window.
 */
#include "sales/ambmag/ambmagm.h"

#include "common/ambsel/ambsel.h"
#include "common/archives/article_indexes.h"
#include "common/archives/category_table.h"
#include "common/archives/code_tables.h"
#include "common/archives/rows_file.h"
#include "common/archives/warehouse_movements.h"
#include "common/archives/write_guard.h"
#include "common/articles/article_picture.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/forms/typed_work.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "sales/ambmag/ambmag.h"
#include "sales/ambmag/program.h"

namespace ambmag {

using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecMovMag;
using forms::MsgIcon;
using forms::MsgStyle;

namespace {

// The warehouse movement form's picture area in its frame.
constexpr amb::articles::PictureArea areaFoto{3555, 1695, 7800, 300};

// A quantity or price as the boxes show it: plain, with a point, nothing for 0.
std::string semplice(double v)
{
    // VB's Str puts a space where a plus sign would stand, so " 12.5" needs the trim to become
    // "12.5".
    return vb::trim(vb::str(v));
}

// One row of the layout table: a box and, when it has one, the caption beside it.
struct Casella
{
    // The same index serves `Text2` and `Label2`, so a box and its caption are found together.
    int indice;
    const char* titolo;
    forms::Rect etichetta;
    forms::Rect casella;
};

// The article's boxes in the frame "Descrizioni e codici" (the quantities in the frame below).
constexpr Casella caselleArticolo[] = {
    {articoloCodice, "Codice", {120, 300, 900, 255}, {1080, 270, 2100, 315}},
    {articoloDescrizione, "Descrizione", {3300, 300, 1080, 255}, {4440, 270, 3240, 315}},
    {articoloBarcode, "Codice a barre", {120, 660, 1500, 255}, {1680, 630, 1500, 315}},
    {articoloUm, "Unità di misura", {3300, 660, 1500, 255}, {4860, 630, 540, 315}},
    {articoloFornitore1,
     "Codici di collegamento ai fornitori",
     {120, 1380, 3300, 255},
     {3480, 1350, 660, 315}},
    {6, nullptr, {}, {4200, 1350, 660, 315}},
    {7, nullptr, {}, {4920, 1350, 660, 315}},
    {articoloLocazione, "Locazione", {120, 1740, 1000, 255}, {1200, 1710, 2400, 315}},
};

// The order is tied to the array `quantita` in `visarticolo`: entry k captions box
// `articoloDisponibile` + k in both places. Moving an entry in one alone would put a quantity
// under the wrong caption.
const char* const titoliQuantita[6] = {
    "Quantità disponibile",          "Quantità impegnata", "Quantità ordinata da clienti",
    "Quantità ordinata a fornitori", "Scorta minima",      "Pezzi confezione"};

} // namespace

Ambmagm::Ambmagm(Program& program)
    : forms::Form(program.app(), "ambmagm", {0, 0, 11880, 8250}, "Modifica movimento di magazzino"),
      program_(program), pictures_(program.app(), program.install())
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    static const char* const titoli[5] = {
        "Data del movimento di magazzino", "Descrizione del  movimento di magazzino",
        "Estremi del documento associato al  movimento di magazzino", "Quantità movimentata",
        "Prezzo unitario "};
    for (int i = 0; i < 5; ++i)
        Label1[i].setCaption(titoli[i]);
    // Row 0 of this column belongs to the date picker `text`. Keeping box 0 unused lets `Text1[i]`
    // line up with caption `Label1[i]`.
    Text1[0].setVisible(false);
    Text1[casellaQuantita].setMaxLength(10);
    Text1[casellaPrezzo].setMaxLength(10);
    tipo[0].setCaption("Carico");
    tipo[1].setCaption("Scarico");

    // Everything starts hidden and only what is laid out below is shown again. The indexes without
    // a use, such as boxes 4 and 9 to 15, therefore stay out of sight.
    for (int i = 0; i < 22; ++i) {
        Label2[i].setVisible(false);
        Text2[i].setVisible(false);
    }
    for (const Casella& c : caselleArticolo) {
        Text2[c.indice].setRect(c.casella);
        Text2[c.indice].setVisible(true);
        // Boxes 6 and 7 hold the second and third supplier codes and share the caption of box 5,
        // so their own labels stay hidden.
        if (!c.titolo)
            continue;
        Label2[c.indice].setRect(c.etichetta);
        Label2[c.indice].setCaption(c.titolo);
        Label2[c.indice].setVisible(true);
    }
    // The VAT code and the category have their lists; their captions take labels 4 and 9.
    Label2[4].setRect({5520, 660, 1020, 255});
    Label2[4].setCaption("Codice iva");
    Label2[4].setVisible(true);
    Combo1[0].setRect({6540, 630, 1140, 315});
    Label2[9].setRect({120, 1020, 2220, 255});
    Label2[9].setCaption("Categoria merceologica");
    Label2[9].setVisible(true);
    Combo1[1].setRect({2400, 990, 3000, 315});
    for (int i = 0; i < 2; ++i)
        Combo1[i].setStyle(forms::ComboBox::Style::DropDownList);
    for (int k = 0; k < 6; ++k) {
        const int i = articoloDisponibile + k;
        const int left = 120 + 3800 * (k % 3);
        const int top = 300 + 360 * (k / 3);
        // These controls were created inside `Frame2`; the rectangles set here are meant for
        // `Frame3`.
        Label2[i].setContainer(&Frame3);
        Label2[i].setRect({left, top, 2400, 255});
        Label2[i].setCaption(titoliQuantita[k]);
        Label2[i].setVisible(true);
        Text2[i].setContainer(&Frame3);
        Text2[i].setRect({left + 2460, top - 30, 1260, 315});
        Text2[i].setVisible(true);
    }
    eliminato.setCaption("Attenzione:questo articolo è stato eliminato!");
    eliminato.setForeColor(forms::rgb(128, 0, 0)); // bright red reads at 2.2:1 on the grey
    eliminato.setVisible(false);

    Label3.setCaption("Codice articolo da cercare:");
    nome.setMaxLength(40);
    nome.setToolTipText("Per cercare un articolo utilizzare il cursore a lato oppure inserire nel "
                        "campo sottostante il codice articolo (o parte di esso) o il codice a "
                        "barre e clic sul bottone 'cerca'");
    static const char* const comandi[3] = {"Annulla", "Conferma", "Elimina"};
    for (int i = 0; i < 3; ++i)
        bottone[i].setCaption(comandi[i]);
    forms::pressedLook(bottone, 7560, 7580);

    // The controls whose content makes up the movement. `HScroll1` is among them because moving it
    // chooses another article; `nome` is not, since text typed for a search changes nothing in the
    // movement.
    typed_ = forms::TypedWork(
        {&text, &Text1[1], &Text1[2], &Text1[3], &Text1[4], &tipo[0], &tipo[1], &stat, &HScroll1});
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // The close box goes back to the register as "Annulla" does, asking first when the movement
    // was changed and not confirmed.
    QueryUnload = [this](bool& cancel, forms::UnloadMode mode) {
        // The unload is refused on every path: the window is only hidden, by `torna`, and can be
        // shown again. If the user chooses not to leave, the return below keeps it open with what
        // was typed.
        cancel = true;
        if (mode == forms::UnloadMode::FormControlMenu && typed_.typed() &&
            !forms::uscireSenzaMemorizzare(app()))
            return;
        torna();
    };
    // "Annulla" takes the last branch and leaves at once; the question about unconfirmed changes
    // belongs to the close box.
    bottone.Click = [this](int i) {
        if (i == modificaConferma)
            salvamovmag();
        else if (i == modificaElimina)
            eliminamovmag();
        else
            torna();
    };
    HScroll1.Change = [this] {
        posizione_ = HScroll1.value();
        (void)caricaarticolo(); // said; no article to confirm
    };
    nome.KeyPress = [this](int& key) {
        if (key != forms::Key::Enter)
            return;
        // Zeroing the key swallows the Enter, so the text box does not process it as well.
        key = 0;
        cercaarticolo();
    };
    b_cerca.Click = [this] { cercaarticolo(); };
    // The choice does not come back from this call: `Form_Activate` picks it up when this window
    // becomes active again.
    b_lista.Click = [this] {
        amb::ambsel::apriLista(program_.ambsel(), program_.codicechiamante, chiamanteModifica,
                               nome);
    };
    // The article's boxes only show: entering one goes to the description of the movement.
    auto soloLettura = [this](int) { Text1[casellaDescrizione].setFocus(); };
    Text2.GotFocus = soloLettura;
    Combo1.GotFocus = soloLettura;
}

// The lists are filled at load, before `Form_Activate` shows a movement, because showing an
// article selects entries in them by index.
void Ambmagm::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, height());
    caricatabelle();
}

// The order of both lists carries meaning: `visarticolo` selects by position, VAT code n at entry
// n - 1 and category n at entry n.
void Ambmagm::caricatabelle()
{
    amb::archives::CodeTables tables;
    tables.leggitabelle(program_.companyFile("ambrelo.tab"));
    vociIva_ = amb::archives::vociIvaArticoli(tables);
    Combo1[0].clear();
    for (const std::string& v : vociIva_)
        Combo1[0].addItem(v);
    Combo1[0].setListIndex(0);
    vb::Err err;
    const amb::archives::CategoryTable categorie =
        amb::archives::CategoryTable::read(err, program_.companyFile("ambrelo.tb2"));
    // A table that cannot be read leaves the list with blank lines, as a missing one.
    err.dismiss("a category table that cannot be read leaves the list with blank lines");
    Combo1[1].clear();
    // Blank lines are added too; skipping one would shift every later category away from its
    // number.
    for (int i = 0; i < amb::archives::CategoryTable::categories; ++i)
        Combo1[1].addItem(categorie.lines[static_cast<size_t>(i)]);
}

// Activation also happens when the user merely comes back to the window, so the movement is loaded
// only while `primaattivazione` is 0. Later activations leave the typed values alone. A return
// from the article list is handled first and changes only the article.
void Ambmagm::Form_Activate()
{
    if (amb::ambsel::ritornoDaLista(program_.codicechiamante, program_.ambsel(),
                                    [this](long scelto) { cercaarticolo(scelto); }))
        return;
    if (program_.primaattivazione != 0)
        return;
    // Set before the loading, so that an activation arriving meanwhile does not start it again.
    program_.primaattivazione = 1;
    // A movement that cannot be read is said and not shown: back to the register.
    if (!impostamovimento())
        torna();
}

// Fills the window in a fixed order: the movement, its article's index position, the boxes, the
// scroll bar, the article, and last the snapshot that later changes are compared with. Any failed
// read stops it, and the caller goes back to the register.
bool Ambmagm::impostamovimento()
{
    MagFiles& f = program_.files();
    const long count = f.tot.read(CounterSlot::Articoli).count;
    if (!forms::readRecord(app(), f.mag, program_.numeromovimento, movmag_))
        return false;
    // The position of the movement's article in the code index; an entry that cannot be read is
    // said naming its file and the form is not opened.
    long found = 0;
    // Positions and record numbers are different things. If index entry 7 names record 42 and the
    // movement belongs to article 42, `found` becomes 7, while 42 is what the movement stores.
    for (long i = 1; i <= count && found == 0; ++i) {
        amb::records::RecIndiceCod e;
        if (!forms::readRecord(app(), f.sra, i, e))
            return false;
        if (e.record == movmag_.articolo)
            found = i;
    }

    // Today goes in first and the stored date over it. The other way round, the box would show
    // today and a confirm would store that.
    text.setValue(forms::Date::fromVb(vb::today(program_.install())));
    text.setText(vb::shownFromYmd(movmag_.data));
    texts_.show(movmag_);
    Text1[casellaQuantita].setText(semplice(movmag_.quantita));
    Text1[casellaPrezzo].setText(semplice(movmag_.prezzo));
    // 0 is a load; any other stored value selects the unload button.
    tipo[movmag_.tipo == 0 ? 0 : 1].setValue(true);
    stat.setValue(movmag_.progressivi != 0 ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);

    // The limits come before the value, which has to lie between them. With no articles the range
    // is 1 to 1, and `caricaarticolo` finds position 1 beyond the count and shows an empty
    // article.
    HScroll1.setMin(1);
    HScroll1.setMax(static_cast<int>(count < 1 ? 1 : count));
    HScroll1.setValue(static_cast<int>(found > 0 ? found : 1));
    // Position and article are set here directly rather than left to the Change handler, which a
    // value equal to the bar's current one would not raise.
    posizione_ = HScroll1.value();
    if (!caricaarticolo())
        return false;
    // An article the code index does not hold (an index not rebuilt since) still shows: it is
    // read by its record number, so that "Conferma" keeps it.
    if (found == 0 && movmag_.articolo >= 1 && movmag_.articolo <= count) {
        amb::records::RecArticolo a;
        if (!forms::readRecord(app(), f.art, movmag_.articolo, a))
            return false;
        // The bar stays at position 1 here, so it does not match the article shown until the user
        // scrolls or searches.
        numeroarticolo_ = movmag_.articolo;
        visarticolo(a);
    }
    // Taken only once everything is filled in; any earlier, the values set by the program would
    // count as typed and closing would ask about changes nobody made.
    typed_.take();
    Text1[casellaDescrizione].setFocus();
    return true;
}

// The result tells whether the reading worked, not whether an article is shown: a position out of
// range or an entry naming no valid record gives true with an empty article. `numeroarticolo_` is
// what tells the two apart.
bool Ambmagm::caricaarticolo()
{
    MagFiles& f = program_.files();
    const long count = f.tot.read(CounterSlot::Articoli).count;
    // Cleared first, so that every early return leaves nothing to confirm. It gets its number only
    // after both the index entry and the article have been read.
    numeroarticolo_ = 0;
    if (posizione_ < 1 || posizione_ > count) {
        pulisciarticolo();
        return true;
    }
    // An index entry or an article that cannot be read is said naming its file and shows no
    // article to confirm.
    amb::records::RecIndiceCod e;
    amb::records::RecArticolo a;
    if (!forms::readRecord(app(), f.sra, posizione_, e)) {
        pulisciarticolo();
        return false;
    }
    // Checked before the read, so that an entry of 0 or beyond the article count is not used as a
    // record number.
    if (e.record < 1 || e.record > count) {
        pulisciarticolo();
        return true;
    }
    if (!forms::readRecord(app(), f.art, e.record, a)) {
        pulisciarticolo();
        return false;
    }
    numeroarticolo_ = e.record;
    visarticolo(a);
    return true;
}

// Clears only what is displayed; `numeroarticolo_` is the caller's to reset.
void Ambmagm::pulisciarticolo()
{
    for (int i = 0; i < 22; ++i)
        Text2[i].setText("");
    Combo1[0].setListIndex(0);
    eliminato.setVisible(false);
    picture1.setVisible(false);
}

// Only displays the record. Callers set `numeroarticolo_` themselves, and it must name this same
// article, since that number is what gets saved.
void Ambmagm::visarticolo(const RecArticolo& a)
{
    const bool cancellato = a.eliminato == 1;
    // A deleted article's code carries the deletion mark in its first place.
    Text2[articoloCodice].setText(vb::trim(cancellato ? vb::mid(a.codice, 2) : a.codice));
    Text2[articoloDescrizione].setText(vb::trim(a.descrizione));
    Text2[articoloBarcode].setText(vb::trim(a.codicebarre));
    Text2[articoloUm].setText(vb::trim(a.um));
    Text2[articoloFornitore1].setText(vb::trim(a.codfornitore1));
    Text2[articoloFornitore1 + 1].setText(vb::trim(a.codfornitore2));
    Text2[articoloFornitore1 + 2].setText(vb::trim(a.codfornitore3));
    Text2[articoloLocazione].setText(vb::trim(a.locazione));
    // Codes 1 to 24 select entries 0 to 23, so code 22 selects entry 21; 0 or 25 falls back to the
    // first entry.
    Combo1[0].setListIndex(a.codiceiva < 1 || a.codiceiva > 24 ? 0 : a.codiceiva - 1);
    // The category is stored as text: "012" gives 12 and a blank gives 0. The range is tested on
    // the double, before the cast, because converting a number too large for an int is undefined.
    const double categoria = vb::val(a.categoria);
    Combo1[1].setListIndex(categoria < 0 || categoria > 199 ? 0 : static_cast<int>(categoria));
    // Same order as `titoliQuantita`. A zero quantity leaves its box empty.
    const double quantita[6] = {a.disponibile,       a.impegnato,    a.ordinatoclienti,
                                a.ordinatofornitori, a.scortaminima, a.pezziconfezione};
    for (int k = 0; k < 6; ++k)
        Text2[articoloDisponibile + k].setText(
            quantita[k] == 0
                ? std::string()
                : amb::printing::formita(program_.settings(), quantita[k], "###,###,##0.#0"));
    eliminato.setVisible(cancellato);
    amb::articles::visfoto(picture1, pictures_, a.foto, areaFoto);
}

// Serves both the typed search and the list, where `scelto` is above 0 and an empty `nome` is
// accepted. The typed text is trimmed and put in capitals, so " ab12 " is searched as "AB12".
void Ambmagm::cercaarticolo(long scelto)
{
    const std::string s = vb::ucase(vb::trim(nome.text()));
    if (s.empty() && scelto <= 0) {
        nome.setFocus();
        return;
    }
    MagFiles& f = program_.files();
    // Three outcomes: no value means a file could not be read, a number above 0 is the position in
    // the code index, and anything else means not found.
    const std::optional<long> trovato =
        amb::archives::findArticleCode(f.articles, f.art, f.sra, f.tot, s, scelto);
    if (!trovato) {
        // An index entry or article that cannot be read is said, naming its file.
        forms::showFileError(app(), f.art.file().err());
        // The error stays with the file object until cleared; left there, it could be taken for a
        // failure of a later operation.
        f.art.file().err().clear();
        nome.setText("");
        return;
    }
    const long found = *trovato;
    if (found > 0) {
        // The count is read again because articles may have been added since the window opened;
        // the maximum must be raised before a position beyond the old one is set.
        HScroll1.setMax(static_cast<int>(f.tot.read(CounterSlot::Articoli).count));
        HScroll1.setValue(static_cast<int>(found));
        // Loaded explicitly because the bar may already stand at `found`. That happens when an
        // article missing from the index is shown with the bar at 1 and the search finds position
        // 1.
        posizione_ = found;
        (void)caricaarticolo(); // said; no article to confirm
    } else {
        app().msgBox("Articolo non trovato", MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
    }
    nome.setText("");
}

// Builds one message from the file that failed, whether reading or writing it went wrong, and
// `what`, the consequence for the movement. When `notRestored` is not empty, a note about it is
// added at the end.
void Ambmagm::mostraErrore(const std::string& failed, bool readFailed,
                           const std::string& notRestored, const char* what)
{
    std::string message =
        (readFailed ? "Impossibile leggere il file " : "Impossibile scrivere il file ") + failed +
        ": " + what;
    if (!notRestored.empty())
        message += amb::archives::restoreFailedNote(notRestored);
    app().msgBox(message, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
}

// Checks the date and the article before touching any file, then builds the changed movement and
// lets `rewriteMovement` replace the stored one. "Done" and "Cancelled" go back to the register; a
// conflict or a failure keeps the window open with the typed values.
void Ambmagm::salvamovmag()
{
    if (!text.value().valid()) {
        app().msgBox("La data del movimento non è corretta", MsgStyle::OkOnly | MsgIcon::Critical,
                     "Attenzione");
        text.setFocus();
        return;
    }
    if (numeroarticolo_ < 1) {
        app().msgBox("Nessun articolo mostrato: scegliere l'articolo del movimento prima di "
                     "confermare",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return;
    }
    // Working on a copy keeps the values of fields that have no box here, and leaves `movmag_` as
    // it was read, which `rewriteMovement` receives next to the new version.
    RecMovMag edited = movmag_;
    const std::string d = text.text();
    // Turns dd/mm/yyyy into the stored yyyymmdd: "05/03/2024" becomes "20240305". The fixed
    // positions count on two-digit days and months.
    edited.data = d.substr(6, 4) + d.substr(3, 2) + d.substr(0, 2);
    texts_.store(edited);
    edited.articolo = static_cast<int16_t>(numeroarticolo_);
    // Typed the Italian way ("12,5") or the plain way ("12.5").
    edited.quantita = amb::archives::valvirgola(Text1[casellaQuantita].text());
    edited.prezzo = amb::archives::valvirgola(Text1[casellaPrezzo].text());
    edited.tipo = tipo[0].value() ? 0 : 1;
    edited.progressivi = stat.value() == forms::CheckBox::Checked ? 1 : 0;

    MagFiles& f = program_.files();
    app().setMousePointer(forms::MousePointer::Hourglass);
    // Must outlive the call and the switch, as the commit comes only in the "Done" case.
    amb::archives::WriteGuard guard;
    const amb::archives::MovementRewrite done = amb::archives::rewriteMovement(
        f.tot, f.mag, f.art, guard, program_.numeromovimento, movmag_, &edited);
    app().setMousePointer(forms::MousePointer::Default);
    using amb::archives::RewriteStatus;
    switch (done.status) {
    case RewriteStatus::Done:
        guard.commit();
        movmag_ = done.written;
        program_.aggiornamag = 1;
        torna();
        return;
    case RewriteStatus::Cancelled:
        app().msgBox("Il movimento è stato annullato nel frattempo: non può essere modificato",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        program_.aggiornamag = 1;
        torna();
        return;
    case RewriteStatus::Conflict:
        app().msgBox("Il movimento è stato modificato nel frattempo da un altro programma: "
                     "chiudere la finestra e riaprire il movimento",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return;
    case RewriteStatus::Failed:
        mostraErrore(done.failed, done.readFailed, done.notRestored,
                     "il movimento non è stato modificato");
        return;
    }
}

// Passing no new movement is what makes `rewriteMovement` cancel instead of change. Answering No
// also returns to the register; only a cancellation that did not go through stays in the window.
void Ambmagm::eliminamovmag()
{
    if (app().msgBox("Confermi?", MsgStyle::YesNo | MsgIcon::Question, "Eliminazione movimento") ==
        forms::MsgResult::Yes) {
        MagFiles& f = program_.files();
        app().setMousePointer(forms::MousePointer::Hourglass);
        amb::archives::WriteGuard guard;
        const amb::archives::MovementRewrite done = amb::archives::rewriteMovement(
            f.tot, f.mag, f.art, guard, program_.numeromovimento, movmag_, nullptr);
        app().setMousePointer(forms::MousePointer::Default);
        if (done) {
            guard.commit();
            program_.aggiornamag = 1;
        } else if (done.status == amb::archives::RewriteStatus::Cancelled) {
            app().msgBox("Il movimento era già stato annullato",
                         MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
            // Raised here too: the movement was already cancelled by someone else, so its state
            // has changed although nothing was written now.
            program_.aggiornamag = 1;
        } else {
            mostraErrore(done.failed, done.readFailed, done.notRestored,
                         "il movimento non è stato annullato");
            return;
        }
    }
    torna();
}

// The form is hidden, not unloaded, so its boxes and members keep their values until a new
// activation with `primaattivazione` at 0 fills them again.
void Ambmagm::torna()
{
    hide();
    program_.ambmag().show();
}

} // namespace ambmag
