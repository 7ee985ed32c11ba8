// The raster readers on small files assembled byte by byte: codings and header variants
// ImageMagick does not write, masks, and damaged files.

#include "pdf/ambxpdf/writer/image_decoded.h"
#include "pdf/ambxpdf/writer/tests/image_bytes_builders.h"
#include "pdf/ambxpdf/writer/tests/image_test_support.h"
#include "platform/testing/outside_tools.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

using imgtest::bytesOf;
using imgtest::Rgb;
using pdf::DecodedImage;

// Rows are counted as stored, so row 0 is the bottom of the picture when bottomRowFirst is set. A
// start past the data makes substr throw, so check the height first.
std::string row(const DecodedImage& img, int storedRow) {
    return img.data.substr(static_cast<std::size_t>(storedRow) * img.rowBytes(), img.rowBytes());
}

// The reader turns stored b, g, r into r, g, b, drops the row padding and hands rows back bottom
// first, even from a top-down file.
TEST(BmpReader, SixteenBitPixelsAndTopDownRows) {
    // 16 bits, 5 bits a channel: 7FFF white, 8000 black (bit 15 ignored), 7C00 red.
    std::string pixels = bytesOf({0xFF, 0x7F, 0x00, 0x80, 0x00, 0x7C, 0, 0});
    DecodedImage img;
    std::string error;
    ASSERT_TRUE(pdf::readBmp(imgtest::bmpFile(3, 1, 16, 0, {}, pixels), img, error)) << error;
    EXPECT_EQ(img.colourSpace, DecodedImage::RGB);
    // A five-bit 31 becomes 31 * 8 = 248, not 255: the value is not stretched to the full range.
    EXPECT_EQ(img.data, bytesOf({248, 248, 248, 0, 0, 0, 248, 0, 0}));

    // 24 bits, 3 wide: stored rows of 12 bytes (9 + 3 padding), samples of 9 bytes.
    // A negative height stores the top row first; the samples still come bottom row first.
    std::string rows = bytesOf({0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0,        // top
                                1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0});            // bottom
    ASSERT_TRUE(pdf::readBmp(imgtest::bmpFile(3, -2, 24, 0, {}, rows), img, error)) << error;
    // The sign in the header only tells the row order; the image reports 2, not -2.
    EXPECT_EQ(img.height, 2);
    EXPECT_TRUE(img.bottomRowFirst);
    // Sample row 0 is the bottom row, second in this file: 1, 2, 3 read as b, g, r gives 3, 2, 1.
    EXPECT_EQ(row(img, 0), bytesOf({3, 2, 1, 6, 5, 4, 9, 8, 7}));
    EXPECT_EQ(row(img, 1), bytesOf({255, 0, 0, 0, 255, 0, 0, 0, 255}));
}

TEST(BmpReader, OneBitRowsKeepTheirPackedBytes) {
    // 10 pixels wide: 2 sample bytes of a 4-byte stored row.
    std::string rows = bytesOf({0xA5, 0xC0, 0xEE, 0xEE, 0x0F, 0x40, 0xEE, 0xEE});
    DecodedImage img;
    std::string error;
    ASSERT_TRUE(pdf::readBmp(imgtest::bmpFile(10, 2, 1, 0, {{0, 0, 0}, {255, 255, 255}}, rows), img,
                             error)) << error;
    EXPECT_EQ(img.bitsPerComponent, 1);
    EXPECT_EQ(img.paletteHighIndex(), 1);
    EXPECT_EQ(img.palette, bytesOf({0, 0, 0, 255, 255, 255}));
    EXPECT_EQ(img.data, bytesOf({0xA5, 0xC0, 0x0F, 0x40}));
}

// Compares decoded samples row by row; pixels the stream does not set must be 0. A nonzero count
// byte starts a run. After a zero count, 0 ends the line, 1 ends the bitmap, 2 is a move, and 3 or
// more is an absolute run padded to an even length. In the delta case two 7s leave x at 2, the
// move by (1, 1) leads to x 3 in row 1, and the 9 lands there.
TEST(BmpReader, RunLengthCodings) {
    struct Case {
        const char* label;
        int width, height, bits, compression;
        std::string data;
        std::vector<std::string> rows;   // expected sample rows, stored order
    } cases[] = {
        {"RLE8 run, end of line, end of bitmap", 4, 2, 8, 1,
         bytesOf({3, 5, 0, 0, 0, 1}), {bytesOf({5, 5, 5, 0}), bytesOf({0, 0, 0, 0})}},
        {"RLE8 absolute run with padding", 4, 1, 8, 1,
         bytesOf({0, 3, 7, 8, 9, 0, 1, 4, 0, 1}), {bytesOf({7, 8, 9, 4})}},
        {"RLE8 delta moves right and up", 4, 3, 8, 1,
         bytesOf({2, 7, 0, 2, 1, 1, 1, 9, 0, 1}),
         {bytesOf({7, 7, 0, 0}), bytesOf({0, 0, 0, 9}), bytesOf({0, 0, 0, 0})}},
        {"RLE8 run clipped at the row end", 2, 2, 8, 1,
         bytesOf({5, 3, 0, 0, 1, 4, 0, 1}), {bytesOf({3, 3}), bytesOf({4, 0})}},
        {"RLE8 without end of bitmap", 2, 1, 8, 1, bytesOf({2, 6}), {bytesOf({6, 6})}},
        {"RLE4 run alternates halves", 6, 1, 4, 2,
         bytesOf({5, 0x12, 0, 1}), {bytesOf({0x12, 0x12, 0x10})}},
        {"RLE4 absolute run", 5, 1, 4, 2,
         bytesOf({0, 5, 0x34, 0x56, 0x70, 0, 0, 1}), {bytesOf({0x34, 0x56, 0x70})}},
    };
    // The expected rows hold indexes, so the colours do not matter and one 16-entry table serves
    // both depths.
    std::vector<std::array<int, 3>> palette(16, {1, 2, 3});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        DecodedImage img;
        std::string error;
        ASSERT_TRUE(pdf::readBmp(imgtest::bmpFile(c.width, c.height, c.bits, c.compression, palette, c.data),
                                 img, error)) << error;
        EXPECT_TRUE(imgtest::consistent(img));
        // Ends the test on a mismatch, so the loop below does not ask row() for rows the image
        // lacks.
        ASSERT_EQ(static_cast<std::size_t>(img.height), c.rows.size());
        for (std::size_t y = 0; y < c.rows.size(); ++y) EXPECT_EQ(row(img, static_cast<int>(y)), c.rows[y]) << y;
    }
}

// A mask is text with a low and a high value for each component: one pair of indexes for a palette
// image, three pairs for RGB. A palette mask here covers a single entry, even when several entries
// share the colour.
TEST(BmpReader, ColourMaskSelectsIndexOrColourRange) {
    std::vector<std::array<int, 3>> palette(8, {10, 20, 30});
    palette[3] = palette[7] = {255, 255, 255};
    std::string indexed = imgtest::bmpFile(4, 1, 8, 0, palette, bytesOf({0, 3, 7, 1}));
    // Stored as b, g, r and one padding byte, so the only pixel is FF8000.
    std::string rgb = imgtest::bmpFile(1, 1, 24, 0, {}, bytesOf({0, 0x80, 0xFF, 0}));
    const std::tuple<const std::string*, const char*, const char*> cases[] = {
        {&indexed, "WHITE", "7 7 "},                 // the last matching entry wins
        {&indexed, "#0A141E", "7 7 "},               // entries 0-2, 4-6: 7 is never matched
        {&indexed, "red", ""},                       // no entry of that colour
        {&indexed, "", ""},
        {&rgb, "#FF8000", "255 255 128 128 0 0 "},
        {&rgb, "nonsense", "0 0 0 0 0 0 "},          // an unreadable colour masks black
        {&rgb, "", ""},
    };
    for (const auto& [file, mask, expected] : cases) {
        DecodedImage img;
        std::string error;
        ASSERT_TRUE(pdf::readBmp(*file, img, error, mask)) << error;
        if (std::string(mask) == "#0A141E") {
            EXPECT_EQ(img.mask, "6 6 ") << mask;
        } else {
            EXPECT_EQ(img.mask, expected) << mask;
        }
    }
}

TEST(GifReader, ImagePlacedOnItsScreen) {
    // The 4 x 4 frame at (2, 2) covers columns and rows 2 to 5 of the 8 x 8 screen; the rest shows
    // background index 1.
    imgtest::GifFrame frame{2, 2, 4, 4, false, -1, std::vector<int>(16, 3)};
    DecodedImage img;
    std::string error;
    ASSERT_TRUE(pdf::readGif(imgtest::gifFile(8, 8, 2, 1, {frame}), img, error)) << error;
    EXPECT_EQ(img.width, 8);
    EXPECT_EQ(img.height, 8);
    EXPECT_EQ(img.bitsPerComponent, 2);
    EXPECT_TRUE(img.mask.empty());   // a background colour is painted, not masked
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            bool inside = x >= 2 && x <= 5 && y >= 2 && y <= 5;
            EXPECT_EQ(imgtest::indexAt(img, x, y), inside ? 3 : 1) << x << "," << y;
        }
    // With a transparent colour the uncovered screen takes that colour, and it is masked.
    frame.transparent = 2;
    ASSERT_TRUE(pdf::readGif(imgtest::gifFile(8, 8, 2, 1, {frame}), img, error)) << error;
    // A range of one index, low 2 and high 2.
    EXPECT_EQ(img.mask, "2 2 ");
    EXPECT_EQ(imgtest::indexAt(img, 0, 0), 2);
    EXPECT_EQ(imgtest::indexAt(img, 3, 3), 3);
}

// The passes start at rows 0, 4, 2 and 1 and step by 8, 8, 4 and 2. Stream row 5 opens the last
// pass, so it lands in image row 1 and holds 5 % 4 = 1.
TEST(GifReader, InterlacedRowsFollowTheFourPasses) {
    // Ten rows, each stream row k filled with k mod 4: image rows 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    imgtest::GifFrame frame{0, 0, 3, 10, true, -1, {}};
    // lzwPlain keeps two bits of an index, so the rows are numbered modulo 4.
    for (int k = 0; k < 10; ++k)
        for (int x = 0; x < 3; ++x) frame.pixels.push_back(k % 4);
    DecodedImage img;
    std::string error;
    ASSERT_TRUE(pdf::readGif(imgtest::gifFile(3, 10, 2, 0, {frame}), img, error)) << error;
    const int imageRowOfStreamRow[] = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(imgtest::indexAt(img, 1, imageRowOfStreamRow[k]), k % 4) << k;
}

// PDF samples here take 1, 2, 4 or 8 bits, so a table depth in between goes up to the next one: 3
// becomes 4, and 5 and 7 become 8.
TEST(GifReader, TableDepthsBecomePdfDepths) {
    const std::pair<int, int> depths[] = {{1, 1}, {2, 2}, {3, 4}, {4, 4}, {5, 8}, {7, 8}, {8, 8}};
    for (auto [tableBits, pdfBits] : depths) {
        // Index 1 exists even in the two-entry table.
        imgtest::GifFrame frame{0, 0, 2, 1, false, -1, {1, 1}};
        DecodedImage img;
        std::string error;
        ASSERT_TRUE(pdf::readGif(imgtest::gifFile(2, 1, tableBits, 0, {frame}), img, error)) << error;
        EXPECT_EQ(img.bitsPerComponent, pdfBits) << tableBits;
        // Three bytes for each of 2^pdfBits entries, 48 at 4 bits. A 3-bit file table fills the
        // first 24 and leaves 24 zero bytes; at equal depths nothing is left over. The size must
        // hold before the substr calls below.
        ASSERT_EQ(img.palette.size(), static_cast<std::size_t>(3 << pdfBits));
        // Entries the file does not hold are black.
        std::size_t held = static_cast<std::size_t>(3 << tableBits);
        EXPECT_EQ(img.palette.substr(held), std::string(img.palette.size() - held, '\0'));
        EXPECT_EQ(img.palette.substr(3, 3), bytesOf({10, 20, 30}));
    }
}

TEST(TgaReader, RunLengthPacketsAndAlphaMask) {
    const std::string red = bytesOf({0, 0, 255}), green = bytesOf({0, 255, 0}), blue = bytesOf({255, 0, 0});
    // 83h: four red; 80h: one green; 00h: a raw packet of one blue.
    std::string data = bytesOf({0x83}) + red + bytesOf({0x80}) + green + bytesOf({0x00}) + blue;
    DecodedImage img;
    std::string error;
    // The run of four is longer than the three-pixel row, so a packet has to carry on into the
    // next row.
    ASSERT_TRUE(pdf::readTga(imgtest::tgaFile(10, 3, 2, 24, 0, data), img, error)) << error;
    EXPECT_EQ(img.data, bytesOf({255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255}));

    // The shortest data of a picture: full packets of 128 pixels (257 = 128 + 128 + 1); one
    // byte less cannot hold it, and a header alone for 4096 x 4096 pixels is said at once.
    const std::string shortest = bytesOf({0xFF}) + red + bytesOf({0xFF}) + green + bytesOf({0x80}) + blue;
    ASSERT_TRUE(pdf::readTga(imgtest::tgaFile(10, 257, 1, 24, 0, shortest), img, error)) << error;
    // Pixel 127 ends the first packet and 128 starts the second, so a packet count that is off by
    // one shows here.
    EXPECT_EQ(img.data.substr(3 * 127, 9), bytesOf({255, 0, 0, 0, 255, 0, 0, 255, 0}));
    EXPECT_EQ(img.data.substr(3 * 256), bytesOf({0, 0, 255}));
    // The second case would need 4096 * 4096 / 128 = 131072 packets of 4 bytes, and has 8 bytes in
    // all.
    const struct {
        int width, height;
        std::string data;
    } tooShort[] = {{257, 1, shortest.substr(0, shortest.size() - 1)}, {4096, 4096, std::string(8, '\xFF')}};
    for (const auto& c : tooShort) {
        // The string is reused, so a message left from an earlier call must not pass for a new
        // one.
        error.clear();
        EXPECT_FALSE(pdf::readTga(imgtest::tgaFile(10, c.width, c.height, 24, 0, c.data), img, error)) << c.width;
        EXPECT_EQ(error, "Input past end of file: TGA run-length data end before the picture");
    }

    // 32 bits: the colour of the pixels with alpha 0 becomes the mask; other alpha unused.
    std::string pixels = bytesOf({255, 255, 255, 0, 1, 2, 3, 128, 255, 255, 255, 0, 4, 5, 6, 255});
    // Descriptor 8 declares eight alpha bits; the 28h used further down adds the bit for an
    // upper-left origin.
    ASSERT_TRUE(pdf::readTga(imgtest::tgaFile(2, 2, 2, 32, 8, pixels), img, error)) << error;
    EXPECT_EQ(img.mask, "255 255 255 255 255 255 ");
    // Alpha is dropped from the samples, and the pixel with alpha 128 keeps its colour and has no
    // part in the mask.
    EXPECT_EQ(img.data, bytesOf({255, 255, 255, 3, 2, 1, 255, 255, 255, 6, 5, 4}));

    // Origin at the upper left: rows come back bottom row first, not black.
    ASSERT_TRUE(pdf::readTga(imgtest::tgaFile(2, 2, 2, 32, 0x28, pixels), img, error)) << error;
    EXPECT_EQ(img.data, bytesOf({255, 255, 255, 6, 5, 4, 255, 255, 255, 3, 2, 1}));
}

// The scan bytes are filler, so the good cases pass only while the reader works from markers and
// headers without decoding the picture. Size and component count come from the frame segment, and
// the samples are the JPEG file itself.
TEST(JpegReader, MarkerScan) {
    auto segment = [](int code, const std::string& body) {
        std::string s = bytesOf({0xFF, code});
        // Holds two bytes open for the length, which JPEG stores high byte first and which counts
        // itself: a body of 4 bytes gives 00 06.
        imgtest::le16(s, 0);
        s[2] = static_cast<char>((body.size() + 2) >> 8);
        s[3] = static_cast<char>((body.size() + 2) & 255);
        return s + body;
    };
    // The body is the sample depth 8, height 01E0h = 480 before width 0280h = 640, the component
    // count, and three bytes for each component.
    auto frame = [&](int code, int components) {
        return segment(code, bytesOf({8, 0x01, 0xE0, 0x02, 0x80, components}) + std::string(3 * components, '\1'));
    };
    const std::string soi = bytesOf({0xFF, 0xD8}), tail = segment(0xDA, "scan") + std::string(20, '\x55') +
                                                          bytesOf({0xFF, 0xD9});
    // 60002 with the length field still fits in 16 bits. A scan that hunted for FF instead of
    // jumping by the length would get lost in here.
    const std::string bigApp = segment(0xE1, std::string(60000, '\xFF'));   // fill-like bytes inside
    // The colour space and inversion fields are compared only when ok is true; in refused cases
    // they just fill the row.
    struct Case {
        const char* label;
        std::string file;
        bool ok;
        DecodedImage::ColourSpace space;
        bool inverted;
    } cases[] = {
        {"baseline RGB", soi + frame(0xC0, 3) + tail, true, DecodedImage::RGB, false},
        {"progressive", soi + frame(0xC2, 3) + tail, true, DecodedImage::RGB, false},
        {"grey after tables and metadata", soi + bigApp + segment(0xDB, std::string(65, 'q')) +
                                              segment(0xC4, "huff") + frame(0xC1, 1) + tail,
         true, DecodedImage::Grey, false},
        {"bytes before the start marker", "junk" + soi + bytesOf({0xFF, 0xFF}) + frame(0xC0, 3) + tail,
         true, DecodedImage::RGB, false},
        {"CMYK without Adobe marker", soi + frame(0xC0, 4) + tail, true, DecodedImage::CMYK, false},
        {"CMYK with Adobe marker", soi + segment(0xEE, "Adobe\1\0\0\0\0\2") + frame(0xC0, 4) + tail,
         true, DecodedImage::CMYK, true},
        {"Adobe marker after the frame", soi + frame(0xC0, 4) + segment(0xEE, "Adobe\1\0\0\0\0\0") + tail,
         true, DecodedImage::CMYK, true},
        {"two components", soi + frame(0xC0, 2) + tail, false, DecodedImage::RGB, false},
        {"scan before any frame", soi + tail + frame(0xC0, 3), false, DecodedImage::RGB, false},
        {"no start marker", frame(0xC0, 3) + tail, false, DecodedImage::RGB, false},
        {"segment longer than the file", soi + segment(0xE0, "x").substr(0, 2) + bytesOf({0x7F, 0xFF, 1}),
         false, DecodedImage::RGB, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        DecodedImage img;
        std::string error;
        ASSERT_EQ(pdf::readJpeg(c.file, img, error), c.ok) << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(img.width, 640);
        EXPECT_EQ(img.height, 480);
        EXPECT_EQ(img.colourSpace, c.space);
        EXPECT_EQ(img.cmykInverted, c.inverted);
        // The whole file is kept byte for byte, including any junk before the start marker.
        EXPECT_EQ(img.data, c.file);
    }
}

// Small well-formed files of every reader, for the damage tests.
std::vector<std::pair<std::string, std::string>> sampleFiles() {
    std::vector<std::array<int, 3>> palette(16, {1, 2, 3});
    imgtest::GifFrame a{0, 0, 5, 3, false, -1, std::vector<int>(15, 2)};
    // Unlike the first frame, this one is offset on the screen, interlaced and has a transparent
    // index.
    imgtest::GifFrame b{1, 1, 3, 2, true, 1, std::vector<int>(6, 3)};
    return {
        {"bmp24", imgtest::bmpFile(3, 2, 24, 0, {}, std::string(24, '\x40'))},
        {"bmp4", imgtest::bmpFile(5, 2, 4, 0, palette, std::string(8, '\x21'))},
        {"bmprle8", imgtest::bmpFile(4, 2, 8, 1, palette, bytesOf({4, 1, 0, 0, 0, 3, 1, 2, 3, 0, 1, 1, 0, 1}))},
        {"bmprle4", imgtest::bmpFile(6, 2, 4, 2, palette, bytesOf({6, 0x12, 0, 0, 0, 6, 0x12, 0x34, 0x56, 0, 0, 1}))},
        {"gif", imgtest::gifFile(6, 4, 2, 0, {a, b})},
        {"tga", imgtest::tgaFile(2, 3, 2, 24, 0, std::string(18, '\x7F'))},
        {"tgarle", imgtest::tgaFile(10, 3, 2, 32, 8, bytesOf({0x81, 1, 2, 3, 0, 0x03, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}))},
    };
}

// Tries the cut lengths from 0 upward, so an empty file and a partial header are covered as well
// as missing pixels.
TEST(RasterReaders, CutFilesFailCleanly) {
    for (const auto& [label, file] : sampleFiles()) {
        SCOPED_TRACE(label);
        DecodedImage whole;
        std::string error;
        // The GIF is asked for its second and last frame; a reader content with frame 1 would not
        // need the bytes behind it.
        ASSERT_TRUE(pdf::readImageFile(file, whole, error, {.frameNumber = label == "gif" ? 2 : 1, .colourMask = {}}))
            << error;
        EXPECT_TRUE(imgtest::consistent(whole));
        // A BMP may lack the padding of its last row, a run-length BMP its markers behind the
        // last pixel, a GIF its trailer byte; any other cut takes pixel data away and must
        // be refused.
        const std::map<std::string, std::size_t> spareBytes{
            {"bmp24", 3}, {"bmp4", 1}, {"bmprle8", 2}, {"bmprle4", 5}, {"gif", 1}};
        // The TGA samples are not in the map: they end with their last pixel and have no byte to
        // spare.
        std::size_t spare = spareBytes.count(label) ? spareBytes.at(label) : 0;
        // For bmp24, 78 bytes long with 3 to spare, the longest cut is 74. It leaves 20 pixel
        // bytes where 12 + 9 = 21 are needed.
        for (std::size_t n = 0; n + spare < file.size(); ++n) {
            DecodedImage img;
            std::string cutError;
            bool ok = pdf::readImageFile(file.substr(0, n), img, cutError,
                                         {.frameNumber = label == "gif" ? 2 : 1, .colourMask = {}});
            EXPECT_FALSE(ok) << "cut at " << n;
            if (!ok) {
                EXPECT_FALSE(cutError.empty()) << n;
            }
        }
    }
}

// A damaged file may be read or refused, but success must come with a consistent image and failure
// with a message.
TEST(RasterReaders, DamagedFilesNeverCrash) {
    std::vector<std::pair<std::string, std::string>> files = sampleFiles();
    // Optional extra files. They go behind the built-in samples, so the damage done to those is
    // the same with or without the tool.
    if (ambtest::useTool("convert")) {
        imgtest::TempDir dir;
        std::string source = imgtest::ppm(imgtest::pattern(12, 7, 90));
        files.emplace_back("im gif", imgtest::convertPicture(dir, source, "-interlace GIF", "GIF:", "d.gif"));
        files.emplace_back("im rle", imgtest::convertPicture(dir, source, "-compress RLE", "BMP3:", "d.bmp"));
        files.emplace_back("im jpg", imgtest::convertPicture(dir, source, "", "JPEG:", "d.jpg"));
        files.emplace_back("im tga", imgtest::convertPicture(dir, source, "-compress RLE", "TGA:", "d.tga"));
    }
    // A fixed seed repeats the same damage on each run. The generator is shared by the files, so
    // inserting one changes the damage of those after it.
    std::mt19937 random(20240601);
    for (const auto& [label, file] : files) {
        SCOPED_TRACE(label);
        // An empty file would make the modulo below divide by zero.
        ASSERT_FALSE(file.empty());
        for (int round = 0; round < 1500; ++round) {
            std::string damaged = file;
            int changes = 1 + static_cast<int>(random() % 4);
            for (int i = 0; i < changes; ++i) {
                std::size_t at = random() % damaged.size();
                // About a third of the writes are FF, the largest value for a count or size byte
                // and the lead byte of JPEG markers.
                damaged[at] = static_cast<char>(random() % 3 == 0 ? 0xFF : random() & 255);
            }
            DecodedImage img;
            std::string error;
            // Rounds alternate between frames 1 and 2, so the path to a later GIF frame meets
            // damage too.
            if (pdf::readImageFile(damaged, img, error, {.frameNumber = 1 + round % 2, .colourMask = {}})) {
                EXPECT_TRUE(imgtest::consistent(img)) << round;
            } else {
                EXPECT_FALSE(error.empty()) << round;
            }
        }
    }
}

}  // namespace
