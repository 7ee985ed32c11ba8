#pragma once
// Conversion between the UTF-8 text the programs hold in memory and the Windows-1252 bytes
// of every file the suite reads or writes.

#include <cstddef>
#include <string>
#include <string_view>

namespace vb {

// Decodes Windows-1252 bytes into UTF-8. Every byte maps to one character; the five bytes
// that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls
// of the same value, so that decoding and encoding again gives the same bytes.
std::string fromCp1252(std::string_view bytes);

// fromCp1252 into `out`, whose contents it replaces (its room is kept).
void fromCp1252(std::string_view bytes, std::string& out);

// Encodes UTF-8 text as Windows-1252, one byte per character. A character that has no
// Windows-1252 byte, and a malformed UTF-8 sequence, is written as "?".
std::string toCp1252(std::string_view utf8);

// toCp1252 appended to `out`, converted in place at its end without a string of its own.
void appendCp1252(std::string_view utf8, std::string& out);

// toCp1252 straight into `out`, stopping after `width` bytes; returns the bytes written.
size_t toCp1252(std::string_view utf8, char* out, size_t width);

// Decodes the next code point of `s` starting at `pos` and advances `pos`. A malformed
// sequence yields U+FFFD and advances by one byte.
char32_t nextCodePoint(std::string_view s, size_t& pos);

// Appends the UTF-8 form of `cp` to `out`.
void appendUtf8(std::string& out, char32_t cp);

// Windows-1252 byte of `cp`, or -1 when it has none.
int cp1252Byte(char32_t cp);

// Code point of a Windows-1252 byte.
char32_t cp1252CodePoint(unsigned char byte);

}  // namespace vb
