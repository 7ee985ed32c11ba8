/*
 * Compares each structure line's requirement with its article's stock and proposes a reorder.
 * elabora takes the pieces and the view chosen, then the rule given to esplodi calls riordino and
 * decides whether the line gets a row. No stock is used up from one line to the next, so an
 * article that occurs twice is compared twice with the same figure.
 */
#include "purchases/ambdis/ambdiss.h"

#include "purchases/ambdis/program.h"

#include <cmath>

namespace ambdis {

using amb::report::GridColumn;
using amb::report::ListingColumn;

namespace {

// The visible columns end 320 twips before the grid's right edge; the pack column is 200 twips
// wider than the others so that its heading shows whole, taken from the description.
constexpr std::array<GridColumn, 8> columns{
    {{"Articolo", 1800},
     {"Descrizione", 6750},
     {"U.M.", 600},
     {"Fabbisogno", 1200, forms::Alignment::Right},
     {"Giacenza", 1200, forms::Alignment::Right},
     {"P.zi confezione", 1400, forms::Alignment::Right},
     {"Riordino", 14475 - 320 - 12950, forms::Alignment::Right},
     {"", -1}}};

} // namespace

std::optional<double> riordino(double requirement, double stock, double perPack)
{
    // This test comes first, as the pack size is the divisor below.
    if (perPack == 0)
        return std::nullopt;
    // A requirement equal to the stock counts as covered.
    if (!(requirement > stock))
        return 0.0;
    // For 25 needed, 10 in stock and packs of 6, 15 / 6 = 2.5 becomes 3 packs, so 18 pieces. For
    // 22 needed, 12 / 6 is already whole and stays at 2 packs, so 12.
    double packs = (requirement - stock) / perPack;
    if (packs != std::floor(packs))
        packs = std::floor(packs) + 1;
    return packs * perPack;
}

Ambdiss::Ambdiss(Program& program, const amb::report::ReportContext& context)
    : AnalysisWindow(program, context, "ambdiss", "Analisi sottoscorta", true,
                     {"Visualizza tutti gli articoli", "Visualizza solo gli articoli sottoscorta"})
{
}

std::span<const GridColumn> Ambdiss::colonne() const
{
    return columns;
}

void Ambdiss::elabora()
{
    const double p = pezzi();
    const bool onlyUnder = secondaScelta();
    beginFill();
    esplodi([&](const ExplodedLine& l) -> std::optional<double> {
        // Lines without quantity, comments included, need nothing from stock and are left out in
        // both views.
        if (l.quantita == 0)
            return std::nullopt;
        const double requirement = l.level == 1 ? p * l.quantita : l.quantita;
        // A line without a valid article has no stock to compare: never under stock.
        std::optional<double> q;
        if (l.valid)
            q = riordino(requirement, l.article->disponibile, l.article->pezziconfezione);
        // An empty q fails this test as well, so the under-stock view leaves out lines with no
        // valid article or with a pack size of 0.
        if (onlyUnder && !(q && *q > 0))
            return std::nullopt;
        const int r = nextRow();
        if (r < 0)
            return std::nullopt;
        righaStruttura(r, l, requirement);
        if (l.valid) {
            elenco.setTextMatrix(r, 4, quantita(l.article->disponibile, l.level));
            elenco.setTextMatrix(r, 5, quantita(l.article->pezziconfezione, l.level));
            // A reorder of 0 is written as an empty cell, so it looks the same as a reorder that
            // cannot be worked out.
            if (q)
                elenco.setTextMatrix(r, 6, quantita(*q, l.level));
        }
        return requirement;
    });
    endFill();
    tellUnreadable();
}

Ambdiss::PrintSpec Ambdiss::printSpec() const
{
    static constexpr std::array<ListingColumn, 7> print{{{"Articolo", 15, 0},
                                                         {"Descrizione", 50, 0},
                                                         {"U.M.", 4, 0},
                                                         {"Fabbisogno", 12, 2},
                                                         {"Giacenza", 12, 2},
                                                         {"P.zzi Conf.", 12, 2},
                                                         {"Riordino", 12, 2}}};
    return {print, titolo(), "Stampa analisi sottoscorta", "analisisottoscorta.pdf"};
}

} // namespace ambdis
