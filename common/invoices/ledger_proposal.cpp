#include "common/invoices/ledger_proposal.h"

#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace amb::invoices {

using payments::EntryRow;
using payments::ProposedEntry;

InvoicePostingTables InvoicePostingTables::load(const archives::CodeTables& tables,
                                                const records::RecGenerale& generale)
{
    InvoicePostingTables t;
    t.contoRitenuta = tables.defaultAccount(archives::DefaultAccount::RitenutaVendite);
    t.contoIvaDifferita = tables.defaultAccount(archives::DefaultAccount::IvaDebitoDifferita);
    t.descrizioneFattura = tables.postingDescription(archives::PostingDescription::FatturaEmessa);
    t.descrizioneNotaCredito =
        tables.postingDescription(archives::PostingDescription::NotaCreditoEmessa);
    t.annoNelNumero = vb::val(generale.annonumero) == 1;
    return t;
}

bool isCreditNote(const records::RecFattura& fattura)
{
    return fattura.notacredito == 1;
}

ProposedEntry proponiFattura(const InvoicePostingTables& tables, const InvoiceProposalInput& in)
{
    double t = 0, v = 0, e = 0;
    for (int k = 0; k < 8; ++k) {
        t += in.fattura.imponibile[static_cast<size_t>(k)];
        v += in.fattura.imposta[static_cast<size_t>(k)];
        e += in.fattura.esente[static_cast<size_t>(k)];
    }
    for (int k = 0; k < 4; ++k) {
        t += in.fattura2.imponibile[static_cast<size_t>(k)];
        v += in.fattura2.imposta[static_cast<size_t>(k)];
        e += in.fattura2.esente[static_cast<size_t>(k)];
    }
    if (in.reverseCharge) {
        t = 0;
        e = 0;
    }
    const double w = in.ritenute;
    const double g = v + t + e;
    const bool credit = isCreditNote(in.fattura);

    ProposedEntry out;
    size_t next = 0;
    // `debit` is the side for an invoice; a credit note takes the other one.
    auto put = [&](const std::string& code, double amount, bool debit) {
        EntryRow row = payments::accountRow(code);
        ((debit != credit) ? row.dare : row.avere) = payments::amountText(amount);
        out.rows[next++] = row;
    };
    put(in.conti.cliente, g - w, true);
    if (w > 0)
        put(tables.contoRitenuta, w, true);
    if (t > 0)
        put(in.conti.ricavi, t, false);
    if (v > 0)
        put(vb::val(in.fattura.ivadifferita) != 0 ? tables.contoIvaDifferita : in.conti.iva, v,
            false);
    if (e > 0)
        put(in.conti.esenti, e, false);

    std::string numero = in.numero;
    if (tables.annoNelNumero)
        numero += "/" + vb::mid(in.dataemissione, 7, 4);
    std::string text = vb::trim(credit ? tables.descrizioneNotaCredito : tables.descrizioneFattura);
    text = payments::replaceFirst(text, "$D", numero);
    text = payments::replaceFirst(text, "$N", vb::trim(in.nome));
    text = payments::replaceFirst(text, "$G", vb::trim(in.dataemissione));
    text = payments::replaceFirst(text, "$P", vb::trim(in.protocollo));
    out.descrizione = vb::trim(text);
    out.data = in.dataregistrazione;
    return out;
}

ProposedEntry movimentoRegistrato(const records::RecMovimento& entry)
{
    ProposedEntry out;
    out.descrizione = vb::trim(entry.descrizione);
    out.data = vb::shownFromYmd(entry.data);
    out.documento = vb::trim(entry.documento);
    for (int k = 0; k < payments::entryRows; ++k) {
        const records::RigaMovimento riga = entry.riga(k + 1);
        EntryRow row = payments::accountRow(riga.conto);
        if (vb::val(riga.conto) > 0)
            (riga.segno != 0 ? row.avere : row.dare) = payments::amountText(riga.importo);
        out.rows[static_cast<size_t>(k)] = row;
    }
    return out;
}

} // namespace amb::invoices
