#pragma once
// The box of the installation's companies that a program offers for joining another company's
// archives: "nnn name" for every company of `ambrelo.azi` in code order, the company of the
// setting `aziendaprec` chosen (this company when the setting is negative), the first one when
// neither is listed. A missing list offers no company; one that cannot be read is told naming
// the file and offers none.

#include <functional>
#include <optional>
#include <string>

namespace forms {
class Application;
class CheckBox;
class ComboBox;
} // namespace forms

namespace vb {
class Installation;
}

namespace amb::program {

void caricaaziende(forms::ComboBox& box, const vb::Installation& install,
                   const std::string& aziendaprec, int company);

// Whether the company `chosen` for joining its archives is another than the one in use
// `company`; the same one is refused with the message that asks for another.
bool aziendaDiversa(forms::Application& app, int chosen, int company);

// The company of the box's chosen item (its first three characters) for joining its archives
// once `prec` is ticked: the company in use is refused as aziendaDiversa says and `prec`
// unticked, giving none.
std::optional<int> aziendaScelta(forms::Application& app, const forms::ComboBox& box,
                                 forms::CheckBox& prec, int company);

// The comparison company of a window: the check box `prec` and the company box. Ticking `prec`
// takes the box's company (refused as aziendaScelta says), unticking it drops it, choosing
// another company while it is ticked takes that one; each time the archives are opened again
// through `apri` (the company's alone, or with the one taken) and the window's figures worked
// out again through `ricalcola`. The handlers of both controls are installed here.
class ConfrontoAziende
{
public:
    ConfrontoAziende(forms::Application& app, forms::CheckBox& prec, forms::ComboBox& box,
                     const int& company, std::function<void(std::optional<int>)> apri,
                     std::function<void()> ricalcola);

    // 1 while the window sets its own controls (its start-up fills the box): the handlers do
    // nothing.
    int occupato = 1;
    // The company last taken, none before the first.
    std::optional<int> scelta;

private:
    void prec_Click();
    void box_Click();
    void prendi();

    forms::Application& app_;
    forms::CheckBox& prec_;
    forms::ComboBox& box_;
    const int& company_;
    std::function<void(std::optional<int>)> apri_;
    std::function<void()> ricalcola_;
};

} // namespace amb::program
