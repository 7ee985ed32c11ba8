#pragma once
// The banks table "Tabella banche": thirty banks (G9 of `ambrelo.tab`) with their coordinates
// and posting accounts, eighteen on screen at a time, and the creditor's fiscal code of the
// bank-receipts file kept after a "*" in the account number of bank 1.

#include "common/archives/code_tables.h"
#include "platform/forms/forms.h"
#include "shell/tables/company_hold.h"
#include "shell/tables/main_window.h"

namespace amb::tables {

class Zultban : public forms::Form
{
public:
    explicit Zultban(MainWindow& main);

    static constexpr int lines = 18;

    forms::Frame frame{*this, "frame", {60, 60, 14700, 7860}, nullptr,
                       "Tabella banche per l'emissione ri.ba. e per le registrazioni contabili "
                       "automatizzate"};
    forms::ControlArray<forms::TextBox> text1{*this, "text1", lines, row(180, 7755)};
    forms::ControlArray<forms::TextBox> sc1{*this, "sc1", lines, row(7980, 735)};
    forms::ControlArray<forms::TextBox> sc2{*this, "sc2", lines, row(8760, 735)};
    forms::ControlArray<forms::TextBox> sc5{*this, "sc5", lines, row(9540, 735)};
    forms::ControlArray<forms::TextBox> sc3{*this, "sc3", lines, row(10320, 1395)};
    forms::ControlArray<forms::TextBox> sc7{*this, "sc7", lines, row(11760, 315)};
    forms::ControlArray<forms::TextBox> sc6{*this, "sc6", lines, row(12120, 375)};
    // The three pieces of the account code stand side by side without overlapping.
    forms::ControlArray<forms::TextBox> sc31{*this, "sc31", lines, row(12540, 360)};
    forms::ControlArray<forms::TextBox> sc32{*this, "sc32", lines, row(12900, 360)};
    forms::ControlArray<forms::TextBox> sc4{*this, "sc4", lines, row(13260, 675)};
    // The column headings: the bank's name, then ABI, CAB, SIA, account number, CIN, IB and
    // the account code over its three pieces.
    forms::Label Label2{*this, "Label2", heading(180, 7755), nullptr, "Descrizione banca"};
    forms::ControlArray<forms::Label> Label3{
        *this, "Label3",
        {heading(7980, 735), heading(8760, 735), heading(9540, 735), heading(10320, 1395),
         heading(11760, 315), heading(12120, 375), heading(12540, 1395)}};
    forms::VScrollBar selpag{*this, "selpag", {14040, 720, 285, 5385}};
    forms::Label Label1{*this, "Label1", {180, 7020, 14535, 435}, nullptr,
                        "Nel caso non abbiate a disposizione il codice SIA, compilate la colonna "
                        "SIA con il codice ABI. Se desiderate che il record di testa delle "
                        "ricevute bancarie elettroniche venga intestato con un codice diverso da "
                        "RB, compilate la colonna IB con la sigla da utilizzare."};
    forms::Label Label4{*this, "Label4", {6360, 7560, 5200, 255}, nullptr,
                        " Codice fiscale del creditore da riportare nel tracciato RI.BA."};
    forms::TextBox text2{*this, "text2", {11700, 7500, 3015, 285}};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", {{13560, 8010, 1155, 375}, {12360, 8010, 1155, 375}}};
    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};

    archives::CodeTables tables;

    void leggitabelle();
    bool scrivitabelle();

private:
    static std::function<forms::Rect(int)> row(int left, int width)
    {
        return [left, width](int k) { return forms::Rect{left, 720 + 300 * k, width, 285}; };
    }
    static constexpr forms::Rect heading(int left, int width) { return {left, 420, width, 255}; }
    void Form_Load();
    void showPage();
    void bottone_Click(int index);
    // The tables as this window writes them: the creditor's code after the first bank's
    // account number.
    archives::CodeTables packed() const;

    MainWindow& main_;
    // The company's hold while the window is open, and the tables as read from the file, which
    // the save compares with what the file holds then.
    CompanyHold hold_;
    archives::CodeTables read_;
};

} // namespace amb::tables
