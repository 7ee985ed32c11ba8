#pragma once
// The own-password dialog ("Imposta password"): the logged-in user (2 .. 99) types the
// current password and a new one; the current one is checked against the stored hash and
// the new one's hash replaces line 2 of the user's entry. Every other line of the users file
// goes back as read.

#include "shell/settings/table_form.h"
#include "common/users/users_file.h"

namespace amb::settings {

class Zulpasw : public SettingsForm
{
public:
    explicit Zulpasw(Context& context);

    forms::Frame Frame1{
        *this, "Frame1", {240, 600, 10575, 1900}, nullptr, "Personalizza la password di accesso"};
    forms::Label Label1{*this, "Label1", {240, 420, 2580, 255}, &Frame1, "Password attuale"};
    forms::Label Label2{*this,
                        "Label2",
                        {3120, 720, 7155, 255},
                        &Frame1,
                        "se la password non era mai stata definita, non inserire nulla"};
    forms::Label Label3{*this, "Label3", {240, 1320, 2580, 255}, &Frame1, "Nuova password"};
    forms::ControlArray<forms::TextBox> Text1;
    forms::Label Label4{*this, "Label4", {240, 2700, 10575, 615}};

private:
    void Form_Load();
    bool leggipassword();
    bool scrivipassword();
    bool conferma() override;

    UsersFile utenti_;
    std::string passwordattuale;
    int user_ = 0;
};

} // namespace amb::settings
