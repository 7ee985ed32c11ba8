/*
 * Reads picture files and finds their pixel size from header bytes alone. The leading bytes choose
 * the format, a reader for that format picks out width and height, and sized rejects what is out
 * of range. readPictureFile joins this to the file layer, and SharedPictures adds the decision of
 * what to tell the person, remembering the paths already reported.
 */
#include "platform/forms/picture_file.h"

#include "platform/forms/file_error.h"
#include "platform/vb/named_file.h"
#include "platform/vb/optional_file.h"

#include <memory>

#include <cstdint>
#include <string_view>
#include <vector>

namespace forms {

namespace {

// Little-endian: the bytes 2C 01 give 0x012C, 300. The caller must have checked that the bytes are
// there.
uint32_t le(std::string_view b, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

uint32_t be(std::string_view b, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

// Takes long long so that an unsigned 32-bit field such as 0xFFFFFFFF arrives as 4294967295 and is
// refused, not turned into -1.
std::optional<PixelSize> sized(long long w, long long h)
{
    if (w <= 0 || h <= 0 || w > 65535 || h > 65535)
        return std::nullopt;
    return PixelSize{static_cast<int>(w), static_cast<int>(h)};
}

std::optional<PixelSize> bmp(std::string_view b)
{
    if (b.size() < 26)
        return std::nullopt;
    const uint32_t header = le(b, 14, 4);
    if (header == 12) // the old core header: 16-bit sizes
        return sized(le(b, 18, 2), le(b, 20, 2));
    if (header < 40 || b.size() < 26)
        return std::nullopt;
    const auto height = static_cast<int32_t>(le(b, 22, 4)); // negative: rows top down
    // Widened before negating, since the lowest 32-bit value has no positive counterpart in 32
    // bits; a height of -200 gives 200.
    return sized(static_cast<int32_t>(le(b, 18, 4)), height < 0 ? -static_cast<long long>(height) : height);
}

std::optional<PixelSize> jpeg(std::string_view b)
{
    // Starts past the two-byte start marker, then goes from segment to segment until a frame
    // header gives the size.
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF)
            return std::nullopt;
        const auto marker = static_cast<unsigned char>(b[at + 1]);
        // Extra FF bytes may pad a marker, so move on by one and look again.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // These markers stand alone, with no length field after them.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        const uint32_t length = be(b, at + 2, 2);
        if (length < 2)
            return std::nullopt;
        // Start of frame: baseline, progressive and the other coding kinds.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                           marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size())
                return std::nullopt;
            // JPEG stores the height before the width, hence the swapped offsets.
            return sized(be(b, at + 7, 2), be(b, at + 5, 2));
        }
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // leads to 20.
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

PictureFormat pictureFormat(std::string_view b)
{
    if (b.size() >= 2 && b.substr(0, 2) == "BM")
        return PictureFormat::Bmp;
    if (b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xFF &&
        static_cast<unsigned char>(b[1]) == 0xD8)
        return PictureFormat::Jpeg;
    if (b.size() >= 8 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8))
        return PictureFormat::Png;
    if (b.size() >= 6 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a"))
        return PictureFormat::Gif;
    return PictureFormat::Unknown;
}

std::optional<PixelSize> pictureSize(std::string_view b)
{
    switch (pictureFormat(b)) {
    case PictureFormat::Bmp:
        return bmp(b);
    case PictureFormat::Jpeg:
        return jpeg(b);
    case PictureFormat::Png:
        // The width follows the 8-byte signature and the first chunk's 4-byte length and 4-byte
        // type, so it starts at 16.
        if (b.size() >= 24)
            return sized(be(b, 16, 4), be(b, 20, 4));
        return std::nullopt;
    case PictureFormat::Gif:
        if (b.size() >= 10)
            return sized(le(b, 6, 2), le(b, 8, 2));
        return std::nullopt;
    case PictureFormat::Unknown:
        break;
    }
    return std::nullopt;
}

std::optional<PictureRead> readPictureFile(vb::Err& err, const vb::Installation& install,
                                           const std::string& path, std::string themeIcon)
{
    auto bytes = std::make_shared<std::string>(vb::readNamedFile(err, install, path));
    if (err)
        return std::nullopt;
    // Measured before the bytes are moved into the picture, which leaves the local pointer empty.
    const std::optional<PixelSize> size = pictureSize(*bytes);
    if (!size)
        return std::nullopt;
    PictureRead read{Picture(path, std::move(themeIcon)), *size};
    read.picture.bytes = std::move(bytes);
    return read;
}

// Keeps only pointers, so both objects must outlive this one.
SharedPictures::SharedPictures(Application& app, const vb::Installation& install)
    : app_(&app), install_(&install)
{
}

std::optional<PictureRead> SharedPictures::read(const std::string& path, std::string themeIcon)
{
    vb::Err err;
    std::optional<PictureRead> read = readPictureFile(err, *install_, path, std::move(themeIcon));
    // No error can still mean no picture: a file of an unrecognised format comes back empty here,
    // and nothing is said.
    if (!err)
        return read;
    // Tested before the path is recorded, so a file missing now and unreadable later is still
    // reported.
    if (vb::isMissing(err))
        err.dismiss("a picture that is not there is shown as none, as it always was");
    else if (said_.insert(path).second)
        showFileError(*app_, err, path);
    else
        err.dismiss("said the first time the window met the picture");
    return std::nullopt;
}

} // namespace forms
