/*
 * Sets up a fixed dialog that centres itself and sizes its background at each load, and that its
 * button unloads.
 */
#include "shell/ambrelo/zulabout.h"

#include "platform/forms/pressed_look.h"
#include "shell/ambrelo/program.h"

namespace ambrelo {

Zulabout::Zulabout(Program& program)
    : forms::Form(program.app(), "zulabout", {0, 0, 11085, 5700}, "Informazioni")
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    setMinButton(false);
    xsfondo.setStretch(true);
    Line1.setPoints(3360, 240, 3360, 5000);
    // Only the edition label Label2(5) has a text.
    for (int i = 0; i < 5; ++i)
        Label2[i].setVisible(false);
    Load = [this] {
        centre();
        // With the declared width this gives 11085 - 60 = 11025, the width xsfondo is declared
        // with.
        xsfondo.move(0, 0, width() - 60, 5730);
        Label2[5].setCaption("versione 'KESTI' 15.1");
    };
    bottone.Click = [this] { unload(); };
    forms::pressedLook(bottone, 5190, 5210);
}

} // namespace ambrelo
