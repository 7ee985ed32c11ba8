// Page import and information of existing PDF files: a background page laid under every
// page, from files written by other tools, with object streams, protected or missing.

#include "pdf/ambxpdf/writer/pdf_writer.h"

#include "pdf_tools.h"
#include "platform/testing/outside_tools.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace pdftest;
using pdf::PdfWriter;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Counts matches that do not overlap, since the search goes on after the end of the last one: "aa"
// is found once in "aaa". The text sought must not be empty, as the position would then stand
// still and the loop would not end.
size_t count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t i = 0; (i = text.find(what, i)) != std::string::npos; i += what.size())
        ++n;
    return n;
}

// A letterhead written by our own writer, compressed, with a font and a title.
std::string letterhead(const TempDir& dir)
{
    std::string path = dir.file("carta.pdf");
    PdfWriter w;
    // Title, subject and author, in the order in which GetInfo hands them back in the first test
    // below.
    w.SetDocProperty("Carta intestata", "Sfondo", "Ufficio");
    // With its content compressed, this text cannot be searched for as plain bytes in a file it is
    // copied into, so the tests read it back with pdftotext.
    w.SetCompression(2);
    w.BeginDoc(path);
    w.BeginPage();
    w.SetFont("Times", 20, 1);
    w.DrawText(40, 60, "CARTA INTESTATA ROSSI SRL");
    w.EndDoc();
    return path;
}

// Writes `pages` pages with the background and one text each; returns the file's bytes.
std::string withBackground(const TempDir& dir, const std::string& background,
                           const std::string& name, int pages, int paper = 0)
{
    std::string path = dir.file(name);
    PdfWriter w;
    // At scale 3 lengths are in centimetres, so the background's 21 x 29.7 is a whole A4 sheet.
    w.SetScale(3);
    w.SetPaperSize(paper);
    w.BeginDoc(path);
    for (int p = 1; p <= pages; ++p) {
        w.BeginPage();
        w.ImportPage(background, 1, 0, 0, 21.0f, 29.7f);
        w.SetFont("Arial", 12);
        w.DrawText(2, 5, "Pagina " + std::to_string(p));
    }
    // EXPECT and not ASSERT: the ASSERT macros of gtest return without a value and do not compile
    // in a function that returns a string.
    EXPECT_EQ(w.ErrNumber(), 0) << w.ErrDescription();
    w.EndDoc();
    return readFile(path);
}

// Checks the file from outside with whichever tools are at hand; a tool that is not there drops
// its part of the check and does not fail the test. The background's text must be extracted once
// for each page, even where the file stores it a single time. Of the page texts the last one is
// looked for, "Pagina 10" in a file of ten.
void expectLaidUnderEveryPage(const std::string& path, int pages, const std::string& backText)
{
    if (ambtest::useTool("qpdf")) {
        ToolResult r = run("qpdf --check " + quote(path));
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_THAT(r.output, Not(HasSubstr("WARNING"))) << r.output;
    }
    if (ambtest::useTool("pdftotext")) {
        ToolResult t = run("pdftotext " + quote(path) + " -");
        EXPECT_EQ(count(t.output, backText), static_cast<size_t>(pages)) << t.output;
        EXPECT_THAT(t.output, HasSubstr("Pagina " + std::to_string(pages)));
    }
}

} // namespace

TEST(PdfWriterImport, InformationOfAFileAndItsCache)
{
    TempDir dir;
    std::string source = letterhead(dir);
    PdfWriter w;
    std::string title, subject, author;
    // Starts as true so that the EXPECT_FALSE below proves that the call wrote it.
    bool encrypted = true;
    EXPECT_EQ(w.GetInfo(source, title, subject, author, encrypted), 1);
    EXPECT_EQ(title, "Carta intestata");
    EXPECT_EQ(subject, "Sfondo");
    EXPECT_EQ(author, "Ufficio");
    EXPECT_FALSE(encrypted);
    writeFile(source, "not a PDF any more"); // a second call by the same name reads nothing
    // Emptied so that the second comparison cannot pass on the value left by the first call.
    title.clear();
    EXPECT_EQ(w.GetInfo(source, title, subject, author, encrypted), 1);
    EXPECT_EQ(title, "Carta intestata");
    EXPECT_EQ(w.ErrNumber(), 0);
    // A new name is not in the cache, so the file is really looked for, and the failure shows in
    // the result and in the error number and source.
    EXPECT_EQ(w.GetInfo(dir.file("missing.pdf"), title, subject, author, encrypted), 0);
    EXPECT_EQ(w.ErrNumber(), 53);
    EXPECT_EQ(w.ErrSource(), "PdfWriter.GetInfo");
}

TEST(PdfWriterImport, ProtectedFilesAreRefused)
{
    AMB_NEED_TOOLS("qpdf");
    TempDir dir;
    std::string source = letterhead(dir);
    std::string locked = dir.file("locked.pdf");
    // The user password is "u" and the owner password "o". The user password is not blank, so the
    // file cannot be opened without one.
    ToolResult r = run("qpdf --encrypt u o 256 -- " + quote(source) + " " + quote(locked));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    PdfWriter w;
    std::string t, s, a;
    bool e = false;
    EXPECT_EQ(w.GetInfo(locked, t, s, a, e), 0);
    EXPECT_EQ(w.ErrNumber(), 321);
    w.BeginDoc(dir.file("out.pdf"));
    w.BeginPage();
    w.ImportPage(locked, 1, 0, 0); // draws nothing
    w.EndDoc();
    // The name "_PDF_" is what an imported page is painted by, as the next test shows, so its
    // absence means that neither the form nor a call to it was written.
    EXPECT_THAT(readFile(dir.file("out.pdf")), Not(HasSubstr("_PDF_")));
}

// The imported page becomes one form object that the pages share, so ten pages add ten short paint
// commands and not ten copies of the letterhead.
TEST(PdfWriterImport, BackgroundIsCopiedOnceAndPaintedOnEveryPage)
{
    TempDir dir;
    std::string source = letterhead(dir);
    std::string bytes = withBackground(dir, source, "ten.pdf", 10);
    EXPECT_EQ(count(bytes, "/Subtype /Form"), 1u);
    // The matrix turns the form over and moves it down the sheet: y becomes 841.89 - y, where
    // 841.89 points are 29.7 cm (29.7 / 2.54 * 72). The q and Q around it keep the matrix from
    // reaching the page's own text.
    EXPECT_EQ(count(bytes, "\rq\r0.999 0 0 -1 0 841.89 cm\r/_PDF_1.1 Do \rQ"), 10u);
    EXPECT_THAT(bytes, HasSubstr("/XObject <<\r/_PDF_1.1 "));
    expectLaidUnderEveryPage(dir.file("ten.pdf"), 10, "CARTA INTESTATA ROSSI SRL");
}

TEST(PdfWriterImport, FilesWithObjectStreamsAndFromGhostscript)
{
    TempDir dir;
    std::string source = letterhead(dir);
    if (ambtest::useTool("qpdf")) {
        std::string packed = dir.file("packed.pdf");
        // qpdf moves objects into compressed object streams, so the importer has to unpack those
        // streams to find the page and what it refers to.
        ToolResult r = run("qpdf --object-streams=generate " + quote(source) + " " + quote(packed));
        ASSERT_EQ(r.exitCode, 0) << r.output;
        withBackground(dir, packed, "packed_out.pdf", 3, 1); // on landscape pages
        expectLaidUnderEveryPage(dir.file("packed_out.pdf"), 3, "CARTA INTESTATA ROSSI SRL");
    }
    if (ambtest::useTool("gs")) {
        std::string ps = dir.file("head.ps");
        // A page with a text and a grey bar, turned into a PDF by Ghostscript, whose fonts and
        // file layout are not those of our writer.
        writeFile(ps, "%!PS\n/Helvetica findfont 24 scalefont setfont 72 720 moveto "
                      "(INTESTAZIONE GS) show 0.5 setgray 72 700 400 4 rectfill showpage\n");
        std::string gsPdf = dir.file("gs.pdf");
        // The switch -dNOPAUSE keeps gs from waiting after the page, and -dBATCH makes it quit at
        // the end of the file and not go to its prompt.
        ToolResult r =
            run("gs -q -dNOPAUSE -dBATCH -sDEVICE=pdfwrite -sOutputFile=" + quote(gsPdf) + " " +
                quote(ps));
        ASSERT_EQ(r.exitCode, 0) << r.output;
        withBackground(dir, gsPdf, "gs_out.pdf", 2);
        expectLaidUnderEveryPage(dir.file("gs_out.pdf"), 2, "INTESTAZIONE GS");
    }
}

// A viewer decrypts the streams of a protected file with that file's key. A page copied in without
// being encrypted again would come out as noise, so finding its text proves that the copy went
// through the encryption.
TEST(PdfWriterImport, ProtectedOutputEncryptsTheCopiedPage)
{
    AMB_NEED_TOOLS("pdftotext");
    TempDir dir;
    std::string source = letterhead(dir);
    std::string path = dir.file("prot.pdf");
    PdfWriter w;
    // The second argument is the owner password, here empty, and the third the user password,
    // which both tools are given below.
    w.SetProtection(4100, "", "segreto");
    w.BeginDoc(path);
    w.BeginPage();
    w.ImportPage(source, 1, 0, 0);
    w.EndDoc();
    ToolResult t = run("pdftotext -upw segreto " + quote(path) + " -");
    EXPECT_THAT(t.output, HasSubstr("CARTA INTESTATA ROSSI SRL")) << t.output;
    if (ambtest::useTool("qpdf")) {
        ToolResult r = run("qpdf --password=segreto --check " + quote(path));
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_THAT(r.output, Not(HasSubstr("WARNING"))) << r.output;
    }
}

TEST(PdfWriterVector, EpsDrawingIsPlacedInTheContent)
{
    TempDir dir;
    std::string eps = dir.file("logo.eps");
    // The body is written with operators that PDF shares (rg, m, l, S), so it can stand in the
    // page content; the line "90 40 l" is found there with its numbers unchanged.
    writeFile(eps, "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 50\n%%EndSetup\n"
                   "0 0 1 rg\n10 10 m\n90 40 l\nS\nshowpage\n%%EOF\n");
    std::string path = dir.file("eps.pdf");
    PdfWriter w;
    w.BeginDoc(path);
    w.BeginPage();
    w.DrawImage(eps, 10, 10, 100, 50);
    // A missing vector file sets the error and leaves the document usable: EndDoc still writes a
    // file that qpdf accepts.
    w.DrawImage(dir.file("none.wmf"), 10, 10);
    EXPECT_EQ(w.ErrNumber(), 53);
    w.EndDoc();
    std::string bytes = readFile(path);
    EXPECT_THAT(bytes, HasSubstr("90 40 l"));
    if (ambtest::useTool("qpdf")) {
        ToolResult r = run("qpdf --check " + quote(path));
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_THAT(r.output, Not(HasSubstr("WARNING"))) << r.output;
    }
}
