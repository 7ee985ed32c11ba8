// The Windows metafile reader on arbitrary bytes, at a fixed box and at the file's own size.
#include "pdf/ambxpdf/writer/fuzz/vector_check.h"
#include "pdf/ambxpdf/writer/vector_wmf.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    for (const pdf::VectorTarget& target : pdf::fuzz::vectorTargets)
        pdf::fuzz::checkDrawing(pdf::readWmf(in, target));
    return 0;
}
