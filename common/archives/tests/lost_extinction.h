#pragma once
// What an extinction stopped between the count of its loads and the write of its deposits leaves
// of deposit 7 of 15/03/2024 (key 45366.5, ten of article 1 in its first row): its 200 records,
// nothing recorded as returned, and the load of kind 99 that put four of them back into stock
// under its key. For the windows that run the check of the deposits' returns.

#include "common/archives/warehouse_movements.h"
#include "common/records/movement.h"
#include "common/records/order_row.h"

#include <vector>

namespace amb::archives::testing {

struct LostExtinction
{
    std::vector<records::RecRigaOrd> deposit; // records 1 .. 200 of its block
    records::RecMovMag load;
};

inline LostExtinction lostExtinction()
{
    LostExtinction e;
    for (long k = 1; k <= records::recordsPerDocument; ++k) {
        records::RecRigaOrd r;
        r.numero = "7";
        r.data = "20240315";
        r.dataora = 45366.5;
        if (k == 1) {
            r.articolo = 1;
            r.quantita = 10;
        }
        e.deposit.push_back(r);
    }
    e.load.marcatempo = 45366.5;
    e.load.articolo = 1;
    e.load.quantita = 4;
    e.load.tipo = static_cast<int16_t>(records::TipoMovimento::Carico);
    e.load.progressivi = tipoPropri;
    return e;
}

} // namespace amb::archives::testing
