/*
 * Lists the stock movements of a period between a carried-forward total and a closing total, and
 * prints that list with running totals on every page. elaboragiornalemag reads the movements in
 * one pass, keeps the earlier ones only as sums in riporto_, and writes the grid.
 * stampagiornalemag does not go back to the archives: it takes its lines from the grid and starts
 * its totals from riporto_. The grid must therefore be filled before a print, and the two methods
 * must agree on its row and column order.
 */
#include "reports/ambstmg/ambstmg.h"

#include "common/printing/number_format.h"
#include "common/records/movement.h"
#include "common/report/listing_print.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/date.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "reports/ambstmg/program.h"

#include <vector>

namespace ambstmg {

using amb::records::RecArticolo;
using amb::records::RecMovMag;
using amb::report::Destination;
using amb::report::GridColumn;
using amb::report::ListingColumn;

namespace {

// The untitled last column holds the movement's record number, the same value as the first one; it
// is not printed.
const std::array<GridColumn, 8> griglia{{{"Registr", 800, forms::Alignment::Right},
                                         {"Data", 1050},
                                         {"Articolo", 2075},
                                         {"Descrizione", 4000},
                                         {"Descrizione movimento", 4000},
                                         {"Carico", 1100, forms::Alignment::Right},
                                         {"Scarico", 0, forms::Alignment::Right},
                                         {"", -1}}};

// Same order as the first seven columns of griglia, because the print copies grid column c into
// print field c + 1. A column moved in one table must be moved in the other, and in the fixed
// indexes of the carry lines.
const std::array<ListingColumn, 7> colonneGiornale{{{"Reg.", 7, 0},
                                                    {"Data", 11, 0},
                                                    {"Articolo", 13, 0},
                                                    {"Descrizione", 28, 0},
                                                    {"Descrizione movimento", 28, 0},
                                                    {"Carico", 13, 2},
                                                    {"Scarico", 13, 2}}};

// One movement of the period as the grid lists it.
struct Riga
{
    // The movement's position in the archive, counted from 1.
    long numero = 0;
    std::string data;
    int16_t articolo = 0;
    std::string descrizione;
    std::string carico;
    std::string scarico;
};

} // namespace

Ambstmg::Ambstmg(Program& program) : FrameWindow(program)
{
    elenco.move(240, 420, 14475, 5955);
    text1.KeyPress = [this](int i, int& key) { amb::report::periodKeyPress(text1, i, key); };
}

std::span<const GridColumn> Ambstmg::colonne() const
{
    return griglia;
}

std::span<const ListingColumn> Ambstmg::colonneStampa() const
{
    return colonneGiornale;
}

std::span<forms::DatePicker* const> Ambstmg::date()
{
    // The returned span points into this member; a local array would be gone by the time the
    // caller reads it.
    date_ = {&text1[0], &text1[1], &text1[2]};
    return date_;
}

void Ambstmg::avviata()
{
    elaboragiornalemag();
}

void Ambstmg::elaboragiornalemag()
{
    beginFill();
    const std::string dal = amb::report::periodKey(text1[0]);
    const std::string al = amb::report::periodKey(text1[1]);
    const std::string riportodal = amb::report::periodKey(text1[2]);
    const amb::printing::Settings& st = program_.settings();
    auto& files = program_.files();
    // If the counters can't be read both lengths become 0, and the scan gets the empty range 1 to
    // 0.
    const bool contati = program_.leggicontatori();
    const long articoli = contati ? program_.contatori[0] : 0;
    const long movimenti = contati ? program_.contatori[1] : 0;
    // Every movement before the period from the carry-forward start is carried, wherever it
    // stands in the archive, so that the grid and the printout carry the same; cancelled
    // movements move nothing.
    riporto_ = {};
    Totali periodo;
    std::vector<Riga> righe;
    // The rows are collected first and written afterwards, because the "Riporto" row stands above
    // them and its totals are known only once the whole archive has been read.
    const bool letti = vb::scan(files.mag, 1, movimenti, [&](long i, vb::RecordBytes<RecMovMag> m) {
        if (m.empty() || m.get<&RecMovMag::annullato>() == 1)
            return;
        const std::string d(m.stored<&RecMovMag::data>());
        // Type 0 is a load; any other value counts as an unload.
        const bool carico = m.get<&RecMovMag::tipo>() == 0;
        const double q = m.get<&RecMovMag::quantita>();
        // The dates are compared as text, which works because they are stored year first. A
        // movement older than riportodal is neither carried nor listed.
        if (d < dal) {
            if (d >= riportodal)
                (carico ? riporto_.carichi : riporto_.scarichi) += amb::printing::tronca2(q);
            return;
        }
        // Both ends belong to the period: a movement dated exactly dal or al is listed.
        if (d > al)
            return;
        Riga r;
        r.numero = i;
        r.data = d;
        r.articolo = m.get<&RecMovMag::articolo>();
        r.descrizione = m.get<&RecMovMag::descrizione>();
        // The period total adds the quantity as formatted, not q itself, so the closing row agrees
        // with the figures shown. The print adds up the same texts and reaches the same totals.
        const std::string testo = amb::printing::formquantita(st, q);
        (carico ? r.carico : r.scarico) = testo;
        (carico ? periodo.carichi : periodo.scarichi) += amb::printing::valnum(testo);
        righe.push_back(std::move(r));
    });
    // The carry row is row 1, below the headings. With three movements they take rows 2 to 4, the
    // closing row is 5 and righe() is 6, which is what the print's loop limits rely on.
    int r = nextRow();
    if (r > 0) {
        elenco.setTextMatrix(r, 3, "Riporto");
        elenco.setTextMatrix(r, 5, amb::printing::formquantita(st, riporto_.carichi));
        elenco.setTextMatrix(r, 6, amb::printing::formquantita(st, riporto_.scarichi));
    }
    // Each article read once for the pass, only its code and description.
    vb::Masters<RecArticolo, &RecArticolo::codice, &RecArticolo::descrizione> catalogo(files.art,
                                                                                       articoli);
    bool articoliletti = true;
    for (const Riga& m : righe) {
        r = nextRow(1);
        if (r < 0)
            break;
        const RecArticolo& a = catalogo(m.articolo);
        // A failed article read doesn't stop the list: the movement is still written, and the
        // failure is reported once after the fill.
        if (catalogo.failed())
            articoliletti = false;
        const std::string numero = std::to_string(m.numero);
        elenco.setTextMatrix(r, 7, numero);
        elenco.setTextMatrix(r, 0, numero);
        elenco.setTextMatrix(r, 1, vb::shownFromYmd(m.data));
        elenco.setTextMatrix(r, 2, a.codice);
        elenco.setTextMatrix(r, 3, a.descrizione);
        elenco.setTextMatrix(r, 4, m.descrizione);
        elenco.setTextMatrix(r, 5, m.carico);
        elenco.setTextMatrix(r, 6, m.scarico);
    }
    r = nextRow();
    if (r > 0) {
        elenco.setTextMatrix(r, 3, "A riportare");
        // With 10 carried and 5 loaded in the period, this row shows 15.
        elenco.setTextMatrix(r, 5,
                             amb::printing::formquantita(st, riporto_.carichi + periodo.carichi));
        elenco.setTextMatrix(r, 6,
                             amb::printing::formquantita(st, riporto_.scarichi + periodo.scarichi));
    }
    endFill(program_.valori().righeMinime);
    // Errors are shown only after endFill has closed the fill. One message at most appears, and a
    // movement archive failure comes before an article one.
    if (!letti)
        forms::showFileError(app(), program_.err(), files.mag.path());
    else if (!articoliletti)
        forms::showFileError(app(), program_.err(), files.art.path());
}

void Ambstmg::stampagiornalemag(int modo)
{
    const auto destination = modo == 1 ? Destination::PrintFile : Destination::Printer;
    amb::printing::Settings& st = program_.settings();
    amb::report::ListingPrint job(app(), program_.install(), st, destination,
                                  program_.valori().titoloDomanda);
    // Leaves before the pointer is changed, so there is nothing to restore.
    if (!job.started())
        return;
    app().setMousePointer(forms::MousePointer::Hourglass);
    job.setColumns(colonneGiornale);
    const std::string titolo = program_.valori().titoloStampa;
    // Every page opens with the "Riporto" line and closes with the "A riportare" line on its
    // last line, the last page too.
    auto& tab = st.tabstampa;
    // A copy, so that riporto_ keeps its value and the same list can be printed again.
    Totali corsa = riporto_;
    auto riportoRiga = [&](const char* testo) {
        // The print fields count from 1 and still hold the previous movement's texts, so all seven
        // are cleared before the three of the carry line are set.
        for (size_t k = 1; k <= 7; ++k)
            tab[k].testo.clear();
        tab[4].testo = testo;
        tab[6].testo = amb::printing::formquantita(st, corsa.carichi);
        tab[7].testo = amb::printing::formquantita(st, corsa.scarichi);
    };
    // Rows 2 to the count less 2: the movements, without the grid's own carry rows.
    for (int r = 2; r <= righe() - 2; ++r) {
        // A movement needs two lines, its own and the closing one beneath it. When they don't fit,
        // the page is closed with the totals before this movement is added. The first movement, r
        // = 2, has no page to close yet.
        if (r > 2 && !job.roomFor(2)) {
            riportoRiga("A riportare");
            job.rowAtFoot(titolo);
        }
        // Nothing stands on the page yet. corsa has not moved since the previous page was closed,
        // so "Riporto" repeats the figures of its "A riportare".
        if (job.riga() == 0) {
            riportoRiga("Riporto");
            job.row(titolo);
        }
        for (int c = 0; c < 7; ++c)
            tab[static_cast<size_t>(c) + 1].testo = elenco.textMatrix(r, c);
        // Added after the page change, so a movement counts only on the page that prints it. With
        // 10 carried and loads of 5 and 2, the last page closes on 17.
        corsa.carichi += amb::printing::valnum(tab[6].testo);
        corsa.scarichi += amb::printing::valnum(tab[7].testo);
        job.row(titolo);
    }
    // Without movements no line was printed, and no closing line is added either.
    if (job.riga() > 0) {
        riportoRiga("A riportare");
        job.rowAtFoot(titolo);
    }
    const bool complete = job.finish(titolo);
    app().setMousePointer(forms::MousePointer::Default);
    // The PDF is opened only when it was written to the end; output sent to the printer opens
    // nothing.
    if (destination == Destination::PrintFile && complete)
        amb::report::startPdfProgram(app(), program_.install(), program_.runProgram,
                                     vb::trim(st.config[7]), "giornalemagazzino.pdf");
}

} // namespace ambstmg
