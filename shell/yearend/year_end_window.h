#pragma once
// What the closing and the opening window share: the company's counters, chart and journal,
// opened at load and closed at the end; the entry boxes in the parameters frame with the
// account chosen by code or from the chart list; the account list; the preview grid and the
// progress list; the two buttons.

#include "shell/yearend/year_end.h"
#include "shell/yearend/year_end_archives.h"
#include "shell/yearend/year_end_forms.h"

#include "shell/tables/company_hold.h"

#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

#include <functional>
#include <string>

namespace amb::yearend {

class YearEndWindow : public forms::Form
{
public:
    YearEndWindow(YearEndContext& context, const std::string& name, const std::string& caption);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 15120, 8550}};
    forms::Frame Frame1{*this, "Frame1", {240, 240, 7320, 3300}};
    forms::ControlArray<forms::Label> Label1{
        *this, "Label1", 5,
        [](int i) {
            return forms::Rect{120, i < 4 ? 360 + i * 480 : 2760, 2400, 255};
        },
        &Frame1};
    forms::ControlArray<forms::TextBox> Text1{*this, "Text1", 6,
                                              [](int i) {
                                                  switch (i) {
                                                  case 0:
                                                      return forms::Rect{2600, 330, 4560, 315};
                                                  case 2:
                                                      return forms::Rect{2600, 810, 2400, 315};
                                                  case 3:
                                                      return forms::Rect{2600, 1770, 400, 315};
                                                  case 4:
                                                      return forms::Rect{3060, 1770, 400, 315};
                                                  case 5:
                                                      return forms::Rect{3520, 1770, 700, 315};
                                                  default:
                                                      return forms::Rect{0, 0, 0, 0};
                                                  }
                                              },
                                              &Frame1};
    forms::DatePicker text{*this, "text", {2600, 1290, 1500, 315}, &Frame1};
    forms::Label desc{*this, "desc", {120, 2220, 7080, 255}, &Frame1, "Nessun conto selezionato"};
    forms::ListBox List1{*this, "List1", {7800, 330, 7080, 3210}};
    forms::ListBox List2{*this, "List2", {240, 3720, 14640, 3960}};
    forms::FlexGrid elenco{*this, "elenco", {240, 330, 14640, 7350}};
    forms::Label Label2{*this, "Label2", {240, 7800, 11400, 510}};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 2, [](int i) {
            return i == 1 ? forms::Rect{11880, 8010, 1485, 375}
                          : forms::Rect{13410, 8010, 1245, 375};
        }};

    // The record of the account the code boxes name (the first by numeric value), shown in
    // `desc`; 0 when none.
    long cercacontoscelto();
    // The eight characters of the three code boxes.
    std::string codicescelto() const;

protected:
    // The message when the code boxes name no account.
    virtual std::string missingAccount() const = 0;
    // 'Conferma' with the parameters shown: the analysis into the preview.
    virtual void analizza() = 0;
    // 'Conferma' with the preview shown: the question, then the posting.
    virtual void conferma() = 0;
    // The date and the account of the parameters: false, said and the focus moved, when the
    // date is no date or the boxes name no account; else the account is kept.
    bool parametri(forms::Control& focusOnBadDate);
    // The question before the posting; any answer but Yes closes the window.
    bool confermato(const std::string& question, const std::string& title);
    // Runs `post` with the yield it passes to the posting (the screen paints between
    // entries); the buttons and the closing of the window wait for its end.
    Posting registra(const std::function<Posting(const std::function<void()>&)>& post);
    // The end of a posting: its failure said, else `done` told and the window closed.
    void registrato(const Posting& posting, const std::string& done, const std::string& title);
    // The header of the entries: the picker's date, the description and document boxes.
    payments::PostingHeader testata() const;
    // Whether the boxes react yet (the opening waits for its activation).
    virtual bool ready() const { return true; }
    // The load common to both: the company held (amb::tables::CompanyHold, kept until the
    // window closes), centre, background, archives, grid, account list. False, with the
    // window unloaded and nothing opened, when work that rewrites the company has it now.
    bool caricafinestra();
    // The grid heading of the preview.
    void impostaelenco();
    // The preview emptied: the grid sized for its rows, the progress list cleared.
    void iniziaanteprima();
    // One preview row and its progress line; `inDebit` puts the amount under "Dare".
    void rigaanteprima(const YearEndLine& line, bool inDebit);
    // The end of the preview: the grid cut to its rows, striped, shown.
    void mostraanteprima(const printing::Settings& settings);
    void messaggio(const std::string& text);
    // Closes this window's archives and unloads it.
    void chiudi();
    // The date of the picker: "dd/mm/yyyy" checked, empty when not a date.
    std::string datascelta() const;

    YearEndContext& c_;
    amb::tables::CompanyHold hold_;
    YearEndArchives files_;
    vb::Err& err_ = files_.err;
    archives::CountersFile& tot_ = files_.tot;
    vb::Archive<records::RecConto>& con_ = files_.con;
    vb::Archive<records::RecMovimento>& gio_ = files_.gio;
    printing::Settings settings_;
    long contoscelto_ = 0;
    int righe_ = 1;
    bool registrando_ = false;

private:
    void Text1_LostFocus(int index);
    void Text1_KeyPress(int index, int& key);
    void List1_Click();
};

} // namespace amb::yearend
