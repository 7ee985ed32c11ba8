#pragma once
// A text member of a record's bytes written into a text kept from one record to the next (its
// room kept), as RecordBytes::get gives it: for a pass that copies the text on into a cell,
// without making a new text for each record.
//
//     std::string descrizione;                  // kept for the pass
//     vb::scan(mag, 1, count, [&](long n, vb::RecordBytes<RecMovMag> m) {
//         vb::textInto<&RecMovMag::descrizione>(m, descrizione);
//         grid.setTextMatrix(n, 4, descrizione);   // copied into the cell's own room
//     });

#include "platform/vb/scan.h"

#include <string>
#include <type_traits>

namespace vb {

// A text member, or an array of texts (each kept text written in turn).
template <class M> constexpr bool isTextMember()
{
    if constexpr (record_detail::ArrayOf<M>::value)
        return std::is_same_v<typename record_detail::ArrayOf<M>::Element, std::string>;
    else
        return std::is_same_v<M, std::string>;
}

template <auto member, class R> void textInto(RecordBytes<R> record, MemberType<member>& out)
{
    static_assert(isTextMember<MemberType<member>>(), "a text member");
    constexpr std::size_t index = fieldIndex<member>();
    constexpr auto f = std::get<index>(R::fields);
    constexpr auto offset = static_cast<std::size_t>(fieldOffset<R, index>());
    constexpr auto size = static_cast<std::size_t>(f.size());
    if (record.bytes().size() >= offset + size)
        f.load(out, record.bytes().data() + offset);
    else
        out = record.template get<member>(); // no record, or one cut short by the file's end
}

} // namespace vb
