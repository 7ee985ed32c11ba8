#pragma once
// The settings verification "Verifica impostazioni": checks the regional date and number
// settings, the listing settings `ambrelo.tbl`, the fonts of the company's document layouts
// `ambrelo.ly<X>` and form grids `ambrelo.lk<X>`, and the commas in the code tables
// `ambrelo.tab`, and lists what it finds in `List1`. It changes no file.

#include "platform/forms/forms.h"
#include "platform/vb/format.h"
#include "shell/tables/company_hold.h"
#include "shell/tables/main_window.h"

namespace amb::company {

// The regional settings the date and number checks run under. The runtime always reads and
// writes dates and numbers the Italian way, which is what these default to.
struct RegionalSettings
{
    vb::NumberSeparators separators;
    bool monthFirst = false; // dates are typed month before day
};

class Zulaver : public forms::Form
{
public:
    explicit Zulaver(amb::tables::MainWindow& main);

    forms::Frame pan{*this, "pan", {240, 420, 14430, 7300}, nullptr, "Verifica impostazioni"};
    forms::ListBox List1{*this, "List1", {120, 300, 14190, 5600}, &pan};
    forms::Label controll{*this,
                          "controll",
                          {120, 6000, 14000, 255},
                          &pan,
                          "Questa funzione controlla le impostazioni generali del programma "
                          "Ambrelo segnalando evenutali errori o incongruenze."};
    forms::Label Label1{*this,
                        "Label1",
                        {120, 6400, 14000, 255},
                        &pan,
                        "Clic sul bottone 'esegui verifica' per iniziare il controllo ed il "
                        "ripristino automatico"};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", {{13560, 8010, 1155, 375}, {12360, 8010, 1155, 375}}};
    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};

    RegionalSettings regional;

    // Runs every check from an empty list; the same files give the same report every time.
    void verificaimpostazioni();

private:
    void finding(std::initializer_list<std::string> lines);
    // Whether the default printer can use the font.
    bool fontUsable(const std::string& name) const;
    void checkListingSettings();
    void checkLayouts();
    void checkFormGrids();
    void checkCodeTables();

    amb::tables::MainWindow& main_;
    // The company's hold while the window is open.
    amb::tables::CompanyHold hold_;
    bool found_ = false;
};

} // namespace amb::company
