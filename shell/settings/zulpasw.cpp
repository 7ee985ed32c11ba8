/*
 * Lets the logged-in user replace their own password. Loading reads the users table and keeps that
 * user's stored password; Enter in the second box checks the typed current password against it
 * and, on a match, writes the new hash into the file. That Enter closes the window only when the
 * write succeeded: a wrong password or a failed write shows a message and leaves it open.
 */
#include "shell/settings/zulpasw.h"

#include "platform/forms/file_error.h"
#include "platform/vb/strings.h"

namespace amb::settings {

// The subtractions turn window positions into positions inside Frame1, which stands at 240, 600:
// the first box lands at 2880, 420, level with Label1, the second at 1320, level with Label3.
Zulpasw::Zulpasw(Context& context)
    : SettingsForm(context, "zulpasw", "Imposta password", {0, 0, 11085, 5700},
                   {{9720, 5190, 1155, 375}, {8520, 5190, 1155, 375}}),
      Text1(*this, "Text1",
            {{3120 - 240, 1020 - 600, 7155, 285}, {3120 - 240, 1920 - 600, 7155, 285}}, &Frame1)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMinButton(false);
    xx_versione.move(8760, 60, 2295, 255);
    Label2.setForeColor(forms::rgb(192, 0, 0)); // pure red reads at 4.0:1 on white
    Label2.setBackColor(forms::colorWhite);
    Label4.setCaption("Utilizzate password mnemoniche facili da ricordare. Se dimenticate la "
                      "password immessa, non potrete più accedere al programma!");
    Text1.forEach([](forms::TextBox& b) { b.setPasswordChar("*"); });
    Text1.KeyPress = [this](int i, int& key) {
        if (key != 13)
            return;
        key = 0;
        if (i == 0)
            Text1[1].setFocus();
        else if (conferma())
            unload();
    };
    QueryUnload = [this](bool&, forms::UnloadMode) { context_.closeFiles(); };
    Load = [this] { Form_Load(); };
}

void Zulpasw::Form_Load()
{
    context_.closeFiles();
    centre();
    layBackground(*this, xsfondo, 5730);
    if (!leggipassword()) {
        app().msgBox("Non è stato possibile leggere la tabella degli utenti: contattate "
                     "l'amministratore di sistema",
                     forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
        // Without the table nothing could be checked, so the form goes before it has been shown.
        unload();
        return;
    }
    show();
    Text1[0].setFocus();
}

bool Zulpasw::leggipassword()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    const UsersFile::ReadStatus status = utenti_.read(*context_.install);
    app().setMousePointer(forms::MousePointer::Default);
    if (status != UsersFile::ReadStatus::Ok)
        return false;
    user_ = context_.currentUser();
    // An empty string also stands for no valid user; conferma() tests the range again, so that
    // case is not taken for a user without a password.
    passwordattuale = user_ >= 1 && user_ <= userCount ? utenti_.utenti[user_][1] : std::string();
    return true;
}

bool Zulpasw::conferma()
{
    // With no user logged in nothing can match; an empty box matches only an unset password.
    const std::string typed = vb::trim(Text1[0].text());
    bool matches = false;
    if (user_ >= 1 && user_ <= userCount)
        matches = typed.empty() ? !passwordIsSet(passwordattuale)
                                : verifyPassword(passwordattuale, typed);
    if (!matches) {
        app().msgBox("La password immessa non corrisponde con quella impostata precedentemente",
                     forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
        Text1[0].setFocus();
        return false;
    }
    return scrivipassword();
}

bool Zulpasw::scrivipassword()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    const int user = context_.currentUser();
    bool written = true;
    std::string failure;
    if (user >= 1 && user <= userCount) {
        const std::string stored = setPassword(Text1[1].text());
        // passwordattuale keeps the old value, so after a failed write the next attempt is still
        // checked against the old password.
        utenti_.utenti[user][1] = stored;
        // Only the user's password line is put into the file as it stands now.
        written = UsersFile::update(
            *context_.install,
            [&](UsersFile& now, UsersFile::ReadStatus was, std::string&) {
                // When the file cannot be read at this moment, the table read on loading becomes
                // the base, which keeps the other users' entries.
                if (was != UsersFile::ReadStatus::Ok)
                    now.utenti = utenti_.utenti;
                now.utenti[user][1] = stored;
                return true;
            },
            failure);
    }
    app().setMousePointer(forms::MousePointer::Default);
    if (!written)
        app().msgBox(failure, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                     forms::titleAttenzione);
    return written;
}

} // namespace amb::settings
