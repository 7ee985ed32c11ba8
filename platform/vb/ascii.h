#pragma once
// Whether a text is plain ASCII: every byte below 0x80. Such a text is the same bytes in UTF-8
// and in Windows-1252, and each byte is one character, so it can be cut and compared by bytes.

#include <string_view>

namespace vb {

bool isAscii(std::string_view text);

// A plain ASCII character in capitals, as ucase gives it: only the letters a .. z change.
constexpr char upperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

} // namespace vb
