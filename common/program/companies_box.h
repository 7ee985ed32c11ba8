#pragma once
// The box of the installation's companies that a program offers for joining another company's
// archives: "nnn name" for every company of `ambrelo.azi` in code order, the company of the
// setting `aziendaprec` chosen (this company when the setting is negative), the first one when
// neither is listed. A list that cannot be read offers no company.

#include <string>

namespace forms {
class Application;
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

} // namespace amb::program
