// The GIF reader on arbitrary bytes: the first image, a later one, and one past the last.
#include "pdf/ambxpdf/writer/fuzz/decoded_image_check.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    for (int frame : {1, 2, 50}) {
        pdf::DecodedImage image;
        std::string error;
        const bool ok = pdf::readGif(in, image, error, frame);
        pdf::fuzz::checkDecoded(ok, image, error, size);
    }
    return 0;
}
