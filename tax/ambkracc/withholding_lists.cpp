#include "tax/ambkracc/withholding_lists.h"

#include "common/printing/number_format.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

namespace ambkracc {

using amb::records::CounterSlot;
using amb::records::RecContatore;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using amb::records::RecCliente;
using amb::records::RecFornitore;

namespace {

using Testate = vb::Masters<RecFattura, &RecFattura::numcli, &RecFattura::numero,
                            &RecFattura::dataemissione, &RecFattura::imponibile,
                            &RecFattura::imposta, &RecFattura::esente, &RecFattura::notacredito,
                            &RecFattura::eliminata>;
using Fornitori = vb::Masters<RecFornitore, &RecFornitore::nome>;
using Clienti = vb::Masters<RecCliente, &RecCliente::ragsoc1>;

// The number of invoices of the set; false when the counters cannot be read.
bool conteggio(InvoiceSet& set, long& count)
{
    RecContatore c;
    const CounterSlot slot =
        set.tipo == TipoAnalisi::Emesse ? CounterSlot::FattureEmesse : CounterSlot::FattureRicevute;
    if (set.tot.read(slot, c) == vb::ReadStatus::Failed)
        return false;
    count = c.count;
    return true;
}

// Whether any archive of the set recorded a failure during the pass.
bool letto(InvoiceSet& set)
{
    return !set.ft.file().err() && !set.f2.file().err() && !set.forn.file().err() &&
           !set.cli.file().err();
}

double lordoDi(const RecFattura& h, const vb::RecordBytes<RecFattura2>& h2)
{
    double g = 0;
    for (size_t k = 0; k < 8; ++k)
        g += h.imponibile[k] + h.imposta[k] + h.esente[k];
    const auto imponibile = h2.get<&RecFattura2::imponibile>();
    const auto imposta = h2.get<&RecFattura2::imposta>();
    const auto esente = h2.get<&RecFattura2::esente>();
    for (size_t k = 0; k < 4; ++k)
        g += imponibile[k] + imposta[k] + esente[k];
    return g;
}

bool conRitenuta(const amb::printing::Settings& s, const vb::RecordBytes<RecFattura2>& h2)
{
    if (h2.get<&RecFattura2::marcatore>() != amb::records::marcatoreFattura2)
        return false;
    const auto r = h2.get<&RecFattura2::ritenuta>();
    return amb::printing::arrotimporto(s, r[0] + r[1] + r[2] + r[3]) != 0;
}

bool notaCredito(const RecFattura& h)
{
    return h.notacredito == static_cast<int16_t>(amb::records::TipoFattura::NotaCredito);
}

} // namespace

std::string chiaveScadenza(const std::string& d)
{
    return vb::mid(d, 5, 4) + vb::mid(d, 3, 2) + vb::mid(d, 1, 2);
}

std::string dataDaAnnoMeseGiorno(const std::string& d)
{
    return vb::mid(d, 7, 2) + "/" + vb::mid(d, 5, 2) + "/" + vb::mid(d, 1, 4);
}

std::string dataDaGiornoMeseAnno(const std::string& d)
{
    return vb::mid(d, 1, 2) + "/" + vb::mid(d, 3, 2) + "/" + vb::mid(d, 5, 4);
}

bool analizzafatture(const amb::printing::Settings& settings, InvoiceSet& set,
                     std::vector<RigaAnalisi>& rows)
{
    long count = 0;
    if (!conteggio(set, count))
        return false;
    Testate testate(set.ft, count, 1024);
    Clienti clienti(set.cli);
    Fornitori fornitori(set.forn);
    vb::scan(set.f2, 1, count, [&](long n, vb::RecordBytes<RecFattura2> h2) {
        if (!conRitenuta(settings, h2))
            return;
        const RecFattura& h = testate(n);
        const auto r = h2.get<&RecFattura2::ritenuta>();
        RigaAnalisi riga;
        riga.record = n;
        riga.numero = h.numero;
        riga.data = dataDaAnnoMeseGiorno(h.dataemissione);
        if (h.eliminata == 1)
            riga.nome = "Fattura eliminata";
        else
            riga.nome = set.tipo == TipoAnalisi::Emesse ? clienti(h.numcli).ragsoc1
                                                        : fornitori(h.numcli).nome;
        const double segno = notaCredito(h) ? -1 : 1;
        riga.lordo = segno * lordoDi(h, h2);
        riga.ritenuta = segno * amb::printing::arrotimporto(settings, r[0] + r[1] + r[2] + r[3]);
        rows.push_back(std::move(riga));
    });
    return letto(set);
}

bool caricaritenute(const amb::printing::Settings& settings, InvoiceSet& set,
                    const FiltroRitenute& filtro, int anno, std::vector<RigaRitenuta>& rows)
{
    long count = 0;
    if (!conteggio(set, count))
        return false;
    Testate testate(set.ft, count, 1024);
    Fornitori fornitori(set.forn);
    auto inPeriodo = [&](const std::string& scadenza) {
        const std::string k = chiaveScadenza(scadenza);
        return !(k < filtro.chiavedal) && !(k > filtro.chiaveal);
    };
    vb::scan(set.f2, 1, count, [&](long n, vb::RecordBytes<RecFattura2> h2) {
        if (!conRitenuta(settings, h2))
            return;
        if (filtro.codicetributo != 0 &&
            h2.get<&RecFattura2::codicetributo>() != filtro.codicetributo)
            return;
        const auto ritenuta = h2.get<&RecFattura2::ritenuta>();
        const auto scadenze = h2.get<&RecFattura2::scadritenuta>();
        bool dovuta = false;
        for (size_t i = 0; i < 4; ++i)
            dovuta = dovuta || (ritenuta[i] != 0 && inPeriodo(scadenze[i]));
        if (!dovuta)
            return;
        const RecFattura& h = testate(n);
        if (h.eliminata == 1)
            return;
        const auto versate = h2.get<&RecFattura2::versritenuta>();
        const double segno = notaCredito(h) ? -1 : 1;
        bool prima = true;
        for (size_t i = 0; i < 4; ++i) {
            if (!inPeriodo(scadenze[i]) || vb::val(versate[i]) != 0)
                continue;
            RigaRitenuta riga;
            if (prima) {
                riga.primaRiga = true;
                riga.numero = h.numero;
                riga.data = dataDaAnnoMeseGiorno(h.dataemissione);
                riga.nome = fornitori(h.numcli).nome;
                riga.lordo = lordoDi(h, h2);
                prima = false;
            }
            riga.ritenuta = segno * ritenuta[i];
            riga.segno = segno;
            riga.scadenza = dataDaGiornoMeseAnno(scadenze[i]);
            riga.record = n;
            riga.rata = static_cast<int>(i) + 1;
            riga.anno = anno;
            rows.push_back(std::move(riga));
        }
    });
    return letto(set);
}

} // namespace ambkracc
