// BMP pictures of the PDF 1.3 writer: read into a buffer, written as image objects (with a
// colour table in ASCII base-85 for palette pictures), placed by name.

#include "pdf/ambypdf/pdf_writer13.h"

#include "pdf/ambxpdf/writer/encoders.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"

namespace ambypdf {

namespace {

// Reads uncompressed BMP files into a compact buffer, turns that buffer into PDF image objects and
// places them on a page by name. LeggeBMP produces five header bytes followed by unpadded rows,
// plus a separate colour table for palette pictures; LoadImgFromBuffer checks that format again
// before writing. LoadImgFromBMPFile joins the two steps. Images must be loaded while no content
// stream is open, whereas DrawImg needs one. Rows keep the order of the file, and DrawImg turns
// the picture upright with a negative height.
std::uint32_t le32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t le16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// The gray of a colour by the writer's weights, which add up to 1.03: white would give 263.
unsigned char gray(unsigned char red, unsigned char green, unsigned char blue)
{
    const double g = vb::roundHalfEven(red * 0.33 + green * 0.59 + blue * 0.11);
    // The cap comes before the cast because a byte would wrap: 263 would become 7, almost black
    // instead of white.
    return static_cast<unsigned char>(g > 255 ? 255 : g);
}

} // namespace

std::string PdfWriter13::codificaascii85(std::string_view bytes)
{
    std::string encoded = pdf::ascii85Encode(bytes);
    encoded.resize(encoded.size() - 2); // without the end marker "~>", which the caller adds
    return encoded;
}

// Returns false when the file is missing or does not start with "BM", and throws when it is a
// bitmap that cannot be used. The two outputs are assigned only at the end, so they keep their old
// contents in both cases.
bool PdfWriter13::LeggeBMP(const std::string& FileName, std::vector<std::uint8_t>& ImgBuf,
                           std::string& ImgColor) const
{
    // Read through the file layer, an ordinary file only, never through a link in its place
    // nor, below a folder the program holds, through one on the way; a bitmap longer than a
    // picture's bound is refused before anything is read.
    vb::Err err;
    const std::string data = vb::readFile(err, FileName, vb::pictureLimit);
    if (vb::isMissing(err)) {
        // A file that is not there is no picture.
        err.dismiss("no picture: the layout is drawn without it");
        return false;
    }
    if (err)
        throw PdfWriter13Error("impossibile leggere il file " + FileName + ": " + err.description(),
                               err);
    if (data.size() < 2 || data[0] != 'B' || data[1] != 'M')
        return false;
    if (data.size() < 54)
        throw PdfWriter13Error("immagine incompleta: " + FileName);
    const auto* h = reinterpret_cast<const unsigned char*>(data.data());
    // BMP numbers are little-endian and sit at fixed places in the header. Height is read as
    // signed because a negative one marks a bitmap stored from the top down, which the size check
    // refuses.
    const std::uint32_t offset = le32(h + 10);
    const std::int32_t width = static_cast<std::int32_t>(le32(h + 18));
    const std::int32_t height = static_cast<std::int32_t>(le32(h + 22));
    const unsigned bits = le16(h + 28);
    const std::uint32_t compression = le32(h + 30);
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24)
        throw PdfWriter13Error("immagine di " + std::to_string(bits) +
                               " bit per punto non gestita: " + FileName);
    if (compression != 0)
        throw PdfWriter13Error("immagine compressa non gestita: " + FileName);
    // The upper bound keeps the high byte of each dimension below 128, as LoadImgFromBuffer
    // requires.
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767)
        throw PdfWriter13Error("dimensioni dell'immagine non gestite (" + std::to_string(width) +
                               " x " + std::to_string(height) + "): " + FileName);
    std::string colours;
    if (bits <= 8) {
        // One, four or eight bits give 2, 16 or 256 colours. Each takes four bytes in the file, so
        // an 8-bit picture needs at least 54 + 1024 = 1078 bytes.
        const std::size_t entries = std::size_t{1} << bits;
        if (data.size() < 54 + 4 * entries)
            throw PdfWriter13Error("tavolozza incompleta: " + FileName);
        for (std::size_t i = 0; i < entries; ++i) {
            const char* e = data.data() + 54 + 4 * i;
            // The file stores blue, green, red and a spare byte; the table keeps three bytes in
            // red, green, blue order.
            colours += e[2];
            colours += e[1];
            colours += e[0];
        }
    }
    const std::size_t w = static_cast<std::size_t>(width);
    // File rows are padded to a multiple of four bytes and buffer rows only to a whole byte: 5
    // pixels of 24 bits take 16 bytes in the file and 15 in the buffer.
    const std::size_t fileRow = (bits * w + 31) / 32 * 4;
    const std::size_t bufferRow = (bits * w + 7) / 8;
    const std::size_t rows = static_cast<std::size_t>(height);
    // The offset is tested first because the unsigned subtraction would otherwise wrap. Dividing
    // the remaining bytes by the row size avoids a product that could overflow.
    if (offset > data.size() || (data.size() - offset) / fileRow < rows)
        throw PdfWriter13Error("immagine incompleta: " + FileName);
    std::vector<std::uint8_t> buffer;
    buffer.reserve(5 + rows * bufferRow);
    // Each dimension is stored high byte first: a width of 300 becomes 1 and 44.
    buffer.push_back(static_cast<std::uint8_t>(width / 256));
    buffer.push_back(static_cast<std::uint8_t>(width % 256));
    buffer.push_back(static_cast<std::uint8_t>(height / 256));
    buffer.push_back(static_cast<std::uint8_t>(height % 256));
    buffer.push_back(static_cast<std::uint8_t>(bits));
    for (std::size_t row = 0; row < rows; ++row) {
        const auto* p = h + offset + row * fileRow;
        if (bits == 24) {
            // Pixels change from blue, green, red to the red, green, blue order that DeviceRGB
            // expects. Palette rows hold indices and are copied unchanged.
            for (std::size_t i = 0; i + 2 < bufferRow; i += 3) {
                buffer.push_back(p[i + 2]);
                buffer.push_back(p[i + 1]);
                buffer.push_back(p[i]);
            }
        } else {
            buffer.insert(buffer.end(), p, p + bufferRow);
        }
    }
    ImgBuf = std::move(buffer);
    ImgColor = std::move(colours);
    return true;
}

// Writes the picture, followed for palettes by its colour table as a second object. ColorSpace 0
// keeps the colours and another value converts them to gray. The checks come before the first
// object is opened, so a rejected buffer writes nothing.
void PdfWriter13::LoadImgFromBuffer(std::string_view name, const std::vector<std::uint8_t>& ImgBuf,
                                    std::string_view ImgColor, std::int32_t ColorSpace)
{
    requireNoStream("una nuova immagine");
    if (ImgBuf.size() < 5 || ImgBuf[0] >= 128 || ImgBuf[2] >= 128)
        throw PdfWriter13Error("immagine non valida");
    const int width = ImgBuf[0] * 256 + ImgBuf[1];
    const int height = ImgBuf[2] * 256 + ImgBuf[3];
    const int bits = ImgBuf[4];
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24)
        throw PdfWriter13Error("immagine di " + std::to_string(bits) +
                               " bit per punto non gestita");
    const std::size_t bufferRow = (static_cast<std::size_t>(bits) * width + 7) / 8;
    // The size must match exactly, header included: a 5 by 2 picture of 24 bits needs 5 + 15 * 2 =
    // 35 bytes.
    if (ImgBuf.size() != 5 + bufferRow * static_cast<std::size_t>(height))
        throw PdfWriter13Error("immagine non valida: i dati non corrispondono alle dimensioni");
    const bool palette = bits <= 8;
    const std::size_t entries = palette ? std::size_t{1} << bits : 0;
    if (palette && ImgColor.size() != 3 * entries)
        throw PdfWriter13Error("tavolozza dell'immagine non valida");
    if (mLastObj > INT32_MAX - 2)
        throw PdfWriter13Error("troppi oggetti nel documento");

    const bool colourSpace = ColorSpace == 0;
    const std::string spaceName = colourSpace ? "DeviceRGB" : "DeviceGray";
    std::string pixels(ImgBuf.begin() + 5, ImgBuf.end());
    std::string table(ImgColor);
    if (!colourSpace) {
        // For a palette only the table turns gray, from three bytes an entry to one, and the pixel
        // indices stay valid. Without a palette the pixels themselves shrink from three bytes to
        // one.
        if (palette) {
            std::string grays;
            for (std::size_t i = 0; i < entries; ++i)
                grays += static_cast<char>(gray(static_cast<unsigned char>(table[3 * i]),
                                                static_cast<unsigned char>(table[3 * i + 1]),
                                                static_cast<unsigned char>(table[3 * i + 2])));
            table = grays;
        } else {
            std::string grays;
            grays.reserve(pixels.size() / 3);
            for (std::size_t i = 0; i + 2 < pixels.size(); i += 3)
                grays += static_cast<char>(gray(static_cast<unsigned char>(pixels[i]),
                                                static_cast<unsigned char>(pixels[i + 1]),
                                                static_cast<unsigned char>(pixels[i + 2])));
            pixels = grays;
        }
    }

    const std::int32_t n = iniziaoggetto(0);
    scriveriga("<<");
    scriveriga("/Type /XObject");
    scriveriga("/Subtype /Image");
    scriveriga("/Name /" + std::string(name));
    scriveriga("/Width " + std::to_string(width));
    scriveriga("/Height " + std::to_string(height));
    if (palette) {
        scriveriga("/BitsPerComponent " + std::to_string(bits));
        // Indexed takes the highest index, not the number of colours, so 16 colours give 15. The
        // table is referred to as n + 1 and must therefore be the next object written.
        scriveriga("/ColorSpace [/Indexed /" + spaceName + " " + std::to_string(entries - 1) + " " +
                   std::to_string(n + 1) + " 0 R]");
    } else {
        scriveriga("/BitsPerComponent 8");
        scriveriga("/ColorSpace /" + spaceName);
    }
    // Measured after the gray conversion, which may have cut the data to a third.
    scriveriga("/Length " + std::to_string(pixels.size()));
    scriveriga(">>");
    // PDF wants CR LF or LF after this keyword, not CR alone, so the exact bytes are written here.
    writeRaw("stream\r\n");
    scriveriga(pixels);
    scriveriga("endstream");
    chiudeoggetto();
    mImageRes += "/" + std::string(name) + " " + std::to_string(n) + " 0 R \r";

    if (palette) {
        // The end marker is part of the encoded data and is added before the length is taken.
        const std::string encoded = codificaascii85(table) + "~>";
        iniziaoggetto(0);
        scriveriga("<<");
        scriveriga("/Filter /ASCII85Decode");
        scriveriga("/Length " + std::to_string(encoded.size()));
        scriveriga(">>");
        writeRaw("stream\r\n");
        scriveriga(encoded);
        scriveriga("endstream");
        chiudeoggetto();
    }
}

bool PdfWriter13::LoadImgFromBMPFile(std::string_view name, const std::string& FileName,
                                     std::int32_t ColorSpace)
{
    requireNoStream("una nuova immagine");
    std::vector<std::uint8_t> buffer;
    std::string colours;
    // False means that no object was written and the name was not registered, so the caller must
    // not draw it.
    if (!LeggeBMP(FileName, buffer, colours))
        return false;
    LoadImgFromBuffer(name, buffer, colours, ColorSpace);
    return true;
}

void PdfWriter13::DrawImg(std::string_view name, float DestX, float DestY, float ImgWidth,
                          float ImgHeight)
{
    requireStream("un'immagine");
    // Saving and restoring the graphics state keeps the scaling below from affecting later
    // drawing.
    scriveriga("q");
    // An image fills a unit square, which this matrix scales and moves. The height runs towards
    // negative y from DestY, so the first stored row, the bottom one of the picture, ends up
    // farthest from DestY.
    scriveriga(pt(ImgWidth) + "  0 0 -" + pt(ImgHeight) + " " + pt(DestX) + " " + pt(DestY) +
               " cm");
    scriveriga("/" + std::string(name) + " Do");
    scriveriga("Q");
}

} // namespace ambypdf
