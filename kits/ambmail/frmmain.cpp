/*
 * Sets the window's opening state once the header's initialisers have built the controls: password
 * masked, message multi-line, `Command2` hidden.
 */
#include "kits/ambmail/frmmain.h"

namespace ambmail {

FrmMain::FrmMain(forms::Application& app)
    : forms::Form(app, "frmMain", {0, 0, 9060, 6480}, "Ambrelo Mail")
{
    setStartCentred(true);
    setMinButton(false);
    setMaxButton(false);
    txtPassword.setPasswordChar("*");
    txtMsg.setMultiLine(true);
    msg.setWordWrap(true);
    versione.setAlignment(forms::Alignment::Right);
    Command2.setVisible(false);
}

} // namespace ambmail
