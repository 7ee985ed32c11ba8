/*
 * Runs the fulfilment header: loading fills the transport lists, and an activation that is not a
 * return from the selection list starts a fresh proposal on the first customer.
 */
#include "sales/amborc/amborcc.h"

#include "common/ambsel/ambsel.h"
#include "sales/amborc/amborc.h"
#include "sales/amborc/amborcr.h"
#include "sales/amborc/order_header.h"
#include "sales/amborc/program.h"

namespace amborc {

Amborcc::Amborcc(Program& program)
    : TestataEvasione(program.app(), contestoOrdini(program), {"Evasione ordini", "Continua"},
                      {[&program] { program.amborc().show(); },
                       [&program](long cliente) { program.amborcr().apri(cliente); }}),
      program_(program)
{
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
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
    // The flag is up while the lists are set, so that landing on the first carrier does not copy
    // its lines into the boxes. Empty lists are skipped, having no entry 0.
    caricamento_ = 1;
    for (forms::ComboBox* list : {&Combo1, &Combo2, &Combo3, &Combo4[0], &Combo4[1]})
        if (list->listCount() > 0)
            list->setListIndex(0);
    caricamento_ = 0;
}

void Amborcc::Form_Activate()
{
    // A return from the selection list must stop here, or the steps below would replace the
    // customer just picked and the DDT data.
    if (ritornoDaLista(program_.codicechiamante))
        return;
    proponiddt();
    for (forms::ComboBox* list : {&Combo1, &Combo2})
        if (list->listCount() > 0)
            list->setListIndex(0);
    posizionabarra(1);
    caricacliente(1);
    nome.setFocus();
}

} // namespace amborc
