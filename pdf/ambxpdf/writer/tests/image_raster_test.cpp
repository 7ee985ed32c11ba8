// The raster readers on pictures written by ImageMagick: every pixel must come back.

#include "pdf/ambxpdf/writer/image_decoded.h"
#include "pdf/ambxpdf/writer/tests/image_test_support.h"
#include "platform/testing/outside_tools.h"

#include <gtest/gtest.h>

namespace {

using imgtest::Pixels;
using pdf::DecodedImage;

// Each row drives one conversion and states the decoded form it must lead to. `bits` is the size
// of one palette index for the Indexed rows and of one colour component for the others, so the
// 32-bit BMP row still says 8.
struct LosslessCase {
    const char* label;
    int width, height, colours;     // the source picture
    const char* arguments;          // convert options
    const char* prefix;             // output format
    const char* name;
    pdf::ImageFormat format;
    DecodedImage::ColourSpace space;
    int bits;
};

// The colour counts select the index width: 12 colours do not fit in 3 bits and need 4, and 40
// need 8. Widths such as 9 pixels at 1 bit or 7 at 4 bits end inside a byte, which exercises the
// row padding. Where `colours` equals width times height, as in 5 x 3 with 15, no two pixels are
// alike and a swapped pixel shows.
const LosslessCase kLossless[] = {
    {"BMP 1 bit", 9, 4, 2, "-type Palette", "BMP3:", "a.bmp", pdf::ImageFormat::Bmp,
     DecodedImage::Indexed, 1},
    {"BMP 4 bits", 7, 3, 12, "-type Palette", "BMP3:", "b.bmp", pdf::ImageFormat::Bmp,
     DecodedImage::Indexed, 4},
    {"BMP 8 bits", 10, 5, 40, "-type Palette", "BMP3:", "c.bmp", pdf::ImageFormat::Bmp,
     DecodedImage::Indexed, 8},
    {"BMP 8 bits RLE", 13, 6, 40, "-type Palette -compress RLE", "BMP3:", "d.bmp",
     pdf::ImageFormat::Bmp, DecodedImage::Indexed, 8},
    {"BMP 24 bits", 5, 3, 15, "-type TrueColor", "BMP3:", "e.bmp", pdf::ImageFormat::Bmp,
     DecodedImage::RGB, 8},
    {"BMP 24 bits core header", 6, 2, 12, "-type TrueColor", "BMP2:", "f.bmp",
     pdf::ImageFormat::Bmp, DecodedImage::RGB, 8},
    {"BMP 32 bits bit fields", 5, 4, 20, "-type TrueColorAlpha", "BMP:", "g.bmp",
     pdf::ImageFormat::Bmp, DecodedImage::RGB, 8},
    {"GIF 1 bit", 9, 4, 2, "", "GIF:", "h.gif", pdf::ImageFormat::Gif, DecodedImage::Indexed, 1},
    {"GIF 8 bits", 17, 9, 200, "", "GIF:", "i.gif", pdf::ImageFormat::Gif, DecodedImage::Indexed,
     8},
    {"GIF interlaced", 11, 19, 100, "-interlace GIF", "GIF:", "j.gif", pdf::ImageFormat::Gif,
     DecodedImage::Indexed, 8},
    {"GIF long data", 64, 64, 256, "", "GIF:", "k.gif", pdf::ImageFormat::Gif,
     DecodedImage::Indexed, 8},
    {"TGA 24 bits", 5, 3, 15, "", "TGA:", "l.tga", pdf::ImageFormat::Tga, DecodedImage::RGB, 8},
    {"TGA 24 bits RLE", 12, 5, 3, "-compress RLE", "TGA:", "m.tga", pdf::ImageFormat::Tga,
     DecodedImage::RGB, 8},
    {"TGA 32 bits", 5, 3, 15, "-alpha on", "TGA:", "n.tga", pdf::ImageFormat::Tga,
     DecodedImage::RGB, 8},
    {"TGA top-left origin", 4, 3, 12, "-orient TopLeft", "TGA:", "o.tga", pdf::ImageFormat::Tga,
     DecodedImage::RGB, 8},
    {"TGA grey", 6, 3, 18, "-colorspace Gray", "TGA:", "p.tga", pdf::ImageFormat::Tga,
     DecodedImage::Grey, 8},
};

// The same converted file is read twice, once by the reader under test and once by ImageMagick
// itself, and the two sets of top-down RGB pixels are compared.
TEST(RasterReaders, ImageMagickPicturesComeBackPixelForPixel) {
    AMB_NEED_TOOLS("convert");
    imgtest::TempDir dir;
    for (const auto& c : kLossless) {
        SCOPED_TRACE(c.label);
        Pixels source = imgtest::pattern(c.width, c.height, c.colours);
        std::string file = imgtest::convertPicture(dir, imgtest::ppm(source), c.arguments, c.prefix, c.name);
        ASSERT_FALSE(file.empty());
        // Detection gets the bytes alone, without the name. TGA has no signature at its start, so
        // its rows need more than a look at the first letters.
        ASSERT_EQ(pdf::imageFormatForContent(file), c.format);
        DecodedImage img;
        std::string error;
        ASSERT_TRUE(pdf::readImageFile(file, img, error)) << error;
        // expand() below reads the data and the palette without bounds checks, so it depends on
        // the sizes that are checked here.
        EXPECT_TRUE(imgtest::consistent(img));
        EXPECT_EQ(img.format, c.format);
        EXPECT_EQ(img.width, c.width);
        EXPECT_EQ(img.height, c.height);
        EXPECT_EQ(img.colourSpace, c.space);
        EXPECT_EQ(img.bitsPerComponent, c.bits);
        // Rows come out bottom first whatever order the file uses, even for GIF and the top-left
        // TGA. expand() undoes this: with height 4, row 0 of the result is stored row 3.
        EXPECT_TRUE(img.bottomRowFirst);
        // The rows with an alpha channel must not produce a mask either.
        EXPECT_TRUE(img.mask.empty()) << img.mask;
        Pixels back = imgtest::expand(img);
        // ImageMagick's own upright reading of its file is the reference; for the formats
        // without an orientation it equals the source picture.
        Pixels reference = imgtest::referencePixels(dir, file, c.name);
        // A failed reference conversion gives an empty picture, and at() does not check its index,
        // so a size mismatch has to end the test before the pixel loop.
        ASSERT_EQ(reference.rgb.size(), back.rgb.size());
        // TGA is left out because its rows may be turned by an orientation and because the grey
        // row has lost the colours of the source.
        if (c.format != pdf::ImageFormat::Tga) {
            EXPECT_EQ(reference.rgb, source.rgb);
        }
        // Differences are counted so that a broken reader gives one message with the first pixel,
        // not up to 4096 of them for the 64 x 64 picture.
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                if (back.at(x, y) != reference.at(x, y)) ++wrong;
        EXPECT_EQ(wrong, 0) << "first pixel " << back.at(0, 0)[0] << "," << back.at(0, 0)[1]
                            << "," << back.at(0, 0)[2] << " expected " << reference.at(0, 0)[0]
                            << "," << reference.at(0, 0)[1] << "," << reference.at(0, 0)[2];
    }
}

// Frame numbers start at 1. The three pictures share their first pixels but soon differ: pixel 3
// of the last one repeats colour 0, and pixel 5 is colour 0 in the first picture and colour 5 in
// the second.
TEST(RasterReaders, GifFramesAreChosenByNumber) {
    AMB_NEED_TOOLS("convert");
    imgtest::TempDir dir;
    Pixels a = imgtest::pattern(6, 4, 5), b = imgtest::pattern(6, 4, 17), c = imgtest::pattern(6, 4, 3);
    std::string gif = imgtest::convertFiles(
        dir, {imgtest::ppm(a), imgtest::ppm(b), imgtest::ppm(c)}, "-delay 10", "anim.gif");
    ASSERT_FALSE(gif.empty());
    const Pixels* expected[] = {&a, &b, &c};
    for (int frame = 1; frame <= 3; ++frame) {
        DecodedImage img;
        std::string error;
        ASSERT_TRUE(pdf::readGif(gif, img, error, frame)) << frame << ": " << error;
        Pixels back = imgtest::expand(img);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                EXPECT_EQ(back.at(x, y), expected[frame - 1]->at(x, y)) << frame << " " << x << "," << y;
    }
    // The numbers just outside the range 1 to 3 must fail with a message and not fall back to the
    // nearest frame.
    for (int frame : {0, 4}) {
        DecodedImage img;
        std::string error;
        EXPECT_FALSE(pdf::readGif(gif, img, error, frame)) << frame;
        EXPECT_FALSE(error.empty());
    }
}

TEST(RasterReaders, GifTransparentColourBecomesTheMask) {
    AMB_NEED_TOOLS("convert");
    imgtest::TempDir dir;
    Pixels source = imgtest::pattern(5, 3, 6);
    // White does not occur in the pattern, so pixel 7 becomes the one pixel that `-transparent
    // white` can match.
    source.rgb[7] = {255, 255, 255};
    std::string gif = imgtest::convertPicture(dir, imgtest::ppm(source), "-transparent white", "GIF:", "t.gif");
    ASSERT_FALSE(gif.empty());
    DecodedImage img;
    std::string error;
    ASSERT_TRUE(pdf::readGif(gif, img, error)) << error;
    // In a picture 5 pixels wide, pixel 7 is x = 2, y = 1, because 1 * 5 + 2 = 7.
    int index = imgtest::indexAt(img, 2, 1);   // pixel 7
    // The mask is text in the form of a PDF colour key array: lowest and highest masked index,
    // each followed by a space. One transparent index gives the same number twice, so index 3
    // would read "3 3 ".
    EXPECT_EQ(img.mask, std::to_string(index) + " " + std::to_string(index) + " ");
    // No other pixel shares the transparent index.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            if (y * 5 + x != 7) {
                EXPECT_NE(imgtest::indexAt(img, x, y), index) << x << "," << y;
            }
}

// A JPEG is not decoded, so there are no pixels to compare. The reader takes size and colour space
// from the file and hands the compressed bytes on for the PDF's DCTDecode filter.
TEST(RasterReaders, JpegKeepsTheFileAndReportsItsComponents) {
    AMB_NEED_TOOLS("convert");
    imgtest::TempDir dir;
    // The inversion flag is expected for CMYK alone, where convert stores the ink values upside
    // down. CmykInversionFlagMatchesARenderer checks that meaning with a real renderer.
    struct Case {
        const char* arguments;
        DecodedImage::ColourSpace space;
        bool inverted;
    } cases[] = {
        {"-colorspace Gray", DecodedImage::Grey, false},
        {"", DecodedImage::RGB, false},
        {"-interlace JPEG", DecodedImage::RGB, false},   // progressive frame
        {"-colorspace CMYK", DecodedImage::CMYK, true},
    };
    Pixels source = imgtest::pattern(23, 11, 50);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        std::string jpg = imgtest::convertPicture(dir, imgtest::ppm(source), c.arguments, "JPEG:", "x.jpg");
        ASSERT_FALSE(jpg.empty());
        DecodedImage img;
        std::string error;
        ASSERT_TRUE(pdf::readImageFile(jpg, img, error)) << error;
        EXPECT_EQ(img.format, pdf::ImageFormat::Jpeg);
        EXPECT_EQ(img.width, 23);
        EXPECT_EQ(img.height, 11);
        EXPECT_EQ(img.colourSpace, c.space);
        EXPECT_EQ(img.bitsPerComponent, 8);
        EXPECT_TRUE(img.dctPassThrough);
        // The compressed data keeps its own top-down row order, unlike the decoded formats.
        EXPECT_FALSE(img.bottomRowFirst);
        EXPECT_EQ(img.cmykInverted, c.inverted);
        // Byte equality with the input proves that nothing was recompressed or stripped.
        EXPECT_EQ(img.data, jpg);
    }
}

TEST(RasterReaders, FormatsByNameAndByContent) {
    // The extension is matched without regard to case and needs its dot, so "bmp" alone is
    // unknown. The accepted spellings are narrow: ".jpg" counts but ".jpeg" does not, and ".ai" is
    // treated as EPS.
    const std::pair<const char*, pdf::ImageFormat> names[] = {
        {"logo.bmp", pdf::ImageFormat::Bmp},   {"LOGO.BMP", pdf::ImageFormat::Bmp},
        {"a.Gif", pdf::ImageFormat::Gif},      {"c:\\x\\pic.jpg", pdf::ImageFormat::Jpeg},
        {"picture.jpeg", pdf::ImageFormat::Unknown}, {"t.tga", pdf::ImageFormat::Tga},
        {"drawing.ai", pdf::ImageFormat::Eps}, {"d.EPS", pdf::ImageFormat::Eps},
        {"m.wmf", pdf::ImageFormat::Wmf},      {"drawing.emf", pdf::ImageFormat::Unknown},
        {"bmp", pdf::ImageFormat::Unknown},    {"", pdf::ImageFormat::Unknown},
    };
    for (const auto& [name, format] : names) EXPECT_EQ(pdf::imageFormatForFileName(name), format) << name;
    EXPECT_EQ(pdf::imageFormatForContent("BM...."), pdf::ImageFormat::Bmp);
    EXPECT_EQ(pdf::imageFormatForContent("GIF89a"), pdf::ImageFormat::Gif);
    // The version digits are part of the GIF signature, so a wrong one is refused although the
    // first three letters match.
    EXPECT_EQ(pdf::imageFormatForContent("GIF90a"), pdf::ImageFormat::Unknown);
    EXPECT_EQ(pdf::imageFormatForContent(std::string("\xFF\xD8\xFF\xE0", 4)), pdf::ImageFormat::Jpeg);
    // This text has 23 characters, enough to fill the 18-byte TGA header, yet it must not be taken
    // for a TGA file.
    EXPECT_EQ(pdf::imageFormatForContent("%PDF-1.4 some text here"), pdf::ImageFormat::Unknown);
    DecodedImage img;
    std::string error;
    EXPECT_FALSE(pdf::readImageFile("%PDF-1.4 some text here", img, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace

namespace {

// A one-image page around a JPEG read by the reader, with the Decode array that the
// reader's inversion flag asks for, rendered by poppler: the red picture must stay red.
TEST(RasterReaders, CmykInversionFlagMatchesARenderer) {
    AMB_NEED_TOOLS("convert", "pdftoppm");
    imgtest::TempDir dir;
    // One flat colour keeps JPEG compression from blurring edges into the pixel that is sampled
    // later.
    Pixels red{8, 8, std::vector<imgtest::Rgb>(64, {255, 0, 0})};
    std::string jpg = imgtest::convertPicture(dir, imgtest::ppm(red), "-colorspace CMYK", "JPEG:", "r.jpg");
    DecodedImage img;
    std::string error;
    ASSERT_TRUE(pdf::readJpeg(jpg, img, error)) << error;
    ASSERT_EQ(img.colourSpace, DecodedImage::CMYK);
    // The matrix stretches the unit square of the image over the whole 8 x 8 point page.
    const std::string content = "q 8 0 0 8 0 0 cm /I Do Q";
    // Element i becomes object i + 1, and the references inside the texts rely on that order: the
    // image must stay fifth. The Decode array runs each of the four components from 1 to 0, so a
    // stored 255 means no ink.
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 8 8] /Resources << /XObject << /I 5 0 R >> >> "
        "/Contents 4 0 R >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /XObject /Subtype /Image /Width 8 /Height 8 /BitsPerComponent 8 /ColorSpace /" +
            std::string(img.colourSpaceName()) + " /Filter /DCTDecode" +
            (img.cmykInverted ? " /Decode [1 0 1 0 1 0 1 0]" : "") + " /Length " +
            std::to_string(img.data.size()) + " >>\nstream\n" + img.data + "\nendstream",
    };
    std::string file = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // The offset is taken before the object is appended, since the table must point at the
        // first digit of "n 0 obj".
        offsets.push_back(file.size());
        file += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    std::size_t xref = file.size();
    file += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t o : offsets) {
        // A table entry is exactly 20 bytes including the space and the newline, because PDF
        // readers find entries by multiplication; with the closing zero it fits into 24.
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", o);
        file += entry;
    }
    file += "trailer << /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
            std::to_string(xref) + "\n%%EOF\n";
    imgtest::writeFile(dir.file("page.pdf"), file);
    // At 72 dots per inch one point is one pixel, so the page gives 64 pixels. `-singlefile` keeps
    // the page number out of the name, which makes the output page.ppm.
    std::string command = "pdftoppm -r 72 -singlefile '" + dir.file("page.pdf").string() + "' '" +
                          dir.file("page").string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    Pixels shown = imgtest::parsePnm(imgtest::readFile(dir.file("page.ppm")));
    ASSERT_EQ(shown.rgb.size(), 64u);
    imgtest::Rgb centre = shown.at(4, 4);
    // The limits are wide because the way through CMYK and JPEG is not exact. A wrong flag would
    // still fail: red is full magenta and yellow without black, and its inverse has full black,
    // which renders dark.
    EXPECT_GT(centre[0], 180);
    EXPECT_LT(centre[1], 80);
    EXPECT_LT(centre[2], 80);
}

}  // namespace
