#pragma once
// The main window of the unsold-goods analysis: the period `text1`, the article filters (code
// range `t_inizio` / `t_fine`, description `Text3`, category `Combo0`(0), supplier `Text`(1)),
// the sort buttons `srx` and the list.

#include "common/records/analysis.h"
#include "common/reportprogram/article_filter.h"
#include "common/reportprogram/report_program.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace ambstmn {

class Program;

// The sales of the period summed per article (element p - 1 for article p, 1 .. articles):
// the issues counted in the progressives that are not cancelled, dated from `dal` to `al`.
// False when a movement could not be read.
bool sommavendite(vb::Archive<amb::records::RecMovMag>& mag, long movements, long articles,
                  const std::string& dal, const std::string& al,
                  std::vector<amb::records::RecAnalisi>& out);

class Ambstmn : public amb::reportprogram::FrameWindow
{
public:
    explicit Ambstmn(Program& program);

    forms::ControlArray<forms::CommandButton> srx{
        *this, "srx", 3, [](int i) {
            return forms::Rect{240 + i * 1000, 6600, 1000, 255};
        }};
    forms::Label Label1{*this, "Label1", {240, 7020, 1000, 255}, nullptr, "Dalla data"};
    forms::Label Label2{*this, "Label2", {240, 7380, 1000, 255}, nullptr, "Alla data"};
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", 2, [](int i) {
            return forms::Rect{1300, 6960 + i * 360, 1515, 285};
        }};
    forms::Label Label5{*this, "Label5", {3120, 7020, 1100, 255}, nullptr, "Dall'articolo"};
    forms::TextBox t_inizio{*this, "t_inizio", {4320, 6960, 1815, 285}};
    forms::Label Label6{*this, "Label6", {3120, 7380, 1100, 255}, nullptr, "All'articolo"};
    forms::TextBox t_fine{*this, "t_fine", {4320, 7320, 1815, 285}};
    forms::Label Label7{*this, "Label7", {6420, 7020, 1100, 255}, nullptr, "Descrizione"};
    forms::TextBox Text3{*this, "Text3", {7620, 6960, 3795, 285}};
    forms::Label Label8{
        *this, "Label8", {6420, 7380, 1900, 255}, nullptr, "Categoria merceologica"};
    forms::ControlArray<forms::ComboBox> Combo0{*this, "Combo0", 1, [](int) {
                                                    return forms::Rect{8400, 7320, 1755, 285};
                                                }};
    forms::Label Label4{*this, "Label4", {10440, 7380, 1500, 255}, nullptr, "Codice fornitore"};
    // Element 1 is the supplier box, loaded at the start.
    forms::ControlArray<forms::TextBox> Text{*this, "Text", 0};

    amb::reportprogram::ArticleFilter filtro() const;
    // Sums the period's sales into the work file and lists the unsold articles (button 4 and
    // the start).
    void elaborainvenduto();
    void elabora() override { elaborainvenduto(); }

protected:
    std::span<const amb::report::GridColumn> colonne() const override;
    std::span<const amb::report::ListingColumn> colonneStampa() const override;
    std::span<forms::DatePicker* const> date() override;
    void avviata() override;

private:
    amb::reportprogram::CategoryNames categorie_{};
    std::array<forms::DatePicker*, 2> date_{};
};

} // namespace ambstmn
