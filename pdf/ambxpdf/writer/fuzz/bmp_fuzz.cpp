// The BMP reader on arbitrary bytes, with and without a colour left unpainted.
#include "pdf/ambxpdf/writer/fuzz/decoded_image_check.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    for (std::string_view mask : {std::string_view(), std::string_view("&HFFFFFF")}) {
        pdf::DecodedImage image;
        std::string error;
        const bool ok = pdf::readBmp(in, image, error, mask);
        pdf::fuzz::checkDecoded(ok, image, error, size);
    }
    return 0;
}
