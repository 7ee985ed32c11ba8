#pragma once
// The VAT codes table "Tabella codici iva": VAT and exemption codes of issued invoices
// (upper frame) and of received invoices (lower frame), the VAT switches, the description of
// the integrative contribution and the interest rate of quarterly settlements. Edits groups
// G1 to G4 of `ambrelo.tab` and the companion `ambrelo.ilm`; every other line is carried.

#include <array>
#include <string>

#include "common/archives/code_tables.h"
#include "platform/forms/forms.h"
#include "shell/tables/company_hold.h"
#include "shell/tables/main_window.h"

namespace amb::tables {

class Zultiva : public forms::Form
{
public:
    explicit Zultiva(MainWindow& main);

    static constexpr int lines = 8;

    forms::Frame salesFrame{*this, "salesFrame", {240, 420, 14430, 3000}, nullptr,
                            "Aliquote iva e codici di esenzione da utilizzare nelle procedure di "
                            "emissione o registrazione di fatture emesse"};
    // Column headings over the boxes of each frame.
    forms::ControlArray<forms::Label> salesHeading{
        *this, "salesHeading",
        {heading(1140, 555), heading(1710, 555), heading(2280, 555), heading(2850, 555),
         heading(3420, 555), heading(3990, 3600), heading(8850, 3000), heading(11880, 2100)},
        &salesFrame};
    forms::ControlArray<forms::Label> salesCodeLabel{*this, "salesCodeLabel", lines, row(120, 1000), &salesFrame};
    forms::ControlArray<forms::TextBox> salesVat{*this, "salesVat", lines, row(1140, 555), &salesFrame};
    forms::ControlArray<forms::TextBox> salesWithholding{*this, "salesWithholding", lines, row(1710, 555), &salesFrame};
    forms::ControlArray<forms::TextBox> salesIntegrative{*this, "salesIntegrative", lines, row(2280, 555), &salesFrame};
    forms::ControlArray<forms::TextBox> salesPension{*this, "salesPension", lines, row(2850, 555), &salesFrame};
    forms::ControlArray<forms::TextBox> salesAgricultural{*this, "salesAgricultural", lines, row(3420, 555), &salesFrame};
    forms::ControlArray<forms::TextBox> salesRegister{*this, "salesRegister", lines, row(3990, 3600), &salesFrame};
    forms::ControlArray<forms::Label> salesExemptLabel{*this, "salesExemptLabel", lines, row(7620, 1200), &salesFrame};
    forms::ControlArray<forms::TextBox> salesArticle{*this, "salesArticle", lines, row(8850, 3000), &salesFrame};
    forms::ControlArray<forms::ComboBox> salesKind{*this, "salesKind", lines, row(11880, 2100), &salesFrame};
    forms::VScrollBar salesScroll{*this, "salesScroll", {14100, 525, 255, 2385}, &salesFrame};

    forms::Frame purchaseFrame{*this, "purchaseFrame", {240, 3480, 14430, 3000}, nullptr,
                               "Aliquote iva e codici di esenzione da utilizzare nelle procedure "
                               "di registrazione di fatture ricevute"};
    forms::ControlArray<forms::Label> purchaseHeading{
        *this, "purchaseHeading",
        {heading(1140, 555), heading(1710, 555), heading(2280, 1125), heading(3420, 3600),
         heading(8850, 3000), heading(11880, 2100)},
        &purchaseFrame};
    forms::ControlArray<forms::Label> purchaseCodeLabel{*this, "purchaseCodeLabel", lines, row(120, 1000), &purchaseFrame};
    forms::ControlArray<forms::TextBox> purchaseVat{*this, "purchaseVat", lines, row(1140, 555), &purchaseFrame};
    forms::ControlArray<forms::TextBox> purchaseDeductible{*this, "purchaseDeductible", lines, row(1710, 555), &purchaseFrame};
    forms::ControlArray<forms::ComboBox> purchaseVatKind{*this, "purchaseVatKind", lines, row(2280, 1125), &purchaseFrame};
    forms::ControlArray<forms::TextBox> purchaseRegister{*this, "purchaseRegister", lines, row(3420, 3600), &purchaseFrame};
    forms::ControlArray<forms::Label> purchaseExemptLabel{*this, "purchaseExemptLabel", lines, row(7620, 1200), &purchaseFrame};
    forms::ControlArray<forms::TextBox> purchaseArticle{*this, "purchaseArticle", lines, row(8850, 3000), &purchaseFrame};
    forms::ControlArray<forms::ComboBox> purchaseKind{*this, "purchaseKind", lines, row(11880, 2100), &purchaseFrame};
    forms::VScrollBar purchaseScroll{*this, "purchaseScroll", {14100, 525, 255, 2385}, &purchaseFrame};

    forms::Label contributionLabel{*this, "contributionLabel", {240, 6600, 6000, 255}, nullptr,
                                   "Descrizione contributo integrativo cassa previdenza "
                                   "(professionisti)"};
    forms::TextBox contributionDescription{*this, "contributionDescription", {6300, 6570, 3600, 285}};
    forms::Label interestLabel{*this, "interestLabel", {240, 6960, 6000, 255}, nullptr,
                               "Aliquota interessi liquidazione iva dovuti da contribuenti "
                               "trimestrali"};
    forms::TextBox interestRate{*this, "interestRate", {6300, 6930, 555, 285}};
    forms::CheckBox applicaIva{*this, "applicaIva", {240, 7350, 2000, 255}, nullptr, "Applica iva"};
    forms::CheckBox ivaDifferita{*this, "ivaDifferita", {2400, 7350, 4500, 255}, nullptr,
                                 "Iva ad esigibilià differita (Iva per cassa)"};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", {{13560, 8010, 1155, 375}, {12360, 8010, 1155, 375}}};
    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Label xx_versione{*this, "xx_versione", {13740, 60, 975, 255}, nullptr, "Dez. U.15.1"};

    // The window's copy of the code tables, and the kinds of the exemption codes it unpacked
    // from G3 and G4 column 1 (column 2 of those groups).
    archives::CodeTables tables;
    std::array<std::string, 17> salesKinds{};
    std::array<std::string, 17> purchaseKinds{};
    int riempimento = 0; // the filling flag

    void leggitabelle();
    bool scrivitabelle();

private:
    // The tables as this window writes them: the switches and the exemption kinds packed.
    archives::CodeTables packed() const;

    static std::function<forms::Rect(int)> row(int left, int width)
    {
        return [left, width](int k) { return forms::Rect{left, 525 + k * 300, width, 285}; };
    }
    static constexpr forms::Rect heading(int left, int width) { return {left, 285, width, 225}; }
    void Form_Load();
    void fillSales();
    void fillPurchases();
    int salesRow(int k) const { return salesScroll.value() + k; }
    int purchaseRow(int k) const { return purchaseScroll.value() + k; }
    void enterKey(forms::ControlArray<forms::TextBox>& from, int k, int& key);
    void bottone_Click(int index);

    MainWindow& main_;
    // The company's hold while the window is open, and the tables as read from the file, which
    // the save compares with what the file holds then.
    CompanyHold hold_;
    archives::CodeTables read_;
};

} // namespace amb::tables
