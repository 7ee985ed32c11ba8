#pragma once
// Character-counted helpers for the UTF-8 texts the controls hold.

#include "platform/vb/byte_order.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace forms::detail {

// Number of characters.
int charCount(std::string_view s);
// Byte offset of character `index` (the size of the text past the end).
size_t byteOffset(std::string_view s, int index);
// Characters [start, start + count).
std::string charSlice(std::string_view s, int start, int count);
// Upper case of the Latin letters (ASCII and the accented letters of Windows-1252).
std::string upperCase(std::string_view s);
// upperCase appended to `out`.
void appendUpperCase(std::string& out, std::string_view s);
// Compares without regard to case: < 0, 0, > 0.
int compareNoCase(std::string_view a, std::string_view b);
// The places of `texts` in the order of compareNoCase, equal texts in the order given (the
// order of a stable sort), at a cost per text that grows with the bytes texts share, not with
// their count.
std::vector<size_t> orderNoCase(std::span<const std::string> texts);
// The leading number of a text (blanks, sign, digits, point, exponent); `found` tells
// whether it had digits.
double leadingNumber(std::string_view s, bool* found = nullptr);

// The radix order by bytes, for the texts of the controls.
using vb::orderByBytes;

} // namespace forms::detail
