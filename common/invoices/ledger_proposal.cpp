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
    t.contoIntegrativo = tables.defaultAccount(archives::DefaultAccount::ContributoIntegrativo);
    t.contoRivalsa = tables.defaultAccount(archives::DefaultAccount::RivalsaContributi);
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

namespace {

// Fills the next free rows of an entry; `debit` is the side of an invoice, a credit note
// takes the other one.
class Righe
{
public:
    Righe(ProposedEntry& out, bool credit) : out_(out), credit_(credit) {}
    void put(const std::string& code, double amount, bool debit)
    {
        EntryRow row = payments::accountRow(code);
        ((debit != credit_) ? row.dare : row.avere) = payments::amountText(amount);
        out_.rows[next_++] = row;
    }

private:
    ProposedEntry& out_;
    bool credit_;
    size_t next_ = 0;
};

// The entry's description from the template of the document kind and its registration date.
void intestazione(ProposedEntry& out, const InvoicePostingTables& tables, bool credit,
                  std::string numero, const std::string& dataemissione,
                  const std::string& dataregistrazione, const std::string& protocollo,
                  const std::string& nome)
{
    if (tables.annoNelNumero)
        numero += "/" + vb::mid(dataemissione, 7, 4);
    std::string text = vb::trim(credit ? tables.descrizioneNotaCredito : tables.descrizioneFattura);
    text = payments::replaceFirst(text, "$D", numero);
    text = payments::replaceFirst(text, "$N", vb::trim(nome));
    text = payments::replaceFirst(text, "$G", vb::trim(dataemissione));
    text = payments::replaceFirst(text, "$P", vb::trim(protocollo));
    out.descrizione = vb::trim(text);
    out.data = dataregistrazione;
}

} // namespace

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
    Righe righe(out, credit);
    righe.put(in.conti.cliente, g - w, true);
    if (w > 0)
        righe.put(tables.contoRitenuta, w, true);
    if (t > 0)
        righe.put(in.conti.ricavi, t, false);
    if (v > 0)
        righe.put(vb::val(in.fattura.ivadifferita) != 0 ? tables.contoIvaDifferita : in.conti.iva, v,
            false);
    if (e > 0)
        righe.put(in.conti.esenti, e, false);

    intestazione(out, tables, credit, in.numero, in.dataemissione, in.dataregistrazione,
                 in.protocollo, in.nome);
    return out;
}

ProposedEntry proponiParcella(const InvoicePostingTables& tables, const FeeProposalInput& in)
{
    const docedit::ScomposizioneParcella& s = in.totali;
    const double iva = s.imposta();
    const double totale = s.totale();
    const bool credit = isCreditNote(in.fattura);
    ProposedEntry out;
    Righe righe(out, credit);
    righe.put(in.conti.cliente, totale - s.ritenuta, true);
    if (s.ritenuta > 0)
        righe.put(tables.contoRitenuta, s.ritenuta, true);
    if (s.onorari + s.spese > 0)
        righe.put(in.conti.ricavi, s.onorari + s.spese, false);
    if (iva > 0)
        righe.put(vb::val(in.fattura.ivadifferita) != 0 ? tables.contoIvaDifferita : in.conti.iva,
                  iva, false);
    if (s.anticipazioni > 0)
        righe.put(in.conti.esenti, s.anticipazioni, false);
    if (s.integrativo > 0)
        righe.put(tables.contoIntegrativo, s.integrativo, false);
    if (s.previdenziale > 0)
        righe.put(tables.contoRivalsa, s.previdenziale, false);
    intestazione(out, tables, credit, in.numero, in.dataemissione, in.dataregistrazione,
                 in.protocollo, in.nome);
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
