// The posting keeps one invariant across registramovimento and the journal's readers: an
// entry reaches the accounts' progressives only once it stands in the journal. The entry is
// therefore appended first, under the lock of counters slot 13 (so a full journal or a failed
// write leaves every archive as it was), and the progressives follow row by row.

#include "common/payments/entry.h"

#include "common/printing/number_format.h"
#include "platform/vb/date.h"
#include "platform/vb/lock.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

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
        return {AppendStatus::JournalFull, 0};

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

    const AppendResult inserted = appendJournalEntry(tot, gio, working);
    if (!inserted)
        return inserted;

    for (const PostingRow& row : rows) {
        if (row.account <= 0)
            continue;
        vb::FileLock lock = vb::lockRecord(con, row.account);
        if (!lock.locked())
            continue;
        RecConto account;
        if (!con.get(row.account, account))
            continue;
        account.progdare += row.dare;
        account.progavere += row.avere;
        if (!con.put(row.account, account))
            return AppendResult{AppendStatus::Failed, inserted.numero};
    }
    return inserted;
}

} // namespace amb::payments
