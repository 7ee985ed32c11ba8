#include "reports/ambstcc/ambstcc.h"

#include "common/archives/regions.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "reports/ambstcc/program.h"

namespace ambstcc {

using amb::records::RecCliente;

namespace {

// Headings of codes 25 .. 37, after the fields both lists share.
constexpr std::array<const char*, campiCliente - amb::reportprogram::campiComuni> intestazioni{
    "Vettore 1", "Vettore 2",    "Vettore 3",   "Codice agente", "Sconto 1",
    "Sconto 2",  "Note riga 1",  "Note riga 2", "Conto cliente", "Conto merce",
    "Conto iva", "Conto esenti", "Regione"};

std::string regione(int16_t r)
{
    if (r < 0 || r > amb::archives::italianRegions)
        return "";
    return r == amb::archives::italianRegions ? "Estero"
                                              : amb::archives::regions()[static_cast<size_t>(r)];
}

} // namespace

const std::vector<std::string>& catalogo()
{
    static const std::vector<std::string> nomi = [] {
        std::vector<std::string> v = amb::reportprogram::catalogoComune("Codice cliente");
        for (const char* n :
             {"Vettore 1", "Vettore 2", "Vettore 3", "Codice agente", "Sconto 1", "Sconto 2",
              "Note riga 1", "Note riga 2", "Codice conto cliente", "Codice conto merce",
              "Codice conto iva", "Codice conto esenti", "Regione"})
            v.emplace_back(n);
        return v;
    }();
    return nomi;
}

const char* intestazione(int codice)
{
    if (codice > amb::reportprogram::campiComuni && codice <= campiCliente)
        return intestazioni[static_cast<size_t>(codice - amb::reportprogram::campiComuni - 1)];
    return amb::reportprogram::intestazioneComune(codice);
}

std::span<const amb::report::LayoutColumn> layoutPredefinito()
{
    return amb::reportprogram::layoutAnagrafiche();
}

std::string campo(int codice, long numero, const RecCliente& c,
                  const std::array<std::string, 31>& pagamenti)
{
    switch (codice) {
    case 1:
        return std::to_string(numero);
    case 2:
        return c.ragsoc1;
    case 3:
        return c.ragsoc2;
    case 4:
        return c.indirizzo;
    case 5:
        return c.cap;
    case 6:
        return c.citta;
    case 7:
        return c.nomesec1;
    case 8:
        return c.nomesec2;
    case 9:
        return c.indirizzosec;
    case 10:
        return c.capsec;
    case 11:
        return c.cittasec;
    case 12:
        return c.telefono1;
    case 13:
        return c.telefono2;
    case 14:
        return c.telefono3;
    case 15:
        return c.codicefiscale;
    case 16:
        return c.partitaiva;
    case 17:
        return c.email;
    case 18:
        return c.banca;
    case 19:
        return c.ibanpaese;
    case 20:
        return c.cin;
    case 21:
        return c.abi;
    case 22:
        return c.cab;
    case 23:
        return c.contocorrente;
    case 24:
        return amb::reportprogram::descrizionePagamento(c.pagamento, pagamenti);
    case 25:
        return c.vettore1;
    case 26:
        return c.vettore2;
    case 27:
        return c.vettore3;
    case 28:
        return std::to_string(c.agente);
    case 29:
        return std::to_string(c.sconto1);
    case 30:
        return std::to_string(c.sconto2);
    case 31:
        return c.note1;
    case 32:
        return c.note2;
    case 33:
        return conto(c.contocliente);
    case 34:
        return conto(c.contoricavi);
    case 35:
        return conto(c.contoiva);
    case 36:
        return conto(c.contoesenti);
    case 37:
        return regione(c.regione);
    default:
        return "";
    }
}

const std::array<std::string, 23>& voci_regioni()
{
    static const std::array<std::string, 23> voci = [] {
        std::array<std::string, 23> v;
        v[0] = "Tutte le regioni";
        const auto& r = amb::archives::regions();
        for (int k = 0; k < amb::archives::italianRegions; ++k)
            v[static_cast<size_t>(k) + 1] = r[static_cast<size_t>(k)];
        v[22] = "Estero";
        return v;
    }();
    return voci;
}

const amb::reportprogram::ListSide& lato()
{
    static const amb::reportprogram::ListSide side{"Dal cliente", "Al cliente",        8,
                                                   "ambstcc.tab", layoutPredefinito(), catalogo(),
                                                   intestazione};
    return side;
}

Ambstcc::Ambstcc(Program& program) : MasterListWindow(program) {}

void Ambstcc::leggetabelle()
{
    Combo2.clear();
    for (const std::string& v : voci_regioni())
        Combo2.addItem(v);
    Combo2.setListIndex(0);
}

Filtri Ambstcc::filtri() const
{
    Filtri f = filtriAnagrafica();
    auto box = [this](int k) { return vb::ucase(vb::trim(Text1[k - 2].text())); };
    f.agente = box(8);
    f.note = box(9);
    f.consumatori = consumatore.value() == 1;
    f.regione = Combo2.listIndex() < 0 ? 0 : Combo2.listIndex();
    return f;
}

void Ambstcc::elaboraelenco()
{
    const Filtri f = filtri();
    auto& files = program_.files();
    elaboraetichette(
        files.src, files.cli, program_.contatori[0],
        [&f](const RecCliente& c) { return passa(f, c); }, "ambrelo.src", "ambrelo.cli");
}

bool Ambstcc::celle(long numero, std::span<const int> codici, std::vector<std::string>& out)
{
    RecCliente c;
    if (program_.files().cli.read(numero, c) == vb::ReadStatus::Failed)
        return false;
    for (int k : codici)
        out.push_back(campo(k, numero, c, descpagamento));
    return true;
}

std::string Ambstcc::fileArchivio() const
{
    return program_.companyFile("ambrelo.cli");
}

} // namespace ambstcc
