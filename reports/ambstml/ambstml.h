#pragma once
// The main window of the price lists program: the list kind `Combo1`, the discount `Text2` and
// mark-up `Text1` percentages, the filters (category `Combo0`(0), supplier `Text`(1), code range
// `t_inizio` / `t_fine`, description `Text3`), the sort buttons `srx` and the list. Choosing a
// kind fills the list at once; button 4 fills it again from the boxes; print and PDF give the
// list as it stands (listini.pdf).

#include "common/printing/settings.h"
#include "common/records/article.h"
#include "common/reportprogram/article_filter.h"
#include "common/reportprogram/report_program.h"

#include <array>
#include <span>
#include <string>

namespace ambstml {

class Program;

// The list kinds, in the order of `Combo1`.
inline constexpr std::array<const char*, 9> tipilistino{"Listino prezzo vendita 1",
                                                        "Listino prezzo vendita 2",
                                                        "Listino prezzo vendita 1 scontato",
                                                        "Listino prezzo vendita 2 scontato",
                                                        "Listino prezzo acquisto",
                                                        "Listino prezzo medio",
                                                        "Listino a ricarico",
                                                        "Controllo ricarichi prezzo 1",
                                                        "Controllo ricarichi prezzo 2"};

// The rate (codes 1 .. 12) or exemption text (13 .. 24, exemptions 1 .. 12) an article's VAT
// code shows; element 0 and codes outside stay empty.
using TabellaIva = std::array<std::string, 25>;

// The cells of grid columns 3 to 6 for `article` in list kind `tipo` (0 .. 8), with the discount
// and mark-up percentages of the boxes.
std::array<std::string, 4> prezziListino(const amb::printing::Settings& settings, int tipo,
                                         const amb::records::RecArticolo& article, double sconto,
                                         double ricarico, const TabellaIva& tabiva);

class Ambstml : public amb::reportprogram::FrameWindow
{
public:
    explicit Ambstml(Program& program);

    forms::ControlArray<forms::CommandButton> srx{
        *this, "srx", 7, [](int i) {
            return forms::Rect{240 + i * 1000, 6870, 1000, 255};
        }};
    forms::ComboBox Combo1{
        *this, "Combo1", {240, 7230, 3600, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::Label Label1{*this,
                        "Label1",
                        {4020, 7260, 3400, 255},
                        nullptr,
                        "%Sconto da applicare ai listini scontati"};
    forms::TextBox Text2{*this, "Text2", {7440, 7230, 600, 315}};
    forms::Label Label2{*this,
                        "Label2",
                        {8280, 7260, 3500, 255},
                        nullptr,
                        "%Ricarico da applicare ai listini a ricarico"};
    forms::TextBox Text1{*this, "Text1", {11820, 7230, 600, 315}};
    forms::Label Label3{*this, "Label3", {240, 7650, 1900, 255}, nullptr, "Categoria merceologica"};
    forms::ControlArray<forms::ComboBox> Combo0{*this, "Combo0", 1, [](int) {
                                                    return forms::Rect{2160, 7620, 3000, 315};
                                                }};
    forms::Label Label4{*this, "Label4", {5400, 7650, 1400, 255}, nullptr, "Codice fornitore"};
    // Element 1 is the supplier box; the array has no element 0 in use.
    forms::ControlArray<forms::TextBox> Text{*this, "Text", 0};
    forms::Label Label5{*this, "Label5", {7740, 7650, 1000, 255}, nullptr, "Descrizione"};
    forms::TextBox Text3{*this, "Text3", {8760, 7620, 4200, 315}};
    forms::Label Label6{*this, "Label6", {240, 8070, 1100, 255}, nullptr, "Dall'articolo"};
    forms::TextBox t_inizio{*this, "t_inizio", {1380, 8040, 1900, 315}};
    forms::Label Label7{*this, "Label7", {3480, 8070, 1000, 255}, nullptr, "All'articolo"};
    forms::TextBox t_fine{*this, "t_fine", {4500, 8040, 1900, 315}};

    // The filters of the boxes.
    amb::reportprogram::ArticleFilter filtro() const;
    // Fills the grid from the filters and the list kind (button 4, a kind chosen).
    void elaboralistini();
    void elabora() override { elaboralistini(); }
    // The VAT texts and the category names, as the start read them.
    const TabellaIva& tabiva() const { return tabiva_; }

protected:
    std::span<const amb::report::GridColumn> colonne() const override;
    std::span<const amb::report::ListingColumn> colonneStampa() const override;
    PrintSpec printSpec() const override;
    void avviata() override;

private:
    void leggecategorielistini();
    void Combo1_Click();
    void srx_Click(int index);

    TabellaIva tabiva_{};
    amb::reportprogram::CategoryNames categorie_{};
};

} // namespace ambstml
