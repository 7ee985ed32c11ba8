#pragma once
// The company window: creation of the first company (mode 0) and of a new one (1), change of
// the company in use (2), its duplication into a new code (3) and its deletion (4).

#include <array>
#include <string>

#include "common/archives/companies.h"
#include "platform/forms/forms.h"
#include "platform/forms/typed_work.h"
#include "shell/tables/company_hold.h"
#include "shell/tables/main_window.h"

namespace amb::company {

class Zulcrea : public forms::Form
{
    // Rows of the header: the boxes at the right, their captions at the left (an office's
    // caption after its section).
    static constexpr int boxLeft = 3900;
    static constexpr int sectionLeft = 240;
    static constexpr int rowTop(int row) { return 300 + row * 400; }
    static constexpr forms::Rect captionRect(int row)
    {
        const bool office = row >= 1 && row <= 4;
        const int left = office ? 2200 : sectionLeft;
        return {left, rowTop(row) + 30, boxLeft - 120 - left, 255};
    }

public:
    explicit Zulcrea(amb::tables::MainWindow& main);

    forms::Frame Frame1{*this, "Frame1", {120, 60, 14580, 7860}, nullptr, "Intestazione azienda"};
    forms::ControlArray<forms::TextBox> Text1{
        *this, "Text1", 16, [](int i) { return forms::Rect{boxLeft, rowTop(i), 9000, 285}; },
        &Frame1};
    forms::ComboBox Combo1{*this, "Combo1", {boxLeft, rowTop(16), 1500, 315}, &Frame1,
                           forms::ComboBox::Style::DropDownList};
    forms::ComboBox Combo2{*this, "Combo2", {boxLeft, rowTop(17), 9000, 315}, &Frame1,
                           forms::ComboBox::Style::DropDownList};
    // The captions of the boxes: one per box, the offices with their section first, one
    // "Note" for the four note lines (Label1(12)).
    forms::ControlArray<forms::Label> Label1{
        *this, "Label1", 13, [](int i) { return captionRect(i); }, &Frame1};
    forms::Label Label2{*this, "Label2", {sectionLeft, rowTop(1) + 30, 1900, 255}, &Frame1,
                        "Sede legale"};
    forms::Label Label3{*this, "Label3", {sectionLeft, rowTop(3) + 30, 1900, 255}, &Frame1,
                        "Sede amministrativa"};
    forms::Label Label4{*this, "Label4", captionRect(16), &Frame1, "Anno di gestione"};
    forms::Label Label5{*this, "Label5", captionRect(17), &Frame1,
                        "Azienda anno precedente (se disponibile)"};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", {{13560, 8010, 1155, 375}, {12360, 8010, 1155, 375}}};
    // Outside the visible area: it takes the focus in mode 4 so that no field can be edited.
    forms::TextBox Text2{*this, "Text2", {16000, 420, 100, 285}};
    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};

    archives::CompaniesList aziende; // the window's companies list
    // The list's path when it is there and could not be read: said at the opening, and no
    // change is written over it.
    std::string elencoIlleggibile;
    // The header lines of the company in use as last read: entries 0 to 15 the boxes, 16 the
    // year. They outlive the window's closing: entries 0 to 15 are emptied at every opening,
    // the year is replaced only by a header read, so that a new company is proposed the year
    // of the company shown last.
    std::array<std::string, 21> righeintestazione{};

    // Reads the companies list and, when the window changes, duplicates or deletes the company
    // in use, its header into the boxes and the year box.
    void caricadatiazienda();
    // Makes the company folder of `code` with the files of a new company; false when a file
    // could not be written or an earlier folder of the code could not be moved aside.
    bool creaarchivi(int code);
    // Copies the company in use into the folder of `code` and writes the typed header there.
    bool copiaazienda(int code);

private:
    // The company's data as the window showed them on opening.
    forms::TypedWork typed_;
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
    // The hold on the company in use of the modes that read it (change, duplicate, delete),
    // from the load until the window closes; the deletion lets it go to take the company alone.
    amb::tables::CompanyHold hold_;
    bool filled_ = false;
};

} // namespace amb::company
