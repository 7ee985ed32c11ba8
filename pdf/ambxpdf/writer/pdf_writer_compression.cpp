// Compression settings and the filter chain of the stream writer.

#include "pdf/ambxpdf/writer/pdf_writer_private.h"

namespace pdf {

void PdfWriter::SetCompression(int32_t CompressionMode, int Quality)
{
    d->filterFlags = CompressionMode;
    d->flateLevel = Quality > 3 ? 3 : (Quality < 0 ? 0 : Quality);
}

std::string PdfWriter::Impl::encodeStream(std::string data, std::string& filter)
{
    (void)filter;
    return data;
}

}  // namespace pdf
