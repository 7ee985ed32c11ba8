#pragma once
// A customer's proforma fee notes ("fp<customer>" and "fp<customer>.<number>" in the company
// folder, text files replaced whole) are stored and deleted under the lock of the customer's
// record in the customers' archive: a program reads a proforma again under that lock before it
// writes or deletes it, so that what another desk stored under the same name meanwhile is seen.
//
//     const vb::FileLock lock = amb::archives::lockProformas(cli, customer);
//     if (!lock.locked()) ...            // the error is in cli's Err
//     ... read the file again, compare with what was listed, then write or delete ...

#include "common/records/customer.h"
#include "platform/vb/archive.h"
#include "platform/vb/lock.h"

namespace amb::archives {

inline vb::FileLock lockProformas(vb::Archive<records::RecCliente>& customers, long customer)
{
    return vb::lockRecord(customers, customer);
}

} // namespace amb::archives
