#pragma once
// The header and customer of a stored processing entry `amborcm` ("Modifica cliente"): loaded
// and filled by the entry window `amborcz` from the entry, shown by its "Cliente" command. The
// customer is browsed or searched as in the new entry's header; its confirmation makes the
// customer shown the entry's and hides the window; the close box hides it too, keeping its
// boxes. It writes nothing: the entry window's save reads its boxes.

#include "common/custody/custody_windows.h"

namespace amblav {

class Program;

// The caller code of this window for the selection list.
inline constexpr int codiceAmborcm = 52;

class Amborcm : public amb::custody::ModificaCliente
{
public:
    explicit Amborcm(Program& program);

private:
    // The stored payment term; an entry stored without one shows the first.
    void riempiproprio(const amb::archives::Ordine& o) override;
};

} // namespace amblav
