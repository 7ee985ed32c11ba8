/*
 * Fills a grid with the receipts of a period, sorts it on hidden columns and arranges its rows for
 * print. avviata shows the window and runs elaboraricevute, which scans from record 1 to the
 * counter read at that moment and takes the names from Parti. The record number goes into a hidden
 * column, from where preparaRiga brings it to the front of the printed row; hence five print
 * columns against four shown ones.
 */
#include "common/invoicelists/receipts_list.h"

#include "common/invoicelists/parties.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

#include <algorithm>

namespace amb::invoicelists {

using records::RecFattura;
using report::GridColumn;
using report::ListingColumn;

namespace {

// The hidden columns: the record number, then the keys of number, date, name and amount.
constexpr int colonnaRecord = 4;
// The keys in columns 6 to 9 follow the shown columns 0 to 3, so button i sorts on 6 + i. Columns
// 6, 7 and 8 are also written by plain number in elaboraricevute and have to move together with
// this.
constexpr int chiaveNumero = 6;
constexpr int chiaveImporto = 9;

const std::array<GridColumn, 10> griglia{{{"Ricevuta", 1255},
                                          {"Data", 1200},
                                          {"Cliente", 10000},
                                          {"Importo", 0, forms::Alignment::Right},
                                          {"", -1},
                                          {"", -1},
                                          {"", -1},
                                          {"", -1},
                                          {"", -1},
                                          {"", -1}}};

const std::array<ListingColumn, 5> colonneRicevute{
    {{"Reg.", 6, 0}, {"Ricevuta", 8, 0}, {"Data", 8, 0}, {"Cliente", 30, 0}, {"Importo", 9, 1}}};

} // namespace

ElencoRicevute::ElencoRicevute(reportprogram::ReportProgram& program) : Elenco(program)
{
    // The grid ends above the sort buttons.
    elenco.setHeight(6165);
    imposta(griglia, colonneRicevute, {&text1[0], &text1[1]});
    Label2[0].setCaption("Dalla data");
    Label3[0].setCaption("Alla data");
    for (int i = 0; i < 4; ++i)
        srx[i].setCaption("Riordina");
    srx.Click = [this](int i) { srx_Click(i); };
    text1.KeyPress = [this](int i, int& key) { report::periodKeyPress(text1, i, key); };
}

void ElencoRicevute::avviata()
{
    disponipulsanti(srx);
    show();
    app().doEvents();
    elaboraricevute();
    text1[0].setFocus();
}

// Cell 1 takes the record number and cells 2 to 5 the grid columns 0 to 3, so the amount lands in
// cell 5. The format of that cell is set on every row because the cells are reused: the 0 given to
// a deleted receipt would otherwise stay for the next one.
void ElencoRicevute::preparaRiga(int r)
{
    // The record number prints first, then the four shown columns.
    auto& cells = settings().tabstampa;
    cells[1].testo = elenco.textMatrix(r, colonnaRecord);
    for (int c = 0; c < 4; ++c)
        cells[static_cast<size_t>(c) + 2].testo = elenco.textMatrix(r, c);
    // A deleted receipt's text prints as it is shown, not as an amount.
    cells[5].formato = static_cast<int16_t>(
        cells[5].testo == "Ricevuta eliminata" ? 0 : colonneRicevute[4].formato);
}

void ElencoRicevute::elaboraricevute()
{
    auto& files = program_.files();
    beginFill(32000);
    const std::string dadata = report::periodKey(text1[0]);
    const std::string adata = report::periodKey(text1[1]);
    // With counters that cannot be read the range becomes 1 to 0, which holds no record.
    const long conteggio = program_.leggicontatori() ? program_.contatori[0] : 0;
    const printing::Settings& st = program_.settings();
    Parti clienti(files.cli, files.forn, Lato::Emesse);
    double totale = 0, massimo = 0;
    std::string fallito;
    const bool letto =
        vb::scan(files.ric, 1, conteggio, [&](long n, vb::RecordBytes<RecFattura> b) {
            const std::string registrata(b.stored<&RecFattura::dataregistrazione>());
            if (registrata < dadata || registrata > adata)
                return true;
            RecFattura f;
            b.into<&RecFattura::numcli, &RecFattura::numero, &RecFattura::dataemissione,
                   &RecFattura::imponibile, &RecFattura::imposta, &RecFattura::esente,
                   &RecFattura::notacredito, &RecFattura::eliminata>(f);
            const std::string nome = clienti.nome(f.numcli);
            if (clienti.failed()) {
                fallito = files.cli.path();
                return false;
            }
            const int r = nextRow(1);
            if (r < 0)
                return false;
            double importo = 0;
            // The amount comes from the receipt alone, summed over its eight slots: 100 taxable
            // with 22 tax in one slot and 10 exempt in another give 132, or -132 when notaCredito
            // holds.
            for (size_t k = 0; k < 8; ++k)
                importo += f.imponibile[k] + f.imposta[k] + f.esente[k];
            if (records::notaCredito(f))
                importo = -importo;
            elenco.setTextMatrix(r, 0, f.numero);
            elenco.setTextMatrix(r, 1, vb::shownFromYmd(f.dataemissione));
            elenco.setTextMatrix(r, 2, nome);
            // Only the shown cell hides the amount of a deleted receipt. Its key in column 9 keeps
            // the number, so a sort by amount places it by its former value.
            elenco.setTextMatrix(r, 3,
                                 f.eliminata != 0 ? std::string("Ricevuta eliminata")
                                                  : printing::formimporto(st, importo));
            elenco.setTextMatrix(r, colonnaRecord, std::to_string(n));
            elenco.setTextMatrix(r, 6, f.numero);
            elenco.setTextMatrix(r, 7, f.dataemissione);
            elenco.setTextMatrix(r, 8, nome);
            elenco.setTextMatrix(r, chiaveImporto, vb::str(importo));
            // A deleted receipt stays in the list but adds nothing to the total.
            if (f.eliminata == 0)
                totale += importo;
            // Deleted receipts count here because their keys keep the amount. One of 50 and a
            // deleted one of 80 give a total of 50 but a largest of 80, so the total row gets key
            // 81 and still sorts last.
            massimo = std::max(massimo, importo);
            return true;
        });
    if (!letto && fallito.empty())
        fallito = files.ric.path();
    totale_ = totale;
    chiudiElenco(2, 3, {6, 7}, 8, chiaveImporto, totale, massimo, fallito);
}

void ElencoRicevute::srx_Click(int index)
{
    // Buttons 0 to 2 sort on columns 6 to 8, number, date and customer.
    if (index >= 0 && index <= 2)
        riordina(chiaveNumero + index, forms::SortMode::GenericAscending);
    else if (index == 3)
        riordina(chiaveImporto, forms::SortMode::NumericAscending);
    text1[0].setFocus();
}

} // namespace amb::invoicelists
