// The PDF 1.3 writer: its numbers and settings, the file's skeleton, pages and form objects,
// the drawing operators, fonts, metrics and pictures.

#include "pdf/ambypdf/font_metrics13.h"
#include "pdf/ambypdf/pdf_writer13.h"

#include "pdf/ambxpdf/writer/tests/image_bytes_builders.h"
#include "pdf/ambxpdf/writer/tests/pdf_tools.h"
#include "pdf/ambypdf/tests/expected_pdf.h"
#include "platform/testing/huge_file.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/held_folder.h"
#include "platform/vb/numbers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <set>
#include <tuple>

namespace {

using ambypdf::PdfWriter13;
using ambypdf::PdfWriter13Error;
using ypdftest::ExpectedPdf;

// A document of one page on which `draw` runs, in the given unit; the page's content stream.
std::string pageContent(const std::function<void(PdfWriter13&)>& draw, int scaleMode = 0)
{
    pdftest::TempDir dir;
    std::string path = dir.file("page.pdf");
    PdfWriter13 w;
    w.setFixedCreationDate(ypdftest::fixedDate);
    // The unit decides how the drawing's coordinates become points. In the cases below 0 leaves
    // them alone, 1 turns 1 into 72 (inches), 2 turns 10 into 28.346 (millimetres) and 3 turns 1
    // into 28.346 (centimetres).
    w.ScaleMode(scaleMode);
    w.InitPDFFile(path);
    w.StartPage();
    draw(w);
    w.EndPage();
    w.ClosePDFFile();
    const std::string bytes = ypdftest::readBytes(path);
    // A document without fonts, forms or pictures gives its first page object 6 and that page's
    // contents object 7, so the search starts there. The 8 skips the characters of "stream\r\n"
    // itself. A helper that loaded a font first would shift these numbers.
    const std::size_t start = bytes.find("stream\r\n", bytes.find("7 0 obj")) + 8;
    // The end is looked for from the data's start on. The writer puts nothing between the last
    // operator's "\r" and "endstream", so a drawing that writes nothing gives an empty string.
    return bytes.substr(start, bytes.find("endstream", start) - start);
}

// 0.0625 is 62.5 thousandths, a tie, and goes to the even 62. A value that rounds to nothing is a
// plain "0", with no sign even for -0.0004. Large values stay in whole digits and never take an
// exponent: -2e9 is "-2000000000".
TEST(PdfWriter13Numbers, ThreeDecimalsHalvesToEvenShortestForm)
{
    const std::pair<double, const char*> cases[] = {
        {595.2f, "595.2"},      {842, "842"},      {0.5, "0.5"},           {2.83465, "2.835"},
        {128.0 / 255, "0.502"}, {-1.5, "-1.5"},    {0.0004, "0"},          {-0.0004, "0"},
        {10.5f, "10.5"},        {0.0625, "0.062"}, {12345678, "12345678"}, {-2e9, "-2000000000"},
        {28.346457f, "28.346"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(PdfWriter13::formattanumero(value), text) << value;
}

// The whole-number digits of thousandths clear of a half are those of the decimal rounding:
// values on, beside and halfway between thousandths, as centimetres become points, both signs.
TEST(PdfWriter13Numbers, ThousandthsAgreeWithTheDecimalRounding)
{
    // The reference answer, made by another route: decimal rounding first, then the number's text
    // in single precision. The comparison with 0 also catches the negative zero that -0.0004
    // rounds to, which would otherwise risk a sign.
    const auto decimal = [](double value) {
        const double rounded = vb::roundHalfEven(value, 3);
        return rounded == 0 ? std::string("0")
                            : vb::numberText(rounded, vb::Precision::Single, '.', true);
    };
    std::vector<double> values;
    // The step of 7 is odd, so even and odd thousandths alternate and the halves have to go down
    // as well as up: 6.5 thousandths belongs to 6, 13.5 to 14. The offsets put a value on the
    // thousandth, on the half, just beside the half, and a billionth of a thousandth off.
    for (int k = -20000; k <= 20000; k += 7)
        for (const double offset : {0.0, 0.5, 0.4999, 0.5001, 1e-9, -1e-9})
            values.push_back((k + offset) / 1000);
    // Lengths of 0 to 300 cm in steps of a millimetre. The first form is cut to single precision
    // again after the conversion, the second keeps the double product, so both kinds of rounding
    // residue are met: 1 cm is 28.3464... points either way. The second form runs from 29 cm down
    // to -1 cm.
    for (int mm = 0; mm <= 3000; ++mm) {
        const float cm = static_cast<float>(mm / 10.0);
        values.push_back(static_cast<float>(static_cast<double>(cm) * 72.0 / 2.54));
        values.push_back(static_cast<float>((290 - mm * 0.1) / 10) * 72.0 / 2.54);
    }
    // Values where a carry may run through the digits: 9999.9996 becomes 10000, while 9999.9994
    // stays at 9999.999.
    for (const double v : {9999.9994, 9999.9996, -9999.9996, 1234.5675, 0.0005, 0.0015, 999.9995})
        values.push_back(v);
    for (const double v : values) {
        // The first mismatch ends the test, since some forty thousand values run through here and
        // one cause could fail thousands of them. Seventeen digits are enough to tell one double
        // from its neighbours in the message.
        ASSERT_EQ(PdfWriter13::formattanumero(v), decimal(v)) << std::setprecision(17) << v;
        ASSERT_EQ(PdfWriter13::formattanumero(-v), decimal(-v)) << std::setprecision(17) << -v;
    }
}

TEST(PdfWriter13Numbers, CreationDateCarriesTheLocalOffset)
{
    // std::tm counts years from 1900 and months from 0, so 126 and 11 are December 2026. The
    // single-digit hour and second show that the fields are filled with zeros to two places.
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 30;
    t.tm_hour = 1;
    t.tm_min = 30;
    t.tm_sec = 5;
    EXPECT_EQ(PdfWriter13::pdfDate(t, 3600), "D:20261230013005+01'00'");
    EXPECT_EQ(PdfWriter13::pdfDate(t, 7200), "D:20261230013005+02'00'");
    // The second argument is the offset in seconds east of UTC. Here -19800 seconds are 5 hours
    // and 30 minutes, and the sign stands once in front: hours and minutes have to be taken from
    // the absolute value. An offset of 0 is written as "Z".
    EXPECT_EQ(PdfWriter13::pdfDate(t, -5 * 3600 - 1800), "D:20261230013005-05'30'");
    EXPECT_EQ(PdfWriter13::pdfDate(t, 0), "D:20261230013005Z");
}

TEST(PdfWriter13Numbers, Ascii85)
{
    // Four bytes become five base-85 digits counted from "!"; a last group of n bytes becomes n +
    // 1 characters. The bytes 0 0 0 255 are 3 × 85 + 0, hence "!!!$!". The short form "z" stands
    // for a whole group of zeros, so a fifth zero byte is written as "!!". The lengths are given
    // because a string literal alone would end at its first zero byte. The closing "~>" is not
    // part of the result.
    const std::pair<std::string, const char*> cases[] = {
        {"xyz", "G^4T"},
        {std::string(4, '\0'), "z"},
        {std::string("\0\0\0\xff\xff\xff", 6), "!!!$!s8N"},
        {"", ""},
        {std::string("\0\0\0\0\0", 5), "z!!"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(PdfWriter13::codificaascii85(bytes), text);
}

TEST(PdfWriter13Document, EmptyDocumentIsTheWholeSkeletonByteForByte)
{
    pdftest::TempDir dir;
    std::string path = dir.file("vuoto.pdf");
    PdfWriter13 w;
    // The comparison covers the whole file, the creation date included, so the date has to be
    // fixed for the document to be the same at each run.
    w.setFixedCreationDate(ypdftest::fixedDate);
    w.Title("Ambrelo DRUMO per Windows");
    EXPECT_EQ(w.InitPDFFile(path), path);
    w.ClosePDFFile();

    // The expected file is put together from the same pieces in the same order as the writer makes
    // them, because the cross-reference table holds byte offsets: one byte more anywhere moves the
    // objects after it.
    ExpectedPdf e;
    e.head("Ambrelo DRUMO per Windows");
    e.resources("/ProcSet [/PDF /Text ]\r");
    e.tail("", 0, "");
    const std::string got = ypdftest::readBytes(path);
    EXPECT_EQ(got, e.bytes) << ypdftest::firstDifference(got, e.bytes);
    // The checks the rules name on their own: the first line, object 1 at 9, six entries.
    EXPECT_EQ(got.substr(0, 9), "%PDF-1.3\r");
    // The table's six entries are the free entry 0 and objects 1 to 5. That is why the first font,
    // form, picture or page of the other tests is object 6. Object 1 is at 9 because the first
    // line is nine bytes long.
    EXPECT_NE(got.find("xref\r0 6\r0000000000 65535 f\r\n0000000009 00000 n\r\n"),
              std::string::npos);
    EXPECT_NE(got.find("/Size 6\r"), std::string::npos);
    EXPECT_NE(got.find("/Kids [ ]\r"), std::string::npos);

    // The outside check is an addition: where the tool cannot be used, the byte comparison above
    // still decides the test.
    if (ambtest::useTool("qpdf")) {
        const pdftest::ToolResult check = pdftest::run("qpdf --check " + pdftest::quote(path));
        EXPECT_EQ(check.exitCode, 0) << check.output;
        EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;
    }
}

TEST(PdfWriter13Document, SettingsOfThePageTree)
{
    struct Case
    {
        int scaleMode;
        int paper;
        float margin;
        int orientation;
        const char* media;
        const char* crop;
        bool rotated;
    };
    // The crop box is the sheet less the margin on all four sides: 1 cm is 28.346 points, and
    // 595.2 - 28.346 is 566.854. Orientation 2 leaves the sheet's measures upright and adds a
    // rotation. Paper 7 gives the same sheet as paper 0, and with unit 9 the margin of 1 leaves
    // the crop box as large as the sheet.
    const Case cases[] = {
        {0, 0, 0, 1, "/MediaBox [0 0 595.2 842]", "/CropBox [0 0 595.2 842]", false},
        {3, 0, 1, 1, "/MediaBox [0 0 595.2 842]", "/CropBox [28.346 28.346 566.854 813.654]",
         false},
        {0, 1, 0, 2, "/MediaBox [0 0 842 1190.5]", "/CropBox [0 0 842 1190.5]", true},
        {1, 2, 0.5, 1, "/MediaBox [0 0 612 792]", "/CropBox [36 36 576 756]", false},
        {0, 7, 0, 1, "/MediaBox [0 0 595.2 842]", "/CropBox [0 0 595.2 842]", false},
        {9, 3, 1, 1, "/MediaBox [0 0 612 864]", "/CropBox [0 0 612 864]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crop);
        pdftest::TempDir dir;
        std::string path = dir.file("a.pdf");
        PdfWriter13 w;
        w.ScaleMode(c.scaleMode);
        w.PaperSize(c.paper);
        w.Margin(c.margin);
        w.Orientation(c.orientation);
        w.InitPDFFile(path);
        w.ClosePDFFile();
        const std::string bytes = ypdftest::readBytes(path);
        // Object 4 is the page tree, which the pages name as their parent. The sheet and its
        // margins are written there once and not on the pages.
        const std::string tree = bytes.substr(bytes.find("4 0 obj"));
        // The lines are looked for as one run, so that for an upright sheet "/Kids" has to follow
        // the crop box directly; a rotation written by mistake would break the run.
        EXPECT_NE(tree.find(std::string(c.media) + "\r" + c.crop + "\r" +
                            (c.rotated ? "/Rotate 90\r" : "") + "/Kids ["),
                  std::string::npos)
            << tree;
    }
}

TEST(PdfWriter13Document, TitleIsEscapedAndTheCreationDateHasTheLocalOffset)
{
    pdftest::TempDir dir;
    std::string path = dir.file("t.pdf");
    PdfWriter13 w;
    w.Title("a(b)c\\d");
    w.InitPDFFile(path);
    w.ClosePDFFile();
    const std::string bytes = ypdftest::readBytes(path);
    // In the file this reads a\(b\)c\\d. Brackets delimit a PDF string and the backslash is its
    // escape sign, so the three of them are written behind a backslash.
    EXPECT_NE(bytes.find("/Title (a\\(b\\)c\\\\d)\r"), std::string::npos);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // This test leaves the creation date to the clock, read again here after the file is closed.
    // The first 14 characters, "D:" with year, month, day, hour and minute, are compared;
    // characters 14 and 15 are the seconds and are left out; from 16 on comes the offset.
    const std::string date = PdfWriter13::pdfDate(local, local.tm_gmtoff);
    // The same date to the minute, with this computer's offset.
    EXPECT_NE(bytes.find("/CreationDate (" + date.substr(0, 14)), std::string::npos) << bytes;
    EXPECT_NE(bytes.find(date.substr(16) + ")\r"), std::string::npos) << bytes;
}

TEST(PdfWriter13Document, EmptyNameMakesAUniqueTemporaryFile)
{
    std::set<std::string> names;
    for (int i = 0; i < 3; ++i) {
        PdfWriter13 w;
        std::string name;
        // The name is passed empty and comes back filled in: InitPDFFile writes the name it chose
        // into its argument and returns the same.
        const std::string used = w.InitPDFFile(name);
        w.ClosePDFFile();
        EXPECT_EQ(used, name);
        const std::filesystem::path p(name);
        EXPECT_EQ(p.parent_path(), std::filesystem::temp_directory_path());
        EXPECT_EQ(p.filename().string().front(), '~');
        EXPECT_EQ(p.extension(), ".pdf");
        EXPECT_TRUE(std::filesystem::is_regular_file(p));
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 3u);
    // The files are removed after the loop and not inside it, so that each new name is chosen
    // while the earlier files are still there to collide with.
    for (const std::string& n : names)
        std::filesystem::remove(n);
}

TEST(PdfWriter13Document, FileThatCannotBeMadeIsRaisedNamingIt)
{
    PdfWriter13 w;
    // The folder is missing, not just the file, so the file cannot be created, and the error must
    // carry the system's own reason, ENOENT, beside the name.
    std::string path = "/nonexistent-folder/x.pdf";
    try {
        w.InitPDFFile(path);
        FAIL() << "no error";
    } catch (const PdfWriter13Error& e) {
        EXPECT_EQ(e.file(), path);
        EXPECT_EQ(e.errnoValue(), ENOENT);
    }
    // Nothing open: every writing call fails instead of writing nowhere.
    EXPECT_THROW(w.StartPage(), PdfWriter13Error);
    EXPECT_THROW(w.ClosePDFFile(), PdfWriter13Error);
}

// The PDF is made anew at its name: a link put there by anyone who can write the shared folder,
// to a person's file or to a name not yet made, is replaced by the document and never written
// through; what it pointed at stays as it was.
TEST(PdfWriter13Document, ALinkAtTheNameIsReplacedNeverWrittenThrough)
{
    pdftest::TempDir dir;
    const std::string person = dir.file("bashrc");
    std::ofstream(person, std::ios::binary) << "della persona\n";
    // This name is never created, which makes the second link a dangling one. Writing through it
    // would bring the file into being, which the last check of the loop would notice.
    const std::string absent = dir.file("da-creare");
    for (const std::string& target : {person, absent}) {
        SCOPED_TRACE(target);
        std::string path = dir.file("ambdoc.pdf");
        // On the second round the PDF of the first one stands at this name, and create_symlink
        // fails on a name already taken. Removing a name that is not there is no error, so the
        // first round passes too.
        std::filesystem::remove(path);
        std::filesystem::create_symlink(target, path);
        PdfWriter13 w;
        w.setFixedCreationDate(ypdftest::fixedDate);
        w.InitPDFFile(path);
        w.StartPage();
        w.EndPage();
        w.ClosePDFFile();
        EXPECT_FALSE(std::filesystem::is_symlink(path));
        EXPECT_EQ(ypdftest::readBytes(path).substr(0, 8), "%PDF-1.3");
        EXPECT_EQ(ypdftest::readBytes(person), "della persona\n");
        EXPECT_FALSE(std::filesystem::exists(absent));
    }
}

TEST(PdfWriter13Pages, ObjectNumbersLengthsAndKids)
{
    pdftest::TempDir dir;
    std::string path = dir.file("p.pdf");
    PdfWriter13 w;
    w.setFixedCreationDate(ypdftest::fixedDate);
    w.InitPDFFile(path);
    // StartPage returns the page's number, counted from 1.
    EXPECT_EQ(w.StartPage(), 1);
    w.EndPage();
    EXPECT_EQ(w.StartPage(), 2);
    w.SetColorFill(0);
    w.EndPage();
    w.ClosePDFFile();
    EXPECT_EQ(w.Pages(), 2);

    ExpectedPdf e;
    e.head();
    // A page takes three objects: the page, its contents and the length of the contents. So the
    // pages are 6 and 9, with contents 7 and 10 and lengths 8 and 11.
    for (int p : {6, 9}) {
        e.obj(p);
        e.line("<<");
        e.line("/Type /Page");
        e.line("/Parent 4 0 R");
        e.line("/Contents " + std::to_string(p + 1) + " 0 R");
        e.line(">>");
        e.endobj();
        e.obj(p + 1);
        // The length stands in an object of its own behind the stream, so the writer can put it
        // down after the contents have been written and counted.
        e.line("<< /Length " + std::to_string(p + 2) + " 0 R >>");
        e.stream();
        if (p == 9)
            e.line("0 g");
        // This also has to supply object p + 2, the length, which nothing else in the loop writes:
        // 0 for the empty page and 4 for "0 g\r".
        e.endStream(p + 1);
    }
    e.resources("/ProcSet [/PDF /Text ]\r");
    e.tail("", 2, "6 0 R 9 0 R ");
    const std::string got = ypdftest::readBytes(path);
    EXPECT_EQ(got, e.bytes) << ypdftest::firstDifference(got, e.bytes);
    EXPECT_NE(got.find("8 0 obj\r0\rendobj"), std::string::npos);
    EXPECT_NE(got.find("11 0 obj\r4\rendobj"), std::string::npos);
    // An entry brings its own trailing blank and the closing bracket another, hence two blanks
    // here and a single one in a document without pages.
    EXPECT_NE(got.find("/Kids [6 0 R 9 0 R  ]"), std::string::npos);
}

// The writer hands its bytes to the file in blocks: a document of many blocks keeps every
// offset and length, and a document given up midway holds every byte written before.
TEST(PdfWriter13Pages, DocumentsOfManyBlocks)
{
    // A page's 3000 lines come to a little under 24,000 bytes, the whole document to some 700,000.
    // The second writer stops at the page with index 11, in the middle of its contents.
    constexpr int pages = 30, lines = 3000, givenUpAt = 11;
    pdftest::TempDir dir;
    std::string whole = dir.file("whole.pdf"), part = dir.file("part.pdf");
    PdfWriter13 w, given;
    for (PdfWriter13* writer : {&w, &given})
        writer->setFixedCreationDate(ypdftest::fixedDate);
    w.InitPDFFile(whole);
    given.InitPDFFile(part);
    ExpectedPdf e;
    e.head();
    std::string kids, partBytes;
    for (int page = 0; page < pages; ++page) {
        const int p = 6 + 3 * page;
        for (PdfWriter13* writer : {&w, &given}) {
            // Up to and including the page where it is given up, the second writer gets the same
            // calls as the first, so one expected text serves both.
            if (writer == &given && page > givenUpAt)
                continue;
            writer->StartPage();
            // Zero and negative values are gray levels: -128 is written as 128 / 255. The
            // remainder runs through all 256 levels, so the lines differ in length and a block's
            // edge can fall anywhere inside one.
            for (int i = 0; i < lines; ++i)
                writer->SetColorFill(-(i % 256));
        }
        e.obj(p);
        e.line("<<");
        e.line("/Type /Page");
        e.line("/Parent 4 0 R");
        e.line("/Contents " + std::to_string(p + 1) + " 0 R");
        e.line(">>");
        e.endobj();
        e.obj(p + 1);
        e.line("<< /Length " + std::to_string(p + 2) + " 0 R >>");
        e.stream();
        for (int i = 0; i < lines; ++i)
            e.line(PdfWriter13::formattanumero((i % 256) / 255.0) + " g");
        if (page == givenUpAt) {
            // The file is given up after the page's lines and before its EndPage, and the expected
            // bytes are copied at that same point. They therefore end inside an open stream, with
            // no "endstream", length object or table behind it.
            given.abandonFile();
            partBytes = e.bytes;
        }
        w.EndPage();
        // The abandoned writer has no page left to end, so it gets this call on the pages before
        // that one and no longer on the page itself.
        if (page < givenUpAt)
            given.EndPage();
        e.endStream(p + 1);
        kids += std::to_string(p) + " 0 R ";
    }
    w.ClosePDFFile();
    e.resources("/ProcSet [/PDF /Text ]\r");
    e.tail("", pages, kids);
    const std::string got = ypdftest::readBytes(whole);
    EXPECT_EQ(got, e.bytes) << ypdftest::firstDifference(got, e.bytes);
    const std::string gotPart = ypdftest::readBytes(part);
    EXPECT_EQ(gotPart, partBytes) << ypdftest::firstDifference(gotPart, partBytes);
}

TEST(PdfWriter13Pages, FormObjectsAreDrawnOnThePagesTheirMarkersName)
{
    // The markers add up: 1 is the first page, 2 the even pages, 4 the odd ones, and 8 takes the
    // first page away again. So 12 (4 + 8) draws on 3, 5 and 7. Marker 1 is stronger than 8, as 15
    // shows, and 8 alone draws nowhere.
    const std::pair<int, const char*> cases[] = {
        {7, "1234567"},  {1, "1"}, {2, "246"}, {12, "357"}, {14, "234567"},
        {15, "1234567"}, {8, ""},  {0, ""},    {4, "1357"},
    };
    for (const auto& [options, pages] : cases) {
        SCOPED_TRACE(options);
        pdftest::TempDir dir;
        std::string path = dir.file("f.pdf");
        PdfWriter13 w;
        w.InitPDFFile(path);
        w.StartObject("Logo", options);
        w.SetColorFill(-255);
        w.EndObject();
        std::string drawn;
        // The pages are left empty by the test, so whatever their contents hold was put there by
        // StartPage or EndPage on behalf of the form.
        for (int p = 1; p <= 7; ++p) {
            w.StartPage();
            w.EndPage();
        }
        w.ClosePDFFile();
        const std::string bytes = ypdftest::readBytes(path);
        // The form is object 6 with its length 7; the pages start at 8, three objects each.
        for (int p = 1; p <= 7; ++p) {
            // Page p is object 8 + 3 (p - 1) and its contents the next one: 9 for page 1, 27 for
            // page 7. The text "9 0 obj" would also match inside "19 0 obj", but object 9 comes
            // first in the file.
            const std::string contents = std::to_string(8 + 3 * (p - 1) + 1) + " 0 obj\r";
            const std::size_t at = bytes.find(contents);
            ASSERT_NE(at, std::string::npos);
            const std::size_t data = bytes.find("stream\r\n", at) + 8;
            // The comparison covers the nine bytes of "/Logo Do\r" at the very start of the
            // contents, so the form is drawn before anything the page itself would write.
            if (bytes.compare(data, 9, "/Logo Do\r") == 0)
                drawn += std::to_string(p);
        }
        EXPECT_EQ(drawn, pages);
        EXPECT_NE(bytes.find("/XObject <<\r\r/Logo 6 0 R \r>>"), std::string::npos);
        EXPECT_NE(bytes.find("/BBox [0 0 595.2 842]\r/Matrix [1 0 0 1 0 0]\r/Length 7 0 R >>\r"
                             "stream\r\n1 g\rendstream\r"),
                  std::string::npos);
    }
}

TEST(PdfWriter13Pages, CallsOutOfOrderAreRefused)
{
    pdftest::TempDir dir;
    std::string path = dir.file("o.pdf");
    PdfWriter13 w;
    w.InitPDFFile(path);
    // Ending a page and drawing a form need an open page; loading a font and starting another page
    // need that none is open. Fonts take object numbers of their own, which have no place between
    // a page's contents and its length. A refused call leaves the document usable: it is still
    // ended and closed normally below.
    EXPECT_THROW(w.EndPage(), PdfWriter13Error);
    EXPECT_THROW(w.DrawObject("X"), PdfWriter13Error);
    w.StartPage();
    std::string family = "Arial";
    EXPECT_THROW(w.LoadFont("F", family, 1), PdfWriter13Error);
    EXPECT_THROW(w.StartPage(), PdfWriter13Error);
    w.EndPage();
    w.ClosePDFFile();
}

TEST(PdfWriter13Drawing, OperatorLines)
{
    struct Case
    {
        const char* what;
        std::function<void(PdfWriter13&)> draw;
        int scaleMode;
        const char* lines;
    };
    // In a positive colour the lowest byte is red, then green, then blue: 32768 is 128 × 256, half
    // green. The byte above them is ignored. The last argument of LineTo tells what happens to the
    // path: 0 leaves it open, 1 strokes, 3 closes and strokes, 7 fills.
    const Case cases[] = {
        {"fill 0", [](PdfWriter13& w) { w.SetColorFill(0); }, 0, "0 g\r"},
        {"fill -255", [](PdfWriter13& w) { w.SetColorFill(-255); }, 0, "1 g\r"},
        {"fill -128", [](PdfWriter13& w) { w.SetColorFill(-128); }, 0, "0.502 g\r"},
        {"stroke 255", [](PdfWriter13& w) { w.SetColorStroke(255); }, 0, "1 0 0 RG\r"},
        {"stroke white", [](PdfWriter13& w) { w.SetColorStroke(16777215); }, 0, "1 1 1 RG\r"},
        {"stroke 32768", [](PdfWriter13& w) { w.SetColorStroke(32768); }, 0, "0 0.502 0 RG\r"},
        {"high byte", [](PdfWriter13& w) { w.SetColorStroke(255 + 2 * 16777216); }, 0,
         "1 0 0 RG\r"},
        {"dash 0 0", [](PdfWriter13& w) { w.SetDash(0, 0); }, 0, "[ ] 0 d\r"},
        {"dash 3 0", [](PdfWriter13& w) { w.SetDash(3, 0); }, 0, "[3 0] 0 d\r"},
        {"ignored values",
         [](PdfWriter13& w) {
             // Line caps, joins, a miter limit below 1 and a rendering mode out of their range are
             // passed over without an error and without a line. The limit of 1 is the lowest
             // accepted here and the one line written. Colours behave otherwise: a value out of
             // range throws.
             w.SetLineCap(3);
             w.SetLineCap(-1);
             w.SetLineJoin(3);
             w.SetMiterLimit(0.5f);
             w.SetTextRenderingMode(3);
             w.SetMiterLimit(1);
         },
         0, "1 M\r"},
        {"scaling", [](PdfWriter13& w) { w.SetTextHorizontalScaling(100); }, 0, "100 Tz\r"},
        {"move in mm", [](PdfWriter13& w) { w.MoveTo(10, 10); }, 2, "28.346 28.346 m\r"},
        {"width in inches", [](PdfWriter13& w) { w.SetLineWidth(1); }, 1, "72 w\r"},
        {"line open", [](PdfWriter13& w) { w.LineTo(1, 2, 0); }, 0, "1 2 l\r"},
        {"line stroked", [](PdfWriter13& w) { w.LineTo(1, 2, 1); }, 0, "1 2 l\rS\r"},
        {"line closed", [](PdfWriter13& w) { w.LineTo(1, 2, 3); }, 0, "1 2 l\rh\rS\r"},
        {"line filled", [](PdfWriter13& w) { w.LineTo(1, 2, 7); }, 0, "1 2 l\rf\r"},
        {"rectangle", [](PdfWriter13& w) { w.Rectangle(1, 2, 3, 4, 1, 0); }, 0,
         "n\r1 2 3 4 re\rS\r"},
        {"circle", [](PdfWriter13& w) { w.DrawCircle(0, 0, 10, 0); }, 0,
         "0 -10 m\r5.5 -10 10 -5.5 10 0 c\r10 5.5 5.5 10 0 10 c\r-5.5 10 -10 5.5 -10 0 c\r"
         "-10 -5.5 -5.5 -10 0 -10 c\r"},
        {"arc", [](PdfWriter13& w) { w.Arc(100, 100, 50, 0, 90, 1, 0, 0, 45, 1); }, 0,
         "n\r100 100 m\r150 100 m\r150 100 l\r135.355 135.355 l\r100 150 l\rS\r"},
        {"pie", [](PdfWriter13& w) { w.Arc(100, 100, 50, 0, 90, 1, 0, 0, 45, 4); }, 0,
         "n\r100 100 m\r150 100 l\r135.355 135.355 l\r100 150 l\r100 100 l\rf\r"},
        {"arc short of its end",
         [](PdfWriter13& w) { w.Arc(100, 100, 50, 0, 100, 1, 0, 0, 45, 0); }, 0,
         "n\r100 100 m\r150 100 m\r150 100 l\r135.355 135.355 l\r100 150 l\r"},
        {"arc without a pass", [](PdfWriter13& w) { w.Arc(0, 0, 50, 90, 0, 1, 1, 0, 45, 1); }, 0,
         "n\r0 0 m\r0 0 l\rS\r"},
        {"image", [](PdfWriter13& w) { w.DrawImg("Im1", 100, 700, 200, 100); }, 0,
         "q\r200  0 0 -100 100 700 cm\r/Im1 Do\rQ\r"},
    };
    // An arc is a chain of straight lines, one per step: 0, 45 and 90 degrees at radius 50 give
    // 150, 135.355 and 100 across. It stops at the last whole step, so an end of 100 still closes
    // at 90, and a start beyond the end gives no step at all. A circle of radius 10 is four curves
    // whose control points lie 10 × 0.55 = 5.5 from the axes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pageContent(c.draw, c.scaleMode), c.lines);
    }
}

TEST(PdfWriter13Drawing, RoundedCornersTakeHalfTheShorterSide)
{
    // Corner radius 5 (half the height): the outline starts 5 to the right of the corner and
    // its first curve's control point is 5 × 0.55 on.
    const std::string wide = pageContent([](PdfWriter13& w) { w.Rectangle(0, 0, 20, 10, 0, 8); });
    EXPECT_EQ(wide.rfind("n\r5 0 m\r15 0 l\r17.75 0 20 2.25 20 5 c\r", 0), 0u) << wide;
    // Here the width is the shorter side, so the radius is 6. The top edge shrinks to nothing, and
    // its line from 6 to 6 is written all the same. The control points follow as 6 + 3.3 = 9.3 and
    // 6 - 3.3 = 2.7.
    const std::string tall = pageContent([](PdfWriter13& w) { w.Rectangle(0, 0, 12, 40, 1, 8); });
    EXPECT_EQ(tall.rfind("n\r6 0 m\r6 0 l\r9.3 0 12 2.7 12 6 c\r", 0), 0u) << tall;
    EXPECT_EQ(tall.substr(tall.size() - 2), "S\r");
}

TEST(PdfWriter13Drawing, RefusedValuesWriteNothing)
{
    pdftest::TempDir dir;
    std::string path = dir.file("r.pdf");
    PdfWriter13 w;
    w.InitPDFFile(path);
    w.StartPage();
    // Gray levels end at -255, so this is the first value beyond them.
    EXPECT_THROW(w.SetColorStroke(-256), PdfWriter13Error);
    // A step of 0 would never end the arc.
    EXPECT_THROW(w.Arc(0, 0, 10, 0, 90, 1, 0, 0, 0, 1), PdfWriter13Error);
    w.EndPage();
    w.ClosePDFFile();
    // With "endstream" directly behind "stream" the page's contents are empty: both calls check
    // their values before writing, and the refused arc has not even left the "n" that opens its
    // path.
    EXPECT_NE(ypdftest::readBytes(path).find("stream\r\nendstream"), std::string::npos);
}

TEST(PdfWriter13Text, TextObjectsAlignmentAndRotation)
{
    struct Case
    {
        const char* what;
        std::function<void(PdfWriter13&)> draw;
        const char* lines;
    };
    // Alignment 1 keeps x, 2 moves it left by the text's length and 3 by half of it: four Courier
    // blanks at size 10 are 4 × 600 / 1000 × 10 = 24 points, so 100 becomes 76 or 88. "COUR" finds
    // the widths of "Cour", for names are compared without regard to case, but it is written as
    // given. A name never loaded, such as F1, is written too.
    const Case cases[] = {
        {"plain",
         [](PdfWriter13& w) {
             float x = 100;
             w.DrawText(x, 200, "a(b)\\", "F1", 10.5f, 1, 0);
         },
         "BT\r/F1 10.5 Tf\r100 200 Td\r(a\\(b\\)\\\\) Tj\rET\r"},
        {"empty",
         [](PdfWriter13& w) {
             float x = 1;
             w.DrawText(x, 2, "", "F1", 9, 1, 0);
         },
         "BT\r/F1 9 Tf\r1 2 Td\r() Tj\rET\r"},
        {"rotated",
         [](PdfWriter13& w) {
             // Rotated text is placed by a full matrix instead of an offset: cosine 0 and sine 1
             // of 90 degrees, then the position. The accented letter, two bytes in UTF-8, goes out
             // as the single byte its font encoding uses.
             float x = 10;
             w.DrawText(x, 20, "è", "F1", 8, 1, 90);
         },
         "BT\r/F1 8 Tf\r0 1 -1 0 10 20 Tm\r(\xe8) Tj\rET\r"},
        {"right-aligned: 4 blanks of Courier New at 10 are 24 points",
         [](PdfWriter13& w) {
             float x = 100;
             w.DrawText(x, 0, "    ", "Cour", 10, 2, 0);
         },
         "BT\r/Cour 10 Tf\r76 0 Td\r(    ) Tj\rET\r"},
        {"centred",
         [](PdfWriter13& w) {
             float x = 100;
             w.DrawText(x, 0, "    ", "COUR", 10, 3, 0);
         },
         "BT\r/COUR 10 Tf\r88 0 Td\r(    ) Tj\rET\r"},
        {"standard font measures nothing",
         [](PdfWriter13& w) {
             float x = 100;
             w.DrawText(x, 0, "abc", "Std", 10, 2, 0);
         },
         "BT\r/Std 10 Tf\r100 0 Td\r(abc) Tj\rET\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pdftest::TempDir dir;
        std::string path = dir.file("t.pdf");
        PdfWriter13 w;
        w.InitPDFFile(path);
        std::string courier = "Courier New";
        // LoadFont takes two objects, the font and its descriptor, and LoadFontStandard one. All
        // loading comes before StartPage, since a font is refused while a page is open.
        w.LoadFont("Cour", courier, 1);
        std::string arial = "Arial";
        w.LoadFontStandard("Std", arial, 1);
        w.StartPage();
        c.draw(w);
        w.EndPage();
        w.ClosePDFFile();
        const std::string bytes = ypdftest::readBytes(path);
        // Fonts take 6 to 8; the page is 9 and its contents 10.
        const std::size_t start = bytes.find("stream\r\n", bytes.find("10 0 obj")) + 8;
        EXPECT_EQ(bytes.substr(start, bytes.find("endstream", start) - start), c.lines);
    }
}

TEST(PdfWriter13Text, LengthFollowsTheMetricsAndTheTextState)
{
    pdftest::TempDir dir;
    std::string path = dir.file("l.pdf");
    PdfWriter13 w;
    w.InitPDFFile(path);
    // The family names are variables because LoadFont rewrites its argument: blanks go and the
    // letters become capitals, as the check on the Times name shows.
    std::string courier = "Courier New", arial = "Arial", times = "times new roman";
    std::string symbol = "Symbol";
    w.LoadFont("Cour", courier, 1);
    w.LoadFont("Ari", arial, 1);
    w.LoadFont("Tim", times, 1);
    w.LoadFont("Sym", symbol, 1);
    w.LoadFontStandard("Std", arial, 1);
    EXPECT_EQ(times, "TIMESNEWROMAN");
    // A width is in thousandths of the font size: 600 × 10 / 1000 is 6. The checks at size 1000
    // therefore read the table's widths directly.
    EXPECT_FLOAT_EQ(w.length(" ", "Cour", 10), 6);
    EXPECT_FLOAT_EQ(w.length("\x7f", "Ari", 1000), 750);
    EXPECT_FLOAT_EQ(w.length("\x7f", "tim", 1000), 778);
    // Below code 30 Symbol counts its missing width.
    EXPECT_FLOAT_EQ(w.length("\x01", "Sym", 1000), 332);
    EXPECT_FLOAT_EQ(w.length("", "Cour", 10), 0);
    EXPECT_FLOAT_EQ(w.length("abc", "Std", 10), 0);
    // A name that was never loaded measures 0, just as a standard font does, and is no error. A
    // text holding the code 0 is refused instead, wherever it stands in the text.
    EXPECT_FLOAT_EQ(w.length("abc", "Nessuno", 10), 0);
    EXPECT_THROW(w.length(std::string("a\0", 2), "Cour", 10), PdfWriter13Error);
    w.StartPage();
    w.SetWordSpacing(2);
    w.SetCharSpacing(1);
    w.SetTextHorizontalScaling(50);
    // (2 × 6 + 2 blanks × 2 + 3 characters × 1) × 50 / 100
    EXPECT_FLOAT_EQ(w.length(" a ", "Cour", 10), (18 + 4 + 3) * 0.5f);
    w.EndPage();
    // Spacing and scaling last as long as the page: on the new one the same text is three
    // characters of 6 again.
    w.StartPage();
    EXPECT_FLOAT_EQ(w.length(" a ", "Cour", 10), 18);
    w.EndPage();
    w.ClosePDFFile();
}

TEST(PdfWriter13Text, FontDictionaries)
{
    pdftest::TempDir dir;
    std::string path = dir.file("fonts.pdf");
    PdfWriter13 w;
    w.InitPDFFile(path);
    std::string arial = "Arial";
    w.LoadFont("Fnt2", arial, 2);
    std::string symbol = "Symbol";
    w.LoadFont("Fnt13", symbol, 1);
    std::string times = "Times New Roman";
    w.LoadFontStandard("T", times, 4);
    // For a standard font the blanks go but the capitals and small letters stay, unlike the name
    // that LoadFont gives back.
    EXPECT_EQ(times, "TimesNewRoman");
    std::string bad = "Arial";
    // Styles run from 1 to 4; in the names below 2 is bold and 4 bold italic. The refused font X
    // takes no part in the document: the list of fonts checked last goes straight from Fnt13 to T.
    EXPECT_THROW(w.LoadFont("X", bad, 5), PdfWriter13Error);
    EXPECT_THROW(w.LoadFont("X", bad, 0), PdfWriter13Error);
    w.ClosePDFFile();
    const std::string bytes = ypdftest::readBytes(path);

    const std::string arialBold =
        bytes.substr(bytes.find("6 0 obj"), bytes.find("7 0 obj") - bytes.find("6 0 obj"));
    EXPECT_NE(arialBold.find("/BaseFont /Arial,Bold\r/FirstChar 32\r/LastChar 255\r"
                             "/FontDescriptor 7 0 R\r/Encoding 3 0 R\r/Widths [\r"
                             "278 333 474 556 556 889 722 238 333 333 389 584 278 333 278 278 \r"),
              std::string::npos)
        << arialBold;
    // 224 widths on 14 lines of 16.
    EXPECT_EQ(std::count(arialBold.begin(), arialBold.end(), '\r'), 10 + 14 + 1 + 1);

    const std::string sym =
        bytes.substr(bytes.find("8 0 obj"), bytes.find("9 0 obj") - bytes.find("8 0 obj"));
    // A symbolic font names no encoding; 226 widths on 14 lines of 16 and one of 2.
    EXPECT_EQ(sym.find("/Encoding"), std::string::npos) << sym;
    // Symbol's widths begin two codes earlier than Arial's: from 30 to 255 they are 226, from 32
    // to 255 they are 224.
    EXPECT_NE(sym.find("/FirstChar 30\r"), std::string::npos);
    EXPECT_NE(sym.find("494 600 \r] >>"), std::string::npos) << sym;
    EXPECT_NE(bytes.find("/FontName /Symbol\r/Flags 6\r/FontBBox [-250 -220 1246 1005]\r"
                         "/MissingWidth 332\r"),
              std::string::npos);
    EXPECT_NE(bytes.find("<< /Type /Font /Subtype /Type1 /Name /T /BaseFont "
                         "/TimesNewRoman,BoldItalic /Encoding 3 0 R >>\r"),
              std::string::npos);
    EXPECT_NE(bytes.find("/Font <<\r/Fnt2 6 0 R \r/Fnt13 8 0 R \r/T 10 0 R \r>>\r"),
              std::string::npos);
}

TEST(FontMetrics13, TellingRowsAndDescriptors)
{
    // These are the columns of the rows below: the width at position i of a row belongs to the
    // code at position i here, so the two lists have to be changed together.
    const int codes[] = {32, 48, 64, 65, 87, 105, 109, 127, 128, 150, 160, 224, 232, 255};
    struct Row
    {
        int family;
        std::vector<int> styles;
        int widths[14];
    };
    // Family 1 is Courier New, 2 Times New Roman, 3 Arial and 4 Symbol. Styles whose widths agree
    // at these codes share a row: in Arial italic is as wide as upright and bold italic as bold,
    // while Times needs a row for each style.
    const Row rows[] = {
        {1, {1, 2, 3, 4}, {600, 600, 600, 600, 600, 600, 600, 600, 600, 600, 600, 600, 600, 600}},
        {2, {1}, {250, 500, 921, 722, 944, 278, 778, 778, 500, 500, 250, 444, 444, 500}},
        {2, {2}, {250, 500, 930, 722, 1000, 278, 833, 778, 500, 500, 250, 500, 444, 500}},
        {2, {3}, {250, 500, 920, 611, 833, 278, 722, 778, 500, 500, 250, 500, 444, 444}},
        {2, {4}, {250, 500, 832, 667, 889, 278, 778, 778, 500, 500, 250, 500, 444, 444}},
        {3, {1, 3}, {278, 556, 1015, 667, 944, 222, 833, 750, 556, 556, 278, 556, 556, 500}},
        {3, {2, 4}, {278, 556, 975, 722, 944, 278, 889, 750, 556, 556, 278, 556, 556, 556}},
        {4, {1, 2, 3, 4}, {250, 500, 549, 722, 768, 329, 576, 600, 600, 600, 600, 494, 384, 600}},
    };
    for (const Row& r : rows)
        for (const int style : r.styles)
            for (std::size_t i = 0; i < 14; ++i)
                EXPECT_EQ(ambypdf::fontMetrics(r.family, style).Widths[codes[i]], r.widths[i])
                    << r.family << "/" << style << " code " << codes[i];
    EXPECT_EQ(ambypdf::fontMetrics(3, 1).Widths[39], 191);
    EXPECT_EQ(ambypdf::fontMetrics(4, 1).Widths[164], 167);
    EXPECT_EQ(ambypdf::fontMetrics(4, 1).Widths[30], 600);
    EXPECT_EQ(ambypdf::fontMetrics(4, 1).Widths[171], 1042);

    const ambypdf::FontMetrics& arial = ambypdf::fontMetrics(3, 1);
    EXPECT_EQ(arial.BaseFont, "Arial");
    EXPECT_EQ(arial.FontBBox, "[-250 -221 1190 1000]");
    EXPECT_EQ(arial.Descent, -212);
    EXPECT_EQ(arial.MaxWidth, 992);
    EXPECT_EQ(ambypdf::fontMetrics(2, 2).FontBBox, "[-250 -216 1201 1000]");
    EXPECT_EQ(ambypdf::fontMetrics(1, 4).BaseFont, "CourierNew,BoldItalic");
    EXPECT_EQ(ambypdf::fontMetrics(1, 4).Flags, 16482);
    // Symbol has the same widths in the checked codes for its four styles, yet its average width
    // differs by one between styles 1 and 2. The descriptors thus belong to the style and cannot
    // be shared along with the widths.
    EXPECT_EQ(ambypdf::fontMetrics(4, 1).AvgWidth, 601);
    EXPECT_EQ(ambypdf::fontMetrics(4, 2).AvgWidth, 600);
    EXPECT_EQ(ambypdf::fontMetrics(2, 3).MissingWidth, 389);
    EXPECT_THROW(ambypdf::fontMetrics(5, 1), std::out_of_range);
    EXPECT_THROW(ambypdf::fontMetrics(1, 0), std::out_of_range);
    // A family without a table of its own falls back to Courier New's code, while an unknown code
    // or a style outside 1 to 4 throws.
    EXPECT_EQ(ambypdf::familyCode("VERDANA"), 1);
}

TEST(PdfWriter13Images, BuffersOfTheBitDepths)
{
    struct Case
    {
        int width, height, bits;
        std::size_t bufferSize;
        std::size_t tableSize;
    };
    // The buffer is five bytes of head, then the rows cut to whole bytes: 33 pixels of 1 bit need
    // 5 bytes, so three rows give 5 + 15. The table has three bytes per colour: 6 for two colours,
    // 48 for sixteen, 768 for 256, and none at 24 bits.
    const Case cases[] = {
        {4, 2, 24, 29, 0},         {3, 2, 24, 5 + 9 * 2, 0}, {33, 3, 1, 5 + 5 * 3, 6},
        {5, 2, 8, 5 + 5 * 2, 768}, {300, 1, 4, 5 + 150, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        pdftest::TempDir dir;
        // Rows in a bitmap file are filled up to a multiple of four bytes. Three pixels of 24 bits
        // are 9 bytes and take 12 in the file, but 9 in the buffer, so the padding has to be
        // dropped row by row.
        const std::size_t fileRow = (static_cast<std::size_t>(c.bits) * c.width + 31) / 32 * 4;
        std::string pixels;
        for (int row = 0; row < c.height; ++row)
            for (std::size_t i = 0; i < fileRow; ++i)
                pixels += static_cast<char>(row * 16 + i);
        std::vector<std::array<int, 3>> palette;
        if (c.bits <= 8)
            for (int i = 0; i < (1 << c.bits); ++i)
                palette.push_back({i, 255 - i, 7});
        pdftest::writeFile(dir.file("a.bmp"),
                           imgtest::bmpFile(c.width, c.height, c.bits, 0, palette, pixels));
        PdfWriter13 w;
        // Both outputs start out filled, so the sizes below come out right only if the old
        // contents are replaced and not added to.
        std::vector<std::uint8_t> buffer{9};
        std::string table = "x";
        ASSERT_TRUE(w.LeggeBMP(dir.file("a.bmp"), buffer, table));
        EXPECT_EQ(buffer.size(), c.bufferSize);
        EXPECT_EQ(table.size(), c.tableSize);
        // The head holds the width in two bytes, the high one first, then the height in two and
        // the bits in one. The width of 300 needs the high byte: 1 × 256 + 44.
        EXPECT_EQ(buffer[0] * 256 + buffer[1], c.width);
        EXPECT_EQ(buffer[4], c.bits);
    }
    // A text file is no picture, and the outputs keep what they held.
    pdftest::TempDir dir;
    pdftest::writeFile(dir.file("t.bmp"), "not a picture");
    PdfWriter13 w;
    std::vector<std::uint8_t> buffer{9};
    std::string table = "x";
    EXPECT_FALSE(w.LeggeBMP(dir.file("t.bmp"), buffer, table));
    // A file that is not there answers false like one that is no picture; it does not throw, as a
    // link or an oversized file does in the next test.
    EXPECT_FALSE(w.LeggeBMP(dir.file("none.bmp"), buffer, table));
    EXPECT_EQ(buffer, std::vector<std::uint8_t>{9});
    EXPECT_EQ(table, "x");
}

// A picture is an ordinary file read whole within a picture's bound: a link at its name and a
// file longer than the bound are refused as failures of the file system, naming the file, and
// what the link points at is never read.
TEST(PdfWriter13Images, APictureIsReadThroughTheFileLayerWithinItsBound)
{
    pdftest::TempDir dir;
    // The file behind the link is given a bitmap's form, so the refusal has to come from the link
    // and not from the contents.
    pdftest::writeFile(dir.file("persona.bmp"),
                       imgtest::bmpFile(4, 2, 24, 0, {}, std::string(32, 'p')));
    std::filesystem::create_symlink(dir.file("persona.bmp"), dir.file("logo.bmp"));
    ASSERT_TRUE(ambtest::plantHugeFile(dir.file("enorme.bmp")));
    struct Case
    {
        const char* name;
        const char* cause;
    };
    const Case cases[] = {{"logo.bmp", "Collegamento simbolico non ammesso"},
                          {"enorme.bmp", "File troppo grande"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfWriter13 w;
        std::vector<std::uint8_t> buffer;
        std::string table;
        try {
            (void)w.LeggeBMP(dir.file(c.name), buffer, table);
            ADD_FAILURE() << "read";
        } catch (const PdfWriter13Error& e) {
            // The caller can tell a failure of the file system from a wrong call by this flag, and
            // then has the file and the cause separately, beside the full message that names the
            // file.
            EXPECT_TRUE(e.fileFailure());
            EXPECT_EQ(e.file(), dir.file(c.name));
            EXPECT_NE(e.cause().find(c.cause), std::string::npos) << e.cause();
            EXPECT_NE(std::string(e.what()).find(dir.file(c.name)), std::string::npos) << e.what();
        }
        EXPECT_TRUE(buffer.empty());
    }
}

// Below a folder the program holds, put in its place by a link to a folder of the person after
// it was held, the PDF is made in the folder held and its pictures read from there: the person's
// files of the same names are neither removed, written nor read.
TEST(PdfWriter13Document, BelowAHeldFolderThePdfAndItsPicturesAreTheFoldersNotALinksInItsPlace)
{
    pdftest::TempDir dir;
    std::filesystem::create_directory(dir.file("ditta"));
    std::filesystem::create_directory(dir.file("fuori"));
    pdftest::writeFile(dir.file("ditta/ambdoc.pdf"), "vecchio");
    pdftest::writeFile(dir.file("fuori/ambdoc.pdf"), "della persona");
    // The two pictures differ in width, 4 here and 7 in the other folder, so the width read later
    // tells which of them was opened.
    pdftest::writeFile(dir.file("ditta/logo.bmp"),
                       imgtest::bmpFile(4, 2, 24, 0, {}, std::string(32, 'v')));
    pdftest::writeFile(dir.file("fuori/logo.bmp"),
                       imgtest::bmpFile(7, 1, 24, 0, {}, std::string(24, 'p')));
    vb::Err err;
    // The folder has to be held before it is moved, and stay held until the document is closed.
    // The writer is never handed this object: it goes on using the plain path, and the file layer
    // below finds the held folder for it.
    vb::HeldFolder held(vb::OpenFolder(err, dir.file("ditta"), vb::FolderLink::Refused));
    ASSERT_TRUE(held.isOpen());
    // Renaming moves the held folder itself, which is now seen as "vera", and frees the old name
    // for the link. An ordinary look-up of the path would from here on end in "fuori".
    std::filesystem::rename(dir.file("ditta"), dir.file("vera"));
    std::filesystem::create_directory_symlink(dir.file("fuori"), dir.file("ditta"));

    std::string path = dir.file("ditta/ambdoc.pdf");
    PdfWriter13 w;
    w.setFixedCreationDate(ypdftest::fixedDate);
    w.InitPDFFile(path);
    std::vector<std::uint8_t> buffer;
    std::string table;
    ASSERT_TRUE(w.LeggeBMP(dir.file("ditta/logo.bmp"), buffer, table));
    EXPECT_EQ(buffer[0] * 256 + buffer[1], 4);
    w.StartPage();
    w.EndPage();
    w.ClosePDFFile();
    // The result is read under the folder's new name, since the old one now leads an ordinary
    // reader to the other folder.
    EXPECT_EQ(ypdftest::readBytes(dir.file("vera/ambdoc.pdf")).substr(0, 8), "%PDF-1.3");
    EXPECT_EQ(ypdftest::readBytes(dir.file("fuori/ambdoc.pdf")), "della persona");
}

TEST(PdfWriter13Images, GrayTables)
{
    pdftest::TempDir dir;
    std::string path = dir.file("g.pdf");
    PdfWriter13 w;
    // The last argument of the calls below asks for gray. The buffers have the form LeggeBMP
    // gives: two bytes of width, two of height, the bits, then the pixels. Pixels of 24 bits
    // shrink from three bytes to one, so three of them have length 3.
    w.InitPDFFile(path);
    // 24 bits: white, black, pure green as gray 255, 0, 150.
    w.LoadImgFromBuffer("G", {0, 3, 0, 1, 24, 255, 255, 255, 0, 0, 0, 0, 255, 0}, "", 1);
    // 1 bit: a table of two gray bytes 0 and 255.
    w.LoadImgFromBuffer("P", {0, 8, 0, 1, 1, 0xaa}, std::string("\0\0\0\xff\xff\xff", 6), 1);
    w.ClosePDFFile();
    const std::string bytes = ypdftest::readBytes(path);
    EXPECT_NE(bytes.find("/BitsPerComponent 8\r/ColorSpace /DeviceGray\r/Length 3\r>>\rstream\r\n"
                         "\xff\x00\x96\rendstream"),
              std::string::npos);
    // With a palette the pixels stay as they are, one byte here, and the table alone becomes gray.
    // The first picture has no table and takes one object, so the second is object 7 and its table
    // object 8; the 1 is the highest index.
    EXPECT_NE(bytes.find("/ColorSpace [/Indexed /DeviceGray 1 8 0 R]\r/Length 1\r"),
              std::string::npos);
    // The end mark "~>" belongs to the stream and is counted in its length. The six bytes of the
    // colour table have become two.
    const std::string gray2 = PdfWriter13::codificaascii85(std::string("\0\xff", 2)) + "~>";
    EXPECT_NE(bytes.find("8 0 obj\r<<\r/Filter /ASCII85Decode\r/Length " +
                         std::to_string(gray2.size()) + "\r>>\rstream\r\n" + gray2 + "\r"),
              std::string::npos);
}

// Prints "width height rrggbb..." of an 8-bit RGB or palette PNG file: the IDAT chunks
// inflated and each scanline's filter undone.
constexpr const char* pngPixelsScript = R"(import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG file'
pos, idat, palette = 8, b'', None
while pos < len(data):
    length, kind = struct.unpack('>I4s', data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    pos += 12 + length
    if kind == b'IHDR':
        width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
        assert depth == 8 and colour in (2, 3) and interlace == 0, (depth, colour, interlace)
    elif kind == b'PLTE':
        palette = body
    elif kind == b'IDAT':
        idat += body
raw = zlib.decompress(idat)
step = 3 if colour == 2 else 1
stride = width * step
rows, prev, at = [], bytearray(stride), 0
for _ in range(height):
    kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
    at += 1 + stride
    for i in range(stride):
        a = line[i - step] if i >= step else 0
        b = prev[i]
        c = prev[i - step] if i >= step else 0
        if kind == 1:
            line[i] = (line[i] + a) & 255
        elif kind == 2:
            line[i] = (line[i] + b) & 255
        elif kind == 3:
            line[i] = (line[i] + (a + b) // 2) & 255
        elif kind == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(bytes(line))
    prev = line
pixels = b''.join(rows)
if colour == 3:
    pixels = b''.join(palette[3 * v:3 * v + 3] for v in pixels)
print(width, height, pixels.hex())
)";

std::string hexOf(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // The bytes are taken as unsigned because a plain char may be negative from 128 on and would
    // then index outside the digits. The high half comes first, so 31 gives "1f", the form in
    // which Python prints the pixels.
    for (const unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// A writer document holding a 4-bit picture, byte for byte: the picture, its colour table in
// base 85, and one page that draws it.
TEST(PdfWriter13Images, FourBitPictureDocumentByteForByte)
{
    pdftest::TempDir dir;
    // 3 x 2 pixels of 4 bits: file rows of 4 bytes, buffer rows of 2 bytes.
    std::vector<std::array<int, 3>> palette;
    for (int i = 0; i < 16; ++i)
        palette.push_back({i * 16, i, 255 - i});
    // Each file row is padded to 4 bytes.
    const std::string rows =
        std::string("\x01\x20\x00\x00", 4) + std::string("\xfe\xd0\x00\x00", 4);
    // The first four bytes of the rows are the picture's bottom row, as bitmaps store it: indices
    // 0, 1, 2 and then, in the row above, 15, 14, 13.
    pdftest::writeFile(dir.file("q.bmp"), imgtest::bmpFile(3, 2, 4, 0, palette, rows));

    std::string path = dir.file("img.pdf");
    PdfWriter13 w;
    w.setFixedCreationDate(ypdftest::fixedDate);
    w.ScaleMode(0);
    w.InitPDFFile(path);
    ASSERT_TRUE(w.LoadImgFromBMPFile("Im1", dir.file("q.bmp"), 0));
    w.StartPage();
    w.DrawImg("Im1", 100, 700, 30, 20);
    w.EndPage();
    w.ClosePDFFile();

    // The palette as red, green, blue: entry i is (16 i, i, 255 - i).
    std::string table;
    for (int i = 0; i < 16; ++i) {
        table += static_cast<char>(i * 16);
        table += static_cast<char>(i);
        table += static_cast<char>(255 - i);
    }
    const std::string encoded = PdfWriter13::codificaascii85(table) + "~>";
    ExpectedPdf e;
    e.head();
    e.obj(6);
    e.line("<<");
    e.line("/Type /XObject");
    e.line("/Subtype /Image");
    e.line("/Name /Im1");
    e.line("/Width 3");
    e.line("/Height 2");
    e.line("/BitsPerComponent 4");
    // The 15 is the highest index of the sixteen colours, and object 7, written right after the
    // picture, holds the table.
    e.line("/ColorSpace [/Indexed /DeviceRGB 15 7 0 R]");
    // Three pixels of 4 bits are 12 bits, so a row takes 2 bytes and the two rows 4; the two bytes
    // of padding per row in the file are gone.
    e.line("/Length 4");
    e.line(">>");
    e.stream();
    e.line(std::string("\x01\x20\xfe\xd0", 4));
    e.line("endstream");
    e.endobj();
    e.obj(7);
    e.line("<<");
    e.line("/Filter /ASCII85Decode");
    e.line("/Length " + std::to_string(encoded.size()));
    e.line(">>");
    e.stream();
    e.line(encoded);
    e.line("endstream");
    e.endobj();
    e.obj(8);
    e.line("<<");
    e.line("/Type /Page");
    e.line("/Parent 4 0 R");
    e.line("/Contents 9 0 R");
    e.line(">>");
    e.endobj();
    e.obj(9);
    e.line("<< /Length 10 0 R >>");
    e.stream();
    e.line("q");
    // The height is negative: the picture hangs down from 700 to 680, and the row stored first,
    // the bottom one, lands at the bottom.
    e.line("30  0 0 -20 100 700 cm");
    e.line("/Im1 Do");
    e.line("Q");
    e.endStream(9);
    // Loading a picture adds the image entries to the procedure set, which in a document without
    // one lists the PDF and text sets alone.
    e.resources("/ProcSet [/PDF /Text /ImageB /ImageC /ImageI ]\r/XObject <<\r/Im1 6 0 R \r\r>>\r");
    e.tail("", 1, "8 0 R ");
    const std::string got = ypdftest::readBytes(path);
    EXPECT_EQ(got, e.bytes) << ypdftest::firstDifference(got, e.bytes);

    if (ambtest::useTool("qpdf")) {
        const pdftest::ToolResult check = pdftest::run("qpdf --check " + pdftest::quote(path));
        EXPECT_EQ(check.exitCode, 0) << check.output;
        EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;
    }
    // The stored rows come back as stored: the bitmap's bottom row (indices 0, 1, 2) first,
    // which the drawing's matrix turns upright on the page.
    std::string pixels;
    // The colour indices in stored order; the half byte that fills up each row must not come back
    // as a fourth pixel.
    for (const int i : {0, 1, 2, 15, 14, 13}) {
        pixels += static_cast<char>(i * 16);
        pixels += static_cast<char>(i);
        pixels += static_cast<char>(255 - i);
    }
    if (ambtest::useTool("pdfimages")) {
        // The tool names its output after a prefix in the current folder, so it is run inside the
        // test's own folder.
        const pdftest::ToolResult out =
            pdftest::run("cd " + pdftest::quote(dir.path().string()) + " && pdfimages img.pdf x");
        ASSERT_EQ(out.exitCode, 0) << out.output;
        EXPECT_EQ(ypdftest::readBytes(dir.file("x-000.ppm")), "P6\n3 2\n255\n" + pixels);
    }
    if (ambtest::useTool("pdfimages") && ambtest::useTool(ambtest::systemPython)) {
        // Each picture in the form the tool picks for it; an indexed one becomes a PNG file,
        // read back here by a small reader of its scanlines.
        const pdftest::ToolResult out = pdftest::run(
            "cd " + pdftest::quote(dir.path().string()) + " && pdfimages -all img.pdf a");
        ASSERT_EQ(out.exitCode, 0) << out.output;
        ASSERT_TRUE(std::filesystem::exists(dir.file("a-000.png"))) << out.output;
        pdftest::writeFile(dir.file("png.py"), pngPixelsScript);
        const pdftest::ToolResult read =
            pdftest::run(std::string(ambtest::systemPython) + " " +
                         pdftest::quote(dir.file("png.py")) + " " +
                         pdftest::quote(dir.file("a-000.png")));
        ASSERT_EQ(read.exitCode, 0) << read.output;
        EXPECT_EQ(read.output, "3 2 " + hexOf(pixels) + "\n");
    }
}

} // namespace

namespace {

// A document with something of every kind the writer makes passes the outside checker without
// a warning.
TEST(PdfWriter13Document, EveryKindOfObjectPassesTheChecker)
{
    // The checker is the point of this test, so it is asked for before anything else, whereas the
    // tests above treat it as an addition.
    AMB_NEED_TOOLS("qpdf");
    pdftest::TempDir dir;
    std::string pixels;
    // Four pixels of 24 bits are exactly 12 bytes, so the rows need no padding. The index reaches
    // 11 and the largest component 220, within a byte.
    for (int i = 0; i < 4 * 3; ++i)
        pixels += imgtest::bytesOf({i * 20, 100, 255 - i * 20});
    pdftest::writeFile(dir.file("c.bmp"), imgtest::bmpFile(4, 3, 24, 0, {}, pixels));
    pdftest::writeFile(dir.file("m.bmp"), imgtest::bmpFile(8, 2, 1, 0, {{0, 0, 0}, {255, 255, 255}},
                                                           std::string("\x55\0\0\0\xaa\0\0\0", 8)));
    std::string path = dir.file("tutto.pdf");
    PdfWriter13 w;
    // Unit, orientation and margin are set before InitPDFFile, as in the test of the page tree,
    // and the margin of 5 is in the unit chosen first: millimetres.
    w.ScaleMode(2);
    w.Orientation(2);
    w.Margin(5);
    w.InitPDFFile(path);
    for (const auto& [name, family, style] :
         std::vector<std::tuple<const char*, const char*, int>>{{"F1", "Arial", 1},
                                                                {"F2", "Times New Roman", 4},
                                                                {"F3", "Courier New", 2},
                                                                {"F4", "Symbol", 3}}) {
        // LoadFont changes the name it is given, so it gets a copy of its own and not the list's
        // constant text.
        std::string f = family;
        w.LoadFont(name, f, style);
    }
    std::string standard = "Symbol";
    w.LoadFontStandard("S", standard, 1);
    ASSERT_TRUE(w.LoadImgFromBMPFile("C", dir.file("c.bmp"), 0));
    ASSERT_TRUE(w.LoadImgFromBMPFile("M", dir.file("m.bmp"), 1));
    // With marker 0 the form appears on no page by itself; the pages below draw it by name. It is
    // made after the fonts, whose widths its centred text needs.
    w.StartObject("Intestazione", 0);
    float x = 20;
    w.DrawText(x, 280, "Intestazione (prova) \\ è", "F2", 12, 3, 0);
    w.EndObject();
    // Several pages with the same contents also show that ending one page leaves nothing open that
    // would spoil the next.
    for (int page = 0; page < 3; ++page) {
        w.StartPage();
        w.SetColorStroke(255);
        w.SetLineWidth(0.5f);
        w.SetDash(2, 1);
        w.Rectangle(10, 10, 100, 50, 3, 8);
        w.DrawCircle(100, 150, 20, 5);
        w.Arc(60, 200, 30, 0, 270, 0.5f, 1, 30, 15, 3);
        w.MoveTo(10, 10);
        w.Curve(10, 10, 20, 30, 40, 10, 1);
        w.SetWordSpacing(1);
        float tx = 150;
        w.DrawText(tx, 100, "Totale € 1.234,50", "F1", 10, 2, 45);
        float sx = 20;
        w.DrawText(sx, 50, "abc", "S", 10, 1, 0);
        w.DrawImg("C", 20, 120, 40, 30);
        w.DrawImg("M", 80, 120, 40, 10);
        w.DrawObject("Intestazione");
        w.EndPage();
    }
    w.ClosePDFFile();
    // The first option checks the file's structure and streams, the second lists the
    // cross-reference table.
    for (const char* option : {"--check", "--show-xref"}) {
        const pdftest::ToolResult r =
            pdftest::run(std::string("qpdf ") + option + " " + pdftest::quote(path));
        EXPECT_EQ(r.exitCode, 0) << option << "\n" << r.output;
        EXPECT_EQ(r.output.find("WARNING"), std::string::npos) << option << "\n" << r.output;
    }
    if (ambtest::useTool("pdftotext")) {
        const std::string text = pdftest::run("pdftotext " + pdftest::quote(path) + " -").output;
        // The text stands in the form and not on the page, so finding it shows that the form is
        // reached from the pages, and that the brackets, the backslash and the accented letter
        // survive being escaped and encoded.
        EXPECT_NE(text.find("Intestazione (prova) \\ è"), std::string::npos) << text;
    }
}

} // namespace
