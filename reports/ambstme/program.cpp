/*
 * Describes the label program to the shared report base and creates its window. The program name
 * and caption come from the Etichette row of the article variants, so they are changed there; the
 * other values are written here. The base is constructed from valori first, and the window then
 * receives the program.
 */
#include "reports/ambstme/program.h"

#include "common/reportprogram/article_variants.h"
#include "reports/ambstme/ambstme.h"

namespace ambstme {

using amb::records::CounterSlot;

namespace {
// Bound at compile time, so the reference is already in place when valori is initialised from it.
constexpr const auto& etichette =
    amb::reportprogram::variante(amb::reportprogram::ProgrammaArticoli::Etichette);
} // namespace

const amb::reportprogram::ReportValues valori{etichette.programma,
                                              etichette.caption,
                                              "tot art sra",
                                              {CounterSlot::Articoli, std::nullopt},
                                              26,
                                              "Stampa etichette",
                                              "Etichette articoli",
                                              ""};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : ReportProgram(host, std::move(install), std::move(arguments), ambstme::valori)
{
    ambstme_ = &make<Ambstme>(*this);
    setMainForm(*ambstme_);
}

} // namespace ambstme
