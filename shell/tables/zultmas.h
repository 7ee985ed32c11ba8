#pragma once
// The default accounts table "Tabella codici contabili": the ledger accounts that postings
// use by default, the group and ledger of new customer and supplier accounts and the
// descriptions of generated entries, all in G6 rows 1 to 9 of `ambrelo.tab`. Each account
// shows its description from the chart of accounts, which can also be picked from a list.

#include <array>
#include <string>

#include "common/archives/code_tables.h"
#include "platform/forms/forms.h"
#include "shell/tables/company_hold.h"
#include "shell/tables/main_window.h"

namespace amb::tables {

class Zultmas : public forms::Form
{
public:
    explicit Zultmas(MainWindow& main);

    forms::Frame contipage{*this, "contipage", {240, 420, 8400, 7500}, nullptr,
                           "Tabella dei codici e dei conti di default da utilizzare nelle "
                           "registrazioni contabili"};
    forms::ControlArray<forms::TextBox> Text1{*this, "Text1", 43, boxLayout(), &contipage};
    forms::ControlArray<forms::Label> desc{*this, "desc", 13, descLayout(), &contipage};
    // The caption of each entry, above its boxes.
    forms::ControlArray<forms::Label> Label1{*this, "Label1", 15, [](int n) {
        return forms::Rect{120, entryTop(n), 8100, 195};
    }, &contipage};
    forms::Frame descpage{*this, "descpage", {240, 420, 8400, 7500}, nullptr,
                          "Tabella delle descrizioni dei movimenti contabili generati "
                          "automaticamente"};
    forms::ControlArray<forms::TextBox> Text2{
        *this, "Text2", 11, forms::downFrom({4200, 300, 3900, 285}, 420), &descpage};
    // The caption of each description, left of its box.
    forms::ControlArray<forms::Label> Label2{
        *this, "Label2", 11, forms::downFrom({120, 315, 3960, 255}, 420), &descpage};
    forms::ListBox List1{*this, "List1", {8760, 420, 5900, 7500}};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone",
        {{13560, 8010, 1155, 375}, {12360, 8010, 1155, 375}, {8760, 8010, 3400, 375},
         {8760, 8010, 3400, 375}}};
    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};

    archives::CodeTables tables;
    int currentField = 0; // the current account field: the last Text1 box that had the focus
    int busy = 0;

    void leggitabelle();
    void apriconti();
    void mostratabelle();
    bool scrivitabelle();
    void caricalistaconti();

private:
    // The top of entry n of the accounts page: its caption, then its boxes under it.
    static constexpr int entryTop(int n) { return 240 + n * 480; }
    static std::function<forms::Rect(int)> boxLayout();
    static std::function<forms::Rect(int)> descLayout();
    void Form_Load();
    void lookUp(int account);
    void List1_Click();
    void confirm();
    void bottone_Click(int index);
    // The tables as this window writes them: the accounts and descriptions of its boxes, an
    // empty description as "Descrizione non definita".
    archives::CodeTables packed() const;

    MainWindow& main_;
    // The company's hold while the window is open, and the tables as read from the file, which
    // the save compares with what the file holds then.
    CompanyHold hold_;
    archives::CodeTables read_;
};

} // namespace amb::tables
