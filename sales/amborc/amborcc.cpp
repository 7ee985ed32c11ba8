#include "sales/amborc/amborcc.h"

#include "common/ambsel/ambsel.h"
#include "sales/amborc/amborc.h"
#include "sales/amborc/amborcr.h"
#include "sales/amborc/order_header.h"
#include "sales/amborc/program.h"

namespace amborc {

Amborcc::Amborcc(Program& program)
    : DdtHeader(program.app(), contestoOrdini(program), "amborcc", codiceAmborcc,
                amb::docheader::testiSpedizione),
      program_(program)
{
    setCaption("Evasione ordini");
    bottone[0].setVisible(false);
    bottone[1].setCaption("Continua");
    fuocoSulNome_ = true;

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    // The close box abandons the fulfilment: nothing was written.
    QueryUnload = [this](bool& cancel, forms::UnloadMode mode) {
        if (mode != forms::UnloadMode::FormControlMenu)
            return;
        cancel = true;
        hide();
        program_.amborc().show();
    };
}

void Amborcc::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    caricaspedizione();
}

void Amborcc::caricaspedizione()
{
    caricalistetrasporto();
    caricamento_ = 1;
    for (forms::ComboBox* list : {&Combo1, &Combo2, &Combo3, &Combo4[0], &Combo4[1]})
        if (list->listCount() > 0)
            list->setListIndex(0);
    caricamento_ = 0;
}

void Amborcc::Form_Activate()
{
    if (amb::ambsel::ritornoDaLista(program_.codicechiamante, [this] { cercanome(); }))
        return;
    proponiddt();
    for (forms::ComboBox* list : {&Combo1, &Combo2})
        if (list->listCount() > 0)
            list->setListIndex(0);
    posizionabarra(1);
    caricacliente(1);
    nome.setFocus();
}

void Amborcc::bottone_Click(int index)
{
    if (index != 1 || numerocliente_ <= 0 || cliente_.eliminato != 0)
        return;
    hide();
    program_.amborcr().apri(numerocliente_);
}

} // namespace amborc
