#pragma once
// The main window of the stock analysis program: the analysis kind `Combo1` ("Analisi
// riordini", "Analisi giacenze"), the check boxes `ordcli` of what the reorder analysis counts,
// the filters (category `Combo0`(0), supplier `Text`(1), code range `t_inizio` / `t_fine`,
// description `Text3`), the sort buttons `srx` and the list. Choosing a kind fills the list at
// once; button 4 fills it again; print and PDF give it as it stands (analisigiacenze.pdf).

#include "common/printing/settings.h"
#include "common/records/article.h"
#include "common/reportprogram/article_filter.h"
#include "common/reportprogram/report_program.h"

#include <array>
#include <optional>
#include <span>
#include <string>

namespace ambstmr {

class Program;

// What the examined quantity of the reorder analysis counts besides the available quantity.
struct Esame
{
    bool ordiniclienti = false;   // less the quantity ordered by customers
    bool ordinifornitori = false; // plus the quantity ordered from suppliers
    bool impegnati = false;       // plus the committed quantity
};

// The shortfall `mancante` rounded up to whole packs of `pezzi`; a shortfall that is a whole
// number of packs within 1e-9 stays as it is. 0 packs of 0 pieces give 0.
double riordino(double mancante, double pezzi);

// Grid columns 3 to 7 of an article: for the reorder analysis (`riordini`) the examined
// quantity, the minimum stock, the pieces per pack, the reorder quantity and its value, none
// when the article needs no reorder (no minimum stock, or the examined quantity not below it);
// for the stock analysis the available, committed and total quantities and the orders.
std::optional<std::array<std::string, 5>> scorteArticolo(const amb::printing::Settings& settings,
                                                         bool riordini, const Esame& esame,
                                                         const amb::records::RecArticolo& a);

class Ambstmr : public amb::reportprogram::FrameWindow
{
public:
    explicit Ambstmr(Program& program);

    forms::ControlArray<forms::CommandButton> srx{
        *this, "srx", 8, [](int i) {
            return forms::Rect{240 + i * 1000, 6150, 1000, 255};
        }};
    forms::ComboBox Combo1{
        *this, "Combo1", {240, 6480, 3000, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::ControlArray<forms::CheckBox> ordcli{
        *this, "ordcli", 3, [](int i) {
            return forms::Rect{3480 + i * 3240, 6510, 3100, 255};
        }};
    forms::Label Label3{*this, "Label3", {240, 6990, 1900, 255}, nullptr, "Categoria merceologica"};
    forms::ControlArray<forms::ComboBox> Combo0{*this, "Combo0", 1, [](int) {
                                                    return forms::Rect{2160, 6960, 3000, 315};
                                                }};
    forms::Label Label4{*this, "Label4", {5400, 6990, 1400, 255}, nullptr, "Codice fornitore"};
    // Element 1 is the supplier box, loaded at the start.
    forms::ControlArray<forms::TextBox> Text{*this, "Text", 0};
    forms::Label Label5{*this, "Label5", {7740, 6990, 1000, 255}, nullptr, "Descrizione"};
    forms::TextBox Text3{*this, "Text3", {8760, 6960, 4200, 315}};
    forms::Label Label6{*this, "Label6", {240, 7470, 1100, 255}, nullptr, "Dall'articolo"};
    forms::TextBox t_inizio{*this, "t_inizio", {1380, 7440, 1900, 315}};
    forms::Label Label7{*this, "Label7", {3480, 7470, 1000, 255}, nullptr, "All'articolo"};
    forms::TextBox t_fine{*this, "t_fine", {4500, 7440, 1900, 315}};

    amb::reportprogram::ArticleFilter filtro() const;
    // Fills the grid from the filters, the kind and the check boxes (button 4, a kind chosen).
    void elaborascorte();
    void elabora() override { elaborascorte(); }

protected:
    std::span<const amb::report::GridColumn> colonne() const override;
    std::span<const amb::report::ListingColumn> colonneStampa() const override;
    PrintSpec printSpec() const override;
    void avviata() override;

private:
    void Combo1_Click();

    amb::reportprogram::CategoryNames categorie_{};
};

} // namespace ambstmr
