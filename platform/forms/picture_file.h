#pragma once
// The size of a picture file read from its header (BMP, JPEG, PNG, GIF), without decoding it:
// what a program needs to place a picture at its own pixel size.

#include <optional>
#include <string>

namespace forms {

struct PixelSize
{
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// The picture's size in pixels; none for a missing file, another format or a damaged header.
std::optional<PixelSize> pictureFileSize(const std::string& path);

// Twips a screen pixel stands for when a picture is placed at its own size.
inline constexpr int twipsPerPicturePixel = 15;

} // namespace forms
