#pragma once
// "Apertura automatica conti patrimoniali": the balance-sheet accounts of the new year opened
// from the closing balances of this company or of another one, one entry each against the
// opening account, their amounts kept as the previous year's.

#include "shell/yearend/year_end_window.h"

namespace amb::yearend {

class Ambape : public YearEndWindow
{
public:
    explicit Ambape(YearEndContext& context);

    forms::ComboBox Combo1{
        *this, "Combo1", {2600, 2730, 4560, 315}, &Frame1, forms::ComboBox::Style::DropDownList};

private:
    std::string missingAccount() const override;
    bool ready() const override { return pronto_; }
    void Form_Load();
    void Form_Activate();
    void analizza() override;
    void conferma() override;
    // The company of the chosen line of Combo1.
    int aziendascelta() const;
    // The opening's lines from this company's chart or the chosen one's; false, the failure
    // in the analysis, when a chart cannot be read or the opening was posted already.
    bool leggisaldi(Analysis& analysis);
    // Whether the person goes on without the chosen company's accounts this chart lacks,
    // told which they are; true when none is missing.
    bool senzaconti(const std::vector<YearEndLine>& missing);
    // The balances opened already, a line each: the balance, what opened it if another
    // amount, and the opening entries; `otherAmountsOnly` lists only those of another amount.
    std::string elencoaperti(const std::vector<OpenedBalance>& opened, bool otherAmountsOnly);
    // Whether the person goes on opening only the other balances, told which balances opening
    // entries opened already; true when none was.
    bool giaaperti(const std::vector<OpenedBalance>& opened);
    // What a refusal adds of the balances opened at another amount than their closing one.
    std::string diversi(const std::vector<OpenedBalance>& opened);

    bool pronto_ = false;
    std::vector<YearEndLine> lines_;
};

} // namespace amb::yearend
