#pragma once
// A listing printed after the margins window saved its settings: the window is opened on the
// installation, given a grid kind and saved; then a program started afterwards reads the
// listing style file with its own settings and prints a listing of a few rows on the printer.

#include "common/printing/settings.h"
#include "common/report/listing_print.h"
#include "platform/forms/forms.h"
#include "platform/testing/headless_host.h"
#include "shell/grids/zulttab.h"
#include "shell/tables/main_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace shelltest {

// The page edges of the default margins (30, 950, 30, 950 thousandths) on an A4 page of
// 11906 x 16838 twips, each rounded down to a whole twip.
inline constexpr double a4Left = 357;
inline constexpr double a4Right = 11310;
inline constexpr double a4Top = 505;
inline constexpr double a4Bottom = 15996;

inline constexpr int savedListingRows = 20;

// The printer job of the listing; empty when the window did not save or nothing was printed.
inline forms::PrintJob printSavedListing(ambtest::HeadlessHost& host, forms::Application& app,
                                         amb::tables::MainWindow& main, int gridKind)
{
    // Built after the application started, so through make(): a form built plainly then is
    // loaded by its own constructor's settings before its Load is wired, and would save the
    // bars at their lowest values (5, 599, 5, 501) with no grid kind.
    const std::unique_ptr<amb::grids::Zulttab> w = app.make<amb::grids::Zulttab>(main);
    w->show();
    w->Combo1.setListIndex(gridKind);
    w->bottone[1].click();
    EXPECT_FALSE(w->loaded()) << "the window did not save";

    amb::printing::Settings settings{main.install(), 0};
    settings.caricaconfig();
    static constexpr amb::report::ListingColumn columns[] = {
        {"Data", 10, 0}, {"Descrizione", 30, 0}, {"Importo", 12, 1}};
    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    const size_t before = host.printJobs().size();
    amb::report::ListingPrint job(app, main.install(), settings, amb::report::Destination::Printer,
                                  "Stampa elenco");
    if (!job.started())
        return {};
    job.setColumns(columns);
    for (int r = 1; r <= savedListingRows; ++r) {
        settings.tabstampa[1].testo = "17/03/2024";
        settings.tabstampa[2].testo = "Riga " + std::to_string(r);
        settings.tabstampa[3].testo = std::to_string(r * 10) + ",50";
        job.row("Elenco prove");
    }
    EXPECT_TRUE(job.finish("Elenco prove"));
    if (host.printJobs().size() != before + 1)
        return {};
    return host.printJobs().back();
}

} // namespace shelltest
