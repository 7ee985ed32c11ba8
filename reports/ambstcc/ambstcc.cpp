#include "reports/ambstcc/ambstcc.h"

#include "common/archives/code_tables.h"
#include "common/archives/regions.h"
#include "common/docedit/grid_sort.h"
#include "common/docedit/window_behaviour.h"
#include "common/records/name_index.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "reports/ambstcc/program.h"

namespace ambstcc {

using amb::records::RecCliente;
using amb::records::RecIndice;
using amb::report::GridColumn;
using amb::report::ListingColumn;

namespace {

// The second name line has a heading of its own and the three middle columns are 100 twips
// narrower than the classic list's, so that every heading shows whole and "Stampa" fits.
const std::array<GridColumn, 6> griglia{{{"Nominativo", 4500},
                                         {"Nominativo (segue)", 2900},
                                         {"Indirizzo", 2900},
                                         {"Città", 2900},
                                         {"Stampa", 0, forms::Alignment::Center},
                                         {"", -1}}};

constexpr std::array<const char*, 8> etichette{"Indirizzo",   "Città",       "CAP",    "Telefono",
                                               "Partita iva", "Cod.fiscale", "Agente", "Note"};

} // namespace

namespace {

// Headings of codes 1 .. 37.
constexpr std::array<const char*, campiCliente + 1> intestazioni{"",
                                                                 "Numero",
                                                                 "Nominativo",
                                                                 "Nominativo (riga 2)",
                                                                 "Indirizzo",
                                                                 "CAP",
                                                                 "Città",
                                                                 "Destinazione",
                                                                 "Destinazione (riga 2)",
                                                                 "Indirizzo",
                                                                 "CAP",
                                                                 "Città",
                                                                 "Telefono 1",
                                                                 "Telefono 2",
                                                                 "Telefono 3",
                                                                 "Codice fiscale",
                                                                 "Partita iva",
                                                                 "E-mail",
                                                                 "Banca appoggio",
                                                                 "IBAN",
                                                                 "CIN",
                                                                 "ABI",
                                                                 "CAB",
                                                                 "C/C",
                                                                 "Pagamento",
                                                                 "Vettore 1",
                                                                 "Vettore 2",
                                                                 "Vettore 3",
                                                                 "Codice agente",
                                                                 "Sconto 1",
                                                                 "Sconto 2",
                                                                 "Note riga 1",
                                                                 "Note riga 2",
                                                                 "Conto cliente",
                                                                 "Conto merce",
                                                                 "Conto iva",
                                                                 "Conto esenti",
                                                                 "Regione"};

constexpr std::array<amb::report::LayoutColumn, 6> predefinito{
    {{1, 6}, {2, 22}, {3, 22}, {4, 22}, {5, 6}, {6, 22}}};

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
    static const std::vector<std::string> nomi{"Codice cliente",
                                               "Nominativo riga 1",
                                               "Nominativo riga 2",
                                               "Indirizzo",
                                               "CAP",
                                               "Città",
                                               "Destinazione riga 1",
                                               "Destinazione riga 2",
                                               "Indirizzo destinazione",
                                               "CAP destinazione",
                                               "Città destinazione",
                                               "Telefono 1",
                                               "Telefono 2",
                                               "Telefono 3",
                                               "Codice fiscale",
                                               "Partita iva",
                                               "E-mail",
                                               "Banca appoggio",
                                               "Codice IBAN (ITxx)",
                                               "Codice CIN",
                                               "Codice ABI",
                                               "Codice CAB",
                                               "Numero C/C",
                                               "Forma di pagamento",
                                               "Vettore 1",
                                               "Vettore 2",
                                               "Vettore 3",
                                               "Codice agente",
                                               "Sconto 1",
                                               "Sconto 2",
                                               "Note riga 1",
                                               "Note riga 2",
                                               "Codice conto cliente",
                                               "Codice conto merce",
                                               "Codice conto iva",
                                               "Codice conto esenti",
                                               "Regione"};
    return nomi;
}

const char* intestazione(int codice)
{
    return codice >= 1 && codice <= campiCliente ? intestazioni[static_cast<size_t>(codice)] : "";
}

std::span<const amb::report::LayoutColumn> layoutPredefinito()
{
    return predefinito;
}

std::string conto(const std::string& codice)
{
    const std::string c = vb::left(codice + std::string(8, ' '), 8);
    return c.substr(0, 2) + "." + c.substr(2, 2) + "." + c.substr(4, 4);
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
        return c.pagamento >= 1 && c.pagamento <= 30 ? pagamenti[static_cast<size_t>(c.pagamento)]
                                                     : std::string();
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

Ambstcc::Ambstcc(Program& program) : FrameWindow(program)
{
    elenco.setHeight(6015);
    for (int i = 0; i < 8; ++i)
        Label3[i].setCaption(etichette[static_cast<size_t>(i)]);
    segni[0].setCaption("Nessuno");
    segni[1].setCaption("Tutti");
    segni.Click = [this](int i) { segna(i == 0 ? "NO" : "SI"); };
    colonne_.Click = [this] { apriZultab(); };
    elenco.Click = [this] { amb::docedit::invertisegno(elenco, colonnaSegno); };
    t_inizio.KeyPress = [this](int& key) { t_inizio_KeyPress(t_fine, key); };
    Text1.KeyPress = [this](int i, int& key) { amb::docedit::enterToNext(Text1, i, key, 7); };
}

forms::Rect Ambstcc::filterRect(int i, bool label)
{
    // Column and row of each box: "Indirizzo" and "Città" under the name range, the next four
    // in the middle column, "Agente" and "Note" over the region list.
    static constexpr int colonna[8] = {0, 0, 1, 1, 1, 1, 2, 2};
    static constexpr int riga[8] = {2, 3, 0, 1, 2, 3, 0, 1};
    const int left = 240 + colonna[i] * 4920;
    const int top = 6500 + riga[i] * 360;
    return label ? forms::Rect{left, top + 40, 1200, 255}
                 : forms::Rect{left + 1260, top, 3300, 315};
}

std::span<const GridColumn> Ambstcc::colonne() const
{
    return griglia;
}

// The printout takes its columns from the layout file (stampatabulato), not from the grid.
std::span<const ListingColumn> Ambstcc::colonneStampa() const
{
    return {};
}

void Ambstcc::leggetabellecli()
{
    descpagamento = {};
    const std::string tab = program_.companyFile("ambrelo.tab");
    amb::archives::CodeTables tables;
    // A missing file leaves the descriptions empty; one that cannot be read is told.
    if (tables.leggitabelle(tab) == amb::archives::CodeTables::ReadStatus::Unreadable)
        forms::showFileError(app(), tab);
    else
        for (int k = 1; k <= 30; ++k)
            descpagamento[static_cast<size_t>(k)] = tables.paymentTerm(k).descrizione;
    Combo2.clear();
    for (const std::string& v : voci_regioni())
        Combo2.addItem(v);
}

void Ambstcc::avviata()
{
    leggetabellecli();
    // A click anywhere on a row flips its mark: no column is fixed.
    elenco.setFixedCols(0);
    Combo2.setListIndex(0);
    show();
    app().doEvents();
    elaboraelenco();
    t_inizio.setFocus();
}

Filtri Ambstcc::filtri() const
{
    Filtri f;
    f.nomi = amb::report::NameRange::of(t_inizio.text(), t_fine.text());
    auto box = [this](int k) { return vb::ucase(vb::trim(Text1[k - 2].text())); };
    f.indirizzo = box(2);
    f.citta = box(3);
    f.cap = box(4);
    f.telefono = box(5);
    f.partitaiva = box(6);
    f.codicefiscale = box(7);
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
    const long count = program_.contatori[0];
    beginFill();
    vb::Masters<RecCliente> clienti(files.cli, LONG_MAX);
    const bool read = vb::scan(files.src, 1, count, [&](long, vb::RecordBytes<RecIndice> e) {
        const RecCliente& c = clienti(e.get<&RecIndice::numrec>());
        if (clienti.failed())
            return false;
        if (!passa(f, c))
            return true;
        const int r = nextRow();
        if (r < 0)
            return false;
        elenco.setTextMatrix(r, colonnaRecord, std::to_string(e.get<&RecIndice::numrec>()));
        if (c.indeti != "1") {
            elenco.setTextMatrix(r, 0, c.ragsoc1);
            elenco.setTextMatrix(r, 1, c.ragsoc2);
            elenco.setTextMatrix(r, 2, c.indirizzo);
            elenco.setTextMatrix(r, 3, capCitta(c.cap, c.citta));
        } else {
            elenco.setTextMatrix(r, 0, c.nomesec1);
            elenco.setTextMatrix(r, 1, c.nomesec2);
            elenco.setTextMatrix(r, 2, c.indirizzosec);
            elenco.setTextMatrix(r, 3, capCitta(c.capsec, c.cittasec));
        }
        elenco.setTextMatrix(r, colonnaSegno, "SI");
        return true;
    });
    endFill(program_.valori().righeMinime);
    if (!read || clienti.failed())
        forms::showFileError(
            app(), program_.err(),
            program_.companyFile(clienti.failed() ? "ambrelo.cli" : "ambrelo.src"));
}

void Ambstcc::apriZultab()
{
    static_cast<Program&>(program_).zultab().show();
}

void Ambstcc::segna(const std::string& segno)
{
    for (int r = 1; r < righe(); ++r)
        elenco.setTextMatrix(r, colonnaSegno, segno);
}

void Ambstcc::stampatabulato(int modo)
{
    RecCliente c;
    auto& cli = program_.files().cli;
    stampaColonneScelte(modo, {program_.install().programFile("ambstcc.tab"), predefinito,
                               campiCliente, colonnaRecord,
                               [](int codice, int larghezza) {
                                   return ListingColumn{intestazione(codice), larghezza, 0};
                               },
                               [&](long n) { return cli.read(n, c); },
                               [&](int codice, long n, const amb::report::Report&) {
                                   return campo(codice, n, c, descpagamento);
                               },
                               program_.companyFile("ambrelo.cli")});
}

bool Ambstcc::stampaRiga(int r) const
{
    return elenco.textMatrix(r, colonnaSegno) == "SI";
}

} // namespace ambstcc
