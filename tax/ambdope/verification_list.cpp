#include "tax/ambdope/verification_list.h"

#include "common/printing/number_format.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "tax/ambdope/verification_marks.h"

#include <optional>
#include <string_view>

namespace ambdope {

using amb::records::CounterSlot;
using amb::records::RecCliente;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using amb::records::RecFornitore;

namespace {

const char* siNo(bool si)
{
    return si ? "SI" : "NO";
}

struct Controparte
{
    std::string nome;
    std::string codicefiscale;
    std::string partitaiva;
};

// One pass over one archive of one company; false when a file could not be read.
bool passa(CompanyArchives& set, int azienda, const Verifica& in, ListaVerifica& out)
{
    const bool ricevute = in.modo == modoFattureRicevute;
    const bool scontrini = in.modo == modoRicevute;
    const CounterSlot slot = ricevute    ? CounterSlot::FattureRicevute
                             : scontrini ? CounterSlot::RicevuteFiscali
                                         : CounterSlot::FattureEmesse;
    amb::records::RecContatore contatore;
    if (set.tot.read(slot, contatore) == vb::ReadStatus::Failed)
        return false;
    const long count = contatore.count;
    if (count < 1)
        return true;
    vb::Archive<RecFattura>& testate = ricevute ? set.ftr : scontrini ? set.ric : set.fte;
    std::optional<vb::CheckedRuns<RecFattura2>> seconde;
    if (!scontrini)
        seconde.emplace(ricevute ? set.f2r : set.f2e, count);
    // A party number that reads no record gives the empty record: empty name and codes.
    vb::Masters<RecCliente, &RecCliente::ragsoc1, &RecCliente::partitaiva,
                &RecCliente::codicefiscale>
        clienti(set.cli);
    vb::Masters<RecFornitore, &RecFornitore::nome, &RecFornitore::partitaiva,
                &RecFornitore::codicefiscale>
        fornitori(set.fornitori);
    bool letto = true;
    RecFattura h;
    const bool scorso = vb::scan(testate, 1, count, [&](long n, vb::RecordBytes<RecFattura> t) {
        std::string_view b2;
        if (seconde && !seconde->bytes(n, b2)) {
            letto = false;
            return false;
        }
        if (t.empty() || t.get<&RecFattura::eliminata>() != 0 ||
            vb::val(vb::left(std::string(t.stored<&RecFattura::dataregistrazione>()), 4)) !=
                in.anno)
            return true;
        if (static_cast<int>(out.righe.size()) + 1 >= limiteVerifica) {
            out.tagliata = true;
            return false;
        }
        t.into<&RecFattura::numcli, &RecFattura::numero, &RecFattura::dataregistrazione,
               &RecFattura::dataemissione, &RecFattura::imponibile, &RecFattura::imposta,
               &RecFattura::esente, &RecFattura::spesometro, &RecFattura::ivanonesposta,
               &RecFattura::riepilogativo, &RecFattura::leasing, &RecFattura::autofattura>(h);
        RecFattura2 h2;
        const vb::RecordBytes<RecFattura2> seconda(b2);
        if (seconde && seconda.get<&RecFattura2::marcatore>() == amb::records::marcatoreFattura2)
            seconda.into<&RecFattura2::imponibile, &RecFattura2::imposta, &RecFattura2::esente>(h2);
        Controparte c;
        if (ricevute) {
            const RecFornitore& f = fornitori(h.numcli);
            if (fornitori.failed()) {
                letto = false;
                return false;
            }
            c = {f.nome, f.codicefiscale, f.partitaiva};
        } else {
            const RecCliente& f = clienti(h.numcli);
            if (clienti.failed()) {
                letto = false;
                return false;
            }
            c = {f.ragsoc1, f.codicefiscale, f.partitaiva};
        }
        // Lines 1 to 8 in the header, 9 to 12 in the second record (invoices only).
        double imponibile = 0;
        double iva = 0;
        double esente = 0;
        for (int k = 1; k <= (scontrini ? 8 : 12); ++k) {
            const std::size_t i = static_cast<std::size_t>(k <= 8 ? k - 1 : k - 9);
            imponibile += k <= 8 ? h.imponibile[i] : h2.imponibile[i];
            iva += k <= 8 ? h.imposta[i] : h2.imposta[i];
            esente += k <= 8 ? h.esente[i] : h2.esente[i];
        }
        RigaVerifica& r = out.righe.emplace_back();
        r.cella[0] = h.numero;
        r.cella[1] = vb::shownFromYmd(h.dataemissione);
        r.cella[2] = vb::shownFromYmd(h.dataregistrazione);
        r.cella[3] = c.nome;
        r.cella[4] = c.codicefiscale;
        r.cella[5] = c.partitaiva;
        r.cella[6] = amb::printing::formimporto(in.settings, scontrini ? imponibile + esente + iva
                                                                       : imponibile + esente);
        r.cella[7] = scontrini ? std::string() : amb::printing::formimporto(in.settings, iva);
        for (int col = primaColonnaSegni; col <= colonnaElenca; ++col)
            if (const Campo campo = camposegno(in.modo, col))
                r.cella[static_cast<std::size_t>(col)] = siNo(segnato(in.modo, col, h.*campo));
        r.cella[colonnaChiave] = chiavedocumento(azienda, n);
        r.rossa = r.cella[colonnaElenca] == "NO";
        r.numero = h.numero;
        r.registrazione = h.dataregistrazione;
        r.tipoNoleggio = h.leasing;
        r.azienda = azienda;
        r.record = n;
        return true;
    });
    return scorso && letto;
}

} // namespace

std::string chiavedocumento(int azienda, long record)
{
    return std::to_string(azienda) + vb::right("00000" + std::to_string(record), 5);
}

bool caricaverifica(const Verifica& in, ListaVerifica& out)
{
    out = {};
    if (in.modo != modoFattureEmesse && in.modo != modoRicevute && in.modo != modoFattureRicevute)
        return true;
    bool letto = passa(in.corrente, 0, in, out);
    // The second company's receipts are never listed.
    if (letto && !out.tagliata && in.seconda && in.modo != modoRicevute)
        letto = passa(*in.seconda, 1, in, out);
    if (!letto)
        out = {};
    return letto;
}

} // namespace ambdope
