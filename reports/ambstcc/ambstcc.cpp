/*
 * Supplies what the customer list adds to the shared master-list window: names, headings and cells
 * for the field codes, the region filter and the reading of customers for print. A fill takes the
 * filters from the boxes and hands them, with the name index and the customer file, to the shared
 * fill. For a printout inizioStampa opens a run reader, celle turns a record number into cells
 * through campoDi, and fineStampa drops the reader. The code numbers tie catalogo, intestazione
 * and campoDi together, so a change in one needs the same change in the others.
 */
#include "reports/ambstcc/ambstcc.h"

#include "common/archives/regions.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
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

// Stored regions count from 0: 0 is "Abruzzo", 20 the last name and 21 "Estero". A value such as
// -1 or 22 gives an empty text instead of an index outside the names.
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
    // The shared headings cover codes 1 .. 24, so code 25 takes entry 25 - 24 - 1 = 0 and code 37
    // entry 12. Codes such as 0 and 38 go on to the shared function, which answers with an empty
    // heading.
    if (codice > amb::reportprogram::campiComuni && codice <= campiCliente)
        return intestazioni[static_cast<size_t>(codice - amb::reportprogram::campiComuni - 1)];
    return amb::reportprogram::intestazioneComune(codice);
}

std::span<const amb::report::LayoutColumn> layoutPredefinito()
{
    return amb::reportprogram::layoutAnagrafiche();
}

namespace {

// A decoded customer seen member by member, as vb::RecordBytes sees a record's bytes: the
// fields are made the same way from either.
struct Membri
{
    const RecCliente& c;
    template <auto member> const auto& get() const { return c.*member; }
};

// Both sources answer get<member>(), so a decoded customer and raw record bytes go through one
// switch. The word template before get is required because the type of c depends on Fonte.
template <class Fonte>
std::string campoDi(int codice, long numero, const Fonte& c,
                    const std::array<std::string, 31>& pagamenti)
{
    using R = RecCliente;
    switch (codice) {
    case 1:
        return std::to_string(numero);
    case 2:
        return c.template get<&R::ragsoc1>();
    case 3:
        return c.template get<&R::ragsoc2>();
    case 4:
        return c.template get<&R::indirizzo>();
    case 5:
        return c.template get<&R::cap>();
    case 6:
        return c.template get<&R::citta>();
    case 7:
        return c.template get<&R::nomesec1>();
    case 8:
        return c.template get<&R::nomesec2>();
    case 9:
        return c.template get<&R::indirizzosec>();
    case 10:
        return c.template get<&R::capsec>();
    case 11:
        return c.template get<&R::cittasec>();
    case 12:
        return c.template get<&R::telefono1>();
    case 13:
        return c.template get<&R::telefono2>();
    case 14:
        return c.template get<&R::telefono3>();
    case 15:
        return c.template get<&R::codicefiscale>();
    case 16:
        return c.template get<&R::partitaiva>();
    case 17:
        return c.template get<&R::email>();
    case 18:
        return c.template get<&R::banca>();
    case 19:
        return c.template get<&R::ibanpaese>();
    case 20:
        return c.template get<&R::cin>();
    case 21:
        return c.template get<&R::abi>();
    case 22:
        return c.template get<&R::cab>();
    case 23:
        return c.template get<&R::contocorrente>();
    case 24:
        // The record keeps the number of the payment term: 3 prints pagamenti[3], while 0 and 31
        // print nothing.
        return amb::reportprogram::descrizionePagamento(c.template get<&R::pagamento>(), pagamenti);
    case 25:
        return c.template get<&R::vettore1>();
    case 26:
        return c.template get<&R::vettore2>();
    case 27:
        return c.template get<&R::vettore3>();
    case 28:
        return std::to_string(c.template get<&R::agente>());
    case 29:
        return std::to_string(c.template get<&R::sconto1>());
    case 30:
        return std::to_string(c.template get<&R::sconto2>());
    case 31:
        return c.template get<&R::note1>();
    case 32:
        return c.template get<&R::note2>();
    case 33:
        // Account codes print in groups: 02060001 becomes 02.06.0001, and an empty code keeps its
        // two dots between blanks.
        return conto(c.template get<&R::contocliente>());
    case 34:
        return conto(c.template get<&R::contoricavi>());
    case 35:
        return conto(c.template get<&R::contoiva>());
    case 36:
        return conto(c.template get<&R::contoesenti>());
    case 37:
        return regione(c.template get<&R::regione>());
    default:
        return "";
    }
}

} // namespace

std::string campo(int codice, long numero, const RecCliente& c,
                  const std::array<std::string, 31>& pagamenti)
{
    return campoDi(codice, numero, Membri{c}, pagamenti);
}

const std::array<std::string, 23>& voci_regioni()
{
    static const std::array<std::string, 23> voci = [] {
        // Entry 0 means no region filter, so a stored region stands one place further on: region 9
        // is entry 10, and "Estero", region 21, is entry 22.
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
    // k counts the boxes from 2, so 8 reads Text1[6] and 9 reads Text1[7], the last box.
    auto box = [this](int k) { return vb::ucase(vb::trim(Text1[k - 2].text())); };
    f.agente = box(8);
    f.note = box(9);
    f.consumatori = consumatore.value() == 1;
    // A combo box with nothing chosen has index -1, taken here as all regions.
    f.regione = Combo2.listIndex() < 0 ? 0 : Combo2.listIndex();
    return f;
}

void Ambstcc::elaboraelenco()
{
    const Filtri f = filtri();
    auto& files = program_.files();
    // The count is the one the program holds, so a customer added after the start is not listed by
    // a new fill.
    elaboraetichette(files.src, files.cli, program_.contatori[0], f, "ambrelo.src", "ambrelo.cli");
}

void Ambstcc::inizioStampa()
{
    // A new reader for each printout, so nothing read for an earlier one is printed again.
    stampati_.emplace(program_.files().cli);
}

void Ambstcc::fineStampa()
{
    stampati_.reset();
}

bool Ambstcc::celle(long numero, std::span<const int> codici, std::vector<std::string>& out)
{
    // Only the members of the fields asked for are decoded from the record's bytes; past the
    // end of the file they are the empty record's. Within a printout the bytes come from its
    // runs; a number that names no record, or a read outside a printout, goes to the file.
    std::string_view bytes;
    if (stampati_ && numero >= 1) {
        bytes = stampati_->bytes(numero);
        if (stampati_->failed())
            return false;
    } else {
        // record_ must stay untouched until the cells are made, as bytes is only a view of it.
        const vb::ReadStatus st = program_.files().cli.file().read(numero, record_);
        if (st == vb::ReadStatus::Failed)
            return false;
        // A number not found leaves bytes empty: its cells are those of an empty record and the
        // call still succeeds.
        if (st == vb::ReadStatus::Found)
            bytes = record_;
    }
    const vb::RecordBytes<RecCliente> c(bytes);
    // One cell for each code, in the order asked; a code listed twice gives two cells.
    for (int k : codici)
        out.push_back(campoDi(k, numero, c, descpagamento));
    return true;
}

std::string Ambstcc::fileArchivio() const
{
    return program_.companyFile("ambrelo.cli");
}

} // namespace ambstcc
