#pragma once
// What the product card and the requirement, cost and under-stock analyses share: a report
// window over the explosion of the product handed by the main window, with its level box
// (`Combo1`, levels 1 to 5), its second box (`Combo2`, comments or the under-stock filter) and,
// for the analyses of a run, the pieces box (`Text1`). A click in either box, Enter in the
// pieces box and button 4 compute again; each window gives its columns, its rows and its print.

#include "common/report/report_window.h"
#include "purchases/ambdis/explosion.h"

#include <array>
#include <span>
#include <string>

namespace ambdis {

class Program;

// The grid of the card and of the requirement: code, description, unit, requirement, three
// empty columns and the row number, none of them past the description shown; and their print.
extern const std::array<amb::report::GridColumn, 8> colonneStruttura;
extern const std::array<amb::report::ListingColumn, 4> stampaStruttura;

class AnalysisWindow : public amb::report::ReportWindow
{
public:
    AnalysisWindow(Program& program, const amb::report::ReportContext& context, std::string name,
                   std::string caption, bool pieces, std::array<const char*, 2> choices);

    forms::Label Label2{
        *this, "Label2", {300, 7500, 2295, 195}, nullptr, "Numero pezzi da produrre"};
    forms::TextBox Text1{*this, "Text1", {2700, 7440, 915, 285}};
    forms::ComboBox Combo1{*this, "Combo1", {9540, 7080, 5175, 315}};
    forms::ComboBox Combo2{*this, "Combo2", {9540, 7440, 5175, 315}};

    // The level limit, 1 .. 5.
    int limite() const { return Combo1.listIndex() + 1; }
    // The second box's choice: 1 shows the comments (the under-stock filter: only under stock).
    bool secondaScelta() const { return Combo2.listIndex() == 1; }
    // The pieces typed, read the Italian way ("2,5" is 2.5).
    double pezzi() const;
    // The print title: "Prodotto: " and the product's trimmed code and description.
    std::string titolo() const;

protected:
    virtual std::span<const amb::report::GridColumn> colonne() const = 0;
    // The last column of the grid, which takes the row numbers.
    int ultimaColonna() const { return elenco.cols() - 1; }
    // The explosion of the handed product with `rule`, after beginFill and before endFill;
    // a record that could not be read is told once afterwards.
    void esplodi(const LineRule& rule);
    void tellUnreadable();

    // The quantity text of a row: formita with two decimals at level 1, trimmed in
    // parentheses below it; empty for 0.
    std::string quantita(double q, int level) const;
    // Columns 0 to 3 and the row number of a line of the structure, with `q` as its quantity.
    void righaStruttura(int r, const ExplodedLine& l, double q);
    // Whether a line makes a row of the card, the requirement or the costs: it has a
    // quantity, a price or a description, and is no comment (neither quantity nor price)
    // unless the comments are shown.
    bool mostrata(const ExplodedLine& l) const;

    Program& program_;
    Explosion explosion_;

private:
    void Form_Load();
    void caricaopzioni();

    std::string caption_;
    bool pieces_;
    std::array<const char*, 2> choices_;
};

} // namespace ambdis
