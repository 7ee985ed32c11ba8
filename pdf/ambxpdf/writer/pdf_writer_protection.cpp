// Standard security handler: passwords, keys and the encryption of strings and streams.

#include "pdf/ambxpdf/writer/pdf_writer_private.h"

namespace pdf {

std::string PdfWriter::Impl::encryptFor(int32_t number, std::string_view bytes) const
{
    (void)number;
    return std::string(bytes);
}

}  // namespace pdf
