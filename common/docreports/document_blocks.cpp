#include "common/docreports/document_blocks.h"

#include "common/archives/order_archive.h"
#include "common/archives/quote_archive.h"
#include "platform/forms/file_error.h"
#include "platform/vb/checked_runs.h"
#include "platform/vb/scan.h"

#include <memory>
#include <string>
#include <string_view>

namespace amb::docreports {

namespace {

// The block of an archive that could not be read: its failure said in the block's message,
// which names the file.
template <typename R> Blocco illeggibile(vb::Archive<R>& archivio)
{
    Blocco b;
    b.illeggibile = forms::fileErrorText(archivio.file().err(), archivio.path());
    archivio.file().err().clear(); // shown in the message
    return b;
}

// Block n of an archive, its records `first` .. `first` + 199 read in one run: of each record
// only the members a line takes, the fields both archives name alike by name; `altri` gives
// each line, and the block from its records, what the archive names its own way. A record past
// the end of the file is an empty line, one cut short by it reads its missing bytes as zero; a
// record that cannot be read makes the block unreadable. `run` holds the run's bytes, its memory
// kept by the reader from block to block.
template <typename R, typename A>
Blocco bloccoInUnaLettura(vb::Archive<R>& archivio, long first, std::string& run, A&& altri)
{
    vb::CheckedRuns<R> runs(archivio, first + righeBlocco - 1, righeBlocco, run);
    Blocco b;
    b.letto = true;
    b.righe.resize(righeBlocco + 1);
    std::string completo;
    for (int k = 1; k <= righeBlocco; ++k) {
        std::string_view bytes;
        if (!runs.bytes(first + k - 1, bytes))
            return illeggibile(archivio);
        if (bytes.empty())
            continue;
        if (bytes.size() < static_cast<size_t>(R::length)) {
            completo.assign(bytes);
            completo.resize(R::length, '\0');
            bytes = completo;
        }
        const vb::RecordBytes<R> r(bytes);
        RigaBlocco& l = b.righe[static_cast<size_t>(k)];
        l.numero = r.template get<&R::numero>();
        l.controparte = r.template get<&R::cliente>();
        l.articolo = r.template get<&R::articolo>();
        l.descrizione = r.template get<&R::descrizione>();
        l.descrizione2 = r.template get<&R::descrizione2>();
        l.quantita = r.template get<&R::quantita>();
        l.prezzo = r.template get<&R::prezzo>();
        l.sconto1 = r.template get<&R::sconto1>();
        l.sconto2 = r.template get<&R::sconto2>();
        l.testo = r.template get<&R::testo1>();
        if (k == 1) {
            b.descrizione = l.testo;
            b.eliminato = r.template get<&R::eliminato>();
        }
        altri(r, l, b, k);
    }
    return b;
}

} // namespace

LettoreBlocchi lettorePreventivi(vb::Archive<records::RecRigaPrev>& prv,
                                 archives::CountersFile& tot)
{
    auto run = std::make_shared<std::string>();
    return [&prv, &tot, run](long n) {
        if (n < 1 || n > tot.read(records::CounterSlot::Preventivi).count)
            return Blocco{};
        using records::RecRigaPrev;
        return bloccoInUnaLettura(
            prv, archives::primorecordpreventivo(n), *run,
            [](const vb::RecordBytes<RecRigaPrev>& r, RigaBlocco& l, Blocco& b, int k) {
                l.data = r.get<&RecRigaPrev::datapreventivo>();
                l.codiceiva = r.get<&RecRigaPrev::codiceiva>();
                l.scadenza = r.get<&RecRigaPrev::datascadenza>();
                if (k == 1)
                    b.chiuso = r.get<&RecRigaPrev::evaso>();
                // The block's VAT mark stands in its last record.
                if (k == righeBlocco)
                    b.scorporo = r.get<&RecRigaPrev::scorporo>();
            });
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
        using records::RecRigaOrd;
        return bloccoInUnaLettura(
            orc, archives::primorecordordine(n), *run,
            [](const vb::RecordBytes<RecRigaOrd>& r, RigaBlocco& l, Blocco& b, int k) {
                l.data = r.get<&RecRigaOrd::data>();
                l.codiceiva = r.get<&RecRigaOrd::iva>();
                l.scadenza = r.get<&RecRigaOrd::dataevasione>();
                l.evaso = r.get<&RecRigaOrd::evaso>();
                if (k == 1)
                    b.chiuso = r.get<&RecRigaOrd::ordineevaso>();
            });
    };
}

} // namespace amb::docreports
