/*
 * Runs the header dialog of a new order. The first activation proposes a new document; the
 * confirmation checks the dates and the customer, leaves the customer's number in the program and
 * passes control to the rows window.
 */
#include "sales/amborc/amborcx.h"

#include "common/ambsel/ambsel.h"
#include "sales/amborc/amborc.h"
#include "sales/amborc/amborcs.h"
#include "sales/amborc/program.h"

namespace amborc {

using amb::records::CounterSlot;

Amborcx::Amborcx(Program& program) : OrderHeader(program, "amborcx", codiceAmborcx)
{
    setWidth(14910);
    // The person goes on searching by name.
    fuocoSulNome_ = true;
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.amborc().show(); };
}

void Amborcx::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    caricaspedizione();
}

void Amborcx::Form_Activate()
{
    if (amb::ambsel::ritornoDaLista(program_.codicechiamante, [this] { cercanome(); }))
        return;
    // Later activations stop here, so the number, dates and texts already in the boxes are not
    // replaced by a new proposal.
    if (program_.primaattivazione != 0)
        return;
    program_.primaattivazione = 1;
    nuovodocumento(CounterSlot::OrdiniClienti);
}

void Amborcx::bottone_Click(int index)
{
    if (index != 1)
        return;
    if (!datecorrette())
        return;
    // No customer, or a deleted one, keeps the dialog open.
    if (numerocliente_ <= 0 || cliente_.eliminato != 0)
        return;
    program_.codcliente = static_cast<int16_t>(numerocliente_);
    // The rows window looks for 99 here to recognise a return from the quote list; 0 gives it an
    // ordinary opening.
    program_.modoapertura = 0;
    // The dialog stays loaded: the rows window reads its boxes when it saves.
    hide();
    program_.amborcs().show();
}

} // namespace amborc
