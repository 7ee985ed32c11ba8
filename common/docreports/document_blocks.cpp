#include "common/docreports/document_blocks.h"

#include "common/archives/order_archive.h"
#include "common/archives/quote_archive.h"
#include "platform/forms/file_error.h"

namespace amb::docreports {

namespace {

// A block from the records read, the fields both archives name alike copied by name; `altri`
// gives each line, and the first record the block, what the archive names its own way.
template <typename R, typename A> Blocco blocco(const std::vector<R>& letti, A&& altri)
{
    Blocco b;
    b.letto = true;
    b.righe.resize(righeBlocco + 1);
    for (size_t k = 1; k <= letti.size() && k <= righeBlocco; ++k) {
        const R& r = letti[k - 1];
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
        Blocco b = blocco(p.letti, [](const records::RecRigaPrev& r, RigaBlocco& l) {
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
        archives::Ordine o;
        if (!archives::leggiordine(orc, n, o))
            return illeggibile(orc);
        Blocco b = blocco(o.letti, [](const records::RecRigaOrd& r, RigaBlocco& l) {
            l.data = r.data;
            l.codiceiva = r.iva;
            l.scadenza = r.dataevasione;
            l.evaso = r.evaso;
        });
        if (!o.letti.empty())
            b.chiuso = o.letti[0].ordineevaso;
        return b;
    };
}

} // namespace amb::docreports
