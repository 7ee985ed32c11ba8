#include "assistance/ambfass/ambfass.h"

#include "platform/forms/pressed_look.h"

namespace ambfass {

Ambfass::Ambfass(forms::Application& app)
    : forms::Form(app, "ambfass", {0, 0, 14910, 8475}, "Centro di assistenza telematica di Zulmark")
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMinButton(false);
    setMaxButton(false);
    setShowInTaskbar(false);
    setStartCentred(true);
    xx_versione.setTransparent(true);
    xx_versione.setAlignment(forms::Alignment::Right);
    posta.setVisible(false);
    // The page is white: its texts lie on it.
    for (forms::Label* l : {&Label20, &Label21, &Label22, &Label23, &Label24, &Label25, &Label26,
                            &Label27, &Label28, &Label29, &Label30, &Label31})
        l->setTransparent(true);
    Text1[3].setPasswordChar("*");
    Option3[0].setCaption(captionMapi);
    Option3[1].setCaption(captionSimplified);
    Option3[2].setCaption(captionAuthenticated);
    Label28.setWordWrap(true);
    Label29.setWordWrap(true);
    Label30.setWordWrap(true);
    Label31.setWordWrap(true);
    flag[0].setCaption("Richiedi conferma lettura messaggio");
    flag[1].setCaption("Alta priorità");
    List2.setVisible(false);
    Combo1.setVisible(false);
    b_fine.setPicture(forms::Picture{{}, "application-exit"});
    forms::pressedLook(b_fine, 7560, 7590);
}

} // namespace ambfass
