#pragma once
// One pass over the documents of one archive of a company (issued invoices, received invoices
// or fiscal receipts), shared by the gathering and the verification lists: records 1 to the
// count of the archive's counters slot read in one scan, each chosen on its header's bytes;
// for each one taken its header members, its twelve VAT lines (9 to 12 from the second record
// of an invoice, when that record is initialised) and its customer's or supplier's name and
// codes, each party record read once.
//
//     const bool letto = documenti(set, Archivio::Emesse,
//         [&](const vb::RecordBytes<RecFattura>& t) { return Scelta::Prendi; },
//         [&](const DocumentoLetto& d) { ...; return true; });   // false ends the pass
//
// False when a file could not be read (its archive's Err names it): the pass ends there.

#include "tax/ambdope/dope_files.h"

#include "platform/vb/scan.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace ambdope {

enum class Archivio { Emesse, Ricevute, RicevuteFiscali };

// The counterpart of a document as the lists show it: name and codes as stored, those of the
// party's record the pass keeps (not copied for every document), valid while the pass gives
// the document.
class Controparte
{
public:
    Controparte() = default;
    Controparte(const std::string& nome, const std::string& codicefiscale,
                const std::string& partitaiva)
        : nome_(&nome), codicefiscale_(&codicefiscale), partitaiva_(&partitaiva)
    {
    }
    const std::string& nome() const { return *nome_; }
    const std::string& codicefiscale() const { return *codicefiscale_; }
    const std::string& partitaiva() const { return *partitaiva_; }

private:
    static inline const std::string nessuno_;
    const std::string* nome_ = &nessuno_;
    const std::string* codicefiscale_ = &nessuno_;
    const std::string* partitaiva_ = &nessuno_;
};

struct DocumentoLetto
{
    long n = 0;                 // record number
    amb::records::RecFattura h; // the members the lists read (documenti decodes them)
    std::array<double, 12> imponibile{};
    std::array<double, 12> imposta{};
    std::array<double, 12> esente{};
    Controparte c;
};

enum class Scelta {
    Salta,  // not this document
    Prendi, // this one
    Ferma,  // end the pass here
};

// What a pass decodes of each header taken: every member the lists read, or only those the
// aggregated list's sums and marks read (the party, the VAT lines, the kind, the marks of VAT
// not shown, of a summary document and of the rental); the others are then left as they are.
enum class Membri { Tutti, Somme };

template <Membri membri = Membri::Tutti, class Sceglie, class Ogni>
bool documenti(CompanyArchives& set, Archivio a, Sceglie&& sceglie, Ogni&& ogni)
{
    using amb::records::CounterSlot;
    using amb::records::RecCliente;
    using amb::records::RecFattura;
    using amb::records::RecFattura2;
    using amb::records::RecFornitore;
    const CounterSlot slot = a == Archivio::Emesse     ? CounterSlot::FattureEmesse
                             : a == Archivio::Ricevute ? CounterSlot::FattureRicevute
                                                       : CounterSlot::RicevuteFiscali;
    amb::records::RecContatore contatore;
    if (set.tot.read(slot, contatore) == vb::ReadStatus::Failed)
        return false;
    const long count = contatore.count;
    if (count < 1)
        return true;
    vb::Archive<RecFattura>& testate = a == Archivio::Emesse     ? set.fte
                                       : a == Archivio::Ricevute ? set.ftr
                                                                 : set.ric;
    std::optional<vb::CheckedRuns<RecFattura2>> seconde;
    if (a != Archivio::RicevuteFiscali)
        seconde.emplace(a == Archivio::Emesse ? set.f2e : set.f2r, count);
    // A party number that reads no record gives the empty record: empty name and codes.
    vb::Masters<RecCliente, &RecCliente::ragsoc1, &RecCliente::partitaiva,
                &RecCliente::codicefiscale>
        clienti(set.cli);
    vb::Masters<RecFornitore, &RecFornitore::nome, &RecFornitore::partitaiva,
                &RecFornitore::codicefiscale>
        fornitori(set.fornitori);
    bool letto = true;
    DocumentoLetto d;
    // The second record's VAT lines, one record reused by every document of the pass.
    RecFattura2 h2;
    const bool scorso = vb::scan(testate, 1, count, [&](long n, vb::RecordBytes<RecFattura> t) {
        std::string_view b2;
        if (seconde && !seconde->bytes(n, b2)) {
            letto = false;
            return false;
        }
        const Scelta scelta = sceglie(t);
        if (scelta == Scelta::Ferma)
            return false;
        if (scelta == Scelta::Salta)
            return true;
        d.n = n;
        if constexpr (membri == Membri::Tutti)
            t.into<&RecFattura::numcli, &RecFattura::numero, &RecFattura::dataregistrazione,
                   &RecFattura::dataemissione, &RecFattura::imponibile, &RecFattura::imposta,
                   &RecFattura::esente, &RecFattura::notacredito, &RecFattura::spesometro,
                   &RecFattura::ivanonesposta, &RecFattura::riepilogativo,
                   &RecFattura::leasing, &RecFattura::autofattura>(d.h);
        else
            t.into<&RecFattura::numcli, &RecFattura::imponibile, &RecFattura::imposta,
                   &RecFattura::esente, &RecFattura::notacredito, &RecFattura::ivanonesposta,
                   &RecFattura::riepilogativo, &RecFattura::leasing>(d.h);
        const vb::RecordBytes<RecFattura2> seconda(b2);
        if (seconde && seconda.get<&RecFattura2::marcatore>() == amb::records::marcatoreFattura2) {
            seconda.into<&RecFattura2::imponibile, &RecFattura2::imposta, &RecFattura2::esente>(h2);
        } else {
            h2.imponibile = {};
            h2.imposta = {};
            h2.esente = {};
        }
        for (std::size_t i = 0; i < 12; ++i) {
            const std::size_t k = i < 8 ? i : i - 8;
            d.imponibile[i] = i < 8 ? d.h.imponibile[k] : h2.imponibile[k];
            d.imposta[i] = i < 8 ? d.h.imposta[k] : h2.imposta[k];
            d.esente[i] = i < 8 ? d.h.esente[k] : h2.esente[k];
        }
        if (a == Archivio::Ricevute) {
            const RecFornitore& f = fornitori(d.h.numcli);
            if (fornitori.failed()) {
                letto = false;
                return false;
            }
            d.c = Controparte(f.nome, f.codicefiscale, f.partitaiva);
        } else {
            const RecCliente& f = clienti(d.h.numcli);
            if (clienti.failed()) {
                letto = false;
                return false;
            }
            d.c = Controparte(f.ragsoc1, f.codicefiscale, f.partitaiva);
        }
        return ogni(static_cast<const DocumentoLetto&>(d));
    });
    return scorso && letto;
}

} // namespace ambdope
