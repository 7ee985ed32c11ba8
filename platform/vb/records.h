#pragma once
// Fixed-length records: a plain struct with a field table from which one codec reads and
// writes the record's bytes.
//
//     struct RecTot {
//         int16_t count;        // 0
//         int16_t changed;      // 2
//         int16_t deleted;      // 4
//         int16_t lastNumber;   // 6
//         float serial;         // 8
//         static constexpr int length = 12;
//         static constexpr auto fields = std::tuple{
//             vb::field(&RecTot::count), vb::field(&RecTot::changed),
//             vb::field(&RecTot::deleted), vb::field(&RecTot::lastNumber),
//             vb::field(&RecTot::serial)};
//     };
//     static_assert(vb::layoutMatches<RecTot>());
//
// Fields follow each other without gaps, in table order. Kinds, chosen by the member's type:
//   int16_t, int32_t        16/32-bit little-endian integers
//   uint8_t                 one byte
//   float, double           32-bit Single and 64-bit Double, little-endian IEEE 754
//   std::array<T, N>        N consecutive fields of one of the kinds above (std::array<uint8_t, N>
//                           holds raw bytes, e.g. reserved areas, kept byte for byte)
//   vb::text(&R::m, w)      std::string (or std::array<std::string, N>): fixed text of w
//                           characters, Windows-1252 on disk and UTF-8 in memory; written
//                           padded with blanks and cut at w; read with its blanks kept
//   vb::raw(&R::m, w)       std::string of w bytes stored without conversion (padded with 0)
//
// The length check: `static_assert(vb::layoutMatches<RecTot>())` after the struct, and the
// codec itself, refuse to compile when the field table's total differs from `length`. With
// `length = 14` above, the build stops with "static assertion failed" on that line, naming
// vb::layoutMatches<RecTot>().

#include "platform/vb/codepage.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace vb {

namespace record_detail {

template <class T>
inline constexpr bool isNumber =
    std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t> || std::is_same_v<T, uint8_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, double>;

template <class T> struct ArrayOf
{
    static constexpr bool value = false;
};
template <class T, std::size_t N> struct ArrayOf<std::array<T, N>>
{
    static constexpr bool value = true;
    using Element = T;
    static constexpr int count = static_cast<int>(N);
};

template <class T> void storeNumber(char* out, T value)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, &value, sizeof(T));
    } else {
        using U = std::conditional_t<
            sizeof(T) == 1, uint8_t,
            std::conditional_t<sizeof(T) == 2, uint16_t,
                               std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
        U bits;
        std::memcpy(&bits, &value, sizeof(T));
        for (std::size_t i = 0; i < sizeof(T); ++i)
            out[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
}

template <class T> T loadNumber(const char* in)
{
    T value;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&value, in, sizeof(T));
    } else {
        using U = std::conditional_t<
            sizeof(T) == 1, uint8_t,
            std::conditional_t<sizeof(T) == 2, uint16_t,
                               std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
        U bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bits |= static_cast<U>(static_cast<U>(static_cast<unsigned char>(in[i])) << (8 * i));
        std::memcpy(&value, &bits, sizeof(T));
    }
    return value;
}

// Writes `utf8` as exactly `width` Windows-1252 bytes: cut at width, padded with `pad`.
inline void storeText(char* out, const std::string& value, int width, char pad, bool convert)
{
    const auto w = static_cast<std::size_t>(width);
    const std::size_t n = convert ? toCp1252(value, out, w) : std::min(value.size(), w);
    if (!convert)
        std::memcpy(out, value.data(), n);
    std::memset(out + n, pad, w - n);
}

// Whether `n` bytes are all below 0x80 (plain ASCII, which is its own UTF-8): eight at a time,
// the last eight read again over the ones before when `n` is not a multiple of eight; four to
// seven in two words of four.
[[gnu::always_inline]] inline bool plainAscii(const char* in, std::size_t n)
{
    std::uint64_t high = 0;
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 <= n; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, in + i, 8);
            high |= word;
        }
        std::uint64_t last;
        std::memcpy(&last, in + n - 8, 8);
        high |= last;
    } else if (n >= 4) {
        std::uint32_t first, last;
        std::memcpy(&first, in, 4);
        std::memcpy(&last, in + n - 4, 4);
        high = first | last;
    } else {
        for (std::size_t i = 0; i < n; ++i)
            high |= static_cast<unsigned char>(in[i]);
    }
    return (high & 0x8080808080808080ull) == 0;
}

// The room a std::string has of its own, without an allocation (15 bytes with GCC's library);
// taken once at start-up, as not every compiler can make a std::string in a constant.
inline const std::size_t shortRoom = std::string().capacity();

// Inlined where a field is read: the test and the copy of a text of plain ASCII take a few
// instructions and no call of their own.
[[gnu::always_inline]] inline void loadText(std::string& to, const char* in, int width,
                                            bool convert)
{
    const std::string_view bytes(in, static_cast<std::size_t>(width));
    // A text of plain ASCII, as most are, is its own UTF-8 (what fromCp1252 gives for it,
    // without the call): copied in place over the member when it already holds a text of that
    // length, as a record reused by a scan does; a short one, or one longer than the member's
    // room, made as a text of its own and moved in (a short one is copied into the member's
    // room); a longer one assigned into the room the member holds.
    if (convert && !plainAscii(in, bytes.size())) {
        fromCp1252(bytes, to);
        return;
    }
    if (to.size() == bytes.size())
        std::memcpy(to.data(), bytes.data(), bytes.size());
    else if (bytes.size() <= shortRoom || to.capacity() < bytes.size())
        to = std::string(bytes);
    else
        to.assign(bytes);
}

} // namespace record_detail

// A number, an array of numbers or raw bytes (std::array<uint8_t, N>).
template <class R, class M> struct NumberField
{
    M R::*member;

    constexpr int size() const
    {
        if constexpr (record_detail::ArrayOf<M>::value)
            return record_detail::ArrayOf<M>::count *
                   static_cast<int>(sizeof(typename record_detail::ArrayOf<M>::Element));
        else
            return static_cast<int>(sizeof(M));
    }
    // How many values the field holds: its elements when an array, else 1.
    constexpr int elements() const
    {
        if constexpr (record_detail::ArrayOf<M>::value)
            return static_cast<int>(record_detail::ArrayOf<M>::count);
        else
            return 1;
    }
    void put(const R& r, char* out) const
    {
        if constexpr (record_detail::ArrayOf<M>::value) {
            using E = typename record_detail::ArrayOf<M>::Element;
            for (const E& e : r.*member) {
                record_detail::storeNumber(out, e);
                out += sizeof(E);
            }
        } else {
            record_detail::storeNumber(out, r.*member);
        }
    }
    void get(R& r, const char* in) const { load(r.*member, in); }
    // The field's value from its bytes, into a member of its type held anywhere.
    void load(M& to, const char* in) const
    {
        if constexpr (record_detail::ArrayOf<M>::value) {
            using E = typename record_detail::ArrayOf<M>::Element;
            if constexpr (std::endian::native == std::endian::little) {
                // The elements lie in the bytes as in the array: one copy of them all.
                static_assert(sizeof(M) == sizeof(E) * static_cast<std::size_t>(
                                                           record_detail::ArrayOf<M>::count));
                std::memcpy(to.data(), in, sizeof(M));
            } else {
                for (E& e : to) {
                    e = record_detail::loadNumber<E>(in);
                    in += sizeof(E);
                }
            }
        } else {
            to = record_detail::loadNumber<M>(in);
        }
    }
};

// A fixed text, or an array of fixed texts of one width.
template <class R, class M> struct TextField
{
    M R::*member;
    int width;
    bool convert; // false: raw bytes, no code page conversion

    constexpr int size() const
    {
        if constexpr (record_detail::ArrayOf<M>::value)
            return record_detail::ArrayOf<M>::count * width;
        else
            return width;
    }
    constexpr int elements() const
    {
        if constexpr (record_detail::ArrayOf<M>::value)
            return static_cast<int>(record_detail::ArrayOf<M>::count);
        else
            return 1;
    }
    void put(const R& r, char* out) const { store(r.*member, out); }
    // A value of the member written as put() writes it.
    void store(const M& value, char* out) const
    {
        const char pad = convert ? ' ' : '\0';
        if constexpr (record_detail::ArrayOf<M>::value) {
            for (const std::string& s : value) {
                record_detail::storeText(out, s, width, pad, convert);
                out += width;
            }
        } else {
            record_detail::storeText(out, value, width, pad, convert);
        }
    }
    void get(R& r, const char* in) const { load(r.*member, in); }
    void load(M& to, const char* in) const
    {
        if constexpr (record_detail::ArrayOf<M>::value) {
            for (std::string& s : to) {
                record_detail::loadText(s, in, width, convert);
                in += width;
            }
        } else {
            record_detail::loadText(to, in, width, convert);
        }
    }
};

template <class R, class M> constexpr NumberField<R, M> field(M R::*member)
{
    if constexpr (record_detail::ArrayOf<M>::value)
        static_assert(record_detail::isNumber<typename record_detail::ArrayOf<M>::Element>,
                      "array elements must be int16_t, int32_t, uint8_t, float or double");
    else
        static_assert(record_detail::isNumber<M>,
                      "use vb::text or vb::raw for strings; numbers must be int16_t, int32_t, "
                      "uint8_t, float or double");
    return {member};
}

template <class R, class M> constexpr TextField<R, M> text(M R::*member, int width)
{
    if constexpr (record_detail::ArrayOf<M>::value)
        static_assert(std::is_same_v<typename record_detail::ArrayOf<M>::Element, std::string>);
    else
        static_assert(std::is_same_v<M, std::string>, "vb::text needs a std::string member");
    return {member, width, true};
}

template <class R> constexpr TextField<R, std::string> raw(std::string R::*member, int width)
{
    return {member, width, false};
}

// Total bytes of the field table of R.
template <class R> constexpr int recordLength()
{
    return std::apply([](const auto&... f) { return (0 + ... + f.size()); }, R::fields);
}

// Byte offset of field number `index` (0-based, in table order) of R.
template <class R, std::size_t index> constexpr int fieldOffset()
{
    return [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        return (0 + ... + std::get<I>(R::fields).size());
    }
    (std::make_index_sequence<index>{});
}

namespace record_detail {

template <class P> struct MemberOf;
template <class R, class M> struct MemberOf<M R::*>
{
    using Record = R;
    using Type = M;
};

template <class A, class B> constexpr bool sameMember(A a, B b)
{
    if constexpr (std::is_same_v<A, B>)
        return a == b;
    else
        return false;
}

// The table position of the field whose member is `member`; the table's size when none is.
template <class R, auto member> constexpr std::size_t indexOf()
{
    constexpr std::size_t count = std::tuple_size_v<std::remove_cvref_t<decltype(R::fields)>>;
    return [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        std::size_t found = count;
        ((found == count && sameMember(std::get<I>(R::fields).member, member) ? void(found = I)
                                                                              : void()),
         ...);
        return found;
    }
    (std::make_index_sequence<count>{});
}

} // namespace record_detail

// The record a member belongs to, and the member's type.
template <auto member> using RecordOf = typename record_detail::MemberOf<decltype(member)>::Record;
template <auto member> using MemberType = typename record_detail::MemberOf<decltype(member)>::Type;

// The table position of the field of `member` (`vb::fieldIndex<&RecTot::serial>()` is 4), for
// fieldOffset and decodeField; a member the field table does not name does not compile.
template <auto member> constexpr std::size_t fieldIndex()
{
    using R = RecordOf<member>;
    constexpr std::size_t index = record_detail::indexOf<R, member>();
    static_assert(index < std::tuple_size_v<std::remove_cvref_t<decltype(R::fields)>>,
                  "the member is not in its record's field table");
    return index;
}

// How many characters the text field of `member` holds (`vb::textWidth<&RecCliente::ragsoc1>()`
// is 40); a member the field table does not name, or names as no single text, does not compile.
template <auto member> constexpr int textWidth()
{
    static_assert(std::is_same_v<MemberType<member>, std::string>, "a text member is needed");
    return std::get<fieldIndex<member>()>(RecordOf<member>::fields).width;
}

// The same for a member known only when the program runs; 0 when the field table names it as
// no single text.
template <class R> int textWidth(std::string R::*member)
{
    int width = 0;
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    if constexpr (std::is_same_v<std::remove_cv_t<decltype(f.member)>,
                                                 std::string R::*>)
                        if (f.member == member)
                            width = f.width;
                }(),
                ...);
        },
        R::fields);
    return width;
}

// True when the field table adds up to the declared length.
template <class R> constexpr bool layoutMatches()
{
    return recordLength<R>() == R::length;
}

// The `R::length` bytes of a record into `bytes`, whose memory is kept from one record to the
// next.
template <class R> void encodeRecord(const R& record, std::string& bytes)
{
    static_assert(layoutMatches<R>(), "the field table does not add up to the record length");
    bytes.assign(static_cast<std::size_t>(R::length), '\0');
    char* out = bytes.data();
    std::apply([&](const auto&... f) { ((f.put(record, out), out += f.size()), ...); }, R::fields);
}

// The `R::length` bytes of a record.
template <class R> std::string encodeRecord(const R& record)
{
    std::string bytes;
    encodeRecord(record, bytes);
    return bytes;
}

// The number (0-based, in table order) of the field of R that holds `member`; the table's
// size when none does.
template <class R, class M> constexpr std::size_t fieldIndex(M R::*member)
{
    std::size_t index = 0;
    std::size_t found = std::tuple_size_v<std::remove_cv_t<decltype(R::fields)>>;
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    if constexpr (std::is_same_v<std::remove_cv_t<decltype(f.member)>, M R::*>)
                        if (f.member == member)
                            found = index;
                    ++index;
                }(),
                ...);
        },
        R::fields);
    return found;
}

// Field number `index` of R decoded from a record's bytes into `record`, its other members
// left as they are; bytes missing at the end read as zero.
template <class R, std::size_t index> void decodeFieldInto(std::string_view bytes, R& record)
{
    static_assert(index < std::tuple_size_v<std::remove_cv_t<decltype(R::fields)>>,
                  "no such field in the record's table");
    constexpr auto f = std::get<index>(R::fields);
    constexpr std::size_t offset = static_cast<std::size_t>(fieldOffset<R, index>());
    constexpr std::size_t size = static_cast<std::size_t>(f.size());
    if (bytes.size() >= offset + size) {
        f.get(record, bytes.data() + offset);
    } else {
        std::string buffer(size, '\0');
        if (bytes.size() > offset)
            buffer.replace(0, bytes.size() - offset, bytes.substr(offset));
        f.get(record, buffer.data());
    }
}

// The members named decoded from a record's bytes into `record`, its other members left as
// they are: for scans that show a few fields of many records, reusing one record.
//
//     vb::decodeMembers<RecFattura, &RecFattura::numero, &RecFattura::eliminata>(bytes, r);
template <class R, auto... members> void decodeMembers(std::string_view bytes, R& record)
{
    (decodeFieldInto<R, fieldIndex<R>(members)>(bytes, record), ...);
}

// The members named written into a record's bytes (zeros added first when they are short of a
// record), the other bytes left as they are: for a scan that changes a few fields of the records
// it reads.
template <class R, auto... members> void encodeMembers(const R& record, std::string& bytes)
{
    static_assert(layoutMatches<R>(), "the field table does not add up to the record length");
    if (bytes.size() < static_cast<std::size_t>(R::length))
        bytes.resize(static_cast<std::size_t>(R::length), '\0');
    (
        [&] {
            constexpr std::size_t index = fieldIndex<R>(members);
            static_assert(index < std::tuple_size_v<std::remove_cv_t<decltype(R::fields)>>,
                          "no such field in the record's table");
            std::get<index>(R::fields).put(record, bytes.data() + fieldOffset<R, index>());
        }(),
        ...);
}

// Field number `index` of R (0-based, in table order) decoded from a record's bytes, the other
// fields left alone: what decodeRecord<R>(bytes) would give for that member.
template <class R, std::size_t index> auto decodeField(std::string_view bytes)
{
    R record{};
    decodeFieldInto<R, index>(bytes, record);
    return std::move(record.*(std::get<index>(R::fields).member));
}

// A whole record's bytes (at least R::length of them) decoded over `record`: every member set
// from them, as decodeRecord gives it, the room of the texts it held reused (a record read
// again into the same place takes no fresh memory for its texts).
template <class R> void decodeRecordOver(std::string_view bytes, R& record)
{
    static_assert(layoutMatches<R>(), "the field table does not add up to the record length");
    const char* in = bytes.data();
    std::apply([&](const auto&... f) { ((f.get(record, in), in += f.size()), ...); }, R::fields);
}

// Decodes a record from its bytes; bytes missing at the end read as zero.
template <class R> R decodeRecord(std::string_view bytes)
{
    R record{};
    if (bytes.size() >= static_cast<std::size_t>(R::length)) {
        decodeRecordOver(bytes, record); // whole records, the usual case, are read where they are
        return record;
    }
    std::string buffer(bytes);
    buffer.resize(static_cast<std::size_t>(R::length), '\0');
    decodeRecordOver(buffer, record);
    return record;
}

} // namespace vb
