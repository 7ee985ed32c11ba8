#pragma once
// The read-only check "Verifica attributi sola lettura archivi": lists the files of the company
// folder (and on request of the program folder and the install root) and gives read-only
// files their write permission back.

#include "platform/forms/forms.h"
#include "shell/tables/company_hold.h"
#include "shell/tables/main_window.h"

namespace amb::company {

class Zulalet : public forms::Form
{
public:
    explicit Zulalet(amb::tables::MainWindow& main);

    forms::Frame pan{
        *this, "pan", {240, 420, 14430, 6000}, nullptr, "Verifica attributi sola lettura"};
    forms::ListBox List1{*this, "List1", {120, 300, 14190, 4800}, &pan};
    forms::ControlArray<forms::OptionButton> selcop{*this, "selcop", 2,
                                                    forms::downFrom({240, 6600, 9000, 255}, 300)};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", {{13560, 8010, 1155, 375}, {12360, 8010, 1155, 375}}};
    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};

    void verificaattributi();

private:
    void checkFolder(const std::string& folder, bool hidden, bool folders);

    amb::tables::MainWindow& main_;
    // The company's hold while the window is open.
    amb::tables::CompanyHold hold_;
};

} // namespace amb::company
