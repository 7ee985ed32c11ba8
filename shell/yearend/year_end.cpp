#include "shell/yearend/year_end.h"

#include "common/archives/chart.h"
#include "common/printing/number_format.h"
#include "common/printing/settings.h"
#include "platform/vb/ascii.h"
#include "platform/vb/codepage.h"
#include "platform/vb/date.h"
#include "platform/vb/lock.h"
#include "platform/vb/numbers.h"
#include "platform/vb/record_save.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>

namespace amb::yearend {

using records::CounterSlot;
using records::RecConto;
using records::RecMovimento;

namespace {

// The file an archive's failure names; the error is looked at.
template <class R> std::string fileOf(vb::Archive<R>& archive)
{
    const std::string& recorded = archive.file().err().file();
    return recorded.empty() ? archive.file().path() : recorded;
}

std::string cannotRead(const std::string& file)
{
    return "Non è stato possibile leggere il file " + file;
}

// A count of the counters file that could not be read, said; the error is looked at.
std::string countUnread(archives::CountersFile& tot)
{
    const std::string& recorded = tot.err().file();
    return cannotRead(recorded.empty() ? tot.path() : recorded);
}

std::string cannotWrite(const std::string& file)
{
    return "Non è stato possibile scrivere il file " + file;
}

// What a stop after some entries says besides the file: how many of them are in the journal.
std::string stoppedAfter(const payments::AppendResult& result, long written, size_t total)
{
    return result.message("la registrazione si è interrotta dopo " + std::to_string(written) +
                          " movimenti registrati su " + std::to_string(total));
}

// A stored date "yyyymmdd" as the windows show it.
std::string shownDate(const std::string& ymd)
{
    return vb::mid(ymd, 7, 2) + "/" + vb::mid(ymd, 5, 2) + "/" + vb::mid(ymd, 1, 4);
}

bool sameAccount(const std::string& a, const std::string& b)
{
    const double v = vb::val(a);
    return v > 0 && v == vb::val(b);
}

// A code as stored read as text: the bytes themselves when they are plain ASCII, else
// converted into `buffer`.
std::string_view textOf(std::string_view stored, std::string& buffer)
{
    if (vb::isAscii(stored))
        return stored;
    buffer = vb::fromCp1252(stored);
    return buffer;
}

// An entry's date as its decoding gives it: the stored bytes themselves when they are whole and
// plain ASCII (their own conversion), else decoded into `m.data`.
std::string_view dateOf(const vb::RecordBytes<RecMovimento>& bytes, RecMovimento& m)
{
    const std::string_view stored = bytes.stored<&RecMovimento::data>();
    constexpr std::size_t width = vb::RecordBytes<RecMovimento>::storedSize<&RecMovimento::data>();
    // The eight bytes of "yyyymmdd" tested as one word.
    static_assert(width == sizeof(std::uint64_t));
    std::uint64_t word = 0x8080808080808080ull;
    if (stored.size() == width)
        std::memcpy(&word, stored.data(), width);
    if ((word & 0x8080808080808080ull) == 0)
        return stored;
    bytes.into<&RecMovimento::data>(m);
    return m.data;
}

// Entries 1 .. `entries` of the journal in runs, each given to `each(long, const RecMovimento&)`
// decoded only in what the year-end reads of it (date, kind, flag and rows), until `each`
// returns false. False when the journal could not be read; an entry past the end of the file
// comes as an empty one.
template <class F> bool eachEntry(vb::Archive<RecMovimento>& gio, long entries, F&& each)
{
    RecMovimento m;
    return vb::scan(gio, 1, entries, [&](long j, vb::RecordBytes<RecMovimento> bytes) {
        bytes.into<&RecMovimento::data, &RecMovimento::tipo, &RecMovimento::annullato,
                   &RecMovimento::segno1, &RecMovimento::conto1, &RecMovimento::importo1,
                   &RecMovimento::segno2, &RecMovimento::conto2, &RecMovimento::importo2,
                   &RecMovimento::segno3, &RecMovimento::conto3, &RecMovimento::importo3,
                   &RecMovimento::segno4, &RecMovimento::conto4, &RecMovimento::importo4,
                   &RecMovimento::segno5, &RecMovimento::conto5, &RecMovimento::importo5,
                   &RecMovimento::segno6, &RecMovimento::conto6, &RecMovimento::importo6,
                   &RecMovimento::segno7, &RecMovimento::conto7, &RecMovimento::importo7,
                   &RecMovimento::segno8, &RecMovimento::conto8, &RecMovimento::importo8,
                   &RecMovimento::segno9, &RecMovimento::conto9, &RecMovimento::importo9,
                   &RecMovimento::segno10, &RecMovimento::conto10, &RecMovimento::importo10>(m);
        return each(j, std::as_const(m));
    });
}

// Whether `m` is a year-end entry of its year already in force: of origin `tipo`, dated in
// the year of `dateYmd`, between the year-end account `code` and another account for which
// `paired` holds.
bool yearEndEntry(const RecMovimento& m, records::TipoMovimentoContabile tipo,
                  const std::string& code, const std::string& dateYmd,
                  bool (*paired)(Mode, std::string_view), Mode mode)
{
    if (!records::movimentoInVigore(m) || m.tipo != static_cast<int16_t>(tipo) ||
        vb::left(m.data, 4) != vb::left(dateYmd, 4))
        return false;
    bool onCode = false;
    bool onPaired = false;
    for (int k = 1; k <= records::righeMovimento; ++k) {
        const std::string account = m.riga(k).conto;
        if (!(vb::val(account) > 0))
            continue;
        if (sameAccount(account, code))
            onCode = true;
        else if (paired(mode, account))
            onPaired = true;
    }
    return onCode && onPaired;
}

// The first refusal `refusal` makes of a journal entry (empty: none), a failed read said,
// else empty.
std::string firstRefusal(archives::CountersFile& tot, vb::Archive<RecMovimento>& gio,
                         const std::function<std::string(const RecMovimento&, long)>& refusal)
{
    const std::optional<long> entries = archives::slotCount(tot, CounterSlot::MovimentiContabili);
    if (!entries)
        return countUnread(tot);
    for (long j = 1; j <= *entries; ++j) {
        RecMovimento m;
        if (gio.read(j, m) == vb::ReadStatus::Failed)
            return cannotRead(fileOf(gio));
        std::string refused = refusal(m, j);
        if (!refused.empty())
            return refused;
    }
    return {};
}

long long cents(double amount)
{
    return std::llround(amount * 100);
}

// A description as an entry stores it (its first 40 characters), without its blanks and case.
std::string describedAs(std::string_view text)
{
    return vb::ucase(vb::trim(vb::fromCp1252(vb::toCp1252(text).substr(0, 40))));
}

// The two rows of an opening entry as the opening writes it: in force, ordinary, of no
// invoice (no link, no invoice kind), two rows of one amount on the two sides, each on an
// account, and described as `described` (describedAs) or with a row on `openingCode`, the
// opening account (an opening made once under another description is one all the same);
// else none.
std::vector<records::RigaMovimento> openingRows(const RecMovimento& m, const std::string& described,
                                                const std::string& openingCode)
{
    const std::string kind = vb::trim(m.tipofattura);
    if (!records::movimentoInVigore(m) ||
        m.tipo != static_cast<int16_t>(records::TipoMovimentoContabile::Ordinario) ||
        m.collegamento != 0 || (!kind.empty() && kind != "0"))
        return {};
    std::vector<records::RigaMovimento> rows;
    for (int k = 1; k <= records::righeMovimento; ++k)
        if (m.riga(k).importo != 0)
            rows.push_back(m.riga(k));
    if (rows.size() != 2 || cents(rows[0].importo) != cents(rows[1].importo) ||
        (rows[0].segno == 0) == (rows[1].segno == 0) || !(vb::val(rows[0].conto) > 0) ||
        !(vb::val(rows[1].conto) > 0))
        return {};
    if (describedAs(m.descrizione) != described && !sameAccount(rows[0].conto, openingCode) &&
        !sameAccount(rows[1].conto, openingCode))
        return {};
    return rows;
}

// Whether two lists of lines close the same accounts by the same amounts, in one order.
bool sameLines(const std::vector<YearEndLine>& a, const std::vector<YearEndLine>& b)
{
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(), [](const YearEndLine& x, const YearEndLine& y) {
            return vb::val(x.codice) == vb::val(y.codice) && cents(x.saldo) == cents(y.saldo);
        });
}

// The company's year-end lock: one byte of the journal file far past its last possible record
// (no record lock reaches it), taken by every closing and opening from its check to its last
// entry. Whole-file locks of the journal exclude it too.
constexpr long long yearEndLockOffset = 1LL << 40;

// Runs `post` holding the year-end lock; when another desk holds it nothing is posted.
Posting underYearEndLock(vb::Archive<RecMovimento>& gio, const std::function<Posting()>& post)
{
    const vb::FileLock lock(gio.file(), yearEndLockOffset, 1);
    if (!lock.locked()) {
        Posting refused;
        refused.failure =
            gio.file().err().code() == vb::ErrorCode::PermissionDenied
                ? "Un'altra postazione sta registrando la chiusura o l'apertura dei conti di "
                  "questa azienda: non è stato registrato nulla. Riprovare quando avrà terminato"
                : cannotWrite(fileOf(gio)) + ": non è stato registrato nulla";
        gio.file().err().dismiss("the refusal says it");
        return refused;
    }
    return post();
}

// Whether a row of `m` is on an account of the class other than `code`.
bool touchesClass(const RecMovimento& m, Mode mode, const std::string& code)
{
    for (int k = 1; k <= records::righeMovimento; ++k) {
        const std::string account = m.riga(k).conto;
        if (vb::val(account) > 0 && !sameAccount(account, code) && inClass(mode, account))
            return true;
    }
    return false;
}

// `code` empty: closed into an account other than the one chosen.
std::string closedRefusal(Mode mode, const std::string& code, const std::string& dateYmd, long n)
{
    return std::string("I conti ") + (mode == Mode::BalanceSheet ? "patrimoniali" : "economici") +
           " sono già stati chiusi" + (code.empty() ? "" : " nel conto " + contomostrato(code)) +
           " il " + shownDate(dateYmd) + " (movimento n. " + std::to_string(n) +
           "): la chiusura non è stata ripetuta. Per rifarla annullare prima le registrazioni "
           "di chiusura";
}

std::string openedRefusal(const std::string& code, const std::string& dateYmd, long n)
{
    return "I conti sono già stati aperti nel conto " + contomostrato(code) + " il " +
           shownDate(dateYmd) + " (movimento n. " + std::to_string(n) +
           "): l'apertura non è stata ripetuta. Per rifarla annullare prima le registrazioni "
           "di apertura";
}

// Puts `change` into the account with the numeric value of `code`, expected at record
// `record`: under the record's lock it must still hold the code, else (another program's new
// account moved it) it is found again by its code. Empty when written, else why not.
std::string updateAccount(archives::CountersFile& tot, vb::Archive<RecConto>& con, long record,
                          const std::string& code, const std::function<void(RecConto&)>& change)
{
    constexpr int attempts = 5;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (record > 0) {
            bool moved = false;
            const bool put = vb::updateRecord(con, record, [&](RecConto& a) {
                if (!sameAccount(a.codice, code)) {
                    moved = true;
                    return false;
                }
                change(a);
                return true;
            });
            if (put)
                return {};
            if (!moved)
                return cannotWrite(fileOf(con));
        }
        const archives::AccountSearch found = archives::findAccountSettled(tot, con, code);
        if (found.failed)
            return found.unreadable ? cannotRead(found.file) : cannotWrite(found.file);
        if (found.record == 0)
            return "Il conto " + contomostrato(code) + " non è più nel piano dei conti";
        record = found.record;
    }
    return cannotWrite(fileOf(con));
}

// The refusal of a journal that cannot take `needed` entries more, else empty.
std::string roomFor(archives::CountersFile& tot, size_t needed)
{
    const std::optional<long> entries = archives::slotCount(tot, CounterSlot::MovimentiContabili);
    if (!entries)
        return countUnread(tot);
    const long free = payments::maxJournalEntries - *entries;
    const long wanted = static_cast<long>(needed);
    return wanted > free ? journalTooSmall(wanted, free) : std::string();
}

// The entry of `line` against the year-end account: `yearEndInDebit` puts the year-end
// account in row 1 on the debit side, else the line's account.
Posting postEntries(archives::CountersFile& tot, vb::Archive<RecConto>& con,
                    vb::Archive<RecMovimento>& gio, long yearEndAccount,
                    const std::string& yearEndCode, const std::vector<YearEndLine>& lines,
                    const payments::PostingHeader& header, records::TipoMovimentoContabile tipo,
                    bool closing, const std::function<std::string(const YearEndLine&)>& after,
                    const std::function<void()>& yield)
{
    Posting posting;
    posting.failure = roomFor(tot, lines.size());
    if (!posting.failure.empty())
        return posting;
    payments::EntryKind kind;
    kind.tipo = static_cast<int16_t>(tipo);
    kind.tipofattura = "0";
    kind.blankRowsWithoutAccount = true;
    const std::string code8 = vb::left(yearEndCode, 8);
    for (const YearEndLine& line : lines) {
        if (yield)
            yield();
        const double amount = std::abs(line.saldo);
        // A debit balance is closed in credit and opened in debit.
        const bool accountInDebit = (line.saldo > 0) != closing;
        const payments::PostingRow account{line.account, vb::left(line.codice, 8),
                                           accountInDebit ? amount : 0,
                                           accountInDebit ? 0 : amount};
        const payments::PostingRow yearEnd{yearEndAccount, code8, accountInDebit ? 0 : amount,
                                           accountInDebit ? amount : 0};
        std::array<payments::PostingRow, payments::entryRows> rows{};
        rows[0] = accountInDebit ? account : yearEnd;
        rows[1] = accountInDebit ? yearEnd : account;
        RecMovimento working;
        // The unused bytes after the movement kind are stored as zeros.
        working.riservato263 = std::string(31, '\0');
        const payments::AppendResult result =
            payments::registramovimento(tot, con, gio, working, header, rows, kind);
        if (!result) {
            posting.failure = stoppedAfter(result, posting.written, lines.size());
            return posting;
        }
        ++posting.written;
        if (after) {
            const std::string failed = after(line);
            if (!failed.empty()) {
                posting.failure = failed + ": la registrazione si è interrotta dopo " +
                                  std::to_string(posting.written) + " movimenti registrati su " +
                                  std::to_string(lines.size());
                return posting;
            }
        }
    }
    return posting;
}

} // namespace

namespace {

// The routines below as this file's scans use them, once per row: the library is built
// position-independent, where a call of an exported routine is not inlined, so they are
// written here once and the exported ones hand over to them.
[[gnu::always_inline]] inline int gruppoQui(std::string_view code)
{
    // Two plain characters are the first two bytes; two digits, as every code has, are their
    // value.
    const std::string_view two = code.substr(0, 2);
    if (two.size() == 2 && two[0] >= '0' && two[0] <= '9' && two[1] >= '0' && two[1] <= '9')
        return (two[0] - '0') * 10 + (two[1] - '0');
    if (vb::isAscii(two))
        return static_cast<int>(vb::val(two));
    return static_cast<int>(vb::val(vb::left(code, 2)));
}

[[gnu::always_inline]] inline bool inClassQui(Mode mode, std::string_view code)
{
    return mode == Mode::BalanceSheet ? gruppoQui(code) <= 50 : gruppoQui(code) > 50;
}

} // namespace

int gruppo(std::string_view code)
{
    return gruppoQui(code);
}

bool inClass(Mode mode, std::string_view code)
{
    return inClassQui(mode, code);
}

bool patrimoniale(std::string_view code)
{
    return gruppo(code) <= 50;
}

AccountIndex::AccountIndex(archives::CountersFile& tot, vb::Archive<RecConto>& con)
{
    std::string runs;
    walk(tot, con, runs);
}

AccountIndex::AccountIndex(archives::CountersFile& tot, vb::Archive<RecConto>& con,
                           std::string& runs)
{
    walk(tot, con, runs);
}

void AccountIndex::walk(archives::CountersFile& tot, vb::Archive<RecConto>& con, std::string& runs)
{
    count_ = tot.read(CounterSlot::Conti).count;
    // In runs, only the code read, as stored: a byte outside ASCII ends val's reading there as
    // its converted form would. An account passed over would send its rows nowhere and its
    // balance to nothing: a failed read ends the walk.
    if (!vb::scan(con, 1, count_, runs, [&](long i, vb::RecordBytes<RecConto> a) {
            const double value = vb::val(a.stored<&RecConto::codice>());
            if (value > 0)
                first_.emplace(value, i);
        }))
        failure_ = cannotRead(fileOf(con));
}

long AccountIndex::find(std::string_view code) const
{
    return findValue(vb::val(code));
}

long AccountIndex::findValue(double value) const
{
    if (!(value > 0))
        return 0;
    const auto it = first_.find(value);
    return it == first_.end() ? 0 : it->second;
}

std::string journalTooSmall(long needed, long free)
{
    return "L'archivio dei movimenti contabili può ricevere ancora " +
           std::to_string(free < 0 ? 0 : free) + " movimenti, ne servono " +
           std::to_string(needed) + ": non è stato registrato nulla";
}

std::string chiusuraregistrata(archives::CountersFile& tot, vb::Archive<RecMovimento>& gio,
                               Mode mode, const std::string& closingCode,
                               const std::string& dateYmd)
{
    return firstRefusal(tot, gio, [&](const RecMovimento& m, long n) {
        return yearEndEntry(m, records::TipoMovimentoContabile::Chiusura, closingCode, dateYmd,
                            inClass, mode)
                   ? closedRefusal(mode, closingCode, m.data, n)
                   : std::string();
    });
}

Analysis analizzachiusura(const printing::Settings& settings, archives::CountersFile& tot,
                          vb::Archive<RecConto>& con, vb::Archive<RecMovimento>& gio,
                          const AccountIndex& index, Mode mode, const std::string& dateYmd,
                          const std::string& closingCode)
{
    AnalysisRuns runs;
    return analizzachiusura(settings, tot, con, gio, index, mode, dateYmd, closingCode, runs);
}

Analysis analizzachiusura(const printing::Settings& settings, archives::CountersFile& tot,
                          vb::Archive<RecConto>& con, vb::Archive<RecMovimento>& gio,
                          const AccountIndex& index, Mode mode, const std::string& dateYmd,
                          const std::string& closingCode, AnalysisRuns& runs)
{
    Analysis analysis;
    if (!index.failure().empty()) {
        analysis.failure = index.failure();
        return analysis;
    }
    struct Balance
    {
        std::string codice;
        std::string descrizione;
        double saldo = 0;
    };
    // Every account of the class, by record (a place for each record, those of the class
    // marked).
    struct Kept
    {
        bool inClass = false;
        Balance balance;
    };
    std::vector<Kept> balances;
    const std::optional<long> accountsCount = archives::slotCount(tot, CounterSlot::Conti);
    const std::optional<long> entriesCount =
        accountsCount ? archives::slotCount(tot, CounterSlot::MovimentiContabili) : std::nullopt;
    if (!accountsCount || !entriesCount) {
        analysis.failure = countUnread(tot);
        return analysis;
    }
    const long accounts = *accountsCount;
    balances.resize(static_cast<size_t>(std::max(accounts, 0L)) + 1);
    if (!vb::scan(con, 1, accounts, runs.conti, [&](long i, vb::RecordBytes<RecConto> a) {
            std::string codice = a.get<&RecConto::codice>();
            if (inClassQui(mode, codice))
                balances[static_cast<size_t>(i)] = {
                    true, {std::move(codice), a.get<&RecConto::descrizione>(), 0}};
        })) {
        analysis.failure = cannotRead(fileOf(con));
        return analysis;
    }
    // The first closing entry of the year on an account of the class: with nothing left to
    // close, the class was closed into another account.
    long firstClosing = 0;
    std::string firstClosingDate;
    const long entries = *entriesCount;
    // Of each entry its date, kind and flag, and its rows as stored; a closing entry, which is
    // judged on its rows' codes, whole.
    RecMovimento m, closing;
    std::string text;
    using Bytes = vb::RecordBytes<RecMovimento>;
    const bool read = vb::scan(gio, 1, entries, runs.movimenti, [&](long j, Bytes bytes) {
        // The two numbers read where they lie, each inlined.
        m.tipo = bytes.get<&RecMovimento::tipo>();
        m.annullato = bytes.get<&RecMovimento::annullato>();
        const std::string_view data = dateOf(bytes, m);
        const bool chiusura =
            m.tipo == static_cast<int16_t>(records::TipoMovimentoContabile::Chiusura);
        if (chiusura) {
            closing = bytes.record();
            if (yearEndEntry(closing, records::TipoMovimentoContabile::Chiusura, closingCode,
                             dateYmd, inClass, mode)) {
                analysis.failure = closedRefusal(mode, closingCode, std::string(data), j);
                return false;
            }
        }
        if (!records::movimentoInVigore(m) || data > std::string_view(dateYmd))
            return true;
        if (firstClosing == 0 && chiusura && vb::left(data, 4) == vb::left(dateYmd, 4) &&
            touchesClass(closing, mode, closingCode)) {
            firstClosing = j;
            firstClosingDate = data;
        }
        // A row with an amount added to its account of the class.
        const auto conta = [&](const records::RigheMovimento::Riga& r) {
            // The group is read from the first two characters: stored plain, they are those of
            // the converted code.
            const bool plain = static_cast<unsigned char>(r.conto[0]) < 0x80 &&
                               static_cast<unsigned char>(r.conto[1]) < 0x80;
            if (!inClassQui(mode, plain ? r.conto : textOf(r.conto, text)))
                return;
            const auto at = static_cast<size_t>(index.findValue(r.codice));
            if (at >= balances.size() || !balances[at].inClass)
                return;
            const double amount = printing::arrotimporto(settings, r.importo);
            balances[at].balance.saldo += r.segno == 0 ? amount : -amount;
        };
        using records::RigheMovimento;
        const std::string_view e = bytes.bytes();
        if (e.size() >= static_cast<std::size_t>(RecMovimento::length)) {
            // A whole entry: each row's amount first, the rest of a row read only with one.
            for (int k = 1; k <= records::righeMovimento; ++k)
                if (RigheMovimento::importoDi(e, k) != 0)
                    conta(RigheMovimento::rigaDi(e, k));
            return true;
        }
        const RigheMovimento righe(e);
        for (int k = 1; k <= records::righeMovimento; ++k)
            if (righe.riga(k).importo != 0)
                conta(righe.riga(k));
        return true;
    });
    if (!read)
        analysis.failure = cannotRead(fileOf(gio));
    if (!analysis.failure.empty())
        return analysis;
    bool toClose = false;
    for (size_t at = 0; at < balances.size(); ++at) {
        if (!balances[at].inClass)
            continue;
        const long i = static_cast<long>(at);
        const Balance& b = balances[at].balance;
        analysis.balances.push_back({i, b.codice, b.saldo});
        const double rounded = printing::arrotimporto(settings, b.saldo);
        if (rounded == 0)
            continue;
        analysis.lines.push_back({i, b.codice, b.descrizione, rounded});
        toClose = toClose || !sameAccount(b.codice, closingCode);
    }
    if (!toClose && firstClosing > 0) {
        analysis = {};
        analysis.failure = closedRefusal(mode, {}, firstClosingDate, firstClosing);
    }
    return analysis;
}

Posting registrachiusura(const printing::Settings& settings, archives::CountersFile& tot,
                         vb::Archive<RecConto>& con, vb::Archive<RecMovimento>& gio,
                         long closingAccount, const std::string& closingCode, Mode mode,
                         const payments::PostingHeader& header, const std::function<void()>& yield,
                         const std::vector<YearEndLine>* previewed)
{
    return underYearEndLock(gio, [&] {
        Posting posting;
        // The analysis again, under the lock: a closing of the year that another desk posted
        // since this one was analysed, into this account or another, refuses; else its
        // balances are those closed, with whatever the journal received since the preview,
        // once the person has seen them.
        const AccountIndex index(tot, con);
        const Analysis analysis = analizzachiusura(settings, tot, con, gio, index, mode,
                                                   vb::ymdFromShown(header.data), closingCode);
        posting.failure = analysis.failure;
        if (!posting.failure.empty())
            return posting;
        if (previewed != nullptr && !sameLines(*previewed, analysis.lines)) {
            posting.changed = true;
            posting.lines = analysis.lines;
            posting.failure = "Dopo l'analisi sono stati registrati movimenti che cambiano i "
                              "saldi dei conti: la chiusura non è stata registrata";
            return posting;
        }
        posting.failure = roomFor(tot, analysis.lines.size());
        if (!posting.failure.empty())
            return posting;
        for (const ClosingBalance& b : analysis.balances) {
            const double saldo = b.saldo;
            posting.failure = updateAccount(tot, con, b.account, b.codice,
                                            [saldo](RecConto& a) { a.saldochiusura = saldo; });
            if (!posting.failure.empty()) {
                posting.failure += ": la chiusura non è stata registrata";
                return posting;
            }
        }
        return postEntries(tot, con, gio, closingAccount, closingCode, analysis.lines, header,
                           records::TipoMovimentoContabile::Chiusura, true, {}, yield);
    });
}

OpeningFound aperturaregistrata(archives::CountersFile& tot, vb::Archive<RecMovimento>& gio,
                                const payments::PostingHeader& header,
                                const std::string& openingCode,
                                const std::vector<YearEndLine>& lines)
{
    OpeningFound found;
    // What the opening entries in force opened, by account: the entries, the amounts on each
    // side and, from entries with both rows on the account (the opening account's own), the
    // amount opened on the side of its balance.
    struct Opening
    {
        std::vector<OpenedBalance::Entry> entries;
        double dare = 0;
        double avere = 0;
        double own = 0;
    };
    std::map<double, Opening> byAccount;
    const std::string year = vb::left(vb::ymdFromShown(header.data), 4);
    const std::string described = describedAs(header.descrizione);
    const std::optional<long> entries = archives::slotCount(tot, CounterSlot::MovimentiContabili);
    if (!entries) {
        found.refusal = countUnread(tot);
        return found;
    }
    const bool read = vb::scan(gio, 1, *entries, [&](long n, vb::RecordBytes<RecMovimento> bytes) {
        // Only an ordinary entry in force of no invoice is decoded whole.
        if (bytes.get<&RecMovimento::tipo>() !=
                static_cast<int16_t>(records::TipoMovimentoContabile::Ordinario) ||
            !records::movimentoInVigore(bytes.get<&RecMovimento::annullato>()) ||
            bytes.get<&RecMovimento::collegamento>() != 0)
            return;
        if (vb::left(bytes.get<&RecMovimento::data>(), 4) != year)
            return;
        const RecMovimento m = bytes.record();
        const std::vector<records::RigaMovimento> rows = openingRows(m, described, openingCode);
        if (rows.empty())
            return;
        if (sameAccount(rows[0].conto, rows[1].conto)) {
            Opening& o = byAccount[vb::val(rows[0].conto)];
            o.entries.push_back({n, m.data, rows[0].conto});
            o.own += rows[0].importo;
            return;
        }
        for (size_t side = 0; side < 2; ++side) {
            const records::RigaMovimento& row = rows[side];
            const records::RigaMovimento& other = rows[1 - side];
            // The row on the opening account is the counter-entry of the other one.
            if (sameAccount(row.conto, openingCode))
                continue;
            Opening& o = byAccount[vb::val(row.conto)];
            o.entries.push_back({n, m.data, other.conto});
            (row.segno == 0 ? o.dare : o.avere) += row.importo;
        }
    });
    if (!read) {
        found.refusal = cannotRead(fileOf(gio));
        return found;
    }
    const OpenedBalance::Entry* first = nullptr;
    for (const YearEndLine& line : lines) {
        const auto it =
            vb::val(line.codice) > 0 ? byAccount.find(vb::val(line.codice)) : byAccount.end();
        if (it == byAccount.end()) {
            found.toOpen.push_back(line);
            continue;
        }
        const Opening& o = it->second;
        const double own = line.saldo > 0 ? o.own : -o.own;
        found.opened.push_back({line, o.entries, o.dare - o.avere + own});
        if (first == nullptr || o.entries.front().entry < first->entry)
            first = &o.entries.front();
    }
    for (const auto& [value, o] : byAccount)
        found.aperture[value] = {o.dare - o.avere, o.own};
    if (!lines.empty() && found.toOpen.empty())
        found.refusal = openedRefusal(first->against, first->data, first->entry);
    return found;
}

Analysis analizzaapertura(const printing::Settings& settings, archives::CountersFile& tot,
                          vb::Archive<RecConto>& con, vb::Archive<RecMovimento>& gio,
                          const payments::PostingHeader& header, const std::string& openingCode,
                          archives::CountersFile* otherTot, vb::Archive<RecConto>* otherCon)
{
    Analysis analysis;
    const long accounts = tot.read(CounterSlot::Conti).count;
    std::vector<RecConto> chart(static_cast<size_t>(accounts < 0 ? 0 : accounts));
    std::map<std::string, long> byCode; // the exact 10 characters, the first record
    for (long i = 1; i <= accounts; ++i) {
        RecConto& a = chart[static_cast<size_t>(i - 1)];
        if (con.read(i, a) == vb::ReadStatus::Failed) {
            analysis.failure = cannotRead(fileOf(con));
            return analysis;
        }
        byCode.emplace(vb::padRight(a.codice, 10), i);
    }
    const bool other = otherTot && otherCon;
    long source = accounts;
    if (other) {
        source = otherTot->read(CounterSlot::Conti).count;
        if (otherTot->err()) {
            analysis.failure = cannotRead(otherTot->path());
            return analysis;
        }
    }
    for (long i = 1; i <= source; ++i) {
        RecConto a;
        if (other) {
            if (otherCon->read(i, a) == vb::ReadStatus::Failed) {
                analysis.failure = cannotRead(fileOf(*otherCon));
                return analysis;
            }
        } else {
            a = chart[static_cast<size_t>(i - 1)];
        }
        const double x = printing::arrotimporto(settings, a.saldochiusura);
        if (!patrimoniale(a.codice) || x == 0)
            continue;
        long r = i;
        if (other) {
            const auto it = byCode.find(vb::padRight(a.codice, 10));
            if (it == byCode.end()) {
                analysis.missing.push_back({0, a.codice, a.descrizione, x});
                continue;
            }
            r = it->second;
        }
        const RecConto& own = chart[static_cast<size_t>(r - 1)];
        analysis.lines.push_back({r, own.codice, own.descrizione, x});
    }
    OpeningFound found = aperturaregistrata(tot, gio, header, openingCode, analysis.lines);
    analysis.opened = std::move(found.opened);
    if (!found.refusal.empty()) {
        analysis.lines.clear();
        analysis.missing.clear();
        analysis.failure = found.refusal;
        return analysis;
    }
    analysis.lines = std::move(found.toOpen);
    return analysis;
}

Posting registraapertura(archives::CountersFile& tot, vb::Archive<RecConto>& con,
                         vb::Archive<RecMovimento>& gio, long openingAccount,
                         const std::string& openingCode, const std::vector<YearEndLine>& lines,
                         const payments::PostingHeader& header, const std::function<void()>& yield)
{
    return underYearEndLock(gio, [&] {
        Posting posting;
        // Judged again under the lock: a balance opened since the analysis (another desk's
        // opening entry) is left out and said.
        OpeningFound found = aperturaregistrata(tot, gio, header, openingCode, lines);
        posting.opened = std::move(found.opened);
        posting.failure = found.refusal;
        if (!posting.failure.empty())
            return posting;
        posting.failure = roomFor(tot, found.toOpen.size());
        if (!posting.failure.empty())
            return posting;
        // The previous-year amounts are what the opening entries in force opened, put into the
        // first account of each code (an account's own entries on the side of its closing
        // balance); every other balance-sheet account's are 0.
        std::map<double, OpeningFound::Aperto> left = found.aperture;
        const long accounts = tot.read(CounterSlot::Conti).count;
        for (long i = 1; i <= accounts; ++i) {
            const bool cleared = vb::updateRecord(con, i, [&left](RecConto& a) {
                if (!patrimoniale(a.codice))
                    return true;
                const auto opened = left.find(vb::val(a.codice));
                double aperto = 0;
                if (opened != left.end()) {
                    const auto [net, own] = opened->second;
                    aperto = net + (a.saldochiusura > 0 ? own : -own);
                    left.erase(opened);
                }
                a.dareprec = aperto > 0 ? aperto : 0;
                a.avereprec = aperto < 0 ? -aperto : 0;
                return true;
            });
            if (!cleared) {
                posting.failure = cannotWrite(fileOf(con));
                return posting;
            }
        }
        Posting made = postEntries(
            tot, con, gio, openingAccount, openingCode, found.toOpen, header,
            records::TipoMovimentoContabile::Ordinario, false,
            [&tot, &con](const YearEndLine& line) {
                const double amount = std::abs(line.saldo);
                const bool debit = line.saldo > 0;
                return updateAccount(tot, con, line.account, line.codice, [&](RecConto& a) {
                    (debit ? a.dareprec : a.avereprec) = amount;
                });
            },
            yield);
        made.opened = std::move(posting.opened);
        return made;
    });
}

namespace {

// The sums of the journal's rows in force put into the accounts, under the locks
// controllocontabile holds.
void ricostruisciprogressivi(Check& check, const printing::Settings& settings,
                             archives::CountersFile& tot, vb::Archive<RecConto>& con,
                             vb::Archive<RecMovimento>& gio, const AccountIndex& index)
{
    // Counts that cannot be read are no empty chart or journal, whose sums would zero every
    // account.
    const std::optional<long> accountsCount = archives::slotCount(tot, CounterSlot::Conti);
    const std::optional<long> entries =
        accountsCount ? archives::slotCount(tot, CounterSlot::MovimentiContabili) : std::nullopt;
    if (!accountsCount || !entries) {
        check.failure = countUnread(tot);
        return;
    }
    const long accounts = *accountsCount;
    std::vector<std::pair<double, double>> sums(static_cast<size_t>(accounts < 0 ? 0 : accounts));
    const bool read = eachEntry(gio, *entries, [&](long, const RecMovimento& m) {
        if (!records::movimentoInVigore(m))
            return true;
        for (int k = 1; k <= records::righeMovimento; ++k) {
            const records::RigaMovimento r = m.riga(k);
            if (r.importo == 0)
                continue;
            const long a = index.find(r.conto);
            if (a <= 0 || a > accounts)
                continue;
            auto& [dare, avere] = sums[static_cast<size_t>(a - 1)];
            double& side = r.segno == 0 ? dare : avere;
            side = printing::arrotimporto(settings, r.importo + side);
            check.rows.push_back({a, r.segno, r.importo});
        }
        return true;
    });
    if (!read) {
        check.failure = cannotRead(fileOf(gio));
        return;
    }
    // Each account read again and written back with its two progressives, under the lock of the
    // whole chart.
    for (long i = 1; i <= accounts; ++i) {
        RecConto a;
        if (con.read(i, a) == vb::ReadStatus::Failed) {
            check.failure = cannotRead(fileOf(con));
            return;
        }
        const auto [dare, avere] = sums[static_cast<size_t>(i - 1)];
        if (!printing::sameAmount(settings, a.progdare, dare) ||
            !printing::sameAmount(settings, a.progavere, avere))
            check.corrected.push_back(i);
        a.progdare = dare;
        a.progavere = avere;
        if (!con.put(i, a)) {
            check.failure = cannotWrite(fileOf(con));
            return;
        }
    }
}

} // namespace

Check controllocontabile(const printing::Settings& settings, archives::CountersFile& tot,
                         vb::Archive<RecConto>& con, vb::Archive<RecMovimento>& gio,
                         const AccountIndex& index)
{
    Check check;
    if (!index.failure().empty()) {
        check.failure = index.failure();
        return check;
    }
    // The records first, then the slots, as every writer takes them: the chart whole, so that no
    // account is changed between the sums and their writing, then the chart's slot and the
    // journal's, held from the read of the counts to the last account written, so that no
    // account is added and no entry posted meanwhile.
    const vb::FileLock chart(con.file(), 0, 0);
    if (!chart.locked()) {
        check.failure = cannotWrite(fileOf(con));
        return check;
    }
    bool ran = false;
    (void)tot.update(CounterSlot::Conti, [&](records::RecContatore&) {
        (void)tot.update(CounterSlot::MovimentiContabili, [&](records::RecContatore&) {
            ran = true;
            ricostruisciprogressivi(check, settings, tot, con, gio, index);
            return false; // the slots stay as they are
        });
        return false;
    });
    if (!ran)
        check.failure = cannotWrite(tot.path());
    return check;
}

} // namespace amb::yearend
