// The posting of the rows windows: the rows become movements first (the issue asking, row by
// row, whether to post more than the stock left, which it reckons from the article's stock
// less what the earlier rows of the window take), then all of them go in as one batch under the
// lock of counters slot 11, each article changed under its own lock; a batch that does not fit
// or a write that fails writes nothing and says which file.

#include "common/docedit/movement_rows.h"

#include "common/archives/code_tables.h"
#include "common/archives/unique_stamp.h"
#include "common/archives/warehouse_movements.h"
#include "common/archives/write_guard.h"
#include "common/docedit/article_taking.h"
#include "platform/forms/application.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/record_read.h"
#include "platform/vb/date.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"

#include <map>
#include <span>

namespace amb::docedit {

using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecMovMag;
using forms::MsgIcon;
using forms::MsgStyle;

// The base class is initialised before the members, so it still reads `app` and `files` from
// `context`; the move into `context_` comes after that. The setup lambda runs at once, while
// `name` and `caption` are alive, and moves both out, so the constructor body must not read them.
MovementRows::MovementRows(MovementRowsContext context, std::string name, std::string caption,
                           bool scarico)
    : RowsWindow(context.app, context.files, controparte_,
                 [&] {
                     RowsWindowSetup s;
                     s.name = std::move(name);
                     s.caption = std::move(caption);
                     s.height = 8580;
                     prezziBrevi(s);
                     s.blankBeforeTotals = false;
                     return s;
                 }()),
      context_(std::move(context)), scarico_(scarico)
{
    scorporo.setVisible(false);
    // The receipt takes the purchase price and has no discounts.
    Picture2.setVisible(scarico_);
    // Covers the visible rows, not the document's lines: the twelve cells are reused for whatever
    // lines the scroll bar shows, so hiding them once is enough.
    for (int i = 0; i < amb::docedit::LineEditor::visibleRows; ++i) {
        righe.sc1[i].setVisible(scarico_);
        righe.sc2[i].setVisible(scarico_);
    }
    static const char* const titoli[3] = {"Movimento", "Documento", "Data"};
    for (int i = 0; i < 3; ++i)
        etichetta[i].setCaption(titoli[i]);
    // The movements' description and document reference: bound for their length.
    (void)forms::bind<&amb::records::RecMovMag::descrizione>(Text1[0]);
    (void)forms::bind<&amb::records::RecMovMag::documento>(Text1[1]);
    static const char* const comandi[comandiRighe] = {"Annulla", "Conferma", "Inserisci riga",
                                                      "Cancella riga"};
    for (int i = 0; i < comandiRighe; ++i)
        comando[i].setCaption(comandi[i]);
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // The close box goes back as "Annulla" does, asking first when rows or the movement's
    // description or document were typed and not confirmed.
    typed_ = forms::TypedWork({&Text1[0], &Text1[1], &text});
    QueryUnload = [this](bool& cancel, forms::UnloadMode mode) {
        // Set before any test, so the unload is cancelled on every path: the window is hidden by
        // `torna`, not destroyed. The question is asked only for the close box with typed work,
        // and a refusal leaves the window as it is; any other unload mode goes back without
        // asking.
        cancel = true;
        if (mode == forms::UnloadMode::FormControlMenu && datiDigitati() &&
            !forms::uscireSenzaMemorizzare(app()))
            return;
        torna();
    };
    comando.Click = [this](int i) { comando_Click(i); };
}

void MovementRows::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    const archives::CodeTables& t = context_.tabelle();
    aliquote_ = {};
    for (int c = 1; c <= 16; ++c)
        aliquote_.aliquote[static_cast<size_t>(c)] = t.vatCodeIssued(c).iva;
    // The withholding text is empty for every code, so the entries carry the rate alone. The
    // exemption texts start at code 13: code 13 reads row 1 of table 3 and code 24 reads row 12.
    righe.caricalistaiva([&t](int code) { return vb::trim(t.vatCodeIssued(code).iva); },
                         [](int) { return std::string(); },
                         [&t](int code) { return vb::trim(t.cell(3, code - 12, 0)); });
}

void MovementRows::Form_Activate()
{
    // The receipt sets itself up once per showing; the issue at every activation.
    if (!scarico_) {
        // A non-zero flag makes a later activation return here, which keeps the rows already typed
        // in a receipt. The flag goes back to 0 below when `impostazione` fails, so the next
        // activation starts the setup again.
        if (context_.primaattivazione != 0)
            return;
        context_.primaattivazione = 1;
    }
    Picture1.setVisible(false);
    righe.Combo1.setVisible(false);
    // Starts at 1 because element 0 is the sort's exchange space. The lines must be emptied before
    // `apriDocumento`, which expects them in their opening state.
    for (int r = 1; r <= righe.lines(); ++r)
        svuotariga(righe.righe[static_cast<size_t>(r)]);
    armato_ = 1;
    righe.apriDocumento();
    prezz[0].setValue(true);
    Text1[0].setText("");
    Text1[1].setText("");
    text.setValue(forms::Date::fromVb(vb::today(context_.install)));
    if (!impostazione()) {
        context_.primaattivazione = 0;
        torna();
        return;
    }
    righe.VScroll1.setValue(1);
    // Called outright so that the rows are refilled from the emptied lines even when the bar
    // already stood at 1 and setting it changes nothing.
    righe.VScroll1_Change();
    aggiornatotali();
    // Taken after the description, document and date have received their opening values, so that
    // today's date put in by the window does not count as typed work.
    typed_.take();
    righe.artic[0].setFocus();
}

bool MovementRows::datiDigitati() const
{
    return righeDigitate() || typed_.typed();
}

void MovementRows::aggiornatotali()
{
    std::span<const RigaDoc> rows(righe.righe.data() + 1, static_cast<size_t>(righe.lines()));
    // Without discounts the rows count at their bare price.
    std::vector<RigaDoc> senzasconti;
    if (!scontiattivi()) {
        senzasconti.assign(rows.begin(), rows.end());
        for (RigaDoc& l : senzasconti)
            l.sconto1 = l.sconto2 = 0;
        rows = senzasconti;
    }
    mostratotali(totalirighe(rows, aliquote_, false, context_.settings), context_.settings);
}

void MovementRows::prendi(long numero, const RecArticolo& a, const std::string& codice)
{
    const int r = primariga() + righe.rigacorrente;
    if (r < 1 || r > righe.lines())
        return;
    prendiarticolo(righe.righe, r, {numero, a, codice}, ivacliente(), prezz[1].value(), false, aliquote_,
                   context_.settings, records::RecDescrizione{});
    // Must follow `prendiarticolo`, so that the receipt's own price is the one that stays in the
    // line. The refill comes next, since the cells show the line only after it.
    if (!scarico_)
        righe.righe[static_cast<size_t>(r)].prezzo = prezzoarticolo(a);
    righe.VScroll1_Change();
    aggiornatotali();
    righe.quantita[righe.rigacorrente].setFocus();
}

double MovementRows::prezzoarticolo(const RecArticolo& a) const
{
    return a.prezzoacquisto;
}

// No selection, or a record that cannot be read, leaves the line as it was. The trimmed article
// code is handed on as the code taken, where `dalbarcode` hands on the barcode.
void MovementRows::dallalista(std::optional<long> numero)
{
    if (!numero)
        return;
    RecArticolo a;
    if (!forms::readRecord(app(), context_.files.art, *numero, a))
        return;
    prendi(*numero, a, vb::trim(a.codice));
}

void MovementRows::dalbarcode(long numero, const RecArticolo& a)
{
    prendi(numero, a, vb::trim(a.codicebarre));
}

void MovementRows::comando_Click(int index)
{
    switch (index) {
    case righeAnnulla:
        torna();
        return;
    case righeConferma:
        conferma();
        return;
    case righeInserisci:
    case righeCancella:
        spostarighe(index == righeInserisci);
        aggiornatotali();
        return;
    default:
        return;
    }
}

// Builds one movement per line that has a quantity and an article number between 1 and the current
// count; free lines and empty ones are passed over. Each movement is paired with its line number,
// so that `conferma` can empty the line when its issue is declined.
std::vector<std::pair<int, RecMovMag>> MovementRows::movimenti() const
{
    const long articles = context_.files.tot.read(CounterSlot::Articoli).count;
    const std::string d = text.text();
    std::vector<std::pair<int, RecMovMag>> out;
    for (int r = 1; r <= righe.lines(); ++r) {
        const RigaDoc& l = righe.righe[static_cast<size_t>(r)];
        if (l.quantita == 0 || l.numart < 1 || l.numart > articles)
            continue;
        RecMovMag m;
        // Turns dd/mm/yyyy into yyyymmdd by character position. It relies on the ten characters
        // `conferma` checks beforehand: `substr` throws when its start lies past the end of the
        // text.
        m.data = d.substr(6, 4) + d.substr(3, 2) + d.substr(0, 2);
        m.descrizione = Text1[0].text();
        m.documento = Text1[1].text();
        m.articolo = l.numart;
        m.quantita = l.quantita;
        m.tipo = scarico_ ? 1 : 0;
        // Runs after the common fields are set, so what it writes into the movement stands.
        completa(m, l);
        out.emplace_back(r, m);
    }
    return out;
}

void MovementRows::conferma()
{
    if (!text.value().valid() || vb::len(vb::trim(text.text())) != 10) {
        app().msgBox(dataerrata(), MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        text.setFocus();
        return;
    }
    RowsWindowFiles& f = context_.files;
    std::vector<RecMovMag> batch;
    // The stock each issue row would find: what the article holds less the earlier rows.
    std::map<int16_t, double> giacenza;
    // The list is complete before the loop starts, so emptying a line below does not disturb the
    // walk.
    for (const auto& [r, m] : movimenti()) {
        if (scarico_) {
            // An article that cannot be read is said and nothing is posted: its stock is unknown.
            RecArticolo a;
            if (!forms::readRecord(app(), f.art, m.articolo, a))
                return;
            // The stock is entered only at an article's first row; later rows find what is left.
            // With 10 available and rows of 6, 5 and 3, the first leaves 4 and the second asks.
            // Yes leaves -1, so the third asks too; No keeps 4, and the third passes, leaving 1.
            auto at = giacenza.try_emplace(m.articolo, a.disponibile).first;
            if (m.quantita > at->second &&
                app().msgBox("La giacenza dell' articolo " + vb::trim(a.codice) + " " +
                                 vb::trim(a.descrizione) +
                                 " è insufficiente. Lo si deve scaricare ugualmente?",
                             MsgStyle::YesNo | MsgIcon::Question,
                             "Attenzione") != forms::MsgResult::Yes) {
                // The row is emptied and not posted.
                svuotariga(righe.righe[static_cast<size_t>(r)]);
                continue;
            }
            at->second -= m.quantita;
        }
        batch.push_back(m);
    }
    // Shows the declined rows as empty, also when the posting then fails and the window stays
    // open.
    righe.VScroll1_Change();

    app().setMousePointer(forms::MousePointer::Hourglass);
    amb::archives::MovementChange change;
    change.movements = batch;
    change.markChanged = true;
    completa(change);
    amb::archives::WriteGuard guard;
    amb::archives::MovementChangeResult done;
    // Writes the stamp into every movement before handing the batch over, and keeps the outcome in
    // `done` for the message below. An issue gets its stamp from `underStampLock`; a receipt is
    // posted with 0.
    auto post = [&](double stamp) {
        for (RecMovMag& m : change.movements)
            m.marcatempo = stamp;
        done = amb::archives::changeMovements(f.tot, context_.mag, f.art, guard, change);
        return static_cast<bool>(done);
    };
    bool lockFailed = false;
    vb::Err stampErr;
    bool ok = false;
    if (scarico_) {
        const double moment =
            vb::dateTimeSerial(vb::Date::systemToday(), vb::TimeOfDay::systemNow());
        ok = amb::archives::underStampLock(f.tot, context_.mag.file(), context_.companyFile, moment,
                                           post, lockFailed, stampErr);
    } else {
        ok = post(0);
    }
    app().setMousePointer(forms::MousePointer::Default);
    if (!ok) {
        std::string message;
        // The stamp and lock failures are tested first because they arise outside `post`, and
        // `done` describes only what `post` did. For a receipt both keep their initial values, so
        // the message comes from `done`.
        if (stampErr)
            message = "Impossibile leggere il file " + stampErr.file() +
                      ": i movimenti di magazzino non sono stati registrati";
        else if (lockFailed)
            message = "Impossibile scrivere il file " + f.tot.path() +
                      ": i movimenti di magazzino non sono stati registrati";
        else if (done.full)
            message = amb::archives::movementsFullMessage;
        else
            message =
                (done.readFailed ? "Impossibile leggere il file "
                                 : "Impossibile scrivere il file ") +
                done.failed + ": i movimenti di magazzino non sono stati registrati" +
                (done.notRestored.empty() ? std::string()
                                          : amb::archives::restoreFailedNote(done.notRestored));
        app().msgBox(message, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return;
    }
    // Reached only when the posting succeeded; a failure returns above with the guard uncommitted
    // and the rows still in the window. `registrato` is optional and is called after the commit,
    // before the window goes back.
    guard.commit();
    if (context_.registrato)
        context_.registrato();
    torna();
}

// The common way out for the cancel command, the close box, a failed setup and a successful
// confirmation. The window is hidden before the context's own `torna` runs.
void MovementRows::torna()
{
    hide();
    context_.torna();
}

} // namespace amb::docedit
