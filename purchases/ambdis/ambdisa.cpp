/*
 * Fills the grid with one requirement per structure line: elabora reads the pieces, and esplodi
 * hands each line to a rule that writes its row.
 */
#include "purchases/ambdis/ambdisa.h"

#include "purchases/ambdis/program.h"

namespace ambdis {

using amb::report::GridColumn;

Ambdisa::Ambdisa(Program& program, const amb::report::ReportContext& context)
    : AnalysisWindow(program, context, "ambdisa", "Analisi fabbisogno", true,
                     {"Escludi i commenti", "Visualizza i commenti"})
{
}

std::span<const GridColumn> Ambdisa::colonne() const
{
    return colonneStruttura;
}

void Ambdisa::elabora()
{
    const double p = pezzi();
    beginFill();
    esplodi([&](const ExplodedLine& l) -> std::optional<double> {
        // Whether a first-level line shows depends on its stored quantity, not on P.
        if (!mostrata(l))
            return std::nullopt;
        const int r = nextRow();
        if (r < 0)
            return std::nullopt;
        // P enters at the first level only, because the returned value is handed down and deeper
        // quantities already contain it. With P = 10, a first-level 2 gives 20 and a component of
        // 3 per piece arrives as 60.
        const double requirement = l.level == 1 ? p * l.quantita : l.quantita;
        righaStruttura(r, l, requirement);
        return requirement;
    });
    endFill();
    tellUnreadable();
}

Ambdisa::PrintSpec Ambdisa::printSpec() const
{
    return {stampaStruttura, titolo(), "Stampa fabbisogno", "analisifabbisogno.pdf"};
}

} // namespace ambdis
