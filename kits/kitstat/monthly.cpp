#include "kits/kitstat/monthly.h"

#include "platform/vb/files.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

#include <climits>

namespace amb::kitstat {

using records::CounterSlot;
using records::RecArticolo;
using records::RecCliente;
using records::RecContatore;
using records::RecFattura;
using records::RecFattura2;
using records::RecFornitore;
using records::RecMovMag;

namespace {

const char* const fileClienti[] = {"tot", "cli", "fte", "f2e"};
const char* const fileFornitori[] = {"tot", "for", "ftr", "f2r"};
const char* const fileMagazzino[] = {"tot", "cli", "art", "mag"};

const char* const* fileDi(Tipo tipo)
{
    return tipo == Tipo::Clienti     ? fileClienti
           : tipo == Tipo::Fornitori ? fileFornitori
                                     : fileMagazzino;
}

// Whether `text`, upper-cased, begins with `prefix` (an empty prefix always).
bool iniziaCon(std::string_view text, const std::string& prefix)
{
    if (prefix.empty())
        return true;
    return vb::ucase(vb::left(std::string(text), vb::len(prefix))) == prefix;
}

// The count of `slot`, 0 when the counters are not there; false when they cannot be read.
bool conteggio(vb::Archive<RecContatore>& tot, CounterSlot slot, long& count)
{
    count = 0;
    if (!tot.isOpen())
        return true;
    RecContatore c;
    if (tot.read(static_cast<long>(slot), c) == vb::ReadStatus::Failed)
        return false;
    count = c.count;
    return true;
}

} // namespace

int meseDi(std::string_view data)
{
    if (data.size() < 6)
        return 0;
    const char a = data[4], b = data[5];
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return 0;
    const int m = (a - '0') * 10 + (b - '0');
    return m >= 1 && m <= 12 ? m : 0;
}

std::string StatArchives::open(const vb::Installation& install, int company, Tipo tipo)
{
    close();
    const char* const* ext = fileDi(tipo);
    std::string failed;
    auto apri = [&](auto& archive, const char* e) {
        const std::string path = install.companyFile(company, std::string("ambrelo.") + e);
        if (archive.open(path, vb::Access::Read))
            return;
        vb::Err& err = archive.file().err();
        if (err.code() == vb::ErrorCode::FileNotFound)
            err.dismiss("a missing archive holds no records to count");
        else if (failed.empty())
            failed = path;
    };
    apri(tot, ext[0]);
    if (tipo == Tipo::Fornitori)
        apri(fornitori, ext[1]);
    else
        apri(clienti, ext[1]);
    if (tipo == Tipo::Magazzino) {
        apri(articoli, ext[2]);
        apri(movimenti, ext[3]);
    } else {
        apri(fatture, ext[2]);
        apri(seconde, ext[3]);
    }
    return failed;
}

bool StatArchives::disponibili(const vb::Installation& install, int company, Tipo)
{
    // A company's archives other than the counters are made by their first write: without
    // them it has nothing to count, without the counters it is no company's data at all.
    return vb::folderExists(install.companyFolder(company)) &&
           vb::fileExists(install.companyFile(company, "ambrelo.tot"));
}

void StatArchives::close()
{
    tot.close();
    clienti.close();
    fornitori.close();
    fatture.close();
    seconde.close();
    articoli.close();
    movimenti.close();
}

double importoNetto(const RecFattura& f, const RecFattura2& f2)
{
    double netto = 0;
    for (size_t k = 0; k < f.imponibile.size(); ++k)
        netto += f.imponibile[k] + f.esente[k];
    for (size_t k = 0; k < f2.imponibile.size(); ++k)
        netto += f2.imponibile[k] + f2.esente[k];
    return netto;
}

double importoVoce(const RecFattura& f, double netto, int voce)
{
    if (voce <= 0)
        return netto;
    double parte = 0;
    if (f.voce == voce)
        parte += netto - f.importovoce2 - f.importovoce3;
    if (f.voce2 == voce)
        parte += f.importovoce2;
    if (f.voce3 == voce)
        parte += f.importovoce3;
    return parte;
}

std::optional<double> contributoFattura(const RecFattura& f, const RecFattura2& f2,
                                        const Parte* party, const FiltroFatture& filtro)
{
    if (f.eliminata != 0)
        return std::nullopt;
    const bool perParte = filtro.nome || filtro.regione || filtro.agente;
    if (perParte && !party)
        return std::nullopt;
    if (filtro.nome && !iniziaCon(party->nome, *filtro.nome))
        return std::nullopt;
    if (filtro.voce > 0 && f.voce != filtro.voce && f.voce2 != filtro.voce &&
        f.voce3 != filtro.voce)
        return std::nullopt;
    if (filtro.regione && party->regione != *filtro.regione)
        return std::nullopt;
    if (filtro.agente && party->agente != *filtro.agente)
        return std::nullopt;
    const double importo = importoVoce(f, importoNetto(f, f2), filtro.voce);
    return records::notaCredito(f) ? -importo : importo;
}

std::string sommaFatture(StatArchives& set, Tipo tipo, const FiltroFatture& filtro, Mesi& mesi)
{
    const bool clienti = tipo == Tipo::Clienti;
    long count = 0, parti = 0;
    if (!conteggio(set.tot, clienti ? CounterSlot::FattureEmesse : CounterSlot::FattureRicevute,
                   count) ||
        !conteggio(set.tot, clienti ? CounterSlot::Clienti : CounterSlot::Fornitori, parti))
        return set.tot.path();
    if (count <= 0 || !set.fatture.isOpen())
        return {};
    // Without the archive no number addresses a customer (supplier).
    if (!(clienti ? set.clienti.isOpen() : set.fornitori.isOpen()))
        parti = 0;
    vb::Masters<RecCliente, &RecCliente::ragsoc1, &RecCliente::agente, &RecCliente::regione>
        anagraficheCli(set.clienti, parti);
    vb::Masters<RecFornitore, &RecFornitore::nome> anagraficheFor(set.fornitori, parti);
    const bool perParte = filtro.nome || filtro.regione || filtro.agente;
    std::optional<vb::CheckedRuns<RecFattura2>> seconde;
    if (set.seconde.isOpen())
        seconde.emplace(set.seconde, count);
    std::string failed;
    RecFattura f;
    RecFattura2 f2;
    const bool read = vb::scan(set.fatture, 1, count, [&](long n, vb::RecordBytes<RecFattura> b) {
        b.into<&RecFattura::numcli, &RecFattura::voce, &RecFattura::dataregistrazione,
               &RecFattura::imponibile, &RecFattura::esente, &RecFattura::notacredito,
               &RecFattura::voce2, &RecFattura::voce3, &RecFattura::importovoce2,
               &RecFattura::importovoce3, &RecFattura::eliminata>(f);
        f2 = RecFattura2{};
        if (seconde) {
            std::string_view bytes;
            if (!seconde->bytes(n, bytes)) {
                failed = set.seconde.path();
                return false;
            }
            vb::RecordBytes<RecFattura2>(bytes)
                .into<&RecFattura2::imponibile, &RecFattura2::esente>(f2);
        }
        Parte parte;
        const Parte* p = nullptr;
        if (perParte && f.numcli >= 1 && f.numcli <= parti) {
            if (clienti) {
                const RecCliente& c = anagraficheCli(f.numcli);
                parte = {c.ragsoc1, c.agente, c.regione};
                if (anagraficheCli.failed()) {
                    failed = set.clienti.path();
                    return false;
                }
            } else {
                const RecFornitore& s = anagraficheFor(f.numcli);
                parte.nome = s.nome;
                if (anagraficheFor.failed()) {
                    failed = set.fornitori.path();
                    return false;
                }
            }
            p = &parte;
        }
        if (const auto importo = contributoFattura(f, f2, p, filtro))
            mesi[static_cast<size_t>(meseDi(f.dataregistrazione))] += *importo;
        return true;
    });
    if (!failed.empty())
        return failed;
    return read ? std::string() : set.fatture.path();
}

std::optional<Vendita> contributoMovimento(const RecMovMag& m, const RecCliente* cliente,
                                           const RecArticolo* articolo,
                                           const FiltroMovimenti& filtro)
{
    if (m.anagrafica <= 0 || m.tipo != static_cast<int16_t>(records::TipoMovimento::Scarico))
        return std::nullopt;
    if (m.annullato != 0)
        return std::nullopt;
    if ((filtro.nome || filtro.regione) && !cliente)
        return std::nullopt;
    if ((filtro.articolo || filtro.categoria) && !articolo)
        return std::nullopt;
    if (filtro.nome && !iniziaCon(cliente->ragsoc1, *filtro.nome))
        return std::nullopt;
    if (filtro.articolo && !iniziaCon(articolo->codice, *filtro.articolo))
        return std::nullopt;
    if (filtro.categoria && !iniziaCon(articolo->categoria, *filtro.categoria))
        return std::nullopt;
    if (filtro.regione && cliente->regione != *filtro.regione)
        return std::nullopt;
    return Vendita{m.quantita, m.quantita * m.prezzo};
}

std::string sommaMovimenti(StatArchives& set, const FiltroMovimenti& filtro, Mesi& quantita,
                           Mesi& valore)
{
    long count = 0, clienti = 0, articoli = 0;
    if (!conteggio(set.tot, CounterSlot::MovimentiMagazzino, count) ||
        !conteggio(set.tot, CounterSlot::Clienti, clienti) ||
        !conteggio(set.tot, CounterSlot::Articoli, articoli))
        return set.tot.path();
    if (count <= 0 || !set.movimenti.isOpen())
        return {};
    if (!set.clienti.isOpen())
        clienti = 0;
    if (!set.articoli.isOpen())
        articoli = 0;
    vb::Masters<RecCliente, &RecCliente::ragsoc1, &RecCliente::regione> anagrafiche(set.clienti,
                                                                                    clienti);
    vb::Masters<RecArticolo, &RecArticolo::codice, &RecArticolo::categoria> catalogo(set.articoli,
                                                                                     articoli);
    const bool perCliente = filtro.nome || filtro.regione;
    const bool perArticolo = filtro.articolo || filtro.categoria;
    std::string failed;
    RecMovMag m;
    const bool read = vb::scan(set.movimenti, 1, count, [&](long, vb::RecordBytes<RecMovMag> b) {
        b.into<&RecMovMag::data, &RecMovMag::articolo, &RecMovMag::anagrafica, &RecMovMag::quantita,
               &RecMovMag::prezzo, &RecMovMag::tipo, &RecMovMag::annullato>(m);
        const RecCliente* c = nullptr;
        const RecArticolo* a = nullptr;
        if (perCliente && m.anagrafica >= 1 && m.anagrafica <= clienti) {
            c = &anagrafiche(m.anagrafica);
            if (anagrafiche.failed()) {
                failed = set.clienti.path();
                return false;
            }
        }
        if (perArticolo && m.articolo >= 1 && m.articolo <= articoli) {
            a = &catalogo(m.articolo);
            if (catalogo.failed()) {
                failed = set.articoli.path();
                return false;
            }
        }
        if (const auto v = contributoMovimento(m, c, a, filtro)) {
            const size_t mese = static_cast<size_t>(meseDi(m.data));
            quantita[mese] += v->quantita;
            valore[mese] += v->valore;
        }
        return true;
    });
    if (!failed.empty())
        return failed;
    return read ? std::string() : set.movimenti.path();
}

} // namespace amb::kitstat
