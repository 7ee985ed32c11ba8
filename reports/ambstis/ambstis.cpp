/*
 * Turns the window's dates and account boxes into a selection, builds a ledger from the journal
 * for the chart accounts in range, and lays the ledgers out as grid rows. A fill reads the
 * counters first, then picks the accounts from the chart, then adds their journal lines. The
 * ledgers behind a fill whose reads succeeded are kept in `compilati_`, so a printout of the same
 * selection can use them without reading the files again. The account list is loaded on first use,
 * and a click on it fills the start or the end boxes according to `puntatore_`.
 */
#include "reports/ambstis/ambstis.h"

#include "common/ambstis/ambstis.h"
#include "common/archives/account_code.h"
#include "common/archives/chart.h"
#include "common/docedit/window_behaviour.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "reports/ambstis/program.h"

#include <cmath>
#include <functional>

namespace ambstis {

using amb::ambstis::AccountLedger;
using amb::ambstis::LedgerLine;
using amb::ambstis::LedgerLineKind;
using amb::archives::contomostrato;
using amb::records::RecConto;
using amb::report::GridColumn;
using amb::report::ListingColumn;

namespace {

constexpr int keyEnter = 13;
// The fill writes the running balance on carry-forward and movement rows, and the account's chart
// record number on opening rows only.
constexpr int colonnaSaldo = 7;
constexpr int colonnaRecord = 8;

// The fill addresses these columns by index, so their order must agree with the column numbers
// given to `put`.
const std::array<GridColumn, 9> griglia{{{"Conto", 1500},
                                         {"Descrizione conto", 4200},
                                         {"Registr", 800, forms::Alignment::Right},
                                         {"Data", 1050},
                                         {"Descrizione movimento", 4200},
                                         {"Dare", 1200, forms::Alignment::Right},
                                         {"Avere", 0, forms::Alignment::Right},
                                         {"", -1},
                                         {"", -1}}};

// These follow grid columns 0 to 7 in order. Saldo must stay last, because leaving it out is done
// by taking only the first seven.
const std::array<ListingColumn, 8> prospetto{{{"Conto", 12, 0},
                                              {"Descrizione conto", 25, 0},
                                              {"Reg.", 8, 0},
                                              {"Data", 12, 0},
                                              {"Descrizione movimento", 25, 0},
                                              {"Dare", 12, 1},
                                              {"Avere", 12, 1},
                                              {"Saldo", 12, 1}}};

// One part of an account code: its number when it lies in 1 .. `most`, else `fallback`.
long parte(const std::string& text, long most, long fallback)
{
    // The range test comes before the cast, so a fraction counts as it was typed: "99.5" exceeds
    // 99 and gives the fallback, while "3.7" gives 3.
    const double v = vb::val(vb::trim(text));
    if (v < 1 || v > static_cast<double>(most))
        return fallback;
    return static_cast<long>(v);
}

std::string padded(long v, int width)
{
    // Keeps the rightmost digits: 5 at width 2 becomes "005" and then "05". A number wider than
    // `width` would lose its leading digits, which the limits passed to `parte` prevent.
    return vb::right(std::string(static_cast<size_t>(width), '0') + std::to_string(v), width);
}

} // namespace

std::pair<std::string, std::string> accountRange(const std::array<std::string, 3>& dal,
                                                 const std::array<std::string, 3>& al)
{
    // An empty part widens the range. With only the group filled in, start "1" gives "01010001"
    // and end "5" gives "05999999", so groups 1 to 5 are taken whole.
    const std::string from = padded(parte(dal[0], 99, 1), 2) + padded(parte(dal[1], 99, 1), 2) +
                             padded(parte(dal[2], 9999, 1), 4);
    const std::string to = padded(parte(al[0], 99, 99), 2) + padded(parte(al[1], 99, 99), 2) +
                           padded(parte(al[2], 9999, 9999), 4);
    if (vb::val(to) < vb::val(from))
        return {"01010001", "99999999"};
    return {from, to};
}

Ambstis::Ambstis(Program& program) : FrameWindow(program)
{
    cnti[0].setMaxLength(2);
    cnti[1].setMaxLength(2);
    cnti[2].setMaxLength(4);
    cntf[0].setMaxLength(2);
    cntf[1].setMaxLength(2);
    cntf[2].setMaxLength(4);
    setdata[0].setCaption("...");
    setdata[1].setCaption("...");
    List1.setVisible(false);
    text1.KeyPress = [this](int i, int& key) {
        if (key != keyEnter)
            return;
        // Zeroing the key swallows Enter, so the box does not handle it after the focus has moved.
        key = 0;
        if (i < 2)
            text1[i + 1].setFocus();
        else if (amb::report::periodKey(text1[0]) > amb::report::periodKey(text1[1]))
            text1[0].setFocus();
    };
    // The working date is looked up each time a box is left, so a change made while the window is
    // open is taken into account.
    text1.LostFocus = [this](int i) {
        text1[i].setText(amb::ambstis::checkedDateText(text1[i].text(),
                                                       vb::today(program_.install()).format()));
    };
    cnti.KeyPress = [this](int i, int& key) {
        // Enter in the last start box crosses over to the first end box. The shared helper only
        // moves within one array, so this step is handled here.
        if (key == keyEnter && i == 2) {
            key = 0;
            cntf[0].setFocus();
            return;
        }
        amb::docedit::enterToNext(cnti, i, key, 2);
    };
    cntf.KeyPress = [this](int i, int& key) { amb::docedit::enterToNext(cntf, i, key, 2); };
    // The handler numbers the buttons 3 and 4, while the array's elements are 0 and 1.
    setdata.Click = [this](int i) { setdata_Click(i + 3); };
    List1.Click = [this] { List1_Click(); };
}

std::span<const GridColumn> Ambstis::colonne() const
{
    return griglia;
}

std::span<const ListingColumn> Ambstis::colonneStampa() const
{
    return std::span<const ListingColumn>(prospetto).first(saldo.value() == 1 ? 8 : 7);
}

std::span<forms::DatePicker* const> Ambstis::date()
{
    // The returned span points into the member `date_`, so it stays valid after the call, as a
    // local array would not.
    date_ = {&text1[0], &text1[1], &text1[2]};
    return date_;
}

void Ambstis::avviata()
{
    List1.setVisible(false);
}

Selection Ambstis::selezione() const
{
    Selection s;
    s.periodo = {amb::report::periodKey(text1[0]), amb::report::periodKey(text1[1]),
                 amb::report::periodKey(text1[2])};
    std::tie(s.dalconto, s.alconto) = accountRange({cnti[0].text(), cnti[1].text(), cnti[2].text()},
                                                   {cntf[0].text(), cntf[1].text(), cntf[2].text()});
    return s;
}

bool Ambstis::mastrini(const Selection& s, bool conRegi, std::vector<AccountLedger>& out,
                       const amb::ambstis::LedgerCut& cut)
{
    auto& files = program_.files();
    out.clear();
    // Codes are compared as numbers, so leading zeros do not matter: "01010001" becomes 1010001.
    // Both ends belong to the range.
    const double from = vb::val(s.dalconto), to = vb::val(s.alconto);
    vb::scan(files.con, 1, program_.contatori[0], [&](long i, vb::RecordBytes<RecConto> a) {
        const std::string_view code = a.stored<&RecConto::codice>();
        const double n = vb::val(code);
        if (n < from || n > to)
            return;
        // Only the account's identity is filled in here. Accounts without movements are added too,
        // and it is the fill and the printout that pass over them.
        AccountLedger l;
        l.record = i;
        l.codice = a.get<&RecConto::codice>();
        l.descrizione = a.get<&RecConto::descrizione>();
        out.push_back(std::move(l));
    });
    if (files.con.file().err())
        return forms::showFileError(app(), program_.err(), files.con.path());
    return righeConti(s, conRegi, out, cut);
}

bool Ambstis::righeConti(const Selection& s, bool conRegi, std::vector<AccountLedger>& out,
                         const amb::ambstis::LedgerCut& cut)
{
    auto& files = program_.files();
    // A counterpart account that cannot be read is said naming the chart: no ledger is shown.
    amb::archives::AccountNames descrizione(files.con, program_.contatori[0]);
    // The name lookup goes in by reference because its `failed()` is asked afterwards. A copy
    // would keep the failure to itself.
    const bool letti = amb::ambstis::ledgerLines(files.gio, program_.contatori[1], s.periodo,
                                                 conRegi, std::ref(descrizione), out, cut);
    // Checked before the journal's own result, so that a failure in the chart is reported against
    // the chart and not against the journal.
    if (descrizione.failed()) {
        forms::showArchiveError(app(), files.con);
        return false;
    }
    if (!letti)
        return forms::showFileError(app(), program_.err(), files.gio.path());
    return true;
}

const std::vector<AccountLedger>* Ambstis::mastriniDaStampare(const Selection& s, bool conRegi,
                                                              std::vector<AccountLedger>& propri)
{
    // Reuse needs the same periods, the same account range and the same choice of counterpart
    // lines. Otherwise the ledgers are read into the caller's `propri`, and the returned pointer
    // lives only as long as that vector or, for reused ledgers, until the next fill.
    if (!compilati_ || compilati_->selezione != s || compilati_->regi != conRegi)
        return mastrini(s, conRegi, propri) ? &propri : nullptr;
    std::vector<AccountLedger>& conti = compilati_->conti;
    std::vector<size_t> tagliati;
    for (size_t j = 0; j < conti.size(); ++j) {
        if (!conti[j].troncato)
            continue;
        // The position is remembered and a bare copy of the account goes into `propri`, without
        // the lines and totals of the shortened ledger. `propri` must be empty on entry, since
        // entry k of it has to match `tagliati[k]`.
        tagliati.push_back(j);
        AccountLedger a;
        a.record = conti[j].record;
        a.codice = conti[j].codice;
        a.descrizione = conti[j].descrizione;
        propri.push_back(std::move(a));
    }
    if (tagliati.empty())
        return &conti;
    // All shortened accounts are rebuilt in one pass over the journal. On failure the kept ledgers
    // are still as the grid's fill left them.
    if (!righeConti(s, conRegi, propri, {}))
        return nullptr;
    // The whole ledgers replace the shortened ones in place, so the accounts keep their order.
    for (size_t k = 0; k < tagliati.size(); ++k)
        conti[tagliati[k]] = std::move(propri[k]);
    return &conti;
}

void Ambstis::elaboramastrini()
{
    beginFill();
    // Dropped before anything is read, so that a fill that fails cannot leave a printout using the
    // ledgers of an earlier one.
    compilati_.reset();
    if (!program_.leggicontatori()) {
        endFill(program_.valori().righeMinime);
        return;
    }
    // The selection is taken once and stored with the ledgers, so it describes exactly what they
    // were built from even if the boxes change later.
    Compilati c{selezione(), regi.value() == 1, {}};
    // The grid's rows: each account closes with at least "A riportare" and the empty line.
    const bool letti = mastrini(c.selezione, c.regi, c.conti, {capacitaGriglia - 1, 2});
    const amb::printing::Settings& st = program_.settings();
    auto amount = [&](double v) { return amb::printing::formimporto(st, v); };
    // Row 0 holds the headings and a negative row means the grid refused it, so neither is written
    // to.
    auto put = [&](int r, int c, const std::string& v) {
        if (r > 0)
            elenco.setTextMatrix(r, c, v);
    };
    // Once the grid refuses a row it refuses every one after: the fill ends there.
    bool piena = false;
    // After a failed read the loop runs over nothing, and the grid is still closed properly by
    // `endFill` below.
    for (const AccountLedger& a : letti ? c.conti : std::vector<AccountLedger>{}) {
        if (piena)
            break;
        // An account with no lines is left out unless the cut is what emptied it. In that case it
        // has movements and still gets its closing rows.
        if (a.righe.empty() && !a.troncato)
            continue;
        for (const LedgerLine& l : a.righe) {
            const int r = nextRow();
            if (r < 0) {
                piena = true;
                break;
            }
            switch (l.tipo) {
            case LedgerLineKind::Riporto:
                // The code and description stand on this row only. `righeUnite` recognises an
                // account's opening row by its filled first column.
                put(r, 0, contomostrato(a.codice));
                put(r, 1, a.descrizione);
                put(r, 4, std::string(l.descrizione));
                put(r, 5, amount(l.totdare));
                put(r, 6, amount(l.totavere));
                put(r, colonnaSaldo, amb::printing::balanceText(st, l.saldo));
                put(r, colonnaRecord, " " + std::to_string(a.record));
                break;
            case LedgerLineKind::Movimento:
                put(r, 2, std::to_string(l.registrazione));
                put(r, 3, vb::shownFromYmd(l.data));
                put(r, 4, std::string(l.descrizione));
                put(r, l.dare ? 5 : 6, amount(l.importo));
                put(r, colonnaSaldo, amb::printing::balanceText(st, l.saldo));
                break;
            case LedgerLineKind::Contropartita:
                put(r, 4, std::string(l.descrizione));
                // The parentheses are more than display: `preparaRiga` looks for them to choose
                // the print kind.
                put(r, l.dare ? 5 : 6, "(" + amount(l.importo) + ")");
                break;
            }
        }
        // When the lines already ran out of room no further row is asked for, and the account
        // closes without its totals.
        int r = piena ? -1 : nextRow();
        if (r < 0)
            break;
        put(r, 4, "A riportare");
        put(r, 5, amount(a.totdare));
        put(r, 6, amount(a.totavere));
        // Equality is judged by the amount settings, not by comparing raw doubles, so a rounding
        // remainder does not produce a Saldo row.
        if (!amb::printing::sameAmount(st, a.totdare, a.totavere)) {
            r = nextRow();
            if (r < 0)
                break;
            put(r, 4, "Saldo");
            // The difference goes on the heavier side as a positive amount: 150 in Dare against
            // 100 in Avere shows 50 under Dare.
            if (a.totdare > a.totavere)
                put(r, 5, amount(a.totdare - a.totavere));
            else
                put(r, 6, amount(a.totavere - a.totdare));
        }
        piena = nextRow() < 0; // the empty line between two accounts
    }
    // Kept even when the grid filled up, since accounts that were cut short are marked and get
    // rebuilt when printed. The move comes last because the loop above still needs `c`.
    if (letti)
        compilati_ = std::move(c);
    endFill(program_.valori().righeMinime);
}

void Ambstis::preparaRiga(int r)
{
    (void)r;
    // An amount in parentheses (a counterpart line) prints through the amount mask in
    // parentheses; the kinds go back to amounts for the next row.
    auto& tab = program_.settings().tabstampa;
    // The print table counts from 1, so entries 6 and 7 are grid columns 5 and 6, Dare and Avere.
    for (size_t k : {size_t{6}, size_t{7}}) {
        std::string& t = tab[k].testo;
        tab[k].formato = 1;
        // "(120)" becomes "120" with kind 8. The size test keeps a lone "(" from making the length
        // `size() - 2` wrap around.
        if (t.starts_with("(") && t.size() >= 2) {
            t = t.substr(1, t.size() - 2);
            tab[k].formato = 8;
        }
    }
}

// A result of 2 keeps the opening row together with the row after it, and 1 lets a row stand
// alone.
int Ambstis::righeUnite(int r) const
{
    // Only an account's opening row holds the account's code.
    return vb::trim(elenco.textMatrix(r, 0)).empty() ? 1 : 2;
}

void Ambstis::avviastampa(int index)
{
    // The base class is named explicitly because this class's own `stampa` calls back into
    // `avviastampa`, and a plain call would recurse without end.
    if (sepa.value() == 1)
        stampamastriniseparati(index);
    else
        FrameWindow::stampa(index);
    // The grid's printout leaves the kinds as its last row had them.
    auto& tab = program_.settings().tabstampa;
    tab[6].formato = tab[7].formato = 1;
}

void Ambstis::caricaconti()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    List1.clear();
    program_.leggicontatori();
    std::vector<std::string> items;
    auto& con = program_.files().con;
    vb::scan(con, 1, program_.contatori[0], [&](long, vb::RecordBytes<RecConto> a) {
        const std::string code = a.get<&RecConto::codice>();
        items.push_back(contomostrato(code) + " " + a.get<&RecConto::descrizione>());
    });
    app().setMousePointer(forms::MousePointer::Default);
    // The pointer is restored before the error is shown. Returning here leaves `caricata_` false,
    // so the next click on a picker tries to load the list again.
    if (con.file().err()) {
        forms::showFileError(app(), program_.err(), con.path());
        return;
    }
    List1.setItems(std::move(items));
    caricata_ = true;
}

void Ambstis::setdata_Click(int index)
{
    if (!caricata_)
        caricaconti();
    // The choice is remembered here because the list is shared by both pickers and its click does
    // not tell which one opened it.
    puntatore_ = index - 3;
    List1.setVisible(true);
}

void Ambstis::List1_Click()
{
    const int i = List1.listIndex();
    if (i < 0)
        return;
    const std::string line = List1.list(i);
    forms::ControlArray<forms::TextBox>& target = puntatore_ == 0 ? cnti : cntf;
    // The line starts with the code as displayed, and `vb::mid` counts from 1: "01.02.0003 CASSA"
    // gives "01", "02" and "0003". A line without a positive group number leaves the boxes as they
    // are.
    if (vb::val(vb::left(line, 2)) > 0) {
        target[0].setText(vb::mid(line, 1, 2));
        target[1].setText(vb::mid(line, 4, 2));
        target[2].setText(vb::mid(line, 7, 4));
        target[0].setFocus();
    } else {
        cnti[0].setFocus();
    }
    // Clearing the selection means the list opens with no row chosen the next time, for either
    // picker.
    List1.setListIndex(-1);
    List1.setVisible(false);
}

} // namespace ambstis
