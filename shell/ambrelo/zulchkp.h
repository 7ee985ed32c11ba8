#pragma once
// The login window: the person is identified by the password alone; the result goes into the
// user box of the main window.

#include "platform/forms/forms.h"
#include "shell/ambrelo/users.h"

namespace ambrelo {

class Program;

class Zulchkp : public forms::Form
{
public:
    explicit Zulchkp(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 11025, 5730}};
    // controll(2) the greeting (or the news line of the day), large in the middle of the
    // window; controll(3) the password prompt; 0 and 1 have no role and stay hidden.
    forms::ControlArray<forms::Label> controll{
        *this, "controll", 4, [](int i) {
            return i == 3 ? forms::Rect{600, 3600, 9800, 255} : forms::Rect{600, 2100, 9800, 1200};
        }};
    forms::TextBox Text1{*this, "Text1", {3600, 4080, 3800, 315}};
    forms::ControlArray<forms::ImageButton> bottone{*this, "bottone", 2, [](int) {
                                                        return forms::Rect{9720, 5190, 1155, 375};
                                                    }};
    forms::Label xx_versione{*this, "xx_versione", {9900, 60, 975, 255}, nullptr, "Dez. U.15.1"};

    LoginUsers profili;
    // Whether the window works in password mode (the users file was read whole).
    bool passwordMode() const { return passwordMode_; }

private:
    void Form_Load();
    void bottone_Click(int index);
    void checkPassword();
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode);
    void Form_Deactivate();
    // The person went to another window of the program: the login is left.
    void leave();
    void logIn(int user);

    Program& program_;
    bool passwordMode_ = false;
    bool done_ = false;
    // The application's count of the person's presses when the window last became active.
    long pressesWhenActive_ = 0;
};

} // namespace ambrelo
