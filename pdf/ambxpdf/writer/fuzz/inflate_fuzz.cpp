// Inflate and the stream decoders on arbitrary bytes: no crash, no output beyond the limit.
#include "pdf/ambxpdf/writer/encoders.h"
#include "pdf/ambxpdf/writer/inflate.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

// A call passes if it returns: decoder results are ignored, and only a crash, a hang or an abort
// counts as a failure.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    constexpr size_t kLimit = 1 << 22;
    // The decoders share this string, so later ones also start with one that holds earlier output.
    std::string out;
    pdf::inflateZlib(in, out, kLimit);
    if (out.size() > kLimit)
        std::abort();
    // The low bit of the first input byte chooses the last argument; the size test keeps empty
    // input from being read.
    pdf::inflateRaw(in, out, kLimit, size > 0 && (data[0] & 1));
    if (out.size() > kLimit)
        std::abort();
    pdf::lzwDecode(in, out, 1, kLimit);
    pdf::lzwDecode(in, out, 0, kLimit);
    pdf::runLengthDecode(in, out, kLimit);
    pdf::ascii85Decode(in, out);
    pdf::asciiHexDecode(in, out);
    return 0;
}
