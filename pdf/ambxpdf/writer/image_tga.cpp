// TGA reader: true-colour, grey and colour-mapped pictures, uncompressed or run-length,
// any origin corner; handed on bottom row first.

#include "pdf/ambxpdf/writer/image_bytes.h"
#include "pdf/ambxpdf/writer/image_decoded.h"

#include <array>

namespace pdf {

// Checks the whole header before any pixel is decoded, then decodes in stored order and turns the
// rows afterwards. The result is built in a local and moved into image at the very end, so a false
// return leaves the caller's picture as it was.
bool readTga(std::string_view bytes, DecodedImage& image, std::string& error) {
    ByteReader r(bytes);
    if (bytes.size() < 18) {
        error = "Input past end of file: TGA header cut off";
        return false;
    }
    const unsigned idLength = r.u8(0), mapType = r.u8(1), type = r.u8(2);
    const unsigned mapFirst = r.u16le(3), mapLength = r.u16le(5), mapEntryBits = r.u8(7);
    const int width = static_cast<int>(r.u16le(12)), height = static_cast<int>(r.u16le(14));
    const unsigned depth = r.u8(16), descriptor = r.u8(17);
    // Run-length types are the plain ones plus 8, so type 10 becomes base 2 and shares its pixel
    // decoding with type 2. Type 8 stays 8 and is refused below.
    const bool rle = type >= 9;
    const unsigned base = rle ? type - 8 : type;   // 1 colour-mapped, 2 true colour, 3 grey
    if (mapType > 1 || (base != 1 && base != 2 && base != 3) || (rle && type > 11)) {
        error = "Invalid file format: TGA image type " + std::to_string(type) + " not supported";
        return false;
    }
    const bool validDepth = base == 2   ? depth == 15 || depth == 16 || depth == 24 || depth == 32
                            : base == 3 ? depth == 8 || depth == 16
                                        : depth == 8 || depth == 16;
    // The entry size matters only for colour-mapped pictures; a map attached to another kind is
    // skipped without being decoded.
    const bool validMap = base != 1 || (mapType == 1 && (mapEntryBits == 15 || mapEntryBits == 16 ||
                                                         mapEntryBits == 24 || mapEntryBits == 32));
    if (!validDepth || !validMap) {
        error = "Invalid file format: TGA pixel depth not supported";
        return false;
    }
    // The product is formed in 64 bits, as two 16-bit sizes can exceed the range of int. The limit
    // also bounds the sample buffer allocated further down.
    if (width <= 0 || height <= 0 ||
        static_cast<std::int64_t>(width) * height > kMaxImagePixels) {
        error = "Invalid file format: TGA picture size out of range";
        return false;
    }
    std::size_t pos = 18 + idLength;
    // Rounds up to whole bytes: 15-bit entries take 2 bytes, 24-bit entries 3.
    const std::size_t mapBytes = (mapEntryBits + 7) / 8;
    const std::size_t mapStart = pos;
    // Pixel data start after the map, whether or not the picture uses it; mapStart keeps the place
    // where the entries begin.
    if (mapType == 1) pos += static_cast<std::size_t>(mapLength) * mapBytes;

    const std::size_t pixelBytes = (depth + 7) / 8;
    const bool grey = base == 3;
    const std::size_t components = grey ? 1 : 3;
    std::string lastClear;   // colour of the last pixel with alpha 0

    // One colour from `bits` bits at `at`: blue, green, red (and alpha) as stored.
    auto colourAt = [&](std::size_t at, unsigned bits, std::array<unsigned char, 3>& rgb) {
        // Five bits per channel, red highest, are scaled by 8: 0x7C00 gives red 31 << 3 = 248,
        // green 0 and blue 0. The top bit is not looked at, so 15 and 16 bits decode alike.
        if (bits == 15 || bits == 16) {
            unsigned v = r.u16le(at);
            rgb = {static_cast<unsigned char>(((v >> 10) & 31) << 3),
                   static_cast<unsigned char>(((v >> 5) & 31) << 3),
                   static_cast<unsigned char>((v & 31) << 3)};
            return;
        }
        rgb = {static_cast<unsigned char>(r.u8(at + 2)), static_cast<unsigned char>(r.u8(at + 1)),
               static_cast<unsigned char>(r.u8(at))};
        // Each component is written twice, as a range of one value: red 255, green 0, blue 16
        // gives "255 255 0 0 16 16 ". A later clear pixel replaces the earlier text, so one colour
        // at most is kept.
        if (bits == 32 && r.u8(at + 3) == 0) {
            lastClear.clear();
            for (unsigned c : rgb) lastClear += std::to_string(c) + " " + std::to_string(c) + " ";
        }
    };
    // Decodes the stored pixel at `at` into `sample`; false for a map index outside the map.
    auto pixelAt = [&](std::size_t at, unsigned char* sample) {
        // With 16-bit grey just the first byte is used; the callers step over the second through
        // pixelBytes.
        if (grey) {
            sample[0] = static_cast<unsigned char>(r.u8(at));
            return true;
        }
        std::array<unsigned char, 3> rgb{};
        if (base == 1) {
            unsigned index = depth == 8 ? r.u8(at) : r.u16le(at);
            // Indexes count from mapFirst: with mapFirst 16 and mapLength 16, index 20 reads entry
            // 4 and index 32 is refused. The first test keeps the unsigned subtraction from
            // wrapping.
            if (index < mapFirst || index - mapFirst >= mapLength) return false;
            colourAt(mapStart + (index - mapFirst) * mapBytes, mapEntryBits, rgb);
        } else {
            colourAt(at, depth, rgb);
        }
        sample[0] = rgb[0];
        sample[1] = rgb[1];
        sample[2] = rgb[2];
        return true;
    };
    // Has to come before the first pixel is decoded, since pixelAt checks an index against
    // mapLength but not against the end of the input.
    if (mapType == 1 && !r.has(mapStart, static_cast<std::size_t>(mapLength) * mapBytes)) {
        error = "Input past end of file: TGA colour map cut off";
        return false;
    }

    const std::size_t total = static_cast<std::size_t>(width) * height;
    // This one check covers every read of the uncompressed loop, which has none of its own.
    if (!rle && !r.has(pos, total * pixelBytes)) {
        error = "Input past end of file: TGA pixel data cut off";
        return false;
    }
    // A run-length packet gives at most 128 pixels for its header and one pixel: data too
    // short for the picture's size is said before its pixels are made.
    if (rle && !r.has(pos, (total + 127) / 128 * (1 + pixelBytes))) {
        error = "Input past end of file: TGA run-length data end before the picture";
        return false;
    }
    std::string samples(total * components, '\0');
    auto store = [&](std::size_t index, std::size_t at) {
        return pixelAt(at, reinterpret_cast<unsigned char*>(&samples[index * components]));
    };
    std::size_t filled = 0;
    bool badIndex = false;
    if (!rle) {
        // A bad index does not stop the loop; it is remembered in badIndex and the picture is
        // refused after decoding.
        for (; filled < total; ++filled) badIndex |= !store(filled, pos + filled * pixelBytes);
    } else {
        while (filled < total) {
            if (!r.has(pos, 1)) break;
            unsigned header = r.u8(pos++);
            // The low seven bits hold the count less one, the top bit the kind: 0x83 is one stored
            // pixel repeated 4 times, 0x03 is 4 separate pixels.
            std::size_t count = (header & 127) + 1;
            // Clipping keeps store inside samples. It also ends the loop, so the unread rest of a
            // clipped packet does not matter.
            if (count > total - filled) count = total - filled;   // a packet may not overflow
            if (header & 128) {
                if (!r.has(pos, pixelBytes)) break;
                // Each repeat decodes the same position; pos moves past the pixel once, after the
                // run.
                for (std::size_t i = 0; i < count; ++i) badIndex |= !store(filled++, pos);
                pos += pixelBytes;
            } else {
                if (!r.has(pos, count * pixelBytes)) break;
                for (std::size_t i = 0; i < count; ++i, pos += pixelBytes)
                    badIndex |= !store(filled++, pos);
            }
        }
        // Reached with pixels missing when one of the breaks above found the input too short for a
        // header or its pixels.
        if (filled < total) {
            error = "Input past end of file: TGA run-length data end before the picture";
            return false;
        }
    }
    if (badIndex || r.overrun()) {
        error = "Invalid file format: TGA colour index outside the colour map";
        return false;
    }

    // Bring the rows to bottom row first, left to right.
    const bool topOrigin = (descriptor & 0x20) != 0, rightOrigin = (descriptor & 0x10) != 0;
    // Data with a bottom left origin are already in the wanted order and skip the copy.
    if (topOrigin || rightOrigin) {
        std::string ordered(samples.size(), '\0');
        const std::size_t rowLen = static_cast<std::size_t>(width) * components;
        for (int y = 0; y < height; ++y) {
            // For height 3 and a top origin, stored row 0 goes to row 2 and row 1 stays in place.
            std::size_t dstRow = static_cast<std::size_t>(topOrigin ? height - 1 - y : y);
            for (int x = 0; x < width; ++x) {
                std::size_t dstX = static_cast<std::size_t>(rightOrigin ? width - 1 - x : x);
                // Components keep their order within the pixel, so mirroring a row does not swap
                // red and blue.
                for (std::size_t c = 0; c < components; ++c)
                    ordered[dstRow * rowLen + dstX * components + c] =
                        samples[static_cast<std::size_t>(y) * rowLen + x * components + c];
            }
        }
        samples = std::move(ordered);
    }

    DecodedImage out;
    out.format = ImageFormat::Tga;
    out.width = width;
    out.height = height;
    out.bitsPerComponent = 8;
    out.colourSpace = grey ? DecodedImage::Grey : DecodedImage::RGB;
    out.data = std::move(samples);
    out.bottomRowFirst = true;
    // Stays empty unless a decoded pixel had 32-bit colour with alpha 0.
    out.mask = std::move(lastClear);
    image = std::move(out);
    return true;
}

}  // namespace pdf
