/*
 * Prints the list held by an Elenco, one printed row for each list row from 1 on, in the columns
 * of its aggregated or analytic form. Cell texts travel to the ListingPrint job through the shared
 * settings.tabstampa, refilled before each job.row call. The PDF program starts only once finish
 * has reported a complete job, and only for the print file destination.
 */
#include "tax/ambdope/summary_print.h"

#include "platform/forms/application.h"

#include <span>

namespace ambdope {

namespace {

constexpr amb::report::ListingColumn stampaAnalitica[9] = {
    {"Progr", 4, 4},   {"Nominativo", 33, 0}, {"Codice fiscale", 12, 0},
    {"Partita iva", 8, 0}, {"Numero", 7, 0},  {"Data", 7, 0},
    {"Registrazione", 7, 0}, {"Importo", 7, 1}, {"Imposta", 7, 1}};
constexpr amb::report::ListingColumn stampaAggregata[10] = {
    {"Progr", 4, 4},    {"Nominativo", 33, 0}, {"Codice fiscale", 12, 0}, {"Partita iva", 8, 0},
    {"Op.attive", 5, 4}, {"Importo", 7, 1},    {"Imposta", 7, 1},        {"Op.passive", 5, 4},
    {"Importo", 7, 1},  {"Imposta", 7, 1}};

} // namespace

void stampaspesometro(forms::Application& app, const vb::Installation& install,
                      amb::printing::Settings& settings, const amb::report::ProgramRun& run,
                      amb::report::Destination destination, const Elenco& elenco,
                      const std::string& cartellapdf)
{
    amb::report::ListingPrint job(
        app, install, settings, destination, "Stampa comunicazione operazioni iva",
        "Iniziare la stampa (è consigliabile stampare questo prospetto in orizzontale)?");
    // The mouse pointer has not been changed yet, so this exit has nothing to restore.
    if (!job.started())
        return;
    if (elenco.aggregata)
        job.setColumns(stampaAggregata);
    else
        job.setColumns(stampaAnalitica);
    settings.tabstampa[0].riserva = 9;
    app.setMousePointer(forms::MousePointer::Hourglass);
    const int colonne = elenco.colonneVisibili();
    for (int r = 1; r < elenco.righeusate(); ++r) {
        // Cell c goes into entry c + 1: cell 0 fills tabstampa[1], while entry 0 takes no cell and
        // only has its riserva set above.
        for (int c = 0; c < colonne; ++c)
            settings.tabstampa[static_cast<std::size_t>(c + 1)].testo = elenco.cella(r, c);
        job.row(titoloRiepilogo);
    }
    const bool completo = job.finish(titoloRiepilogo);
    app.setMousePointer(forms::MousePointer::Default);
    if (completo && destination == amb::report::Destination::PrintFile)
        amb::report::startPdfProgram(app, install, run, cartellapdf, "spesometro.pdf");
}

} // namespace ambdope
