#pragma once
// "Chiusura automatica conti patrimoniali" / "Chiusura automatica conti economici": the
// balances of the class recomputed to the registration date and previewed, then, at the
// confirmation, the balances written and one closing entry for each account against the
// closing account.

#include "shell/yearend/year_end_window.h"

namespace amb::yearend {

class Ambchi : public YearEndWindow
{
public:
    explicit Ambchi(YearEndContext& context);

    Mode mode() const;

private:
    std::string missingAccount() const override;
    void Form_Load();
    void Form_Activate();
    void analizza() override;
    void conferma() override;
    std::string titolo() const;
    // The preview of `lines_`.
    void anteprima();

    // The lines the preview shows, which the confirmation closes.
    std::vector<YearEndLine> lines_;
    // The memory the analysis reads its runs into, kept from one analysis to the next.
    AnalysisRuns runs_;
};

} // namespace amb::yearend
