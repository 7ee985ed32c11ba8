#pragma once
// Raster image readers of the PDF writer: BMP, GIF (with LZW), JPEG and TGA.
//
// Usage:
//     pdf::DecodedImage image;
//     std::string error;
//     if (pdf::readImageFile(bytes, image, error, {.frameNumber = 1, .colourMask = ""})) {
//         // write an image XObject:
//         //   /Width image.width /Height image.height
//         //   Indexed:  /BitsPerComponent image.bitsPerComponent
//         //             /ColorSpace [/Indexed /DeviceRGB paletteHighIndex() <palette object> 0 R]
//         //             with image.palette (RGB triplets) as the palette stream
//         //   otherwise /BitsPerComponent 8 /ColorSpace /<colourSpaceName()>
//         //   image.mask not empty: /Mask [<image.mask>]   (colour-key ranges, e.g. "5 5 ")
//         //   image.dctPassThrough: image.data is the JPEG file, written with /DCTDecode and
//         //             no other compression; image.cmykInverted asks for
//         //             /Decode [1 0 1 0 1 0 1 0]
//         // placement: image.bottomRowFirst -> "q w 0 0 h x y cm /Name Do Q"
//         //            otherwise            -> "q w 0 0 -h x y+h cm /Name Do Q"
//         // (both in the page's downward drawing space).
//     } else {
//         // nothing to write: record `error` (kImageReadErrorNumber) and leave the image out.
//     }
//
// Every reader is safe on any input: it never reads outside `bytes`, never allocates
// more than the declared picture needs (and refuses pictures above kMaxImagePixels), and
// either fills a complete, consistent DecodedImage and returns true, or returns false with
// a description of the fault.

#include <cstdint>
#include <string>
#include <string_view>

namespace pdf {

// Run-time error number under which the writer records a file that could not be read
// ("Invalid file format"); a missing file is error 53 and is the caller's to record.
inline constexpr int kImageReadErrorNumber = 321;

// Pictures above this many pixels are refused (a forged header must not exhaust memory).
inline constexpr std::int64_t kMaxImagePixels = 16LL * 1024 * 1024;

enum class ImageFormat { Unknown, Bmp, Gif, Jpeg, Tga, Eps, Wmf };

struct DecodedImage {
    enum ColourSpace { Grey, RGB, CMYK, Indexed };

    ImageFormat format = ImageFormat::Unknown;
    int width = 0;
    int height = 0;
    int bitsPerComponent = 8;        // 1, 2, 4 or 8 for Indexed; 8 otherwise
    ColourSpace colourSpace = RGB;
    std::string palette;             // Indexed only: 2^bits RGB triplets
    std::string data;                // packed sample rows without padding, or the JPEG file
    bool bottomRowFirst = true;      // the first sample row is the bottom row of the picture
    bool dctPassThrough = false;     // data is the JPEG file itself, for /DCTDecode
    bool cmykInverted = false;       // four-component JPEG that marks its values inverted
    std::string mask;                // colour-key mask text, each value followed by a blank

    // Highest palette index (2^bits - 1) of an indexed picture.
    int paletteHighIndex() const { return (1 << bitsPerComponent) - 1; }
    // "DeviceGray", "DeviceRGB" or "DeviceCMYK"; for Indexed the base space "DeviceRGB".
    const char* colourSpaceName() const;
    // Bytes of one sample row.
    std::size_t rowBytes() const;
};

struct ImageReadOptions {
    int frameNumber = 1;             // GIF: which image of the file (1 is the first)
    std::string_view colourMask;     // BMP: colour text whose pixels are left unpainted
};

// The reader a file name selects by its extension, compared without regard to case:
// ".BMP", ".GIF", ".JPG", ".TGA" raster; ".EPS" and ".AI" EPS; ".WMF" metafile; anything
// else (".JPEG" among them) Unknown.
ImageFormat imageFormatForFileName(std::string_view fileName);

// The raster format the file's own first bytes announce: "BM", "GIF87a"/"GIF89a",
// FF D8 FF; a file without a signature is taken as TGA when its header is plausible.
ImageFormat imageFormatForContent(std::string_view bytes);

// Reads a raster file of any of the four formats, chosen by its content.
bool readImageFile(std::string_view bytes, DecodedImage& image, std::string& error,
                   const ImageReadOptions& options = {});

// BMP: 1, 2, 4, 8 bits indexed; 16, 24, 32 bits RGB; uncompressed, RLE8, RLE4 and bit
// fields; bottom-up and top-down. colourMask names a colour left unpainted.
bool readBmp(std::string_view bytes, DecodedImage& image, std::string& error,
             std::string_view colourMask = {});

// GIF 87a/89a: image number frameNumber (from 1) on a picture of the logical screen's
// size, interlaced or not; its transparent colour index, when it has one, becomes the mask.
bool readGif(std::string_view bytes, DecodedImage& image, std::string& error,
             int frameNumber = 1);

// JPEG: the file is kept as it is; the frame header gives size and components.
bool readJpeg(std::string_view bytes, DecodedImage& image, std::string& error);

// TGA: 24 or 32 bits true colour, uncompressed (type 2) or run-length (type 10), any
// origin corner; the colour of the last fully transparent pixel becomes the mask.
bool readTga(std::string_view bytes, DecodedImage& image, std::string& error);

}  // namespace pdf
