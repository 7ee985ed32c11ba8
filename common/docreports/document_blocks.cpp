#include "common/docreports/document_blocks.h"

#include "common/archives/order_archive.h"
#include "common/archives/quote_archive.h"
#include "platform/forms/file_error.h"
#include "platform/vb/checked_runs.h"
#include "platform/vb/codepage.h"
#include "platform/vb/scan.h"

#include <memory>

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
    // The bytes of a block's run, their memory kept from block to block.
    auto run = std::make_shared<std::string>();
    return [&orc, &tot, slot, run](long n) {
        if (n < 1 || n > tot.read(slot).count)
            return Blocco{};
        // The block's records in one read, of each only the members a line shows, its texts
        // converted straight into the line; a record past the end of the file is an empty
        // line, one cut short by it reads its missing bytes as zero.
        using records::RecRigaOrd;
        const long first = archives::primorecordordine(n);
        vb::CheckedRuns<RecRigaOrd> runs(orc, first + archives::righeOrdine - 1,
                                         archives::righeOrdine, *run);
        Blocco b;
        b.letto = true;
        b.righe.resize(righeBlocco + 1);
        std::string completo;
        for (int k = 1; k <= archives::righeOrdine && k <= righeBlocco; ++k) {
            std::string_view bytes;
            if (!runs.bytes(first + k - 1, bytes))
                return illeggibile(orc);
            if (bytes.empty())
                continue;
            if (bytes.size() < static_cast<size_t>(RecRigaOrd::length)) {
                completo.assign(bytes);
                completo.resize(RecRigaOrd::length, '\0');
                bytes = completo;
            }
            const vb::RecordBytes<RecRigaOrd> r(bytes);
            RigaBlocco& l = b.righe[static_cast<size_t>(k)];
            vb::fromCp1252(r.stored<&RecRigaOrd::numero>(), l.numero);
            vb::fromCp1252(r.stored<&RecRigaOrd::data>(), l.data);
            l.controparte = r.get<&RecRigaOrd::cliente>();
            l.articolo = r.get<&RecRigaOrd::articolo>();
            vb::fromCp1252(r.stored<&RecRigaOrd::descrizione>(), l.descrizione);
            vb::fromCp1252(r.stored<&RecRigaOrd::descrizione2>(), l.descrizione2);
            l.quantita = r.get<&RecRigaOrd::quantita>();
            l.prezzo = r.get<&RecRigaOrd::prezzo>();
            l.evaso = r.get<&RecRigaOrd::evaso>();
            l.sconto1 = r.get<&RecRigaOrd::sconto1>();
            l.sconto2 = r.get<&RecRigaOrd::sconto2>();
            l.codiceiva = r.get<&RecRigaOrd::iva>();
            vb::fromCp1252(r.stored<&RecRigaOrd::dataevasione>(), l.scadenza);
            vb::fromCp1252(r.stored<&RecRigaOrd::testo1>(), l.testo);
            if (k == 1) {
                b.descrizione = l.testo;
                b.eliminato = r.get<&RecRigaOrd::eliminato>();
                b.chiuso = r.get<&RecRigaOrd::ordineevaso>();
            }
        }
        return b;
    };
}

} // namespace amb::docreports
