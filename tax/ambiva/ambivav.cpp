/*
 * Splits the issued documents of a year, or of one month of it, between final consumers and VAT
 * subjects, and the consumers' share again by region. Activation sets the year and refills the
 * period list; selecting its first entry then starts the computation. elabora scans the archive
 * once and sums into totali, whose rows are numbered like the grid's, so the results are copied
 * across without any mapping. The customer record decides which rows a document counts in.
 */
#include "tax/ambiva/ambivav.h"

#include "common/archives/regions.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "tax/ambiva/ambiva.h"
#include "common/vat/heading_lines.h"
#include "tax/ambiva/program.h"
#include "tax/ambiva/settlement_totals.h"
#include "tax/ambiva/vat_rules.h"

namespace ambiva {

using amb::records::CounterSlot;
using amb::records::RecCliente;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using amb::report::GridColumn;
using amb::report::ListingColumn;
using forms::Alignment;

namespace {

// Column 0 holds the text, 1 and 2 the amounts; elabora relies on this when it writes to c + 1.
constexpr std::array<GridColumn, 3> colonne{{{"Ripartizione operazione", 11720},
                                             {"Imponibile", 1200, Alignment::Right},
                                             {"Imposta", 0, Alignment::Right}}};

constexpr std::array<ListingColumn, 3> colonneStampa{
    {{"Ripartizione operazione", 60, 0}, {"Imponibile", 10, 1}, {"Imposta", 10, 1}}};

// The position in this list is the month number, with 0 for the whole year: "Marzo" is entry 3.
// elabora compares it directly with the month of the registration date, so the order must not
// change.
const char* const periodi[13] = {"Tutto l'anno", "Gennaio",  "Febbraio", "Marzo",  "Aprile",
                                 "Maggio",       "Giugno",   "Luglio",   "Agosto", "Settembre",
                                 "Ottobre",      "Novembre", "Dicembre"};

} // namespace

Ambivav::Ambivav(Program& program, const amb::report::ReportContext& context)
    : ReportWindow(context, "ambivav",
                   "Quadro VT - Ripartizione su base regionale delle operazioni verso "
                   "consumatori finali"),
      program_(program)
{
    // Four buttons: the frame's compute button is not one of them.
    bottone[4].setVisible(false);
    Label1.setTransparent(true);
    Label3.setTransparent(true);
    Load = [this] { loadFrame(colonne); };
    Activate = [this] {
        // The year has to be in its box before leggeimpostazioni, which ends by selecting a period
        // and so leads to a computation that reads it.
        Text.setText(vb::zeroPad(vb::today(program_.install()).year(), 4));
        leggeimpostazioni();
    };
    Combo1.Click = [this] {
        if (guardia)
            elabora();
    };
    Text.KeyPress = [this](int& key) {
        // Enter recomputes and is then cleared so that the box does not process it; other keys
        // pass through untouched.
        if (key != 13)
            return;
        key = 0;
        elabora();
    };
    showOnClose(program_.ambiva());
}

void Ambivav::leggeimpostazioni()
{
    leggiIntestazioneIva(app(), settings(), program_.companyFile("ambrelo.itv"));
    settings().config[7] = amb::report::reportPdfFolder(program_.install(), program_.company);
    // While guardia is 0 a Click from the list is ignored, so rebuilding it starts no computation.
    // It goes back to 1 before the first entry is selected, because that Click is the one meant to
    // run elabora.
    guardia = 0;
    Combo1.clear();
    for (const char* p : periodi)
        Combo1.addItem(p);
    guardia = 1;
    Combo1.setListIndex(0);
}

void Ambivav::etichette()
{
    elenco.setTextMatrix(1, 0, "Ripartizione delle operazioni imponibili");
    elenco.setTextMatrix(rigaTotaleVT, 0, "   Totale operazioni");
    elenco.setTextMatrix(rigaConsumatori, 0, "   Operazioni verso consumatori finali");
    elenco.setTextMatrix(rigaSoggettiIva, 0, "   Operazioni verso consumatori soggetti iva");
    elenco.setTextMatrix(6, 0, "Ripartizione su base regionale");
    // Regions are numbered from 0 in the same order as the customers' region field, so label and
    // amounts meet on the same row.
    for (int r = 0; r < amb::archives::italianRegions; ++r)
        elenco.setTextMatrix(rigaPrimaRegione + r, 0,
                             "   " + amb::archives::regions()[static_cast<size_t>(r)]);
}

// Reads and sums first, then builds the grid, so a failed read is known before any amount is
// written.
void Ambivav::elabora()
{
    VatFiles& files = program_.files();
    const double anno = vb::val(Text.text());
    const int periodo = Combo1.listIndex() < 0 ? 0 : Combo1.listIndex();
    totali = {};
    long count = 0;
    bool letto = conteggio(files.corrente.tot, CounterSlot::FattureEmesse, count);
    if (letto) {
        // A customer number that reads no record (0, negative, past the end) gives the empty
        // record: a VAT subject without a region.
        vb::Masters<RecCliente, &RecCliente::regione, &RecCliente::consumatore> clienti(files.cli);
        vb::RecordRuns<RecFattura2> seconde(files.corrente.f2e, count);
        RecFattura h;
        RecFattura2 h2;
        vb::scan(files.corrente.fte, 1, count, [&](long n, vb::RecordBytes<RecFattura> testata) {
            const std::string_view seconda = seconde.bytes(n);
            // Empty and deleted records still occupy a number in the archive and are passed over.
            if (testata.empty() || testata.get<&RecFattura::eliminata>() != 0)
                return;
            const std::string registrata(testata.stored<&RecFattura::dataregistrazione>());
            // The stored date is yyyymmdd: "20240315" gives year 2024 from positions 1 to 4 and
            // month 3 from positions 5 and 6. Period 0 skips the month test below.
            if (valDi(registrata, 1, 4) != anno)
                return;
            if (periodo != 0 && valDi(registrata, 5, 2) != periodo)
                return;
            testata.into<&RecFattura::numcli, &RecFattura::imponibile, &RecFattura::imposta,
                         &RecFattura::notacredito>(h);
            // h2 lives across the whole scan. Without this reset, a document whose second record
            // lacks the marker would count the amounts of an earlier one.
            h2 = RecFattura2{};
            const vb::RecordBytes<RecFattura2> b2(seconda);
            if (b2.get<&RecFattura2::marcatore>() == amb::records::marcatoreFattura2)
                b2.into<&RecFattura2::imponibile, &RecFattura2::imposta>(h2);
            // The sign makes a credit note reduce the totals instead of adding to them.
            const int sg = segno(h);
            double imponibile = 0;
            double iva = 0;
            for (int k = 1; k <= 12; ++k) {
                imponibile += sg * imponibileSlot(h, h2, k);
                iva += sg * impostaSlot(h, h2, k);
            }
            // A document of 100 plus 22 VAT sold to a consumer of region 8 adds 100 and 22 to
            // three rows: the overall total, the consumers and rigaPrimaRegione + 8.
            auto aggiungi = [&](int riga) {
                totali[static_cast<size_t>(riga)][0] += imponibile;
                totali[static_cast<size_t>(riga)][1] += iva;
            };
            aggiungi(rigaTotaleVT);
            const RecCliente& c = clienti(h.numcli);
            if (c.consumatore == "1") {
                aggiungi(rigaConsumatori);
                // A consumer whose region is outside 0 to 20 counts among the consumers but in no
                // region, so the regional rows can add up to less than the consumers' row. The
                // test also keeps the row index within the regional block.
                if (c.regione >= 0 && c.regione <= 20)
                    aggiungi(rigaPrimaRegione + c.regione);
            } else {
                aggiungi(rigaSoggettiIva);
            }
        });
        // The scan's outcome is not returned here, so a read that broke off midway is found
        // through the archive's error state.
        letto = !files.corrente.tot.err();
    }
    // The extra row is the heading. Rows and labels are prepared before the outcome is tested, so
    // the window keeps its layout even when the amounts cannot be shown.
    beginFill(righeVT + 1);
    for (int r = 1; r <= righeVT; ++r)
        nextRow();
    etichette();
    if (!letto) {
        // Totals over what could not be read would show less than was sold.
        totali = {};
        endFill(righeVT + 1);
        forms::showFileError(app(), files.corrente.tot.err());
        return;
    }
    const amb::printing::Settings& s = settings();
    for (int r = 1; r <= righeVT; ++r)
        for (int c = 0; c < 2; ++c)
            elenco.setTextMatrix(r, c + 1,
                                 amb::printing::formimporto(
                                     s, totali[static_cast<size_t>(r)][static_cast<size_t>(c)]));
    endFill(righeVT + 1);
}

Ambivav::PrintSpec Ambivav::printSpec() const
{
    return {colonneStampa, "Ripartizione operazioni - Quadro VT",
            "Stampa ripartizione operazioni - quadro VT", "quadroVT.pdf"};
}

} // namespace ambiva
