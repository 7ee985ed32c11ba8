// The row account numbers (`accountRecord_`) are the chart records found for each row by
// trovaconto and verificaconti, and by nothing else: emptying or moving rows leaves them,
// and registramovinc posts exactly the rows whose number is above 0. The busy flag is set
// only while a type-ahead or description search moves the list's selection, so that those
// moves do not take an account into a row through List1's Click.

#include "common/ambinc/entry_rows.h"

#include "common/ambinc/account_list.h"

#include "common/archives/chart.h"
#include "common/archives/code_tables.h"
#include "common/payments/collection.h"
#include "common/payments/journal.h"
#include "common/printing/number_format.h"
#include "common/records/journal.h"
#include "platform/forms/application.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/file_error.h"
#include "platform/vb/archive.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

#include <vector>

namespace amb::ambinc {

using amb::payments::amountOf;
using amb::payments::dataerrata10;
using amb::records::CounterSlot;
using amb::records::RecConto;
using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

namespace {

constexpr int keyEnter = 13;
constexpr int keyBack = 8;

} // namespace

// The handlers installed here capture this, so the form must stay at one address for as long as
// they can fire.
EntryRows::EntryRows(const EntryRowsContext& context, const std::string& name)
    : forms::Form(context.app, name, {0, 0, 10400, 8300}, "Estremi movimento contabile"),
      c_(context)
{
    Label2[0].setCaption("Descrizione del movimento");
    Label2[1].setCaption("Documento");
    Label2[2].setCaption("Data");
    Label3[0].setCaption("Conto");
    Label3[1].setCaption("Descrizione del conto");
    Label3[2].setCaption("Dare");
    Label3[3].setCaption("Avere");
    // The entry's description and document, stored as typed: bound for their length.
    (void)forms::bind<&amb::records::RecMovimento::descrizione>(Text1[0]);
    (void)forms::bind<&amb::records::RecMovimento::documento>(Text1[1]);
    // An account code is split over three boxes of 2, 2 and 4 characters, eight in all once
    // rowCode joins them.
    for (int i = 0; i < rows; ++i) {
        cn1[i].setMaxLength(2);
        cn2[i].setMaxLength(2);
        cn3[i].setMaxLength(4);
        ds[i].setMaxLength(40);
        dare[i].setMaxLength(12);
        avere[i].setMaxLength(12);
    }
    ccerca.setMaxLength(50);
    ccerca.setBackColor(forms::rgb(255, 255, 192));
    // The search box stays hidden until a row's description gets the focus; the handlers of the
    // code and amount boxes hide it again.
    ccerca.setVisible(false);
    List1.setVisible(false);
    // Only the caption (7) and the amount (5) of the imbalance are used.
    for (int i = 0; i < 8; ++i)
        if (i != 5 && i != 7)
            Label1[i].setVisible(false);
    Label1[7].setCaption("Sbilancio");
    Label4.setWordWrap(true);
    // Caption and amount of the imbalance appear only when calcolasbilancio finds a difference.
    Label1[5].setVisible(false);
    Label1[7].setVisible(false);
    bottone[0].setCaption("Indietro");
    bottone[1].setCaption("Registra");
    bottone[2].setVisible(false);
    bottone[3].setCaption("Elimina riga");
    bottone[4].setCaption("Inserisci riga");
    // The journal record is built from scratch once per loaded form: its reserved text at
    // offset 263 is not the entry's to fill and stays zero bytes.
    recmovimento_.riservato263 = std::string(31, '\0');

    // The tables are read at load, before any proposal or posting uses them; registramovinc takes
    // the cash account from them.
    Load = [this] {
        centre();
        caricatabmov();
    };
    bottone.Click = [this](int i) { command(i); };

    Text1.KeyPress = [this](int i, int& key) { invioTesti(Text1, i, key); };

    // Entering a code box ends a description search and makes its row the current one: the row
    // that a click in the list fills and that insert and delete work on.
    auto partFocus = [this](int i) {
        if (ccerca.visible())
            ccerca.setVisible(false);
        rigaconto_ = i;
    };
    cn1.GotFocus = partFocus;
    cn2.GotFocus = partFocus;
    cn3.GotFocus = partFocus;
    // Each width equals the box's maximum length. The parts must be full before rowCode joins
    // them, since it adds no zeros itself: 1, 2 and 3 left as typed would join to 123 and not to
    // 01020003.
    cn1.LostFocus = [this](int i) { paddaparte(cn1[i], 2); };
    cn2.LostFocus = [this](int i) { paddaparte(cn2[i], 2); };
    cn3.LostFocus = [this](int i) { paddaparte(cn3[i], 4); };
    cn1.KeyPress = [this](int i, int& key) { cn_KeyPress(1, i, key); };
    cn2.KeyPress = [this](int i, int& key) { cn_KeyPress(2, i, key); };
    cn3.KeyPress = [this](int i, int& key) { cn_KeyPress(3, i, key); };
    // Each amount column is given the opposite one: the handlers clear it on entry or move to it
    // on Enter.
    avere.GotFocus = [this](int i) { amountGotFocus(i, dare); };
    dare.GotFocus = [this](int i) { amountGotFocus(i, avere); };
    avere.KeyPress = [this](int i, int& key) { amountKeyPress(i, key, avere, dare); };
    dare.KeyPress = [this](int i, int& key) { amountKeyPress(i, key, dare, avere); };
    dare.LostFocus = [this](int) { calcolasbilancio(); };
    avere.LostFocus = [this](int) { calcolasbilancio(); };
    // The row is noted before the search box opens over its description, because ccerca_KeyPress
    // and List1_Click put the account they find into rigaconto_.
    ds.GotFocus = [this](int i) {
        rigaconto_ = i;
        apricerca(ccerca, ds[i]);
    };
    ccerca.KeyPress = [this](int& key) { ccerca_KeyPress(key); };
    List1.Click = [this] { List1_Click(); };

    // These are the boxes whose contents count as typed work when the window is closed. The search
    // box is left out, as its text is never stored.
    typed_ = forms::TypedWork(forms::controlli(Text1, text2, cn1, cn2, cn3, ds, dare, avere));
}

// Used by a derived form whose close box should behave as going back: `back` is handed to the
// close handler together with the test for typed work.
void EntryRows::closeBoxGoesBack(std::function<void()> back)
{
    forms::closeBoxAsks(
        *this, [this] { return typed_.typed(); }, std::move(back));
}

// ------------------------------------------------------------------ loading and proposal

void EntryRows::caricatabmov()
{
    amb::archives::CodeTables tables;
    tables.leggitabelle(c_.install.companyFile(c_.company, "ambrelo.tab"));
    tables_ = amb::payments::EntryTables::load(tables, c_.side);
}

// ------------------------------------------------------------------ account rows

std::string EntryRows::rowCode(int index) const
{
    // The parts are joined as they stand, so the result is empty only when all three boxes are
    // empty; callers use that to tell a row without an account from one with a wrong code.
    return cn1[index].text() + cn2[index].text() + cn3[index].text();
}

// Groups are numbered from 1 to 3; any number other than 1 or 2 gives the third, so callers must
// stay in that range.
forms::ControlArray<forms::TextBox>& EntryRows::part(int p)
{
    return p == 1 ? cn1 : p == 2 ? cn2 : cn3;
}

void EntryRows::pulisciritighe()
{
    for (int r = 0; r < rows; ++r)
        clearRow(r);
}

void EntryRows::clearRow(int r)
{
    for (auto* box : {&cn1, &cn2, &cn3, &ds, &dare, &avere})
        (*box)[r].setText("");
}

// Fills the boxes from a proposal but neither the account descriptions nor the record numbers:
// verificaconti has to run afterwards to find those from the codes.
void EntryRows::riempi(const amb::payments::ProposedEntry& entry)
{
    text2.setText(entry.data); // a text that is no date leaves the picker as it was
    Text1[0].setText(entry.descrizione);
    Text1[1].setText(entry.documento);
    for (int r = 0; r < rows; ++r) {
        const auto& row = entry.rows[static_cast<size_t>(r)];
        cn1[r].setText(row.cn1);
        cn2[r].setText(row.cn2);
        cn3[r].setText(row.cn3);
        dare[r].setText(row.dare);
        avere[r].setText(row.avere);
    }
}

void EntryRows::caricalistaconti()
{
    amb::ambinc::caricalistaconti(app(), List1, c_.counters, c_.chart);
}

// Looks up the account of one row and, when it is found, notes its chart record and shows its
// description. In the other cases the description is emptied but the record number stays as it
// was, so a caller must act on the result before using that number. A failed read is reported
// here; a missing account is left to the caller to report.
amb::archives::Search EntryRows::trovaconto(int r)
{
    const amb::archives::AccountFound found =
        amb::archives::findAccountRecord(c_.counters, c_.chart, rowCode(r));
    if (found.esito == amb::archives::Search::Failed)
        forms::showArchiveError(app(), c_.chart);
    if (found.esito != amb::archives::Search::Found) {
        ds[r].setText("");
        return found.esito;
    }
    accountRecord_[static_cast<size_t>(r)] = found.record;
    ds[r].setText(vb::trim(found.conto.descrizione));
    return found.esito;
}

// Finds the accounts of all the rows in a single pass over the chart, where trovaconto looks up
// one row at a time.
void EntryRows::verificaconti()
{
    const long n = c_.counters.read(CounterSlot::Conti).count;
    int wanted = 0;
    std::array<double, rows> codes{};
    for (int r = 0; r < rows; ++r) {
        // Codes are compared as numbers, so leading zeros make no difference: 01020003 and 1020003
        // are the same account.
        codes[static_cast<size_t>(r)] = vb::val(rowCode(r));
        if (vb::val(cn1[r].text()) > 0)
            ++wanted;
    }
    // With no row whose first group is above 0 the chart is not read at all.
    if (wanted == 0)
        return;
    const bool read = vb::scan(c_.chart, 1, n, [&](long k, vb::RecordBytes<RecConto> a) {
        const double code = vb::val(a.get<&RecConto::codice>());
        // The skip also matters for the rows: an empty one has code 0 too and would otherwise
        // match the first blank record.
        if (code == 0) // a blank record is no account
            return true;
        // No stop at the first match: two rows may carry the same account, and both must get its
        // record and description.
        for (int r = 0; r < rows; ++r) {
            if (codes[static_cast<size_t>(r)] != code)
                continue;
            accountRecord_[static_cast<size_t>(r)] = k;
            ds[r].setText(vb::trim(a.get<&RecConto::descrizione>()));
            --wanted;
            app().doEvents();
        }
        // Returning false ends the scan as soon as no counted row is still waiting for its
        // account, which spares the rest of the chart.
        return wanted > 0;
    });
    // Only a failed read is told here. A code absent from the chart passes in silence, and is
    // refused when an amount box of the row gets the focus or when the entry is posted.
    if (!read)
        forms::showArchiveError(app(), c_.chart);
}

// Chooses where Enter goes after the last group: to the description, which opens the search, when
// no code was typed; otherwise to the side that already holds an amount, with the debit as the
// default.
void EntryRows::enterFromCn3(int index)
{
    if (rowCode(index).empty())
        ds[index].setFocus();
    else if (!avere[index].text().empty())
        avere[index].setFocus();
    else
        dare[index].setFocus();
}

// Handles a key in code group p of a row. Enter and a backspace in an empty box only move the
// focus; any other key goes on to the search in the account list.
void EntryRows::cn_KeyPress(int p, int index, int& key)
{
    forms::ControlArray<forms::TextBox>& box = part(p);
    if (key == keyEnter) {
        key = 0;
        if (p == 3)
            enterFromCn3(index);
        else
            part(p + 1)[index].setFocus();
        return;
    }
    // Backspace in an empty box steps back to the group before it, so a code can be corrected
    // without the mouse. The first group has none before it and falls through.
    if (key == keyBack && p > 1 && box[index].text().empty()) {
        part(p - 1)[index].setFocus();
        return;
    }
    // The pressed key is not in the box yet, so it is passed beside the three texts.
    cercacodice(List1, busy_, cn1[index].text(), cn2[index].text(), cn3[index].text(), p, key);
    // Two characters fill the group and the ledger: the typed one lands in the box before
    // the focus moves on, so that the box is zero-filled with both.
    if (p < 3)
        avanzadopodue(box[index], part(p + 1)[index], key);
}

void EntryRows::List1_Click()
{
    // A selection moved by a search, or a click before any row had the focus, must not fill a row.
    if (busy_ || rigaconto_ < 0)
        return;
    const int r = rigaconto_;
    const std::string line = List1.text();
    // A line that does not begin with a number above 0 holds no account to take: the focus goes
    // back to the row and its code stays unchanged.
    if (!(vb::val(vb::left(line, 2)) > 0)) {
        cn1[r].setFocus();
        return;
    }
    // The parts are cut by position, counting from 1, and characters 3 and 6 are skipped: a line
    // beginning 12.34.5678 gives 12, 34 and 5678. A change in the layout of the list lines must be
    // matched here.
    cn1[r].setText(vb::mid(line, 1, 2));
    cn2[r].setText(vb::mid(line, 4, 2));
    cn3[r].setText(vb::mid(line, 7, 4));
    enterFromCn3(r);
    // Dropping the selection keeps an account already taken from counting as the result of a later
    // search: ccerca_KeyPress reads a negative index as nothing found.
    List1.setListIndex(-1);
    dare[r].setFocus();
}

void EntryRows::ccerca_KeyPress(int& key)
{
    if (key == keyEnter) {
        key = 0;
        ccerca.setVisible(false);
        const int r = rigaconto_;
        // Enter without a search text or without a selected line takes no account, and the person
        // can type the code instead.
        if (vb::trim(ccerca.text()).empty() || List1.listIndex() < 0) {
            cn1[r].setFocus();
            return;
        }
        // The selected line is taken through the same path as a mouse click, which needs busy_ to
        // be off by now.
        List1_Click();
        if (!avere[r].text().empty())
            avere[r].setFocus();
        else
            dare[r].setFocus();
        app().doEvents();
        return;
    }
    cercadescrizione(List1, busy_, ccerca.text(), key);
}

// Entering one side of a row checks its account first. If it exists, the opposite amount is
// cleared, so that a row is either debit or credit; if the chart cannot be read, trovaconto has
// already said so and the row is left alone.
void EntryRows::amountGotFocus(int index, forms::ControlArray<forms::TextBox>& other)
{
    if (ccerca.visible())
        ccerca.setVisible(false);
    rigaconto_ = index;
    const amb::archives::Search found = trovaconto(index);
    if (found == amb::archives::Search::Found) {
        other[index].setText("");
        return;
    }
    // A row without any code is let through, since the person may only be passing by; a code that
    // does not exist is wiped and has to be typed again.
    if (found == amb::archives::Search::NotFound && !rowCode(index).empty()) {
        app().msgBox("Il conto selezionato non esiste", MsgStyle::OkOnly | MsgIcon::Critical,
                     "Attenzione");
        cn1[index].setText("");
        cn2[index].setText("");
        cn3[index].setText("");
        cn1[index].setFocus();
    }
}

// Enter in an amount box: with an amount it goes to the next row's first group, and without one to
// the other side of the same row. In the last row an amount leaves the focus where it is.
void EntryRows::amountKeyPress(int index, int& key, forms::ControlArray<forms::TextBox>& self,
                               forms::ControlArray<forms::TextBox>& other)
{
    if (key != keyEnter)
        return;
    key = 0;
    // The amount as the posting reads it: "0,50" is an amount and moves on to the next row.
    if (amountOf(self[index].text()) != 0) {
        if (index < rows - 1)
            cn1[index + 1].setFocus();
    } else {
        other[index].setFocus();
    }
}

// Sums debit less credit over all rows: 100 in debit against 80 and 15 in credit gives 5, a
// positive figure for a debit excess. It runs when an amount box loses the focus, and forms call
// it after filling the rows.
void EntryRows::calcolasbilancio()
{
    double difference = 0;
    for (int i = 0; i < rows; ++i)
        difference += amountOf(dare[i].text()) - amountOf(avere[i].text());
    if (difference == 0) {
        Label1[5].setVisible(false);
        Label1[7].setVisible(false);
        return;
    }
    // A credit imbalance in a dark red: the bright one reads at only 2.2:1 on the grey.
    Label1[5].setForeColor(difference > 0 ? 9 : 128);
    Label1[5].setVisible(true);
    Label1[7].setVisible(true);
    Label1[5].setCaption(amb::printing::formimporto(c_.settings, difference));
}

// ------------------------------------------------------------------ buttons and posting

void EntryRows::moveRow(int from, int to)
{
    // This is a copy: the source row keeps its texts until the caller overwrites or clears it.
    for (auto* box : {&cn1, &cn2, &cn3, &ds, &dare, &avere})
        (*box)[to].setText((*box)[from].text());
}

// The description is not looked at, because it only follows from the account; an amount that reads
// as 0 counts as none.
bool EntryRows::rowIsEmpty(int r) const
{
    for (const auto* box : {&cn1, &cn2, &cn3})
        if (!vb::trim((*box)[r].text()).empty())
            return false;
    return amountOf(dare[r].text()) == 0 && amountOf(avere[r].text()) == 0;
}

void EntryRows::command(int index)
{
    const int p = rigaconto_;
    switch (index) {
    case 0:
        back();
        break;
    case 1:
        registramovinc();
        break;
    case 3:
    case 4: {
        // The last row is excluded, as it has no row below to shift, and so is the state before
        // any row had the focus.
        if (p < 0 || p > rows - 2)
            break;
        // An insert would push the last row out of the entry: with an account or an amount
        // there it is refused, so nothing typed is lost.
        if (index == 4 && !rowIsEmpty(rows - 1)) {
            app().msgBox("Non è possibile inserire una riga: l'ultima riga del movimento "
                         "contiene un conto o un importo",
                         MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
            break;
        }
        // The direction of each loop keeps a row from being overwritten before it is copied. With
        // row 1 current, a delete copies 2 to 1 and then 3 to 2, going down; an insert starts from
        // the bottom and copies 1 to 2 last.
        if (index == 3) {
            for (int r = p + 1; r < rows; ++r)
                moveRow(r, r - 1);
        } else {
            for (int r = rows - 1; r > p; --r)
                moveRow(r - 1, r);
        }
        // The shift leaves one row doubled: the last after a delete, the current one after an
        // insert.
        clearRow(index == 3 ? rows - 1 : p);
        break;
    }
    default:
        break;
    }
}

// Checks the date, the accounts, the entry kind, the sides, the balance and the cash limit in that
// order, and only then opens the journal. A refusal at any of these steps returns with nothing
// written and the window still open.
void EntryRows::registramovinc()
{
    const std::string data = vb::trim(text2.text());
    if (dataerrata10(data) == 1) {
        app().msgBox("La data del movimento non è valida", MsgStyle::OkOnly | MsgIcon::Critical,
                     "Attenzione");
        text2.setFocus();
        return;
    }

    bool missing = false;
    // A host that stores every row as the form holds it stores a row without amounts empty.
    const bool blankRows = entryKind().blankRowsWithoutAccount;
    for (int r = 0; r < rows; ++r) {
        if (amountOf(dare[r].text()) == 0 && amountOf(avere[r].text()) == 0) {
            cn1[r].setText("");
            cn2[r].setText("");
            cn3[r].setText("");
            if (blankRows)
                accountRecord_[static_cast<size_t>(r)] = 0;
        } else {
            // The lookup is repeated even if the account was found earlier: codes may have been
            // edited or rows moved since, and the record number has to belong to the code now in
            // the row.
            const amb::archives::Search found = trovaconto(r);
            if (found == amb::archives::Search::Failed)
                return; // said naming the chart: nothing posted
            // The loop goes on after a missing account, so that several of them give a single
            // message.
            missing = missing || found == amb::archives::Search::NotFound;
        }
    }
    if (missing) {
        app().msgBox("Uno o più conti selezionati non esistono",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        cn1[0].setFocus();
        return;
    }

    if (!kindAccepted())
        return;

    // This loop must come before the cash check, which dereferences the result of rowSides without
    // testing it again.
    for (int r = 0; r < rows; ++r) {
        if (amb::payments::rowSides(amountOf(dare[r].text()), amountOf(avere[r].text())))
            continue;
        app().msgBox(amb::payments::bothSidesRefusal(r), MsgStyle::OkOnly | MsgIcon::Critical,
                     "Attenzione");
        dare[r].setFocus();
        return;
    }

    std::array<amb::payments::PostingRow, rows> posting{};
    for (int r = 0; r < rows; ++r)
        posting[static_cast<size_t>(r)] = {accountRecord_[static_cast<size_t>(r)], rowCode(r),
                                           amountOf(dare[r].text()), amountOf(avere[r].text())};
    // The question comes only when the form asks for it and the rows do not balance. Any answer
    // but yes returns to the first row, with the entry as typed.
    if (asksWhenUnbalanced() && !amb::payments::inPareggio(posting) &&
        app().msgBox(amb::payments::unbalancedQuestion, MsgStyle::YesNo | MsgIcon::Question,
                     "Attenzione") != MsgResult::Yes) {
        cn1[0].setFocus();
        return;
    }

    bool cash = false;
    // A form that does not check cash skips the loop altogether, so no warning can follow.
    for (int r = 0; checksCash() && r < rows; ++r) {
        // A negative amount is a cash movement on the other side.
        const auto sides =
            *amb::payments::rowSides(amountOf(dare[r].text()), amountOf(avere[r].text()));
        cash = cash ||
               amb::payments::isCashRow(rowCode(r), tables_.contocassa, sides.dare, sides.avere);
    }
    // One warning covers the whole entry, however many cash rows it has, and a yes lets the
    // posting go on.
    if (cash &&
        app().msgBox("Ai sensi della normativa antiriciclaggio non è possibile contabilizzare "
                     "operazioni per contanti di importi pari o superiori a 1.000 Euro: si "
                     "desidera memorizzare ugualmente l'operazione?",
                     MsgStyle::YesNo | MsgIcon::Question, "Attenzione") != MsgResult::Yes) {
        cn1[0].setFocus();
        return;
    }

    app().setMousePointer(forms::MousePointer::Hourglass);
    // The journal gets an error state of its own, apart from the one the counters use; after a
    // failure both have to be dismissed.
    vb::Err err;
    vb::Archive<amb::records::RecMovimento> gio(err);
    gio.open(c_.install.companyFile(c_.company, "ambrelo.gio"));
    auto result = amb::payments::registramovimento(c_.counters, c_.chart, gio, recmovimento_,
                                                   {data, Text1[0].text(), Text1[1].text()},
                                                   posting, entryKind());
    gio.close();
    app().setMousePointer(forms::MousePointer::Default);
    if (!result) {
        app().msgBox(result.message(), MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        // The message names the file that failed, in this posting's Err or the program's.
        err.dismiss("said by the message, naming the file");
        c_.counters.err().dismiss("said by the message, naming the file");
        return;
    }
    // Reached only after a successful posting; the derived form decides here which window comes
    // back.
    posted();
}

// Returns the entry stored earlier when the person chooses to edit it and it can be read.
// Otherwise the result is empty: the person wants a new entry, the journal could not be read, or
// no earlier entry was found. Only the last two are told by a message.
std::optional<amb::records::RecMovimento> EntryRows::movimentoDaRiaprire(double marcatempo,
                                                                         const std::string& origine)
{
    if (app().msgBox("Se desideri modificare il movimento contabile registrato in precedenza clic "
                     "su 'SI', se invece desideri far generare un nuovo movimento sulla base "
                     "delle nuove caratteristiche della fattura, clic su 'NO'",
                     MsgStyle::YesNo | MsgIcon::Question,
                     "Modifica registrazione contabile") != MsgResult::Yes)
        return std::nullopt;
    app().setMousePointer(forms::MousePointer::Hourglass);
    vb::Err err;
    vb::Archive<amb::records::RecMovimento> gio(err);
    gio.open(c_.install.companyFile(c_.company, "ambrelo.gio"));
    const amb::payments::FoundEntry earlier =
        amb::payments::findInvoiceEntry(c_.counters, gio, marcatempo, origine);
    const long n = earlier.numero;
    amb::records::RecMovimento found;
    // A number of 0 or less means no entry was found, and then no read is tried.
    const bool read = n > 0 && gio.read(n, found) == vb::ReadStatus::Found;
    // The path is kept for the message before the journal is closed.
    const std::string journal = gio.path();
    gio.close();
    err.dismiss("told below, naming the journal");
    app().setMousePointer(forms::MousePointer::Default);
    if (read)
        return found;
    // Two cases meet here: the search itself could not read the journal, or it gave a number whose
    // record could not be read. Neither may pass for a missing entry, which would let a new one be
    // generated.
    if (earlier.readFailed() || n > 0) {
        // The posting that follows is refused too: nothing is posted over an entry not read.
        app().msgBox("Impossibile leggere il file " + journal +
                         ": il movimento contabile registrato in precedenza non può essere "
                         "recuperato",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return std::nullopt;
    }
    app().msgBox("Non è stato possibile recuperare il movimento contabile registrato in "
                 "precedenza: verrà generato un nuovo movimento contabile",
                 MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
    return std::nullopt;
}

} // namespace amb::ambinc
