#pragma once
// The window the sold-goods analysis and the sales and purchase statistics share: the filters
// (category `Combo0`(0), supplier `Text`(1), code range `t_inizio` / `t_fine`, description
// `Text3`), the sort buttons `srx` and the list of the articles with a non-zero value: code,
// description, category, quantity, value and average price, closed by "Valore complessivo".
// A program gives the grid's columns (the quantity column's caption prints as its heading) and
// fills the list with `riga` and `chiudi`; print and PDF give the list as it stands.

#include "common/records/article.h"
#include "common/report/listing_print.h"
#include "common/reportprogram/article_filter.h"
#include "common/reportprogram/report_program.h"

#include <array>
#include <span>

namespace amb::reportprogram {

class SoldGoodsWindow : public FrameWindow
{
public:
    // `colonne` the grid's ten columns, the quantity column 3 ("Venduto", "Acquistato"); the
    // category and supplier boxes lie `spostamento` twips to the right.
    SoldGoodsWindow(ReportProgram& program, std::span<const report::GridColumn> colonne,
                    int spostamento = 0);

    forms::ControlArray<forms::CommandButton> srx{
        *this, "srx", 6, [](int i) {
            return forms::Rect{240 + i * 1000, 6150, 1000, 255};
        }};
    forms::Label Label3{
        *this, "Label3", {4440, 7200, 1980, 255}, nullptr, "Categoria merceologica"};
    forms::ControlArray<forms::ComboBox> Combo0{*this, "Combo0", 1, [](int) {
                                                    return forms::Rect{6540, 7140, 1755, 285};
                                                }};
    forms::Label Label4{*this, "Label4", {4440, 7500, 1980, 255}, nullptr, "Codice fornitore"};
    // Element 1 is the supplier box, loaded at the start.
    forms::ControlArray<forms::TextBox> Text{*this, "Text", 0};
    forms::Label Label5{*this, "Label5", {9780, 6840, 1100, 255}, nullptr, "Dall'articolo"};
    forms::TextBox t_inizio{*this, "t_inizio", {10920, 6780, 1815, 285}};
    forms::Label Label6{*this, "Label6", {9780, 7140, 1100, 255}, nullptr, "All'articolo"};
    forms::TextBox t_fine{*this, "t_fine", {10920, 7080, 1815, 285}};
    forms::Label Label7{*this, "Label7", {9780, 7440, 1100, 255}, nullptr, "Descrizione"};
    forms::TextBox Text3{*this, "Text3", {10920, 7380, 3795, 285}};

    ArticleFilter filtro() const;
    // The value of the last fill: the sum of the listed articles' values.
    double totale() const { return totale_; }

protected:
    std::span<const report::GridColumn> colonne() const override;
    std::span<const report::ListingColumn> colonneStampa() const override;
    // The categories and the sort buttons, then the list filled.
    void avviata() override;

    // The start of a fill: the grid emptied, the total 0.
    void comincia();
    // Article n's row, unless its value is 0; false when the grid is full.
    bool riga(long n, const records::RecArticolo& a, double quantita, double valore);
    // The total row "Valore complessivo" after the articles, and the end of the fill.
    void chiudi();

private:
    CategoryNames categorie_{};
    std::span<const report::GridColumn> griglia_;
    std::array<report::ListingColumn, 6> stampa_;
    double totale_ = 0;
};

} // namespace amb::reportprogram
