/*
 * Stands in for the main program: the two text boxes feed a Context, which goes to a
 * SettingsForms, and each button opens one of its forms. The callbacks read the boxes at each
 * call, so a changed company or user counts from the next call on.
 */
#include "shell/settings/demo_form.h"

#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <array>

namespace amb::settings {

namespace {

struct Entry
{
    const char* form;
    const char* caption;
};

// The button index is the index here, and the form name must be one that SettingsForms::show
// knows, or the click does nothing.
constexpr std::array<Entry, 7> entries = {{
    {"zultimp", "Impostazioni generali"},
    {"zultcau", "Tabella causali di magazzino"},
    {"zultbil", "Tabella tipologia fatture"},
    {"zultvet", "Tabella vettori"},
    {"zultcas", "Collegamento a registratore di cassa"},
    {"zultpwd", "Tabella utenti"},
    {"zulpasw", "Password di accesso"},
}};

} // namespace

DemoForm::DemoForm(forms::Application& app, const vb::Installation& install)
    : forms::Form(app, "ambsettings", {0, 0, 6200, 4200}, "Impostazioni e tabelle"),
      apri(*this, "apri", static_cast<int>(entries.size()), [](int i) {
          // Buttons are 420 twips apart: button 2 lies at 720 + 840 = 1560.
          return forms::Rect{240, 720 + 420 * i, 5500, 375};
      })
{
    Context context(app, install);
    context.aziendacorrente = [this] { return static_cast<int>(vb::val(azienda.text())); };
    context.nuser = [this] {
        const int user = static_cast<int>(vb::val(utente.text()));
        // Built in the shape Context::currentUser() cuts up: user 7 gives " 07 ".
        return " " + vb::zeroPad(user, 2) + " ";
    };
    forms_ = std::make_unique<SettingsForms>(std::move(context));
    azienda.setText("0");
    utente.setText("1");
    for (size_t i = 0; i < entries.size(); ++i)
        apri[static_cast<int>(i)].setCaption(entries[i].caption);
    apri.Click = [this](int i) { forms_->show(entries[static_cast<size_t>(i)].form); };
}

} // namespace amb::settings
