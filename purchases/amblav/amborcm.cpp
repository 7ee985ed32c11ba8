/*
 * Sets up the shared customer-editing window with this program's texts and windows, and adds the
 * choice of the payment term.
 */
#include "purchases/amblav/amborcm.h"

#include "purchases/amblav/lav_windows.h"
#include "purchases/amblav/program.h"

namespace amblav {

namespace {

constexpr amb::docheader::TestiDocumento testiModifica = {
    "Riferimenti ordine",
    {"Numero attribuito alla lavorazione", "Data di registrazione", "Data pesunta di evasione",
     "Riferimenti ordine", "Pagamento"}};

} // namespace

Amborcm::Amborcm(Program& program)
    : ModificaCliente(program.app(), amb::docheader::HeaderContext::of(program),
                      finestreDi(program), codiceAmborcm, testiModifica)
{
    bottone[1].setCaption("Conferma");
}

void Amborcm::riempiproprio(const amb::archives::Ordine& o)
{
    // A negative term becomes 0, while one past the end selects nothing: with four terms, -1 gives
    // 0 and 6 gives -1.
    const int p = o.condizioni.pagamento < 0 ? 0 : o.condizioni.pagamento;
    Combo1.setListIndex(p < Combo1.listCount() ? p : -1);
}

} // namespace amblav
