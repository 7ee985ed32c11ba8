#pragma once
// The main window of the article list: the articles in the order of their code index, narrowed
// by a code range, the start of the description, a supplier code and a category, each with its
// print mark (column 5, flipped by a click on the row); the buttons under the grid open the
// column layout editor (5), mark every row "NO" (6) or "SI" (7). The marked rows print with
// the columns chosen in `ambstma.tab`, each article read again for the print.
// No filter acts before the fill button; every fill marks all its rows "SI" again.

#include "common/records/article.h"
#include "common/report/column_layout.h"
#include "common/report/report.h"
#include "common/reportprogram/article_filter.h"
#include "common/reportprogram/report_program.h"

#include <span>
#include <string>
#include <vector>

namespace ambstma {

class Program;

inline constexpr int colonnaSegno = 5;
inline constexpr int colonnaRecord = 6;

// The printable fields of an article, codes 1 .. 23: the name the column editor shows, the
// printed heading, the cell kind of the printing module (0 text, 2 quantity, 5 price), and the
// cell of article `numero` (record number) `a`. A number keeps its decimals whatever the
// currency: a quantity two, a price those of unit prices.
inline constexpr int campiArticolo = 23;
const std::vector<std::string>& catalogo();
const char* intestazione(int codice);
int formato(int codice);
std::string campo(int codice, long numero, const amb::records::RecArticolo& a,
                  const amb::reportprogram::CategoryNames& categorie,
                  const amb::report::Report& formati);
// The layout the printout follows when the layout file cannot be read.
std::span<const amb::report::LayoutColumn> layoutPredefinito();

class Ambstma : public amb::reportprogram::FrameWindow
{
public:
    explicit Ambstma(Program& program);

    forms::ControlArray<forms::CommandButton> srx{
        *this, "srx", 6, [](int i) {
            return forms::Rect{240 + i * 1000, 6150, 1000, 255};
        }};
    forms::Label Label1{
        *this, "Label1", {5000, 6880, 2200, 255}, nullptr, "Categoria merceologica"};
    forms::ControlArray<forms::ComboBox> Combo0{*this, "Combo0", 1, [](int) {
                                                    return forms::Rect{7260, 6840, 2400, 285};
                                                }};
    forms::Label Label2{*this, "Label2", {6720, 7180, 1620, 255}, nullptr, "Codice fornitore"};
    // Element 1 is the supplier box, loaded at the start.
    forms::ControlArray<forms::TextBox> Text{*this, "Text", 0};
    forms::Label Label3{*this, "Label3", {9900, 6880, 1080, 255}, nullptr, "Dall'articolo"};
    forms::TextBox t_inizio{*this, "t_inizio", {11040, 6840, 1815, 285}};
    forms::Label Label4{*this, "Label4", {9900, 7180, 1080, 255}, nullptr, "All'articolo"};
    forms::TextBox t_fine{*this, "t_fine", {11040, 7140, 1815, 285}};
    forms::Label Label5{*this, "Label5", {9900, 7480, 1080, 255}, nullptr, "Descrizione"};
    forms::TextBox Text3{*this, "Text3", {11040, 7440, 3675, 285}};

    amb::reportprogram::ArticleFilter filtro() const;
    // Fills the grid with the articles that pass the filters (button 4 and the start).
    void elaboraarticoli();
    void elabora() override { elaboraarticoli(); }
    // Column 5 of the listed rows set to `segno`.
    void segna(const std::string& segno);
    // The marked rows with the columns of `ambstma.tab`, read again for each printout: on the
    // printer (0) or as elencoarticoli.pdf (1).
    void stampaarticoli(int modo);
    void stampa(int modo) override { stampaarticoli(modo); }
    const amb::reportprogram::CategoryNames& categorie() const { return categorie_; }

protected:
    std::span<const amb::report::GridColumn> colonne() const override;
    std::span<const amb::report::ListingColumn> colonneStampa() const override;
    void avviata() override;
    bool stampaRiga(int r) const override;

private:
    void srx_Click(int index);

    amb::reportprogram::CategoryNames categorie_{};
};

} // namespace ambstma
