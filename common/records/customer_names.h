#pragma once
// The first name line of customers (or suppliers), each read once: for lists that show the
// counterparty's name on every row of many documents, where a few names recur.

#include "common/records/customer.h"
#include "common/records/supplier.h"
#include "platform/vb/scan.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

namespace amb::records {

// `R`: the master record, whose first field is its first name line.
template <class R> class MasterNames
{
public:
    explicit MasterNames(vb::Archive<R>& masters) : masters_(masters) {}
    // The names met last point into the masters moved: found again afresh.
    MasterNames(MasterNames&& other) : masters_(std::move(other.masters_)) {}

    // What masters.get(n)'s first name line gives, the name field alone decoded on the first
    // call for n; a document without a counterparty (n below 1) has no name and reads nothing.
    // The names met last are found again in 64 places by number, without a look among every
    // name kept: the masters keep each record where it is for the pass.
    const std::string& name(long n)
    {
        Recent& place = recent_[static_cast<std::size_t>(n) % recent_.size()];
        if (place.name == nullptr || place.number != n) {
            place.number = n;
            place.name = &(masters_(n).*nameMember);
        }
        return *place.name;
    }

    // A name that could not be read was given blank: the masters' archive Err names the file,
    // for the list to say once its pass is over.
    bool failed() const { return masters_.failed(); }

private:
    static constexpr auto nameMember = std::get<0>(R::fields).member;

    struct Recent
    {
        long number = 0;
        const std::string* name = nullptr; // none: the place is empty
    };
    vb::Masters<R, nameMember> masters_;
    std::array<Recent, 64> recent_{};
};

static_assert(std::get<0>(RecCliente::fields).member == &RecCliente::ragsoc1);
static_assert(std::get<0>(RecFornitore::fields).member == &RecFornitore::nome);

using CustomerNames = MasterNames<RecCliente>;
using SupplierNames = MasterNames<RecFornitore>;

} // namespace amb::records
