// The posting keeps one invariant across registramovimento and the journal's readers: an
// entry counts in the journal only with every progressive it raises written, and never the
// other way round. The accounts the entry changes are locked first (in record order, so two
// postings never wait on each other crosswise) and read afresh; then, under the lock of
// counters slot 13, the entry is written at count + 1, the progressives follow, and the count
// is raised last. A failed write puts back the accounts already written and leaves the count,
// so readers (who walk 1 to the count) see neither the entry nor its amounts.

#include "common/payments/entry.h"

#include "common/archives/chart.h"
#include "common/printing/number_format.h"
#include "platform/vb/date.h"
#include "platform/vb/lock.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <cmath>
#include <functional>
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

bool creditNoteDescription(Side, const RecFattura& invoice)
{
    return invoice.notacredito != 0;
}

bool creditNoteSides(Side side, const RecFattura& invoice)
{
    return side == Side::Payments ? invoice.notacredito == 1 : invoice.notacredito != 0;
}

std::string replaceFirst(const std::string& text, const std::string& token,
                         const std::string& value)
{
    long at = vb::instr(text, token);
    if (at <= 0)
        return text;
    return vb::left(text, at - 1) + value + vb::mid(text, at + vb::len(token));
}

std::string fillTemplate(const std::string& templ, const RecFattura& invoice,
                         const std::string& nome)
{
    std::string out = vb::trim(templ);
    out = replaceFirst(out, "$D", vb::trim(invoice.numero));
    out =
        replaceFirst(out, "$G", vb::shownFromYmd(invoice.dataemissione));
    out = replaceFirst(out, "$N", vb::trim(nome));
    out = replaceFirst(out, "$P", vb::trim(vb::str(invoice.protocollo)));
    return out;
}

std::string amountText(double amount)
{
    return vb::numberText(amount, vb::Precision::Double, '.', true);
}

double amountOf(const std::string& text)
{
    return vb::val(text);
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

namespace {

// A change of one account's progressives.
struct AccountDelta
{
    long account = 0;
    double dare = 0;
    double avere = 0;
};

// The accounts an entry changes, locked in record order (so two postings never wait on each
// other crosswise), read afresh and changed in memory, then written back together; a failed
// write puts back the accounts already written.
class AccountChanges
{
public:
    // Locks and reads the accounts of `deltas`; an account past the end of the chart has
    // nothing to change. False (naming the chart) when the chart is not open or a lock fails.
    bool prepare(vb::Archive<RecConto>& con, const std::vector<AccountDelta>& deltas,
                 std::string& failedFile)
    {
        std::vector<long> numbers;
        for (const AccountDelta& d : deltas)
            if (d.account > 0)
                numbers.push_back(d.account);
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        if (numbers.empty())
            return true;
        if (!con.isOpen()) {
            failedFile = con.path();
            return false;
        }
        for (long n : numbers) {
            locks_.push_back(vb::lockRecord(con, n));
            if (!locks_.back().locked()) {
                failedFile = con.path();
                return false;
            }
        }
        for (long n : numbers) {
            RecConto account;
            if (con.get(n, account))
                held_.push_back({n, account, account});
        }
        for (const AccountDelta& d : deltas)
            for (Held& h : held_)
                if (h.number == d.account) {
                    h.after.progdare += d.dare;
                    h.after.progavere += d.avere;
                }
        return true;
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

    // Puts back accounts 0 .. last of the ones held.
    void restore(vb::Archive<RecConto>& con, size_t last)
    {
        for (size_t k = 0; k <= last && k < held_.size(); ++k)
            (void)con.put(held_[k].number, held_[k].before);
    }
    void restoreAll(vb::Archive<RecConto>& con) { restore(con, held_.size()); }

private:
    struct Held
    {
        long number;
        RecConto before;
        RecConto after;
    };
    std::vector<vb::FileLock> locks_;
    std::vector<Held> held_;
};

// What taking an entry's rows off their accounts changes.
void takeOff(archives::CountersFile& tot, vb::Archive<RecConto>& con, const RecMovimento& entry,
             std::vector<AccountDelta>& deltas)
{
    for (int k = 1; k <= records::righeMovimento; ++k) {
        const records::RigaMovimento riga = entry.riga(k);
        const long account = trovaconto(tot, con, riga.conto);
        if (account <= 0)
            continue;
        if (riga.segno == 0)
            deltas.push_back({account, -riga.importo, 0});
        else
            deltas.push_back({account, 0, -riga.importo});
    }
}

// Writes `entry` over entry `numero` and the account changes, under the lock of counters
// slot 13, whose record `mark` then changes; everything is put back when a write fails.
AppendResult rewriteEntry(archives::CountersFile& tot, vb::Archive<RecConto>& con,
                          vb::Archive<RecMovimento>& gio, long numero, const RecMovimento& earlier,
                          const RecMovimento& entry, const std::vector<AccountDelta>& deltas,
                          const std::function<void(records::RecContatore&)>& mark)
{
    std::string failedFile;
    AccountChanges accounts;
    if (!accounts.prepare(con, deltas, failedFile))
        return {AppendStatus::Failed, 0, failedFile};
    bool wrote = false;
    const bool ok = tot.update(CounterSlot::MovimentiContabili, [&](records::RecContatore& slot) {
        // The entry first: a journal reader never sees progressives its entry does not hold.
        if (!gio.put(numero, entry)) {
            failedFile = gio.path();
            (void)gio.put(numero, earlier);
            return false;
        }
        if (!accounts.write(con, failedFile)) {
            (void)gio.put(numero, earlier);
            return false;
        }
        mark(slot);
        wrote = true;
        return true;
    });
    if (!ok) {
        if (wrote) {
            // The counters slot could not be written back: nothing of it counts.
            (void)gio.put(numero, earlier);
            accounts.restoreAll(con);
        }
        return {AppendStatus::Failed, 0, failedFile.empty() ? tot.path() : failedFile};
    }
    return {AppendStatus::Appended, numero, {}};
}

} // namespace

EntryKind issuedInvoiceEntry(double marcatempo, long replace)
{
    EntryKind kind;
    kind.tipo = static_cast<int16_t>(records::TipoMovimentoContabile::Ordinario);
    kind.collegamento = marcatempo;
    kind.tipofattura = "1";
    kind.blankRowsWithoutAccount = true;
    kind.replace = replace;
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
        records::RigaMovimento riga;
        riga.conto = row.codice;
        riga.importo = row.dare + row.avere;
        riga.segno =
            static_cast<int16_t>(row.dare > 0 ? records::Segno::Dare : records::Segno::Avere);
        working.setRiga(r + 1, riga);
        deltas.push_back({row.account, row.dare, row.avere});
    }

    if (kind.replace > 0) {
        RecMovimento earlier;
        if (!gio.get(kind.replace, earlier))
            return {AppendStatus::Failed, 0, gio.path()};
        std::vector<AccountDelta> all;
        takeOff(tot, con, earlier, all);
        all.insert(all.end(), deltas.begin(), deltas.end());
        return rewriteEntry(tot, con, gio, kind.replace, earlier, working, all,
                            [](records::RecContatore& slot) { slot.changed = 1; });
    }

    std::string failedFile;
    AccountChanges accounts;
    if (!accounts.prepare(con, deltas, failedFile))
        return {AppendStatus::Failed, 0, failedFile};
    return appendJournalEntry(tot, gio, working, [&](long, std::string& failed) {
        return accounts.write(con, failed);
    });
}

AppendResult annullamovimento(archives::CountersFile& tot, vb::Archive<RecConto>& con,
                              vb::Archive<RecMovimento>& gio, long numero)
{
    RecMovimento earlier;
    if (numero <= 0 || !gio.get(numero, earlier))
        return {AppendStatus::Failed, 0, gio.path()};
    RecMovimento annulled = earlier;
    annulled.annullato = 1;
    std::vector<AccountDelta> deltas;
    takeOff(tot, con, earlier, deltas);
    return rewriteEntry(tot, con, gio, numero, earlier, annulled, deltas,
                        [](records::RecContatore& slot) { slot.deleted = 1; });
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

long trovaconto(archives::CountersFile& tot, vb::Archive<RecConto>& con, const std::string& code)
{
    return archives::findAccount(con, tot.read(CounterSlot::Conti).count, code);
}

bool stornoconto(archives::CountersFile& tot, vb::Archive<RecConto>& con, const std::string& code,
                 int side, double amount)
{
    const long n = trovaconto(tot, con, code);
    if (n <= 0)
        return true;
    vb::FileLock lock = vb::lockRecord(con, n);
    if (!lock.locked())
        return false;
    RecConto account = con.get(n);
    if (side == 0)
        account.progdare -= amount;
    else
        account.progavere -= amount;
    return con.put(n, account);
}

} // namespace amb::payments
