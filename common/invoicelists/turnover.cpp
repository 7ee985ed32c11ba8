/*
 * Adds up the invoices of a period by party and fills the grid with one row for each party that
 * has an amount, then a totals row. The constructor sets up columns and handlers, avviata shows
 * the window and starts the first fill, and elaborafatturato reads the boxes afresh at each run.
 * Its steps build on one another: the counters size the sums, the invoice pass fills them, the
 * work file takes them, and the pass over the name index reads them back. The first failure is
 * kept in one string that skips the later steps and is reported at the end.
 */
#include "common/invoicelists/turnover.h"

#include "common/invoicelists/parties.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <vector>

namespace amb::invoicelists {

using records::RecAnalisi;
using records::RecFattura;
using records::RecFattura2;
using records::RecIndice;
using report::GridColumn;
using report::ListingColumn;

namespace {

// Grid columns behind the five with headings: two sort keys and the party's record number. The
// values must match the order of the columns in griglia_. The name has a key of its own, apart
// from column 0, so that the totals row can show one text and sort by another.
constexpr int chiaveNome = 5;
constexpr int chiaveTotale = 6;
constexpr int colonnaRecord = 7;

} // namespace

Fatturato::Fatturato(reportprogram::ReportProgram& program, Lato lato)
    : Elenco(program), lato_(lato), griglia_{{{testi(lato).parte, 9430},
                                              {"Imponibile", 1200, forms::Alignment::Right},
                                              {"Imposta", 1200, forms::Alignment::Right},
                                              {"Esente", 1200, forms::Alignment::Right},
                                              {"Totale", 0, forms::Alignment::Right},
                                              {"", -1},
                                              {"", -1},
                                              {"", -1}}},
      stampa_{{{testi(lato).parte, 30, 0},
               {"Imponibile", 10, 1},
               {"Imposta", 10, 1},
               {"Esente", 10, 1},
               {"Totale", 10, 1}}}
{
    // The grid ends above the sort buttons.
    elenco.setHeight(6165);
    imposta(griglia_, stampa_, {&text1[0], &text1[1]});
    const bool clienti = lato == Lato::Emesse;
    Label2[0].setCaption("Dalla data");
    Label3[0].setCaption("Alla data");
    Label2[1].setCaption(clienti ? "Dal cliente" : "Dal fornitore");
    Label3[1].setCaption(clienti ? "Al cliente" : "Al fornitore");
    // Buttons 0 and 4 are the two that sort, by name and by total; srx_Click relies on the same
    // two indices.
    for (int i = 0; i < 5; ++i)
        srx[i].setCaption(i == 0 || i == 4 ? "Riordina" : " ");
    srx.Click = [this](int i) { srx_Click(i); };
    t_inizio.KeyPress = [this](int& key) { t_inizio_KeyPress(t_fine, key); };
    text1.KeyPress = [this](int i, int& key) { report::periodKeyPress(text1, i, key); };
}

// The window is shown and its pending events handled before the fill, which may read many records;
// otherwise it could stay undrawn until the end.
void Fatturato::avviata()
{
    disponipulsanti(srx);
    show();
    app().doEvents();
    elaborafatturato();
    t_inizio.setFocus();
}

void Fatturato::elaborafatturato()
{
    auto& files = program_.files();
    // The side chosen here decides on headers, second records and name index together; the three
    // must belong to the same side, as they are matched by record number.
    const bool emesse = lato_ == Lato::Emesse;
    auto& fatture = emesse ? files.fte : files.ftr;
    auto& seconde = emesse ? files.f2e : files.f2r;
    auto& indice = emesse ? files.src : files.srf;
    const printing::Settings& st = program_.settings();
    beginFill(32000);
    const report::NameRange nomi = report::NameRange::of(t_inizio.text(), t_fine.text());
    const std::string dadata = report::periodKey(text1[0]);
    const std::string adata = report::periodKey(text1[1]);
    // If the counters can't be read both counts are 0: the passes have no records to cover and no
    // party is listed.
    const bool contati = program_.leggicontatori();
    const long parti = contati ? program_.contatori[0] : 0;
    const long documenti = contati ? program_.contatori[1] : 0;
    std::array<double, 3> totali{};
    double massimo = 0;
    std::string fallito;
    // Each party's sums are made in memory in one pass over the invoices, then written to the
    // work file in one write under its lock, held until the read-back: another analysis of
    // this company waits for it.
    std::vector<RecAnalisi> somme(static_cast<size_t>(std::max(parti, 0L)));
    {
        // The second records read in runs beside the headers into one kept record.
        vb::Beside<RecFattura2, &RecFattura2::marcatore, &RecFattura2::imponibile,
                   &RecFattura2::imposta, &RecFattura2::esente>
            secondi(seconde, documenti);
        RecFattura f;
        // The callback returns true to go on with the next invoice, also for one it leaves out,
        // and false to stop the pass.
        const bool letti =
            vb::scan(fatture, 1, documenti, [&](long n, vb::RecordBytes<RecFattura> b) {
                const std::string registrata(b.stored<&RecFattura::dataregistrazione>());
                // The dates are compared as "yyyymmdd" texts, whose order is the order of the
                // days; both bounds are included.
                if (registrata < dadata || registrata > adata ||
                    b.get<&RecFattura::eliminata>() != 0)
                    return true;
                const long p = b.get<&RecFattura::numcli>();
                // Only the parties the work file holds take sums.
                if (p < 1 || p > parti)
                    return true;
                // Decoded only once the invoice is known to count. The record f is reused, so just
                // these four fields belong to the current invoice; another field needed below must
                // be added here.
                b.into<&RecFattura::imponibile, &RecFattura::imposta, &RecFattura::esente,
                       &RecFattura::notacredito>(f);
                // The second record has the same number as its header.
                if (!secondi.read(n)) {
                    fallito = seconde.path();
                    return false;
                }
                RecFattura2& f2 = secondi.record();
                // Has to run before the sums, which take the second record's amounts without
                // looking at its marcatore themselves.
                records::inizializzaest(f2);
                double imponibile = 0, imposta = 0, esente = 0;
                for (size_t k = 0; k < 8; ++k) {
                    imponibile += f.imponibile[k];
                    imposta += f.imposta[k];
                    esente += f.esente[k];
                }
                for (size_t k = 0; k < 4; ++k) {
                    imponibile += f2.imponibile[k];
                    imposta += f2.imposta[k];
                    esente += f2.esente[k];
                }
                // A credit note of 1000 plus 220 VAT adds -1000 and -220, so a party's sums can
                // fall below 0.
                const double segno = records::notaCredito(f) ? -1 : 1;
                // In the work record quantita holds the taxable amount and valore the VAT; the
                // listing below relies on this.
                RecAnalisi& r = somme[static_cast<size_t>(p - 1)];
                r.quantita += segno * imponibile;
                r.valore += segno * imposta;
                r.esente += segno * esente;
                return true;
            });
        // When a second record failed, the callback has already named its archive, and that name
        // must not be replaced.
        if (!letti && fallito.empty())
            fallito = fatture.path();
    }
    // The sum at place p - 1 is read back below as record p.
    if (fallito.empty() && !files.tmp.riporta(somme))
        fallito = files.tmp.path();
    if (fallito.empty()) {
        Parti anagrafica(files.cli, files.forn, lato_);
        // The index is walked in its own order, which gives the rows their name order; each entry
        // leads to a party by its record number.
        const bool indicizzati =
            vb::scan(indice, 1, parti, [&](long, vb::RecordBytes<RecIndice> e) {
                const long p = e.get<&RecIndice::numrec>();
                const std::string nome = anagrafica.nome(p);
                const bool eliminato = anagrafica.eliminato(p);
                // Asked before the name and the deleted flag are used, so that an unreadable party
                // ends the listing instead of being passed over.
                if (anagrafica.failed()) {
                    fallito = program_.companyFile(testi(lato_).parti);
                    return false;
                }
                if (p < 1 || p > parti || eliminato || !nomi.inRange(nome))
                    return true;
                RecAnalisi r;
                if (files.tmp.leggi(p, r) == vb::ReadStatus::Failed) {
                    fallito = files.tmp.path();
                    return false;
                }
                // Drops parties without invoices in the period, and those whose credit notes
                // cancel the rest in all three amounts, such as 100 and -100.
                if (r.quantita == 0 && r.valore == 0 && r.esente == 0)
                    return true;
                const int row = nextRow(1);
                if (row < 0)
                    return false;
                const double somma = r.quantita + r.valore + r.esente;
                elenco.setTextMatrix(row, colonnaRecord, std::to_string(p));
                // The plain number, for the numeric sort; column 4 has the same sum formatted for
                // reading.
                elenco.setTextMatrix(row, chiaveTotale, vb::str(somma));
                elenco.setTextMatrix(row, chiaveNome, nome);
                elenco.setTextMatrix(row, 0, nome);
                elenco.setTextMatrix(row, 1, printing::formimporto(st, r.quantita));
                elenco.setTextMatrix(row, 2, printing::formimporto(st, r.valore));
                elenco.setTextMatrix(row, 3, printing::formimporto(st, r.esente));
                elenco.setTextMatrix(row, 4, printing::formimporto(st, somma));
                // Added only after the row is filled, so the totals cover the listed parties and
                // not those outside the name range.
                totali[0] += r.quantita;
                totali[1] += r.valore;
                totali[2] += r.esente;
                massimo = std::max(massimo, somma);
                return true;
            });
        if (!indicizzati && fallito.empty())
            fallito = indice.path();
    }
    // Reached after a failure as well, so the work file is not left in use.
    files.tmp.termina();
    const int row = nextRow();
    if (row > 0) {
        const double somma = totali[0] + totali[1] + totali[2];
        elenco.setTextMatrix(row, 0, "Totale");
        for (int c = 0; c < 3; ++c)
            elenco.setTextMatrix(row, c + 1,
                                 printing::formimporto(st, totali[static_cast<size_t>(c)]));
        elenco.setTextMatrix(row, 4, printing::formimporto(st, somma));
        // Puts the totals row behind ordinary names when sorting by name, while column 0 reads
        // "Totale".
        elenco.setTextMatrix(row, chiaveNome, "zzzzzzTotale");
        // After every party, also one whose total exceeds the grand sum.
        elenco.setTextMatrix(row, chiaveTotale, vb::str(std::max(somma, massimo) + 1));
        elenco.setTextMatrix(row, colonnaRecord, "99999");
    }
    endFill(26);
    if (!fallito.empty())
        forms::showFileError(app(), program_.err(), fallito);
}

// The total is sorted as a number because as text "1000" would come before "200". The buttons
// without a caption leave the order as it is.
void Fatturato::srx_Click(int index)
{
    if (index == 0)
        riordina(chiaveNome, forms::SortMode::GenericAscending);
    else if (index == 4)
        riordina(chiaveTotale, forms::SortMode::NumericAscending);
    else
        stripe();
    t_inizio.setFocus();
}

} // namespace amb::invoicelists
