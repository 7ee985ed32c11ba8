/*
 * Sets the report's fixed values and makes the label window the program's main form.
 */
#include "reports/ambbar/program.h"

#include "reports/ambbar/ambbar.h"

namespace ambbar {

using amb::records::CounterSlot;

// The slot order matters: `contatori[0]` is read as the article count, `contatori[1]` as that of
// the movements.
const amb::reportprogram::ReportValues valori{
    "ambbar",
    "Etichette codici a barre",
    "tot art sra mag",
    {CounterSlot::Articoli, CounterSlot::MovimentiMagazzino, std::nullopt},
    26,
    "Stampa etichette",
    "Etichette codici a barre",
    ""};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : ReportProgram(host, std::move(install), std::move(arguments), ambbar::valori)
{
    ambbar_ = &make<Ambbar>(*this);
    setMainForm(*ambbar_);
}

} // namespace ambbar
