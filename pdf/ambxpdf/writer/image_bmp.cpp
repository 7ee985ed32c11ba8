// Windows bitmap reader: indexed pictures keep their colour table as palette, deeper ones
// become 8-bit RGB. Rows are handed on bottom row first, as the file stores them.

#include "pdf/ambxpdf/writer/colour.h"
#include "pdf/ambxpdf/writer/image_bytes.h"
#include "pdf/ambxpdf/writer/image_decoded.h"

#include <cstdlib>
#include <vector>

namespace pdf {
namespace {

// Values of the header's compression field that the reader accepts; a number outside this list is
// refused.
constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;

// One colour's place in a deep pixel: its mask, the position of the mask's lowest set bit, and the
// length of the run of ones from there. Mask 0x03E0 gives shift 5 and bits 5.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
};

Channel channelOf(std::uint32_t mask) {
    Channel c;
    c.mask = mask;
    // An empty mask has no set bit to stop the first loop, so it leaves here with bits 0, which
    // channelByte turns into 0.
    if (mask == 0) return c;
    while (((mask >> c.shift) & 1) == 0) ++c.shift;
    while (c.shift + c.bits < 32 && ((mask >> (c.shift + c.bits)) & 1)) ++c.bits;
    return c;
}

// A channel value brought to 8 bits: fewer bits are shifted up (5 bits become 0-248),
// more bits are shifted down.
unsigned channelByte(const Channel& c, std::uint32_t pixel) {
    if (c.bits == 0) return 0;
    std::uint32_t v = (pixel & c.mask) >> c.shift;
    if (c.bits >= 8) return v >> (c.bits - 8);
    return (v << (8 - c.bits)) & 255;
}

// Run-length decoding into one index per pixel; row 0 of `pixels` is the first stored row.
bool decodeRle(ByteReader& r, std::size_t pos, bool fourBit, int width, int height,
               std::vector<unsigned char>& pixels, std::string& error) {
    // Pixels the data skip, by a delta or an early end of line or bitmap, keep index 0.
    pixels.assign(static_cast<std::size_t>(width) * height, 0);
    long x = 0, y = 0;
    // Drops a pixel outside the picture but still moves x, so a delta or an absolute run past the
    // right edge writes nothing and the stream stays in step.
    auto put = [&](unsigned value) {
        if (x >= 0 && x < width && y >= 0 && y < height)
            pixels[static_cast<std::size_t>(y) * width + x] = static_cast<unsigned char>(value);
        ++x;
    };
    for (;;) {
        if (y >= height) return true;   // every row decoded, end marker or not
        if (!r.has(pos, 2)) {
            if (y == height - 1 && x >= width) return true;   // last row full, no end marker
            error = "Input past end of file: run-length data end before the picture";
            return false;
        }
        unsigned n = r.u8(pos), v = r.u8(pos + 1);
        pos += 2;
        if (n > 0) {
            // In 4-bit data the two halves of v alternate, high half first: n = 5 and v = 0x3A
            // give 3, 10, 3, 10, 3. A run stops at the right edge, and only an end-of-line code or
            // a delta changes the row.
            for (unsigned i = 0; i < n && x < width; ++i)
                put(fourBit ? ((i & 1) ? v & 15 : v >> 4) : v);
            continue;
        }
        if (v == 0) {   // end of line
            x = 0;
            ++y;
        } else if (v == 1) {   // end of bitmap
            return true;
        } else if (v == 2) {   // delta: move right and up
            if (!r.has(pos, 2)) {
                error = "Input past end of file: run-length delta cut off";
                return false;
            }
            // The two bytes are unsigned, so a delta can only go right and up in stored order; y
            // past the last row ends the decoding at the top of the loop.
            x += r.u8(pos);
            y += r.u8(pos + 1);
            pos += 2;
        } else {   // absolute run of v pixels, padded to a 16-bit boundary
            // Five 4-bit pixels take 3 bytes and are followed by 1 of padding, so pos moves by 4.
            // Only the 3 pixel bytes must exist: if the padding is missing, pos lands past the end
            // and the next has() reports it.
            std::size_t count = fourBit ? (v + 1) / 2 : v;
            if (!r.has(pos, count)) {
                error = "Input past end of file: run-length pixels cut off";
                return false;
            }
            for (unsigned i = 0; i < v; ++i) {
                unsigned b = r.u8(pos + (fourBit ? i / 2 : i));
                put(fourBit ? ((i & 1) ? b & 15 : b >> 4) : b);
            }
            pos += count + (count & 1);
        }
    }
}

}  // namespace

// Works in the order header, limits, channel masks, palette, pixel rows, and builds everything in
// a local picture. The caller's image is assigned only just before returning true, so a failure
// leaves it as it was.
bool readBmp(std::string_view bytes, DecodedImage& image, std::string& error,
             std::string_view colourMask) {
    ByteReader r(bytes);
    if (bytes.substr(0, 2) != "BM") {
        error = "Invalid file format: not a BMP file";
        return false;
    }
    std::uint32_t dataOffset = r.u32le(10);
    std::uint32_t headerSize = r.u32le(14);
    long width = 0, height = 0;
    unsigned bits = 0;
    std::uint32_t compression = kRgb, coloursUsed = 0;
    std::size_t paletteEntry = 4;
    if (headerSize == 12) {   // the older core header: 16-bit sizes, 3-byte colours
        width = r.u16le(18);
        height = static_cast<std::int16_t>(r.u16le(20));
        bits = r.u16le(24);
        paletteEntry = 3;
    } else if (headerSize >= 40) {
        width = r.s32le(18);
        height = r.s32le(22);
        bits = r.u16le(28);
        compression = r.u32le(30);
        coloursUsed = r.u32le(46);
    } else {
        error = "Invalid file format: unknown BMP header size";
        return false;
    }
    // One check covers the header reads above. A file that ends before offset 18 yields a header
    // size of 0 and has already been refused as an unknown header.
    if (r.overrun()) {
        error = "Input past end of file: BMP header cut off";
        return false;
    }
    // A negative height marks rows stored from the top down. It is made positive before the range
    // check, and outRowFor later restores the bottom-first order.
    bool topDown = height < 0;
    if (topDown) height = -height;
    // The product is formed in 64 bits, and the later size calculations rely on these bounds.
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535 ||
        static_cast<std::int64_t>(width) * height > kMaxImagePixels) {
        error = "Invalid file format: BMP picture size out of range";
        return false;
    }
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 24 &&
        bits != 32) {
        error = "Invalid file format: BMP bit count not supported";
        return false;
    }
    bool rle = compression == kRle8 || compression == kRle4;
    bool fields = compression == kBitFields || compression == kAlphaBitFields;
    // Each run-length form goes with a single depth and bit fields go with 16 or 32 bits only.
    // Run-length data are accepted only bottom-up, so a new combination must be allowed here
    // before the code below can meet it.
    if ((compression == kRle8 && bits != 8) || (compression == kRle4 && bits != 4) ||
        (fields && bits != 16 && bits != 32) || (!rle && !fields && compression != kRgb) ||
        (rle && topDown)) {
        error = "Invalid file format: BMP compression not supported";
        return false;
    }

    // Channel masks of the deep pictures: in the header for the longer headers, behind the
    // 40-byte header otherwise.
    std::size_t paletteStart = 14 + static_cast<std::size_t>(headerSize);
    Channel red, green, blue;
    if (fields) {
        red = channelOf(r.u32le(54));
        green = channelOf(r.u32le(58));
        blue = channelOf(r.u32le(62));
        if (headerSize == 40) paletteStart += compression == kAlphaBitFields ? 16 : 12;
    } else if (bits == 16) {
        // Without masks in the file a 16-bit pixel holds 5 bits per colour: 0x7C00 gives shift 10
        // and bits 5, so a full red of 31 becomes 248.
        red = channelOf(0x7C00);
        green = channelOf(0x03E0);
        blue = channelOf(0x001F);
    } else {
        red = channelOf(0xFF0000);
        green = channelOf(0x00FF00);
        blue = channelOf(0x0000FF);
    }

    int maskR = 0, maskG = 0, maskB = 0;
    bool masked = !colourMask.empty();
    if (masked) {
        std::string c = parseColour(colourMask).colour;
        std::string ops;
        auto hex = [&](std::size_t at) {
            return static_cast<int>(std::strtol(c.substr(at, 2).c_str(), nullptr, 16));
        };
        // Only a seven-character "#" colour that converts cleanly is split into its three bytes;
        // the operand text in ops is not used further.
        if (c.size() == 7 && c[0] == '#' && hexColourOperands(c, ops)) {
            maskR = hex(1);
            maskG = hex(3);
            maskB = hex(5);
        }
    }

    DecodedImage out;
    out.format = ImageFormat::Bmp;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.bottomRowFirst = true;

    if (bits <= 8) {
        std::size_t tableSize = std::size_t{1} << bits;
        // A used-colour count of 0, or one not below the table size, means a full table. With 4
        // bits and 10 used colours, 10 entries are read and the other 6 stay black in the 16-entry
        // palette.
        std::size_t entries = coloursUsed > 0 && coloursUsed < tableSize ? coloursUsed : tableSize;
        out.colourSpace = DecodedImage::Indexed;
        out.bitsPerComponent = static_cast<int>(bits);
        out.palette.assign(tableSize * 3, '\0');
        if (!r.has(paletteStart, entries * paletteEntry)) {
            error = "Input past end of file: BMP colour table cut off";
            return false;
        }
        for (std::size_t i = 0; i < entries; ++i) {
            std::size_t at = paletteStart + i * paletteEntry;
            // Entries are stored blue, green, red and turned round for the palette. A fourth byte,
            // where there is one, is stepped over by paletteEntry.
            unsigned b = r.u8(at), g = r.u8(at + 1), rd = r.u8(at + 2);
            out.palette[3 * i] = static_cast<char>(rd);
            out.palette[3 * i + 1] = static_cast<char>(g);
            out.palette[3 * i + 2] = static_cast<char>(b);
            // The mask of an indexed picture names an index, not a colour: a match at entry 5
            // gives "5 5 ". If several entries have the colour, the last one wins.
            if (masked && static_cast<int>(rd) == maskR && static_cast<int>(g) == maskG &&
                static_cast<int>(b) == maskB)
                out.mask = std::to_string(i) + " " + std::to_string(i) + " ";
        }
    } else {
        out.colourSpace = DecodedImage::RGB;
        out.bitsPerComponent = 8;
        if (masked) {
            // An RGB mask needs a low and a high value per component, so each value is written
            // twice: 255, 0, 128 becomes "255 255 0 0 128 128 ".
            for (int v : {maskR, maskG, maskB})
                out.mask += std::to_string(v) + " " + std::to_string(v) + " ";
        }
    }

    const std::size_t w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    const std::size_t outRow = out.rowBytes();
    // Stored rows are padded to 4 bytes: 3 pixels of 24 bits need 9 bytes and have a stride of 12.
    // For indexed pictures this unpadded size equals outRow.
    const std::size_t storedSamples = (w * bits + 7) / 8;
    const std::size_t stride = (storedSamples + 3) / 4 * 4;
    // The last row may lack its padding; every row must hold its pixels. Checked before
    // the picture is allocated, so that a forged size costs nothing.
    if (!rle && (dataOffset > bytes.size() || (h - 1) * stride + storedSamples > bytes.size() - dataOffset)) {
        error = "Input past end of file: BMP pixel data cut off";
        return false;
    }
    out.data.assign(outRow * h, '\0');
    // Maps a stored row to its output row: in a top-down picture of 3 rows, stored row 0 goes to
    // output row 2.
    auto outRowFor = [&](std::size_t stored) { return topDown ? h - 1 - stored : stored; };

    if (rle) {
        std::vector<unsigned char> pixels;
        if (!decodeRle(r, dataOffset, compression == kRle4, out.width, out.height, pixels, error))
            return false;
        for (std::size_t y = 0; y < h; ++y) {
            char* row = &out.data[outRowFor(y) * outRow];
            for (std::size_t x = 0; x < w; ++x) {
                unsigned v = pixels[y * w + x];
                if (bits == 8) {
                    row[x] = static_cast<char>(v);
                } else {
                    unsigned char& b = reinterpret_cast<unsigned char&>(row[x / 2]);
                    // Two pixels share a byte, the even one in the high half. OR is enough because
                    // out.data starts as zeros.
                    b = static_cast<unsigned char>(b | ((x & 1) ? v & 15 : (v & 15) << 4));
                }
            }
        }
        image = std::move(out);
        return true;
    }

    for (std::size_t y = 0; y < h; ++y) {
        std::size_t src = dataOffset + y * stride;
        char* row = &out.data[outRowFor(y) * outRow];
        if (bits <= 8) {
            // Indexed pixels are already packed as the output wants them, so the row is copied
            // without its padding.
            for (std::size_t i = 0; i < storedSamples; ++i) row[i] = bytes[src + i];
            continue;
        }
        const std::size_t bpp = bits / 8;
        for (std::size_t x = 0; x < w; ++x) {
            std::size_t at = src + x * bpp;
            // The 24-bit bytes are joined low byte first, which puts red, the third byte, under
            // mask 0xFF0000.
            std::uint32_t pixel = bits == 16   ? r.u16le(at)
                                  : bits == 24 ? r.u8(at) | r.u8(at + 1) << 8 | r.u8(at + 2) << 16
                                               : r.u32le(at);
            row[3 * x] = static_cast<char>(channelByte(red, pixel));
            row[3 * x + 1] = static_cast<char>(channelByte(green, pixel));
            row[3 * x + 2] = static_cast<char>(channelByte(blue, pixel));
        }
    }
    image = std::move(out);
    return true;
}

}  // namespace pdf
