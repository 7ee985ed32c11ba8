#pragma once
// "Analisi costi di produzione": the first-level lines of the handed product costed at their
// sheet prices (each total rounded to the price decimals before it is added), the lower levels
// shown with their requirement only, then raw materials C, labour L (a fixed amount or a
// percentage of C), production cost, revenue R (an amount or a percentage of C + L) and the
// selling price C + L + R; printed or as "analisicosti.pdf". The totals count every first-level
// line, also when the grid is full.

#include "purchases/ambdis/analysis_window.h"

namespace ambdis {

class Ambdisd : public AnalysisWindow
{
public:
    Ambdisd(Program& program, const amb::report::ReportContext& context);
    void elabora() override;

private:
    std::span<const amb::report::GridColumn> colonne() const override;
    PrintSpec printSpec() const override;
};

} // namespace ambdis
