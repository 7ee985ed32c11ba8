// The posting keeps one invariant across registramovimento and the journal's readers: an
// entry counts in the journal only with every progressive it raises written, and never the
// other way round. The accounts the entry changes are locked first (in record order, so two
// postings never wait on each other crosswise) and read afresh, and each must still hold its
// row's code, since a new account shifts the chart under the record numbers a form found; then,
// under the lock of counters slot 13, the entry is written at count + 1, the progressives
// follow, and the count is raised last. A failed write puts back the accounts already written
// and leaves the count, so readers (who walk 1 to the count) see neither the entry nor its
// amounts. Every row changes its account by what the row says as stored (progressiveChange),
// so that taking an entry off again subtracts exactly what its posting added.

#include "common/payments/entry.h"

#include "common/archives/chart.h"
#include "common/archives/rows_file.h"
#include "common/printing/number_format.h"
#include "platform/vb/date.h"
#include "platform/vb/lock.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace amb::payments {

using archives::DefaultAccount;
using archives::PostingDescription;
using records::CounterSlot;
using records::RecConto;
using records::RecFattura;
using records::RecMovimento;

EntrySide entrySide(Side side)
{
    if (side == Side::Payments)
        return {PostingDescription::PagamentoFatturaRicevuta,
                PostingDescription::IncassoNotaCreditoRicevuta, DefaultAccount::IvaCreditoDifferita,
                false};
    return {PostingDescription::IncassoFatturaEmessa,
            PostingDescription::PagamentoNotaCreditoEmessa, DefaultAccount::IvaDebitoDifferita,
            true};
}

EntryTables EntryTables::load(const archives::CodeTables& tables, Side side)
{
    const EntrySide s = entrySide(side);
    EntryTables out;
    out.contocassa = tables.defaultAccount(DefaultAccount::Cassa);
    out.descrizioneFattura = tables.postingDescription(s.invoiceTemplate);
    out.descrizioneNotaCredito = tables.postingDescription(s.creditNoteTemplate);
    out.contoivadifferita = tables.defaultAccount(s.deferredVatAccount);
    for (int r = 1; r <= 30; ++r)
        out.contibanca[static_cast<size_t>(r)] = vb::left(tables.cell(9, r, 3), 8);
    return out;
}

// Only kind 1 is a credit note: a FatturaPA invoice (kind 7) posts as an invoice.
bool creditNoteDescription(Side, const RecFattura& invoice)
{
    return records::notaCredito(invoice);
}

bool creditNoteSides(Side, const RecFattura& invoice)
{
    return records::notaCredito(invoice);
}

std::string replaceFirst(const std::string& text, const std::string& token,
                         const std::string& value)
{
    long at = vb::instr(text, token);
    if (at <= 0)
        return text;
    return vb::left(text, at - 1) + value + vb::mid(text, at + vb::len(token));
}

std::string fillPlaceholders(const std::string& templ, const Placeholders& values)
{
    // One walk of the template: a value put in is never searched again, so a name holding
    // "$G" or "$P" stays as it is.
    const std::string text = vb::trim(templ);
    std::string out;
    std::array<bool, 4> done{};
    const char* const tokens = "DGNP";
    const std::array<const std::string*, 4> value = {&values.numero, &values.data, &values.nome,
                                                     &values.protocollo};
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '$' && i + 1 < text.size()) {
            const char* hit = std::strchr(tokens, text[i + 1]);
            if (hit != nullptr && *hit != '\0') {
                const auto k = static_cast<size_t>(hit - tokens);
                if (!done[k]) {
                    done[k] = true;
                    out += *value[k];
                    ++i;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

std::string fillTemplate(const std::string& templ, const RecFattura& invoice,
                         const std::string& nome)
{
    return fillPlaceholders(templ, {vb::trim(invoice.numero),
                                    vb::shownFromYmd(invoice.dataemissione), vb::trim(nome),
                                    vb::trim(vb::str(invoice.protocollo))});
}

std::string amountText(double amount)
{
    return vb::numberText(amount, vb::Precision::Double, '.', true);
}

double amountOf(const std::string& text)
{
    return archives::valvirgola(text);
}

EntryRow accountRow(const std::string& code)
{
    auto part = [&](long start, long width) {
        std::string p = vb::mid(code, start, width);
        return vb::trim(p).empty() ? std::string() : p;
    };
    EntryRow row;
    row.cn1 = part(1, 2);
    row.cn2 = part(3, 2);
    row.cn3 = part(5, 4);
    return row;
}

std::string cashOrBankAccount(const EntryTables& tables, const std::string& mezzo)
{
    if (mezzo.empty())
        return tables.contocassa;
    const double r = vb::val(vb::left(mezzo, 3));
    if (r < 1 || r > 30)
        return tables.contocassa;
    const std::string& bank = tables.contibanca[static_cast<size_t>(r)];
    return vb::val(bank) == 0 ? tables.contocassa : bank;
}

ProposedEntry proponimov(Side side, const EntryTables& tables, const RecFattura& invoice,
                         const Counterpart& counterpart, const CollectionBoxes& boxes,
                         const printing::Settings& settings)
{
    ProposedEntry out;
    out.data = boxes.dver[5];
    for (int k = 0; k < 5; ++k) {
        std::string t = vb::trim(boxes.dver[static_cast<size_t>(k)]);
        if (vb::len(t) > 9) {
            out.data = t;
            break;
        }
    }
    const std::string& templ = creditNoteDescription(side, invoice) ? tables.descrizioneNotaCredito
                                                                    : tables.descrizioneFattura;
    out.descrizione = vb::left(fillTemplate(templ, invoice, counterpart.nome), 40);

    double total = 0;
    for (const std::string& v : boxes.ver)
        total += amountOf(v);
    const bool cashInDebit =
        entrySide(side).cashInDebitForInvoice != creditNoteSides(side, invoice);
    // Row r takes `code` with `amount` in debit when `debit`, else in credit.
    auto put = [&](size_t r, const std::string& code, double amount, bool debit) {
        EntryRow row = accountRow(code);
        (debit ? row.dare : row.avere) = amountText(amount);
        out.rows[r] = row;
    };
    put(0, cashOrBankAccount(tables, boxes.mezzo), total, cashInDebit);
    put(1, counterpart.conto, total, !cashInDebit);
    if (vb::val(invoice.ivadifferita) == 1) {
        const double iva = printing::arrotimporto(settings, vb::val(boxes.tiva));
        put(2, tables.contoivadifferita, iva, cashInDebit);
        put(3, counterpart.contoiva, iva, !cashInDebit);
    }
    return out;
}

bool isCashRow(const std::string& rowCode, const std::string& contocassa, double dare, double avere)
{
    return rowCode == contocassa && (dare >= 1000 || avere >= 1000);
}

std::optional<RowSides> rowSides(double dare, double avere)
{
    if (dare != 0 && avere != 0)
        return std::nullopt;
    if (dare < 0)
        return RowSides{0, -dare};
    if (avere < 0)
        return RowSides{-avere, 0};
    return RowSides{dare, avere};
}

records::RigaMovimento journalRow(const std::string& code, const RowSides& sides)
{
    records::RigaMovimento riga;
    riga.conto = code;
    riga.importo = sides.dare + sides.avere;
    riga.segno =
        static_cast<int16_t>(sides.dare > 0 ? records::Segno::Dare : records::Segno::Avere);
    return riga;
}

RowSides progressiveChange(const records::RigaMovimento& riga)
{
    if (riga.segno == static_cast<int16_t>(records::Segno::Dare))
        return {riga.importo, 0};
    return {0, riga.importo};
}

std::string bothSidesRefusal(int r)
{
    return "Riga " + std::to_string(r + 1) +
           ": indicare l'importo in dare oppure in avere, non entrambi";
}

namespace {

// How often the accounts are looked for again when the chart keeps moving under a posting.
constexpr int findAttempts = 20;
// How often an entry is read again when another program rewrote it meanwhile.
constexpr int rewriteAttempts = 20;

// A change of one account's progressives, for the account with the code `code`. `account` is
// its record as last found (0: not yet looked for). A row being posted needs its account; a
// row being taken off whose account is gone has nothing to take off.
struct AccountDelta
{
    long account = 0;
    std::string code;
    double dare = 0;
    double avere = 0;
    bool required = true;
};

std::string goneAccountRefusal(const std::string& code)
{
    return "Il conto " + vb::trim(code) +
           " non è più nel piano dei conti: il movimento non è stato registrato";
}

bool sameCode(const std::string& a, const std::string& b)
{
    const double v = vb::val(a);
    return v != 0 && v == vb::val(b);
}

// The accounts an entry changes, locked in record order (so two postings never wait on each
// other crosswise), read afresh and changed in memory, then written back together; a failed
// write puts back the accounts already written.
class AccountChanges
{
public:
    // Finds, locks and reads the accounts of `deltas`. Under its lock every account must
    // still hold its code: one that another program's new account moved (or that lies past
    // the end of the chart) is found again by code and all are locked anew. Nullopt when the
    // accounts are held; else why not: a lock that fails or a chart that keeps moving
    // (Failed), a read that fails (ReadFailed), a required code no account has (Refused).
    std::optional<AppendResult> prepare(archives::CountersFile& tot, vb::Archive<RecConto>& con,
                                        std::vector<AccountDelta> deltas)
    {
        std::erase_if(deltas, [](const AccountDelta& d) { return d.dare == 0 && d.avere == 0; });
        if (deltas.empty())
            return std::nullopt;
        if (!con.isOpen())
            return AppendResult{AppendStatus::Failed, 0, con.path()};
        for (int attempt = 0; attempt < findAttempts; ++attempt) {
            // No record lock is held while searching: an insert holds the counters slot the
            // search waits for and waits for the records we would hold.
            locks_.clear();
            held_.clear();
            if (auto failed = find(tot, con, deltas))
                return failed;
            std::vector<long> numbers;
            for (const AccountDelta& d : deltas)
                if (d.account > 0)
                    numbers.push_back(d.account);
            std::sort(numbers.begin(), numbers.end());
            numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
            for (long n : numbers) {
                locks_.push_back(vb::lockRecord(con, n));
                if (!locks_.back().locked())
                    return AppendResult{AppendStatus::Failed, 0, con.path()};
            }
            for (long n : numbers) {
                RecConto account;
                if (con.read(n, account) == vb::ReadStatus::Failed)
                    return AppendResult{AppendStatus::ReadFailed, 0, con.path()};
                held_.push_back({n, account, account});
            }
            bool moved = false;
            for (AccountDelta& d : deltas)
                if (d.account > 0 && !sameCode(heldAt(d.account).before.codice, d.code)) {
                    d.account = 0;
                    moved = true;
                }
            if (moved)
                continue;
            for (const AccountDelta& d : deltas)
                if (d.account > 0) {
                    Held& h = heldAt(d.account);
                    h.after.progdare += d.dare;
                    h.after.progavere += d.avere;
                }
            return std::nullopt;
        }
        locks_.clear();
        held_.clear();
        return AppendResult{AppendStatus::Failed, 0, con.path()};
    }

    bool write(vb::Archive<RecConto>& con, std::string& failedFile)
    {
        for (size_t i = 0; i < held_.size(); ++i) {
            if (con.put(held_[i].number, held_[i].after))
                continue;
            // Best effort: the accounts written so far get their progressives back, and so
            // does the one that failed, which may have been written in part.
            restore(con, i);
            failedFile = con.path();
            return false;
        }
        return true;
    }

    // Puts back accounts 0 .. last of the ones held; one that cannot be put back leaves the
    // chart's file in notRestored().
    void restore(vb::Archive<RecConto>& con, size_t last)
    {
        for (size_t k = 0; k <= last && k < held_.size(); ++k)
            if (!con.put(held_[k].number, held_[k].before))
                notRestored_ = con.path();
    }
    void restoreAll(vb::Archive<RecConto>& con) { restore(con, held_.size()); }
    const std::string& notRestored() const { return notRestored_; }

private:
    struct Held
    {
        long number;
        RecConto before;
        RecConto after;
    };

    Held& heldAt(long number)
    {
        return *std::find_if(held_.begin(), held_.end(),
                             [&](const Held& h) { return h.number == number; });
    }

    // Looks up by code the accounts not found yet, in a chart no insert is shifting: a
    // required one that no account has is refused; one that is not required is dropped.
    static std::optional<AppendResult> find(archives::CountersFile& tot, vb::Archive<RecConto>& con,
                                            std::vector<AccountDelta>& deltas)
    {
        for (AccountDelta& d : deltas) {
            if (d.account != 0)
                continue;
            const archives::AccountSearch found = archives::findAccountSettled(tot, con, d.code);
            if (found.failed)
                return AppendResult{found.unreadable ? AppendStatus::ReadFailed
                                                     : AppendStatus::Failed,
                                    0, found.file};
            d.account = found.record;
            if (d.account == 0 && d.required)
                return AppendResult{AppendStatus::Refused, 0, {}, goneAccountRefusal(d.code)};
            if (d.account == 0)
                d.account = -1;
        }
        return std::nullopt;
    }

    std::vector<vb::FileLock> locks_;
    std::vector<Held> held_;
    std::string notRestored_;
};

// What the rows of an entry in force add to the accounts that hold their codes, each row by
// what it says as stored (progressiveChange); a code that no account holds moves nothing. An
// annulled entry adds nothing.
std::vector<AccountDelta> rowsOn(const RecMovimento& entry)
{
    std::vector<AccountDelta> deltas;
    if (!records::movimentoInVigore(entry))
        return deltas;
    for (int k = 1; k <= records::righeMovimento; ++k) {
        const records::RigaMovimento riga = entry.riga(k);
        const RowSides added = progressiveChange(riga);
        deltas.push_back({0, riga.conto, added.dare, added.avere, false});
    }
    return deltas;
}

// What taking an entry's rows off their accounts changes: what their posting added.
void takeOff(const RecMovimento& entry, std::vector<AccountDelta>& deltas)
{
    for (AccountDelta d : rowsOn(entry)) {
        d.dare = -d.dare;
        d.avere = -d.avere;
        deltas.push_back(std::move(d));
    }
}

// Appends `entry` with the progressives `deltas` change: the accounts are locked and read
// first, then written with the entry under the lock of counters slot 13, all or none.
AppendResult appendWithAccounts(archives::CountersFile& tot, vb::Archive<RecConto>& con,
                                vb::Archive<RecMovimento>& gio, const RecMovimento& entry,
                                const std::vector<AccountDelta>& deltas)
{
    AccountChanges accounts;
    if (auto failed = accounts.prepare(tot, con, deltas))
        return *failed;
    bool accountsWritten = false;
    AppendResult result = appendJournalEntry(tot, gio, entry, [&](long, std::string& failed) {
        accountsWritten = accounts.write(con, failed);
        return accountsWritten;
    });
    // Written with the entry, and the counters slot then not written back: the entry is not
    // in the journal, so its amounts leave the accounts again (still held under their locks).
    // The entry past the count stays: the slot's lock is gone, and the next append writes there.
    if (!result && accountsWritten)
        accounts.restoreAll(con);
    result.notRestored = accounts.notRestored();
    return result;
}

// A failed write of `file`, naming the file the entry or an account could not be put back in.
AppendResult failure(const std::string& file, const std::string& entryNotRestored,
                     const AccountChanges& accounts)
{
    AppendResult result{AppendStatus::Failed, 0, file};
    result.notRestored = entryNotRestored.empty() ? accounts.notRestored() : entryNotRestored;
    return result;
}

// Whether an entry is in force: not annulled and, when `link` is not 0, carrying it.
bool inForce(const RecMovimento& entry, double link)
{
    return records::movimentoInVigore(entry) && (link == 0 || entry.collegamento == link);
}

// What an entry rewritten in place becomes: the record to write and what it adds to the
// accounts, or the result that refuses the rewriting (nothing written).
struct Rewritten
{
    RecMovimento entry;
    std::vector<AccountDelta> added;
};
using Rewrite = std::function<std::variant<Rewritten, AppendResult>(const RecMovimento&)>;

// Rewrites entry `numero` while it is in force: `rewrite` makes the new record from the
// earlier one, whose rows come off their accounts while the new record's `added` go on. The
// entry is read, its accounts are locked, and then under the lock of counters slot 13 it is
// read again: when another program changed it meanwhile all starts again, when it is no
// longer in force nothing is written. Then the entry is written, the accounts follow and
// `mark` changes the slot; everything is put back when a write fails.
AppendResult rewriteEntry(archives::CountersFile& tot, vb::Archive<RecConto>& con,
                          vb::Archive<RecMovimento>& gio, long numero, double link,
                          const Rewrite& rewrite,
                          const std::function<void(records::RecContatore&)>& mark)
{
    if (numero <= 0)
        return {AppendStatus::Failed, 0, gio.path()};
    for (int attempt = 0; attempt < rewriteAttempts; ++attempt) {
        RecMovimento earlier;
        const vb::ReadStatus read = gio.read(numero, earlier);
        if (read == vb::ReadStatus::Failed)
            return {AppendStatus::ReadFailed, 0, gio.path()};
        if (read == vb::ReadStatus::PastEnd || !inForce(earlier, link))
            return {AppendStatus::NotInForce, numero, {}};
        auto made = rewrite(earlier);
        if (auto* refused = std::get_if<AppendResult>(&made))
            return *refused;
        Rewritten& rewritten = std::get<Rewritten>(made);
        std::vector<AccountDelta> deltas;
        takeOff(earlier, deltas);
        deltas.insert(deltas.end(), rewritten.added.begin(), rewritten.added.end());
        AccountChanges accounts;
        if (auto failed = accounts.prepare(tot, con, deltas))
            return *failed;
        const RecMovimento& entry = rewritten.entry;

        enum class Outcome { NotReached, Changed, NotInForce, ReadFailed, WriteFailed, Written };
        Outcome outcome = Outcome::NotReached;
        std::string failedFile;
        std::string notRestored;
        // Puts the entry back as it was read; one that cannot be put back is said.
        const auto putBack = [&] {
            if (!gio.put(numero, earlier))
                notRestored = gio.path();
        };
        const bool ok =
            tot.update(CounterSlot::MovimentiContabili, [&](records::RecContatore& slot) {
                RecMovimento now;
                const vb::ReadStatus again = gio.read(numero, now);
                if (again == vb::ReadStatus::Failed) {
                    outcome = Outcome::ReadFailed;
                    return false;
                }
                if (again == vb::ReadStatus::PastEnd || !inForce(now, link)) {
                    outcome = Outcome::NotInForce;
                    return false;
                }
                if (vb::encodeRecord(now) != vb::encodeRecord(earlier)) {
                    outcome = Outcome::Changed;
                    return false;
                }
                // The entry first: a journal reader never sees progressives its entry does
                // not hold.
                if (!gio.put(numero, entry)) {
                    failedFile = gio.path();
                    putBack();
                    outcome = Outcome::WriteFailed;
                    return false;
                }
                if (!accounts.write(con, failedFile)) {
                    putBack();
                    outcome = Outcome::WriteFailed;
                    return false;
                }
                mark(slot);
                outcome = Outcome::Written;
                return true;
            });
        switch (outcome) {
        case Outcome::Changed:
            continue;
        case Outcome::NotInForce:
            return {AppendStatus::NotInForce, numero, {}};
        case Outcome::ReadFailed:
            return {AppendStatus::ReadFailed, 0, gio.path()};
        case Outcome::Written:
            if (ok)
                return {AppendStatus::Appended, numero, {}};
            // The counters slot could not be written back: nothing of it counts.
            putBack();
            accounts.restoreAll(con);
            return failure(tot.path(), notRestored, accounts);
        case Outcome::NotReached:
            return {AppendStatus::Failed, 0, tot.path()};
        case Outcome::WriteFailed:
            break;
        }
        return failure(failedFile.empty() ? tot.path() : failedFile, notRestored, accounts);
    }
    // Rewritten by others every time it was read.
    return {AppendStatus::Failed, 0, gio.path()};
}

} // namespace

EntryKind issuedInvoiceEntry(double marcatempo, long replace)
{
    return invoiceEntry(marcatempo, replace, "1");
}

EntryKind receivedInvoiceEntry(double marcatempo, long replace)
{
    return invoiceEntry(marcatempo, replace, "2");
}

EntryKind invoiceEntry(double marcatempo, long replace, const std::string& origine)
{
    EntryKind kind;
    kind.tipo = static_cast<int16_t>(records::TipoMovimentoContabile::Ordinario);
    kind.collegamento = marcatempo;
    kind.tipofattura = origine;
    kind.blankRowsWithoutAccount = true;
    kind.replace = replace;
    return kind;
}

EntryKind invoiceEntryOver(archives::CountersFile& tot, vb::Archive<RecMovimento>& gio,
                           double marcatempo, const std::string& origine, bool replacing)
{
    const FoundEntry earlier =
        replacing ? findInvoiceEntry(tot, gio, marcatempo, origine) : FoundEntry{};
    EntryKind kind = invoiceEntry(marcatempo, earlier.numero, origine);
    kind.unreadable = earlier.unreadable;
    return kind;
}

AppendResult registramovimento(archives::CountersFile& tot, vb::Archive<RecConto>& con,
                                vb::Archive<RecMovimento>& gio, RecMovimento& working,
                                const PostingHeader& header,
                                const std::array<PostingRow, entryRows>& rows)
{
    return registramovimento(tot, con, gio, working, header, rows, EntryKind{});
}

AppendResult registramovimento(archives::CountersFile& tot, vb::Archive<RecConto>& con,
                                vb::Archive<RecMovimento>& gio, RecMovimento& working,
                                const PostingHeader& header,
                                const std::array<PostingRow, entryRows>& rows,
                                const EntryKind& kind)
{
    if (!kind.unreadable.empty())
        return {AppendStatus::ReadFailed, 0, kind.unreadable};
    for (int r = 0; r < entryRows; ++r) {
        const PostingRow& row = rows[static_cast<size_t>(r)];
        if (row.account > 0 && !rowSides(row.dare, row.avere))
            return {AppendStatus::Refused, 0, {}, bothSidesRefusal(r)};
    }
    if (kind.replace <= 0 &&
        tot.read(CounterSlot::MovimentiContabili).count >= maxJournalEntries)
        return {AppendStatus::JournalFull, 0, {}};

    working.data = vb::ymdFromShown(header.data);
    working.descrizione = header.descrizione;
    working.documento = header.documento;
    working.tipo = kind.tipo;
    working.annullato = 0;
    working.collegamento = kind.collegamento;
    working.tipofattura = kind.tipofattura;
    std::vector<AccountDelta> deltas;
    for (int r = 0; r < entryRows; ++r) {
        const PostingRow& row = rows[static_cast<size_t>(r)];
        if (row.account <= 0) {
            if (kind.blankRowsWithoutAccount)
                working.setRiga(r + 1, records::RigaMovimento{});
            continue;
        }
        const records::RigaMovimento riga = journalRow(row.codice, *rowSides(row.dare, row.avere));
        working.setRiga(r + 1, riga);
        const RowSides change = progressiveChange(riga);
        deltas.push_back({row.account, row.codice, change.dare, change.avere, true});
    }

    if (kind.replace > 0) {
        const RecMovimento entry = working;
        // The journal needs sorting again only when the entry's date changed.
        bool dateChanged = false;
        return rewriteEntry(
            tot, con, gio, kind.replace, kind.collegamento,
            [&](const RecMovimento& earlier) -> std::variant<Rewritten, AppendResult> {
                dateChanged = earlier.data != entry.data;
                return Rewritten{entry, deltas};
            },
            [&](records::RecContatore& slot) {
                if (dateChanged)
                    slot.changed = 1;
            });
    }
    return appendWithAccounts(tot, con, gio, working, deltas);
}

AppendResult postEntry(archives::CountersFile& tot, vb::Archive<RecConto>& con,
                       vb::Archive<RecMovimento>& gio, const RecMovimento& entry)
{
    return appendWithAccounts(tot, con, gio, entry, rowsOn(entry));
}

AppendResult repostEntry(archives::CountersFile& tot, vb::Archive<RecConto>& con,
                         vb::Archive<RecMovimento>& gio, long numero, const EntryRewrite& rewrite)
{
    return rewriteEntry(
        tot, con, gio, numero, 0,
        [&](const RecMovimento& earlier) -> std::variant<Rewritten, AppendResult> {
            auto made = rewrite(earlier);
            if (auto* refused = std::get_if<AppendResult>(&made))
                return *refused;
            const RecMovimento& entry = std::get<RecMovimento>(made);
            return Rewritten{entry, rowsOn(entry)};
        },
        [](records::RecContatore&) {});
}

AppendResult annullamovimento(archives::CountersFile& tot, vb::Archive<RecConto>& con,
                              vb::Archive<RecMovimento>& gio, long numero, double collegamento,
                              Annulment form)
{
    const bool blank = form == Annulment::Blanked;
    return rewriteEntry(
        tot, con, gio, numero, collegamento,
        [blank](const RecMovimento& earlier) -> std::variant<Rewritten, AppendResult> {
            RecMovimento annulled = earlier;
            annulled.annullato = 1;
            if (blank) {
                annulled.descrizione = records::movimentoAnnullato;
                annulled.documento.clear();
                for (int k = 1; k <= records::righeMovimento; ++k)
                    annulled.setRiga(k, records::RigaMovimento{});
            }
            return Rewritten{annulled, {}};
        },
        [blank](records::RecContatore& slot) {
            slot.deleted = 1;
            if (blank)
                slot.changed = 1;
        });
}

double sbilancio(const std::array<PostingRow, entryRows>& rows)
{
    double dare = 0, avere = 0;
    for (const PostingRow& r : rows) {
        dare += r.dare;
        avere += r.avere;
    }
    return dare - avere;
}

bool inPareggio(const std::array<PostingRow, entryRows>& rows)
{
    return std::round(sbilancio(rows) * 100) == 0;
}

long trovaconto(archives::CountersFile& tot, vb::Archive<RecConto>& con, const std::string& code,
                bool& illeggibile)
{
    return archives::findAccount(tot, con, code, illeggibile);
}

bool stornoconto(archives::CountersFile& tot, vb::Archive<RecConto>& con, const std::string& code,
                 int side, double amount)
{
    AccountChanges account;
    const AccountDelta delta{0, code, side == 0 ? -amount : 0, side == 0 ? 0 : -amount, false};
    std::string failedFile;
    return !account.prepare(tot, con, {delta}) && account.write(con, failedFile);
}

} // namespace amb::payments
