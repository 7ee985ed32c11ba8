#pragma once
// The copy of a supplier into the customers ("Copia fornitore nei clienti"), so that a
// transport document, a reverse-charge or an intra-EU operation can be made out to it: the
// supplier master copies on request, the received-invoice editor before the integrated
// self-invoice of a supplier that has no customer yet.

#include "common/archives/counters_file.h"
#include "common/records/customer.h"
#include "common/records/supplier.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <string>

namespace amb::masters {

// The new customer made from a supplier: names, addresses, telephones, fiscal and bank data
// and the supplier's four accounts; a final consumer holding a VAT number, reported in the
// communication of VAT-relevant operations, with no carrier, agent, discounts or notes.
records::RecCliente customerFromSupplier(const records::RecFornitore& supplier);

enum class CustomerCopyStatus {
    Copied,
    SupplierDeleted, // a deleted supplier is never copied: nothing written
    ArchiveFull,     // the customers number 32,767: nothing written
    Failed,          // a file could not be opened, locked or written (in `err`): nothing copied
};

struct CustomerCopy
{
    CustomerCopyStatus status = CustomerCopyStatus::Failed;
    long numero = 0; // the new customer's record number
    explicit operator bool() const { return status == CustomerCopyStatus::Copied; }
};

// Appends the customer made from `supplier` at count + 1 of `ambrelo.cli` and its name index
// `ambrelo.src` of the company (opened on handles of their own, errors in `err`), under the
// lock of counters slot 1 of `tot`: the index key is the name in upper case, the changed flag
// is set, and a full archive (32,767 customers) or a failed write leaves the slot unchanged.
// The supplier's link to its customer (`clientecopia`) is the caller's to write back.
CustomerCopy appendCustomerFromSupplier(vb::Err& err, archives::CountersFile& tot,
                                        const vb::Installation& install, int company,
                                        const records::RecFornitore& supplier);

// The refusal when the customers' archive is full.
inline constexpr const char* customersFullMessage =
    "L'archivio dei clienti è pieno (32.767 clienti): il fornitore non può essere copiato nei "
    "clienti";

// The refusal of a deleted supplier's copy.
inline constexpr const char* deletedSupplierCopyMessage =
    "Il fornitore è stato eliminato: recuperarlo prima di copiarlo nei clienti";

} // namespace amb::masters
