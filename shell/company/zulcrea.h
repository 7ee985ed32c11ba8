#pragma once
// The company window: creation of the first company (mode 0) and of a new one (1), change of
// the company in use (2), its duplication into a new code (3) and its deletion (4).

#include <array>
#include <string>

#include "common/archives/companies.h"
#include "platform/forms/forms.h"
#include "shell/tables/main_window.h"

namespace amb::company {

class Zulcrea : public forms::Form
{
public:
    explicit Zulcrea(amb::tables::MainWindow& main);

    forms::ControlArray<forms::TextBox> Text1{
        *this, "Text1", 16, [](int i) {
            return forms::Rect{3000, 420 + i * 400, 9000, 285};
        }};
    forms::ComboBox Combo1{
        *this, "Combo1", {3000, 6900, 1500, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::ComboBox Combo2{
        *this, "Combo2", {3000, 7300, 9000, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", {{13560, 8010, 1155, 375}, {12360, 8010, 1155, 375}}};
    forms::TextBox Text2{*this, "Text2", {-5000, -5000, 100, 285}};
    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};

    archives::CompaniesList aziende; // the window's companies list

    void leggidatiazienda();
    // Makes the company folder of `code` with the files of a new company; false when a file
    // could not be written or an earlier folder of the code could not be moved aside.
    bool creaarchivi(int code);
    // Copies the company in use into the folder of `code` and writes the typed header there.
    void copiaazienda(int code);

private:
    void Form_Load();
    void Form_Activate();
    void bottone_Click(int index);
    archives::CompanyHeader typedHeader() const;
    std::string companyLine() const;
    std::string linkCode() const;
    void scrivegnr(int code);
    void showCompany(int code, const std::string& name, const std::string& year);
    void close();

    amb::tables::MainWindow& main_;
    bool filled_ = false;
};

} // namespace amb::company
