/*
 * Runs the form on which one journal entry is keyed in, changed or cancelled. Each activation
 * empties the form, then `numeromovimento` decides whether a new entry is prepared or a stored one
 * is read into the entry buffer and spread over the boxes. The overrides supply what is particular
 * to the journal around the shared entry rows: whether the ticked kind is accepted, which kind is
 * recorded, and where control goes once an entry is posted. Changes reach the list through
 * `aggiornalista`, which must be set before the list is shown again.
 */
#include "accounting/ambgio/ambgiom.h"

#include "accounting/ambgio/ambgio.h"
#include "accounting/ambgio/program.h"
#include "common/archives/entry_templates.h"
#include "common/payments/entry.h"
#include "platform/forms/application.h"
#include "platform/forms/record_read.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"

namespace ambgio {

using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

namespace {

// Runs in the constructor's initializer list, before the members of the form exist, so it may draw
// on the program only.
amb::ambinc::EntryRowsContext rowsContext(Program& p)
{
    // The journal's cash account is the default cash account of the code tables.
    return {amb::payments::Side::Collections,
            p.app(),
            p.install(),
            p.company,
            p.settings(),
            p.files().tot,
            p.files().con};
}

void attenzione(forms::Application& app, const char* text)
{
    app.msgBox(text, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
}

} // namespace

Ambgiom::Ambgiom(Program& program) : EntryRows(rowsContext(program), "ambgiom"), program_(program)
{
    setCaption("Movimento contabile");
    // The order is that of the button indexes: "Elimina" must stay at position 2, the
    // `bottoneElimina` that command() handles here.
    static const char* const captions[5] = {"Annulla", "Conferma", "Elimina", "Cancella riga",
                                            "Inserisci riga"};
    for (int i = 0; i < 5; ++i)
        bottone[i].setCaption(captions[i]);
    Label8.setCaption("Utilizza il movimento automatizzato");
    Combo1.setStyle(forms::ComboBox::Style::DropDownList);
    fattura[0].setCaption("Movimento relativo a fatture emesse");
    fattura[1].setCaption("Movimento relativo a fatture ricevute");
    fattura[2].setCaption("Movimento di chiusura contabile");

    Activate = [this] { Form_Activate(); };
    closeBoxGoesBack([this] { program_.ambgio().show(); });
    fattura.Click = [this](int i) { fattura_Click(i); };
    // Focus on a header box leaves no current row, so a pick in the account list cannot overwrite
    // the row last worked on.
    Text1.GotFocus = [this](int) { noCurrentRow(); };
    text2.GotFocus = [this] { noCurrentRow(); };
    Combo1.Click = [this] {
        if (Combo1.listIndex() == 0) {
            azzeramovimento();
            return;
        }
        // An empty slot's entry is its number only.
        const std::string t = vb::trim(Combo1.text());
        if (vb::len(t) <= 4)
            return;
        // The number comes from the text, not from the list position: caricamodelli() leaves out
        // unreadable templates, so with template 2 missing, position 2 holds "003 ..." and must
        // give 3.
        program_.numeromodello = static_cast<long>(vb::val(vb::left(t, 3)));
        applicamodello();
    };
}

void Ambgiom::Form_Activate()
{
    if (!List1.visible())
        caricalistaconti();
    const long n = program_.numeromovimento;
    // Needed before a load as well: caricamovimento() fills only rows that have an account, so
    // rows of the entry shown before would otherwise remain between them.
    azzeramovimento();
    if (n == 0) {
        setCaption("Inserimento nuovo movimento contabile");
        for (int i = 0; i < 3; ++i)
            fattura[i].setVisible(false);
        Label8.setVisible(true);
        Combo1.setVisible(true);
        Combo1.setListIndex(0);
        bottone[bottoneElimina].setVisible(false);
    } else {
        // The number as the sign position leaves it: a blank before the digits.
        setCaption("Modifica movimento contabile  " + std::to_string(n));
        Label8.setVisible(false);
        Combo1.setVisible(false);
        // Back to the manual choice before the entry is loaded, because choosing position 0
        // empties the form through Combo1.Click.
        Combo1.setListIndex(0);
        for (int i = 0; i < 3; ++i)
            fattura[i].setVisible(true);
        // An entry that cannot be read is said: the list comes back, no empty entry to store
        // over it.
        if (!caricamovimento()) {
            // Returns before shown(), with the list already brought back.
            back();
            return;
        }
        bottone[bottoneElimina].setVisible(true);
    }
    // Only now are the amounts of either branch in their boxes, so the imbalance is worked out
    // here.
    calcolasbilancio();
    shown();
    cn1[0].setFocus();
}

void Ambgiom::azzeramovimento()
{
    pulisciritighe();
    // The buffer is blanked along with the boxes, but only its rows: kind and link of an entry
    // read earlier stay in it, which is why kindAccepted() and entryKind() leave the buffer alone
    // for a new entry.
    for (int k = 1; k <= amb::records::righeMovimento; ++k)
        entryBuffer().setRiga(k, {0, std::string(8, ' '), 0});
    Text1[0].setText("");
    Text1[1].setText("");
    text2.setText(vb::today(program_.install()).format());
}

void Ambgiom::caricamodelli()
{
    Combo1.clear();
    Combo1.addItem("000 movimento manuale");
    vb::Archive<amb::records::RecModello>& aut = program_.files().aut;
    for (long n = 1; n <= amb::records::modelliMovimento; ++n) {
        amb::records::RecModello m;
        // A template that cannot be read is left out rather than shown as an empty one.
        if (!amb::archives::leggimodello(aut, n, m))
            continue;
        // Three digits always, since Combo1.Click reads the number back from the first three
        // characters: 7 gives "0007", cut from the right to "007". Without an identifying text the
        // line trims to "007" and choosing it does nothing.
        Combo1.addItem(vb::right("000" + std::to_string(n), 3) + " " +
                       vb::padRight(m.identificativo, 30));
    }
    Combo1.setListIndex(0);
}

void Ambgiom::applicamodello()
{
    vb::Archive<amb::records::RecModello>& aut = program_.files().aut;
    amb::records::RecModello m;
    // Read before anything is emptied, so a failed read leaves the form as it was keyed.
    if (!amb::archives::leggimodello(aut, program_.numeromodello, m)) {
        // said here, naming the file
        attenzione(app(), ("Impossibile leggere il file " + aut.path()).c_str());
        return;
    }
    pulisciritighe();
    Text1[0].setText(vb::trim(m.descrizione));
    text2.setText(vb::today(program_.install()).format());
    Text1[1].setText("");
    // Record rows count from 1, form rows from 0. The code is cut by position into 2, 2 and 4
    // characters: "02060001" gives "02", "06" and "0001".
    for (int k = 1; k <= amb::records::righeMovimento; ++k) {
        const int r = k - 1;
        const amb::records::RigaModello riga = m.riga(k);
        cn1[r].setText(vb::trim(vb::mid(riga.conto, 1, 2)));
        cn2[r].setText(vb::trim(vb::mid(riga.conto, 3, 2)));
        cn3[r].setText(vb::trim(vb::mid(riga.conto, 5, 4)));
        // A row without an account gets no "0"; otherwise a nonzero `sezione` puts it on the
        // credit side and zero on the debit side.
        if (vb::val(riga.conto) > 0)
            (riga.sezione != 0 ? avere : dare)[r].setText("0");
    }
    // A chart that cannot be read is said once: the rows after it are not looked up.
    for (int r = 0; r < rows; ++r)
        if (trovaconto(r) == amb::archives::Search::Failed)
            break;
}

bool Ambgiom::caricamovimento()
{
    amb::records::RecMovimento& m = entryBuffer();
    if (!forms::readRecord(app(), program_.files().gio, program_.numeromovimento, m)) {
        // The buffer goes back to an empty record, so nothing of a failed read stays in it.
        m = {};
        return false;
    }
    Text1[0].setText(vb::trim(m.descrizione));
    // A stored date that is no date leaves the picker as it was.
    text2.setText(vb::shownFromYmd(m.data));
    Text1[1].setText(vb::trim(m.documento));
    for (int k = 1; k <= amb::records::righeMovimento; ++k) {
        const int r = k - 1;
        const amb::records::RigaMovimento riga = m.riga(k);
        // A code that reads as 0 marks an unused row: its amount is not shown even when one is
        // stored.
        if (vb::val(riga.conto) > 0) {
            const amb::payments::EntryRow parts = amb::payments::accountRow(riga.conto);
            cn1[r].setText(parts.cn1);
            cn2[r].setText(parts.cn2);
            cn3[r].setText(parts.cn3);
            // Plain text with a point, no digit before it below 1 (".25").
            (riga.segno != 0 ? avere : dare)[r].setText(
                vb::numberText(riga.importo, vb::Precision::Double, '.', false));
        }
    }
    verificaconti();
    // Closing outranks the invoice kinds, and an invoice box needs a link as well: `tipofattura`
    // "2" with link 45000.5 ticks the second box, while with link 0 no box is ticked.
    const bool chiusura =
        m.tipo == static_cast<int16_t>(amb::records::TipoMovimentoContabile::Chiusura);
    const bool collegato = m.collegamento > 0;
    fattura[0].setValue(!chiusura && collegato && m.tipofattura == "1" ? 1 : 0);
    fattura[1].setValue(!chiusura && collegato && m.tipofattura == "2" ? 1 : 0);
    fattura[2].setValue(chiusura ? 1 : 0);
    return true;
}

void Ambgiom::fattura_Click(int index)
{
    // Only ticking acts. The boxes unticked below stop at this test if their change brings them
    // here, so the handler does not loop.
    if (fattura[index].value() != 1)
        return;
    for (int i = 0; i < 3; ++i)
        if (i != index)
            fattura[i].setValue(0);
}

bool Ambgiom::kindAccepted()
{
    // New entries pass, their boxes being hidden, and so do entries that carry a link. The closing
    // box is not checked below because it needs no link.
    if (program_.numeromovimento <= 0 || entryBuffer().collegamento != 0)
        return true;
    static const char* const refusals[2] = {
        "Non è possibile associare questo movimento ad alcuna fattura emessa in quando non "
        "esiste un codice di collegamento",
        "Non è possibile associare questo movimento ad alcuna fattura ricevuta in quando non "
        "esiste un codice di collegamento"};
    for (int i = 0; i < 2; ++i) {
        if (fattura[i].value() != 1)
            continue;
        attenzione(app(), refusals[i]);
        // The refused box is unticked, so confirming again does not meet the same refusal.
        fattura[i].setValue(0);
        fattura[i].setFocus();
        return false;
    }
    return true;
}

amb::payments::EntryKind Ambgiom::entryKind()
{
    using amb::records::TipoMovimentoContabile;
    amb::payments::EntryKind kind;
    // Every row is stored as the form holds it, so that the rows posted are the rows recorded.
    kind.blankRowsWithoutAccount = true;
    kind.tipo = static_cast<int16_t>(TipoMovimentoContabile::Ordinario);
    kind.tipofattura = "0";
    // A new entry is ordinary, tied to no invoice, and replaces nothing.
    if (program_.numeromovimento <= 0)
        return kind;
    const amb::records::RecMovimento& m = entryBuffer();
    kind.replace = program_.numeromovimento;
    kind.collegamento = m.collegamento;
    // The first ticked box decides, closing first. With none ticked the stored `tipo` is kept, so
    // an entry of tipo 100 stays 100; a stored closing tipo is not carried over, so unticking its
    // box makes the entry ordinary.
    if (fattura[2].value() == 1)
        kind.tipo = static_cast<int16_t>(TipoMovimentoContabile::Chiusura);
    else if (fattura[0].value() == 1)
        kind.tipofattura = "1";
    else if (fattura[1].value() == 1)
        kind.tipofattura = "2";
    else if (m.tipo != static_cast<int16_t>(TipoMovimentoContabile::Chiusura))
        kind.tipo = m.tipo;
    return kind;
}

void Ambgiom::command(int index)
{
    if (index == bottoneElimina)
        eliminamovimento();
    else
        EntryRows::command(index);
}

void Ambgiom::back()
{
    // The list first, then this form goes: the list is the one window activated.
    program_.ambgio().show();
    hide();
}

void Ambgiom::posted()
{
    // Marked before the list shows again, so that its activation lists the entry stored.
    program_.aggiornalista = 1;
    // Only a new entry leads to the question; a changed one returns to the list at once. After Yes
    // `numeromovimento` is still 0, so the next confirmation stores another new entry.
    if (program_.numeromovimento == 0 &&
        app().msgBox("Inserire un altro movimento?", MsgStyle::YesNo | MsgIcon::Question,
                     "Gestione movimenti contabili") == MsgResult::Yes) {
        // The form stays open without a new activation, so it has to be emptied here and the
        // imbalance worked out again.
        azzeramovimento();
        calcolasbilancio();
        cn1[0].setFocus();
        return;
    }
    back();
}

void Ambgiom::eliminamovimento()
{
    if (app().msgBox("Sei proprio sicuro?", MsgStyle::YesNo | MsgIcon::Question,
                     "Eliminazione movimento") != MsgResult::Yes)
        return;
    app().setMousePointer(forms::MousePointer::Hourglass);
    JournalFiles& f = program_.files();
    // The amounts taken off are those the stored rows added, read again under the lock.
    const amb::payments::AppendResult result = amb::payments::annullamovimento(
        f.tot, f.con, f.gio, program_.numeromovimento, entryBuffer().collegamento,
        amb::payments::Annulment::Blanked);
    app().setMousePointer(forms::MousePointer::Default);
    // On failure the form stays open on the entry and the list is not marked for a refill.
    if (!result) {
        app().msgBox(result.message("il movimento non è stato eliminato"),
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return;
    }
    program_.aggiornalista = 1;
    back();
}

} // namespace ambgio
