#pragma once
// The main window of the cash movements list: the period "Dalla data" / "Alla data", the
// carry-forward start "Riporto calcolato dal" of the opening line, the description prefix, the
// means (cash, one bank or all) and the counter-part filters, the form of the opening line and
// the list. Button 4 fills it; print and PDF (movimentidicassa.pdf) give the grid as it stands,
// titled by the bank chosen.

#include "common/reportprogram/report_program.h"

#include <array>
#include <span>
#include <string>

namespace ambstin {

class Program;

// What the code tables give the list: the counter-part texts of the statement positions
// (n, 0) revenue and (n, 1) cost, n 1 .. 100, and the bank names 1 .. 30.
struct TabelleCassa
{
    std::array<std::array<std::string, 2>, 101> contropartite{};
    std::array<std::string, 31> banche{};
};

class Ambstin : public amb::reportprogram::FrameWindow
{
public:
    explicit Ambstin(Program& program);

    forms::Label Label1{*this, "Label1", {240, 6960, 1000, 255}, nullptr, "Dalla data"};
    forms::Label Label2{*this, "Label2", {2820, 6960, 900, 255}, nullptr, "Alla data"};
    forms::Label Label3{*this, "Label3", {5280, 6960, 1900, 255}, nullptr, "Riporto calcolato dal"};
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", 3, [](int i) {
            static constexpr int left[3] = {1260, 3720, 7200};
            return forms::Rect{left[i], 6900, 1400, 315};
        }};
    forms::CheckBox sald{*this,
                         "sald",
                         {9000, 6930, 5600, 255},
                         nullptr,
                         "Visualizza progressivi iniziali al posto del saldo"};
    forms::Label Label4{*this,
                        "Label4",
                        {240, 7440, 3900, 255},
                        nullptr,
                        "Cerca i movimenti la cui descrizione inizia con"};
    forms::TextBox Text2{*this, "Text2", {4200, 7380, 4400, 315}};
    forms::Label Label5{*this,
                        "Label5",
                        {240, 7920, 3000, 255},
                        nullptr,
                        "Seleziona per tipo di incasso/pagamento"};
    forms::ComboBox Combo1{
        *this, "Combo1", {3300, 7860, 3780, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::Label Label6{
        *this, "Label6", {8760, 7440, 2580, 255}, nullptr, "Seleziona per tipo di contropartita"};
    forms::ComboBox Combo2{
        *this, "Combo2", {11400, 7380, 3300, 315}, nullptr, forms::ComboBox::Style::DropDownList};

    const TabelleCassa& tabelle() const { return tabelle_; }
    // Reads the counter-part texts and the banks of the company's code tables.
    void caricatabcassa();
    // Fills the grid with the cash movements of the selection (button 4).
    void elaboracassa();
    void elabora() override { elaboracassa(); }

protected:
    std::span<const amb::report::GridColumn> colonne() const override;
    std::span<const amb::report::ListingColumn> colonneStampa() const override;
    std::span<forms::DatePicker* const> date() override;
    void avviata() override;
    PrintSpec printSpec() const override;
    void preparaRiga(int r) override;

private:
    std::array<forms::DatePicker*, 3> date_{};
    TabelleCassa tabelle_;
};

} // namespace ambstin
