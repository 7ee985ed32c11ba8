#pragma once
// The frame of the article label windows: the article filters (code range `t_inizio` /
// `t_fine`, description `Text3`, supplier code `Text`(1); the category list is the window's
// own), the sort buttons `srx` under the columns, and the list of articles, one row each:
// code, description, unit, category, barcode, copies (column 5), stock (6), record number (7).
//
//     class Ambbar : public amb::labels::ArticleLabelWindow {
//         void elabora() override { elencaFiltrati(Combo1.listIndex(), nomeCategoria); }
//     };

#include "common/labels/article_fields.h"
#include "common/labels/label_window.h"
#include "common/records/article.h"
#include "common/reportprogram/article_filter.h"

#include <functional>
#include <string>

namespace amb::labels {

class ArticleLabelWindow : public LabelWindow
{
public:
    ArticleLabelWindow(reportprogram::ReportProgram& program, int kind);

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
    forms::Label Label4{*this, "Label4", {8700, 6600, 1500, 255}, nullptr, "Codice fornitore"};
    // Element 1 is the supplier box, loaded at the start.
    forms::ControlArray<forms::TextBox> Text{*this, "Text", 0};

    // The filters as the boxes hold them, `categoria` the category list's position.
    reportprogram::ArticleFilter filtro(int categoria) const;

protected:
    static constexpr int colonnaCopie = 5;
    static constexpr int colonnaGiacenza = 6;
    static constexpr int colonnaRecord = 7;

    // The sort buttons laid under the visible columns: those of columns 0 to 4 sort on their
    // column ("Riordina", "Riord" where the column is narrow), the last is blank.
    void disponiOrdinamento();
    // Grid row `r`: article `n` with its category's name, copies and stock.
    void rigaArticolo(int r, long n, const records::RecArticolo& a, const std::string& categoria,
                      const std::string& copie, const std::string& giacenza);
    // The list of the articles of the filters in code order, one copy each; an archive that
    // cannot be read is told naming it.
    void elencaFiltrati(int categoria,
                        const std::function<std::string(const records::RecArticolo&)>& nome);
    // Copies := the stock of each row.
    void copieDaMagazzino() override;
    // The VAT texts of the company's code tables; a file that cannot be read is told naming it.
    VatTexts leggiIva();
    // Article `record` as the archive holds it now; false, told naming the archive, when it
    // cannot be read.
    bool leggiArticolo(long record, records::RecArticolo& a);
};

} // namespace amb::labels
