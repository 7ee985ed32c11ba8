/*
 * Gathers into one value record what the invoice page shows, taken from the built invoice, its
 * decoded customer and the run's settings. Values known before storing are set first; a stored
 * header, when given, then replaces the issue date and adds number and instalments, so that order
 * matters.
 */
#include "sales/ambemx/invoice_print.h"

#include "common/docedit/header_filling.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace ambemx {

namespace {

// "ddmmyyyy" as "dd/mm/yyyy"; empty for a blank date.
std::string dataMostrata(const std::string& stored)
{
    // The trim only tests for a blank date, such as the eight blanks stored for an unused
    // instalment; "05032015" gives "05/03/2015".
    if (vb::trim(stored).size() != 8)
        return {};
    return stored.substr(0, 2) + "/" + stored.substr(2, 2) + "/" + stored.substr(4, 4);
}

std::string importo(double v)
{
    // Zero gives an empty text, so an unused instalment shows no amount.
    return v != 0 ? vb::trim(vb::str(v)) : std::string();
}

} // namespace

amb::report::DatiFattura datistampaemx(const StampaEmx& s, const FatturaEmx& f,
                                       const amb::records::RecCliente& cliente,
                                       const FatturaSalvata* saved, const vb::Date& oggi)
{
    amb::report::DatiFattura d;
    d.intestazione = s.intestazione;
    d.cliente = amb::docedit::campicliente(cliente);
    d.trasporto[0] = f.elencoddt;
    if (s.tabelle && cliente.pagamento >= 1 && cliente.pagamento <= 60)
        d.pagamento = s.tabelle->paymentTerm(cliente.pagamento).descrizione;
    d.iban = amb::report::ibanStampa(cliente);
    d.email = cliente.email;
    d.banca = cliente.banca;
    d.dataEmissione = oggi.format();
    d.numeroConAnno = s.numeroConAnno;
    if (saved) {
        const amb::records::RecFattura& h = saved->testata;
        d.numero = vb::trim(h.numero);
        // The issue date is stored year first, unlike the due dates below, hence the different
        // conversion.
        d.dataEmissione = vb::Date::parseYmd(h.dataemissione).format();
        d.esig = h.ivadifferita == "1";
        for (size_t i = 0; i < 4; ++i) {
            d.sca[i] = importo(h.rata[i]);
            d.dsca[i] = dataMostrata(h.scadenza[i]);
        }
    }
    // Codes 1 to 12 are those summed into the invoice's total; place 0 stays unset.
    for (size_t k = 1; k <= 12; ++k) {
        const amb::docedit::LineaIva& l = f.totali.riepilogoiva[k];
        d.riepiva[k] = {l.imponibile, l.imposta, l.esente};
        d.aliquota[k] = s.aliquote.aliquote[k];
        if (s.tabelle)
            d.esenzione[k] = vb::trim(s.tabelle->exemptionIssued(static_cast<int>(k)).articolo);
    }
    d.righe.resize(amb::report::righeFatturaStampa);
    // Only used rows are held, so three rows fill places 0 to 2 and the rest keep their defaults.
    for (size_t n = 0; n < f.righe.size() && n < d.righe.size(); ++n) {
        const amb::docedit::RigaDoc& r = f.righe[n];
        d.righe[n] = {r.numart,   r.descrizione, r.um,      r.iva,
                      r.quantita, r.prezzo,      r.sconto1, r.sconto2};
    }
    return d;
}

} // namespace ambemx
