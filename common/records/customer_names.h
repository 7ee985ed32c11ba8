#pragma once
// The first name line of customers, each read once: for lists that show the customer's name
// on every row of many documents, where a few customers recur.

#include "common/records/customer.h"
#include "platform/vb/archive.h"

#include <string>
#include <unordered_map>

namespace amb::records {

class CustomerNames
{
public:
    explicit CustomerNames(vb::Archive<RecCliente>& customers) : customers_(customers) {}

    // What customers.get(n).ragsoc1 gives, the name field alone decoded on the first call for n;
    // a document without a customer (n below 1) has no name and reads nothing.
    const std::string& name(long n)
    {
        if (n < 1)
            return noName_;
        auto it = names_.find(n);
        if (it == names_.end())
            it = names_.emplace(n, customers_.template getField<nameField>(n)).first;
        return it->second;
    }

private:
    static constexpr std::size_t nameField = 0;
    static_assert(std::get<nameField>(RecCliente::fields).member == &RecCliente::ragsoc1);

    vb::Archive<RecCliente>& customers_;
    std::unordered_map<long, std::string> names_;
    const std::string noName_;
};

} // namespace amb::records
