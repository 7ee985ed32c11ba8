#pragma once
// The users table ("Tabella utenti"): the administrator keeps the names and passwords of
// users 1 .. 30 (entries 31 .. 99 are kept as read), or switches the password system off by
// deleting the users file.
//
// Stored passwords are hashes and are never shown: the password box of a user whose password
// is set shows `passwordImpostata`; typing in a box replaces that user's password at the
// next save, and clearing it removes the password. The administrator's password may not be
// removed.

#include "shell/settings/table_form.h"
#include "common/users/users_file.h"

#include <array>
#include <optional>

namespace amb::settings {

// What the password box shows for a password that is set and not being replaced.
inline constexpr const char* passwordImpostata = "********";

class Zultpwd : public SettingsForm
{
public:
    explicit Zultpwd(Context& context);

    forms::Frame Frame1{*this,
                        "Frame1",
                        {120, 360, 14655, 6120},
                        nullptr,
                        "Tabella degli utenti e relative password di accesso"};
    forms::Label Label2{*this, "Label2", {180, 420, 4000, 255}, &Frame1, "Nome dell'utente"};
    forms::Label Label3{*this, "Label3", {11580, 420, 2235, 255}, &Frame1, "Password di accesso"};
    forms::ControlArray<forms::TextBox> Text1;
    forms::ControlArray<forms::TextBox> sc4;
    forms::VScrollBar selpag{*this, "selpag", {13920, 720, 285, 5385}, &Frame1};
    forms::Label Label1{*this,
                        "Label1",
                        {1560, 6600, 10000, 255},
                        nullptr,
                        "Non eliminate la password dell'amministratore!"};

    static constexpr int shownUsers = 30;

    // The table as held: file lines of users 1 .. 99 (line 1 is the stored password).
    const UsersFile& utenti() const { return utenti_; }

private:
    void Form_Load();
    void leggiutenti();
    bool scriviutenti();
    void selpag_Change();
    void Text1_Change(int i);
    void sc4_Change(int i);
    void Text1_KeyPress(int i, int& key);
    void sc4_KeyPress(int i, int& key);
    bool conferma() override;
    void otherButton(int index) override;
    bool adminPasswordEmpty() const;

    UsersFile utenti_;
    UsersFile::ReadStatus status_ = UsersFile::ReadStatus::Missing;
    // The password typed for a user in this opening, to be stored at the save.
    std::array<std::optional<std::string>, userCount + 1> nuove_;
    bool filling_ = false;
};

} // namespace amb::settings
