/*
 * Runs either of two statistics from one program class. The Statistica argument picks the set of
 * report values given to the ReportProgram base and goes on to the window, so both sides agree on
 * which statistics is running. Program names and captions come from the shared article variants,
 * while the print titles and PDF names are set here. The window is made once the base is built,
 * and then becomes the main form.
 */
#include "reports/ambstmt/program.h"

#include "common/reportprogram/article_variants.h"
#include "reports/ambstmt/ambstmt.h"

namespace ambstmt {

using amb::records::CounterSlot;

namespace {
using amb::reportprogram::ProgrammaArticoli;
using amb::reportprogram::variante;
// Bound at compile time, so the two sets of values below can read through these references during
// static initialisation.
constexpr const auto& vendite = variante(ProgrammaArticoli::StatisticaVendite);
constexpr const auto& acquisti = variante(ProgrammaArticoli::StatisticaAcquisti);
} // namespace

// No movement archive is among the names, so the second counter place stays empty.
const amb::reportprogram::ReportValues valoriVendite{vendite.programma,
                                                     vendite.caption,
                                                     "tot art sra",
                                                     {CounterSlot::Articoli, std::nullopt},
                                                     26,
                                                     "Stampa statistica vendite",
                                                     "Statistica vendite",
                                                     "statisticavendite.pdf"};

const amb::reportprogram::ReportValues valoriAcquisti{acquisti.programma,
                                                      acquisti.caption,
                                                      "tot art sra",
                                                      {CounterSlot::Articoli, std::nullopt},
                                                      26,
                                                      "Stampa statistica acquisti",
                                                      "Statistica acquisti",
                                                      "statisticaacquisti.pdf"};

// Any value other than Acquisti takes the sales set.
Program::Program(forms::Host& host, vb::Installation install, std::string arguments,
                 Statistica statistica)
    : ReportProgram(host, std::move(install), std::move(arguments),
                    statistica == Statistica::Acquisti ? valoriAcquisti : valoriVendite)
{
    // ambstmt() dereferences this pointer without a check, so the window can be asked for only
    // from here on.
    ambstmt_ = &make<Ambstmt>(*this, statistica);
    setMainForm(*ambstmt_);
}

} // namespace ambstmt
