/*
 * Picks the VAT lines of one kind from a received invoice, builds an issued pair of records from
 * them and stores that pair under its own number. The functions run in that order: righeIntegrate
 * gives the line numbers, autofattura copies and resets the records, creaAutofattura writes them.
 * The received stamp kept in `marcaacquisto` links the last two steps, since the new stamp has to
 * come after it.
 */
#include "common/invoices/self_invoice.h"

#include "common/archives/document_numbers.h"
#include "common/invoices/ledger_proposal.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>

namespace amb::invoices {

using records::RecFattura;
using records::RecFattura2;

std::vector<int> righeIntegrate(const RecFattura& fattura, const RecFattura2& fattura2,
                                const archives::CodeTables& tables, int tipo)
{
    std::vector<int> righe;
    // k stays 1-based because autofattura looks up these same numbers.
    for (int k = 1; k <= vatLines; ++k)
        if (static_cast<int>(tables.vatCodeReceived(k).tipo) == tipo &&
            imponibileRiga(fattura, fattura2, k) > 0)
            righe.push_back(k);
    return righe;
}

std::pair<RecFattura, RecFattura2> autofattura(const SelfInvoiceInput& in)
{
    // Works on copies, so a field not reset below keeps the received invoice's value.
    RecFattura f = in.ricevuta;
    RecFattura2 f2 = in.ricevuta2;
    double totale = 0;
    for (int k = 1; k <= vatLines; ++k) {
        const bool carried = std::find(in.righe.begin(), in.righe.end(), k) != in.righe.end();
        double& impon = k <= 8 ? f.imponibile[static_cast<size_t>(k - 1)]
                               : f2.imponibile[static_cast<size_t>(k - 9)];
        double& iva =
            k <= 8 ? f.imposta[static_cast<size_t>(k - 1)] : f2.imposta[static_cast<size_t>(k - 9)];
        (k <= 8 ? f.esente[static_cast<size_t>(k - 1)] : f2.esente[static_cast<size_t>(k - 9)]) = 0;
        if (carried) {
            // With 100 + 22 carried and 50 + 11 left out, `totale` is 122.
            totale += impon + iva;
        } else {
            impon = 0;
            iva = 0;
        }
    }
    f.numcli = in.cliente;
    f.numero.clear();
    f.protocollo = 0;
    f.marcatempo = 0;
    // vb::mid counts from 1: "05/03/2027" becomes "05032027".
    const std::string giorno = in.primaScadenza.empty() ? std::string()
                                                        : vb::mid(in.primaScadenza, 1, 2) +
                                                              vb::mid(in.primaScadenza, 4, 2) +
                                                              vb::mid(in.primaScadenza, 7, 4);
    f.scadenza = {giorno, "", "", ""};
    f.datapagamento = {giorno, "", "", ""};
    f.rata = {totale, 0, 0, 0};
    f.pagato = {totale, 0, 0, 0};
    f.riba = 0;
    f.saldata = 1;
    f.pagamento = "60";
    // `tiporc` 1 gives 99, 2 gives 100.
    f.voce = static_cast<int16_t>(98 + in.tiporc);
    f.voce2 = 0;
    f.voce3 = 0;
    f.importovoce2 = 0;
    f.importovoce3 = 0;
    f.registroiva = in.registro;
    f.flagparcella = 0;
    f.riservato398 = 0;
    f.riservato400.clear();
    f.aliqprovv = "0";
    f.provvigione = 0;
    f.spesometro = "0";
    f.ivanonesposta = "0";
    f.riepilogativo = "0";
    f.ivadifferita = "0";
    f.leasing = "0";
    f.autofattura = "0";
    // 0 and not -1, for which salvaNuova would hand out a serial.
    f.link = 0;
    f.eliminata = 0;

    f2.periodoiva = {};
    f2.ivacompetenza = {};
    f2.ivapagata = {};
    f2.imponibilerit = {};
    f2.ritenuta = {};
    f2.scadritenuta = {};
    f2.versritenuta = {};
    f2.codicetributo = 0;
    // Read from the input because f.marcatempo is already 0 here.
    f2.marcaacquisto = in.ricevuta.marcatempo;
    return {f, f2};
}

SaveResult creaAutofattura(InvoiceFiles& files, RecFattura& header, RecFattura2& second,
                           const vb::Date& date, const vb::TimeOfDay& time)
{
    // From a second after the received invoice's own stamp (and after now): the later one,
    // and a key of its own, taken as every stamp is (salvaNuova).
    vb::Date from;
    vb::TimeOfDay at;
    vb::splitDateTimeSerial(std::max(marcatempo(date, time), second.marcaacquisto) + 1.0 / 86400,
                            from, at);
    // A stamp already present would be kept by the save, and `from` and `at` would not count.
    header.marcatempo = 0;
    Numerazione numerazione;
    numerazione.protocolloDalRecord = true;
    long numero = files.tot.read(records::CounterSlot::FattureEmesse).lastNumber + 1L;
    SaveResult saved;
    // The number read here is taken for good under the slot's lock; one another program took
    // meanwhile is refused with the next free one, which the next try takes.
    for (int tries = 0; tries < 100; ++tries) {
        numerazione.numero = vb::trim(vb::str(numero));
        header.numero = numerazione.numero;
        saved = salvaNuova(files, header, second, numerazione, from, at);
        // Success and other failures leave at once; after 100 refusals the last NumberInUse result
        // goes back to the caller.
        if (saved.status != SaveStatus::NumberInUse || saved.numeroUsato.proposed <= 0)
            break;
        numero = saved.numeroUsato.proposed;
    }
    return saved;
}

} // namespace amb::invoices
