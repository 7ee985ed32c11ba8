/*
 * Supplies the supplier side of a master list: names, headings and cell texts for the field codes,
 * and the window that fills its grid from the archive. Codes up to campiComuni take name and
 * heading from the shared report code, and 25 to 28 are added here. lato() hands both to the list
 * base, while celle() gets the texts of a row from campo(). A code must therefore mean the same
 * field in catalogo(), intestazione() and campo().
 */
#include "reports/ambstfc/ambstfc.h"

#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "reports/ambstfc/program.h"

namespace ambstfc {

using amb::records::RecFornitore;
using amb::reportprogram::conto;

namespace {

// Headings of codes 25 .. 28, after the fields both lists share.
constexpr std::array<const char*, campiFornitore - amb::reportprogram::campiComuni> intestazioni{
    "Conto fornitore", "Conto merce", "Conto iva", "Conto esenti"};

} // namespace

const std::vector<std::string>& catalogo()
{
    static const std::vector<std::string> nomi = [] {
        std::vector<std::string> v = amb::reportprogram::catalogoComune("Codice fornitore");
        for (const char* n : {"Codice conto fornitore", "Codice conto merce", "Codice conto iva",
                              "Codice conto esenti"})
            v.emplace_back(n);
        return v;
    }();
    return nomi;
}

const char* intestazione(int codice)
{
    // The array starts at the first code after the shared ones, so code 25 reads entry 25 - 24 - 1
    // = 0, "Conto fornitore". A code outside both ranges, such as 29, goes to the shared lookup.
    if (codice > amb::reportprogram::campiComuni && codice <= campiFornitore)
        return intestazioni[static_cast<size_t>(codice - amb::reportprogram::campiComuni - 1)];
    return amb::reportprogram::intestazioneComune(codice);
}

int pagamento(const RecFornitore& f)
{
    // Halves go to the even neighbour, so "2.5" gives term 2. A conversion without a result ends
    // as 0 too, which is the empty entry of the descriptions.
    const auto n = vb::cint(vb::val(f.pagamento));
    return n ? *n : 0;
}

std::string campo(int codice, long numero, const RecFornitore& f,
                  const std::array<std::string, 31>& pagamenti)
{
    switch (codice) {
    case 1:
        return std::to_string(numero);
    case 2:
        return f.nome;
    case 3:
        return f.intestazione;
    case 4:
        return f.indirizzo;
    case 5:
        return f.cap;
    case 6:
        return f.citta;
    case 7:
        return f.nomeamm;
    case 8:
        return f.intestazioneamm;
    case 9:
        return f.indirizzoamm;
    case 10:
        return f.capamm;
    case 11:
        return f.cittaamm;
    case 12:
        return f.telefono1;
    case 13:
        return f.telefono2;
    case 14:
        return f.telefono3;
    case 15:
        return f.codicefiscale;
    case 16:
        return f.partitaiva;
    case 17:
        return f.email;
    case 18:
        return f.banca;
    case 19:
        return f.iban;
    case 20:
        return f.cin;
    case 21:
        return f.abi;
    case 22:
        return f.cab;
    case 23:
        return f.contocorrente;
    case 24:
        return amb::reportprogram::descrizionePagamento(pagamento(f), pagamenti);
    case 25:
        return conto(f.contofornitore);
    case 26:
        return conto(f.contocosti);
    case 27:
        return conto(f.contoiva);
    case 28:
        return conto(f.contoesenti);
    default:
        return "";
    }
}

const amb::reportprogram::ListSide& lato()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const amb::reportprogram::ListSide side{
        "Dal fornitore", "Al fornitore", 6, "ambstfc.tab", amb::reportprogram::layoutAnagrafiche(),
        catalogo(),      intestazione};
    return side;
}

Ambstfc::Ambstfc(Program& program) : MasterListWindow(program) {}

void Ambstfc::elabora()
{
    const amb::report::Filtri f = filtri();
    auto& files = program_.files();
    elaboraetichette(files.srf, files.forn, program_.contatori[0], f, "ambrelo.srf", "ambrelo.for");
}

bool Ambstfc::celle(long numero, std::span<const int> codici, std::vector<std::string>& out)
{
    RecFornitore f;
    // Only a failed read gives false, and then nothing has been added to out. Otherwise one text
    // is appended per requested code, in the order of codici.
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
