/*
 * Tells raster formats apart, passes a file to the matching reader and supplies the figures a
 * writer needs about the decoded picture. readImageFile goes by content alone: signatures are
 * tried first, then the TGA header test, and the chosen reader's result and error text are handed
 * back unchanged. The choice by file name is separate, and is the one that can answer Eps or Wmf.
 */
#include "pdf/ambxpdf/writer/image_decoded.h"

#include "pdf/ambxpdf/writer/image_bytes.h"
#include "platform/vb/ascii.h"

namespace pdf {
namespace {

// The tail must be given in capitals, since only the text is converted before the comparison.
bool endsWithNoCase(std::string_view text, std::string_view tail) {
    if (text.size() < tail.size()) return false;
    std::string_view end = text.substr(text.size() - tail.size());
    for (std::size_t i = 0; i < tail.size(); ++i) {
        if (vb::upperAscii(end[i]) != tail[i]) return false;
    }
    return true;
}

// A TGA file has no signature: its header must name a type this reader knows, a
// sensible depth and a non-empty picture.
bool plausibleTga(std::string_view bytes) {
    // 18 bytes is the whole fixed header, so the reads below cannot overrun.
    if (bytes.size() < 18) return false;
    ByteReader r(bytes);
    unsigned type = r.u8(2), mapType = r.u8(1), depth = r.u8(16);
    if (mapType > 1) return false;
    if (type != 1 && type != 2 && type != 3 && type != 9 && type != 10 && type != 11)
        return false;
    if (depth != 8 && depth != 15 && depth != 16 && depth != 24 && depth != 32) return false;
    return r.u16le(12) > 0 && r.u16le(14) > 0;
}

}  // namespace

const char* DecodedImage::colourSpaceName() const {
    switch (colourSpace) {
    case Grey: return "DeviceGray";
    case CMYK: return "DeviceCMYK";
    case RGB:
    case Indexed: break;
    }
    return "DeviceRGB";
}

std::size_t DecodedImage::rowBytes() const {
    // Grey and Indexed have one component. Rows are rounded up to whole bytes: 10 indexed pixels
    // of 4 bits take 5 bytes, 10 RGB pixels 30.
    int components = colourSpace == RGB ? 3 : colourSpace == CMYK ? 4 : 1;
    return (static_cast<std::size_t>(width) * components * bitsPerComponent + 7) / 8;
}

ImageFormat imageFormatForFileName(std::string_view fileName) {
    if (endsWithNoCase(fileName, ".EPS") || endsWithNoCase(fileName, ".AI"))
        return ImageFormat::Eps;
    if (endsWithNoCase(fileName, ".WMF")) return ImageFormat::Wmf;
    if (endsWithNoCase(fileName, ".GIF")) return ImageFormat::Gif;
    if (endsWithNoCase(fileName, ".BMP")) return ImageFormat::Bmp;
    if (endsWithNoCase(fileName, ".TGA")) return ImageFormat::Tga;
    if (endsWithNoCase(fileName, ".JPG")) return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

ImageFormat imageFormatForContent(std::string_view bytes) {
    if (bytes.substr(0, 2) == "BM") return ImageFormat::Bmp;
    if (bytes.substr(0, 6) == "GIF87a" || bytes.substr(0, 6) == "GIF89a") return ImageFormat::Gif;
    if (bytes.substr(0, 3) == "\xFF\xD8\xFF") return ImageFormat::Jpeg;
    // Must stay last: this test is loose enough that a file with a real signature might also pass
    // it.
    if (plausibleTga(bytes)) return ImageFormat::Tga;
    return ImageFormat::Unknown;
}

bool readImageFile(std::string_view bytes, DecodedImage& image, std::string& error,
                   const ImageReadOptions& options) {
    switch (imageFormatForContent(bytes)) {
    case ImageFormat::Bmp: return readBmp(bytes, image, error, options.colourMask);
    case ImageFormat::Gif: return readGif(bytes, image, error, options.frameNumber);
    case ImageFormat::Jpeg: return readJpeg(bytes, image, error);
    case ImageFormat::Tga: return readTga(bytes, image, error);
    default: break;
    }
    error = "Invalid file format: not a BMP, GIF, JPEG or TGA picture";
    return false;
}

}  // namespace pdf
