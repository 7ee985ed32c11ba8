/*
 * Looks up, inserts, removes and edits accounts held as fixed-length records whose number doubles
 * as their place in code order, with the number of accounts kept in a separate counters slot.
 * Lookups either scan for the first code of equal numeric value or halve over the trimmed codes
 * and fall back to that scan. The insert, the removal and the change run inside the callback of
 * counters.update on that slot, so they take turns, and each starts from a failure result that
 * stands if the callback never runs. Insert and removal then lock the records that move, write the
 * new count, shift the records, and on a failed write put back both.
 */
#include "common/archives/chart.h"

#include "common/archives/write_guard.h"

#include "platform/vb/codepage.h"
#include "platform/vb/lock.h"
#include "platform/vb/numbers.h"
#include "platform/vb/record_save.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <vector>

namespace amb::archives {

long findAccount(vb::Archive<records::RecConto>& con, long count, const std::string& code)
{
    // The flag is dropped here, so a failed read and a missing account both come back as 0;
    // callers that must tell them apart use the overload with readFailed.
    bool readFailed = false;
    return findAccount(con, count, code, readFailed);
}

long findAccount(vb::Archive<records::RecConto>& con, long count, const std::string& code,
                 bool& readFailed)
{
    readFailed = false;
    const double wanted = vb::val(code);
    // A code worth 0 is answered before any read, so it gives 0 with readFailed still false, even
    // on a chart that cannot be read.
    if (wanted == 0)
        return 0;
    // In runs, only the code read, as stored: a byte outside ASCII ends val's reading there as
    // its converted form would.
    long found = 0;
    const bool read =
        vb::scan(con, 1, count, [&](long i, vb::RecordBytes<records::RecConto> account) {
            // Codes are compared as numbers: a stored "0012" matches a wanted "12", since both
            // read as 12. Returning true goes on to the next record; returning false stops at the
            // first match, and that early stop is not counted as a failed read.
            if (vb::val(account.stored<&records::RecConto::codice>()) != wanted)
                return true;
            found = i;
            return false;
        });
    if (!read) {
        readFailed = true;
        return 0;
    }
    return found;
}

long findAccount(CountersFile& counters, vb::Archive<records::RecConto>& con,
                 const std::string& code, bool& readFailed)
{
    // An empty optional means the count itself could not be read. It must be reported as a
    // failure, because treating it as 0 would make each code look absent.
    const std::optional<long> count = slotCount(counters, records::CounterSlot::Conti);
    if (!count) {
        readFailed = true;
        return 0;
    }
    return findAccount(con, *count, code, readFailed);
}

AccountFound findAccountRecord(CountersFile& counters, vb::Archive<records::RecConto>& con,
                               const std::string& code)
{
    AccountFound out;
    bool failed = false;
    out.record = findAccount(counters, con, code, failed);
    // The search yields a record number alone, so the whole record is read in a second step. A
    // failure there turns a hit into Failed, and the record number is cleared below so that no
    // caller uses it beside an unread account.
    if (!failed && out.record != 0 && con.read(out.record, out.conto) == vb::ReadStatus::Failed)
        failed = true;
    if (failed) {
        out.record = 0;
        out.esito = Search::Failed;
    } else if (out.record != 0) {
        out.esito = Search::Found;
    }
    return out;
}

namespace {

// The halving search over accounts 1 .. count in code order for the trimmed `code`: the record
// found, 0 when it misses, -1 when `codeOf`(n), the trimmed code of record n, could not be read
// (it gives false then).
template <class CodeOf> long halvingSearch(long count, const std::string& code, CodeOf codeOf)
{
    const std::string key = vb::trim(code);
    // The range runs from low up to but not including high, which is why high starts one past the
    // last record. With 3 accounts the first probe is 1 + 3/2 = 2, and larger codes lead to 1 +
    // (4-2)/2 + 1 = 3.
    long low = 1, high = count + 1, previous = 0;
    std::string stored;
    while (count > 0) {
        const long mid = low + (high - low) / 2;
        // Neither bound skips past mid, so the range never empties; a probe that repeats is what
        // ends the loop. With low 3 and high 4, mid is 3 again and the code is missing. Record 0
        // does not exist, so the initial previous cannot match the first probe.
        if (mid == previous)
            break;
        previous = mid;
        if (!codeOf(mid, stored))
            return -1;
        if (stored == key)
            return mid;
        if (stored > key)
            high = mid;
        else
            low = mid;
    }
    return 0;
}

} // namespace

long searchAccount(vb::Archive<records::RecConto>& con, long count, const std::string& code,
                   bool& readFailed)
{
    readFailed = false;
    const long found = halvingSearch(count, code, [&](long n, std::string& stored) {
        records::RecConto account;
        if (con.read(n, account) == vb::ReadStatus::Failed)
            return false;
        stored = vb::trim(account.codice);
        return true;
    });
    // A failed read must not reach the fallback below: -1 is turned into readFailed and 0, the
    // form findAccount uses.
    if (found < 0) {
        readFailed = true;
        return 0;
    }
    // A miss in the halving search is not final, since it compares text and relies on order; the
    // scan compares numeric values and needs no order, at the cost of reading through the chart.
    return found > 0 ? found : findAccount(con, count, code, readFailed);
}

std::string AccountNames::operator()(const std::string& code)
{
    if (!loaded_ && !failed_) {
        // Set before the scan so that the chart is read once, whatever the outcome. A negative
        // count is taken as an empty chart, which also keeps the size given to reserve valid.
        loaded_ = true;
        const long n = std::max(count_, 0L);
        codes_.reserve(static_cast<size_t>(n));
        names_.reserve(static_cast<size_t>(n));
        failed_ = !vb::scan(con_, 1, n, [&](long i, vb::RecordBytes<records::RecConto> a) {
            const std::string stored = a.get<&records::RecConto::codice>();
            codes_.push_back(vb::trim(stored));
            names_.push_back(a.get<&records::RecConto::descrizione>());
            const double value = vb::val(stored);
            // Codes worth 0 are left out, and try_emplace keeps the lowest record when several
            // codes share a value, so the map answers as findAccount's scan does.
            if (value != 0)
                first_.try_emplace(value, i);
        });
    }
    // After a failed scan the vectors may hold just the first part of the chart; they are not
    // searched, so that a partial chart does not pass for a complete one.
    if (failed_)
        return {};
    const long at = search(code);
    return at > 0 ? names_[static_cast<size_t>(at - 1)] : std::string();
}

// searchAccount's halving search and then findAccount's, on the codes read.
long AccountNames::search(const std::string& code) const
{
    const long found =
        halvingSearch(static_cast<long>(codes_.size()), code, [&](long n, std::string& stored) {
            stored = codes_[static_cast<size_t>(n - 1)];
            return true;
        });
    if (found > 0)
        return found;
    const double wanted = vb::val(code);
    if (wanted == 0)
        return 0;
    const auto at = first_.find(wanted);
    return at == first_.end() ? 0 : at->second;
}

bool ChartCodes::load(vb::Archive<records::RecConto>& con, long count)
{
    // Cleared first so that a second load does not keep record numbers from an earlier chart,
    // which try_emplace would otherwise prefer over the new ones.
    records_.clear();
    // In runs of records, only the code read, as stored (as findAccount reads it).
    return vb::scan(con, 1, count, [&](long i, vb::RecordBytes<records::RecConto> account) {
        const double value = vb::val(account.stored<&records::RecConto::codice>());
        if (value != 0)
            records_.try_emplace(value, i); // the first of equal codes
    });
}

long ChartCodes::find(const std::string& code) const
{
    const double wanted = vb::val(code);
    if (wanted == 0)
        return 0;
    const auto at = records_.find(wanted);
    return at == records_.end() ? 0 : at->second;
}

AccountSearch findAccountSettled(CountersFile& counters, vb::Archive<records::RecConto>& con,
                                 const std::string& code)
{
    // Preset to a failure naming the counters file: this stands when update cannot lock the slot
    // and so never calls the function, which overwrites all four fields when it runs.
    AccountSearch out{0, true, false, counters.path()};
    (void)counters.update(records::CounterSlot::Conti, [&](records::RecContatore& slot) {
        bool readFailed = false;
        out.record = findAccount(con, slot.count, code, readFailed);
        out.failed = out.unreadable = readFailed;
        out.file = readFailed ? con.path() : std::string();
        return false; // nothing to write
    });
    return out;
}

long firstFreeAccount(vb::Archive<records::RecConto>& con, long count, long group, long ledger)
{
    long last = 0;
    for (long i = 1; i <= count; ++i) {
        const std::string code = con.get(i).codice;
        // The code is read by position: characters 1-2 are the group, 3-4 the ledger, 5-8 the
        // account number. For "01020003" these are 1, 2 and 3.
        if (static_cast<long>(vb::val(vb::mid(code, 1, 2))) != group ||
            static_cast<long>(vb::val(vb::mid(code, 3, 2))) != ledger)
            continue;
        const long a = static_cast<long>(vb::val(vb::mid(code, 5, 4)));
        // With numbers 1, 2 and 4 in the ledger, last is 2 when 4 arrives, and 4 > 3 returns 3.
        // Equal neighbours leave no gap. This relies on the ledger's accounts coming in ascending
        // order.
        if (a > last + 1)
            return last + 1;
        last = a;
    }
    return last + 1;
}

std::string AccountInsertResult::message() const
{
    switch (status) {
    case AccountInsert::ChartFull:
        return "L'archivio dei conti è pieno (32.767 conti): il conto non è stato creato";
    case AccountInsert::Failed:
        return std::string(unreadable ? "Impossibile leggere il file "
                                      : "Impossibile scrivere il file ") +
               file + ": il conto non è stato creato" +
               (notRestored.empty() ? std::string() : restoreFailedNote(notRestored));
    case AccountInsert::Created:
    case AccountInsert::Existed:
        break;
    }
    return {};
}

AccountInsertResult insertAccount(CountersFile& counters, vb::Archive<records::RecConto>& con,
                                  const records::RecConto& account)
{
    using records::CounterSlot;
    const std::string code = vb::trim(account.codice);
    // The order is decided on the padded ten characters in the Windows-1252 code page, byte by
    // byte, so both sides of the comparison below must be converted the same way.
    const std::string key = vb::toCp1252(vb::padRight(account.codice, 10));
    // Stays as it is when the slot cannot be locked.
    AccountInsertResult result{AccountInsert::Failed, 0, counters.path()};
    // The change writes the slot itself (the count first, as every reader expects it, and the
    // old count again when a record cannot be written) and always returns false, so that
    // update() writes nothing more.
    (void)counters.update(CounterSlot::Conti, [&](records::RecContatore& slot) {
        const records::RecContatore before = slot;
        const long n = slot.count;
        // The whole chart is kept in memory: it serves the duplicate check, the choice of the
        // place, the shift, and the restoring of records if a write fails.
        std::vector<records::RecConto> chart;
        for (long i = 1; i <= n; ++i) {
            chart.emplace_back();
            if (con.read(i, chart.back()) == vb::ReadStatus::Failed) {
                result = {AccountInsert::Failed, 0, con.path(), true};
                return false;
            }
            if (vb::trim(chart.back().codice) == code) {
                result = {AccountInsert::Existed, i, {}};
                return false;
            }
        }
        // Checked before anything is written; past this point n + 1 is at most 32,767 and fits the
        // 16-bit count.
        if (n >= maxAccounts) {
            result = {AccountInsert::ChartFull, 0, {}};
            return false;
        }
        // Stays one past the end when no code is greater. With "0101" and "0103" stored, "0102"
        // stops at record 2 and takes its place.
        long place = n + 1;
        for (long i = 1; i <= n; ++i)
            if (vb::toCp1252(vb::padRight(chart[static_cast<size_t>(i - 1)].codice, 10)) > key) {
                place = i;
                break;
            }
        // The records that move, and the new one: a posting holding one of them (it raises
        // that account's progressives) is waited for.
        const vb::FileLock moving(con.file(),
                                  static_cast<long long>(place - 1) * records::RecConto::length,
                                  static_cast<long long>(n + 2 - place) * records::RecConto::length);
        if (!moving.locked()) {
            result = {AccountInsert::Failed, 0, con.path()};
            return false;
        }
        // Read again under the lock: a posting may have raised their progressives since.
        for (long i = place; i <= n; ++i)
            if (con.read(i, chart[static_cast<size_t>(i - 1)]) == vb::ReadStatus::Failed) {
                result = {AccountInsert::Failed, 0, con.path(), true};
                return false;
            }
        slot.count = static_cast<int16_t>(n + 1);
        if (!counters.write(CounterSlot::Conti, slot)) {
            result = {AccountInsert::Failed, 0, counters.path()};
            return false;
        }
        // From the last down, so that every record is copied before it is overwritten.
        bool written = true;
        for (long i = n; i >= place && written; --i)
            written = con.put(i + 1, chart[static_cast<size_t>(i - 1)]);
        written = written && con.put(place, account);
        if (!written) {
            bool restored = true;
            // Rewrites the old records from memory. The put stands before `&& restored` so that it
            // is still tried for the remaining records after one fails. Record n + 1 may keep what
            // the shift wrote, but lies beyond the old count.
            for (long i = place; i <= n; ++i)
                restored = con.put(i, chart[static_cast<size_t>(i - 1)]) && restored;
            const bool recounted = counters.write(CounterSlot::Conti, before);
            // The file named as failed is the chart; the last field tells separately which file
            // could not be put back, the chart taking precedence over the counters, and stays
            // empty when both were.
            result = {AccountInsert::Failed, 0, con.path(), false,
                      !restored    ? con.path()
                      : !recounted ? counters.path()
                                   : std::string()};
            return false;
        }
        result = {AccountInsert::Created, place, {}};
        return false;
    });
    return result;
}

std::string AccountRemovalResult::message() const
{
    if (status != AccountRemoval::Failed)
        return {};
    return std::string(unreadable ? "Impossibile leggere il file "
                                  : "Impossibile scrivere il file ") +
           file + ": il conto non è stato eliminato" +
           (notRestored.empty() ? std::string() : restoreFailedNote(notRestored));
}

AccountRemovalResult removeAccount(CountersFile& counters, vb::Archive<records::RecConto>& con,
                                   long place, const std::string& code)
{
    using records::CounterSlot;
    AccountRemovalResult result{AccountRemoval::Failed, counters.path()};
    // As in insertAccount, the change writes the slot itself and returns false.
    (void)counters.update(CounterSlot::Conti, [&](records::RecContatore& slot) {
        const records::RecContatore before = slot;
        const long n = slot.count;
        // The place comes from an earlier listing, so it is checked against the count read under
        // the lock. A code worth 0 is refused too, as it would match a blank record.
        if (place < 1 || place > n || vb::val(code) == 0) {
            result = {AccountRemoval::Moved, {}};
            return false;
        }
        // The removed record and those that move down over it.
        const vb::FileLock moving(
            con.file(), static_cast<long long>(place - 1) * records::RecConto::length,
            static_cast<long long>(n + 1 - place) * records::RecConto::length);
        if (!moving.locked()) {
            result = {AccountRemoval::Failed, con.path()};
            return false;
        }
        // Index 0 holds record place, so record i sits at i - place. The range check above
        // guarantees at least one element for chart.front().
        std::vector<records::RecConto> chart(static_cast<size_t>(n + 1 - place));
        for (long i = place; i <= n; ++i)
            if (con.read(i, chart[static_cast<size_t>(i - place)]) == vb::ReadStatus::Failed) {
                result = {AccountRemoval::Failed, con.path(), true};
                return false;
            }
        // Compared after the reread under both locks, so the record cannot be shifted by another
        // insert or removal between this check and the writes.
        if (vb::val(chart.front().codice) != vb::val(code)) {
            result = {AccountRemoval::Moved, {}};
            return false;
        }
        slot.count = static_cast<int16_t>(n - 1);
        if (!counters.write(CounterSlot::Conti, slot)) {
            result = {AccountRemoval::Failed, counters.path()};
            return false;
        }
        bool written = true;
        // Going upwards, record i + 1 is copied into i before it is itself overwritten. Removing 3
        // of 5 writes 4 into 3 and 5 into 4; removing the last account writes no record, just the
        // lower count.
        for (long i = place; i < n && written; ++i)
            written = con.put(i, chart[static_cast<size_t>(i + 1 - place)]);
        if (!written) {
            bool restored = true;
            // Stops before n because the shift never writes record n, so that one still holds its
            // own account.
            for (long i = place; i < n; ++i)
                restored = con.put(i, chart[static_cast<size_t>(i - place)]) && restored;
            const bool recounted = counters.write(CounterSlot::Conti, before);
            result = {AccountRemoval::Failed, con.path(), false,
                      !restored    ? con.path()
                      : !recounted ? counters.path()
                                   : std::string()};
            return false;
        }
        result = {AccountRemoval::Removed, {}};
        return false;
    });
    return result;
}

AccountInsertResult creacontocli(CountersFile& counters, vb::Archive<records::RecConto>& con,
                                 const records::RecCliente& customer, long numcli)
{
    records::RecConto account;
    // Padded to the ten characters of a stored code; insertAccount does the duplicate check, so
    // calling this for a customer whose account is there writes nothing.
    account.codice = vb::padRight(customer.contocliente, 10);
    account.descrizione = customer.ragsoc1;
    account.cliente = static_cast<int16_t>(numcli);
    return insertAccount(counters, con, account);
}

AccountInsertResult creacontofor(CountersFile& counters, vb::Archive<records::RecConto>& con,
                                 const records::RecFornitore& supplier, long numero)
{
    records::RecConto account;
    account.codice = vb::padRight(supplier.contofornitore, 10);
    account.descrizione = supplier.nome;
    account.fornitore = static_cast<int16_t>(numero);
    return insertAccount(counters, con, account);
}

long nameRecord(int group, int ledger)
{
    // Groups take records 1 to 99 and the ledgers follow in blocks of 99: group 1 ledger 1 is
    // record 100, group 1 ledger 99 is 198, and group 2 ledger 1 is 199.
    return ledger == 0 ? group : 99L * group + ledger;
}

ChartNameWrite writeChartName(vb::Archive<records::RecMastro>& mas, int group, int ledger,
                              const std::string& nome,
                              const std::function<bool(const std::string& attuale)>& invariata)
{
    const long n = nameRecord(group, ledger);
    // Locked before the read and held until the function returns, so the name given to invariata
    // is still the one on file when the new name is written.
    const vb::FileLock lock = vb::lockRecord(mas, n);
    if (!lock.locked())
        return ChartNameWrite::Failed;
    records::RecMastro name;
    if (mas.read(n, name) == vb::ReadStatus::Failed)
        return ChartNameWrite::Failed;
    if (invariata && !invariata(name.nome))
        return ChartNameWrite::Taken;
    name.nome = nome;
    return mas.put(n, name) ? ChartNameWrite::Written : ChartNameWrite::Failed;
}

std::string AccountChangeResult::message() const
{
    if (status != AccountChange::Failed)
        return {};
    return std::string(unreadable ? "Impossibile leggere il file "
                                  : "Impossibile scrivere il file ") +
           file + ": il conto non è stato modificato";
}

AccountChangeResult changeAccount(CountersFile& counters, vb::Archive<records::RecConto>& con,
                                  long place, records::RecConto loaded, records::RecConto edited)
{
    AccountChangeResult result{AccountChange::Failed, counters.path()};
    (void)counters.update(records::CounterSlot::Conti, [&](records::RecContatore& slot) {
        records::RecConto now;
        // The bounds are checked against the count under the slot's lock, before the read, so a
        // place left over from a longer chart is reported as Moved.
        if (place < 1 || place > slot.count || vb::val(loaded.codice) == 0) {
            result = {AccountChange::Moved, {}};
            return false;
        }
        if (con.read(place, now) == vb::ReadStatus::Failed) {
            result = {AccountChange::Failed, con.path(), true};
            return false;
        }
        if (vb::val(now.codice) != vb::val(loaded.codice)) {
            result = {AccountChange::Moved, {}};
            return false;
        }
        // Only the three fields the chart program keeps; the code stays the file's.
        records::RecConto changed = loaded;
        // Starting from a copy of loaded, changed differs from it in these three fields at most,
        // so a code altered in edited has no effect.
        changed.descrizione = edited.descrizione;
        changed.dareprec = edited.dareprec;
        changed.avereprec = edited.avereprec;
        // Both the record as loaded and the changed one are passed on, so that a value altered by
        // another program since loading can be told apart from the caller's own edit and come back
        // as Conflict.
        switch (vb::saveRecord(con, place, loaded, changed)) {
        case vb::SaveStatus::Written:
            result = {AccountChange::Changed, {}};
            break;
        case vb::SaveStatus::Conflict:
            result = {AccountChange::Conflict, {}};
            break;
        case vb::SaveStatus::Failed:
            result = {AccountChange::Failed, con.path()};
            break;
        }
        return false; // the slot itself is not written
    });
    return result;
}

} // namespace amb::archives
