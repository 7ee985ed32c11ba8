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

#include "common/records/journal.h"
#include "platform/vb/archive.h"

#include <functional>
#include <string>
#include <vector>

namespace amb::ambstis {

// The three dates of a ledger, each "yyyymmdd".
struct LedgerPeriod
{
    std::string dal;        // the period's first day
    std::string al;         // its last day
    std::string riportoDal; // the carry-forward counts from this day to the day before `dal`
};

enum class LedgerLineKind { Riporto, Movimento, Contropartita };

struct LedgerLine
{
    LedgerLineKind tipo = LedgerLineKind::Movimento;
    long registrazione = 0;  // the entry's number (movement and counterpart lines)
    std::string data;        // the entry's date "yyyymmdd"
    std::string descrizione; // the entry's; a counterpart's: its code gg.mm.cccc and description
    std::string documento;   // the entry's document reference
    bool dare = true;        // the side of `importo`
    double importo = 0;
    // The account's totals and balance after the line (the opening line's: the carry-forward).
    double totdare = 0;
    double totavere = 0;
    double saldo = 0;
};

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
};

// The code as gg.mm.cccc.
std::string accountText(const std::string& code);

// Fills the lines and totals of every account of `conti` from one pass over journal entries 1
// to `count`; with `regi` the counterpart lines, each described by `descrizione`(its stored
// code). False when a run of the journal could not be read (the error is in gio's Err, and an
// error pending there before the pass counts as well); the lines are then incomplete and must
// not be shown as the ledger.
bool ledgerLines(vb::Archive<records::RecMovimento>& gio, long count, const LedgerPeriod& periodo,
                 bool regi, const std::function<std::string(const std::string&)>& descrizione,
                 std::vector<AccountLedger>& conti);

} // namespace amb::ambstis
