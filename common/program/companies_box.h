#pragma once
// The box of the installation's companies that a program offers for joining another company's
// archives: "nnn name" for every company of `ambrelo.azi` in code order, the company of the
// setting `aziendaprec` chosen (this company when the setting is negative), the first one when
// neither is listed. A list that cannot be read offers no company.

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

} // namespace amb::program
