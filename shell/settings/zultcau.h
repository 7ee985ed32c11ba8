#pragma once
// The warehouse movement reasons, outward appearances of the goods and product categories of
// the current company ("Tabella causali di magazzino"): values 0 and 1 of the transport table
// of `ambrelo.tab`, entries 1 .. 40, and lines 1 .. 200 of the category file `ambrelo.tb2`
// (written with 500 lines, lines 201 .. 500 kept as read). Three independent paged lists.

#include "common/archives/category_table.h"
#include "shell/settings/table_form.h"

#include <array>

namespace amb::settings {

class Zultcau : public TableForm
{
public:
    explicit Zultcau(Context& context);

    forms::Frame Frame1{
        *this, "Frame1", {120, 540, 5955, 6135}, nullptr, "Causali movimentazioni di magazzino"};
    forms::ControlArray<forms::TextBox> sc4;
    forms::VScrollBar selpag{*this, "selpag", {5400, 480, 285, 5385}, &Frame1};
    forms::Frame Frame2{
        *this, "Frame2", {6180, 540, 5955, 6135}, nullptr, "Aspetto esteriore dei beni"};
    forms::ControlArray<forms::TextBox> text;
    forms::VScrollBar VScroll1{*this, "VScroll1", {5400, 480, 285, 5385}, &Frame2};
    forms::Frame Frame3{*this, "Frame3", {12240, 540, 2475, 6135}, nullptr, "Cat.Merceologiche"};
    forms::ControlArray<forms::TextBox> text1;
    forms::VScrollBar VScroll2{*this, "VScroll2", {1920, 480, 285, 5385}, &Frame3};

    static constexpr int categoryLines = amb::archives::CategoryTable::lineCount;
    // The category lines as held (index 1 .. 500).
    const std::array<std::string, categoryLines + 1>& categorie() const { return categorie_; }

private:
    void Form_Load();
    void leggitabelle();
    bool scrivitabelle();
    bool conferma() override;
    std::string tb2Path() const;

    std::array<std::string, categoryLines + 1> categorie_;
    bool tb2Unreadable_ = false;
    PagedList reasons_;
    PagedList appearances_;
    PagedList categories_;
};

} // namespace amb::settings
