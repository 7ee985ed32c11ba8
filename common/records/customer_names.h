#pragma once
// The first name line of customers (or suppliers), each read once: for lists that show the
// counterparty's name on every row of many documents, where a few names recur.

#include "common/records/customer.h"
#include "common/records/supplier.h"
#include "platform/vb/scan.h"

#include <string>

namespace amb::records {

// `R`: the master record, whose first field is its first name line.
template <class R> class MasterNames
{
public:
    explicit MasterNames(vb::Archive<R>& masters) : masters_(masters) {}

    // What masters.get(n)'s first name line gives, the name field alone decoded on the first
    // call for n; a document without a counterparty (n below 1) has no name and reads nothing.
    const std::string& name(long n) { return masters_(n).*nameMember; }

    // A name that could not be read was given blank: the masters' archive Err names the file,
    // for the list to say once its pass is over.
    bool failed() const { return masters_.failed(); }

private:
    static constexpr auto nameMember = std::get<0>(R::fields).member;

    vb::Masters<R, nameMember> masters_;
};

static_assert(std::get<0>(RecCliente::fields).member == &RecCliente::ragsoc1);
static_assert(std::get<0>(RecFornitore::fields).member == &RecFornitore::nome);

using CustomerNames = MasterNames<RecCliente>;
using SupplierNames = MasterNames<RecFornitore>;

} // namespace amb::records
