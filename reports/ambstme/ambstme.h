#pragma once
// The main window of the article labels: the article filters (code range `t_inizio` /
// `t_fine`, description `Text3`, category `Combo0`(0), supplier `Text`(1)), the sort buttons
// `srx` and the list with the copies of each article.

#include "common/labels/article_label_window.h"

#include <string>
#include <vector>

namespace ambstme {

class Program;

class Ambstme : public amb::labels::ArticleLabelWindow
{
public:
    explicit Ambstme(Program& program);

    forms::ControlArray<forms::ComboBox> Combo0{*this, "Combo0", 1, [](int) {
                                                    return forms::Rect{5500, 6900, 1755, 285};
                                                }};

    amb::reportprogram::ArticleFilter filtro() const
    {
        return ArticleLabelWindow::filtro(Combo0[0].listIndex());
    }
    // Fills the list (button 4 and the start): every article of the filters with one copy.
    void elaboraetichetteart();
    void elabora() override { elaboraetichetteart(); }

protected:
    std::span<const amb::report::GridColumn> colonne() const override;
    void avviata() override;
    std::vector<std::string> campi(long record) override;

private:
    amb::reportprogram::CategoryNames categorie_{};
    amb::labels::VatTexts iva_{};
};

} // namespace ambstme
