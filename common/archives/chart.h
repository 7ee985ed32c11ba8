#pragma once
// A company's chart of accounts: the accounts `ambrelo.con`, records 1 .. count of counters
// slot 6 in ascending order of their ten-character code, and the names of its groups and
// ledgers `ambrelo.mas`. Lookups, the insert of a new account and the removal of one.
//
//     auto added = amb::archives::insertAccount(tot, con, account);
//     if (added.status == AccountInsert::Failed || added.status == AccountInsert::ChartFull)
//         ...show added.message()...

#include "common/archives/counters_file.h"
#include "common/archives/reference_search.h"
#include "common/records/account.h"
#include "common/records/customer.h"
#include "common/records/supplier.h"
#include "platform/vb/archive.h"
#include "platform/vb/scan.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace amb::archives {

// The record number of the first of the `count` chart accounts whose code reads as the same
// number as `code` (leading zeros and trailing blanks do not matter), or 0. A code that reads
// as 0 (blank, zeros) matches no account: a blank chart record is no account.
long findAccount(vb::Archive<records::RecConto>& con, long count, const std::string& code);
// The same, telling a failed read: `readFailed` is set (and 0 returned) when a record could not
// be read, the error being in the chart's Err.
long findAccount(vb::Archive<records::RecConto>& con, long count, const std::string& code,
                 bool& readFailed);
// The same over the accounts 1 .. count of counters slot 6: a count that cannot be read sets
// `readFailed` too (the error in the counters file's Err), for it is no empty chart.
long findAccount(CountersFile& counters, vb::Archive<records::RecConto>& con,
                 const std::string& code, bool& readFailed);

// The account of the chart (records 1 .. count of counters slot 6) whose code reads as `code`,
// as findAccount finds it, and its record: Found, NotFound, or Failed when a chart record could
// not be read (the error in the chart's Err): an unreadable chart is never "no account".
struct AccountFound
{
    Search esito = Search::NotFound;
    long record = 0; // Found: the account's record number
    records::RecConto conto;
};
AccountFound findAccountRecord(CountersFile& counters, vb::Archive<records::RecConto>& con,
                               const std::string& code);

// The record of the account whose trimmed code equals the trimmed `code`: a halving search over
// the `count` accounts in code order (about log2(count) reads), then, when it misses (a chart
// record out of order, a code written with other leading zeros), findAccount's scan. 0 when no
// account has it; `readFailed` as findAccount.
long searchAccount(vb::Archive<records::RecConto>& con, long count, const std::string& code,
                   bool& readFailed);

// The descriptions of accounts looked up one after another by a listing, each found as
// searchAccount finds it over the `count` accounts: "" for a code no account has. The chart is
// read once, in runs, on the first look-up, and the searches run on its codes in memory. A read
// of the chart that fails ends the look-ups, each giving "" from then on, and failed() tells it
// (the error in the chart's Err): the listing then shows nothing.
class AccountNames
{
public:
    AccountNames(vb::Archive<records::RecConto>& con, long count) : con_(con), count_(count) {}
    std::string operator()(const std::string& code);
    bool failed() const { return failed_; }

private:
    long search(const std::string& code) const;

    vb::Archive<records::RecConto>& con_;
    long count_;
    bool failed_ = false;
    bool loaded_ = false;
    std::vector<std::string> codes_; // record n's code, trimmed, at n - 1
    std::vector<std::string> names_;
    std::unordered_map<double, long> first_; // the first record whose code reads as a number
};

// The chart's codes read once, for many look-ups in a row (a listing over the whole journal):
// find() answers as findAccount does, the first account whose code reads as the same number
// and 0 for none or for a code that reads as 0, without reading the chart again.
class ChartCodes
{
public:
    // Reads accounts 1 .. count; false when a record could not be read (the error in the
    // chart's Err), the codes read before it kept.
    bool load(vb::Archive<records::RecConto>& con, long count);
    long find(const std::string& code) const;

private:
    std::unordered_map<double, long> records_;
};

// The record of the account with the numeric value of `code` in a chart that no insert is
// shifting: the search runs under the lock of counters slot 6, which insertAccount holds for
// its whole shift (a search without it can miss an account that is moving up a record).
struct AccountSearch
{
    long record = 0;         // 0 when no account has the code
    bool failed = false;     // the slot could not be locked, or the chart read
    bool unreadable = false; // failed: it was the read
    std::string file;        // the file that failed
};
AccountSearch findAccountSettled(CountersFile& counters, vb::Archive<records::RecConto>& con,
                                 const std::string& code);

// The first free account number in the ledger `group`/`ledger` among the `count` chart
// accounts, walking them in record order (code order, as insertAccount keeps it): the first
// gap after an account of the ledger, else one past the last (1 for an empty ledger). With
// every number taken the result passes 9999; the callers refuse it when they store.
long firstFreeAccount(vb::Archive<records::RecConto>& con, long count, long group, long ledger);

// The chart holds at most this many accounts: the count of counters slot 6 is 16-bit.
inline constexpr long maxAccounts = 32767;

enum class AccountInsert {
    Created,
    Existed,   // an account with the same trimmed code is there: nothing written
    ChartFull, // the chart holds 32,767 accounts: nothing written
    Failed,    // the counters slot could not be locked or a record not read or written
};

struct AccountInsertResult
{
    AccountInsertResult() = default;
    AccountInsertResult(AccountInsert s, long p = 0, std::string f = {}, bool unread = false,
                        std::string notBack = {})
        : status(s), place(p), file(std::move(f)), unreadable(unread),
          notRestored(std::move(notBack))
    {
    }

    AccountInsert status = AccountInsert::Failed;
    long place = 0;            // the record of the new or existing account
    std::string file;          // the file that failed
    bool unreadable = false;   // Failed: `file` could not be read (else not locked or written)
    std::string notRestored{}; // a file that could not be put back as it was after the failure
    // The message for ChartFull and Failed, empty otherwise.
    std::string message() const;
    // The account is in the chart: created, or there already.
    bool inChart() const
    {
        return status == AccountInsert::Created || status == AccountInsert::Existed;
    }
};

// Adds `account` to the chart unless an account with the same trimmed code is there: at its
// place in code order (the first account whose ten-character code is greater, by character
// code; else one past the last), the later accounts moving up one record, and the count of
// counters slot 6 raised. The look-up, the count, the shift and the writes all happen under
// the slot's lock, so two programs adding accounts at once never interleave their shifts; the
// records that move are locked as well, so a posting that holds one of them is waited for, and
// they are read again under that lock, so that what the posting wrote moves with them. A
// record that cannot be read writes nothing; one that cannot be written puts back the records
// already moved and the count.
AccountInsertResult insertAccount(CountersFile& counters, vb::Archive<records::RecConto>& con,
                                  const records::RecConto& account);

enum class AccountRemoval {
    Removed,
    Moved,  // the record no longer holds the code the caller listed: nothing written
    Failed, // the counters slot or the records could not be locked, read or written
};

struct AccountRemovalResult
{
    AccountRemoval status = AccountRemoval::Failed;
    std::string file;          // the file that failed
    bool unreadable = false;   // Failed: `file` could not be read (else not locked or written)
    std::string notRestored{}; // a file that could not be put back as it was after the failure
    // The message for Failed, empty otherwise.
    std::string message() const;
};

// Removes the account at record `place`, which must still hold an account whose code has the
// numeric value of `code` (another program's insert may have moved it since it was listed):
// the later accounts move down one record and the count of counters slot 6 falls by one; the
// record past the new count stays as it was. Under the slot's lock, as insertAccount, with
// the records that move locked and read again under that lock, so that what a posting wrote
// moves with them. A record that cannot be read writes nothing; one that cannot be written
// puts back the records already moved and the count.
AccountRemovalResult removeAccount(CountersFile& counters, vb::Archive<records::RecConto>& con,
                                   long place, const std::string& code);

// Makes sure the chart holds an account with the customer's code `contocliente`: when it is
// missing, inserts it (insertAccount) with the customer's name and record number. An
// existing account is never changed (Existed).
AccountInsertResult creacontocli(CountersFile& counters, vb::Archive<records::RecConto>& con,
                                 const records::RecCliente& customer, long numcli);

// The same for a supplier: the account with the supplier's code `contofornitore`, its name
// and its record number `numero` in the supplier archive.
AccountInsertResult creacontofor(CountersFile& counters, vb::Archive<records::RecConto>& con,
                                 const records::RecFornitore& supplier, long numero);

// The record of `ambrelo.mas` that names group `group` (ledger 0) or ledger `ledger` of it.
long nameRecord(int group, int ledger = 0);

enum class ChartNameWrite {
    Written,
    Taken,  // the position no longer holds what the caller showed: nothing written
    Failed, // the record could not be locked, read or written: the error is in the archive's Err
};

// Writes `nome` (cut or padded to 40 characters; blank clears the position) as the name of
// group `group` (ledger 0) or of ledger `ledger` of it, over the record read again under its
// lock. `invariata`, given the name the record holds then, tells whether the position is still
// as the caller showed it (free for a new name, the name shown for a change); when it is not,
// another program took or changed the position meanwhile and nothing is written. No
// `invariata` writes whatever the position holds.
ChartNameWrite
writeChartName(vb::Archive<records::RecMastro>& mas, int group, int ledger, const std::string& nome,
               const std::function<bool(const std::string& attuale)>& invariata = {});

enum class AccountChange {
    Changed,
    Moved,    // the record no longer holds the code the caller listed: nothing written
    Conflict, // another program changed the description or a progressive meanwhile
    Failed,   // the counters slot or the record could not be locked, read or written
};

struct AccountChangeResult
{
    AccountChange status = AccountChange::Failed;
    std::string file;        // the file that failed
    bool unreadable = false; // Failed: `file` could not be read (else not locked or written)
    // The message for Failed, empty otherwise.
    std::string message() const;
};

// Puts the description and the previous year's progressives of `edited` over the account at
// record `place`, which must still hold the code of `loaded` (the record as the caller read
// it): under the lock of counters slot 6, so that no insert or removal moves the record
// meanwhile, and through the record's own lock, its other fields (the progressives postings
// raise) staying as the file holds them.
AccountChangeResult changeAccount(CountersFile& counters, vb::Archive<records::RecConto>& con,
                                  long place, records::RecConto loaded, records::RecConto edited);

} // namespace amb::archives
