#pragma once
// The accounting of the year end, on the company's counters, chart and journal: the closing
// balances of a class of accounts recomputed to a date, the closing and the opening entries
// posted one by one, and the progressives rebuilt from the journal.
//
//     AccountIndex index(tot, con);                        // code -> first record, once a run
//     auto analysis = analizzachiusura(settings, tot, con, gio, index, Mode::BalanceSheet,
//                                      "20241231", "99010001");
//     auto posted = registrachiusura(tot, con, gio, closingRecord, "99010001",
//                                    Mode::BalanceSheet, header);
//
// Every entry goes through the journal writer, which reads both accounts afresh under their
// locks, so no account or counter is held in memory from one entry to the next. Entries that
// are annulled take part in no sum. Each routine returns a failure text naming the file that
// could not be read or written, empty on success.

#include "common/archives/account_code.h"
#include "common/archives/counters_file.h"
#include "common/payments/entry.h"
#include "common/records/account.h"
#include "common/records/journal.h"
#include "platform/vb/archive.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace amb::printing {
class Settings;
}

namespace amb::yearend {

// What the closing closes: the balance-sheet accounts (group up to 50) or the income-statement
// accounts (group above 50). The stored year-end mode of the main program.
enum class Mode { BalanceSheet = 0, IncomeStatement = 1 };

// The group of an account code: the numeric value of its first two characters.
int gruppo(std::string_view code);
bool inClass(Mode mode, std::string_view code);
// A balance-sheet account: group up to 50, blanks counting as 0.
bool patrimoniale(std::string_view code);
// The code as group.ledger.account (01.02.0003).
using amb::archives::contomostrato;

// The chart's accounts by the numeric value of their code: the first record of each value,
// built once by one walk of records 1 .. count of counters slot 6.
class AccountIndex
{
public:
    AccountIndex(archives::CountersFile& tot, vb::Archive<records::RecConto>& con);
    // The same walk reading its runs into `runs`, whose memory the caller keeps from one walk
    // to the next.
    AccountIndex(archives::CountersFile& tot, vb::Archive<records::RecConto>& con,
                 std::string& runs);
    // The first record whose code has the numeric value of `code`; 0 for none or a value not
    // above 0.
    long find(std::string_view code) const;
    // The same for the numeric value of a code.
    long findValue(double value) const;
    long count() const { return count_; }
    // The message naming the chart when an account could not be read (the walk stops there);
    // empty when every account was read. An index with a failure finds nothing to rely on.
    const std::string& failure() const { return failure_; }

private:
    void walk(archives::CountersFile& tot, vb::Archive<records::RecConto>& con, std::string& runs);
    // A code's value hashed as the whole number it nearly always is.
    struct ValueHash
    {
        std::size_t operator()(double value) const noexcept
        {
            if (value > -9e18 && value < 9e18) {
                const auto whole = static_cast<long long>(value);
                if (static_cast<double>(whole) == value)
                    return std::hash<long long>{}(whole);
            }
            return std::hash<double>{}(value);
        }
    };
    std::unordered_map<double, long, ValueHash> first_;
    long count_ = 0;
    std::string failure_;
};

// An account to close or open: its record, code, description and its rounded balance (debit
// minus credit; above 0 a debit balance).
struct YearEndLine
{
    long account = 0;
    std::string codice;
    std::string descrizione;
    double saldo = 0;
};

// The closing balance of an account as the closing puts it, unrounded.
struct ClosingBalance
{
    long account = 0;
    std::string codice;
    double saldo = 0;
};

// A balance that opening entries in force already opened in the year: the line as now
// proposed, those entries and what they opened the account by.
struct OpenedBalance
{
    YearEndLine line;
    struct Entry
    {
        long entry = 0;      // the journal record
        std::string data;    // yyyymmdd
        std::string against; // the account on its other side
    };
    std::vector<Entry> entries; // in journal order
    double aperto = 0;          // what they opened: debit minus credit
};

struct Analysis
{
    std::vector<YearEndLine> lines;
    // The closing: the balance of every account of the class, written only by the posting.
    std::vector<ClosingBalance> balances;
    // The opening from another company: its accounts with a balance that this chart lacks
    // (account 0, the other company's code and description), left out of the lines.
    std::vector<YearEndLine> missing;
    // The opening: the balances opening entries in force already opened, left out of the
    // lines, in chart order (kept with a refusal too).
    std::vector<OpenedBalance> opened;
    std::string failure;
};

// The refusal of a closing of the mode's class into `closingCode` when the journal already
// holds one in force in the year of `dateYmd` (a closing entry, origin 1, between that
// account and another account of the class), else empty; a failed read is said.
std::string chiusuraregistrata(archives::CountersFile& tot, vb::Archive<records::RecMovimento>& gio,
                               Mode mode, const std::string& closingCode,
                               const std::string& dateYmd);

// The closing balances of the mode's class recomputed to `dateYmd` (entries dated after it
// and annulled entries left out, each row rounded to the currency), in memory only: nothing
// is written, so a preview left with "Annulla" changes nothing. The lines are the accounts
// of the class whose rounded balance is not 0, in chart order. A class already closed into
// `closingCode` that year is refused (chiusuraregistrata), and so is a class with nothing
// left to close but the closing account when the year holds closing entries on its accounts
// (closed into another account: confirming would put 0 as every closing balance).
Analysis analizzachiusura(const printing::Settings& settings, archives::CountersFile& tot,
                          vb::Archive<records::RecConto>& con,
                          vb::Archive<records::RecMovimento>& gio, const AccountIndex& index,
                          Mode mode, const std::string& dateYmd, const std::string& closingCode);
// The memory an analysis reads its runs of accounts and of entries into, kept by a window from
// one analysis to the next; one walk at a time uses it (the index's walk too).
struct AnalysisRuns
{
    std::string conti, movimenti;
};
// The same analysis reading its runs into `runs`.
Analysis analizzachiusura(const printing::Settings& settings, archives::CountersFile& tot,
                          vb::Archive<records::RecConto>& con,
                          vb::Archive<records::RecMovimento>& gio, const AccountIndex& index,
                          Mode mode, const std::string& dateYmd, const std::string& closingCode,
                          AnalysisRuns& runs);

struct Posting
{
    long written = 0;    // entries written
    std::string failure; // empty when every entry was written
    // Nothing written: the closing's balances found under its lock are not those the person
    // confirmed; `failure` says so, and the window shows what was found and asks again.
    bool changed = false;
    std::vector<YearEndLine> lines; // the closing: its lines as found
    // The opening: balances of those confirmed that opening entries in force opened by the
    // time it posted (another desk's), left out.
    std::vector<OpenedBalance> opened;
};

// The text of a refusal of a journal that cannot take `needed` entries more.
std::string journalTooSmall(long needed, long free);

// The closing, dated by the header, under the company's year-end lock (a lock of the journal
// file that every closing and opening holds from its check to its last entry; held by another
// desk: refused, nothing written). The analysis is made under the lock and it is what is
// closed: an entry another desk posted into the year since the window's preview moves the
// balances closed. It refuses when the class was closed that year meanwhile, into
// `closingCode` or into another account; else the closing balances are put into the accounts,
// each found by its code under its record's lock, then one two-row closing entry (origin 1)
// for each account with a balance against the account at record `closingAccount`
// (`closingCode` its 8 characters): a debit balance closed in credit, a credit balance in
// debit. `yield` runs before each entry (the window lets the screen paint). A journal that
// cannot take them all refuses before the first; a failed write stops and says the file and
// the entries already written. With `previewed` (the lines the person confirmed), lines found
// under the lock that differ from them in account or amount write nothing: the posting comes
// back changed with the lines found.
Posting registrachiusura(const printing::Settings& settings, archives::CountersFile& tot,
                         vb::Archive<records::RecConto>& con,
                         vb::Archive<records::RecMovimento>& gio, long closingAccount,
                         const std::string& closingCode, Mode mode,
                         const payments::PostingHeader& header,
                         const std::function<void()>& yield = {},
                         const std::vector<YearEndLine>* previewed = nullptr);

// What the journal holds of an opening of `lines` in the year of the header's date. An opening
// entry is known by what the opening writes: an entry in force, ordinary and of no invoice (no
// link, no invoice kind), of two rows of one amount on the two sides, carrying the header's
// description (blanks and case aside) or a row on `openingCode` (an opening made under another
// description). It opens the account of each row not on `openingCode`
// (of both rows when neither is on it; when both are on one account, that account). Each
// line whose account such entries opened is `opened` (named, whatever the amount), the others
// are `toOpen`; lines none of which is left to open are refused, naming the first opening
// entry. Entries annulled, and what they once put in the chart, count for nothing. A failed
// read is the refusal.
struct OpeningFound
{
    std::string refusal;
    std::vector<YearEndLine> toOpen;
    std::vector<OpenedBalance> opened;
    // What the opening entries in force opened of each account, lines or not, by the numeric
    // value of its code: debit minus credit, and what its own entries (both rows on it)
    // opened on the side of its balance.
    struct Aperto
    {
        double aperto = 0;
        double own = 0;
    };
    std::map<double, Aperto> aperture;
};
OpeningFound aperturaregistrata(archives::CountersFile& tot,
                                vb::Archive<records::RecMovimento>& gio,
                                const payments::PostingHeader& header,
                                const std::string& openingCode,
                                const std::vector<YearEndLine>& lines);

// The balance-sheet accounts with a rounded closing balance, read from this company's chart
// (`otherTot`/`otherCon` null) or from another company's, matched into this chart by the
// exact code; the other company's accounts this chart lacks go to `missing`. The balances an
// opening of the header into `openingCode` finds opened already are left out of the lines
// into `opened`; none left to open is refused (aperturaregistrata).
Analysis analizzaapertura(const printing::Settings& settings, archives::CountersFile& tot,
                          vb::Archive<records::RecConto>& con,
                          vb::Archive<records::RecMovimento>& gio,
                          const payments::PostingHeader& header, const std::string& openingCode,
                          archives::CountersFile* otherTot,
                          vb::Archive<records::RecConto>* otherCon);

// The opening, dated and described by the header, under the company's year-end lock as the
// closing: the lines judged again (aperturaregistrata): those opened meanwhile are left out
// into `opened`, none left is refused; then the previous-year amounts of every balance-sheet
// account put as the opening entries in force opened it (0 for one they did not), then for
// each line left one two-row entry (origin 0) against the account at record `openingAccount`,
// a debit balance opened in debit, and the amount put as "Dare precedente" or "Avere
// precedente" of the account with the line's code, found by that code under its record's
// lock. `yield`, refusals and failures as for the closing.
Posting registraapertura(archives::CountersFile& tot, vb::Archive<records::RecConto>& con,
                         vb::Archive<records::RecMovimento>& gio, long openingAccount,
                         const std::string& openingCode, const std::vector<YearEndLine>& lines,
                         const payments::PostingHeader& header,
                         const std::function<void()>& yield = {});

// A journal row the check posted to an account, as its grid lists it.
struct CheckRow
{
    long account = 0;
    int16_t segno = 0; // 0 debit, any other value credit
    double importo = 0;
};

struct Check
{
    std::vector<CheckRow> rows;
    // The accounts (records of the chart) whose stored progressives differed at the cent from
    // the rebuilt ones, in chart order: those the check corrected.
    std::vector<long> corrected;
    std::string failure;
};

// The progressives of every account rebuilt from the rows in force (annulled entries left
// out; a row found by its numeric code, the lowest record winning; each addition rounded to
// the currency), summed in memory and written into each account once, only the two
// progressives put. The chart is locked whole, then the slots of the chart and of the journal
// are held, from the read of the counts to the last account written.
Check controllocontabile(const printing::Settings& settings, archives::CountersFile& tot,
                         vb::Archive<records::RecConto>& con,
                         vb::Archive<records::RecMovimento>& gio, const AccountIndex& index);

} // namespace amb::yearend
