#pragma once
// The main window of the barcode labels: the article filters (code range `t_inizio` /
// `t_fine`, supplier `Text`(1), description `Text3`, category `Combo1`) or the goods received
// on the day of `text2` ("Carichi del" `carichi`), the sort buttons `srx` and the list with the
// copies of each row; the labels carry the article's symbol.

#include "common/labels/article_label_window.h"

#include <array>
#include <string>
#include <vector>

namespace ambbar {

class Program;

// The 18 field texts of an article's barcode label (element k for field k): those of the
// article labels with the barcode again as field 4 (the symbol drawn from it) and the category
// as the article stores it (its number) as field 6.
std::vector<std::string> campiBarre(const amb::printing::Settings& settings,
                                    const amb::records::RecArticolo& a,
                                    const amb::labels::VatTexts& iva,
                                    const amb::layouts::LabelLayout& layout);

// The category names: element n (1 .. 500) line n of `ambrelo.tb2`, category n - 1.
using Categorie = std::array<std::string, 501>;
// The name of an article's category, empty outside the 500.
std::string nomeCategoria(const Categorie& categorie, const amb::records::RecArticolo& a);

class Ambbar : public amb::labels::ArticleLabelWindow
{
public:
    explicit Ambbar(Program& program);

    forms::ComboBox Combo1{*this, "Combo1", {5500, 6900, 2995, 285}};
    forms::CheckBox carichi{*this, "carichi", {8700, 6960, 1500, 255}, nullptr, "Carichi del"};
    forms::DatePicker text2{*this, "text2", {10300, 6900, 1455, 285}};

    amb::reportprogram::ArticleFilter filtro() const
    {
        return ArticleLabelWindow::filtro(Combo1.listIndex());
    }
    // Fills the list (button 4, the start and a change of `carichi`): every article of the
    // filters with one copy, or every receipt of the day with its quantity as the copies.
    void elaboraetichettebarre();
    void elabora() override { elaboraetichettebarre(); }
    // Reads the VAT texts, the 500 categories (filling `Combo1`) and the barcode label layout.
    void leggetabellebarre();

    const amb::layouts::LabelLayout& tracciatoetichetta() const { return tracciato_; }
    const Categorie& categorie() const { return categorie_; }
    // The codes of the articles whose labels the last print left without a symbol.
    const std::vector<std::string>& nonValidi() const { return nonValidi_; }

protected:
    std::span<const amb::report::GridColumn> colonne() const override;
    void avviata() override;
    std::vector<std::string> campi(long record) override;
    amb::layouts::LabelLayout tracciato() override { return tracciato_; }
    void preparaStampa() override;
    void disponiCampi(amb::layouts::LabelPrint& run) override;
    void stampaFinita() override;

private:
    void elencaCarichi(std::string& failed);
    // The load-date guard of the article filters.
    void soloCarichi();

    Categorie categorie_{};
    amb::labels::VatTexts iva_{};
    amb::layouts::LabelLayout tracciato_;
    std::string articolo_; // the code of the article whose labels are being printed
    std::vector<std::string> nonValidi_;
};

} // namespace ambbar
