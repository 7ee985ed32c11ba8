#pragma once
// The main window of the inventory program: the valuation `Combo1`, the filters (category
// `Combo0`(0), supplier `Text`(1), code range `t_inizio` / `t_fine`, description `Text3`), "only
// articles in stock" `chk`, the period `text1` of the recalculation started by `bottone`(5)
// ("Ricalcola le giacenze"), the sort buttons `srx` and the list with its total "Valore
// complessivo". Print and PDF give the list as it stands (inventario.pdf).

#include "common/printing/settings.h"
#include "common/records/article.h"
#include "common/reportprogram/article_filter.h"
#include "common/reportprogram/report_program.h"

#include <array>
#include <span>
#include <string>

namespace ambstmi {

class Program;

// The unit cost of valuation `tipo`: 0 the average value, 1 the initial unit value, 2 the
// purchase price.
double costoUnitario(int tipo, const amb::records::RecArticolo& a);

class Ambstmi : public amb::reportprogram::FrameWindow
{
public:
    explicit Ambstmi(Program& program);

    forms::ControlArray<forms::CommandButton> srx{
        *this, "srx", 7, [](int i) {
            return forms::Rect{240 + i * 1000, 6180, 1000, 255};
        }};
    forms::Label Label8{*this, "Label8", {180, 6960, 2000, 255}, nullptr, "Ricalcola le giacenze"};
    forms::Label Label1{*this, "Label1", {2220, 6840, 1000, 255}, nullptr, "Dalla data"};
    forms::Label Label2{*this, "Label2", {2220, 7140, 1000, 255}, nullptr, "Alla data"};
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", 2, [](int i) {
            return forms::Rect{3300, 6780 + i * 300, 1515, 285};
        }};
    forms::ComboBox Combo1{
        *this, "Combo1", {6000, 6780, 3555, 285}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::Label Label3{*this, "Label3", {6060, 7170, 1700, 255}, nullptr, "Cat merceologica"};
    forms::ControlArray<forms::ComboBox> Combo0{*this, "Combo0", 1, [](int) {
                                                    return forms::Rect{7800, 7080, 1755, 285};
                                                }};
    forms::Label Label4{*this, "Label4", {6060, 7470, 2800, 255}, nullptr, "Codice fornitore"};
    // Element 1 is the supplier box, loaded at the start.
    forms::ControlArray<forms::TextBox> Text{*this, "Text", 0};
    forms::Label Label5{*this, "Label5", {9780, 6840, 1100, 255}, nullptr, "Dall'articolo"};
    forms::TextBox t_inizio{*this, "t_inizio", {10920, 6780, 1815, 285}};
    forms::Label Label6{*this, "Label6", {9780, 7140, 1100, 255}, nullptr, "All'articolo"};
    forms::TextBox t_fine{*this, "t_fine", {10920, 7080, 1815, 285}};
    forms::Label Label7{*this, "Label7", {9780, 7440, 1100, 255}, nullptr, "Descrizione"};
    forms::TextBox Text3{*this, "Text3", {10920, 7380, 3795, 285}};
    forms::CheckBox chk{
        *this, "chk", {180, 7560, 3915, 195}, nullptr, "Visualizza solo articoli con giacenza > 0"};

    amb::reportprogram::ArticleFilter filtro() const;
    // Fills the grid (button 4, a valuation chosen, `chk` clicked).
    void elaborainventario();
    void elabora() override { elaborainventario(); }
    // Puts into every article the quantity the movements of the period moved (button 5); the
    // final quantity shown is that from then on.
    void ricalcolagiacenze();
    bool ricalcolato() const { return ricalcolo_ == 1; }

protected:
    std::span<const amb::report::GridColumn> colonne() const override;
    std::span<const amb::report::ListingColumn> colonneStampa() const override;
    std::span<forms::DatePicker* const> date() override;
    void avviata() override;

private:
    amb::reportprogram::CategoryNames categorie_{};
    std::array<forms::DatePicker*, 2> date_{};
    int ricalcolo_ = 0;
};

} // namespace ambstmi
