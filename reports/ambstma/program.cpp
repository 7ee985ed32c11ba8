/*
 * Puts the article list together: fixed values for the shared report program, the main window made
 * at construction, and the layout editor made when first asked for. The editor refers to the main
 * window, so the window must exist first, as the constructor sees to.
 */
#include "reports/ambstma/program.h"

#include "common/reportprogram/article_variants.h"
#include "reports/ambstma/ambstma.h"

namespace ambstma {

using amb::records::CounterSlot;

namespace {
constexpr const auto& elenco =
    amb::reportprogram::variante(amb::reportprogram::ProgrammaArticoli::Elenco);
} // namespace

const amb::reportprogram::ReportValues valori{elenco.programma,
                                              elenco.caption,
                                              "tot art sra",
                                              {CounterSlot::Articoli, std::nullopt},
                                              26,
                                              "Stampa elenco articoli",
                                              "Elenco articoli",
                                              "elencoarticoli.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : ReportProgram(host, std::move(install), std::move(arguments), ambstma::valori)
{
    ambstma_ = &make<Ambstma>(*this);
    setMainForm(*ambstma_);
}

amb::report::Zultab& Program::zultab()
{
    // Later calls return the same editor, so repeated clicks on button 5 make no further windows.
    // It gets the same file name that stampaarticoli reads.
    if (!zultab_)
        zultab_ = &make<amb::report::Zultab>(
            app(),
            amb::report::LayoutCatalogue{catalogo(), layoutPredefinito(),
                                         install().programFile("ambstma.tab")},
            *ambstma_);
    return *zultab_;
}

} // namespace ambstma
