#pragma once
// Whether a text is plain ASCII: every byte below 0x80. Such a text is the same bytes in UTF-8
// and in Windows-1252, and each byte is one character, so it can be cut and compared by bytes.

#include <string_view>

namespace vb {

bool isAscii(std::string_view text);

} // namespace vb
