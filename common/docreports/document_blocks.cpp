#include "common/docreports/document_blocks.h"

#include "common/archives/order_archive.h"
#include "common/archives/quote_archive.h"

namespace amb::docreports {

LettoreBlocchi lettorePreventivi(vb::Archive<records::RecRigaPrev>& prv,
                                 archives::CountersFile& tot)
{
    return [&prv, &tot](long n) {
        Blocco b;
        if (n < 1 || n > tot.read(records::CounterSlot::Preventivi).count)
            return b;
        const archives::Preventivo p = archives::leggipreventivo(prv, n);
        b.letto = true;
        b.scorporo = p.scorporo;
        b.righe.resize(righeBlocco + 1);
        for (size_t k = 1; k <= p.letti.size() && k <= righeBlocco; ++k) {
            const records::RecRigaPrev& r = p.letti[k - 1];
            RigaBlocco& l = b.righe[k];
            l.numero = r.numero;
            l.data = r.datapreventivo;
            l.controparte = r.cliente;
            l.articolo = r.articolo;
            l.descrizione = r.descrizione;
            l.descrizione2 = r.descrizione2;
            l.quantita = r.quantita;
            l.prezzo = r.prezzo;
            l.sconto1 = r.sconto1;
            l.sconto2 = r.sconto2;
            l.codiceiva = r.codiceiva;
            l.scadenza = r.datascadenza;
            if (k == 1) {
                b.descrizione = r.testo1;
                b.chiuso = r.evaso;
                b.eliminato = r.eliminato;
            }
        }
        return b;
    };
}

LettoreBlocchi lettoreOrdini(vb::Archive<records::RecRigaOrd>& orc, archives::CountersFile& tot,
                             records::CounterSlot slot)
{
    return [&orc, &tot, slot](long n) {
        Blocco b;
        if (n < 1 || n > tot.read(slot).count)
            return b;
        const archives::Ordine o = archives::leggiordine(orc, n);
        b.letto = true;
        b.righe.resize(righeBlocco + 1);
        for (size_t k = 1; k <= o.letti.size() && k <= righeBlocco; ++k) {
            const records::RecRigaOrd& r = o.letti[k - 1];
            RigaBlocco& l = b.righe[k];
            l.numero = r.numero;
            l.data = r.data;
            l.controparte = r.cliente;
            l.articolo = r.articolo;
            l.descrizione = r.descrizione;
            l.descrizione2 = r.descrizione2;
            l.quantita = r.quantita;
            l.prezzo = r.prezzo;
            l.evaso = r.evaso;
            l.sconto1 = r.sconto1;
            l.sconto2 = r.sconto2;
            l.codiceiva = r.iva;
            l.scadenza = r.dataevasione;
            if (k == 1) {
                b.descrizione = r.testo1;
                b.chiuso = r.ordineevaso;
                b.eliminato = r.eliminato;
            }
        }
        return b;
    };
}

} // namespace amb::docreports
