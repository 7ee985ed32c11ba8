#pragma once
// The copy of a supplier into the customers ("Copia fornitore nei clienti"), so that a
// transport document, a reverse-charge or an intra-EU operation can be made out to it.

#include "common/records/customer.h"
#include "common/records/supplier.h"

namespace ambfor {

// The new customer made from a supplier: names, addresses, telephones, fiscal and bank data
// and the supplier's four accounts; a final consumer holding a VAT number, reported in the
// communication of VAT-relevant operations, with no carrier, agent, discounts or notes.
amb::records::RecCliente customerFromSupplier(const amb::records::RecFornitore& supplier);

} // namespace ambfor
