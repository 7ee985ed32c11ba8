// The posting keeps one invariant across registramovimento and the journal's readers: an
// entry counts in the journal only with every progressive it raises written, and never the
// other way round. The accounts the entry changes are locked first (in record order, so two
// postings never wait on each other crosswise) and read afresh; then, under the lock of
// counters slot 13, the entry is written at count + 1, the progressives follow, and the count
// is raised last. A failed write puts back the accounts already written and leaves the count,
// so readers (who walk 1 to the count) see neither the entry nor its amounts.

#include "common/payments/entry.h"

#include "common/printing/number_format.h"
#include "platform/vb/date.h"
#include "platform/vb/lock.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>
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

namespace {

// Replaces the first occurrence of `token` (exact case) by `value`.
std::string replaceFirst(const std::string& text, const std::string& token,
                         const std::string& value)
{
    long at = vb::instr(text, token);
    if (at <= 0)
        return text;
    return vb::left(text, at - 1) + value + vb::mid(text, at + vb::len(token));
}

} // namespace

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

AppendResult registramovimento(archives::CountersFile& tot, vb::Archive<RecConto>& con,
                                vb::Archive<RecMovimento>& gio, RecMovimento& working,
                                const PostingHeader& header,
                                const std::array<PostingRow, entryRows>& rows)
{
    if (tot.read(CounterSlot::MovimentiContabili).count >= maxJournalEntries)
        return {AppendStatus::JournalFull, 0, {}};

    working.data = vb::ymdFromShown(header.data);
    working.descrizione = header.descrizione;
    working.documento = header.documento;
    working.tipo = static_cast<int16_t>(records::TipoMovimentoContabile::IncassoPagamento);
    working.annullato = 0;
    working.collegamento = 0;
    working.tipofattura = "0";
    for (int r = 0; r < entryRows; ++r) {
        const PostingRow& row = rows[static_cast<size_t>(r)];
        if (row.account <= 0)
            continue;
        records::RigaMovimento riga;
        riga.conto = row.codice;
        riga.importo = row.dare + row.avere;
        riga.segno =
            static_cast<int16_t>(row.dare > 0 ? records::Segno::Dare : records::Segno::Avere);
        working.setRiga(r + 1, riga);
    }

    // The accounts the rows change, each once, in record order.
    std::vector<long> numbers;
    for (const PostingRow& row : rows)
        if (row.account > 0)
            numbers.push_back(row.account);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());

    if (!numbers.empty() && !con.isOpen())
        return {AppendStatus::Failed, 0, con.path()};
    std::vector<vb::FileLock> locks;
    for (long n : numbers) {
        locks.push_back(vb::lockRecord(con, n));
        if (!locks.back().locked())
            return {AppendStatus::Failed, 0, con.path()};
    }

    struct Held
    {
        long number;
        RecConto before;
        RecConto after;
    };
    std::vector<Held> held;
    for (long n : numbers) {
        RecConto account;
        // An account past the end of the chart has nothing to raise.
        if (con.get(n, account))
            held.push_back({n, account, account});
    }
    for (const PostingRow& row : rows) {
        for (Held& h : held)
            if (h.number == row.account) {
                h.after.progdare += row.dare;
                h.after.progavere += row.avere;
            }
    }

    return appendJournalEntry(tot, gio, working, [&](long, std::string& failedFile) {
        for (size_t i = 0; i < held.size(); ++i) {
            if (con.put(held[i].number, held[i].after))
                continue;
            // Best effort: the accounts written so far get their progressives back, and so
            // does the one that failed, which may have been written in part.
            for (size_t k = 0; k <= i; ++k)
                (void)con.put(held[k].number, held[k].before);
            failedFile = con.path();
            return false;
        }
        return true;
    });
}

} // namespace amb::payments
