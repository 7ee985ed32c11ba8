/*
 * Prints the compiled journal rows page by page, then the VAT summaries, and for the print file
 * route starts the PDF program at the end. The lambdas share one row buffer, settings.tabstampa,
 * which is filled and sent one row at a time. The running totals start from the opening carry row
 * and grow after each printed line, so a page change, even inside an entry, carries what has been
 * printed so far.
 */
#include "reports/ambstig/journal_print.h"

#include "common/printing/number_format.h"
#include "common/report/listing_print.h"
#include "platform/forms/application.h"
#include "platform/forms/printer.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"


namespace ambstig {

// The print keeps one invariant: the last row of every page is the "A riportare" row. An entry
// is printed whole on a page when it fits before that row (else the page changes first), and
// the page change fills the page with blank rows up to it; an entry longer than a page changes
// page where the page's last row is reached.

using amb::printing::formimporto;

bool stampagiornale(forms::Application& app, const vb::Installation& install,
                    amb::printing::Settings& settings, const amb::report::ProgramRun& run,
                    int route, const JournalRows& righe, const TotIva& totiva,
                    const VatLabels& labels, JournalPrintOptions& o)
{
    using amb::report::Destination;
    // Route 1 is the print file; any other value goes to the printer.
    const auto destination = route == 1 ? Destination::PrintFile : Destination::Printer;
    // With the VAT details the columns need a landscape sheet: the printer route proposes it,
    // the PDF route takes it.
    amb::report::ListingPrint job(
        app, install, settings, destination, "Stampa libro giornale",
        o.visiva ? "Iniziare la stampa (è consigliabile stampare questo prospetto in orizzontale)?"
                 : "Iniziare la stampa?",
        o.visiva ? std::optional<int>(2) : std::nullopt);
    if (!job.started())
        return false;
    app.setMousePointer(forms::MousePointer::Hourglass);
    static constexpr amb::report::ListingColumn sette[7] = {
        {"Reg.", 7, 0},   {"Data", 11, 0},  {"Descrizione movimento", 27, 0}, {"Conto", 10, 0},
        {"Descrizione conto", 26, 0}, {"Dare", 14, 1}, {"Avere", 14, 1}};
    static constexpr amb::report::ListingColumn nove[9] = {
        {"Reg.", 5, 0},  {"Data", 9, 0},    {"Descrizione movimento", 30, 0},
        {"Dati iva", 14, 0}, {"Importo", 10, 1}, {"Conto", 9, 0},
        {"Descrizione conto", 30, 0}, {"Dare", 12, 1}, {"Avere", 12, 1}};
    if (o.visiva)
        job.setColumns(nove);
    else
        job.setColumns(sette);
    // Grid column printed in each cell 1 .. 9 (-1 none).
    static constexpr int colonne7[10] = {-1, 0, 1, 2, 5, 6, 7, 8, -1, -1};
    static constexpr int colonne9[10] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    const int* colonna = o.visiva ? colonne9 : colonne7;
    // These must agree with the tables above: grid columns 7 and 8 land in cells 6 and 7 of the
    // narrow layout, in 8 and 9 of the wide one.
    const size_t cellaDare = o.visiva ? 8 : 6;
    const size_t cellaAvere = cellaDare + 1;
    const int perPage = job.righePagina();

    auto& tab = settings.tabstampa;
    auto svuota = [&] {
        // Only the texts are cleared; opzione and formato keep their last values until they are
        // set again.
        for (size_t k = 1; k <= 10; ++k)
            tab[k].testo.clear();
    };
    auto regola = [&](int on) { tab[1].opzione = static_cast<int16_t>(on); };
    auto stampa = [&] { job.row(titoloGiornale); };

    double numpagina = 0;
    if (o.numera) {
        // A text that does not start with a number reads as 0 and so becomes page 1; the caller
        // sees the corrected text, since o is a reference.
        numpagina = vb::val(o.primaPagina);
        if (numpagina < 1) {
            numpagina = 1;
            o.primaPagina = "1";
        }
        job.report().etichettapagina = amb::report::etichettaPagine(numpagina, o.anno);
        job.report().contapagine = -9;
    } else {
        job.report().etichettapagina.clear();
        job.report().contapagine = 0;
    }

    svuota();
    // Row 0 is the compilation's "Riporto": its amounts seed the totals, and the row itself is
    // printed from them below.
    double progdare = righe.empty() ? 0 : righe.dare(0);
    double progavere = righe.empty() ? 0 : righe.avere(0);
    auto riporto = [&](const char* testo) {
        tab[3].testo = testo;
        tab[cellaDare].testo = formimporto(settings, progdare);
        tab[cellaAvere].testo = formimporto(settings, progavere);
    };
    auto riempi = [&] {
        svuota();
        regola(0);
        if (job.riga() < perPage - 1) {
            // With 60 rows a page and riga() at 50, f is 10: nine blank rows go out, the ninth
            // flagged, and the last row stays free for "A riportare".
            const int f = perPage - job.riga();
            for (int i = 1; i <= f - 1; ++i) {
                regola(i == f - 1 ? 1 : 0);
                stampa();
            }
        }
    };
    auto cambiapagina = [&] {
        riempi();
        regola(0);
        // The totals do not move between the two carry rows, so the closing and the opening
        // amounts are equal by construction.
        riporto("A riportare");
        stampa();
        riporto("Riporto");
        regola(1);
        stampa();
        if (o.numera) {
            numpagina += 1;
            job.report().etichettapagina = amb::report::etichettaPagine(numpagina, o.anno);
        }
    };

    riporto("Riporto");
    regola(1);
    stampa();

    // The entries: rows 2 .. last but one, each entry's lines by their entry number.
    const size_t last = righe.size() >= 1 ? righe.size() - 1 : 0;
    // The compilation's own first and last rows are left out: with 5 rows, only 1 to 3 are printed
    // here. With no rows or one, last is 0 and the loop does not run.
    for (size_t i = 1; i < last;) {
        size_t j = i;
        // Lines of an entry are adjacent: if rows 1 to 3 carry entry 7 and row 4 entry 8, i = 1
        // gives j = 3 and n = 3, and the next round starts at 4.
        while (j + 1 < last && righe.entry(j + 1) == righe.entry(i))
            ++j;
        const int n = static_cast<int>(j - i + 1);
        // Past row 1 the entry moves whole to a new page. At the top of a page a change would gain
        // no room, so a longer entry starts there and is split below.
        if (job.riga() + n > perPage - 1 && job.riga() > 1)
            cambiapagina();
        for (size_t k = i; k <= j; ++k) {
            // An entry longer than a page goes on on the next one.
            if (job.riga() >= perPage - 1)
                cambiapagina();
            // Clearing has to follow the possible page change, which leaves the "Riporto" texts in
            // the cells.
            svuota();
            for (size_t c = 1; c <= 9; ++c)
                if (colonna[c] >= 0)
                    tab[c].testo = righe.cell(k, static_cast<size_t>(colonna[c]));
            regola(k == j ? 1 : 0);
            stampa();
            // Added only after the line is out, so a page change before the next line includes
            // this one.
            progdare += righe.dare(k);
            progavere += righe.avere(k);
        }
        i = j + 1;
    }

    // The VAT summaries of issued and received invoices.
    int n = 0, emesse = 0, ricevute = 0;
    // n counts the rows the summaries will print, using the same nonzero tests as the loops in
    // riepilogo; the two must stay in step, or the final flag falls on the wrong row.
    for (size_t c = 1; c <= 32; ++c) {
        if (totiva[c][0] != 0) {
            ++n;
            emesse = 1;
        }
        if (totiva[c][2] != 0) {
            ++n;
            ricevute = 1;
        }
    }
    if (o.visiva && n > 0) {
        // Each summary also needs a title row. With 60 rows a page, both kinds and n = 5, seven
        // rows are needed: from riga() 52 they end at 59 and fit, from 53 the page changes first.
        if (job.riga() + n > perPage - 1 - emesse - ricevute)
            cambiapagina();
        // k runs on across both summaries, so only the very last row gets the flag.
        int k = 0;
        auto riepilogo = [&](const char* titolo, size_t col, const auto& aliquote,
                             const auto& esenti) {
            svuota();
            regola(0);
            tab[7].testo = titolo;
            tab[8].testo = "Importo";
            tab[9].testo = "Imposta";
            tab[8].formato = 0;
            tab[9].formato = 0;
            stampa();
            // The headings needed another format; it is put back here because svuota would leave
            // it on the amounts.
            tab[8].formato = 1;
            tab[9].formato = 1;
            for (size_t c = 1; c <= 16; ++c) {
                if (totiva[c][col] == 0)
                    continue;
                ++k;
                svuota();
                regola(k == n ? 1 : 0);
                tab[7].testo = "Imponibile " + vb::trim(aliquote[c]) + "% ";
                tab[8].testo = formimporto(settings, totiva[c][col]);
                tab[9].testo = formimporto(settings, totiva[c][col + 1]);
                stampa();
            }
            for (size_t c = 1; c <= 16; ++c) {
                // Exemption codes sit 16 rows further down: code 3 is read from row 19, its label
                // from esenti[3]. They have no tax amount, so cell 9 stays empty.
                if (totiva[16 + c][col] == 0)
                    continue;
                ++k;
                svuota();
                regola(k == n ? 1 : 0);
                tab[7].testo = vb::trim(esenti[c]);
                tab[8].testo = formimporto(settings, totiva[16 + c][col]);
                stampa();
            }
        };
        if (emesse == 1)
            riepilogo("Riepilogo Iva fatture emesse", 0, labels.ivaemesse, labels.esentiemesse);
        if (ricevute == 1)
            riepilogo("Riepilogo Iva fatture ricevute", 2, labels.ivaricevute,
                      labels.esentiricevute);
    }

    // The closing row, the last of the last page.
    riempi();
    riporto("A riportare");
    regola(0);
    stampa();
    svuota();
    const bool complete = job.finish(titoloGiornale);
    app.setMousePointer(forms::MousePointer::Default);
    // The PDF program is started only for a print file that was finished completely.
    if (!complete || destination == Destination::Printer)
        return complete;
    return amb::report::startPdfProgram(app, install, run, settings.config[7], "giornalepd.pdf");
}

} // namespace ambstig
