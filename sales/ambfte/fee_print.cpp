/*
 * Feeds the shared fee-note printout: header boxes and rows come from the document, texts and
 * instalments from DatiStampa, rates and the contribution from TabelleParcella. Everything is put
 * into one local DatiParcella before stampaparcella runs, and its result goes back to the caller
 * unchanged.
 */
#include "sales/ambfte/fee_print.h"

#include <algorithm>

namespace ambfte {

namespace {

// The VAT code of a regime list position (from 0): 1 .. 12, 0 when none is chosen.
int codiceRegime(int posizione)
{
    // Position -1, no choice, gives 0; position 0 gives code 1 and 11 gives 12. Position 12 would
    // give 13, past the last code, and so counts as 0.
    const int k = posizione + 1;
    return k >= 1 && k <= lineeIva ? k : 0;
}

} // namespace

EsitoParcella stampapar(forms::Printer& printer, vb::Err& err, const std::string& path,
                        const amb::printing::Settings& settings, const Documento& doc,
                        const DatiStampa& dati, const TabelleParcella& tabelle,
                        const amb::layouts::Layout& layout, amb::layouts::Grid& grid)
{
    const Testata& t = doc.testata;
    amb::report::DatiParcella d;
    d.intestazione = dati.intestazione;
    // The count is that of the destination, so the header must hold at least as many customer
    // entries.
    std::copy_n(t.cliente.begin(), d.cliente.size(), d.cliente.begin());
    d.numero = doc.numero;
    d.dataEmissione = doc.dataEmissione;
    d.numeroConAnno = dati.numeroConAnno;
    d.esig = dati.esig;
    d.pratica = t.pratica;
    d.pagamento = dati.pagamento;
    d.banca = doc.cliente.banca;
    for (size_t i = 0; i < d.sca.size(); ++i) {
        d.dsca[i] = dati.dsca[i];
        d.sca[i] = dati.sca[i];
    }
    // The printout tells the three codes apart by position alone: keep the order ivaono, ivaspe,
    // ivaant.
    d.codici = {codiceRegime(t.ivaono), codiceRegime(t.ivaspe), codiceRegime(t.ivaant)};
    d.aliquote = tabelle.aliquote;
    d.esenzione = dati.esenzione;
    d.applicaIva = tabelle.applicaIva;
    d.descrizioneIntegrativo = tabelle.descrizioneIntegrativo;
    d.righe = doc.righeparcella();
    return amb::report::stampaparcella(printer, err, path, settings, d, layout, grid);
}

} // namespace ambfte
