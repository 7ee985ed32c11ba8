// GIF reader: one image of the file, LZW-decoded onto a picture of the logical screen's
// size, handed on as an indexed picture bottom row first.

#include "pdf/ambxpdf/writer/image_bytes.h"
#include "pdf/ambxpdf/writer/image_decoded.h"

#include <array>
#include <vector>

namespace pdf {
namespace {

// Bits of a colour table of 2^(s+1) entries as a PDF depth: 3 becomes 4, 5 to 7 become 8.
int pdfDepth(int tableBits) {
    if (tableBits == 3) return 4;
    if (tableBits >= 5) return 8;
    return tableBits;
}

// Reads 2^(s+1) colours, moves pos behind them and pads the table with black to the size its PDF
// depth needs. Flags ending in 2 mean 8 colours: 24 bytes are read, depth becomes 4 and the table
// grows to 48 bytes. When the file is too short the table is all black and r is marked as overrun,
// which the caller must check.
std::string readTable(ByteReader& r, std::size_t& pos, unsigned flags, int& depth) {
    int tableBits = static_cast<int>(flags & 7) + 1;
    std::size_t entries = std::size_t{1} << tableBits;
    std::string_view raw = r.slice(pos, entries * 3);
    pos += entries * 3;
    depth = pdfDepth(tableBits);
    std::string table(raw);
    table.resize((std::size_t{1} << depth) * 3, '\0');
    return table;
}

// Joins the data sub-blocks starting at pos; false when the file ends inside them.
bool readSubBlocks(ByteReader& r, std::size_t& pos, std::string* joined) {
    for (;;) {
        if (!r.has(pos, 1)) return false;
        unsigned n = r.u8(pos++);
        if (n == 0) return true;
        if (!r.has(pos, n)) return false;
        if (joined) joined->append(r.slice(pos, n));
        pos += n;
    }
}

// The packed picture of the whole logical screen. Depth must be 1, 2, 4 or 8, as pdfDepth gives
// it, so that a pixel never crosses a byte boundary.
class Picture {
public:
    Picture(int width, int height, int depth, unsigned fill)
        : width_(width), height_(height), depth_(depth),
          rowBytes_((static_cast<std::size_t>(width) * depth + 7) / 8) {
        data_.assign(rowBytes_ * height, '\0');
        // The buffer is already zero, so index 0 needs no filling.
        if (fill == 0 || height == 0) return;
        for (int x = 0; x < width; ++x) set(x, 0, fill);   // one row, then copies of it
        // Screen row 0 is the last stored row, so the pattern is taken from there and copied to
        // the rows before it.
        const std::string row = data_.substr(static_cast<std::size_t>(height - 1) * rowBytes_, rowBytes_);
        for (int y = 0; y + 1 < height; ++y) data_.replace(static_cast<std::size_t>(y) * rowBytes_, rowBytes_, row);
    }
    // Screen row y (from the top) is stored as row height - 1 - y.
    void set(int x, int y, unsigned index) {
        // Clips pixels of an image that reaches beyond the screen; the decoder relies on this and
        // does no clipping itself.
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        std::size_t bit = static_cast<std::size_t>(x) * depth_;
        std::size_t at = static_cast<std::size_t>(height_ - 1 - y) * rowBytes_ + bit / 8;
        // The leftmost pixel sits in the highest bits. At depth 2, x = 5 starts at bit 10, so it
        // lies in byte 1 with shift 4 and mask 0x30.
        int shift = 8 - depth_ - static_cast<int>(bit % 8);
        unsigned mask = ((1u << depth_) - 1) << shift;
        unsigned char& b = reinterpret_cast<unsigned char&>(data_[at]);
        b = static_cast<unsigned char>((b & ~mask) | ((index << shift) & mask));
    }
    // Moves the samples out, so the picture must not be used afterwards.
    std::string take() { return std::move(data_); }

private:
    int width_, height_, depth_;
    std::size_t rowBytes_;
    std::string data_;
};

// Image row of the k-th stream row (from 0) of an interlaced image of `height` rows.
int interlacedRow(int k, int height) {
    // Each pair is the first row and the step of a pass. With 10 rows the passes hold 2, 1, 2 and
    // 5 rows, so stream row 3 is the first of the third pass, image row 2.
    static constexpr std::array<std::pair<int, int>, 4> passes{{{0, 8}, {4, 8}, {2, 4}, {1, 2}}};
    for (auto [start, step] : passes) {
        int rows = start < height ? (height - start + step - 1) / step : 0;
        if (k < rows) return start + k * step;
        k -= rows;
    }
    return -1;
}

enum class LzwResult { Complete, EndCode, OutOfData, BadCode };

// Decodes the LZW codes of `data`, calling emit(index) for every pixel until `pixels`
// have been produced.
template <typename Emit>
LzwResult decodeLzw(std::string_view data, int minCodeSize, std::size_t pixels, Emit emit) {
    // Codes below `clear` are pixels themselves, and the two after them are control codes. Every
    // later code is a string, kept as the code of its beginning (prefix) plus one last pixel
    // (suffix).
    const unsigned clear = 1u << minCodeSize, end = clear + 1;
    std::vector<std::uint16_t> prefix(4096, 0);
    std::vector<unsigned char> suffix(4096, 0), stack;
    stack.reserve(4096);
    for (unsigned i = 0; i < clear; ++i) suffix[i] = static_cast<unsigned char>(i);
    unsigned width = minCodeSize + 1, next = clear + 2;
    int previous = -1;
    unsigned char firstOfPrevious = 0;
    std::size_t bitPos = 0, produced = 0;
    const std::size_t totalBits = data.size() * 8;
    while (produced < pixels) {
        if (bitPos + width > totalBits) return LzwResult::OutOfData;
        unsigned code = 0;
        // Codes are packed from the lowest bit up and may cross bytes: with 3-bit codes the byte
        // 0x44 yields 4, then 0.
        for (unsigned i = 0; i < width; ++i, ++bitPos)
            code |= ((static_cast<unsigned char>(data[bitPos / 8]) >> (bitPos % 8)) & 1u) << i;
        // Forgets the strings by resetting `next`; old table entries need no wiping because codes
        // above `next` are refused.
        if (code == clear) {
            width = minCodeSize + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        if (code == end) return LzwResult::EndCode;
        // The first code after a clear has no predecessor, so it must be a plain pixel and adds no
        // string.
        if (previous < 0) {
            if (code >= clear) return LzwResult::BadCode;
            emit(code);
            ++produced;
            previous = static_cast<int>(code);
            firstOfPrevious = static_cast<unsigned char>(code);
            continue;
        }
        unsigned walk;
        stack.clear();
        if (code < next) {
            walk = code;
        } else if (code == next) {
            // The code names the string about to be added. If the previous string is A B, the new
            // one is A B A: the extra A goes on the stack first and so comes out last.
            stack.push_back(firstOfPrevious);   // previous string + its own first pixel
            walk = static_cast<unsigned>(previous);
        } else {
            return LzwResult::BadCode;
        }
        // Follows the string from its end to its first pixel. It ends because a prefix is always
        // an older, smaller code.
        while (walk >= clear) {
            stack.push_back(suffix[walk]);
            walk = prefix[walk];
        }
        stack.push_back(static_cast<unsigned char>(walk));
        unsigned char first = static_cast<unsigned char>(walk);
        // A full table stays as it is until the next clear code, while decoding goes on with
        // 12-bit codes.
        if (next < 4096) {
            prefix[next] = static_cast<std::uint16_t>(previous);
            suffix[next] = first;
            ++next;
            // With a minimum code size of 2, strings start at 6 and codes have 3 bits; once 6 and
            // 7 are taken, `next` is 8 and codes grow to 4 bits.
            if (next == (1u << width) && width < 12) ++width;
        }
        // The stack holds the string backwards. The pixel limit also cuts off a last string that
        // is longer than the picture.
        for (auto it = stack.rbegin(); it != stack.rend() && produced < pixels; ++it) {
            emit(*it);
            ++produced;
        }
        previous = static_cast<int>(code);
        firstOfPrevious = first;
    }
    return LzwResult::Complete;
}

}  // namespace

// Walks the blocks of the file, skipping images until the wanted one, and decodes only that one.
// The caller's image is assigned only on success.
bool readGif(std::string_view bytes, DecodedImage& image, std::string& error, int frameNumber) {
    ByteReader r(bytes);
    if (bytes.substr(0, 6) != "GIF87a" && bytes.substr(0, 6) != "GIF89a") {
        error = "Invalid file format: not a GIF file";
        return false;
    }
    const int screenW = static_cast<int>(r.u16le(6)), screenH = static_cast<int>(r.u16le(8));
    const unsigned screenFlags = r.u8(10), background = r.u8(11);
    if (r.overrun()) {
        error = "Input past end of file: GIF screen descriptor cut off";
        return false;
    }
    if (screenW <= 0 || screenH <= 0 ||
        static_cast<std::int64_t>(screenW) * screenH > kMaxImagePixels) {
        error = "Invalid file format: GIF screen size out of range";
        return false;
    }
    if (frameNumber < 1) {
        error = "Invalid file format: GIF frame number below 1";
        return false;
    }
    // The signature and the screen descriptor take 13 bytes; the global table, if there is one,
    // follows directly.
    std::size_t pos = 13;
    std::string globalTable;
    int globalDepth = 0;
    if (screenFlags & 0x80) {
        globalTable = readTable(r, pos, screenFlags, globalDepth);
        if (r.overrun()) {
            error = "Input past end of file: GIF colour table cut off";
            return false;
        }
    }

    int imageCounter = 0, transparent = -1;
    while (r.has(pos, 1)) {
        unsigned introducer = r.u8(pos++);
        if (introducer == 0x3B) break;
        if (introducer == 0x21) {
            if (!r.has(pos, 1)) break;
            unsigned label = r.u8(pos++);
            std::string body;
            if (!readSubBlocks(r, pos, label == 0xF9 ? &body : nullptr)) break;
            // The setting is kept until the next image uses it or is skipped; a control block
            // shorter than 4 bytes leaves it unchanged.
            if (label == 0xF9 && body.size() >= 4)   // graphic control: transparency flag
                transparent = (body[0] & 1) ? static_cast<unsigned char>(body[3]) : -1;
            continue;
        }
        if (introducer != 0x2C) continue;   // stray byte

        const int left = static_cast<int>(r.u16le(pos)), top = static_cast<int>(r.u16le(pos + 2));
        const int w = static_cast<int>(r.u16le(pos + 4)), h = static_cast<int>(r.u16le(pos + 6));
        const unsigned flags = r.u8(pos + 8);
        pos += 9;
        // Counted before the overrun check, so that a wanted image with a cut-off header is
        // reported as a cut-off file and not as a missing image.
        ++imageCounter;
        std::string table = globalTable;
        int depth = globalDepth;
        // A local table replaces the global one, and must be read even for a skipped image to
        // bring pos to its data.
        if (flags & 0x80) table = readTable(r, pos, flags, depth);
        const int minCodeSize = static_cast<int>(r.u8(pos++));
        if (r.overrun()) break;
        const bool chosen = imageCounter == frameNumber;
        std::string data;
        if (!readSubBlocks(r, pos, chosen ? &data : nullptr)) {
            if (chosen) {
                error = "Input past end of file: GIF image data cut off";
                return false;
            }
            break;
        }
        if (!chosen) {
            transparent = -1;   // a graphic control belongs to the image that follows it
            continue;
        }
        if (table.empty()) {
            error = "Invalid file format: GIF image without a colour table";
            return false;
        }
        // Keeps the first code width within 12 bits and the control codes inside the 4096-entry
        // tables.
        if (minCodeSize < 1 || minCodeSize > 11) {
            error = "Invalid file format: GIF code size out of range";
            return false;
        }
        const unsigned limit = (1u << depth) - 1;
        // An index the picture's depth cannot hold matches no pixel, so it is dropped; at depth 2
        // the limit is 3.
        if (transparent > static_cast<int>(limit)) transparent = -1;
        // The screen outside the image shows through when the image has a transparent
        // colour, and is the background colour otherwise.
        const unsigned fill = transparent >= 0 ? static_cast<unsigned>(transparent)
                                               : (background <= limit ? background : 0);
        Picture picture(screenW, screenH, depth, fill);
        const bool interlaced = (flags & 0x40) != 0;
        // Counts the pixels of the image, not of the screen: those clipped by set() still use up
        // codes.
        std::size_t pixels = static_cast<std::size_t>(w) * h;
        int column = 0, streamRow = 0;
        auto emit = [&](unsigned index) {
            int row = interlaced ? interlacedRow(streamRow, h) : streamRow;
            picture.set(left + column, top + row, index);
            if (++column == w) {
                column = 0;
                ++streamRow;
            }
        };
        LzwResult result = decodeLzw(data, minCodeSize, pixels, emit);
        // An end code before the last pixel is accepted, and the pixels not reached keep the fill;
        // data that simply stop are an error.
        if (result == LzwResult::OutOfData) {
            error = "Input past end of file: GIF image data end before the last pixel";
            return false;
        }
        if (result == LzwResult::BadCode) {
            error = "Invalid file format: GIF image data hold an undefined code";
            return false;
        }
        DecodedImage out;
        out.format = ImageFormat::Gif;
        out.width = screenW;
        out.height = screenH;
        out.colourSpace = DecodedImage::Indexed;
        out.bitsPerComponent = depth;
        out.palette = std::move(table);
        out.data = picture.take();
        out.bottomRowFirst = true;
        if (transparent >= 0)
            out.mask = std::to_string(transparent) + " " + std::to_string(transparent) + " ";
        image = std::move(out);
        return true;
    }
    // Reached when the walk ends without the wanted image being decoded: asking for image 50 of a
    // file with 2 gives the first message.
    error = imageCounter < frameNumber ? "Invalid file format: the GIF file has no image " +
                                             std::to_string(frameNumber)
                                       : "Input past end of file: GIF file cut off";
    return false;
}

}  // namespace pdf
