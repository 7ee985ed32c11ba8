#pragma once
// "Scheda prodotto": the structure of the handed product exploded to the chosen level, with
// or without comments, then its labour and revenue settings as two text rows; printed or as
// "schedaprodotto.pdf".

#include "purchases/ambdis/analysis_window.h"

namespace ambdis {

class Ambdisc : public AnalysisWindow
{
public:
    Ambdisc(Program& program, const amb::report::ReportContext& context);
    void elabora() override;

private:
    std::span<const amb::report::GridColumn> colonne() const override;
    PrintSpec printSpec() const override;
};

} // namespace ambdis
