#pragma once
// The stream encoders of the writer (run-length, LZW, ASCII85, ASCIIHex) and the matching
// decoders that reading existing PDF files needs. Each encoder produces exactly what the PDF
// filter of the same name decodes; decoders return false on malformed data, never read past
// their input, and stop at `maxOutput` bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace pdf {

inline constexpr size_t kDecodeDefaultLimit = size_t{256} << 20;

// zzToRunLength: runs of 2-128 equal bytes as (257 - count, byte), literal runs of 1-128
// bytes as (count - 1, bytes), then the end byte 128.
std::string runLengthEncode(std::string_view data);
bool runLengthDecode(std::string_view in, std::string& out, size_t maxOutput = kDecodeDefaultLimit);

// zzToLZW: codes from 9 bits up, the clear code first, early change by one code; the table
// starts again when the last code made reaches 511, 1023, 2047 or 4095 for quality 0 to 3.
std::string lzwEncode(std::string_view data, int quality);
// `earlyChange` is the filter's /EarlyChange (1 by default, 0 widens the codes one code later).
bool lzwDecode(std::string_view in, std::string& out, int earlyChange = 1,
               size_t maxOutput = kDecodeDefaultLimit);

// zzToASCII85: groups of four bytes as five characters from "!" to "u", "z" for four zero
// bytes, a short last group as its first k + 1 characters, then "~>".
std::string ascii85Encode(std::string_view data);
bool ascii85Decode(std::string_view in, std::string& out);

// zzToASCIIHex: two upper-case hexadecimal digits per byte, no separators, no end marker.
std::string asciiHexEncode(std::string_view data);
// Reads digits up to ">" (or the end), skipping white space; an odd last digit counts as
// followed by 0.
bool asciiHexDecode(std::string_view in, std::string& out);

} // namespace pdf
