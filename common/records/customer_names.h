#pragma once
// The first name line of customers (or suppliers), each read once: for lists that show the
// counterparty's name on every row of many documents, where a few names recur.

#include "common/records/customer.h"
#include "common/records/supplier.h"
#include "platform/vb/archive.h"

#include <string>
#include <unordered_map>

namespace amb::records {

// `R`: the master record, whose first field is its first name line.
template <class R> class MasterNames
{
public:
    explicit MasterNames(vb::Archive<R>& masters) : masters_(masters) {}

    // What masters.get(n)'s first name line gives, the name field alone decoded on the first
    // call for n; a document without a counterparty (n below 1) has no name and reads nothing.
    const std::string& name(long n)
    {
        if (n < 1)
            return noName_;
        auto it = names_.find(n);
        if (it == names_.end())
            it = names_.emplace(n, masters_.template getField<nameField>(n)).first;
        return it->second;
    }

private:
    static constexpr std::size_t nameField = 0;

    vb::Archive<R>& masters_;
    std::unordered_map<long, std::string> names_;
    const std::string noName_;
};

static_assert(std::get<0>(RecCliente::fields).member == &RecCliente::ragsoc1);
static_assert(std::get<0>(RecFornitore::fields).member == &RecFornitore::nome);

using CustomerNames = MasterNames<RecCliente>;
using SupplierNames = MasterNames<RecFornitore>;

} // namespace amb::records
