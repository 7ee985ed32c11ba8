#pragma once
// A number member read from a record's bytes at its declared offset, or written there, with no
// record made: for scans that keep a few numbers of many records. Bytes missing at the end read
// as zero; `out` holds a whole record.
//
//     const double stock = vb::numberAt<&RecArticolo::disponibile>(bytes);
//     vb::putNumberAt<&RecArticolo::disponibile>(out, stock + 1);

#include "platform/vb/records.h"

#include <cstring>
#include <string_view>

namespace vb {

template <auto member> constexpr std::size_t memberOffset()
{
    return static_cast<std::size_t>(fieldOffset<RecordOf<member>, fieldIndex<member>()>());
}

template <auto member> MemberType<member> numberAt(std::string_view bytes)
{
    using T = MemberType<member>;
    static_assert(record_detail::isNumber<T>, "numberAt reads number members");
    constexpr std::size_t at = memberOffset<member>();
    if (bytes.size() >= at + sizeof(T))
        return record_detail::loadNumber<T>(bytes.data() + at);
    char buffer[sizeof(T)] = {};
    if (bytes.size() > at)
        std::memcpy(buffer, bytes.data() + at, bytes.size() - at);
    return record_detail::loadNumber<T>(buffer);
}

template <auto member> void putNumberAt(char* out, MemberType<member> value)
{
    static_assert(record_detail::isNumber<MemberType<member>>, "putNumberAt writes number members");
    record_detail::storeNumber(out + memberOffset<member>(), value);
}

} // namespace vb
