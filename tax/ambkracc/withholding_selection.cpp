/*
 * Selects the invoices that carry withholding, and the parties that go with them, for callers that
 * supply a callback. The invoice pass takes its length from the counters, scans the second
 * records, and reads a header only once the withholding has proved not to be zero. Parties are
 * fetched by number through a cache, and an index scan feeds the chosen ones into the table that
 * matches parties by tax identifiers. Read errors stay in the set's archives, so the passes check
 * them at the end as well as along the way.
 */
#include "tax/ambkracc/withholding_selection.h"

#include "common/printing/number_format.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/text_into.h"
#include "platform/vb/strings.h"

namespace ambkracc {

using amb::records::CounterSlot;
using amb::records::RecContatore;
using amb::records::RecFattura;
using amb::records::RecFattura2;

namespace {

// Only a Failed read is an error. A negative counter becomes 0, which leaves the scans from 1 to
// count nothing to visit.
bool conteggio(InvoiceSet& set, CounterSlot slot, long& count)
{
    RecContatore c;
    if (set.tot.read(slot, c) == vb::ReadStatus::Failed)
        return false;
    count = c.count < 0 ? 0 : c.count;
    return true;
}

} // namespace

bool nelPeriodo(std::string_view chiave, const std::string& dal, const std::string& al)
{
    // Without this test a blank key would pass when the lower bound is empty, since blanks sort
    // before digits and so never exceed the upper bound.
    if (vb::trimView(chiave).empty())
        return false;
    // Text order equals date order because year, month and day stand in that order at fixed width:
    // "20240315" falls between "20240301" and "20240331".
    return !(chiave < dal) && !(chiave > al);
}

// Fit for a zero test, not for ordering: "15032024" gives 15032024, while the later "01042024"
// gives 1042024.
double valoreData(const std::string& d)
{
    return vb::val(d);
}

bool rataVersata(const std::string& versamento)
{
    // A date of all zeros counts as unpaid, just like a blank one.
    return valoreData(versamento) != 0;
}

bool fattureconritenuta(const amb::printing::Settings& settings, InvoiceSet& set,
                        const std::function<void(const FatturaRitenuta&)>& each, bool scadenze)
{
    return fattureconritenutafinche(
        settings, set,
        [&](const FatturaRitenuta& f) {
            // Returning true each time lets the pass run to the last invoice unless a read fails.
            each(f);
            return true;
        },
        scadenze);
}

bool fattureconritenutafinche(const amb::printing::Settings& settings, InvoiceSet& set,
                              const std::function<bool(const FatturaRitenuta&)>& each,
                              bool scadenze)
{
    long count = 0;
    const CounterSlot slot =
        set.tipo == TipoAnalisi::Emesse ? CounterSlot::FattureEmesse : CounterSlot::FattureRicevute;
    if (!conteggio(set, slot, count))
        return false;
    // The headers are read in runs beside the second records, each decoded into one record
    // kept for the pass; a set without its header archive reads blank headers.
    vb::Beside<RecFattura, &RecFattura::numcli, &RecFattura::numero, &RecFattura::dataemissione,
               &RecFattura::imponibile, &RecFattura::imposta, &RecFattura::esente,
               &RecFattura::notacredito, &RecFattura::eliminata>
        testate(set.ft, count);
    // Refers to the single record that each testate.read refills, so its values belong to invoice
    // n only after that call.
    const RecFattura& h = testate.record();
    // One object serves the whole pass; a callback that keeps an invoice must copy it.
    FatturaRitenuta f;
    const bool letto = vb::scan(set.f2, 1, count, [&](long n, vb::RecordBytes<RecFattura2> h2) {
        if (h2.get<&RecFattura2::marcatore>() != amb::records::marcatoreFattura2)
            return true;
        f.ritenuta = h2.get<&RecFattura2::ritenuta>();
        const auto& r = f.ritenuta;
        // The sum is tested, not the single instalments: 100, -100, 0 and 0 are skipped, while a
        // negative total is kept.
        if (amb::printing::arrotimporto(settings, r[0] + r[1] + r[2] + r[3]) == 0)
            return true;
        if (!testate.read(n))
            return false;
        f.record = n;
        f.parte = h.numcli;
        f.numero = h.numero;
        f.data = h.dataemissione;
        // The totals restart here because f still holds the previous invoice. Eight VAT lines come
        // from the header and four from the second record.
        f.imponibile = f.imposta = f.esente = 0;
        for (size_t k = 0; k < 8; ++k) {
            f.imponibile += h.imponibile[k];
            f.imposta += h.imposta[k];
            f.esente += h.esente[k];
        }
        const auto imponibile = h2.get<&RecFattura2::imponibile>();
        const auto imposta = h2.get<&RecFattura2::imposta>();
        const auto esente = h2.get<&RecFattura2::esente>();
        for (size_t k = 0; k < 4; ++k) {
            f.imponibile += imponibile[k];
            f.imposta += imposta[k];
            f.esente += esente[k];
        }
        f.segno = h.notacredito == static_cast<int16_t>(amb::records::TipoFattura::NotaCredito)
                      ? -1
                      : 1;
        f.eliminata = h.eliminata == 1;
        f.codicetributo = h2.get<&RecFattura2::codicetributo>();
        f.imponibilerit = h2.get<&RecFattura2::imponibilerit>();
        // The dates written into the texts kept from one invoice to the next.
        if (scadenze) {
            vb::textInto<&RecFattura2::scadritenuta>(h2, f.scadenza);
            vb::textInto<&RecFattura2::versritenuta>(h2, f.versamento);
        }
        return each(f);
    });
    // A failed header read stops the scan just as a callback returning false does; the archive
    // errors tell the two apart.
    return letto && !set.ft.file().err() && !set.f2.file().err();
}

// The returned reference stays valid while later parties are added, as unordered_map does not move
// its elements. Blank results are kept too, so a failed read is not retried.
const Parte& Parti::operator()(long n)
{
    auto it = kept_.find(n);
    if (it != kept_.end())
        return it->second;
    Parte p;
    // Each party is decoded once into the masters' one record and kept here as a Parte.
    // A record past the end of the file, or one that cannot be read (its error left in the
    // archive's Err), reads as blank.
    if (n > 0) {
        if (set_.tipo == TipoAnalisi::Emesse) {
            if (set_.cli.isOpen()) {
                if (!clienti_)
                    clienti_.emplace(set_.cli);
                const amb::records::RecCliente& c = clienti_->once(n);
                p = Parte{c.ragsoc1, c.citta, c.partitaiva, c.codicefiscale, c.eliminato != 0};
            }
        } else if (set_.forn.isOpen()) {
            if (!fornitori_)
                fornitori_.emplace(set_.forn);
            const amb::records::RecFornitore& f = fornitori_->once(n);
            p = Parte{f.nome, f.citta, f.partitaiva, f.codicefiscale, f.eliminato != 0};
        }
    }
    return kept_.emplace(n, std::move(p)).first->second;
}

void Corrispondenze::aggiungi(long numero, const Parte& p)
{
    const std::string iva = vb::trim(p.partitaiva);
    const std::string cf = vb::trim(p.codicefiscale);
    // emplace keeps the first number stored for a key, so the order of calls decides between
    // duplicates. Empty identifiers are left out, or parties lacking them would match one another.
    if (!iva.empty())
        partitaiva_.emplace(iva, numero);
    if (!cf.empty())
        codicefiscale_.emplace(cf, numero);
}

long Corrispondenze::di(const Parte& precedente) const
{
    const std::string iva = vb::trim(precedente.partitaiva);
    if (!iva.empty()) {
        auto it = partitaiva_.find(iva);
        // A VAT number that finds nothing ends the search with 0; the tax code is tried only when
        // the VAT number is blank.
        return it == partitaiva_.end() ? 0 : it->second;
    }
    const std::string cf = vb::trim(precedente.codicefiscale);
    if (cf.empty())
        return 0;
    auto it = codicefiscale_.find(cf);
    return it == codicefiscale_.end() ? 0 : it->second;
}

bool partiprese(InvoiceSet& set, vb::Archive<amb::records::RecIndice>& src, Parti& parti,
                const std::function<bool(const Parte&)>& presa, std::vector<long>& presi,
                Corrispondenze& corrispondenze)
{
    long count = 0;
    const CounterSlot slot =
        set.tipo == TipoAnalisi::Emesse ? CounterSlot::Clienti : CounterSlot::Fornitori;
    if (!conteggio(set, slot, count))
        return false;
    std::vector<long> numeri;
    if (!vb::scan(src, 1, count, [&](long, vb::RecordBytes<amb::records::RecIndice> i) {
            numeri.push_back(i.get<&amb::records::RecIndice::numrec>());
        }))
        return false;
    for (long n : numeri) {
        const Parte& p = parti(n);
        // An unreadable party reaches this test as a blank one and the loop goes on; the error
        // check at the end then returns false, with presi possibly part filled.
        if (!presa(p))
            continue;
        presi.push_back(n);
        corrispondenze.aggiungi(n, p);
    }
    return !set.cli.file().err() && !set.forn.file().err();
}

} // namespace ambkracc
