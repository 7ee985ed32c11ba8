#pragma once
// What every raster reader promises of a picture it accepted, checked by the fuzz targets:
// a size that is not empty, within the limit when its samples were decoded, samples for every
// row (or the JPEG file itself), a palette of 2^bits colours for an indexed picture, and an
// error text whenever it refused.

#include "pdf/ambxpdf/writer/image_decoded.h"

#include <cstdlib>
#include <string>

namespace pdf::fuzz {

inline void checkDecoded(bool accepted, const DecodedImage& image, const std::string& error,
                         std::size_t fileSize)
{
    if (!accepted) {
        if (error.empty())
            std::abort();
        return;
    }
    if (image.width <= 0 || image.height <= 0)
        std::abort();
    if (image.dctPassThrough) {
        // The JPEG file goes into the document as it is: its size allocates nothing here.
        if (image.data.size() != fileSize)
            std::abort();
        return;
    }
    if (static_cast<long long>(image.width) * image.height > kMaxImagePixels)
        std::abort();
    if (image.data.size() != image.rowBytes() * static_cast<std::size_t>(image.height))
        std::abort();
    if (image.colourSpace == DecodedImage::Indexed &&
        image.palette.size() != 3u * static_cast<std::size_t>(image.paletteHighIndex() + 1))
        std::abort();
}

} // namespace pdf::fuzz
