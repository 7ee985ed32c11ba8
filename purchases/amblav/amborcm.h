#pragma once
// The header and customer of a stored processing entry `amborcm` ("Modifica cliente"): loaded
// and filled by the entry window `amborcz` from the entry, shown by its "Cliente" command. The
// customer is browsed or searched as in the new entry's header; its confirmation makes the
// customer shown the entry's and hides the window; the close box hides it too, keeping its
// boxes. It writes nothing: the entry window's save reads its boxes.

#include "purchases/amblav/lav_header.h"

namespace amblav {

// The caller code of this window for the selection list.
inline constexpr int codiceAmborcm = 52;

class Amborcm : public LavHeader
{
public:
    explicit Amborcm(Program& program);

    // The boxes from the stored entry `o` and the record of its customer.
    void riempi(const amb::archives::Ordine& o);

private:
    void Form_Load();
    void Form_Activate();
    void bottone_Click(int index);
};

} // namespace amblav
