#include "kits/kitstat/monthly.h"

#include "platform/vb/ascii.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/member_numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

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

// The same on a text as stored (Windows-1252): where the prefix and the bytes it takes are
// plain ASCII (as they stay once converted) these are compared upper-cased as they stand,
// else the text is converted and compared as above.
bool iniziaConStored(std::string_view stored, const std::string& prefix)
{
    if (!vb::isAscii(prefix) || !vb::isAscii(stored.substr(0, prefix.size())))
        return iniziaCon(vb::fromCp1252(stored), prefix);
    if (stored.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (vb::upperAscii(stored[i]) != prefix[i])
            return false;
    }
    return true;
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

namespace {

// Whether an invoice's party passes the filters on its name, agent and region, its name tested
// by `inizia` (iniziaCon on a decoded name, iniziaConStored on stored bytes).
template <class Text, class Inizia>
bool partePassa(const Text& nome, int agente, int regione, const FiltroFatture& filtro,
                Inizia inizia)
{
    if (filtro.nome && !inizia(nome, *filtro.nome))
        return false;
    if (filtro.regione && regione != *filtro.regione)
        return false;
    return !filtro.agente || agente == *filtro.agente;
}

// What an invoice adds once it is known whether its party passes the party filters.
std::optional<double> contributo(const RecFattura& f, const RecFattura2& f2, bool parte,
                                 const FiltroFatture& filtro)
{
    if (f.eliminata != 0 || !parte)
        return std::nullopt;
    if (filtro.voce > 0 && f.voce != filtro.voce && f.voce2 != filtro.voce &&
        f.voce3 != filtro.voce)
        return std::nullopt;
    const double importo = importoVoce(f, importoNetto(f, f2), filtro.voce);
    return records::notaCredito(f) ? -importo : importo;
}

// The month of a stored date member: the stored bytes read as they stand when the first six
// are plain ASCII (as they are once converted), else the converted text.
template <auto member, class R> int meseStored(const vb::RecordBytes<R>& b)
{
    const std::string_view stored = b.template stored<member>();
    for (char c : stored.substr(0, 6))
        if (static_cast<unsigned char>(c) >= 0x80)
            return meseDi(b.template get<member>());
    return meseDi(stored);
}

} // namespace

std::optional<double> contributoFattura(const RecFattura& f, const RecFattura2& f2,
                                        const Parte* party, const FiltroFatture& filtro)
{
    const bool perParte = filtro.nome || filtro.regione || filtro.agente;
    const bool parte = !perParte || (party && partePassa(party->nome, party->agente, party->regione,
                                                         filtro, iniziaCon));
    return contributo(f, f2, parte, filtro);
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
    const bool perParte = filtro.nome || filtro.regione || filtro.agente;
    // Each customer (supplier) is looked at once, as stored, whatever count of invoices it has:
    // the filters' verdict is kept by number.
    vb::MasterValues<RecCliente, bool> anagraficheCli(set.clienti, perParte && clienti ? parti : 0);
    vb::MasterValues<RecFornitore, bool> anagraficheFor(set.fornitori,
                                                        perParte && !clienti ? parti : 0);
    const auto cliente = [&](vb::RecordBytes<RecCliente> c) {
        return partePassa(c.stored<&RecCliente::ragsoc1>(), c.get<&RecCliente::agente>(),
                          c.get<&RecCliente::regione>(), filtro, iniziaConStored);
    };
    // A supplier has no agent or region: 0 for both, as an empty record has them.
    const auto fornitore = [&](vb::RecordBytes<RecFornitore> s) {
        return partePassa(s.stored<&RecFornitore::nome>(), 0, 0, filtro, iniziaConStored);
    };
    vb::Beside<RecFattura2, &RecFattura2::imponibile, &RecFattura2::esente> seconde(
        set.seconde, count, 1024, set.runsSeconde);
    std::string failed;
    RecFattura f;
    const bool read = vb::scan(
        set.fatture, 1, count, set.runsFatture, [&](long n, vb::RecordBytes<RecFattura> b) {
            b.into<&RecFattura::numcli, &RecFattura::voce, &RecFattura::imponibile,
                   &RecFattura::esente, &RecFattura::notacredito, &RecFattura::voce2,
                   &RecFattura::voce3, &RecFattura::importovoce2, &RecFattura::importovoce3,
                   &RecFattura::eliminata>(f);
            if (!seconde.read(n)) {
                failed = seconde.path();
                return false;
            }
            // The party named is read (and a failed read ends the pass) whether or not the invoice
            // counts; one the number does not address drops the invoice under the party filters.
            bool parte = true;
            if (perParte) {
                parte = f.numcli >= 1 && f.numcli <= parti &&
                        (clienti ? anagraficheCli(f.numcli, cliente)
                                 : anagraficheFor(f.numcli, fornitore));
                if (clienti ? anagraficheCli.failed() : anagraficheFor.failed()) {
                    failed = clienti ? set.clienti.path() : set.fornitori.path();
                    return false;
                }
            }
            if (const auto importo = contributo(f, seconde.record(), parte, filtro))
                mesi[static_cast<size_t>(meseStored<&RecFattura::dataregistrazione>(b))] +=
                    *importo;
            return true;
        });
    if (!failed.empty())
        return failed;
    return read ? std::string() : set.fatture.path();
}

namespace {

// Whether a movement's customer passes the customer filters (name prefix, region), its name
// tested by `inizia` (iniziaCon on a decoded name, iniziaConStored on stored bytes).
template <class Text, class Inizia>
bool clientePassa(const Text& nome, int regione, const FiltroMovimenti& filtro, Inizia inizia)
{
    if (filtro.nome && !inizia(nome, *filtro.nome))
        return false;
    return !filtro.regione || regione == *filtro.regione;
}

// Whether a movement's article passes the article filters (code and category prefixes).
template <class Text, class Inizia>
bool articoloPassa(const Text& codice, const Text& categoria, const FiltroMovimenti& filtro,
                   Inizia inizia)
{
    if (filtro.articolo && !inizia(codice, *filtro.articolo))
        return false;
    return !filtro.categoria || inizia(categoria, *filtro.categoria);
}

// Whether a movement is an issue to a customer that counts, before any filter.
bool venditaValida(int16_t anagrafica, int16_t tipo, int16_t annullato)
{
    return anagrafica > 0 && tipo == static_cast<int16_t>(records::TipoMovimento::Scarico) &&
           annullato == 0;
}

bool venditaValida(const RecMovMag& m)
{
    return venditaValida(m.anagrafica, m.tipo, m.annullato);
}

} // namespace

std::optional<Vendita> contributoMovimento(const RecMovMag& m, const RecCliente* cliente,
                                           const RecArticolo* articolo,
                                           const FiltroMovimenti& filtro)
{
    if (!venditaValida(m))
        return std::nullopt;
    if ((filtro.nome || filtro.regione) &&
        (!cliente || !clientePassa(cliente->ragsoc1, cliente->regione, filtro, iniziaCon)))
        return std::nullopt;
    if ((filtro.articolo || filtro.categoria) &&
        (!articolo || !articoloPassa(articolo->codice, articolo->categoria, filtro, iniziaCon)))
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
    const bool perCliente = filtro.nome || filtro.regione;
    const bool perArticolo = filtro.articolo || filtro.categoria;
    vb::MasterValues<RecCliente, bool> anagrafiche(set.clienti, perCliente ? clienti : 0);
    vb::MasterValues<RecArticolo, bool> catalogo(set.articoli, perArticolo ? articoli : 0);
    const auto cliente = [&](vb::RecordBytes<RecCliente> c) {
        return clientePassa(c.stored<&RecCliente::ragsoc1>(), c.get<&RecCliente::regione>(), filtro,
                            iniziaConStored);
    };
    const auto articolo = [&](vb::RecordBytes<RecArticolo> a) {
        return articoloPassa(a.stored<&RecArticolo::codice>(), a.stored<&RecArticolo::categoria>(),
                             filtro, iniziaConStored);
    };
    std::string failed;
    const bool read = vb::scan(
        set.movimenti, 1, count, set.runsMovimenti, [&](long, vb::RecordBytes<RecMovMag> b) {
            // The members the sum needs, each read at its offset into a value of its own (bytes
            // missing read as zero, as the empty record has them): none goes through a record in
            // memory to be read back in another width.
            const std::string_view bytes = b.bytes();
            const int16_t anagrafica = vb::numberAt<&RecMovMag::anagrafica>(bytes);
            const int16_t numero = vb::numberAt<&RecMovMag::articolo>(bytes);
            // Each master named is read (and a failed read ends the pass) whether or not the
            // movement counts; one a number does not address drops the movement under its filters.
            bool passa = true;
            if (perCliente) {
                const bool c = anagrafica >= 1 && anagrafica <= clienti;
                passa = c && anagrafiche(anagrafica, cliente);
                if (anagrafiche.failed()) {
                    failed = set.clienti.path();
                    return false;
                }
            }
            if (perArticolo) {
                const bool a = numero >= 1 && numero <= articoli;
                passa = (a && catalogo(numero, articolo)) && passa;
                if (catalogo.failed()) {
                    failed = set.articoli.path();
                    return false;
                }
            }
            if (passa && venditaValida(anagrafica, vb::numberAt<&RecMovMag::tipo>(bytes),
                                       vb::numberAt<&RecMovMag::annullato>(bytes))) {
                const double q = vb::numberAt<&RecMovMag::quantita>(bytes);
                const double prezzo = vb::numberAt<&RecMovMag::prezzo>(bytes);
                const size_t mese = static_cast<size_t>(meseStored<&RecMovMag::data>(b));
                quantita[mese] += q;
                valore[mese] += q * prezzo;
            }
            return true;
        });
    if (!failed.empty())
        return failed;
    return read ? std::string() : set.movimenti.path();
}

} // namespace amb::kitstat
