#pragma once
// The register numbering window "Numerazione registri": prints a run of blank pages for a
// bound register, each headed by the register's name, the company's name and fiscal code,
// and numbered at its top right, the number optionally preceded by the current year.

#include "platform/forms/forms.h"
#include "shell/tables/company_hold.h"
#include "shell/tables/main_window.h"

#include <array>
#include <functional>
#include <string>

namespace amb::grids {

class Zulnum : public forms::Form
{
public:
    explicit Zulnum(amb::tables::MainWindow& main);

    // Told whenever the window closes, however it closes.
    std::function<void()> closed;

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 11025, 5730}};
    forms::Frame Frame1{*this, "Frame1", {360, 360, 10305, 4455}, nullptr, "Numerazione registri"};
    forms::ControlArray<forms::Label> Label1{*this, "Label1", 3,
                                             forms::downFrom({360, 540, 3000, 255}, 720), &Frame1};
    forms::ControlArray<forms::TextBox> Text1{
        *this, "Text1", 3,
        [](int i) { return forms::Rect{3480, 510 + i * 720, i == 0 ? 6480 : 1500, 315}; }, &Frame1};
    forms::CheckBox anno{*this, "anno", {3480, 2760, 5000, 255}, &Frame1,
                         "Numerazione preceduta dall'anno in corso"};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", {{9480, 5190, 1155, 375}, {8160, 5190, 1155, 375}, {6480, 5190, 1515, 375}}};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    // Lines 1 to 9 of the company header file; a line that cannot be read keeps what it held.
    std::array<std::string, 21> intestazione;

    void stampanumeri();
    // The label of page n: "Pagina 2015/5", or "Pagina" and n with its sign's place.
    static std::string pageLabel(double n, bool withYear, int year);

private:
    void Form_Load();

    amb::tables::MainWindow& main_;
    // The company's hold while the window is open.
    amb::tables::CompanyHold hold_;
};

} // namespace amb::grids
