/*
 * Prepares a production run and posts it as warehouse movements. caricaproduzione turns the pieces
 * and the level into grid rows and, in parallel, into rows_, which holds the numbers that
 * registraproduzione posts. The grid is therefore display only, and both must be filled together.
 * Changes to the level or the pieces lead back to caricaproduzione, and posting calls it once more
 * before its checks. full_ and the unreadable message of explosion_ tell posting that the rows are
 * incomplete.
 */
#include "purchases/ambdis/ambdisx.h"

#include "common/archives/rows_file.h"
#include "common/archives/write_guard.h"
#include "common/docedit/window_behaviour.h"
#include "common/printing/number_format.h"
#include "common/printing/settings_load.h"
#include "common/records/movement.h"
#include "platform/forms/application.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "purchases/ambdis/ambdis.h"
#include "purchases/ambdis/program.h"

#include <algorithm>

namespace ambdis {

using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

namespace {

// Grid rows including the heading, so a run holds at most 31,999 rows: the product and 31,998
// components.
constexpr int capacita = 32000;
// A short run is padded with empty rows up to this number.
constexpr int righeMinime = 28;
constexpr const char* titoloMovimento = "Movimentazione magazzino per produzione";

} // namespace

Ambdisx::Ambdisx(Program& program)
    : forms::Form(program.app(), "ambdisx", {0, 0, 14910, 8520}, "Produzione:"), program_(program),
      explosion_(program.files())
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    setBackColor(0x00B1703A);
    Label2[0].setCaption("Descrizione movimento");
    Label2[1].setCaption("Numero pezzi da produrre");
    for (int i = 0; i < 2; ++i) {
        Label2[i].setForeColor(0x00FFFFFF);
        Label2[i].setTransparent(true);
        Text1[i].setMaxLength(40);
    }
    forms::bind<&amb::records::RecMovMag::descrizione>(Text1[1]);
    Combo1.setStyle(forms::ComboBox::Style::DropDownList);
    bottone[0].setCaption("Fine lavoro");
    bottone[1].setCaption("Conferma");
    forms::pressedLook(bottone, 8010, 8030);
    Load = [this] { Form_Load(); };
    // The close box goes back to the bill of materials as "Fine lavoro" does, once the person
    // said so when the run's pieces or description were typed and not posted.
    typed_ = forms::TypedWork({&Text1[0], &Text1[1]});
    forms::closeBoxAsks(
        *this, [this] { return typed_.typed(); }, [this] { program_.ambdis().show(); });
    // filling_ keeps the set-up of the list in Form_Load from starting a fill before the pieces
    // and the grid columns are ready.
    Combo1.Click = [this] {
        if (!filling_)
            caricaproduzione();
    };
    Text1.KeyPress = [this](int i, int& key) { Text1_KeyPress(i, key); };
    Text1.LostFocus = [this](int) { caricaproduzione(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
}

// The order matters: the choices and the pieces are set under filling_, then the columns are laid
// out, and the fill comes last because it reads the former and writes into the latter.
void Ambdisx::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    amb::printing::caricaconfig(app(), program_.settings());
    filling_ = true;
    Combo1.clear();
    for (int k = 1; k <= maxLevel; ++k)
        Combo1.addItem("Visualizza distinta al " + std::to_string(k) + "'livello");
    Combo1.setListIndex(0);
    Text1[0].setText("1");
    filling_ = false;
    // Taken after the default "1" is in place, so that the starting values do not count as typed
    // work when the window is closed.
    typed_.take();
    elenco.setCols(8);
    elenco.setFixedCols(0);
    static constexpr const char* titles[4] = {"Articolo", "Descrizione", "Carico", "Scarico"};
    static constexpr int widths[3] = {1800, 9950, 1200};
    int used = 340;
    for (int c = 0; c < 4; ++c) {
        elenco.setTextMatrix(0, c, titles[c]);
        // The last column takes what is left: 340 + 1800 + 9950 + 1200 = 13290, which leaves 1185
        // of the grid's 14475.
        const int w = c < 3 ? widths[c] : elenco.width() - used;
        elenco.setColWidth(c, w);
        used += w;
        elenco.setColAlignment(c, c < 2 ? forms::Alignment::Left : forms::Alignment::Right);
    }
    // Hidden columns can still carry data: the fill puts the article number in column 6 and the
    // running row count in column 7.
    for (int c = 4; c < 8; ++c)
        elenco.setColHidden(c, true);
    setCaption("Produzione: " + program_.selezione());
    caricaproduzione();
}

// Rebuilds the run from scratch, in the grid and in rows_. The grid is hidden and opened to its
// full capacity while rows are written, then cut to the rows used. Messages wait until the grid
// and the mouse pointer are back.
void Ambdisx::caricaproduzione()
{
    DisFiles& f = program_.files();
    const auto& s = program_.settings();
    auto text = [&](double q) {
        return q == 0 ? std::string() : amb::printing::formita(s, q, "########0.#0");
    };
    app().setMousePointer(forms::MousePointer::Hourglass);
    elenco.setVisible(false);
    // Going down to the heading row first drops the rows of the previous fill.
    elenco.setRows(1);
    elenco.setRows(capacita);
    rows_.clear();
    full_ = false;
    const double p = amb::archives::valvirgola(Text1[0].text());
    // Counts the rows in use, heading included, so the next free index equals riga before it is
    // raised.
    int riga = 1;
    // The product row: a product that cannot be read is said naming its file and nothing is
    // shown to produce.
    amb::records::RecArticolo product;
    if (f.art.read(program_.artprodotto, product) == vb::ReadStatus::Failed) {
        numrighe_ = riga;
        elenco.setRows(righeMinime);
        elenco.setVisible(true);
        app().setMousePointer(forms::MousePointer::Default);
        forms::showArchiveError(app(), f.art);
        return;
    }
    ++riga;
    elenco.setTextMatrix(1, 7, std::to_string(riga));
    elenco.setTextMatrix(1, 6, std::to_string(program_.artprodotto));
    elenco.setTextMatrix(1, 0, product.codice);
    elenco.setTextMatrix(1, 1, product.descrizione);
    elenco.setTextMatrix(1, 2, text(p));
    // The product is loaded with the pieces typed and unloads nothing.
    rows_.push_back({program_.artprodotto, p, 0});
    const int limit = Combo1.listIndex() + 1;
    explosion_.run(program_.numprodotto, limit,
                   [&](const ExplodedLine& l) -> std::optional<double> {
                       // A line with no quantity or no valid article has nothing to move, so it
                       // gets neither a grid row nor a movement.
                       if (l.quantita == 0 || !l.valid)
                           return std::nullopt;
                       if (riga >= capacita) {
                           full_ = true;
                           return std::nullopt;
                       }
                       // Pieces multiply the first level only; the returned r carries them further
                       // down.
                       const double r = l.level == 1 ? p * l.quantita : l.quantita;
                       ++riga;
                       const int row = riga - 1;
                       elenco.setTextMatrix(row, 7, std::to_string(riga));
                       if (l.level == 1) {
                           elenco.setTextMatrix(row, 0, l.article->codice);
                           elenco.setTextMatrix(row, 1, l.line.descrizione);
                           elenco.setTextMatrix(row, 3, text(r));
                       } else {
                           elenco.setTextMatrix(row, 1, Explosion::indented(l));
                           elenco.setTextMatrix(row, 3, vb::trim(text(r)));
                       }
                       elenco.setTextMatrix(row, 6, " " + std::to_string(l.articolo));
                       RunRow run{l.articolo, 0, r};
                       // A sub-product above the level limit is produced within the run.
                       if (l.product && l.level < limit) {
                           elenco.setTextMatrix(row, 2, elenco.textMatrix(row, 3));
                           run.carico = r;
                       }
                       rows_.push_back(run);
                       return r;
                   });
    // As riga counts the heading, numrighe_ is one more than the number of entries in rows_.
    numrighe_ = riga;
    elenco.setRows(std::max(riga, righeMinime));
    amb::docedit::coloraSeDueColori(elenco, s.generale);
    elenco.setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
    const std::string unreadable = explosion_.unreadableMessage();
    if (!unreadable.empty())
        app().msgBox(unreadable, MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
    if (full_)
        app().msgBox("La distinta supera le " + std::to_string(capacita) +
                         " righe della griglia: la produzione non può essere registrata.",
                     MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
}

void Ambdisx::Text1_KeyPress(int index, int& keyAscii)
{
    if (keyAscii != 13)
        return;
    // Clearing the key keeps Enter from reaching the text box; it serves to move between the two
    // fields.
    keyAscii = 0;
    if (index == 0) {
        caricaproduzione();
        Text1[1].setFocus();
    } else {
        Text1[0].setFocus();
    }
}

void Ambdisx::bottone_Click(int index)
{
    if (index == 0)
        close();
    else if (index == 1)
        registraproduzione();
}

void Ambdisx::close()
{
    unload();
    program_.ambdis().show();
}

// Checks run from the cheapest to the one that writes: pieces, completeness, confirmation,
// posting. Any refusal returns with the window still open and the typed values in place.
void Ambdisx::registraproduzione()
{
    // The image button takes no focus: what was typed last counts all the same.
    caricaproduzione();
    // Written as a negated comparison, it turns away 0 as well as negative pieces.
    if (!(amb::archives::valvirgola(Text1[0].text()) > 0)) {
        app().msgBox("Numero pezzi da produrre non valido", MsgStyle::OkOnly | MsgIcon::Critical,
                     "Attenzione");
        Text1[0].setFocus();
        return;
    }
    // A cut or partly unreadable structure would post the product's load without all of its
    // components' unloads.
    if (full_ || !explosion_.unreadableMessage().empty()) {
        app().msgBox("La produzione non può essere registrata: la distinta non è completa.",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return;
    }
    if (app().msgBox("Confermi?", MsgStyle::YesNo | MsgIcon::Question, titoloMovimento) !=
        MsgResult::Yes)
        return;
    app().setMousePointer(forms::MousePointer::Hourglass);
    DisFiles& f = program_.files();
    const PostingOutcome out = registraMovimenti(
        f, rows_, Text1[1].text(), vb::today(program_.install()).ymd(),
        [this](const amb::records::RecArticolo& a) {
            // This question comes up in the middle of posting, so the hourglass is lifted for the
            // answer and put back afterwards.
            app().setMousePointer(forms::MousePointer::Default);
            const bool yes =
                app().msgBox("La giacenza dell' articolo " + vb::trim(a.codice) + " " +
                                 vb::trim(a.descrizione) +
                                 " e' insufficiente. Lo si deve scaricare ugualmente?",
                             MsgStyle::YesNo | MsgIcon::Critical, "Attenzione") == MsgResult::Yes;
            app().setMousePointer(forms::MousePointer::Hourglass);
            return yes;
        });
    app().setMousePointer(forms::MousePointer::Default);
    if (!out.ok) {
        // A full archive gets its own message; other failures name the file and whether reading or
        // writing failed, and add a note when something could not be put back.
        if (out.full) {
            f.err.dismiss("said: the movements archive is full");
            app().msgBox("L'archivio dei movimenti di magazzino è pieno (32.767 movimenti): "
                         "la produzione non può essere registrata.",
                         MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        } else {
            f.err.dismiss("said in the message, naming the file");
            // Nothing of the run stays: what it wrote before the failure was put back.
            app().msgBox((out.readFailed ? "Impossibile leggere il file "
                                         : "Impossibile scrivere il file ") +
                             out.failed + ": la produzione non è stata registrata" +
                             (out.notRestored.empty()
                                  ? std::string()
                                  : amb::archives::restoreFailedNote(out.notRestored)),
                         MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        }
        return;
    }
    app().msgBox("Operazione completata", MsgStyle::OkOnly | MsgIcon::Information, titoloMovimento);
    // Reached after a successful posting only, so the same run is not left on screen to be
    // confirmed again.
    close();
}

} // namespace ambdis
