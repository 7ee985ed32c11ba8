#pragma once
// The ledger lines of accounts over a period, as the ledger card of one account and the ledgers
// program of a range of accounts show and print them, worked out once here:
//
//     std::vector<AccountLedger> conti = {{1, "05030001", "ROSSI"}};
//     if (!ledgerLines(gio, count, {"20240401", "20241231", "20240101"}, regi, descrizione, conti))
//         ...the journal could not be read: gio's Err names it...
//     for (const LedgerLine& l : conti[0].righe) ...
//
// For each account, in journal record order and inside an entry in row order, every row whose
// code reads as the account's number: a row dated from the carry-forward start to the day
// before the period goes into the carry-forward; a row of the period gives a movement line,
// the first of them preceded by the opening line "Riporto iniziale" (the carry-forward reached
// so far) and each followed, on request, by the other rows of its entry with an amount
// (counterpart lines, which change no total). A debit adds to the balance, a credit takes from
// it, so a credit balance is negative. Cancelled entries are passed over. An account with no
// row in the period has no line, whatever its carry-forward.
//
// An entry's date, description and document are decoded once and every line of it points at
// them, as a counterpart line points at its account's name: the texts live as long as an
// AccountLedger holding them. A list that shows a given number of rows asks for no line past
// them (LedgerCut): the totals still count every row.

#include "common/records/journal.h"
#include "platform/vb/archive.h"

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace amb::ambstis {

// The three dates of a ledger, each "yyyymmdd".
struct LedgerPeriod
{
    std::string dal;        // the period's first day
    std::string al;         // its last day
    std::string riportoDal; // the carry-forward counts from this day to the day before `dal`
    bool operator==(const LedgerPeriod&) const = default;
};

enum class LedgerLineKind { Riporto, Movimento, Contropartita };

struct LedgerLine
{
    LedgerLineKind tipo = LedgerLineKind::Movimento;
    long registrazione = 0;       // the entry's number (movement and counterpart lines)
    std::string_view data;        // the entry's date "yyyymmdd"
    std::string_view descrizione; // the entry's; a counterpart's: its code gg.mm.cccc and name
    std::string_view documento;   // the entry's document reference
    bool dare = true;        // the side of `importo`
    double importo = 0;
    // The account's totals and balance after the line (the opening line's: the carry-forward).
    double totdare = 0;
    double totavere = 0;
    double saldo = 0;
};

// The texts the lines of one pass point at.
struct LedgerTexts;

struct AccountLedger
{
    long record = 0;         // the account's record in the chart
    std::string codice;      // as stored
    std::string descrizione; // as stored
    std::vector<LedgerLine> righe;
    // At the end of the pass: every row counted, carry-forward included.
    double totdare = 0;
    double totavere = 0;
    double saldo = 0;
    // Lines past the cut were not built (the totals above count them all the same).
    bool troncato = false;
    std::shared_ptr<const LedgerTexts> testi; // what the lines' texts point at
};

// The rows a list shows: `righe` from the first account's first line on, each account with
// lines taking its lines and at least `dopoConto` rows after them (its closing rows). A line
// that would fall past them is not built.
struct LedgerCut
{
    long righe = LONG_MAX;
    long dopoConto = 0;
};

// Fills the lines and totals of every account of `conti` from one pass over journal entries 1
// to `count`; with `regi` the counterpart lines, each described by `descrizione`(its stored
// code). False when a run of the journal could not be read (the error is in gio's Err, and an
// error pending there before the pass counts as well); the lines are then incomplete and must
// not be shown as the ledger. With `cut`, no line past the rows it gives is built.
bool ledgerLines(vb::Archive<records::RecMovimento>& gio, long count, const LedgerPeriod& periodo,
                 bool regi, const std::function<std::string(const std::string&)>& descrizione,
                 std::vector<AccountLedger>& conti, const LedgerCut& cut = {});

} // namespace amb::ambstis
