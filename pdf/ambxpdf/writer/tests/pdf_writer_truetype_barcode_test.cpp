// TrueType fonts registered with AddFont, and barcodes read back from the rendered page.

#include "pdf/ambxpdf/writer/pdf_writer.h"

#include "pdf_tools.h"
#include "platform/testing/outside_tools.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

using namespace pdftest;
using pdf::PdfWriter;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The page loop below passes this path as file and as alias, so the slashes in it also test how a
// resource name is made from an alias.
const std::string kSans = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
const std::string kSerifBold = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf";

// Matches are counted without overlap, as the search goes on after the end of each one. The text
// looked for must not be empty: the step would be 0 and the loop would not end.
size_t count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t i = 0; (i = text.find(what, i)) != std::string::npos; i += what.size())
        ++n;
    return n;
}

} // namespace

TEST(PdfWriterTrueType, MissingFileIsRecordedAndNotClearedLater)
{
    TempDir dir;
    PdfWriter w;
    std::string missing = dir.file("nessuno.ttf");
    EXPECT_EQ(w.AddFont(missing, "X"), "");
    EXPECT_EQ(w.ErrNumber(), 53);
    EXPECT_EQ(w.ErrSource(), "PdfWriter.AddFont");
    EXPECT_THAT(w.ErrDescription(), ::testing::EndsWith(" - " + missing));
    w.BeginDoc(dir.file("a.pdf"));
    // The error has to outlive BeginDoc, so that a caller who looks only after opening the
    // document still learns of the font that failed.
    EXPECT_EQ(w.ErrNumber(), 53);
    w.EndDoc();
}

TEST(PdfWriterTrueType, PathAliasesAreEmbeddedOncePerDocumentUnderCleanNames)
{
    AMB_NEED(ambtest::missingFile(kSans, "fonts-liberation2"));
    AMB_NEED(ambtest::missingFile(kSerifBold, "fonts-liberation2"));
    TempDir dir;
    std::string path = dir.file("tt.pdf");
    PdfWriter w;
    w.SetScale(3);
    w.BeginDoc(path);
    // Three rounds register and select the same two files again. The counts after the loop, one
    // embedded file and two font dictionaries, would grow with the pages if a repeated AddFont
    // made a new entry.
    for (int page = 0; page < 3; ++page) {
        w.BeginPage();
        // As the service program does: file path as alias, registered at every page.
        EXPECT_EQ(w.AddFont(kSans, kSans), kSans);
        // The last argument false keeps the file out of the document. The font still gets its
        // dictionary, which is why two TrueType fonts but one /FontFile2 are expected.
        w.AddFont(kSerifBold, kSerifBold, false);
        w.SetFont(kSans, 12);
        w.DrawText(2, 2, "Pagina con àèìòù e 10 €");
        // Scale 3 measures in centimetres of 28.346457 points: 12 * 0.667 = 8.004 points, about
        // 0.2824.
        EXPECT_NEAR(w.TextLength("A"), 12 * 0.667f / 28.346457f, 1e-4);
        w.SetFont(kSerifBold, 12);
        w.DrawText(2, 3, "Grassetto non incorporato");
    }
    EXPECT_EQ(w.ErrNumber(), 0) << w.ErrDescription();
    w.EndDoc();
    std::string bytes = readFile(path);
    EXPECT_EQ(count(bytes, "/FontFile2"), 1u);
    EXPECT_EQ(count(bytes, "/Subtype /TrueType"), 2u);
    EXPECT_THAT(bytes, Not(HasSubstr("/Name //")));
    std::smatch m;
    // The match holds iterators into the searched string, so the bytes stay in a named variable
    // for as long as m is read.
    ASSERT_TRUE(std::regex_search(bytes, m, std::regex("/Subtype /TrueType /Name /([^ ]+) ")));
    EXPECT_TRUE(std::regex_match(m[1].str(), std::regex("[A-Za-z0-9_.-]+"))) << m[1].str();
    // The outside tools only add to the checks on the bytes above, which run without them.
    if (ambtest::useTool("pdffonts")) {
        ToolResult fonts = run("pdffonts " + quote(path));
        EXPECT_TRUE(
            std::regex_search(fonts.output, std::regex("LiberationSans +TrueType +WinAnsi +yes")))
            << fonts.output;
        EXPECT_TRUE(std::regex_search(
            fonts.output, std::regex("LiberationSerif[A-Za-z,]* +TrueType +WinAnsi +no")))
            << fonts.output;
    }
    if (ambtest::useTool("pdftotext")) {
        ToolResult t = run("pdftotext " + quote(path) + " -");
        EXPECT_EQ(count(t.output, "Pagina con àèìòù e 10 €"), 3u) << t.output;
    }
    if (ambtest::useTool("qpdf")) {
        ToolResult r = run("qpdf --check " + quote(path));
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_THAT(r.output, Not(HasSubstr("WARNING")));
    }
}

// The resource name a text is drawn in: the last font operator before it.
std::string fontOfText(const std::string& bytes, const std::string& text)
{
    // The search runs backwards from the text: first to the nearest Tf operator, then to the slash
    // that opens the font name. The text must hold no brackets or backslashes, since the content
    // has those escaped. Each position is tested before it is used; a text that was not drawn
    // gives an empty name.
    const size_t at = bytes.find("(" + text + ") Tj");
    const size_t tf = bytes.rfind(" Tf ", at);
    const size_t slash = bytes.rfind('/', tf);
    if (at == std::string::npos || tf == std::string::npos || slash == std::string::npos)
        return {};
    // For "/Arial 10 Tf" this is "Arial 10"; cutting at the last blank drops the size and leaves
    // "Arial".
    const std::string nameAndSize = bytes.substr(slash + 1, tf - slash - 1);
    return nameAndSize.substr(0, nameAndSize.rfind(' '));
}

TEST(PdfWriterTrueType, ANameSelectedAgainFollowsTheFontTable)
{
    AMB_NEED(ambtest::missingFile(kSans, "fonts-liberation2"));
    TempDir dir;
    PdfWriter w;
    // A name drawn in Arial until a file is registered under it; then in the file's font.
    w.BeginDoc(dir.file("first.pdf"));
    w.BeginPage();
    // The second round selects a name the writer has already resolved once, and must come to the
    // same font.
    for (const char* text : {"prima", "ancora"}) {
        w.SetFont("Foo", 10);
        w.DrawText(1, 1, text);
    }
    // Registering in the middle of the document must change what "Foo" means from here on, while
    // the texts already drawn keep Arial.
    w.AddFont(kSans, "Foo");
    w.SetFont("Foo", 10);
    w.DrawText(1, 2, "dopo");
    w.SetFont("Foo", 10, 1);
    w.DrawText(1, 3, "stile");
    w.EndDoc();
    const std::string first = readFile(dir.file("first.pdf"));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(first, m, std::regex("/Subtype /TrueType /Name /([^ ]+) ")));
    EXPECT_EQ(fontOfText(first, "prima"), "Arial");
    EXPECT_EQ(fontOfText(first, "ancora"), "Arial");
    EXPECT_EQ(fontOfText(first, "dopo"), m[1].str());
    EXPECT_EQ(fontOfText(first, "stile"), m[1].str()) << "a registered file serves every style";
    // Reset, the writer starts the next document without the registration, its table filled
    // anew.
    w.Abort();
    w.BeginDoc(dir.file("second.pdf"));
    w.BeginPage();
    // Two other fonts are selected before "Foo", so a place in the table remembered from the first
    // document would now lead to a different font, and the names checked below would show it.
    w.SetFont("Times", 10);
    w.SetFont("Courier", 10);
    w.SetFont("Foo", 10);
    w.DrawText(1, 1, "nuovo");
    w.SetFont("Times", 10);
    w.DrawText(1, 2, "tempi");
    w.EndDoc();
    const std::string second = readFile(dir.file("second.pdf"));
    EXPECT_EQ(fontOfText(second, "nuovo"), "Arial");
    EXPECT_EQ(fontOfText(second, "tempi"), "TimesNewRoman");
    EXPECT_THAT(second, Not(HasSubstr("/TrueType")));
}

TEST(PdfWriterBarcodes, SymbolsAreReadBackFromTheRenderedPage)
{
    AMB_NEED_TOOLS("pdftoppm", "zbarimg");
    TempDir dir;
    struct Case
    {
        int type;
        const char* code;
        bool addCheck;
        const char* expected;
    };
    // The EAN and 2 of 5 codes come back one digit longer, with their check digit. For 9638507 the
    // weights 3 and 1 in turn give 86, and 4 more reach 90. Interleaved 2 of 5 codes digits in
    // pairs, so the seven digits need the check digit to make eight.
    const Case cases[] = {
        {0, "590123412345", false, "EAN-13:5901234123457"},
        {5, "9638507", false, "EAN-8:96385074"},
        {4, "AB-12345678", false, "CODE-128:AB-12345678"},
        {1, "AMBRELO-42", true, "CODE-39:AMBRELO-42"},
        {2, "1234567", true, "I2/5:12345670"},
    };
    for (const Case& c : cases) {
        std::string pdfPath = dir.file("bar" + std::to_string(c.type) + ".pdf");
        PdfWriter w;
        w.BeginDoc(pdfPath);
        w.BeginPage();
        float width = w.DrawBarCode(c.type, c.code, 40, 40, true, 2, 120, c.addCheck);
        EXPECT_GT(width, 0) << c.code;
        w.EndDoc();
        // No extension here: pdftoppm adds .png itself, and the zbarimg call has to name the file
        // with it.
        std::string png = dir.file("bar" + std::to_string(c.type));
        ToolResult r = run("pdftoppm -r 150 -png -singlefile " + quote(pdfPath) + " " + quote(png));
        ASSERT_EQ(r.exitCode, 0) << r.output;
        ToolResult z = run("zbarimg --quiet " + quote(png + ".png"));
        // A substring is enough, so a check character printed after the Code 39 text does not fail
        // the case.
        EXPECT_THAT(z.output, HasSubstr(c.expected)) << c.code;
    }
}

TEST(PdfWriterBarcodes, UnknownTypeDrawsNothingButKeepsTheState)
{
    TempDir dir;
    PdfWriter w;
    w.BeginDoc(dir.file("b.pdf"));
    w.BeginPage();
    // Font and cursor are set before the refused calls so that the last checks can compare them:
    // Times at 9 has a height of 9.963.
    w.SetFont("Times", 9);
    w.SetXY(5, 6);
    EXPECT_EQ(w.DrawBarCode(6, "123", 10, 10), 0);
    EXPECT_EQ(w.DrawBarCode(4, "tab\there", 10, 10), 0); // Code 128 refuses it
    EXPECT_FLOAT_EQ(w.GetX(), 5);
    EXPECT_FLOAT_EQ(w.TextHeight(), 9 * 1.107f);
    w.EndDoc();
}
