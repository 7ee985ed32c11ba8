/*
 * Passes the program's open archives on to the shared settlement computation, which does all the
 * arithmetic.
 */
#include "tax/ambiva/settlement_totals.h"

namespace ambiva {

Totali calcolaliquidazione(const amb::printing::Settings& s, VatFiles& files,
                           const vb::Installation& install, int company, int posizione,
                           const std::string& anno, const TabelleLiquidazione& tab)
{
    // A null pointer stands for "no second company"; `files.precedente` is passed only while
    // `seconda` holds a value.
    return amb::vat::calcolaliquidazione(s, files.corrente,
                                         files.seconda ? &files.precedente : nullptr, install,
                                         company, posizione, anno, tab);
}

} // namespace ambiva
