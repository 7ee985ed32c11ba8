/*
 * Builds BMP, TGA and GIF files in memory as strings, with header fields taken unchecked from the
 * caller so that tests can form unusual variants. The little-endian appenders and the byte-list
 * helper are the base of the file builders. BMP and TGA pixel data are passed in already coded and
 * padded, while GIF frames carry plain indexes that are LZW coded and cut into blocks here.
 */
#pragma once
// Small image files assembled byte by byte, for the cases ImageMagick does not write.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace imgtest {

inline void le16(std::string& s, unsigned v) {
    s.push_back(static_cast<char>(v & 255));
    s.push_back(static_cast<char>((v >> 8) & 255));
}
inline void le32(std::string& s, std::uint32_t v) {
    le16(s, v & 0xFFFF);
    le16(s, v >> 16);
}
inline std::string bytesOf(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

// A BMP with the 40-byte header; `colours` are (r, g, b) table entries.
inline std::string bmpFile(int width, int height, int bits, int compression,
                           const std::vector<std::array<int, 3>>& colours, const std::string& pixels) {
    std::string s = "BM";
    // 14 bytes of file header and 40 of info header, then 4 bytes for each colour: 16 colours put
    // the pixels at 118.
    std::uint32_t offset = 54 + 4 * static_cast<std::uint32_t>(colours.size());
    le32(s, offset + static_cast<std::uint32_t>(pixels.size()));
    le32(s, 0);
    le32(s, offset);
    le32(s, 40);
    le32(s, static_cast<std::uint32_t>(width));
    // A negative height wraps to two's complement, so -2 is stored as FE FF FF FF and marks
    // top-down rows.
    le32(s, static_cast<std::uint32_t>(height));
    le16(s, 1);
    le16(s, static_cast<unsigned>(bits));
    le32(s, static_cast<std::uint32_t>(compression));
    le32(s, static_cast<std::uint32_t>(pixels.size()));
    le32(s, 2835);
    le32(s, 2835);
    le32(s, static_cast<std::uint32_t>(colours.size()));
    le32(s, 0);
    for (const auto& c : colours) s += bytesOf({c[2], c[1], c[0], 0});
    return s + pixels;
}

// A TGA file: header, then `pixels` as stored.
inline std::string tgaFile(int type, int width, int height, int depth, int descriptor,
                           const std::string& pixels) {
    // No ID field and no colour map, so the pixels directly follow the 18-byte header.
    std::string s = bytesOf({0, 0, type, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    le16(s, static_cast<unsigned>(width));
    le16(s, static_cast<unsigned>(height));
    s += bytesOf({depth, descriptor});
    return s + pixels;
}

struct GifFrame {
    int left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    // -1 leaves out the control block; 0 or more is the transparent index.
    int transparent = -1;
    std::vector<int> pixels;   // indexes in stream order
};

// LZW data that keep the code width constant: a clear code before every two codes, which
// is valid for any decoder (minimum code size 2, so pixel indexes 0-3).
inline std::string lzwPlain(const std::vector<int>& pixels) {
    std::string out;
    std::uint32_t acc = 0;
    int bits = 0;
    // Codes fill each byte from the low bit up: pixel 3 alone gives codes 4, 3, 5, which pack to
    // 15Ch and come out as 5C 01.
    auto code = [&](unsigned c) {
        acc |= c << bits;
        bits += 3;
        while (bits >= 8) {
            out.push_back(static_cast<char>(acc & 255));
            acc >>= 8;
            bits -= 8;
        }
    };
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // The first code after a clear adds no table entry and the second adds only entry 6, so
        // codes stay 3 bits wide.
        if (i % 2 == 0) code(4);
        code(static_cast<unsigned>(pixels[i]) & 3);
    }
    code(5);
    if (bits > 0) out.push_back(static_cast<char>(acc & 255));
    return out;
}

inline std::string gifFile(int screenW, int screenH, int tableBits, int background,
                           const std::vector<GifFrame>& frames) {
    std::string s = "GIF89a";
    le16(s, static_cast<unsigned>(screenW));
    le16(s, static_cast<unsigned>(screenH));
    s += bytesOf({0x80 | (tableBits - 1), background, 0});
    // Entry i is (10i, 20i, 30i) mod 256.
    for (int i = 0; i < (1 << tableBits); ++i) s += bytesOf({i * 10 % 256, i * 20 % 256, i * 30 % 256});
    for (const auto& f : frames) {
        if (f.transparent >= 0) s += bytesOf({0x21, 0xF9, 4, 1, 0, 0, f.transparent, 0});
        s.push_back(0x2C);
        le16(s, static_cast<unsigned>(f.left));
        le16(s, static_cast<unsigned>(f.top));
        le16(s, static_cast<unsigned>(f.width));
        le16(s, static_cast<unsigned>(f.height));
        s.push_back(static_cast<char>(f.interlaced ? 0x40 : 0));
        s.push_back(2);
        std::string data = lzwPlain(f.pixels);
        // A block's length is a single byte, so 600 bytes go out as 255, 255 and 90; the zero byte
        // after the loop ends the chain.
        for (std::size_t at = 0; at < data.size(); at += 255) {
            std::string block = data.substr(at, 255);
            s.push_back(static_cast<char>(block.size()));
            s += block;
        }
        s.push_back(0);
    }
    s.push_back(0x3B);
    return s;
}

}  // namespace imgtest
