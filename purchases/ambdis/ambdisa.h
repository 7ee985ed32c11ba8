#pragma once
// "Analisi fabbisogno": the structure of the handed product with every line's requirement for
// the pieces typed (P times the quantities along the line's path), line by line, never summed;
// printed or as "analisifabbisogno.pdf".

#include "purchases/ambdis/analysis_window.h"

namespace ambdis {

class Ambdisa : public AnalysisWindow
{
public:
    Ambdisa(Program& program, const amb::report::ReportContext& context);
    void elabora() override;

private:
    std::span<const amb::report::GridColumn> colonne() const override;
    PrintSpec printSpec() const override;
};

} // namespace ambdis
