#pragma once
// The main window of the article labels: the article filters (code range `t_inizio` /
// `t_fine`, description `Text3`, category `Combo0`(0), supplier `Text`(1)), the sort buttons
// `srx` and the list with the copies of each article.

#include "common/labels/article_fields.h"
#include "common/labels/label_window.h"
#include "common/records/article.h"
#include "common/reportprogram/article_filter.h"

#include <array>
#include <string>
#include <vector>

namespace ambstme {

class Program;

class Ambstme : public amb::labels::LabelWindow
{
public:
    explicit Ambstme(Program& program);

    forms::ControlArray<forms::CommandButton> srx{
        *this, "srx", 6, [](int i) {
            return forms::Rect{240 + i * 1000, 6180, 1000, 255};
        }};
    forms::Label Label5{*this, "Label5", {240, 6600, 1100, 255}, nullptr, "Dall'articolo"};
    forms::TextBox t_inizio{*this, "t_inizio", {1400, 6540, 1815, 285}};
    forms::Label Label6{*this, "Label6", {240, 6960, 1100, 255}, nullptr, "All'articolo"};
    forms::TextBox t_fine{*this, "t_fine", {1400, 6900, 1815, 285}};
    forms::Label Label7{*this, "Label7", {3500, 6600, 1100, 255}, nullptr, "Descrizione"};
    forms::TextBox Text3{*this, "Text3", {4700, 6540, 3795, 285}};
    forms::Label Label8{
        *this, "Label8", {3500, 6960, 1900, 255}, nullptr, "Categoria merceologica"};
    forms::ControlArray<forms::ComboBox> Combo0{*this, "Combo0", 1, [](int) {
                                                    return forms::Rect{5500, 6900, 1755, 285};
                                                }};
    forms::Label Label4{*this, "Label4", {8700, 6600, 1500, 255}, nullptr, "Codice fornitore"};
    // Element 1 is the supplier box, loaded at the start.
    forms::ControlArray<forms::TextBox> Text{*this, "Text", 0};

    amb::reportprogram::ArticleFilter filtro() const;
    // Fills the list (button 4 and the start): every article of the filters with one copy.
    void elaboraetichetteart();
    void elabora() override { elaboraetichetteart(); }

protected:
    std::span<const amb::report::GridColumn> colonne() const override;
    void avviata() override;
    std::vector<std::string> campi(long record) override;
    void copieDaMagazzino() override;
    void preparaStampa() override;

private:
    amb::reportprogram::CategoryNames categorie_{};
    amb::labels::VatTexts iva_{};
    amb::layouts::LabelLayout layout_;
};

} // namespace ambstme
