/*
 * Turns an invoice held as rows, instalments and window choices into the writer's input, filling
 * the per-invoice record on the way. The totals are computed first, because the withholding fields
 * depend on them, and the instalments are grouped before the payment terms are derived from them.
 * The document handed back refers to the caller's records instead of copying them, so what is
 * stored in the record is what the writer reads.
 */
#include "common/fatturapa/invoice_input.h"

#include "common/docedit/row_totals.h"
#include "common/printing/number_format.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace amb::fatturapa {

using R = RecFatturaPA;

TotaliFatturaPa totalifatturapa(std::span<const docedit::RigaDoc> righe, bool scorporo,
                                const archives::CodeTables& tabelle,
                                const printing::Settings& settings)
{
    docedit::AliquoteRighe aliquote;
    for (int c = 1; c <= 16; ++c) {
        const archives::VatCodeIssued v = tabelle.vatCodeIssued(c);
        aliquote.aliquote[static_cast<size_t>(c)] = v.iva;
        aliquote.ritenute[static_cast<size_t>(c)] = v.ra;
    }
    const docedit::TotaliRighe t = docedit::totalirighe(righe, aliquote, scorporo, settings);
    TotaliFatturaPa out;
    for (size_t k = 1; k <= 12; ++k) {
        // Rounding is applied here to the sum of each code; index 0 stays at zero, as codes count
        // from 1.
        out.totali.imponibili[k] = printing::arrotimporto(settings, t.riepilogoiva[k].imponibile);
        out.totali.imposte[k] = printing::arrotimporto(settings, t.riepilogoiva[k].imposta);
        out.totali.esenti[k] = printing::arrotimporto(settings, t.riepilogoiva[k].esente);
    }
    out.importoritenuta = t.importoritenuta;
    out.aliquotaritenuta = t.aliquotaritenuta;
    return out;
}

DocumentoPa preparafatturapa(const RecFatturaPA& impostazioni, RecFatturaPA& fattura,
                             const RecCliente& cliente, const FatturaPa& invoice,
                             const SceltePa& scelte, const archives::CodeTables& tabelle,
                             const printing::Settings& settings)
{
    const TotaliFatturaPa t = totalifatturapa(invoice.righe, invoice.scorporo, tabelle, settings);
    auto decimale = [](double v) { return vb::numberText(v, vb::Precision::Double, '.', true); };
    fattura.set(R::tipoDocumento, vb::left(scelte.tipoDocumento, 4));
    // The computed rate decides, not the choice on the window: at rate 0 the four withholding
    // fields are blanked, so values left in a reused record do not stay in it.
    const bool ritenuta = t.aliquotaritenuta > 0;
    fattura.set(R::tipoRitenuta, ritenuta ? vb::left(scelte.tipoRitenuta, 4) : "");
    fattura.set(R::importoRitenuta, ritenuta ? decimale(t.importoritenuta) : "");
    fattura.set(R::aliquotaRitenuta, ritenuta ? decimale(t.aliquotaritenuta) : "");
    fattura.set(R::causalePagamento, ritenuta ? vb::left(scelte.causale, 1) : "");
    for (records::FieldAt f : {R::tipoCassa, R::alCassa, R::importoCassa, R::imponibileCassa,
                               R::aliquotaIvaCassa, R::ritenutaCassa, R::naturaCassa})
        fattura.set(f, "");
    fattura.set(R::modalitaPagamento, vb::left(scelte.modalita, 4));
    fattura.set(R::documentoArt73, scelte.art73 ? "1" : "0");
    fattura.set(R::esigibilitaDifferita, scelte.esigibilitaDifferita ? "1" : "0");

    // A row outside 1 .. 40 counts as no carrier: the blank data then overwrites what the record
    // held of an earlier one.
    const bool conVettore = scelte.vettore >= 1 && scelte.vettore <= 40;
    const archives::CarrierTaxData v =
        conVettore ? tabelle.carrierTaxData(scelte.vettore) : archives::CarrierTaxData{};
    // A carrier's name of "*" stands for an empty one.
    std::string nome = conVettore ? vb::trim(tabelle.carrierName(scelte.vettore)) : "";
    if (nome == "*")
        nome.clear();
    fattura.set(R::idPaeseVettore, vb::trim(v.idStato));
    fattura.set(R::idCodiceVettore, vb::trim(v.codice));
    fattura.set(R::codiceFiscaleVettore, vb::trim(v.codiceFiscale));
    fattura.set(R::denominazioneVettore, nome);

    // The boxes hold a typed amount with the decimal comma ("78,05") or a proposed one with the
    // point ("512.4"): the file's instalments are their amounts in the point form.
    std::vector<RataPa> rate;
    for (const RataPa& r : invoice.rate)
        rate.push_back({decimale(printing::importoDi(r.importo)), r.scadenza});
    DocumentoPa doc{impostazioni, fattura, cliente};
    doc.totali = t.totali;
    doc.rate = invoices::rateaccorpate(rate);
    // `doc` refers to `fattura`, so a value stored after its construction is still seen through
    // it. The grouped instalments must be in `doc.rate` by now: two above 0 give TP01 even when
    // TP02 was chosen.
    fattura.set(R::condizioniPagamento, condizionipagamento(scelte.condizioni, doc.rate));
    doc.scorporo = invoice.scorporo;
    for (const docedit::RigaDoc& r : invoice.righe)
        doc.righe.push_back(
            {r.descrizione, r.um, r.iva, r.quantita, r.prezzo, r.sconto1, r.sconto2});
    // Rows carry an exemption as its code + 12, so a row with code 15 finds its exemption at index
    // 3.
    for (int c = 1; c <= 12; ++c) {
        const archives::VatCodeIssued iva = tabelle.vatCodeIssued(c);
        doc.iva[static_cast<size_t>(c)] = {vb::trim(iva.iva), vb::trim(iva.ra)};
        const archives::ExemptionCode e = tabelle.exemptionIssued(c);
        // A blank nature becomes "0", the first of the 0-based natures.
        doc.esenzioni[static_cast<size_t>(c)] = {
            vb::trim(e.articolo),
            e.tipoCarattere == ' ' ? std::string("0") : std::string(1, e.tipoCarattere)};
    }
    return doc;
}

} // namespace amb::fatturapa
