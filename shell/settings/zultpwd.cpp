/*
 * Edits user names and passwords through a scrolling page of boxes laid over a table in memory.
 * selpag holds the number of the user in the top row, so row i stands for user selpag.value() + i.
 * Names go straight into utenti_, while typed passwords wait in nuove_ and pass through
 * setPassword only at the save. conferma insists on an administrator password before scriviutenti
 * merges the result into the file; otherButton can delete the file instead.
 */
#include "shell/settings/zultpwd.h"

#include "platform/forms/file_error.h"
#include "platform/vb/strings.h"

namespace amb::settings {

namespace {

std::function<forms::Rect(int)> column(int left, int width)
{
    return [left, width](int r) { return forms::Rect{left, 720 + 300 * r, width, 285}; };
}

} // namespace

Zultpwd::Zultpwd(Context& context)
    : SettingsForm(context, "zultpwd", "Tabella utenti", {0, 0, 14910, 8520},
                   {{13560, 8010, 1155, 375}, {12360, 8010, 1155, 375}, {240, 8010, 1155, 375}}),
      Text1(*this, "Text1", pageRows, column(180, 11295), &Frame1),
      sc4(*this, "sc4", pageRows, column(11580, 2235), &Frame1)
{
    bottone[0].setCaption("Esci");
    bottone[1].setCaption("Salva");
    bottone[2].setCaption("Disattiva");
    for (forms::Label* heading : {&Label2, &Label3}) {
        heading->setForeColor(forms::rgb(0, 0, 128));
        heading->setFontBold(true);
        heading->setFontUnderline(true);
    }
    Text1.forEach([](forms::TextBox& b) { b.setMaxLength(25); });
    sc4.forEach([](forms::TextBox& b) { b.setMaxLength(25); });
    selpag.setMin(1);
    // The highest top row still fills the page with shown users: with 18 rows it is 30 - 18 + 1 =
    // 13, and the last row is user 30.
    selpag.setMax(shownUsers - pageRows + 1);
    selpag.Change = [this] { selpag_Change(); };
    Text1.Change = [this](int i) { Text1_Change(i); };
    sc4.Change = [this](int i) { sc4_Change(i); };
    Text1.KeyPress = [this](int i, int& key) { Text1_KeyPress(i, key); };
    sc4.KeyPress = [this](int i, int& key) { sc4_KeyPress(i, key); };
    // A box showing the mark of a set password selects it whole, so that typing replaces it.
    sc4.GotFocus = [this](int i) {
        if (sc4[i].text() == passwordImpostata) {
            sc4[i].setSelStart(0);
            sc4[i].setSelLength(vb::len(passwordImpostata));
        }
    };
    Load = [this] { Form_Load(); };
}

void Zultpwd::Form_Load()
{
    context_.closeFiles();
    centre();
    layBackground(*this, xsfondo, 8550);
    leggiutenti();
    show();
    // When the bar already stands at 1 the page is filled by a direct call; otherwise moving the
    // bar fills it through Change.
    if (selpag.value() == 1)
        selpag_Change();
    else
        selpag.setValue(1);
    Text1[0].setFocus();
}

void Zultpwd::leggiutenti()
{
    // Passwords typed in an earlier opening must not reach this one's save.
    nuove_ = {};
    status_ = utenti_.read(*context_.install);
    if (status_ == UsersFile::ReadStatus::Ok)
        return;
    // A table that could not be read, or is missing, starts with the administrator as its only
    // user. status_ keeps the two cases apart for conferma.
    utenti_.utenti = {};
    auto& admin = utenti_.utenti[1];
    admin[0] = "Amministratore";
    vb::Err err;
    admin[1] = setPassword(initialAdminPassword(*context_.install, err));
    // The administrator then has no password, and must be given one before "Conferma".
    if (err)
        forms::showFileError(app(), err);
    admin[2] = "9";
    admin[3] = "";
    admin[4] = std::string(rightsLength, '0');
}

void Zultpwd::selpag_Change()
{
    // Without this flag the setText calls below could run the Change handlers, and the row of
    // asterisks would be taken for a newly typed password.
    filling_ = true;
    const int v = selpag.value();
    for (int r = 0; r < pageRows; ++r) {
        const int user = v + r;
        Text1[r].setText(utenti_.utenti[user][0]);
        // A typed password comes before the stored one, so that it is still there after scrolling
        // away and back. With the bar at 5, row 2 shows user 7.
        if (nuove_[user])
            sc4[r].setText(*nuove_[user]);
        else
            sc4[r].setText(passwordIsSet(utenti_.utenti[user][1]) ? passwordImpostata : "");
    }
    filling_ = false;
}

void Zultpwd::Text1_Change(int i)
{
    if (!filling_)
        utenti_.utenti[selpag.value() + i][0] = Text1[i].text();
}

void Zultpwd::sc4_Change(int i)
{
    // Even an empty text sets the entry: it means that the password is to be removed, whereas an
    // entry without a value leaves the stored one alone.
    if (!filling_)
        nuove_[selpag.value() + i] = sc4[i].text();
}

void Zultpwd::Text1_KeyPress(int i, int& key)
{
    if (key != 13)
        return;
    // Enter is consumed here and serves only to move on to the password box.
    key = 0;
    sc4[i].setFocus();
}

void Zultpwd::sc4_KeyPress(int i, int& key)
{
    if (key != 13)
        return;
    key = 0;
    if (i < pageRows - 1) {
        Text1[i + 1].setFocus();
    } else if (selpag.value() < selpag.max()) {
        // On the last row the page moves by one user and the focus goes to the same row, which now
        // shows the next user. At the end of the bar Enter does nothing more.
        selpag.setValue(selpag.value() + 1);
        Text1[pageRows - 1].setFocus();
    }
}

// Judges what the save would store: a password typed in this opening decides, and blanks alone
// count as empty; otherwise the stored one does.
bool Zultpwd::adminPasswordEmpty() const
{
    if (nuove_[1])
        return vb::trim(*nuove_[1]).empty();
    return !passwordIsSet(utenti_.utenti[1][1]);
}

bool Zultpwd::conferma()
{
    if (adminPasswordEmpty()) {
        app().msgBox("Non è possibile eliminare la password dell'amministratore!",
                     forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
        // Brings user 1 back into view. If the page is already there the call redraws it, since
        // the bar has no change to report.
        if (selpag.value() == 1)
            selpag_Change();
        else
            selpag.setValue(1);
        Text1[1].setFocus();
        return false;
    }
    if (status_ == UsersFile::ReadStatus::Unreadable) {
        app().msgBox(unreadableMessage(UsersFile::path(*context_.install)),
                     forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
        // The file is left as it is and the confirmation still counts as done.
        return true;
    }
    return scriviutenti();
}

bool Zultpwd::scriviutenti()
{
    // Only users with a typed password are stored anew. As nuove_ is kept, a second attempt starts
    // from the same text.
    for (int user = 1; user <= userCount; ++user)
        if (nuove_[user])
            utenti_.utenti[user][1] = setPassword(*nuove_[user]);
    // Overrides whatever was typed in the administrator's name box.
    utenti_.utenti[1][0] = "Amministratore";
    // The typed passwords stay until they are written, for a second "Conferma". The file is
    // read again under its lock and only the names and passwords are put: the rights and the
    // lines that every writer keeps are the ones on disk now.
    std::string failure;
    const bool written = UsersFile::update(
        *context_.install,
        [this](UsersFile& now, UsersFile::ReadStatus was, std::string&) {
            // With no readable table on disk there is nothing to merge with, so the whole table
            // held here is put, rights included.
            if (was != UsersFile::ReadStatus::Ok) {
                now.utenti = utenti_.utenti;
                return true;
            }
            for (int user = 1; user <= userCount; ++user)
                for (int line = 0; line < 2; ++line)
                    now.utenti[user][line] = utenti_.utenti[user][line];
            return true;
        },
        failure);
    if (!written) {
        app().msgBox(failure, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                     forms::titleAttenzione);
        return false;
    }
    // Reached only after a successful write; from here on the boxes fall back on the stored state.
    nuove_ = {};
    return true;
}

void Zultpwd::otherButton(int index)
{
    // Index 2 is "Disattiva", the third button set up in the constructor.
    if (index != 2)
        return;
    const forms::MsgResult answer = app().msgBox(
        "Disattivando il sistema di password di protezione qualsiasi operatore del PC potrà "
        "utilizzare il programma Ambrelo senza alcun controllo. Confermi la disattivazione del "
        "sistema di protezione degli accessi e quindi la cancellazione della tabella degli "
        "utenti?",
        forms::MsgStyle::YesNo | forms::MsgIcon::Question, forms::titleAttenzione);
    if (answer != forms::MsgResult::Yes)
        return;
    // Deletes the users file and closes the form without calling scriviutenti, so names and
    // passwords edited in this opening are dropped.
    UsersFile::remove(*context_.install);
    unload();
}

} // namespace amb::settings
