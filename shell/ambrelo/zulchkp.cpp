#include "shell/ambrelo/zulchkp.h"

#include "platform/forms/pressed_look.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "shell/ambrelo/ambxelo.h"
#include "shell/ambrelo/banner.h"
#include "shell/ambrelo/program.h"

#include <cstdio>

namespace ambrelo {

Zulchkp::Zulchkp(Program& program)
    : forms::Form(program.app(), "zulchkp", {0, 0, 11085, 5700}, "Inserimento password di accesso"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    setMinButton(false);
    xsfondo.setStretch(true);
    controll[0].setVisible(false);
    controll[1].setVisible(false);
    controll[2].setAlignment(forms::Alignment::Center);
    controll[2].setFontSize(14);
    controll[2].setFontBold(true);
    controll[3].setCaption(
        "Inserire la password (per sicurezza i caratteri non vengono visualizzati)");
    Text1.setPasswordChar("*");
    bottone[0].setCaption("OK");
    bottone[1].setCaption("OK");
    Load = [this] { Form_Load(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    forms::pressedLook(bottone, 5190, 5210);
    Text1.KeyPress = [this](int& key) {
        if (key == forms::Key::Enter) {
            key = 0;
            checkPassword();
        }
    };
    QueryUnload = [this](bool& cancel, forms::UnloadMode mode) { Form_QueryUnload(cancel, mode); };
    Activate = [this] { pressesWhenActive_ = program_.app().presses(); };
    Deactivate = [this] { Form_Deactivate(); };
}

void Zulchkp::Form_Load()
{
    done_ = false;
    centre();
    xsfondo.move(0, 0, width() - 60, 5730);
    controll[2].setVisible(false);
    controll[3].setVisible(false);
    Text1.setVisible(false);
    controll[2].setCaption("Buon lavoro con Ambrelo");
    vb::Err err;
    const std::vector<std::string> lines = vb::readTextFile(
        err, program_.install().resolve("\\ambwin\\ambrelo.bnn"), vb::settingsFileLimit);
    vb::clearIfMissing(err); // no banner: no news
    // The banner is only news fetched from the site, fetched again at the next start: one
    // that cannot be read shows none and nothing else depends on it.
    err.dismiss("an unreadable news banner shows no news");
    const std::string news =
        bannerLoginLine(lines, vb::Date::parse(program_.ambxelo().datax.text()));
    if (!news.empty())
        controll[2].setCaption(news);
    passwordMode_ = profili.read(program_.install());
    controll[2].setVisible(true);
    if (!passwordMode_) {
        setCaption("Informazioni");
        bottone[0].setVisible(true);
        bottone[1].setVisible(false);
        return;
    }
    setCaption("Inserimento password di accesso");
    bottone[0].setVisible(false);
    bottone[1].setVisible(true);
    controll[3].setVisible(true);
    Text1.setVisible(true);
    Text1.setFocus();
}

void Zulchkp::logIn(int user)
{
    char digits[4];
    std::snprintf(digits, sizeof digits, "%02d", user);
    program_.ambxelo().nuser.setCaption(" " + std::string(digits) + " " + profili.line(user, 0));
    program_.ambxelo().nuser.setVisible(true);
    program_.ambxelo().user0.setVisible(true);
}

void Zulchkp::checkPassword()
{
    const int user = profili.findUser(Text1.text());
    if (user == 0) {
        program_.app().msgBox("La password immessa non è corretta",
                              forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                              forms::titleAttenzione);
        show();
        Text1.setFocus();
        return;
    }
    unload();
}

void Zulchkp::bottone_Click(int index)
{
    if (index == 1) {
        checkPassword();
        return;
    }
    program_.ambxelo().nuser.setCaption(" 00 Utente non identificato");
    program_.ambxelo().nuser.setVisible(false);
    done_ = true;
    unload();
}

void Zulchkp::Form_QueryUnload(bool&, forms::UnloadMode)
{
    if (done_ || !passwordMode_)
        return;
    done_ = true;
    const int user = profili.findUser(Text1.text());
    if (user == 0) {
        program_.endProgram();
        return;
    }
    logIn(user);
}

void Zulchkp::Form_Deactivate()
{
    if (done_)
        return;
    // Leaving is the person's press on another window of the program. The window system also
    // moves the activation by itself (a window manager activating the main window, shown just
    // before the login): that is no leaving, and the login takes the activation back. The
    // press that goes with a deactivation may come after it, so the next turn decides.
    program_.app().post([this] {
        forms::Application& app = program_.app();
        if (done_ || !loaded() || app.quitting() || app.activeForm() == this)
            return;
        const bool pressedElsewhere =
            app.presses() != pressesWhenActive_ && app.lastPressed() != this;
        if (pressedElsewhere)
            leave();
        else
            show();
    });
}

void Zulchkp::leave()
{
    if (!passwordMode_) {
        // Leaving the information window counts as its OK: nobody is identified.
        bottone_Click(0);
        return;
    }
    // Leaving the window in password mode is leaving the login: the closing check logs in
    // with the typed password or ends the program. The user box is set only by that check,
    // so the caller's wait ends with the user who is really logged in.
    program_.ambxelo().user0.setVisible(false);
    unload();
}

} // namespace ambrelo
