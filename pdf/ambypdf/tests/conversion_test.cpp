// The conversion of a print description file: the command line, the values of the records,
// the font choice, the positions, and whole documents checked byte for byte and by the
// outside PDF tools.

#include "pdf/ambypdf/comando.h"
#include "pdf/ambypdf/conversion.h"
#include "pdf/ambypdf/font_metrics13.h"
#include "pdf/ambypdf/pdf_writer13.h"

#include "pdf/ambxpdf/writer/tests/pdf_tools.h"
#include "pdf/ambypdf/tests/expected_pdf.h"
#include "platform/net/uuencode.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/held_folder.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using ambypdf::Comando;
using ypdftest::ExpectedPdf;

// A print file of the given records, each line ended by CR LF (texts in Windows-1252).
std::string printFile(const std::vector<std::vector<std::string>>& records,
                      const std::string& header = "#FILEFORMAT=ZUL-RTO")
{
    // A field left empty still gives its own blank line, so the fields after it keep their place
    // in the record. A one-line record such as {"5"} or {""} gives one line and no filling up to
    // eleven.
    std::string text = header + "\r\n";
    for (const auto& r : records)
        for (const std::string& line : r)
            text += line + "\r\n";
    return text;
}

// A drawing record is eleven lines: the kind, then ten values. The page end carries ten blank
// lines for them, so that the reader finds the next kind on the line it expects.
const std::vector<std::string> pageEnd = {"9", "", "", "", "", "", "", "", "", "", ""};

// The one-page print file of the byte-for-byte test: a grey box, a red line, three texts.
const std::vector<std::vector<std::string>> onePage = {
    {"2", " 10 ", " 20 ", " 60 ", " 40 ", " 0 ", " 11184810 ", "", "", " 1 ", " 0 "},
    {"1", " 10 ", " 20 ", " 200 ", " 20 ", " 0 ", " 255 ", "", "", " 1 ", " 0 "},
    {"3", " 20 ", " 0 ", " 0 ", " 0 ", " 10 ", " 0 ", "Fattura n. 12", "Arial", " 0 ", " 0 "},
    {"3", " 250 ", " 300 ", " 0 ", " 0 ", " 12 ", " 32768 ", "Citt\xe0", "Times New Roman", " 1 ",
     " 1 "},
    {"3", " 100 ", " 150 ", " 0 ", " 1 ", "12,5", " 33554687 ", "a(b)", "Symbol", " 1 ", " 0 "},
    pageEnd,
};

// Inside this namespace the plain name Conversion is the fixture, so the result type of
// convertirtobase is written ambypdf::Conversion throughout.
class Conversion : public ::testing::Test
{
protected:
    // Writes the print file, converts it and returns the PDF's bytes. The function returns a
    // value, which rules out ASSERT: after a failed conversion it goes on, and a PDF that is not
    // there reads as an empty string. The outcome is handed over before the expectation, so a
    // caller can look at it in either case.
    std::string convert(const std::string& rto, ambypdf::Conversion* outcome = nullptr)
    {
        pdftest::writeFile(dir.file("ambdoc.rto"), rto);
        // The creation date is part of the file, so a fixed one is needed for a comparison byte
        // for byte.
        const ambypdf::Conversion c =
            ambypdf::convertirtobase(dir.file("ambdoc.rto"), pdf(), ypdftest::fixedDate);
        if (outcome != nullptr)
            *outcome = c;
        EXPECT_TRUE(c.made) << c.cause;
        return ypdftest::readBytes(pdf());
    }
    std::string pdf() const { return dir.file("ambdoc.pdf"); }
    // The content stream of the first page (objects 31 to 33 after the thirteen fonts).
    static std::string firstPage(const std::string& bytes)
    {
        // The search starts at object 32 and skips the 8 bytes of "stream" with its CR LF. What is
        // returned runs up to "endstream" and includes the CR of the last operator.
        const std::size_t start = bytes.find("stream\r\n", bytes.find("32 0 obj")) + 8;
        return bytes.substr(start, bytes.find("endstream", start) - start);
    }

    // Built anew with the fixture for each test. Within one test, repeated calls of convert write
    // ambdoc.rto and ambdoc.pdf over the previous ones.
    pdftest::TempDir dir;
};

TEST(Comando, SplitAtTheFirstThreeCommasNothingTrimmed)
{
    const std::pair<const char*, Comando> cases[] = {
        {"c:\\t.txt,c:\\ambdoc.rto,\\pdf\\a.pdf,rossi@x.it",
         {"c:\\t.txt", "c:\\ambdoc.rto", "\\pdf\\a.pdf", "rossi@x.it"}},
        {"***,c:\\ambdoc.rto,\\pdf\\a.pdf, ***", {"***", "c:\\ambdoc.rto", "\\pdf\\a.pdf", " ***"}},
        {"***,c:\\ambdoc.rto,a.pdf,rossi@x.it,\\sfondo.pdf",
         {"***", "c:\\ambdoc.rto", "a.pdf", "rossi@x.it,\\sfondo.pdf"}},
        {"***,c:\\ambdoc.rto,a.pdf,", {"***", "c:\\ambdoc.rto", "a.pdf", ""}},
        {"***,c:\\ambdoc.rto,rossi@x.it", {"***", "c:\\ambdoc.rto", "", "rossi@x.it"}},
        {"rossi@x.it", {"", "", "", "rossi@x.it"}},
        {" a , b , c , d ", {" a ", " b ", " c ", " d "}},
    };
    for (const auto& [line, want] : cases) {
        SCOPED_TRACE(line);
        const Comando got = ambypdf::splitComando(line);
        EXPECT_EQ(got.mailTextPath, want.mailTextPath);
        EXPECT_EQ(got.printFilePath, want.printFilePath);
        EXPECT_EQ(got.pdfPath, want.pdfPath);
        EXPECT_EQ(got.recipient, want.recipient);
    }
    // The three asterisks count with blanks on either side, although splitComando leaves those
    // blanks in place. An empty recipient is not a request for no mail: the program goes on to
    // mail and refuses the address.
    EXPECT_TRUE(ambypdf::noMail(" ***"));
    EXPECT_TRUE(ambypdf::noMail("*** "));
    EXPECT_FALSE(ambypdf::noMail(""));
    EXPECT_FALSE(ambypdf::noMail(" rossi@x.it"));
}

TEST(ConversionPieces, FontKeys)
{
    struct Case
    {
        const char* name;
        // A double, so that a row can pass a flag between 0 and 1.
        double bold;
        std::int16_t italic;
        const char* key;
    };
    // Arial, Times New Roman and Courier New have four keys in a row: plain, bold, italic, both.
    // Courier New starts at Fnt9, so bold gives Fnt10 and italic Fnt11. Case does not matter, but
    // a blank at the end makes the name unknown, and an unknown name gives Fnt1 even with both
    // flags set. A bold of 0.5 also ends at Fnt1, not at Courier New's own plain font. Symbol has
    // one key and ignores its flags.
    const Case cases[] = {
        {"Verdana", 0, 0, "Fnt1"},         {"Arial ", 1, 1, "Fnt1"},
        {"Arial", 0, 0, "Fnt1"},           {"arial", 1, 0, "Fnt2"},
        {"ARIAL", 0, 1, "Fnt3"},           {"Arial", 1, 1, "Fnt4"},
        {"Times New Roman", 0, 0, "Fnt5"}, {"times new roman", 1, 1, "Fnt8"},
        {"Courier New", 1, 0, "Fnt10"},    {"Courier New", 0, 1, "Fnt11"},
        {"Symbol", 1, 0, "Fnt13"},         {"SYMBOL", -3, 7, "Fnt13"},
        {"Arial", -1, 0, "Fnt1"},          {"Courier New", 0.5, 0, "Fnt1"},
        {"TimesNewRoman", 0, 0, "Fnt1"},   {"", 0, 0, "Fnt1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ambypdf::fontKey(c.name, c.bold, c.italic), c.key) << c.name << " " << c.bold;
}

TEST(ConversionPieces, PositionsFlipAbout290Millimetres)
{
    // The record's millimetres run down from the top, the PDF's centimetres up from the bottom:
    // (290 - 20) / 10 = 27. Across, only the unit changes.
    EXPECT_DOUBLE_EQ(ambypdf::centimetresX(250), 25);
    EXPECT_DOUBLE_EQ(ambypdf::centimetresY(20), 27);
    EXPECT_DOUBLE_EQ(ambypdf::centimetresY(290), 0);
    struct Case
    {
        double xmm, ymm;
        float size;
        float x, y;
    };
    // The record's y is the top of the text, so the baseline is the flipped y less a drop that
    // grows with the size. At 100 mm the flip gives 19 cm, and 9.5 points drop it by 0.3 to 18.7,
    // as much as 10 points do. At 150 mm it gives 14, and 12 points drop it by 0.4 to 13.6. Points
    // off the paper are moved to its edge, not left out.
    const Case cases[] = {
        {250, 0, 10, 20.8f, 28.7f}, // kept on the paper at the right; 0.3 cm down for 10 points
        {20, 300, 10, 2, 0.1f},     // below the bottom
        {0, 150, 12, 0.1f, 13.6f},  // at the left edge
        {100, -50, 3, 10, 29},      // above the top, size below 4: only the 0.1 cm
        {100, 100, 9.5f, 10, 18.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ymm);
        // The centimetres are computed in double and narrowed here, so the results are compared as
        // floats, with their tolerance of a few units in the last place.
        const ambypdf::TextPoint p =
            ambypdf::textBaseline(static_cast<float>(ambypdf::centimetresX(c.xmm)),
                                  static_cast<float>(ambypdf::centimetresY(c.ymm)), c.size);
        EXPECT_FLOAT_EQ(p.x, c.x);
        EXPECT_FLOAT_EQ(p.y, c.y);
    }
}

TEST(ConversionPieces, UuencodedLinesOfTheAttachment)
{
    // Splits the block at each CR LF. Text after the last CR LF would not be listed, so the line
    // counts below also say how the block ends: an empty last entry is a blank line after "end".
    auto dataLines = [](std::size_t bytes) {
        const std::string block = net::codificauue("a.pdf", std::string(bytes, 'x'));
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = block.find("\r\n", start)) != std::string::npos;
             start = end + 2)
            lines.push_back(block.substr(start, end - start));
        return lines;
    };
    const std::vector<std::string> one = dataLines(45);
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(one.size(), 6u);
    EXPECT_EQ(one[0], "");
    EXPECT_EQ(one[1], "begin 666 a.pdf");
    // A full line holds 45 bytes: 60 characters, four for every three bytes, after one for the
    // length. That one is the character 32 + 45 = 77, "M".
    EXPECT_EQ(one[2].size(), 61u);
    EXPECT_EQ(one[2][0], 'M');
    EXPECT_EQ(one[3], "`");
    EXPECT_EQ(one[4], "end");
    const std::vector<std::string> two = dataLines(46);
    ASSERT_EQ(two.size(), 7u);
    // The 46th byte gets a line of its own: the length character 32 + 1 = 33, "!", and a whole
    // group of four characters, though one byte would need fewer.
    EXPECT_EQ(two[3].size(), 5u);
    EXPECT_EQ(two[3][0], '!');
    // Before the data stand the CR LF of the blank line (2), "begin 666 x" (11) and its CR LF (2),
    // which makes 15. "#" is 32 + 3 for the three bytes of "abc".
    EXPECT_EQ(net::codificauue("x", "abc").find("#86)C"), 15u);
    // Empty content has no data line: the grave accent that marks a length of zero follows the
    // "begin" line at once.
    EXPECT_EQ(dataLines(0), (std::vector<std::string>{"", "begin 666 a.pdf", "`", "end", ""}));
}

// The whole document of a one-page print file, byte for byte: the thirteen fonts, the page
// with a box, a line and three texts, the resources and the page tree.
TEST_F(Conversion, OnePagePrintFileByteForByte)
{
    ambypdf::Conversion outcome;
    const std::string got = convert(printFile(onePage), &outcome);
    EXPECT_FALSE(outcome.cutShort);
    EXPECT_EQ(outcome.pages, 1);

    ExpectedPdf e;
    // The conversion sets its own title, which differs in its capitals from the default one of
    // head().
    e.head("Ambrelo DRUMO per Windows");
    // Fnt1: a bare Type1 font.
    e.obj(6);
    e.line("<< /Type /Font /Subtype /Type1 /Name /Fnt1 /BaseFont /Arial /Encoding 3 0 R >>");
    e.endobj();
    // Collects the resource entries while the fonts are written, in the same order. The blank and
    // the CR after every entry are part of the file's form.
    std::string fontRes = "/Fnt1 6 0 R \r";
    // Family 3 is Arial, 2 Times New Roman, 1 Courier New and 4 Symbol; styles 1 to 4 are plain,
    // bold, italic and both. Family 3 with style 1 is not in the table, since Fnt1 is the bare
    // font above.
    const struct
    {
        const char* key;
        int family, style;
    } trueType[] = {{"Fnt2", 3, 2},  {"Fnt3", 3, 3},  {"Fnt4", 3, 4},  {"Fnt5", 2, 1},
                    {"Fnt6", 2, 2},  {"Fnt7", 2, 3},  {"Fnt8", 2, 4},  {"Fnt9", 1, 1},
                    {"Fnt10", 1, 2}, {"Fnt11", 1, 3}, {"Fnt12", 1, 4}, {"Fnt13", 4, 1}};
    int n = 7;
    for (const auto& f : trueType) {
        // The numbers come from the program's own metrics table, so this test fixes how they are
        // written and in what order, not whether they are right.
        const ambypdf::FontMetrics& r = ambypdf::fontMetrics(f.family, f.style);
        e.obj(n);
        e.line("<< /Type /Font ");
        e.line("/Subtype /TrueType");
        e.line(std::string("/Name /") + f.key);
        e.line("/BaseFont /" + r.BaseFont);
        e.line("/FirstChar " + std::to_string(r.FirstChar));
        e.line("/LastChar 255");
        e.line("/FontDescriptor " + std::to_string(n + 1) + " 0 R");
        // Symbol keeps the encoding built into the font: under the Windows Latin encoding of
        // object 3 its codes would stand for other characters.
        if (f.family != 4)
            e.line("/Encoding 3 0 R");
        e.line("/Widths [");
        std::string widths;
        // k counts the widths written, c the character. A line is closed after 16 widths, and at
        // 255 whatever has been gathered is written. Were FirstChar 30, there would be 226 widths:
        // fourteen full lines and one of two. Every width is followed by a blank, the last of a
        // line too.
        for (int c = r.FirstChar, k = 1; c <= 255; ++c, ++k) {
            widths += std::to_string(r.Widths[static_cast<std::size_t>(c)]) + " ";
            if (k % 16 == 0 || c == 255) {
                e.line(widths);
                widths.clear();
            }
        }
        e.line("] >>");
        e.endobj();
        e.obj(n + 1);
        e.line("<<");
        e.line("/Type /FontDescriptor");
        e.line("/FontName /" + r.BaseFont);
        // A vector of pairs keeps the keys in the order of the file; a map would sort them.
        for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
                 {"Flags", std::to_string(r.Flags)},
                 {"FontBBox", r.FontBBox},
                 {"MissingWidth", std::to_string(r.MissingWidth)},
                 {"StemV", std::to_string(r.StemV)},
                 {"StemH", std::to_string(r.StemH)},
                 {"ItalicAngle", std::to_string(r.ItalicAngle)},
                 {"CapHeight", std::to_string(r.CapHeight)},
                 {"XHeight", std::to_string(r.XHeight)},
                 {"Ascent", std::to_string(r.Ascent)},
                 {"Descent", std::to_string(r.Descent)},
                 {"Leading", std::to_string(r.Leading)},
                 {"MaxWidth", std::to_string(r.MaxWidth)},
                 {"AvgWidth", std::to_string(r.AvgWidth)}})
            e.line("/" + key + " " + value);
        e.line(">>");
        e.endobj();
        // The resources name the font object n, not its descriptor n + 1.
        fontRes += std::string("/") + f.key + " " + std::to_string(n) + " 0 R \r";
        n += 2;
    }
    // Twelve fonts of two objects each from 7 on end at 30. The page, its content and the length
    // below are written with the fixed numbers 31 to 33, so a font more or less must stop the test
    // here.
    ASSERT_EQ(n, 31);
    e.obj(31);
    e.line("<<");
    e.line("/Type /Page");
    e.line("/Parent 4 0 R");
    // The content's length is an object of its own, 33, because it is known only once the stream
    // has been written.
    e.line("/Contents 32 0 R");
    e.line(">>");
    e.endobj();
    e.obj(32);
    e.line("<< /Length 33 0 R >>");
    e.stream();
    // The grey box (11184810 is 170 in each component), filled.
    e.line("0.667 0.667 0.667 rg");
    e.line("0.667 0.667 0.667 RG");
    e.line("n");
    // Corners (10, 20) and (60, 40) mm become a start at 1 and 27 cm, a width of 5 cm and a height
    // of -2 cm, as the box goes down from its top. One centimetre is 72 / 2.54 = 28.346 points.
    e.line("28.346 765.354 141.732 -56.693 re");
    e.line("f");
    e.line("0 g");
    e.line("0 G");
    // The red line from (10, 20) to (200, 20) mm: a rectangle at 1, 27 cm of 19 x 0 cm.
    e.line("1 0 0 RG");
    e.line("n");
    e.line("28.346 765.354 538.583 0 re");
    e.line("S");
    e.line("0 G");
    // At 20 mm from the left, its top at 0 mm: the baseline at 28.7 cm.
    e.line("0 g");
    e.line("BT");
    e.line("/Fnt1 10 Tf");
    e.line("56.693 813.543 Td");
    e.line("(Fattura n. 12) Tj");
    e.line("ET");
    e.line("0 g");
    // At 250 and 300 mm: kept at 20.8 and 0.1 cm; bold italic Times New Roman in green 128.
    e.line("0 0.502 0 rg");
    e.line("BT");
    e.line("/Fnt8 12 Tf");
    e.line("589.606 2.835 Td");
    // The Windows-1252 byte goes into the file unchanged; Fnt8 refers to object 3, which gives it
    // the same meaning.
    e.line("(Citt\xe0) Tj");
    e.line("ET");
    e.line("0 g");
    // Size "12,5" reads 12; the colour's high byte is dropped; Symbol whatever its flags.
    e.line("1 0 0 rg");
    e.line("BT");
    e.line("/Fnt13 12 Tf");
    e.line("283.465 385.512 Td");
    e.line("(a\\(b\\)) Tj");
    e.line("ET");
    e.line("0 g");
    // Closes object 32 and also writes object 33 with the number of bytes counted since stream().
    e.endStream(32);
    // Object 5 comes after the pages and before object 4, which tail() writes; hence the empty
    // resources passed to tail().
    e.resources("/Font <<\r" + fontRes + ">>\r/ProcSet [/PDF /Text ]\r");
    e.tail("", 1, "31 0 R ");
    EXPECT_EQ(got, e.bytes) << ypdftest::firstDifference(got, e.bytes);
}

TEST_F(Conversion, OutsideToolsReadTheDocument)
{
    AMB_NEED_TOOLS("qpdf", "pdfinfo", "pdffonts", "pdftotext");
    convert(printFile(onePage));
    const std::string path = pdftest::quote(pdf());

    const pdftest::ToolResult check = pdftest::run("qpdf --check " + path);
    EXPECT_EQ(check.exitCode, 0) << check.output;
    EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;
    const pdftest::ToolResult xref = pdftest::run("qpdf --show-xref " + path);
    EXPECT_EQ(xref.exitCode, 0) << xref.output;
    EXPECT_EQ(xref.output.find("WARNING"), std::string::npos) << xref.output;
    // Object 33, the content's length, has the highest number of a one-page file, so finding it
    // shows that the table reaches the last object.
    EXPECT_NE(xref.output.find("33/0: uncompressed; offset = "), std::string::npos) << xref.output;

    const std::string info = pdftest::run("pdfinfo " + path).output;
    // The size stands in the page tree node, and the page object has none of its own: the tool
    // finds it by inheritance.
    EXPECT_TRUE(std::regex_search(info, std::regex("Page size: +595.2 x 842 pts"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Title: +Ambrelo DRUMO per Windows\n"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +1\n"))) << info;

    // The thirteen fonts of the shared resources, none embedded.
    const std::string fonts = pdftest::run("pdffonts " + path).output;
    // The blank after "Arial" asks for the plain name; a longer name beginning with it would not
    // do.
    for (const char* name : {"Arial ", "TimesNewRoman,BoldItalic", "Symbol"})
        EXPECT_NE(fonts.find(name), std::string::npos) << name << "\n" << fonts;
    std::istringstream lines(fonts);
    std::string line;
    int listed = 0;
    while (std::getline(lines, line)) {
        // Passes over the tool's heading lines and counts the rows that begin with a name of one
        // of the four families.
        if (line.rfind("Arial", 0) != 0 && line.rfind("Times", 0) != 0 &&
            line.rfind("Courier", 0) != 0 && line.rfind("Symbol", 0) != 0)
            continue;
        ++listed;
        EXPECT_NE(line.find(" no  no  no "), std::string::npos) << line; // emb sub uni
    }
    EXPECT_EQ(listed, 13) << fonts;

    // "Fattura" starts at 20 mm from the left. Its baseline lies where the 290 mm flip puts
    // it: 28.7 cm from the bottom, 842 pt - 813.543 pt from the top of the page.
    const std::string bbox = pdftest::run("pdftotext -bbox " + path + " -").output;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        bbox, m,
        std::regex("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">"
                   "Fattura<")))
        << bbox;
    const double mm = 25.4 / 72;
    EXPECT_NEAR(std::stod(m[1]) * mm, 20, 0.2);
    // The text's box runs from its ascent to its descent about the baseline; the standard
    // Helvetica that stands in for Arial has them at 0.718 and -0.207 of the size.
    const double yMin = std::stod(m[2]), yMax = std::stod(m[3]);
    // The box's lower edge lies the descent below the baseline: 0.207 of 10 points, 2.07 points.
    // Without it the baseline should be near 28.457 points, which is 10.04 mm.
    const double baselineFromTop = yMax - 0.207 * 10;
    EXPECT_NEAR(baselineFromTop * mm, 297 - 287, 0.2) << yMin << " " << yMax;
}

TEST_F(Conversion, PagesOpenLazilyAndEndAtTheEnd)
{
    struct Case
    {
        const char* what;
        std::vector<std::vector<std::string>> records;
        int pages;
        bool cutShort;
    };
    const std::vector<std::string> text = {"3",   " 20 ",  " 20 ",  " 0 ", " 0 ", " 10 ",
                                           " 0 ", "Testo", "Arial", " 0 ", " 0 "};
    // No logo.bmp is put in the folder: a picture record must not cut the document short.
    const std::vector<std::string> picture = {"0", " 10 ",     " 10 ", " 3 ", " 2 ", " 0 ",
                                              "",  "logo.bmp", "",     " 0 ", " 0 "};
    // A record that finds no page open opens one, and so does a page end: {pageEnd, text} gives an
    // empty page and a second with the text. The end of the file closes an open page without
    // adding another. After a kind or a value that cannot be used, nothing further is read, but
    // the page already open stays: {"testo"} at the start still gives one page.
    const Case cases[] = {
        {"header only", {}, 0, false},
        {"page end first", {pageEnd, text}, 2, false},
        {"two page ends", {text, pageEnd, pageEnd}, 2, false},
        {"last page without its end", {text, pageEnd, text}, 2, false},
        {"kind 5 alone", {{"5"}, text, pageEnd}, 1, false},
        {"kind 9 with blanks",
         {text, {" 9 ", "", "", "", "", "", "", "", "", "", ""}, text},
         2,
         false},
        {"picture", {picture, text, pageEnd}, 1, false},
        {"empty kind line ends it", {text, {""}, text, pageEnd, text}, 1, true},
        {"a word ends it", {{"testo"}, text}, 1, true},
        {"a colour out of range cuts it short",
         {{"2", " 1 ", " 1 ", " 2 ", " 2 ", " 0 ", " 1e12 ", "", "", " 1 ", " 0 "}, pageEnd, text},
         1,
         true},
        {"a colour the writer refuses",
         {{"2", " 1 ", " 1 ", " 2 ", " 2 ", " 0 ", " -256 ", "", "", " 1 ", " 0 "}, pageEnd, text},
         1,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ambypdf::Conversion outcome;
        const std::string bytes = convert(printFile(c.records), &outcome);
        EXPECT_EQ(outcome.pages, c.pages);
        EXPECT_EQ(outcome.cutShort, c.cutShort) << outcome.cause;
        // The CR belongs to the search, so that a count of 1 is not found in 10 or more.
        EXPECT_NE(bytes.find("/Count " + std::to_string(c.pages) + "\r"), std::string::npos);
        // Documents without pages and those cut short go through this check too: what was made so
        // far must still be a complete PDF.
        if (ambtest::useTool("qpdf")) {
            EXPECT_EQ(pdftest::run("qpdf --check " + pdftest::quote(pdf())).exitCode, 0);
        }
    }
}

TEST_F(Conversion, OutlineOnlyBoxAndRightAlignedColumnStartingAtX)
{
    // The tenth line of a box record is 0 here and 1 in onePage, which turns the closing "f" into
    // "S". There is no page end, so the end of the file must finish the page.
    const std::string bytes = convert(printFile({
        {"2", " 10 ", " 20 ", " 60 ", " 40 ", " 0 ", " 255 ", "", "", " 0 ", " 0 "},
        {"3", " 150 ", " 20 ", " 0 ", " 1 ", " 10 ", " 0 ", "1.234,50", "Courier New", " 0 ",
         " 0 "},
    }));
    const std::string page = firstPage(bytes);
    EXPECT_NE(page.find("1 0 0 rg\r1 0 0 RG\rn\r28.346 765.354 141.732 -56.693 re\rS\r"),
              std::string::npos)
        << page;
    // Alignment 1 in the record: the text still starts at 15 cm.
    EXPECT_NE(page.find("/Fnt9 10 Tf\r425.197 "), std::string::npos) << page;
}

TEST_F(Conversion, PdfThatCannotBeMadeSaysWhyAndLeavesNoFile)
{
    pdftest::writeFile(dir.file("ambdoc.rto"), printFile(onePage));
    // The folder "manca" does not exist, so the PDF cannot be created. The cause must name the
    // path that was asked for.
    const ambypdf::Conversion c = ambypdf::convertirtobase(
        dir.file("ambdoc.rto"), dir.file("manca/ambdoc.pdf"), ypdftest::fixedDate);
    EXPECT_FALSE(c.made);
    EXPECT_NE(c.cause.find(dir.file("manca/ambdoc.pdf")), std::string::npos) << c.cause;
    const ambypdf::Conversion none =
        ambypdf::convertirtobase(dir.file("nessuno.rto"), pdf(), ypdftest::fixedDate);
    EXPECT_FALSE(none.made);
    EXPECT_NE(none.cause.find("nessuno.rto"), std::string::npos) << none.cause;
    // Checks the second conversion, the one given this path: a missing print file must not leave
    // an empty PDF behind.
    EXPECT_FALSE(std::filesystem::exists(pdf()));
}

TEST_F(Conversion, PdfThatCannotBeWrittenWholeIsNoPdf)
{
    pdftest::writeFile(dir.file("ambdoc.rto"), printFile(onePage));
    ambypdf::Conversion c;
    {
        // Twelve fonts with their descriptors and widths take more than 4000 bytes, so the file is
        // begun and the writing fails part way. The block keeps the limit to the conversion.
        ambtest::FileSizeLimit limit(4000);
        ASSERT_TRUE(limit.active());
        c = ambypdf::convertirtobase(dir.file("ambdoc.rto"), pdf(), ypdftest::fixedDate);
    }
    EXPECT_FALSE(c.made);
    EXPECT_NE(c.cause.find(pdf()), std::string::npos) << c.cause;
    // The part written is no document: it is not left to be opened or mailed.
    EXPECT_FALSE(std::filesystem::exists(pdf()));
}

// Below a folder the program holds, swapped for a link to a folder of the person after it was
// held, the PDF that cannot be written whole is removed from the folder held: the person's file
// of that name stays.
TEST_F(Conversion, AnIncompletePdfIsRemovedFromTheFolderHeldNotThroughALinkInItsPlace)
{
    namespace fs = std::filesystem;
    pdftest::writeFile(dir.file("ambdoc.rto"), printFile(onePage));
    fs::create_directory(dir.file("ditta"));
    fs::create_directory(dir.file("fuori"));
    pdftest::writeFile(dir.file("fuori/ambdoc.pdf"), "della persona");
    vb::Err err;
    // Not passed to the conversion below: it has to stay in scope until that has run.
    vb::HeldFolder held(vb::OpenFolder(err, dir.file("ditta"), vb::FolderLink::Refused));
    ASSERT_TRUE(held.isOpen());
    // The folder held keeps its identity under the name "vera", while "ditta" now leads to the
    // person's folder.
    fs::rename(dir.file("ditta"), dir.file("vera"));
    fs::create_directory_symlink(dir.file("fuori"), dir.file("ditta"));
    ambypdf::Conversion c;
    {
        ambtest::FileSizeLimit limit(4000);
        ASSERT_TRUE(limit.active());
        c = ambypdf::convertirtobase(dir.file("ambdoc.rto"), dir.file("ditta/ambdoc.pdf"),
                                     ypdftest::fixedDate);
    }
    EXPECT_FALSE(c.made);
    EXPECT_NE(c.cause.find(dir.file("ditta/ambdoc.pdf")), std::string::npos) << c.cause;
    // Both folders are looked at: the one held must keep no incomplete file, and the other must
    // still have its own file as it was.
    EXPECT_FALSE(fs::exists(dir.file("vera/ambdoc.pdf")));
    EXPECT_EQ(ypdftest::readBytes(dir.file("fuori/ambdoc.pdf")), "della persona");
}

} // namespace
