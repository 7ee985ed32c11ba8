/*
 * Proposes a fresh entry and, once a customer is confirmed, opens its rows. Activation prepares
 * the document once per opening, and the button leaves the customer number in `Program` before it
 * hides this window and shows `amborcs`.
 */
#include "purchases/amblav/amborcx.h"

#include "common/ambsel/ambsel.h"
#include "purchases/amblav/amblav.h"
#include "purchases/amblav/amborcs.h"
#include "purchases/amblav/program.h"

namespace amblav {

using amb::records::CounterSlot;

namespace {

constexpr amb::docheader::TestiDocumento testiNuova = {
    "Riferimenti ordine",
    {"Numero attribuito alla lavorazione", "Data di registrazione", "Data presunta di evasione",
     "Riferimenti ordine", "Pagamento"}};

} // namespace

Amborcx::Amborcx(Program& program) : LavHeader(program, "amborcx", codiceAmborcx, testiNuova)
{
    setCaption("Selezione cliente");
    fuocoSulNome_ = true;
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    // The close box goes back to the register, asking first while the entry's number, dates or
    // references were typed.
    chiusuraNuovo([this] { program_.amblav().show(); });
}

void Amborcx::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    caricaspedizione();
}

void Amborcx::Form_Activate()
{
    // Coming back from the selection list also activates the window: handled first, it ends here,
    // so that picking a customer does not start a new document over the boxes already typed.
    if (ritornoDaLista(program_.codicechiamante))
        return;
    if (program_.primaattivazione != 0)
        return;
    program_.primaattivazione = 1;
    nuovodocumento(CounterSlot::ContiLavorazione);
}

void Amborcx::bottone_Click(int index)
{
    if (index != 1)
        return;
    if (!datecorrette())
        return;
    // No customer, or one marked deleted, leaves the window open and the rows unopened.
    if (numerocliente_ <= 0 || cliente_.eliminato != 0)
        return;
    program_.codcliente = static_cast<int16_t>(numerocliente_);
    program_.modoapertura = 0;
    hide();
    program_.amborcs().show();
}

} // namespace amblav
