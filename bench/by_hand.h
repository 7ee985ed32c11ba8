#pragma once
// What the floors read by hand from a record's stored bytes: a number at its offset, the digits
// of a stored date or month, the leading number of a short text, a text without its blanks.

#include <cstddef>
#include <cstring>
#include <string_view>

namespace bench {

// A number stored at `at`; 0 where the bytes end before it.
template <class T> T numberAt(std::string_view bytes, size_t at)
{
    T v{};
    if (at + sizeof(T) <= bytes.size())
        std::memcpy(&v, bytes.data() + at, sizeof(T));
    return v;
}

// The leading digits of `count` characters at `at` as a number (a stored date or month).
inline int digitsAt(std::string_view bytes, size_t at, size_t count)
{
    int v = 0;
    for (size_t i = at; i < at + count && i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9';
         ++i)
        v = v * 10 + (bytes[i] - '0');
    return v;
}

// The whole leading number of a text after its leading blanks (a stored flag, code or count);
// 0 for none.
inline long leadingNumber(std::string_view t)
{
    size_t i = t.find_first_not_of(' ');
    long v = 0;
    for (; i != std::string_view::npos && i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
        v = v * 10 + (t[i] - '0');
    return v;
}

// A text without its outer blanks.
inline std::string_view trimmedView(std::string_view t)
{
    const size_t a = t.find_first_not_of(' ');
    return a == std::string_view::npos ? std::string_view()
                                       : t.substr(a, t.find_last_not_of(' ') - a + 1);
}

} // namespace bench
