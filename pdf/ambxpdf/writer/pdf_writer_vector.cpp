// Vector files drawn by DrawImage: EPS (and AI) files and Windows metafiles.

#include "pdf/ambxpdf/writer/pdf_writer_private.h"

namespace pdf {

void PdfWriter::Impl::drawVectorFile(const std::string& file, bool eps, float x, float y,
                                     float width, float height)
{
    (void)eps;
    (void)x;
    (void)y;
    (void)width;
    (void)height;
    // The vector readers are not part of this build yet: the file is left out and the
    // failure recorded, as for a raster file without a reader.
    zzSetError("DrawImage", errInvalidFormat, "Invalid file format", upperAscii(file));
}

}  // namespace pdf
