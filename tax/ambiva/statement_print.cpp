/*
 * Turns the figures of a settlement sheet into a printed listing, row by row. The heading is built
 * from the list position, the job is started, page numbering is set, and then each row is filled
 * into the shared print table `settings.tabstampa` and sent with `job.row`. Nothing is recomputed:
 * the amounts come from the sheet, and their signs decide which closing block is printed. On the
 * print file route the finished file is then passed to the PDF program.
 */
#include "tax/ambiva/statement_print.h"

#include "common/printing/number_format.h"
#include "common/report/listing_print.h"
#include "platform/forms/application.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace ambiva {

namespace {

// Indexed by list position, in step with `codici`: 0 to 3 are quarters, 5 to 16 months, 4 and 17
// advances. Position 7 gives "Marzo" and "6003". An entry added or moved in one table must be
// moved in the other.
const char* const periodi[19] = {"1' trimestre",
                                 "2' trimestre",
                                 "3' trimestre",
                                 "4' trimestre",
                                 "Acconto",
                                 "Gennaio",
                                 "Febbraio",
                                 "Marzo",
                                 "Aprile",
                                 "Maggio",
                                 "Giugno",
                                 "Luglio",
                                 "Agosto",
                                 "Settembre",
                                 "Ottobre",
                                 "Novembre",
                                 "Dicembre",
                                 "Acconto",
                                 ""};
const char* const codici[19] = {"6031", "6032", "6033", "6034", "6035", "6001", "6002",
                                "6003", "6004", "6005", "6006", "6007", "6008", "6009",
                                "6010", "6011", "6012", "6013", "6099"};

constexpr char titoloPagina[] = "Registro iva vendite";

} // namespace

std::string intestazioneLiquidazione(int posizione)
{
    // An unknown position falls back to the first quarter, which keeps both table lookups in
    // range.
    if (posizione < 0 || posizione > 18)
        posizione = 0;
    return std::string("Liquidazione iva ") + periodi[posizione] + " (cod.tributo " +
           codici[posizione] + ")";
}

bool stampaliquidazione(forms::Application& app, const vb::Installation& install,
                        amb::printing::Settings& settings, const amb::report::ProgramRun& run,
                        int route, Dichiarazione& d, const std::string& cartellaPdf)
{
    using amb::report::Destination;
    const auto destination = route == 1 ? Destination::PrintFile : Destination::Printer;
    const std::string heading = intestazioneLiquidazione(d.posizione);
    // The first column holds a pointer into `heading`, so that string must stay a named local that
    // outlives the use of `cols`.
    const amb::report::ListingColumn cols[4] = {
        {heading.c_str(), 60, 0}, {"", 10, 1}, {"", 10, 1}, {"", 10, 1}};
    amb::report::ListingPrint job(app, install, settings, destination, "Stampa liquidazione iva");
    if (!job.started())
        return false;
    app.setMousePointer(forms::MousePointer::Hourglass);
    job.setColumns(cols);
    auto& tab = settings.tabstampa;
    // A first number that is empty or below 1 becomes 1, and "1" is also written back into the
    // caller's `d`. Without numbering the label is cleared and the counter starts at 0.
    if (d.numera) {
        double primo = vb::val(d.primaPagina);
        if (primo < 1) {
            primo = 1;
            d.primaPagina = "1";
        }
        job.report().etichettapagina = amb::report::etichettaPagine(primo, d.annoPagine);
        job.report().contapagine = -9;
    } else {
        job.report().etichettapagina.clear();
        job.report().contapagine = 0;
    }
    tab[1].opzione = 0;

    const Prospetto& p = d.prospetto;
    // Clears only the texts; `opzione` keeps its value from row to row until it is set again.
    auto svuota = [&] {
        for (size_t k = 1; k <= 4; ++k)
            tab[k].testo.clear();
    };
    // Prints one row and empties the table afterwards, so an amount cannot reappear in the next
    // row. With `colonna` 0 only the label is printed, and `importo` is ignored.
    auto riga = [&](const std::string& testo, int colonna = 0, double importo = 0) {
        tab[1].testo = testo;
        if (colonna > 0)
            tab[static_cast<size_t>(colonna)].testo = amb::printing::formimporto(settings, importo);
        job.row(titoloPagina);
        svuota();
    };
    auto vuota = [&] {
        svuota();
        job.row(titoloPagina);
    };
    // The table belongs to the shared settings, so texts left in it earlier must go before the
    // first row.
    svuota();
    riga("Credito Iva compensabile/Acconti", 4, p.valore(crediti));
    vuota();
    riga("Residuo precedente", 4, p.valore(residuo));
    vuota();
    riga("Importo complessivo iva sulle vendite", 3, p.valore(vendite));
    riga("Importo complessivo iva sui corrispettivi", 3, p.valore(corrispettivi));
    if (p.valore(agricoltura) != 0) {
        riga("Importo iva detraibile regimi speciali agricoli", 3, p.valore(agricoltura));
        // A code whose deductible tax is 0 is skipped, even if it has a taxable amount.
        for (size_t k = 1; k <= 16; ++k) {
            if (d.detrforfettaria[k].iva == 0)
                continue;
            riga("- Imponibile detr. al" + vb::str(d.forfettarie[k]) + "%", 2,
                 d.detrforfettaria[k].imponibile);
            riga("- Importo iva detraibile", 2, d.detrforfettaria[k].iva);
        }
    }
    riga("Importo complessivo iva a debito", 4, p.valore(debito));
    vuota();
    riga("Importo complessivo iva sugli acquisti", 3, p.valore(acquisti));
    riga("Importo complessivo iva non detraibile", 3, p.valore(nondetraibile));
    riga("Importo complessivo iva a credito", 4, p.valore(credito));
    vuota();
    // Exactly 0 to pay takes the credit branch. There the carried amount is negated for printing:
    // a `dariportare` of -250 appears as 250.
    if (p.valore(daversare) > 0) {
        riga("Importo iva a debito", 4, p.valore(risultato));
        if (p.valore(interessi) > 0)
            riga("Maggiorazione " + vb::trim(d.aliquotainteressi) + "%", 4, p.valore(interessi));
        riga("Importo iva da versare", 4, p.valore(daversare));
        // The option stays 1 for the blank row and the title, and returns to 0 before the detail
        // rows.
        tab[1].opzione = 1;
        vuota();
        riga("Estremi del versamento");
        tab[1].opzione = 0;
        riga("Importo versato", 4, p.valore(versato));
        riga("Data del versamento: " + vb::trim(p.box[dataversamento]));
        riga("Ente: " + vb::trim(p.box[ente]));
    } else {
        riga("Importo iva a credito", 4, -p.valore(dariportare));
    }
    tab[1].opzione = 1;
    vuota();
    riga("Annotazioni");
    tab[1].opzione = 0;
    for (const int n : {nota1, nota2, nota3})
        riga(vb::trim(p.box[static_cast<size_t>(n)]));
    const bool fatto = job.finish(titoloPagina);
    // The pointer is restored before the outcome is tested, so a failed job does not leave the
    // hourglass showing.
    app.setMousePointer(forms::MousePointer::Default);
    if (!fatto || destination == Destination::Printer)
        return fatto;
    return amb::report::startPdfProgram(app, install, run, cartellaPdf, "registroiva.pdf");
}

} // namespace ambiva
