#pragma once
// A small window that opens each settings form by hand, for use before the main program's
// menu reaches them: the company and the logged-in user are typed in, and one button per form.

#include "shell/settings/settings.h"

#include "platform/forms/forms.h"

#include <memory>

namespace amb::settings {

class DemoForm : public forms::Form
{
public:
    DemoForm(forms::Application& app, const vb::Installation& install);

    forms::Label Label1{*this, "Label1", {240, 240, 1800, 255}, nullptr, "Azienda"};
    forms::TextBox azienda{*this, "azienda", {2100, 210, 800, 285}};
    forms::Label Label2{*this, "Label2", {3100, 240, 1800, 255}, nullptr, "Utente n."};
    forms::TextBox utente{*this, "utente", {4900, 210, 800, 285}};
    forms::ControlArray<forms::CommandButton> apri;

    SettingsForms& settingsForms() { return *forms_; }

private:
    std::unique_ptr<SettingsForms> forms_;
};

} // namespace amb::settings
