#pragma once
// The takings register `ambivac` ("Registro corrispettivi"): the takings of a month of the
// working year, one row a day with the amounts of the columns `ambrelo.itc` shows (sales VAT
// codes 1 to 8, sales exemption codes 1 to 8), the day's total and note, then the month's
// totals; printed or made into `registrocorrispettivi.pdf`. Button 4 opens the column window
// `ambivaz`. Every activation reads the code tables, the heading lines, the columns and the PDF
// folder again and shows January.

#include "common/archives/takings_columns.h"
#include "common/report/report_window.h"
#include "platform/forms/controls.h"

#include <array>
#include <string>
#include <vector>

namespace ambiva {

class Program;

inline constexpr int bottoneCorrispettiviColonne = 4;

class Ambivac : public amb::report::ReportWindow
{
public:
    explicit Ambivac(Program& program);

    forms::Label Label1{*this, "Label1", {300, 7020, 735, 195}, nullptr, "Periodo"};
    forms::ComboBox Combo1{*this, "Combo1", {1080, 6960, 2415, 315}, nullptr,
                           forms::ComboBox::Style::DropDownList};
    forms::CheckBox numera{*this, "numera", {3840, 7020, 3300, 195}, nullptr,
                           "Numera le pagine a partire dal  numero:"};
    forms::TextBox Text{*this, "Text", {7200, 6960, 660, 285}};

    void elabora() override { caricaregistro(); }
    void stampa(int modo) override;

    // The column flags of the last settings load ("Stampa"), index 1 to 16.
    const std::array<bool, 17>& colonne() const { return colonne_; }
    // The month's totals of the last computation: 0 the day totals, j the column j.
    const std::array<double, 21>& totali() const { return totali_; }

protected:
    PrintSpec printSpec() const override;

private:
    void Form_Activate();
    void leggeparametri();
    void caricaregistro();
    void numera_Click();
    // The heading of column j: "Iva " + the rate + " %", or the exemption's description,
    // trimmed. On the print, where a heading is shortened to its column, the code comes first
    // ("1) Iva 22 %", "E1) Art. 15 ..."), so two codes of one rate or of one description are
    // told apart.
    std::string intestazione(int j, bool stampa) const;

    Program& program_;
    std::array<std::array<std::string, 4>, 17> aliquotevendite_;
    std::array<std::array<std::string, 2>, 17> esenzionivendite_;
    std::array<bool, 17> colonne_{};
    std::array<double, 21> totali_{};
    // The print's columns, made at each printout; their titles live in `titoli_`.
    std::vector<std::string> titoli_;
    std::vector<amb::report::ListingColumn> colonneStampa_;
    std::string paginaTesto_;
};

} // namespace ambiva
