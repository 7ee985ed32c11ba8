// Compression settings and the filter chain of the stream writer.

#include "pdf/ambxpdf/writer/pdf_writer_private.h"

#include "pdf/ambxpdf/writer/deflate.h"
#include "pdf/ambxpdf/writer/encoders.h"

namespace pdf {

void PdfWriter::SetCompression(int32_t CompressionMode, int Quality)
{
    d->filterFlags = CompressionMode;
    d->flateLevel = Quality > 3 ? 3 : (Quality < 0 ? 0 : Quality);
}

void PdfWriter::zzToFlateDecode(std::string& ByteArray, int32_t& BufCount,
                                int CompressionQuality)
{
    ByteArray = deflateZlib(ByteArray, CompressionQuality);
    BufCount = static_cast<int32_t>(ByteArray.size());
}

std::string PdfWriter::Impl::encodeStream(std::string data, std::string& filter)
{
    // Encodings apply in the order run-length, Flate, LZW, ASCII85, ASCIIHex; each puts its
    // name in front, so the array lists them in decoding order.
    if (filter.empty()) {
        if (filterFlags & 1) {
            data = runLengthEncode(data);
            filter = "/RunLengthDecode " + filter;
        }
        if (filterFlags & 2) {
            data = deflateZlib(data, flateLevel);
            filter = "/FlateDecode " + filter;
        }
        if (filterFlags & 4) {
            data = lzwEncode(data, flateLevel);
            filter = "/LZWDecode " + filter;
        }
    }
    if (filterFlags & 8) {
        data = ascii85Encode(data);
        filter = "/ASCII85Decode " + filter;
    }
    if (filterFlags & 16) {
        data = asciiHexEncode(data);
        filter = "/ASCIIHexDecode " + filter;
    }
    return data;
}

}  // namespace pdf
