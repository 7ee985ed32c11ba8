// Stream filters, protection and images, checked with zlib, qpdf and poppler.

#include "pdf/ambxpdf/writer/pdf_writer.h"

#include "pdf_tools.h"
#include "platform/testing/huge_file.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <regex>
#include <utility>
#include <vector>

using namespace pdftest;
using pdf::PdfWriter;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// One page with what the tests look for: text with characters outside ASCII (accents, a dash, the
// euro sign), two fonts, a line drawing and a bookmark. At scale 3 the rectangle leaves a margin
// of 1 cm on a sheet of 21 x 29.7.
void drawSample(PdfWriter& w)
{
    w.SetScale(3);
    w.BeginPage();
    w.SetFont("Arial", 14);
    w.DrawText(2, 3, "Fattura n. 12 del 2026 – totale 1.234,50 €");
    w.SetFont("Times", 11, 2);
    w.DrawText(2, 4, "Così è, perché là c'è qualità.");
    w.DrawRect(1, 1, 19, 27.7);
    w.AddBookmark("Capitolo primo", 1);
}

// The settings are made before BeginDoc, so they hold for the whole file. As configure is a plain
// function pointer, the lambdas passed in cannot capture anything.
std::string writeSample(const TempDir& dir, const std::string& name, void (*configure)(PdfWriter&))
{
    std::string path = dir.file(name);
    PdfWriter w;
    // A fixed date keeps the clock out of the files.
    w.setFixedCreationDate("D:20260102030405+01'00'");
    configure(w);
    w.BeginDoc(path);
    drawSample(w);
    w.EndDoc();
    return path;
}

// The extra options, such as a password, go before --check. Without qpdf nothing is checked and
// the caller goes on.
void expectQpdfClean(const std::string& path, const std::string& extra = {})
{
    if (!ambtest::useTool("qpdf"))
        return;
    ToolResult r = run("qpdf " + extra + " --check " + quote(path));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_THAT(r.output, Not(HasSubstr("WARNING"))) << r.output;
}

// Gives back what pdftotext prints and does not look at its exit code. Callers first make sure
// that the tool is there.
std::string text(const std::string& path, const std::string& extra = {})
{
    return run("pdftotext " + extra + " " + quote(path) + " -").output;
}

} // namespace

TEST(PdfWriterStreams, FlateContentInflatesWithZlib)
{
    TempDir dir;
    std::string path = writeSample(dir, "flate.pdf", [](PdfWriter& w) { w.SetCompression(2); });
    std::string bytes = readFile(path);
    // The pattern runs up to the line end after "stream", so the data begins exactly where a match
    // ends, and the group holds its length.
    std::regex streamRe("/Filter \\[/FlateDecode \\]\n/Length ([0-9]+) >>\rstream\n");
    int streams = 0;
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), streamRe);
         it != std::sregex_iterator(); ++it) {
        size_t start = static_cast<size_t>(it->position() + it->length());
        size_t length = std::stoul((*it)[1]);
        // One MiB is the most a stream may inflate to here; a longer one would make uncompress
        // return an error and fail the check.
        std::string out(1 << 20, '\0');
        // Goes in as the room available and comes back as the number of bytes inflated.
        uLongf outLen = out.size();
        int rc = uncompress(reinterpret_cast<Bytef*>(out.data()), &outLen,
                            reinterpret_cast<const Bytef*>(bytes.data() + start), length);
        EXPECT_EQ(rc, Z_OK);
        ++streams;
        // The page content is the first stream in the file. Its dash and euro sign are looked for
        // as the single bytes 96 and 80, the codes they have in Windows-1252.
        if (streams == 1) {
            out.resize(outLen);
            EXPECT_THAT(out, HasSubstr("(Fattura n. 12 del 2026 \x96 totale 1.234,50 \x80) Tj"));
        }
    }
    EXPECT_EQ(streams, 2); // page content and metadata
    expectQpdfClean(path);
}

TEST(PdfWriterStreams, FilterNamesStandInDecodingOrder)
{
    TempDir dir;
    std::string all = readFile(
        writeSample(dir, "all.pdf", [](PdfWriter& w) { w.SetCompression(1 + 2 + 4 + 8 + 16, 9); }));
    // A PDF lists filters in the order a reader undoes them. The writer therefore applied them
    // from the right: run lengths first, then Flate, LZW and base 85, with the hexadecimal digits
    // outermost. Writing the names the other way round would make the stream unreadable.
    EXPECT_THAT(all, HasSubstr("/Filter [/ASCIIHexDecode /ASCII85Decode /LZWDecode /FlateDecode "
                               "/RunLengthDecode ]"));
    expectQpdfClean(dir.file("all.pdf"));
    if (ambtest::useTool("pdftotext")) {
        EXPECT_THAT(text(dir.file("all.pdf")), HasSubstr("Così è, perché là c'è qualità."));
    }
    std::string a85 = readFile(writeSample(dir, "a85.pdf", [](PdfWriter& w) {
        w.SetCompression(2 + 8);
        // A later call replaces the value and does not add to it, so the filters chosen just
        // before are gone.
        w.SetCompression(0); // switched off again
    }));
    EXPECT_THAT(a85, Not(HasSubstr("/Filter")));
}

TEST(PdfWriterProtection, FortyAndHundredTwentyEightBitOpenWithTheUserPassword)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    TempDir dir;
    std::string plain = text(writeSample(dir, "plain.pdf", [](PdfWriter&) {}));
    // Makes sure that the reference text is really there: were it empty, the comparisons below
    // could pass on two empty outputs.
    ASSERT_THAT(plain, HasSubstr("totale 1.234,50 €"));

    // One way to protect the sample, with the end of the encryption dictionary and the PDF version
    // it must lead to.
    struct Case
    {
        const char* name;
        void (*configure)(PdfWriter&);
        const char* dictionary;
        const char* header;
    };
    // The /P value is the permission bits with the reserved high bits set, read as a signed
    // number: -64 + 4 = -60 in the first case and -3904 + 4 = -3900 in the second. The value 4100
    // is the same 4 with 4096 added, and goes with the 128-bit key.
    const Case cases[] = {
        {"p40.pdf", [](PdfWriter& w) { w.SetProtection(4, "padrone", "utente"); },
         "/P -60\r/V 1 /R 2 >>", "%PDF-1.3"},
        {"p128.pdf",
         [](PdfWriter& w) {
             w.SetCompression(2);
             w.SetProtection(4100, "   ", "utente"); // blank owner: the user password
         },
         "/P -3900\r/V 2 /R 3 /Length 128 >>", "%PDF-1.4"},
    };
    for (const Case& c : cases) {
        std::string path = writeSample(dir, c.name, c.configure);
        std::string bytes = readFile(path);
        EXPECT_THAT(bytes, HasSubstr(c.dictionary)) << c.name;
        EXPECT_EQ(bytes.substr(0, 8), c.header) << c.name;
        // The first case is not compressed, so a page left unencrypted would show this word in the
        // bytes.
        EXPECT_THAT(bytes, Not(HasSubstr("Fattura"))) << c.name;
        // Opened with the user password, the file must give exactly the text of the unprotected
        // one, accents and euro sign included.
        EXPECT_EQ(text(path, "-upw utente"), plain) << c.name;
        std::string out = dir.file(std::string("dec_") + c.name);
        // A second reader: qpdf removes the protection, and the copy must then open without a
        // password and give the same text.
        ToolResult r = run("qpdf --password=utente --decrypt " + quote(path) + " " + quote(out));
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(text(out), plain) << c.name;
        expectQpdfClean(path, "--password=utente");
    }
}

TEST(PdfWriterImages, RasterImagesAreWrittenOnceAndListedWithTheirSize)
{
    TempDir dir;
    // A 3 x 2 picture, 24 bits, bottom row first as BMP files store it.
    std::string bmp = "BM";
    // Writes the lowest byte first, as BMP wants it, whatever the byte order of the machine.
    auto le32 = [](std::string& s, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto le16 = [](std::string& s, uint16_t v) {
        s.push_back(static_cast<char>(v & 0xFF));
        s.push_back(static_cast<char>(v >> 8));
    };
    // The file's size: 14 + 40 = 54 bytes of headers and 24 of pixels, which are two rows of 3 * 3
    // + 3 = 12 bytes.
    le32(bmp, 54 + 24);
    le32(bmp, 0);
    le32(bmp, 54);
    le32(bmp, 40);
    le32(bmp, 3);
    le32(bmp, 2);
    le16(bmp, 1);
    le16(bmp, 24);
    le32(bmp, 0);
    le32(bmp, 24);
    // Pixels per metre across and down; 2835 is 72 to the inch.
    le32(bmp, 2835);
    le32(bmp, 2835);
    le32(bmp, 0);
    le32(bmp, 0);
    for (int row = 0; row < 2; ++row) {
        // A BMP pixel is stored blue, green, red, so blue grows along the row, green changes
        // between the rows and red stays at 16.
        for (int x = 0; x < 3; ++x)
            bmp += std::string{static_cast<char>(x * 100), static_cast<char>(row * 200), '\x10'};
        bmp += std::string(3, '\0'); // rows padded to four bytes
    }
    writeFile(dir.path() / "logo.bmp", bmp);

    std::string path = dir.file("img.pdf");
    PdfWriter w;
    w.BeginDoc(path);
    w.BeginPage();
    // A height of 0 keeps the proportions: 30 * 2 / 3 = 20.
    w.DrawImage(dir.file("logo.bmp"), 10, 20, 30, 0); // height follows: 20
    // On a file system that tells cases apart no file has this name, so the picture can come just
    // from the entry made by the first draw.
    std::string upper = dir.file("logo.bmp");
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    w.DrawImage(upper, 50, 20); // the same entry: the name is compared upper-cased
    w.DrawImage(dir.file("missing.bmp"), 0, 0);
    EXPECT_EQ(w.ErrNumber(), 53);
    EXPECT_EQ(w.ErrSource(), "PdfWriter.DrawImage");
    // This file does not exist either, yet the error must not be 53: the kind of picture is turned
    // down before the file is missed.
    w.DrawImage(dir.file("logo.png"), 0, 0); // no reader
    EXPECT_NE(w.ErrNumber(), 0);
    EXPECT_NE(w.ErrNumber(), 53);
    // The right signature with nearly nothing after it, so the reader is chosen and then has to
    // fail on the header.
    writeFile(dir.path() / "broken.bmp", "BM\x10");
    w.DrawImage(dir.file("broken.bmp"), 0, 0);
    EXPECT_NE(w.ErrNumber(), 0);
    w.EndDoc();
    std::string bytes = readFile(path);
    EXPECT_THAT(bytes, HasSubstr("q 30 0 0 20 10 20 cm /_IMG_1 Do Q"));
    // Drawn without a size, the picture takes one unit a pixel, 3 x 2.
    EXPECT_THAT(bytes, HasSubstr("q 3 0 0 2 50 20 cm /_IMG_1 Do Q"));
    // The failed pictures must leave no paint command, since it would name an image that the file
    // does not hold.
    EXPECT_THAT(bytes, Not(HasSubstr("/_IMG_2 Do")));
    EXPECT_THAT(bytes, Not(HasSubstr("/_IMG_3 Do")));
    EXPECT_THAT(bytes, HasSubstr("/XObject <<\r/_IMG_1 4 0 R \r>>"));
    expectQpdfClean(path);
    if (ambtest::useTool("pdfimages")) {
        ToolResult r = run("pdfimages -list " + quote(path));
        EXPECT_TRUE(std::regex_search(r.output, std::regex("image +3 +2 +rgb +3 +8"))) << r.output;
    }
}

// An image or vector file is held in memory whole: one longer than a picture's bound (a sparse
// file, as anyone who can write the shared folder can put in a logo's place) is refused before
// anything is read, the error naming the bound, and nothing is drawn; a reader given in the
// writer's place is asked with that bound, once per file.
TEST(PdfWriterImages, AFileLongerThanAPicturesBoundIsRefusedUnread)
{
    TempDir dir;
    // Once for a raster and once for a vector file, as both are held to the same bound.
    for (const char* name : {"logo.bmp", "logo.eps"}) {
        SCOPED_TRACE(name);
        // One byte over the bound of 64 MiB: 67108864 + 1 = 67108865, the two numbers that the
        // message must name.
        ASSERT_TRUE(ambtest::plantHugeFile(dir.file(name), vb::pictureLimit + 1));
        std::string path = dir.file("img.pdf");
        PdfWriter w;
        w.BeginDoc(path);
        w.BeginPage();
        w.DrawImage(dir.file(name), 10, 20, 30, 0);
        EXPECT_EQ(w.ErrNumber(), 75);
        EXPECT_THAT(w.ErrDescription(),
                    testing::StartsWith("File troppo grande: 67108865 byte, al massimo 67108864"));
        w.EndDoc();
        EXPECT_THAT(readFile(path), Not(HasSubstr(" Do Q")));
    }
    // Declared before the writer whose reader fills it by reference, so it outlives that writer.
    std::vector<std::pair<std::string, long long>> asked;
    PdfWriter w;
    // Stands in for the writer's own reading: it notes what it was asked, raises an error and
    // returns nothing. The message tells whose refusal it was, "rifiutato" here and "File troppo
    // grande" from the writer.
    w.SetFileReader([&](vb::Err& err, const std::string& file, long long limit) {
        asked.emplace_back(file, limit);
        err.raise(vb::ErrorCode::PathFileAccess, file, 0, "rifiutato");
        return std::string();
    });
    w.BeginDoc(dir.file("letto.pdf"));
    w.BeginPage();
    w.DrawImage(dir.file("logo.bmp"), 10, 20);
    // The same name a second time: the failure is remembered like a success, so the reader is not
    // asked again.
    w.DrawImage(dir.file("logo.bmp"), 40, 20);
    EXPECT_THAT(w.ErrDescription(), testing::StartsWith("rifiutato"));
    w.EndDoc();
    // One request in all, carrying the bound, which lets a reader refuse a long file before
    // loading it.
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, long long>>{
                         {dir.file("logo.bmp"), vb::pictureLimit}}));
}

TEST(PdfWriterImages, JpegIsPassedThroughUpright)
{
    AMB_NEED_TOOLS("convert", "pdfimages");
    TempDir dir;
    std::string jpg = dir.file("photo.jpg");
    ToolResult made = run("convert -size 40x20 gradient:red-blue " + quote(jpg));
    ASSERT_EQ(made.exitCode, 0) << made.output;
    std::string path = dir.file("jpg.pdf");
    PdfWriter w;
    w.BeginDoc(path);
    w.BeginPage();
    w.DrawImage(jpg, 2, 3, 4, 2);
    w.EndDoc();
    std::string bytes = readFile(path);
    // JPEG data is copied as it is, with its top row first, so the matrix has to turn it over: the
    // height is -2 and the origin lies at the far edge, 3 + 2 = 5. The BMP in the test above,
    // stored bottom row first, is drawn with a positive height.
    EXPECT_THAT(bytes, HasSubstr("q 4 0 0 -2 2 5 cm /_IMG_1 Do Q"));
    // DCTDecode standing alone shows that the JPEG data was not unpacked or packed again.
    EXPECT_THAT(bytes, HasSubstr("/Filter [/DCTDecode ]"));
    ToolResult r = run("pdfimages -list " + quote(path));
    EXPECT_TRUE(std::regex_search(r.output, std::regex("image +40 +20 +rgb +3 +8 +jpeg")))
        << r.output;
    expectQpdfClean(path);
}

TEST(PdfWriterImages, PicturesOfEveryReaderAppearWithTheirSizeAndColourSpace)
{
    AMB_NEED_TOOLS("convert", "pdfimages");
    TempDir dir;
    // A picture made by convert and the way it must be listed once it is in the PDF: one component
    // for palette and grey pictures, three for RGB, four for CMYK.
    struct Case
    {
        const char* file;
        const char* convertArgs;
        const char* listed;  // width, height, colour and components as pdfimages lists them
    };
    const Case cases[] = {
        {"pal.gif", "-size 30x10 gradient:red-blue -colors 16", "30 +10 +index +1"},
        {"pal8.bmp", "-size 12x7 gradient:green-white -type Palette -colors 200 BMP3:",
         "12 +7 +index +1"},
        {"mono.bmp", "-size 17x5 pattern:checkerboard -monochrome BMP3:", "17 +5 +index +1"},
        {"true.tga", "-size 9x4 gradient:yellow-black", "9 +4 +rgb +3"},
        {"grey.jpg", "-size 20x8 gradient:white-black -colorspace Gray", "20 +8 +gray +1"},
        {"cmyk.jpg", "-size 16x6 gradient:cyan-magenta -colorspace CMYK", "16 +6 +cmyk +4"},
    };
    for (const Case& c : cases) {
        std::string image = dir.file(c.file);
        std::string args = c.convertArgs;
        std::string target = image;
        // The prefix "BMP3:" asks convert for the version 3 BMP layout and has to stand right
        // before the output name. It is therefore cut from the arguments and put in front of the
        // path, inside the same quotes.
        size_t colon = args.find("BMP3:");
        if (colon != std::string::npos) {
            target = "BMP3:" + image;
            args = args.substr(0, colon);
        }
        ToolResult made = run("convert " + args + " " + quote(target));
        ASSERT_EQ(made.exitCode, 0) << c.file << made.output;
        std::string path = dir.file(std::string(c.file) + ".pdf");
        PdfWriter w;
        w.BeginDoc(path);
        w.BeginPage();
        w.DrawImage(image, 10, 10);
        // Read before EndDoc and shown with the file's name, so that a reader's failure is told
        // apart from a wrong listing.
        EXPECT_EQ(w.ErrNumber(), 0) << c.file << ": " << w.ErrDescription();
        w.EndDoc();
        ToolResult r = run("pdfimages -list " + quote(path));
        // Several spaces may stand between the columns of the listing, hence the " +" in the
        // expected texts.
        EXPECT_TRUE(std::regex_search(r.output, std::regex(std::string("image +") + c.listed)))
            << c.file << "\n"
            << r.output;
        ToolResult check = run("qpdf --check " + quote(path));
        EXPECT_EQ(check.exitCode, 0) << c.file << check.output;
    }
}
