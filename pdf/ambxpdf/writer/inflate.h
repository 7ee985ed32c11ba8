#pragma once
// Inflate decoder for Flate streams: stored, fixed and dynamic Huffman blocks. Bad input ends
// with false, never with a read past the input or an output beyond the limit.

#include <cstddef>
#include <string>
#include <string_view>

namespace pdf {

// The most bytes an inflate call produces unless the caller gives another limit.
inline constexpr size_t kInflateDefaultLimit = size_t{256} << 20;

// zzInflate: decodes raw Deflate blocks (no zlib header) into `out` up to the final block;
// bytes after it are ignored. `longLengths` turns on the 64 KB-window variant (length symbol
// 285 with 16 extra bits, distance codes 30 and 31). On failure `out` holds the bytes decoded
// before the fault and the result is false.
bool inflateRaw(std::string_view in, std::string& out, size_t maxOutput = kInflateDefaultLimit,
                bool longLengths = false);

// Decodes a zlib stream: checks the two header bytes (method 8, no preset dictionary,
// check bits), inflates, and verifies the Adler-32 trailer when its four bytes are present;
// a stream that ends right after its final block (without trailer) is accepted.
bool inflateZlib(std::string_view in, std::string& out, size_t maxOutput = kInflateDefaultLimit);

} // namespace pdf
