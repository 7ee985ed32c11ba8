/*
 * Sets up the shared customer-change window for deposits. The constructor passes the deposit
 * captions, this program's windows and the caller code to the base, then adjusts the inherited
 * controls, since a deposit shows no payment row.
 */
#include "purchases/ambdep/amborcm.h"

#include "purchases/ambdep/deposit_windows.h"
#include "purchases/ambdep/program.h"

namespace ambdep {

namespace {

constexpr amb::docheader::TestiDocumento testiModifica = {
    "Riferimenti deposito",
    {"Numero attribuito al deposito", "Data di registrazione", "Data di scadenza",
     "Riferimenti ordine", ""}};

} // namespace

Amborcm::Amborcm(Program& program)
    : ModificaCliente(program.app(), amb::docheader::HeaderContext::of(program),
                      finestreDi(program), codiceAmborcm, testiModifica)
{
    pagamentiInCombo1_ = false;
    fuocoSulNome_ = true;
    // A deposit has no payment term.
    etichetta[17].setVisible(false);
    Combo1.setVisible(false);
}

} // namespace ambdep
