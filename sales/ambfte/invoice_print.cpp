/*
 * Gathers a document, its company tables and the editor's boxes into one DatiFattura and has the
 * shared invoice printout draw it. caricaaliquote must have filled the DatiStampa first, or the
 * VAT rates, withholding percentages and exemption texts stay blank. stampafat then works in a
 * fixed order: VAT summary, withholding tax, heading, rows, article codes, and the printing last.
 */
#include "sales/ambfte/invoice_print.h"

#include "common/archives/rows_file.h"
#include "common/printing/number_format.h"
#include "common/report/article_codes.h"
#include "common/report/invoice_page.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <cmath>

namespace ambfte {

namespace {

int intero(std::string_view s)
{
    // Rounds halves away from zero: 2.5 gives 3. Blank text gives 0.
    return static_cast<int>(std::lround(vb::val(s)));
}

} // namespace

// Entry k holds code k and entry 0 is left alone, so a code from a row can be used as the index
// without shifting it.
void caricaaliquote(DatiStampa& dati, const amb::archives::CodeTables& tables)
{
    for (int k = 1; k <= lineeIva; ++k) {
        const amb::archives::VatCodeIssued code = tables.vatCodeIssued(k);
        const size_t i = static_cast<size_t>(k);
        dati.aliquota[i] = code.iva;
        dati.ritenuta[i] = code.ra;
        dati.esenzione[i] = tables.exemptionIssued(k).articolo;
    }
}

// The withholding figures are set in the result before the article codes are read, so they are
// there even when the print stops at the codes; stampaok is then false and pagine 0.
EsitoStampa stampafat(forms::Printer& printer, vb::Err& err, const std::string& path,
                      const amb::printing::Settings& settings, const Documento& doc,
                      const DatiStampa& dati, const amb::layouts::Layout& layout,
                      amb::layouts::Grid& grid)
{
    EsitoStampa esito;
    amb::report::DatiFattura d;
    // The summary and rates go into d before calcolaRitenuta, which is handed d and leaves the tax
    // in d.ritenuta.
    for (int k = 1; k <= lineeIva; ++k) {
        const auto i = static_cast<size_t>(k);
        d.riepiva[i] = {doc.importoIva(k, ImportoIva::Imponibile),
                        doc.importoIva(k, ImportoIva::Imposta),
                        doc.importoIva(k, ImportoIva::Esente)};
        d.aliquota[i] = dati.aliquota[i];
        d.esenzione[i] = dati.esenzione[i];
    }
    // The percentage shown is that of a code the invoice uses.
    esito.aliquota2 = amb::report::calcolaRitenuta(d, settings, dati.ritenuta);
    esito.ritenutapar = d.ritenuta;

    d.intestazione = dati.intestazione;
    // The destination's size sets the count: the header must hold at least that many customer
    // entries.
    std::copy_n(doc.testata.cliente.begin(), d.cliente.size(), d.cliente.begin());
    d.trasporto = doc.testata.trasporto;
    d.numero = doc.numero;
    d.dataEmissione = doc.dataEmissione;
    d.numeroConAnno = dati.numeroConAnno;
    d.esig = dati.esig;
    d.causale = dati.causale;
    d.aspetto = dati.aspetto;
    d.pagamento = dati.pagamento;
    d.iban = amb::report::ibanStampa(doc.cliente);
    d.email = doc.cliente.email;
    d.banca = doc.cliente.banca;
    d.spedizione = amb::report::testoSpedizione(static_cast<int>(doc.testata.sped));
    d.sca = dati.sca;
    d.dsca = dati.dsca;
    // A progressivopa of 1 or more marks the print as an internal copy; 0 does not.
    d.copiaInterna = doc.progressivopa >= 1;
    d.notaCredito = doc.tipodoc == 1;
    // A document without described rows still prints its heading and totals on one page.
    d.paginaSenzaRighe = true;
    // The whole table is copied, blank rows included, so that a row keeps its place: invoice row 7
    // is table row 6 and d.righe[6].
    d.righe.resize(righeFattura);
    for (int n = 1; n <= righeFattura; ++n) {
        const auto cell = [&](int col) { return doc.righe.cell(n - 1, col); };
        amb::report::RigaStampa& r = d.righe[static_cast<size_t>(n - 1)];
        // The record number must be in the row before codiciarticoli runs, as that call gets the
        // rows through d alone.
        r.numart = intero(cell(colonnaNumart));
        r.descrizione = cell(colonnaDescrizione);
        r.um = cell(colonnaUm);
        r.iva = intero(cell(colonnaIva));
        // These columns use a decimal comma: "1,5" is one and a half, where intero would stop at
        // the comma and give 1.
        r.quantita = amb::archives::valvirgola(cell(colonnaQuantita));
        r.prezzo = amb::archives::valvirgola(cell(colonnaPrezzo));
        r.sconto1 = intero(cell(colonnaSconto1));
        r.sconto2 = intero(cell(colonnaSconto2));
    }
    // The codes are read before anything is printed: no invoice with blank codes.
    if (dati.articoli && !amb::report::codiciarticoli(err, *dati.articoli, d))
        return esito;

    // Reached when the codes were read or no article archive was given; without an archive the
    // rows print without codes.
    const amb::report::EsitoFattura e =
        amb::report::stampafattura(printer, err, path, settings, d, layout, grid);
    // Just these two are taken from the printout's result; the withholding figures already in
    // esito stay.
    esito.stampaok = e.stampaok;
    esito.pagine = e.pagine;
    return esito;
}

} // namespace ambfte
