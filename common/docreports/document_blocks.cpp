#include "common/docreports/document_blocks.h"

#include "common/archives/order_archive.h"
#include "common/archives/quote_archive.h"
#include "platform/forms/file_error.h"
#include "platform/vb/checked_runs.h"
#include "platform/vb/scan.h"

namespace amb::docreports {

namespace {

// A block from its records 1 .. `records` (`record(k)` gives record k), the fields both
// archives name alike copied by name; `altri` gives each line, and the first record the block,
// what the archive names its own way.
template <typename Record, typename A> Blocco blocco(size_t records, Record&& record, A&& altri)
{
    Blocco b;
    b.letto = true;
    b.righe.resize(righeBlocco + 1);
    for (size_t k = 1; k <= records && k <= righeBlocco; ++k) {
        const auto& r = record(k);
        RigaBlocco& l = b.righe[k];
        l.numero = r.numero;
        l.controparte = r.cliente;
        l.articolo = r.articolo;
        l.descrizione = r.descrizione;
        l.descrizione2 = r.descrizione2;
        l.quantita = r.quantita;
        l.prezzo = r.prezzo;
        l.sconto1 = r.sconto1;
        l.sconto2 = r.sconto2;
        l.testo = r.testo1;
        altri(r, l);
        if (k == 1) {
            b.descrizione = r.testo1;
            b.eliminato = r.eliminato;
        }
    }
    return b;
}

// The block of an archive that could not be read: its failure said in the block's message,
// which names the file.
template <typename R> Blocco illeggibile(vb::Archive<R>& archivio)
{
    Blocco b;
    b.illeggibile = forms::fileErrorText(archivio.file().err(), archivio.path());
    archivio.file().err().clear(); // shown in the message
    return b;
}

} // namespace

LettoreBlocchi lettorePreventivi(vb::Archive<records::RecRigaPrev>& prv,
                                 archives::CountersFile& tot)
{
    return [&prv, &tot](long n) {
        if (n < 1 || n > tot.read(records::CounterSlot::Preventivi).count)
            return Blocco{};
        archives::Preventivo p;
        if (!archives::leggipreventivo(prv, n, p))
            return illeggibile(prv);
        const auto letto = [&p](size_t k) -> const records::RecRigaPrev& { return p.letti[k - 1]; };
        Blocco b = blocco(p.letti.size(), letto, [](const records::RecRigaPrev& r, RigaBlocco& l) {
            l.data = r.datapreventivo;
            l.codiceiva = r.codiceiva;
            l.scadenza = r.datascadenza;
        });
        b.scorporo = p.scorporo;
        if (!p.letti.empty())
            b.chiuso = p.letti[0].evaso;
        return b;
    };
}

LettoreBlocchi lettoreOrdini(vb::Archive<records::RecRigaOrd>& orc, archives::CountersFile& tot,
                             records::CounterSlot slot)
{
    return [&orc, &tot, slot](long n) {
        if (n < 1 || n > tot.read(slot).count)
            return Blocco{};
        // The block's records in one read, of each only the members a line shows, decoded into
        // one record kept from line to line; a record past the end of the file reads as empty.
        using records::RecRigaOrd;
        const long first = archives::primorecordordine(n);
        vb::CheckedRuns<RecRigaOrd> runs(orc, first + archives::righeOrdine - 1,
                                         archives::righeOrdine);
        RecRigaOrd r;
        bool letto = true;
        int16_t chiuso = 0;
        const auto record = [&](size_t k) -> const RecRigaOrd& {
            std::string_view bytes;
            if (!runs.bytes(first + static_cast<long>(k) - 1, bytes))
                letto = false;
            vb::RecordBytes<RecRigaOrd>(letto ? bytes : std::string_view())
                .into<&RecRigaOrd::numero, &RecRigaOrd::data, &RecRigaOrd::cliente,
                      &RecRigaOrd::testo1, &RecRigaOrd::articolo, &RecRigaOrd::descrizione,
                      &RecRigaOrd::quantita, &RecRigaOrd::prezzo, &RecRigaOrd::evaso,
                      &RecRigaOrd::dataevasione, &RecRigaOrd::ordineevaso, &RecRigaOrd::iva,
                      &RecRigaOrd::sconto1, &RecRigaOrd::sconto2, &RecRigaOrd::descrizione2,
                      &RecRigaOrd::eliminato>(r);
            if (k == 1)
                chiuso = r.ordineevaso;
            return r;
        };
        Blocco b = blocco(archives::righeOrdine, record, [](const RecRigaOrd& x, RigaBlocco& l) {
            l.data = x.data;
            l.codiceiva = x.iva;
            l.scadenza = x.dataevasione;
            l.evaso = x.evaso;
        });
        if (!letto)
            return illeggibile(orc);
        b.chiuso = chiuso;
        return b;
    };
}

} // namespace amb::docreports
