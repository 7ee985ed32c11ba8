/*
 * Fills the grid with the warehouse movements of a period, one row each in record order, and
 * closes it with the totals of the two quantity columns. elaboramovimentimag does this in one pass
 * over the movements, looking up the article and, if asked, the customer or supplier as it goes.
 * It reads the period, the filter and the names box once at its start, so a change in them shows
 * only at the next fill. The remaining methods mostly hand the base window its columns and date
 * boxes.
 */
#include "reports/ambstmm/ambstmm.h"

#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/date.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "reports/ambstmm/program.h"

namespace ambstmm {

using amb::records::RecArticolo;
using amb::records::RecCliente;
using amb::records::RecFornitore;
using amb::records::RecMovMag;
using amb::report::GridColumn;
using amb::report::ListingColumn;

namespace {

// Column 7 has no heading; it takes the record number, the same as column 0.
const std::array<GridColumn, 8> griglia{{{"Registr", 800, forms::Alignment::Right},
                                         {"Data", 1050},
                                         {"Articolo", 2000},
                                         {"Descrizione", 4100},
                                         {"Descrizione movimento", 4000},
                                         {"Carico", 1100, forms::Alignment::Right},
                                         {"Scarico", 0, forms::Alignment::Right},
                                         {"", -1}}};

// The printed columns follow the order of the grid's first seven.
const std::array<ListingColumn, 7> colonneMovimenti{{{"Reg.", 7, 0},
                                                     {"Data", 11, 0},
                                                     {"Articolo", 13, 0},
                                                     {"Descrizione", 28, 0},
                                                     {"Descrizione movimento", 28, 0},
                                                     {"Carico", 13, 2},
                                                     {"Scarico", 13, 2}}};

} // namespace

Ambstmm::Ambstmm(Program& program) : FrameWindow(program)
{
    Text2.setMaxLength(40);
    for (forms::Label* l : {&Label1, &Label2, &Label3}) {
        l->setTransparent(true);
    }
    text1.KeyPress = [this](int i, int& key) { amb::report::periodKeyPress(text1, i, key); };
    amb::report::collegaControllodata(text1);
}

std::span<const GridColumn> Ambstmm::colonne() const
{
    return griglia;
}

std::span<const ListingColumn> Ambstmm::colonneStampa() const
{
    return colonneMovimenti;
}

std::span<forms::DatePicker* const> Ambstmm::date()
{
    // The pointers live in a member because the returned span refers to them; a local array would
    // be gone by the time the caller reads it.
    date_ = {&text1[0], &text1[1]};
    return date_;
}

void Ambstmm::avviata()
{
    elaboramovimentimag();
}

void Ambstmm::elaboramovimentimag()
{
    beginFill();
    const amb::printing::Settings& st = program_.settings();
    auto& files = program_.files();
    // The keys are text in the order year, month, day, so comparing the strings compares the
    // dates. Both ends belong to the period: 20240101 and 20241231 take in the whole year.
    const std::string dal = amb::report::periodKey(text1[0]);
    const std::string al = amb::report::periodKey(text1[1]);
    // Compared in capitals and only with the beginning of the description: " ven " finds "
    // vendita banco" but not "Reso vendita". An empty box lets every description through.
    const std::string filtro = vb::ucase(vb::trim(Text2.text()));
    const bool nomi = clifor.value() == 1;
    const long articoli = program_.contatori[0];
    // The three lookups are used while the scan runs. A read that fails in them does not stop it;
    // failed() is asked about each once the list is done.
    vb::Masters<RecArticolo, &RecArticolo::codice, &RecArticolo::descrizione> anagrafica(files.art,
                                                                                         articoli);
    vb::Masters<RecCliente, &RecCliente::ragsoc1> clienti(files.cli);
    vb::Masters<RecFornitore, &RecFornitore::nome> fornitori(files.forn);
    double carichi = 0, scarichi = 0;
    const bool letti =
        vb::scan(files.mag, 1, program_.contatori[1], [&](long i, vb::RecordBytes<RecMovMag> m) {
            // Returning true goes on to the next record, so a movement left out here or below
            // takes no row.
            if (m.empty() || m.get<&RecMovMag::annullato>() == 1)
                return true;
            const std::string d(m.stored<&RecMovMag::data>());
            if (d < dal || d > al)
                return true;
            const std::string descrizione = m.get<&RecMovMag::descrizione>();
            if (!vb::ucase(vb::trim(descrizione)).starts_with(filtro))
                return true;
            // The total row is kept free.
            const int r = nextRow(1);
            if (r < 0)
                return false;
            const long p = m.get<&RecMovMag::articolo>();
            // A number with no article behind it gives an empty code and description, and the
            // movement still counts in the totals.
            const RecArticolo& a = anagrafica(p);
            const int tipo = m.get<&RecMovMag::tipo>();
            const long c = m.get<&RecMovMag::anagrafica>();
            std::string colonna4 = descrizione;
            // With the names box ticked the type chooses the file: 0 looks the number up among the
            // suppliers, 1 among the customers. Other types, and numbers of 0 or less, leave the
            // cell empty rather than fall back on the description.
            if (nomi)
                colonna4 = c <= 0      ? std::string()
                           : tipo == 0 ? fornitori(c).nome
                           : tipo == 1 ? clienti(c).ragsoc1
                                       : std::string();
            elenco.setTextMatrix(r, 0, std::to_string(i));
            elenco.setTextMatrix(r, 7, std::to_string(i));
            elenco.setTextMatrix(r, 1, vb::shownFromYmd(d));
            elenco.setTextMatrix(r, 2, a.codice);
            elenco.setTextMatrix(r, 3, a.descrizione);
            elenco.setTextMatrix(r, 4, colonna4);
            // Three movements of 0.333 show 0,33 each and total 0,99, not 1,00, because valnum
            // reads the shown text back.
            const std::string q = amb::printing::formquantita(st, m.get<&RecMovMag::quantita>());
            // The totals are the sums of the quantities as the rows show them.
            elenco.setTextMatrix(r, tipo == 0 ? 5 : 6, q);
            (tipo == 0 ? carichi : scarichi) += amb::printing::valnum(q);
            return true;
        });
    // Called without a reserve, it can take the row that nextRow(1) kept free, so a full list
    // still gets its totals.
    const int r = nextRow();
    if (r > 0) {
        elenco.setTextMatrix(r, 3, "Totale");
        elenco.setTextMatrix(r, 5, amb::printing::formquantita(st, carichi));
        elenco.setTextMatrix(r, 6, amb::printing::formquantita(st, scarichi));
    }
    endFill(program_.valori().righeMinime);
    // One message at most: the first failure is named, the movements file before the files of the
    // lookups.
    std::string fallito;
    if (!letti)
        fallito = files.mag.path();
    else if (anagrafica.failed())
        fallito = files.art.path();
    else if (clienti.failed())
        fallito = files.cli.path();
    else if (fornitori.failed())
        fallito = files.forn.path();
    if (!fallito.empty())
        forms::showFileError(app(), program_.err(), fallito);
}

} // namespace ambstmm
