#pragma once
// "Analisi sottoscorta": for the pieces typed, every line of the handed product's structure
// with its requirement, its article's stock and pieces per pack and the quantity to reorder in
// whole packs; all lines or only those under stock; printed or as "analisisottoscorta.pdf".
// Each line is judged on its own against its article's whole stock.

#include "purchases/ambdis/analysis_window.h"

#include <optional>

namespace ambdis {

// The quantity to reorder for `requirement` against `stock` in packs of `perPack`: the
// shortfall rounded up to whole packs, 0 when the stock covers it; nullopt when the pack
// size is 0 (no reorder can be said).
std::optional<double> riordino(double requirement, double stock, double perPack);

class Ambdiss : public AnalysisWindow
{
public:
    Ambdiss(Program& program, const amb::report::ReportContext& context);
    void elabora() override;

private:
    std::span<const amb::report::GridColumn> colonne() const override;
    PrintSpec printSpec() const override;
};

} // namespace ambdis
