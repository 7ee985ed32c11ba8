#pragma once
// Little-endian bytes and padded texts written by hand, for byte-exact checks of stored
// records that must not lean on the record encoder they check.
//
//     EXPECT_EQ(bytes, ambtest::i16(1) + ambtest::pad("Vite", 15) + ambtest::f64(2.5));

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

namespace ambtest {

inline std::string littleEndian(uint64_t value, int width)
{
    std::string out;
    for (int i = 0; i < width; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
    return out;
}
inline std::string i16(int16_t v)
{
    return littleEndian(static_cast<uint16_t>(v), 2);
}
inline std::string f32(float v)
{
    return littleEndian(std::bit_cast<uint32_t>(v), 4);
}
inline std::string f64(double v)
{
    return littleEndian(std::bit_cast<uint64_t>(v), 8);
}
// `s` cut or blank-padded to `width` characters.
inline std::string pad(std::string s, size_t width)
{
    s.resize(width, ' ');
    return s;
}

// `s` written `times` times over.
inline std::string repeat(const std::string& s, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += s;
    return out;
}
// Where two byte strings first differ, with what follows in the first (zero bytes as '0',
// blanks as '_'), for a failure message.
inline std::string firstDifference(const std::string& a, const std::string& b)
{
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    std::string tail;
    for (size_t k = i; k < a.size() && k < i + 80; ++k)
        tail += a[k] == '\0' ? '0' : a[k] == ' ' ? '_' : '?';
    return "first difference at offset " + std::to_string(i) + ": " + tail;
}

} // namespace ambtest
