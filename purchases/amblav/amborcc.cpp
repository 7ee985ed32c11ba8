#include "purchases/amblav/amborcc.h"

#include "common/ambsel/ambsel.h"
#include "purchases/amblav/amblav.h"
#include "purchases/amblav/amborcr.h"
#include "purchases/amblav/program.h"

namespace amblav {

Amborcc::Amborcc(Program& program)
    : DdtHeader(program.app(), amb::docheader::HeaderContext::of(program), "amborcc", codiceAmborcc,
                amb::docheader::testiSpedizione),
      program_(program)
{
    setCaption("Evasione lavorazione e scarico di magazzino");
    bottone[0].setVisible(false);
    bottone[1].setCaption("Conferma");
    fuocoSulNome_ = true;
    Load = [this] {
        centre();
        xsfondo.move(0, 0, width() - 60, 8550);
        caricalistetrasporto();
    };
    Activate = [this] { Form_Activate(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    // The close box abandons the return: nothing was written.
    QueryUnload = [this](bool& cancel, forms::UnloadMode mode) {
        if (mode != forms::UnloadMode::FormControlMenu)
            return;
        cancel = true;
        hide();
        program_.amblav().show();
    };
}

void Amborcc::Form_Activate()
{
    if (amb::ambsel::ritornoDaLista(program_.codicechiamante, [this] { cercanome(); }))
        return;
    if (program_.primaattivazione != 0)
        return;
    program_.primaattivazione = 1;
    proponiddt();
    primocliente({&Combo1, &Combo2, &Combo3, &Combo4[0], &Combo4[1]});
}

void Amborcc::bottone_Click(int index)
{
    if (index != 1 || numerocliente_ <= 0 || cliente_.eliminato != 0)
        return;
    hide();
    program_.amborcr().apri(numerocliente_);
}

} // namespace amblav
