#include "reports/ambstfc/ambstfc.h"

#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "reports/ambstfc/program.h"

namespace ambstfc {

using amb::records::RecFornitore;
using amb::reportprogram::conto;

namespace {

// Headings of codes 1 .. 28.
constexpr std::array<const char*, campiFornitore + 1> intestazioni{
    "",           "Numero",        "Nominativo",    "Nominativo (riga 2)", "Indirizzo",
    "CAP",        "Città",         "Destinazione",  "Destinazione (riga 2)", "Indirizzo",
    "CAP",        "Città",         "Telefono 1",    "Telefono 2",          "Telefono 3",
    "Codice fiscale", "Partita iva", "E-mail",      "Banca appoggio",      "IBAN",
    "CIN",        "ABI",           "CAB",           "C/C",                 "Pagamento",
    "Conto fornitore", "Conto merce", "Conto iva",  "Conto esenti"};

constexpr std::array<amb::report::LayoutColumn, 6> predefinito{
    {{1, 6}, {2, 22}, {3, 22}, {4, 22}, {5, 6}, {6, 22}}};

} // namespace

const std::vector<std::string>& catalogo()
{
    static const std::vector<std::string> nomi{
        "Codice fornitore", "Nominativo riga 1", "Nominativo riga 2", "Indirizzo", "CAP", "Città",
        "Destinazione riga 1", "Destinazione riga 2", "Indirizzo destinazione", "CAP destinazione",
        "Città destinazione", "Telefono 1", "Telefono 2", "Telefono 3", "Codice fiscale",
        "Partita iva", "E-mail", "Banca appoggio", "Codice IBAN (ITxx)", "Codice CIN", "Codice ABI",
        "Codice CAB", "Numero C/C", "Forma di pagamento", "Codice conto fornitore",
        "Codice conto merce", "Codice conto iva", "Codice conto esenti"};
    return nomi;
}

const char* intestazione(int codice)
{
    return codice >= 1 && codice <= campiFornitore ? intestazioni[static_cast<size_t>(codice)]
                                                   : "";
}

int pagamento(const RecFornitore& f)
{
    const auto n = vb::cint(vb::val(f.pagamento));
    return n ? *n : 0;
}

std::string campo(int codice, long numero, const RecFornitore& f,
                  const std::array<std::string, 31>& pagamenti)
{
    switch (codice) {
    case 1: return std::to_string(numero);
    case 2: return f.nome;
    case 3: return f.intestazione;
    case 4: return f.indirizzo;
    case 5: return f.cap;
    case 6: return f.citta;
    case 7: return f.nomeamm;
    case 8: return f.intestazioneamm;
    case 9: return f.indirizzoamm;
    case 10: return f.capamm;
    case 11: return f.cittaamm;
    case 12: return f.telefono1;
    case 13: return f.telefono2;
    case 14: return f.telefono3;
    case 15: return f.codicefiscale;
    case 16: return f.partitaiva;
    case 17: return f.email;
    case 18: return f.banca;
    case 19: return f.iban;
    case 20: return f.cin;
    case 21: return f.abi;
    case 22: return f.cab;
    case 23: return f.contocorrente;
    case 24: {
        const int p = pagamento(f);
        return p >= 1 && p <= 30 ? pagamenti[static_cast<size_t>(p)] : std::string();
    }
    case 25: return conto(f.contofornitore);
    case 26: return conto(f.contocosti);
    case 27: return conto(f.contoiva);
    case 28: return conto(f.contoesenti);
    default: return "";
    }
}

const amb::reportprogram::ListSide& lato()
{
    static const amb::reportprogram::ListSide side{
        "Dal fornitore", "Al fornitore", 6, "ambstfc.tab", predefinito, catalogo(), intestazione};
    return side;
}

Ambstfc::Ambstfc(Program& program) : MasterListWindow(program) {}

void Ambstfc::elabora()
{
    const amb::reportprogram::FiltriAnagrafica f = filtri();
    auto& files = program_.files();
    elaboraetichette(
        files.srf, files.forn, program_.contatori[0],
        [&f](const RecFornitore& m) {
            return amb::reportprogram::passaAnagrafica(f, amb::reportprogram::anagrafica(m));
        },
        "ambrelo.srf", "ambrelo.for");
}

bool Ambstfc::celle(long numero, std::span<const int> codici, std::vector<std::string>& out)
{
    RecFornitore f;
    if (program_.files().forn.read(numero, f) == vb::ReadStatus::Failed)
        return false;
    for (int k : codici)
        out.push_back(campo(k, numero, f, descpagamento));
    return true;
}

std::string Ambstfc::fileArchivio() const
{
    return program_.companyFile("ambrelo.for");
}

} // namespace ambstfc
