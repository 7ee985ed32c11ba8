#pragma once
// The VAT summary by code `ambivar` ("Riepilogo iva per imponibili"): for a range of
// registration dates the taxable amount, VAT and exempt amount of every issued and received
// code, the deductible and non-deductible purchase VAT, optionally the takings of the range's
// months, and a short summary. Shown by the main window, which it shows again when left; each
// activation puts the range back to the current year and recomputes. Printed as it stands
// ("riepilogoiva.pdf").

#include "common/report/report_window.h"
#include "tax/ambiva/vat_rules.h"
#include "tax/ambiva/vat_summary.h"

#include <array>
#include <string>

namespace ambiva {

class Program;

// Rows of the grid.
inline constexpr int rigaTotaliVendite = 13;
inline constexpr int rigaPrimoAcquisto = 15;
inline constexpr int rigaTotaliAcquisti = 27;
inline constexpr int rigaRiepilogo = 29; // 29 .. 33: sales, purchases, deductible,
                                         // non-deductible VAT, difference

class Ambivar : public amb::report::ReportWindow
{
public:
    Ambivar(Program& program, const amb::report::ReportContext& context);

    forms::Label Label2{*this, "Label2", {240, 7140, 1000, 255}, nullptr, "Dalla data"};
    forms::Label Label3{*this, "Label3", {2940, 7140, 1000, 255}, nullptr, "Alla data"};
    forms::ControlArray<forms::DatePicker> text1{*this, "text1", 2,
                                                 forms::acrossFrom({1260, 7110, 1455, 285}, 2700)};
    forms::CheckBox corr{
        *this, "corr", {5820, 7140, 3600, 255}, nullptr, "Conteggia anche i corrispettivi"};

    // The rates and percentages of the codes, the exemption texts and the PDF folder.
    void leggetabelleiva();
    // Fills the grid for the range and the takings option as they stand.
    void elabora() override;
    const TotaliRiepilogo& totali() const { return totali_; }

private:
    PrintSpec printSpec() const override;
    void bottone_Click(int index);
    void etichette();

    Program& program_;
    PerCodice aliquote_{};
    PerCodice detraibilita_{};
    std::array<std::string, 17> testoAliquotaVendite_;
    std::array<std::string, 17> testoAliquotaAcquisti_;
    std::array<std::string, 17> detrazioneAcquisti_;
    std::array<std::string, 17> esenzioniVendite_;
    std::array<std::string, 17> esenzioniAcquisti_;
    TotaliRiepilogo totali_;
};

} // namespace ambiva
