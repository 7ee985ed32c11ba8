// Vector files drawn by DrawImage: EPS (and AI) files and Windows metafiles, whose drawing
// goes into the active content at the target box.

#include "pdf/ambxpdf/writer/pdf_writer_private.h"

#include "pdf/ambxpdf/writer/vector_eps.h"
#include "pdf/ambxpdf/writer/vector_wmf.h"
#include "platform/vb/files.h"

namespace pdf {

void PdfWriter::Impl::drawVectorFile(const std::string& file, bool eps, float x, float y,
                                     float width, float height)
{
    std::string key = upperAscii(file);
    std::string bytes;
    if (!readImageFile(file, key, bytes))
        return;
    VectorTarget target{x, y, width, height, scaleFactor};
    VectorDrawing drawing = eps ? readEps(bytes, target) : readWmf(bytes, target);
    for (const std::string& line : drawing.lines)
        zzPutContent(line);
    if (!drawing.error.empty())
        zzSetError("DrawImage", errInvalidFormat, drawing.error, key);
}

} // namespace pdf
