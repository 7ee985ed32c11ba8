// The writer object, document and page lifecycle, closing and the file structure, with the
// outside tools as checks where they are installed.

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

// Stands in for the clock, which would otherwise make the bytes differ from run to run.
const char* kFixedDate = "D:20260102030405+01'00'";

// Writes a document through `draw` into a fresh file and returns its bytes.
template <typename Draw>
std::string writeDocument(const TempDir& dir, const std::string& name, Draw draw)
{
    // draw has to open and end the document itself. The file is read while the writer still
    // exists, so the bytes must already be on disk when EndDoc returns, without help from the
    // destructor.
    PdfWriter w;
    w.setFixedCreationDate(kFixedDate);
    draw(w, dir.file(name));
    return readFile(dir.file(name));
}

void expectQpdfClean(const std::string& path)
{
    AMB_NEED_TOOLS("qpdf");
    // The path goes through a shell, hence the quoting. run() also captures standard error, so
    // warnings printed there are seen, and it returns -1 when the command could not be started,
    // which fails the check.
    ToolResult r = run("qpdf --check " + quote(path));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_THAT(r.output, Not(HasSubstr("WARNING"))) << r.output;
}

} // namespace

// The default page is A4 in whole points. The page number stays 0 until the first BeginPage.
TEST(PdfWriterObject, NewObjectDefaults)
{
    PdfWriter w;
    EXPECT_EQ(w.ErrNumber(), 0);
    EXPECT_EQ(w.Version(), "2.4.10");
    EXPECT_FLOAT_EQ(w.GetPageWidth(), 596);
    EXPECT_FLOAT_EQ(w.GetPageHeight(), 842);
    EXPECT_EQ(w.GetPage(), 0);
    EXPECT_EQ(w.FileSize(), 0);
}

TEST(PdfWriterObject, UnitsPaperAndMargins)
{
    PdfWriter w;
    w.SetScale(3);
    w.SetMargins(1, 1, 2, 2);
    // Mode 3 is centimetres, at 28.346457 points each. The page is 596 / 28.346457 = 21.0256 wide,
    // and passing true takes off the first two margins, 1 + 1, leaving 19.0256.
    EXPECT_NEAR(w.GetPageWidth(true), 19.025555f, 1e-5);
    w.SetScale(7); // unknown mode keeps centimetres
    w.SetPaperSize(255, 10, 20);
    // Code 255 takes the size from the next two arguments in the current unit. 10 cm is 283.46457
    // points, which would not come out if the unknown mode 7 had changed the unit.
    EXPECT_NEAR(w.GetPageWidth() * 28.346457f, 283.46457f, 1e-3);
    EXPECT_NEAR(w.GetPageHeight() * 28.346457f, 566.92914f, 1e-3);
    w.SetPaperSize(18); // unknown code keeps the size
    EXPECT_NEAR(w.GetPageHeight(), 20.0f, 1e-5);
    w.SetScale(0);
    w.SetPaperSize(1);
    // Paper code 1 is A4 on its side, so width and height change places.
    EXPECT_FLOAT_EQ(w.GetPageWidth(), 842);
    EXPECT_FLOAT_EQ(w.GetPageHeight(), 596);
}

// EndDoc without any BeginPage still has to give a valid file, so it adds a page itself. Objects
// are numbered when reserved and not when written, so the order in the file differs from the
// numbers; the cross-reference table must follow the real places.
TEST(PdfWriterDocument, EmptyDocumentHasOnePageAndTheExpectedObjectOrder)
{
    TempDir dir;
    std::string pdfBytes = writeDocument(dir, "empty.pdf", [](PdfWriter& w, const std::string& f) {
        w.BeginDoc(f);
        w.EndDoc();
    });
    ASSERT_EQ(pdfBytes.rfind("%PDF-1.3\n% ", 0), 0u);
    std::vector<int> order;
    std::regex objLine("\n([0-9]+) 0 obj\n");
    for (auto it = std::sregex_iterator(pdfBytes.begin(), pdfBytes.end(), objLine);
         it != std::sregex_iterator(); ++it)
        order.push_back(std::stoi((*it)[1]));
    EXPECT_EQ(order, (std::vector<int>{5, 6, 3, 2, 1, 4, 7, 8}));
    // Size 9 stands for the eight objects plus entry 0, the head of the free list.
    EXPECT_THAT(pdfBytes, HasSubstr("xref\n0 9\n0000000000 65535 f\r\n"));
    EXPECT_THAT(pdfBytes, HasSubstr("trailer\n<< /Size 9 /Info 8 0 R /Root 7 0 R\n>>"));
    EXPECT_THAT(pdfBytes, HasSubstr("/Metadata 6 0 R\n/ViewerPreferences <<  >>\n>>"));
    EXPECT_THAT(pdfBytes, Not(HasSubstr("/Encrypt")));
    // Every cross-reference entry points at its object's "obj" line.
    size_t xref = pdfBytes.find("xref\n0 9\n");
    for (int n = 1; n <= 8; ++n) {
        // The heading "xref\n0 9\n" is 9 bytes long and each entry takes 20, so object 1 is found
        // 29 bytes on, past the free entry. The first 10 characters of an entry are the offset.
        size_t entry = xref + 9 + 20 * static_cast<size_t>(n);
        size_t offset = std::stoul(pdfBytes.substr(entry, 10));
        // The length is the digits of the number plus 6 for " 0 obj".
        EXPECT_EQ(
            pdfBytes.compare(offset, std::to_string(n).size() + 6, std::to_string(n) + " 0 obj"), 0)
            << "object " << n;
    }
    expectQpdfClean(dir.file("empty.pdf"));
}

// The matrix turns the y axis over: y = 0 lands at 842, the top edge, and y grows downwards. With
// false as the last margin argument no clip rectangle stands between the matrix and the colours.
// drawPage in the content tests looks for these same two colour lines.
TEST(PdfWriterDocument, PageContentStartsWithPlacementAndColours)
{
    TempDir dir;
    std::string bytes = writeDocument(dir, "p.pdf", [](PdfWriter& w, const std::string& f) {
        w.SetMargins(0, 0, 0, 0, false);
        w.BeginDoc(f);
        EXPECT_EQ(w.BeginPage(), 1);
        w.EndPage();
        w.EndDoc();
    });
    EXPECT_THAT(bytes, HasSubstr("stream\n1 0 0 -1 0 842 cm \r\r0 0 0 rg\r0 0 0 RG\nendstream"));
}

// Uses the real clock, so only the form can be tested: 14 digits, then a sign and the offset as
// hours and minutes, each followed by an apostrophe.
TEST(PdfWriterDocument, CreationDateCarriesTheLocalOffset)
{
    TempDir dir;
    PdfWriter w;
    w.BeginDoc(dir.file("d.pdf"));
    w.EndDoc();
    std::string bytes = readFile(dir.file("d.pdf"));
    std::smatch m;
    // The match refers into bytes, which must therefore stay alive and unchanged while m is used.
    // The assertion stops the test before m[1] is read from a failed match.
    ASSERT_TRUE(std::regex_search(bytes, m, std::regex("/CreationDate \\((D:[^)]*)\\)")));
    EXPECT_TRUE(std::regex_match(m[1].str(), std::regex("D:[0-9]{14}[+-][0-9]{2}'[0-9]{2}'")))
        << m[1].str();
}

// The two runs differ in file name too, so the name must not influence the bytes. The equal date
// comes from writeDocument; a font and some text bring those objects into the comparison as well.
TEST(PdfWriterDocument, OutputIsByteForByteRepeatable)
{
    TempDir dir;
    auto draw = [](PdfWriter& w, const std::string& f) {
        w.BeginDoc(f);
        w.BeginPage();
        w.SetFont("Arial", 12);
        w.DrawText(10, 20, "Ripetibile");
        w.EndDoc();
    };
    EXPECT_EQ(writeDocument(dir, "a.pdf", draw), writeDocument(dir, "b.pdf", draw));
}

TEST(PdfWriterDocument, PageCountAndA4SizeSeenByPdfinfo)
{
    AMB_NEED_TOOLS("pdfinfo");
    TempDir dir;
    struct Case
    {
        int paper;
        int pages;
        const char* size;
    };
    for (Case c : {Case{0, 3, "596 x 842 pts"}, Case{1, 2, "842 x 596 pts"}}) {
        std::string f = dir.file("pages" + std::to_string(c.paper) + ".pdf");
        PdfWriter w;
        w.SetPaperSize(c.paper);
        w.BeginDoc(f);
        for (int i = 0; i < c.pages; ++i)
            w.BeginPage(); // each call ends the page before it
        // Ends the last page, which no later BeginPage would close.
        w.EndDoc();
        ToolResult r = run("pdfinfo " + quote(f));
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_THAT(r.output, HasSubstr("Pages:           " + std::to_string(c.pages)));
        EXPECT_THAT(r.output, HasSubstr(c.size));
        expectQpdfClean(f);
    }
}

// A failed open does not throw: BeginDoc returns the name as usual, and the caller has to look at
// ErrNumber. EndDoc on such a writer does throw, and Abort clears the error.
TEST(PdfWriterDocument, BeginDocRecordsAFolderThatDoesNotExist)
{
    TempDir dir;
    PdfWriter w;
    // The folder "missing" is never created, so the file cannot be opened.
    std::string name = dir.file("missing/x.pdf");
    EXPECT_EQ(w.BeginDoc(name), name);
    EXPECT_NE(w.ErrNumber(), 0);
    EXPECT_EQ(w.ErrSource(), "PdfWriter.BeginDoc");
    EXPECT_THAT(w.ErrDescription(), HasSubstr(" - " + name));
    EXPECT_THROW(w.EndDoc(), std::runtime_error);
    w.Abort();
    EXPECT_EQ(w.ErrNumber(), 0);
}

TEST(PdfWriterDocument, EmptyNameGivesAGeneratedFile)
{
    TempDir dir;
    std::filesystem::path old = std::filesystem::current_path();
    // The generated name has no folder, so the file lands in the current one. That setting belongs
    // to the whole process, so it is put back before the checks and before the temporary folder is
    // removed.
    std::filesystem::current_path(dir.path());
    PdfWriter w;
    std::string name = w.BeginDoc();
    w.EndDoc();
    std::filesystem::current_path(old);
    EXPECT_TRUE(std::regex_match(name, std::regex("~[0-9A-F]+\\.pdf"))) << name;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / name));
    EXPECT_EQ(w.FileSize(), static_cast<int32_t>(std::filesystem::file_size(dir.path() / name)));
}

// The same setters work at two levels. Before BeginDoc the view holds for every page; while a page
// is open it holds for that page, so both rotations must appear in the file.
TEST(PdfWriterDocument, PageSettingsReachThePageDictionary)
{
    TempDir dir;
    std::string bytes = writeDocument(dir, "s.pdf", [](PdfWriter& w, const std::string& f) {
        w.SetPageView(3); // every page
        w.SetLabel(1);
        w.BeginDoc(f);
        w.BeginPage();
        w.SetPageTransition(13, 4);
        w.BeginPage();
        w.SetPageView(2); // this page only
        w.SetLabel(3, "A-", 5);
        w.BeginPage();
        w.EndDoc();
    });
    EXPECT_THAT(bytes, HasSubstr("/Rotate 90\r/MediaBox"));
    EXPECT_THAT(bytes, HasSubstr("/Rotate 180\r/MediaBox"));
    EXPECT_THAT(bytes, HasSubstr("/Dur 4 /Trans << /Type /Trans /D 1 /S /Dissolve >> >>"));
    // Label ranges are keyed by page index from 0. Page 1 counts in decimals; from page 2 on the
    // style is small roman with the prefix A- and the start value 5, so pages 2 and 3 read A-v and
    // A-vi.
    EXPECT_THAT(
        bytes,
        HasSubstr("/PageLabels << /Nums [ 0 <<  /S /D >> 1 <<  /S /r /P (A-) /St 5 >>  ] >>"));
    expectQpdfClean(dir.file("s.pdf"));
}

// Empty arguments do not all mean the same: on the second call an empty subject clears the old
// one, while an empty author leaves Autore in place. Three of the four preference bits show up in
// the file; the outline mode is dropped.
TEST(PdfWriterDocument, ViewerPreferencesAndDocumentInformation)
{
    TempDir dir;
    std::string bytes = writeDocument(dir, "v.pdf", [](PdfWriter& w, const std::string& f) {
        w.SetDocProperty("Titolo (1)", "Oggetto", "Autore");
        w.SetDocProperty("Titolo è", "", ""); // empties the subject, keeps the author
        w.SetViewerPreferences(8192 + 128 + 16 + 2);
        w.BeginDoc(f);
        w.EndDoc();
    });
    EXPECT_THAT(bytes, HasSubstr("/PageLayout /OneColumn\n"));
    EXPECT_THAT(bytes, Not(HasSubstr("/PageMode"))); // no outline: no outline mode
    EXPECT_THAT(bytes,
                HasSubstr("/ViewerPreferences << /HideMenubar true /DisplayDocTitle true  >>"));
    // The accented letter is two bytes in the UTF-8 source but a single byte, E8, in the PDF
    // string. The escape ends at the parenthesis because that is not a hexadecimal digit.
    EXPECT_THAT(bytes, HasSubstr("/Title (Titolo \xE8)\r/Author (Autore)"));
    EXPECT_THAT(bytes, HasSubstr("/Subject ()"));
    // DisplayDocTitle came with PDF 1.4, while a plain document stays at 1.3.
    EXPECT_EQ(bytes.substr(0, 8), "%PDF-1.4");
    if (ambtest::useTool("pdfinfo")) {
        ToolResult r = run("pdfinfo " + quote(dir.file("v.pdf")));
        EXPECT_THAT(r.output, HasSubstr("Titolo è"));
        EXPECT_THAT(r.output, HasSubstr("Autore"));
    }
    expectQpdfClean(dir.file("v.pdf"));
}

// Abort keeps what was already written, so the file has its header but no end marker. The writer
// must then be as good as new, which the second document proves by passing the outside check.
TEST(PdfWriterDocument, AbortLeavesTheIncompleteFileAndResets)
{
    TempDir dir;
    PdfWriter w;
    w.SetLineWidth(2);
    w.BeginDoc(dir.file("half.pdf"));
    w.BeginPage();
    w.SetFont("Arial", 10);
    w.DrawText(1, 1, "perso");
    w.Abort();
    std::string half = readFile(dir.file("half.pdf"));
    EXPECT_EQ(half.rfind("%PDF-1.3\n", 0), 0u);
    EXPECT_THAT(half, Not(HasSubstr("%%EOF")));
    EXPECT_EQ(w.GetPage(), 0);
    EXPECT_EQ(w.TextLength("x"), 0);  // the font table went with the document
    w.BeginDoc(dir.file("second.pdf"));
    w.EndDoc();
    expectQpdfClean(dir.file("second.pdf"));
}

// The calls the PDF service program makes for a print description file: centimetres, A4
// landscape, a background page, base and TrueType fonts, lines, boxes, texts and a logo.
TEST(PdfWriterDocument, ServiceProgramSequence)
{
    TempDir dir;
    std::string background = dir.file("sfondo.pdf");
    {
        // This writer lives in its own block, so the background is finished and its writer gone
        // before the main document imports it. It works in points, while the document below uses
        // centimetres.
        PdfWriter b;
        b.BeginDoc(background);
        b.BeginPage();
        b.SetFont("Arial", 16);
        b.DrawText(50, 50, "SFONDO AZIENDALE");
        b.EndDoc();
    }
    const std::string ttf = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";
    // The font file depends on the machine. Without it the text falls back to Arial and the rest
    // of the sequence still runs.
    bool haveTtf = std::filesystem::exists(ttf);
    std::string path = dir.file("doc.pdf");
    PdfWriter w;
    w.SetDocProperty("Ambrelo per Windows", "", "Zulmark", "", "", "");
    w.SetScale(3, 1.0f);
    w.SetPaperSize(1);
    w.SetMargins(0, 0, 0, 0, true);
    w.SetPageView(0);
    w.BeginDoc(path);
    ASSERT_EQ(w.ErrNumber(), 0);
    for (int page = 1; page <= 2; ++page) {
        w.BeginPage();
        // Importing and adding the font are repeated for every page, so the writer must accept the
        // same file and the same font name twice. The size is portrait A4 in centimetres, although
        // the page itself is landscape.
        w.ImportPage(background, 1, 0, 0, 21.0f, 29.7f);
        if (haveTtf)
            w.AddFont(ttf, ttf, true, 0);
        w.SetColorLine("#FF0000");
        w.SetLineWidth(0.01f);
        w.DrawLine(1, 1, 28, 1, 0);
        w.SetColorLine("black");
        w.SetColorLine("#C0C0C0");
        w.SetColorFill("#C0C0C0");
        w.SetLineWidth(0.01f);
        w.DrawRect(1, 2, 5, 1, 4, 0, 15);
        w.SetColorFill("black");
        w.SetColorLine("black");
        w.SetColorText("#000000");
        w.SetFont("TimesNewRoman", 10, 1, 0);
        w.DrawText(15.0f, 4.3f, "Fattura n. " + std::to_string(page), 1);
        // AddFont was given the path both as file and as font name, so the path is what selects
        // the font here.
        w.SetFont(haveTtf ? ttf : "Arial", 12, 0, 0);
        w.DrawText(25.0f, 5.0f, "Totale 1.234,56 €", 2);
        w.SetColorText("black");
        // The image file is never created; the call must let the page and the document finish all
        // the same.
        w.DrawImage(dir.file("logo_mancante.bmp"), 1, 1, 0, 0, 1, "");
        w.EndPage();
    }
    w.EndDoc();
    std::string bytes = readFile(path);
    EXPECT_THAT(bytes, HasSubstr("/MediaBox [0 0 842 596]"));
    // With true as the last argument of SetMargins the content is clipped to the area inside the
    // margins, which with zero margins is the whole page.
    EXPECT_THAT(bytes, HasSubstr("\r0 0 842 596 re W n\r"));
    EXPECT_THAT(bytes, HasSubstr("/Author (Zulmark)"));
    expectQpdfClean(path);
    if (ambtest::useTool("pdfinfo")) {
        ToolResult r = run("pdfinfo " + quote(path));
        EXPECT_THAT(r.output, HasSubstr("Pages:           2"));
        EXPECT_THAT(r.output, HasSubstr("842 x 596 pts"));
    }
    if (ambtest::useTool("pdftotext")) {
        ToolResult t = run("pdftotext " + quote(path) + " -");
        // Text found on page 2 shows that the second pass of the loop was written too. The euro
        // sign lies outside Latin-1, and the background text can only come from the imported page.
        EXPECT_THAT(t.output, HasSubstr("Fattura n. 2"));
        EXPECT_THAT(t.output, HasSubstr("Totale 1.234,56 €"));
        EXPECT_THAT(t.output, HasSubstr("SFONDO AZIENDALE"));
    }
}
