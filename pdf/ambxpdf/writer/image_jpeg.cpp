// JPEG reader: the file goes into the document as it is (DCT data); only the markers are
// scanned for the frame header's size and component count.

#include "pdf/ambxpdf/writer/image_bytes.h"
#include "pdf/ambxpdf/writer/image_decoded.h"

namespace pdf {
namespace {

bool isStartOfFrame(unsigned code) {
    return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
}

// Markers without a length: TEM, the restart markers and start of image.
bool isStandalone(unsigned code) {
    return code == 0x01 || (code >= 0xD0 && code <= 0xD8);
}

}  // namespace

bool readJpeg(std::string_view bytes, DecodedImage& image, std::string& error) {
    ByteReader r(bytes);
    std::size_t pos = bytes.find("\xFF\xD8\xFF");
    if (pos == std::string_view::npos) {
        error = "Invalid file format: no JPEG start-of-image marker";
        return false;
    }
    pos += 2;
    bool adobe = false;
    while (r.has(pos, 2)) {
        if (r.u8(pos) != 0xFF || r.u8(pos + 1) == 0xFF) {
            ++pos;   // fill bytes and stray data
            continue;
        }
        const unsigned code = r.u8(pos + 1);
        if (isStandalone(code)) {
            pos += 2;
            continue;
        }
        if (code == 0xD9 || code == 0xDA) break;   // end of image or scan before any frame
        const std::size_t length = r.u16be(pos + 2);
        if (r.overrun() || length < 2 || !r.has(pos + 2, length)) {
            error = "Input past end of file: JPEG segment cut off";
            return false;
        }
        if (code == 0xEE && length >= 7 && r.slice(pos + 4, 5) == "Adobe") adobe = true;
        if (isStartOfFrame(code)) {
            if (length < 8) break;
            const int height = static_cast<int>(r.u16be(pos + 5));
            const int width = static_cast<int>(r.u16be(pos + 7));
            const unsigned components = r.u8(pos + 9);
            if (width == 0 || height == 0) {
                error = "Invalid file format: JPEG frame of size 0";
                return false;
            }
            DecodedImage out;
            out.format = ImageFormat::Jpeg;
            out.width = width;
            out.height = height;
            out.bitsPerComponent = 8;
            switch (components) {
            case 1: out.colourSpace = DecodedImage::Grey; break;
            case 3: out.colourSpace = DecodedImage::RGB; break;
            case 4: out.colourSpace = DecodedImage::CMYK; break;
            default:
                error = "Invalid file format: JPEG with " + std::to_string(components) +
                        " components";
                return false;
            }
            // An Adobe marker may follow the frame header; look ahead for it.
            if (!adobe && components == 4) {
                std::size_t scan = pos + 2 + length;
                while (r.has(scan, 4) && r.u8(scan) == 0xFF) {
                    unsigned c = r.u8(scan + 1);
                    if (c == 0xDA || c == 0xD9 || isStandalone(c)) break;
                    std::size_t len = r.u16be(scan + 2);
                    if (len < 2 || !r.has(scan + 2, len)) break;
                    if (c == 0xEE && len >= 7 && r.slice(scan + 4, 5) == "Adobe") adobe = true;
                    scan += 2 + len;
                }
            }
            out.cmykInverted = components == 4 && adobe;
            out.data = std::string(bytes);
            out.dctPassThrough = true;
            out.bottomRowFirst = false;
            image = std::move(out);
            return true;
        }
        pos += 2 + length;
    }
    error = "Invalid file format: no JPEG frame header";
    return false;
}

}  // namespace pdf
