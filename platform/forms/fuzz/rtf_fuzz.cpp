// Reads arbitrary bytes as RTF; what it reads must write and read back to the same text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/forms/rich_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view in(reinterpret_cast<const char*>(data), size);
    forms::RichText doc = forms::RichText::fromRtf(in);
    forms::RichText again = forms::RichText::fromRtf(doc.toRtf());
    if (again.text() != doc.text())
        std::abort();
    return 0;
}
