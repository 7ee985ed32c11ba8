#pragma once
// The main window of the article cards: the period `text1`(0) and (1), the carry-forward start
// `text1`(2), the article filters (code range `t_inizio` / `t_fine`, description `Text3`,
// category `Combo0`(0), supplier `Text`(1)), only the goods on deposit `cdep`, and the cards.
// The list stays empty until the first press of button 4.

#include "common/reportprogram/article_filter.h"
#include "common/reportprogram/report_program.h"

#include <array>
#include <span>
#include <string>

namespace ambstms {

class Program;

class Ambstms : public amb::reportprogram::FrameWindow
{
public:
    explicit Ambstms(Program& program);

    forms::ControlArray<forms::Label> Label3{*this, "Label3", 3, [](int i) {
                                                 return forms::Rect{240, 6540 + i * 300, 1815, 255};
                                             }};
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", 3, [](int i) {
            return forms::Rect{2100, 6480 + i * 300, 1515, 285};
        }};
    forms::Label Label5{*this, "Label5", {4200, 6540, 1100, 255}, nullptr, "Dall'articolo"};
    forms::TextBox t_inizio{*this, "t_inizio", {5400, 6480, 1815, 285}};
    forms::Label Label6{*this, "Label6", {4200, 6840, 1100, 255}, nullptr, "All'articolo"};
    forms::TextBox t_fine{*this, "t_fine", {5400, 6780, 1815, 285}};
    forms::Label Label7{*this, "Label7", {4200, 7140, 1100, 255}, nullptr, "Descrizione"};
    forms::TextBox Text3{*this, "Text3", {5400, 7080, 3795, 285}};
    forms::Label Label8{
        *this, "Label8", {9480, 6540, 1900, 255}, nullptr, "Categoria merceologica"};
    forms::ControlArray<forms::ComboBox> Combo0{*this, "Combo0", 1, [](int) {
                                                    return forms::Rect{11400, 6480, 1755, 285};
                                                }};
    forms::Label Label4{*this, "Label4", {9480, 6840, 1900, 255}, nullptr, "Codice fornitore"};
    // Element 1 is the supplier box, loaded at the start.
    forms::ControlArray<forms::TextBox> Text{*this, "Text", 0};
    forms::CheckBox cdep{
        *this, "cdep", {9480, 7140, 3000, 255}, nullptr, "Solo movimenti C/Deposito"};

    amb::reportprogram::ArticleFilter filtro() const;
    // Fills the grid with the cards (button 4).
    void elaboraschedeart();
    void elabora() override { elaboraschedeart(); }

protected:
    std::span<const amb::report::GridColumn> colonne() const override;
    std::span<const amb::report::ListingColumn> colonneStampa() const override;
    std::span<forms::DatePicker* const> date() override;
    void avviata() override;

private:
    std::array<forms::DatePicker*, 3> date_{};
};

} // namespace ambstms
