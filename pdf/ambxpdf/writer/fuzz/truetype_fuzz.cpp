// The TrueType reader on arbitrary bytes: it ends, and what it read makes a descriptor.
#include "pdf/ambxpdf/writer/truetype.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    pdf::TrueTypeFont font;
    std::string error;
    const bool clean = pdf::readTrueType(in, font, error);
    if (!clean && error.empty())
        std::abort();
    (void)font.descriptorText();
    (void)pdf::cleanFontAlias(in.substr(0, 64));
    return 0;
}
