// Image drawing: raster files become image objects, written once per file and frame and
// painted by name; vector files are translated into drawing operators.

#include "pdf/ambxpdf/writer/pdf_writer_private.h"

#include "pdf/ambxpdf/writer/image_decoded.h"
#include "platform/vb/files.h"
#include "platform/vb/optional_file.h"

namespace pdf {

namespace {

// Writes the image object (and the palette object of an indexed picture) and returns the
// image object's number.
int32_t writeImage(PdfWriter::Impl& s, const DecodedImage& image, const std::string& name)
{
    // The number is needed at once, because the dictionary of an indexed picture names its palette
    // as object n + 1 before that object exists.
    int32_t n = s.zzNewObj();
    s.zzOut("<< /Type /XObject /Subtype /Image /Name " + name + " /Width " +
            std::to_string(image.width) + " /Height " + std::to_string(image.height));
    if (!image.mask.empty())
        s.zzOut("/Mask [" + image.mask + "]");
    bool indexed = image.colourSpace == DecodedImage::Indexed;
    if (indexed)
        s.zzOut("/BitsPerComponent " + std::to_string(image.bitsPerComponent) +
                " /ColorSpace [/Indexed /DeviceRGB " + std::to_string(image.paletteHighIndex()) +
                " " + std::to_string(n + 1) + " 0 R]");
    else
        s.zzOut(std::string("/BitsPerComponent 8 /ColorSpace /") + image.colourSpaceName());
    // Some CMYK JPEG data stores its inks inverted. As the data is passed on undecoded, each of
    // the four components is turned round by a pair "1 0" instead.
    if (image.dctPassThrough && image.cmykInverted)
        s.zzOut("/Decode [1 0 1 0 1 0 1 0]");
    // JPEG data that is passed through keeps its own compression, which the filter name tells the
    // viewer. The dictionary opened above is still open when the stream writer is called.
    s.zzWriteStream(image.data, 0, image.dctPassThrough ? "/DCTDecode " : "", 0);
    s.zzEndObj();
    if (indexed) {
        // Takes exactly the number promised in /ColorSpace, so no other object may be started
        // between the two.
        s.zzNewObj(n + 1);
        s.zzOut("<<");
        s.zzWriteStream(image.palette, 0, {}, 0);
        s.zzEndObj();
    }
    return n;
}

} // namespace

// The reader replaces disk access for images and for imported PDF files alike. An empty function
// brings the disk back.
void PdfWriter::SetFileReader(FileReader reader)
{
    d->fileReader = std::move(reader);
}

// Opens the file by `file`, which keeps the caller's spelling, and uses the upper-case `key` for
// the error report. On failure the error has been recorded by the time false is returned.
bool PdfWriter::Impl::readImageFile(const std::string& file, const std::string& key,
                                    std::string& bytes)
{
    vb::Err err;
    bytes = fileReader ? fileReader(err, file, vb::pictureLimit)
                       : vb::readFile(err, file, vb::pictureLimit);
    if (!err)
        return true;
    if (vb::isMissing(err)) {
        err.dismiss("recorded as the writer's own error, which its caller reads");
        zzSetError("DrawImage", errFileNotFound, "File not found", key);
    } else {
        zzSetError("DrawImage", err.number(), err.description(), key);
    }
    // Whatever was read before the failure is dropped, so false goes with empty bytes.
    bytes.clear();
    return false;
}

// Writes a picture's object the first time its file and frame are drawn; later calls find the
// entry and just paint it by name. Sizes and positions are in user units, with y counted downwards
// from the top of the page.
void PdfWriter::DrawImage(std::string_view Filename, float DestX, float DestY, float ImgWidth,
                          float ImgHeight, int FrameNumber, std::string_view ColorMask)
{
    Impl& s = *d;
    std::string file(Filename);
    // The format follows from the file name, not from the content, and is known before anything is
    // read.
    ImageFormat format = imageFormatForFileName(file);
    if (format == ImageFormat::Eps || format == ImageFormat::Wmf) {
        s.drawVectorFile(file, format == ImageFormat::Eps, DestX, DestY, ImgWidth, ImgHeight);
        return;
    }

    std::string key = upperAscii(file);
    size_t index = 0;
    // Entry 0 stands for no image, so the search starts at 1 and an index of 0 afterwards means
    // not found. The table must hold that first entry before the first image is added.
    for (size_t i = 1; i < s.imageTable.size(); ++i) {
        if (s.imageTable[i].key == key && s.imageTable[i].frameNumber == FrameNumber) {
            index = i;
            break;
        }
    }
    DecodedImage image;
    if (index == 0) {
        ImageEntry entry;
        entry.key = key;
        entry.frameNumber = FrameNumber;
        // The entry is stored before the file is read. If reading or decoding fails, it stays with
        // `written` false, and later calls with the same file and frame neither read the file nor
        // record the error again.
        s.imageTable.push_back(entry);
        index = s.imageTable.size() - 1;
        ImageEntry& e = s.imageTable[index];
        // The resource name comes from the table index, and the painting code below builds the
        // same name from it, so entries must keep their places.
        std::string name = "/_IMG_" + std::to_string(index);
        std::string bytes;
        if (format == ImageFormat::Unknown) {
            s.zzSetError("DrawImage", errInvalidFormat, "Invalid file format", key);
        } else {
            std::string error;
            bool ok = false;
            // A failed read has recorded its own error and leaves `ok` false; the report further
            // down is for files that were read but could not be decoded.
            if (s.readImageFile(file, key, bytes)) {
                switch (format) {
                case ImageFormat::Bmp:
                    ok = readBmp(bytes, image, error, ColorMask);
                    break;
                case ImageFormat::Gif:
                    ok = readGif(bytes, image, error, FrameNumber);
                    break;
                case ImageFormat::Jpeg:
                    ok = readJpeg(bytes, image, error);
                    break;
                case ImageFormat::Tga:
                    ok = readTga(bytes, image, error);
                    break;
                default:
                    break;
                }
                if (!ok)
                    s.zzSetError("DrawImage", kImageReadErrorNumber, error, key);
            }
            if (ok) {
                int32_t obj = writeImage(s, image, name);
                e.pixelHeight = image.height;
                e.pixelWidth = image.width;
                e.bottomRowFirst = image.bottomRowFirst;
                // Set once the object is out, as this flag alone decides whether the page may name
                // the image.
                e.written = true;
                s.imageResources += name + " " + std::to_string(obj) + " 0 R ";
            }
        }
    }
    const ImageEntry& e = s.imageTable[index];
    // An image that could not be read is left out of the page: nothing names an object
    // that the document does not contain.
    if (!e.written)
        return;

    SetXY(DestX, DestY);
    double w = ImgWidth, h = ImgHeight;
    // Without a size, one pixel becomes one point: 200 by 100 pixels at a scale of 2 gives 100 by
    // 50 units. With one side given, the other follows the proportions, so a height of 50 gives
    // the same picture a width of 100.
    if (w == 0 && h == 0) {
        w = e.pixelWidth / static_cast<double>(s.scaleFactor);
        h = e.pixelHeight / static_cast<double>(s.scaleFactor);
    } else if (w == 0) {
        w = h * e.pixelWidth / e.pixelHeight;
    } else if (h == 0) {
        h = w * e.pixelHeight / e.pixelWidth;
    }
    auto width = static_cast<float>(w), height = static_cast<float>(h);
    float k = s.scaleFactor;
    // The box is wanted in PDF coordinates, where y grows upwards, and it starts from the cursor
    // that SetXY has just placed.
    s.zzSetBox(s.cursorX, s.pageHeight - s.cursorY, s.cursorX + width * k,
               s.pageHeight - s.cursorY - height * k);
    std::string number = std::to_string(index);
    // PDF puts the first row of image data at the top of the unit square, y = 1. On a page whose y
    // runs downwards, a positive height sends that row to the lower edge, right for data stored
    // bottom row first. Other pictures need the negative height: with DestY 10 and height 30 the
    // first row lands at 40 - 30 = 10, the upper edge.
    if (e.bottomRowFirst)
        s.zzPutContent("q " + s.zzUserNum(width) + " 0 0 " + s.zzUserNum(height) + " " +
                       s.zzUserNum(DestX) + " " + s.zzUserNum(DestY) + " cm /_IMG_" + number +
                       " Do Q");
    else
        s.zzPutContent("q " + s.zzUserNum(width) + " 0 0 " + s.zzUserNum(-height) + " " +
                       s.zzUserNum(DestX) + " " + s.zzUserNum(DestY + height) + " cm /_IMG_" +
                       number + " Do Q");
}

} // namespace pdf
