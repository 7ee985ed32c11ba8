/*
 * Rebuilds the printable data of an issued invoice or credit note from what was stored.
 * tabelleRistampa gathers the company's tables, leggedoc finds and reads the document's rows file,
 * and datiRistampa joins both with the header records and the customer into one DatiFattura. The
 * caller must test leggedoc's result first, because datiRistampa needs the rows. Nothing is kept
 * between calls, so one set of tables can serve a whole run of documents.
 */
#include "common/invoicelists/reprint.h"

#include "common/docedit/header_filling.h"
#include "common/invoices/due_dates.h"
#include "common/printing/number_format.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"

#include <cmath>

namespace amb::invoicelists {

using archives::InvoiceRows;
using archives::RowsKind;

namespace {

// Takes the leading number of a text and rounds it to a whole one, halves away from zero: "7"
// gives 7, "2.5" gives 3, a blank gives 0.
int intero(std::string_view s)
{
    return static_cast<int>(std::lround(vb::val(s)));
}

// A stored due date "ddmmyyyy" as the printout shows it; a blank one prints nothing.
std::string scadenzaStampa(const std::string& ddmmyyyy)
{
    if (vb::trim(ddmmyyyy).empty())
        return {};
    // vb::mid counts from 1, so "05032009" becomes "05/03/2009".
    return vb::mid(ddmmyyyy, 1, 2) + "/" + vb::mid(ddmmyyyy, 3, 2) + "/" + vb::mid(ddmmyyyy, 5, 4);
}

// Place 0 of a table is a filler, so 0, a negative number or one past the end gives an empty text
// instead of a read outside the array: with N = 41 the numbers served are 1 to 40.
template <size_t N> std::string voce(const std::array<std::string, N>& tabella, int n)
{
    return n >= 1 && n < static_cast<int>(N) ? tabella[static_cast<size_t>(n)] : std::string();
}

} // namespace

TabelleRistampa tabelleRistampa(const archives::CodeTables& tables,
                                const archives::CompanyHeader& header)
{
    TabelleRistampa t;
    // The header's lines count from 0 and the printout's from 1: lines[0] lands in
    // intestazione[1].
    for (size_t n = 1; n <= 16; ++n)
        t.intestazione[n] = header.lines[n - 1];
    for (int k = 1; k <= 12; ++k) {
        const archives::VatCodeIssued code = tables.vatCodeIssued(k);
        const auto i = static_cast<size_t>(k);
        t.aliquota[i] = code.iva;
        t.ritenuta[i] = code.ra;
        t.esenzione[i] = tables.exemptionIssued(k).articolo;
    }
    for (int k = 1; k <= 40; ++k) {
        t.causale[static_cast<size_t>(k)] = tables.warehouseReason(k);
        t.aspetto[static_cast<size_t>(k)] = tables.goodsAppearance(k);
    }
    for (int k = 1; k <= 60; ++k)
        t.pagamento[static_cast<size_t>(k)] = tables.paymentTerm(k).descrizione;
    return t;
}

std::optional<InvoiceRows> leggedoc(vb::Err& err, const std::string& folder,
                                    const records::RecFattura& fattura)
{
    if (fattura.link > 0) {
        auto righe = archives::readInvoiceRows(
            err, folder + "/" + archives::rowsFileName(RowsKind::Invoice, fattura.link));
        if (righe)
            return righe;
        // Only a file missing under the link's name is looked for under the older one.
        vb::clearIfMissing(err);
        // An error still set here means the linked file exists but failed to read. Going on to the
        // older name would hide that behind another file.
        if (err)
            return std::nullopt;
    }
    auto righe = archives::readInvoiceRows(
        err, folder + "/" +
                 archives::olderRowsFileName(RowsKind::Invoice, fattura.numero,
                                             vb::shownFromYmd(fattura.dataemissione)));
    if (!righe)
        vb::clearIfMissing(err);
    return righe;
}

report::DatiFattura datiRistampa(const printing::Settings& settings, const TabelleRistampa& tabelle,
                                 const records::RecFattura& fattura,
                                 const records::RecFattura2& seconda,
                                 const records::RecCliente& cliente, const InvoiceRows& righe)
{
    report::DatiFattura d;
    // inizializzaest changes the record it is given, so it works on a copy. It must run before the
    // codes above 8 and the later instalments are taken from f2.
    records::RecFattura2 f2 = seconda;
    records::inizializzaest(f2);
    for (int k = 1; k <= 12; ++k) {
        const auto i = static_cast<size_t>(k);
        // VAT codes 1 to 8 sit in the first record at places 0 to 7, codes 9 to 12 in the second
        // at 0 to 3: code 9 reads f2.imponibile[0].
        auto& r = d.riepiva[i];
        if (k <= 8)
            r = {fattura.imponibile[i - 1], fattura.imposta[i - 1], fattura.esente[i - 1]};
        else
            r = {f2.imponibile[i - 9], f2.imposta[i - 9], f2.esente[i - 9]};
        d.aliquota[i] = tabelle.aliquota[i];
        d.esenzione[i] = tabelle.esenzione[i];
    }
    // The withholding of the codes the document uses; the rate shown is the last of them.
    report::calcolaRitenuta(d, settings, tabelle.ritenuta);

    d.intestazione = tabelle.intestazione;
    d.cliente = docedit::campicliente(cliente);
    d.trasporto = righe.spedizione;
    // Number and date are tested apart, so a rows file that ends between the two gives its own
    // number and leaves the date to the record.
    d.numero = righe.reached(13) ? righe.numero : vb::trim(fattura.numero);
    d.dataEmissione =
        righe.reached(14) ? righe.dataemissione : vb::shownFromYmd(fattura.dataemissione);
    d.numeroConAnno = settings.generale.annonumero == "1";
    // Reason and appearance are stored counting from 0, the tables from 1: a stored 0 prints entry
    // 1 and a stored 39 entry 40. The payment term below is already counted from 1 and takes no
    // shift, so its 0 prints nothing.
    d.causale = voce(tabelle.causale, static_cast<int>(std::lround(righe.causale)) + 1);
    d.aspetto = voce(tabelle.aspetto, static_cast<int>(std::lround(righe.aspetto)) + 1);
    d.pagamento = voce(tabelle.pagamento, intero(fattura.pagamento));
    d.iban = report::ibanStampa(cliente);
    d.email = cliente.email;
    d.banca = cliente.banca;
    d.spedizione = report::testoSpedizione(intero(righe.sped));
    // The print's four places: the later instalments, of the second record, added into the
    // fourth.
    std::array<invoices::Rata, invoices::rateMassime> tutte;
    // The fifth instalment (i = 4) is the second record's first, f2.rata[0]. Amounts become text
    // here because rateaccorpate works on the printed form.
    for (size_t i = 0; i < tutte.size(); ++i)
        tutte[i] =
            i < 4 ? invoices::Rata{vb::str(fattura.rata[i]), scadenzaStampa(fattura.scadenza[i])}
                  : invoices::Rata{vb::str(f2.rata[i - 4]), scadenzaStampa(f2.scadenza[i - 4])};
    const auto rate = invoices::rateaccorpate(tutte);
    for (size_t i = 0; i < rate.size(); ++i) {
        d.sca[i] = rate[i].importo;
        d.dsca[i] = rate[i].scadenza;
    }
    d.siglaValuta = true;
    d.notaCredito = records::notaCredito(fattura);
    d.paginaSenzaRighe = false;
    // Rows and codes are two lists tied by position, so both get the full row count and a blank
    // row keeps its place in each.
    d.righe.resize(archives::invoiceRowCount);
    d.codici.resize(archives::invoiceRowCount);
    for (size_t n = 0; n < archives::invoiceRowCount; ++n) {
        const auto& c = righe.righe[n];
        report::RigaStampa& r = d.righe[n];
        r.numart = intero(c[0]);
        d.codici[n] = c[2];
        r.descrizione = c[3];
        r.um = c[4];
        r.sconto1 = intero(c[5]);
        r.sconto2 = intero(c[6]);
        r.iva = intero(c[7]);
        r.quantita = archives::valvirgola(c[8]);
        r.prezzo = archives::valvirgola(c[9]);
    }
    return d;
}

} // namespace amb::invoicelists
