/*
 * Builds the double-entry rows proposed for posting an invoice, a fee note or a received invoice,
 * and turns a stored journal entry back into the same form. Each load function first gathers the
 * default accounts, description templates and flags, and the proposal functions then work on those
 * tables, the records and the accounts passed in. They total the VAT lines or take a ready
 * breakdown, put the rows through one helper that swaps sides for credit notes, and fill in
 * description and date. Nothing is written to an archive: the result is a ProposedEntry returned
 * by value.
 */
#include "common/invoices/ledger_proposal.h"

#include "common/printing/number_format.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <cctype>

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
    // The flag is kept as text; a blank or any value other than 1 leaves the number without its
    // year.
    t.annoNelNumero = vb::val(generale.annonumero) == 1;
    return t;
}

bool isCreditNote(const records::RecFattura& fattura)
{
    // Only the exact value 1 counts; any other non-zero value is treated as an invoice.
    return fattura.notacredito == 1;
}

namespace {

// Fills the next free rows of an entry; `debit` is the side of an invoice, a credit note
// takes the other one.
class Righe
{
public:
    Righe(ProposedEntry& out, bool credit) : out_(out), credit_(credit) {}
    // Rows are filled from 0 upwards with no check on the end of the entry, so a proposal must not
    // put more rows than it holds; the fullest one, the fee note's, puts seven.
    void put(const std::string& code, double amount, bool debit)
    {
        // With debit true, an invoice (credit_ false) fills dare and a credit note fills avere;
        // with debit false the two are exchanged. Amounts therefore stay positive on both kinds of
        // document.
        EntryRow row = payments::accountRow(code);
        ((debit != credit_) ? row.dare : row.avere) = payments::amountText(amount);
        out_.rows[next_++] = row;
    }

private:
    ProposedEntry& out_;
    bool credit_;
    size_t next_ = 0;
};

// The entry's description from `modello` and its registration date.
void intestazione(ProposedEntry& out, const InvoicePostingTables& tables,
                  const std::string& modello, std::string numero, const std::string& dataemissione,
                  const std::string& dataregistrazione, const std::string& protocollo,
                  const std::string& nome)
{
    // The year is cut from position 7 of a dd/mm/yyyy date: number 15 issued on 12/03/2024 becomes
    // "15/2024". A date passed in yyyymmdd form would give a wrong year here.
    if (tables.annoNelNumero)
        numero += "/" + vb::mid(dataemissione, 7, 4);
    // The order of the values is what ties them to the template's placeholders: number, date,
    // name, protocol.
    const std::string text = payments::fillPlaceholders(
        modello, {numero, vb::trim(dataemissione), vb::trim(nome), vb::trim(protocollo)});
    out.descrizione = vb::trim(text);
    out.data = dataregistrazione;
}

} // namespace

// Replaces the first whole word "fattura", in whatever case, and returns the template unchanged
// when there is none. "Fattura n." becomes "Parcella n.", while "fatturazione" is passed over
// because a letter follows the seven matched ones.
std::string descrizioneParcella(const std::string& modello)
{
    // The search runs on the lower-case copy but the positions are used on modello, so both must
    // keep the same length.
    const std::string lower = vb::lcase(modello);
    const auto letter = [&](size_t at) {
        return at < lower.size() && std::isalpha(static_cast<unsigned char>(lower[at]));
    };
    for (size_t at = lower.find("fattura"); at != std::string::npos;
         at = lower.find("fattura", at + 1)) {
        if ((at > 0 && letter(at - 1)) || letter(at + 7))
            continue;
        const std::string word = modello.substr(at, 7);
        std::string nome = word == "FATTURA" ? "PARCELLA" : "parcella";
        if (word[0] == 'F')
            nome[0] = 'P';
        return modello.substr(0, at) + nome + modello.substr(at + 7);
    }
    return modello;
}

// With taxable 1000, VAT 220 and withholding 200, the customer is debited 1020 and the withholding
// account 200, against 1000 to revenue and 220 to VAT: 1220 on each side. The customer's row is
// put even at zero, the others only when above zero.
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
    // This must come before g is summed, so that the customer's amount drops together with the
    // revenue and exempt rows and the entry still balances.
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
    // A non-zero ivadifferita sends the VAT to the deferred account; a blank one reads as 0 and
    // keeps the ordinary account.
    if (v > 0)
        righe.put(vb::val(in.fattura.ivadifferita) != 0 ? tables.contoIvaDifferita : in.conti.iva, v,
            false);
    if (e > 0)
        righe.put(in.conti.esenti, e, false);

    intestazione(out, tables, credit ? tables.descrizioneNotaCredito : tables.descrizioneFattura,
                 in.numero, in.dataemissione, in.dataregistrazione, in.protocollo, in.nome);
    return out;
}

// The amounts come from the breakdown in totali, not from the VAT lines of the header, which is
// read only for the credit note and deferred VAT flags. The entry balances as long as totale()
// equals the sum of fees, expenses, advances, contributions and VAT.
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
    // Only the invoice template is reworded for a fee note; the credit note's is used as it
    // stands.
    intestazione(out, tables,
                 credit ? tables.descrizioneNotaCredito
                        : descrizioneParcella(tables.descrizioneFattura),
                 in.numero, in.dataemissione, in.dataregistrazione, in.protocollo, in.nome);
    return out;
}

ReceivedPostingTables ReceivedPostingTables::load(const archives::CodeTables& tables)
{
    ReceivedPostingTables t;
    t.contoRitenuta = tables.defaultAccount(archives::DefaultAccount::RitenutaAcquisti);
    t.contoIvaDifferita = tables.defaultAccount(archives::DefaultAccount::IvaCreditoDifferita);
    t.descrizioneFattura =
        tables.postingDescription(archives::PostingDescription::FatturaRicevuta);
    t.descrizioneNotaCredito =
        tables.postingDescription(archives::PostingDescription::NotaCreditoRicevuta);
    // Percentages are stored under the VAT code itself, from 1, so element 0 is not filled and the
    // array needs vatLines + 1 places.
    for (int k = 1; k <= vatLines; ++k)
        t.detraibile[static_cast<size_t>(k)] = vb::val(tables.vatCodeReceived(k).detr);
    return t;
}

double imponibileRiga(const records::RecFattura& f, const records::RecFattura2& f2, int k)
{
    return k <= 8 ? f.imponibile[static_cast<size_t>(k - 1)]
                  : f2.imponibile[static_cast<size_t>(k - 9)];
}

double impostaRiga(const records::RecFattura& f, const records::RecFattura2& f2, int k)
{
    return k <= 8 ? f.imposta[static_cast<size_t>(k - 1)] : f2.imposta[static_cast<size_t>(k - 9)];
}

double esenteRiga(const records::RecFattura& f, const records::RecFattura2& f2, int k)
{
    return k <= 8 ? f.esente[static_cast<size_t>(k - 1)] : f2.esente[static_cast<size_t>(k - 9)];
}

ProposedEntry proponiFatturaRicevuta(const ReceivedPostingTables& tables,
                                     const ReceivedProposalInput& in,
                                     const printing::Settings& settings)
{
    double t = 0, v = 0, d = 0, e = 0;
    for (int k = 1; k <= vatLines; ++k) {
        t += imponibileRiga(in.fattura, in.fattura2, k);
        v += impostaRiga(in.fattura, in.fattura2, k);
        // Line k of the summary is weighted with the percentage of VAT code k: 220 of VAT at 40
        // percent gives 88 deductible.
        d += tables.detraibile[static_cast<size_t>(k)] * impostaRiga(in.fattura, in.fattura2, k) /
             100;
        e += esenteRiga(in.fattura, in.fattura2, k);
    }
    // Only the deductible VAT is rounded, once, on its sum.
    d = printing::arrotimporto(settings, d);
    const double documento = t + v + e;
    // VAT that cannot be deducted becomes cost. With taxable 1000, VAT 220 and 88 deductible, the
    // cost is 1132, and 1132 + 88 matches the supplier's 1220. Taking the remainder from the
    // already rounded d keeps the two sides equal.
    const double costo = t + (v - d);
    const double w = in.ritenute;
    const double fornitore = w > 0 ? documento - w : documento;
    const bool credit = isCreditNote(in.fattura);

    ProposedEntry out;
    // The supplier's side is the credit of an invoice: the rows helper's debit side swapped.
    Righe righe(out, !credit);
    // The account fields are shared with issued invoices: here cliente receives the supplier's
    // amount and ricavi the cost.
    righe.put(in.conti.cliente, fornitore, true);
    if (w > 0)
        righe.put(tables.contoRitenuta, w, true);
    if (costo > 0)
        righe.put(in.conti.ricavi, costo, false);
    if (d > 0)
        righe.put(vb::val(in.fattura.ivadifferita) != 0 ? tables.contoIvaDifferita : in.conti.iva, d,
                  false);
    if (e > 0)
        righe.put(in.conti.esenti, e, false);

    // The supplier's number goes in as stored, without the year that intestazione may add, and the
    // date is converted from its stored yyyymmdd form.
    out.descrizione = payments::fillPlaceholders(
        credit ? tables.descrizioneNotaCredito : tables.descrizioneFattura,
        {vb::trim(in.fattura.numero), vb::shownFromYmd(in.fattura.dataemissione),
         vb::trim(in.nome), vb::trim(vb::str(in.fattura.protocollo))});
    out.data = in.dataregistrazione;
    return out;
}

// Posts only the VAT of the chosen lines, the same amount on both sides, so it balances by itself.
// The numbers in righe count from 1 as in impostaRiga, and one listed twice is added twice; an
// empty list gives two rows of zero.
ProposedEntry proponiIntegrata(const records::RecFattura& fattura,
                               const records::RecFattura2& fattura2, const std::vector<int>& righe,
                               const InvoiceAccounts& conti, bool reverseCharge,
                               const std::string& dataregistrazione)
{
    double iva = 0;
    for (int k : righe)
        iva += impostaRiga(fattura, fattura2, k);
    ProposedEntry out;
    out.data = dataregistrazione;
    out.descrizione = reverseCharge ? "Fattura operazione reverse charge"
                                    : "Fattura operazione intracomunitaria";
    out.rows[0] = payments::accountRow(conti.cliente);
    out.rows[0].dare = payments::amountText(iva);
    out.rows[1] = payments::accountRow(conti.iva);
    out.rows[1].avere = payments::amountText(iva);
    return out;
}

// The reverse direction: a stored entry is laid out like a proposal, row k + 1 of the record
// landing in element k, so that positions are kept even where a row is empty.
ProposedEntry movimentoRegistrato(const records::RecMovimento& entry)
{
    ProposedEntry out;
    out.descrizione = vb::trim(entry.descrizione);
    out.data = vb::shownFromYmd(entry.data);
    out.documento = vb::trim(entry.documento);
    for (int k = 0; k < payments::entryRows; ++k) {
        const records::RigaMovimento riga = entry.riga(k + 1);
        EntryRow row = payments::accountRow(riga.conto);
        // A non-zero segno means credit. A row whose account is blank or 0 gets no amount,
        // whatever its stored importo.
        if (vb::val(riga.conto) > 0)
            (riga.segno != 0 ? row.avere : row.dare) = payments::amountText(riga.importo);
        out.rows[static_cast<size_t>(k)] = row;
    }
    return out;
}

} // namespace amb::invoices
