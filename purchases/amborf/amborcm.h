#pragma once
// The change-of-supplier dialog of a stored order `amborcm` ("Modifica fornitore"): loaded and
// filled by the stored-order window from the order and its supplier, shown by its "Fornitore"
// command. The supplier is browsed or searched as in the new-order header; the header of the
// order may be edited in its boxes. Its confirmation makes the supplier shown the order's and
// hides it; its close box hides it too, keeping its boxes, and shows the order again. Each
// activation stands on the order's supplier and, when the boxes show another one (browsed and
// left unconfirmed), shows the order's again. The dialog writes nothing: the order window's
// save reads its boxes.

#include "common/archives/order_archive.h"
#include "purchases/amborf/order_header.h"

namespace amborf {

// The caller code of this dialog for the selection list.
inline constexpr int codiceAmborcm = 52;

class Amborcm : public SupplierHeader
{
public:
    explicit Amborcm(Program& program);

    // The boxes from the stored order `o` and the record of its supplier.
    void riempi(const amb::archives::Ordine& o);

private:
    void Form_Load();
    void Form_Activate();
    void bottone_Click(int index);

    // The supplier whose data the boxes show.
    long mostrato_ = 0;
};

} // namespace amborf
