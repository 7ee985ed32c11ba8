// The JPEG reader on arbitrary bytes, directly and through the choice by content.
#include "pdf/ambxpdf/writer/fuzz/decoded_image_check.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    {
        pdf::DecodedImage image;
        std::string error;
        const bool ok = pdf::readJpeg(in, image, error);
        pdf::fuzz::checkDecoded(ok, image, error, size);
    }
    pdf::DecodedImage image;
    std::string error;
    const bool ok = pdf::readImageFile(in, image, error);
    pdf::fuzz::checkDecoded(ok, image, error, size);
    return 0;
}
