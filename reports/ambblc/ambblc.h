#pragma once
// The main window of the simplified statement: the period "Dalla data" / "Alla data", the
// check boxes of the non-deductible VAT, of the detail and of the exclusion of positions 99 and
// 100, and the statement. Button 4, a click on the detail or on the non-deductible VAT compute
// it (elaborabilancino); print and PDF (bilancino.pdf) give the grid as it stands, five
// columns in the summary and six in the detail.

#include "common/reportprogram/report_program.h"
#include "reports/ambblc/statement.h"

#include <array>
#include <span>
#include <string>

namespace ambblc {

class Program;

class Ambblc : public amb::reportprogram::FrameWindow
{
public:
    explicit Ambblc(Program& program);

    forms::Label xx_versione{*this, "xx_versione", {12600, 120, 2000, 255}, nullptr, "Dez. U.15.1"};
    forms::CheckBox nondett{
        *this, "nondett", {240, 6960, 7900, 255}, nullptr, "Evidenzia iva non detraibile"};
    forms::CheckBox dett{*this,
                         "dett",
                         {240, 7260, 7900, 255},
                         nullptr,
                         "Visualizza dettaglio fatture emesse e ricevute"};
    forms::CheckBox escludi{*this,
                            "escludi",
                            {240, 7560, 7900, 255},
                            nullptr,
                            "Escludi fatture integrate relative a operazioni \"reverse charge\" "
                            "o \"intracomunitarie\""};
    forms::Label Label1{*this, "Label1", {8460, 6990, 1000, 255}, nullptr, "Dalla data"};
    forms::Label Label2{*this, "Label2", {11520, 6990, 900, 255}, nullptr, "Alla data"};
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", 2, [](int i) {
            return forms::Rect{i == 0 ? 9540 : 12480, 6930, 1500, 315};
        }};

    const Parametri& parametri() const { return parametri_; }
    const Bilancino& importibilancino() const { return bilancino_; }
    // The code tables and the takings columns of the company (at the start); false when one
    // of them is there and cannot be read (told naming it).
    bool leggeparametribil();
    // The statement of the period into the grid (button 4, dett, nondett).
    void elaborabilancino();
    void elabora() override { elaborabilancino(); }
    // The grid's columns of the layout `dett` chooses.
    void impostagrigliabil();
    // Enter in a period picker.
    void scegliperiodo(int index, int& keyAscii);

protected:
    std::span<const amb::report::GridColumn> colonne() const override;
    std::span<const amb::report::ListingColumn> colonneStampa() const override;
    std::span<forms::DatePicker* const> date() override;
    void avviata() override;

private:
    void riepilogo(const Bilancino& b, int n);
    void dettaglio(const Bilancino& b, int n);
    void put(int r, int col, const std::string& v);
    bool nonZero(double v) const;
    std::string importo(double v) const;

    std::array<forms::DatePicker*, 2> date_{};
    Parametri parametri_;
    Bilancino bilancino_;
    bool inCorso_ = false;
};

} // namespace ambblc
