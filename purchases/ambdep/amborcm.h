#pragma once
// The change of a deposit's customer `amborcm` ("Modifica cliente"): loaded and filled by the
// modification window `amborcz` from the deposit and its customer, shown by its "Cliente"
// button. The customer is browsed or searched as in the new-deposit header, and the deposit's
// references may be edited. Its confirmation makes the customer shown the deposit's and hides
// it; its close box hides it too, keeping its boxes. It writes nothing: the modification's save
// reads its boxes.

#include "common/custody/custody_windows.h"

namespace ambdep {

class Program;

// The caller code of this window for the selection list.
inline constexpr int codiceAmborcm = 52;

class Amborcm : public amb::custody::ModificaCliente
{
public:
    explicit Amborcm(Program& program);
};

} // namespace ambdep
