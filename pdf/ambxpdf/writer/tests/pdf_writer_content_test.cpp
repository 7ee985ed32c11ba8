// Content operators written by the graphics, shape, transformation, table and object
// operations, read back from the page's content stream.

#include "pdf/ambxpdf/writer/pdf_writer.h"

#include "pdf_tools.h"
#include "platform/testing/outside_tools.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using namespace pdftest;
using pdf::PdfWriter;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Carries one drawing run in three forms: page for exact comparison of the operators, file for
// what stands outside the page content, such as resources and patterns, and path for the outside
// tools. page stays empty when drawPage cannot find the colour lines or the end of the stream, so
// an exact comparison then fails.
struct Written
{
    std::string file; // the whole PDF
    std::string page; // content of page 1 after the colour lines of BeginPage, CR-separated
    std::string path;
};

// Draws on page 1 of a point-unit A4 document without margins and returns the content.
Written drawPage(const TempDir& dir, const std::function<void(PdfWriter&)>& draw,
                 const std::function<void(PdfWriter&)>& setup = {})
{
    // Kept across calls, so two documents drawn into one folder in the same run get different
    // names.
    static int counter = 0;
    Written w;
    w.path = dir.file("c" + std::to_string(++counter) + ".pdf");
    PdfWriter pdf;
    pdf.setFixedCreationDate("D:20260102030405+01'00'");
    if (setup)
        setup(pdf);
    // setup has already run here, for settings that must be in place before the document opens.
    // draw then starts with page 1 open and need not end it, because EndDoc does.
    pdf.BeginDoc(w.path);
    pdf.BeginPage();
    draw(pdf);
    pdf.EndDoc();
    w.file = readFile(w.path);
    const std::string start = "0 0 0 rg\r0 0 0 RG";
    // The cut falls right after the first RG of the file, which is why the expected strings start
    // with the \r that stands before the first operator. If BeginPage wrote other default colours,
    // the search would fail and page would stay empty.
    size_t b = w.file.find(start);
    size_t e = w.file.find("\nendstream", b);
    if (b != std::string::npos && e != std::string::npos)
        w.page = w.file.substr(b + start.size(), e - b - start.size());
    return w;
}

void expectQpdfClean(const std::string& path)
{
    // Without the tool only this check is left out; the comparisons made by the test itself still
    // count.
    if (!ambtest::useTool("qpdf"))
        return;
    ToolResult r = run("qpdf --check " + quote(path));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_THAT(r.output, Not(HasSubstr("WARNING"))) << r.output;
}

} // namespace

// The comparison covers the whole content, so it also proves which calls write nothing. #808080
// gives 128 / 255 = 0.502 per channel. A name that is not a colour selects a pattern, written in
// capitals, and a colour after the semicolon becomes the operands of an uncoloured pattern.
TEST(PdfWriterGraphics, ColourOperators)
{
    TempDir dir;
    Written w = drawPage(dir, [](PdfWriter& p) {
        p.SetColorFill("Red");
        p.SetColorLine("#808080");
        p.SetColorFill("");     // changes nothing
        p.SetColorFill("@1;2");  // unreadable: changes nothing
        p.SetColorText("Blue"); // never writes
        p.SetColorFill("grad1");
        p.SetColorFill("Hatch;#0000FF");
        // The exception has to be caught inside the lambda; otherwise it would leave drawPage
        // before EndDoc. The expected text ends with the HATCH line, so the failed call left no
        // operator behind.
        EXPECT_THROW(p.SetColorFill("#GGHHII"), std::invalid_argument);
    });
    EXPECT_EQ(w.page, "\r1 0 0 rg\r0.502 0.502 0.502 RG\r/Pattern cs /GRAD1 scn"
                      "\r/xxCSxx cs 0 0 1 /HATCH scn");
}

// A negative width writes nothing, while 0 is a valid width and gives 0 w. Style 34 is 32 + 2 and
// gives 1 J with 1 j; 64 + 4 gives 2 J with 2 j, and the second argument follows as the miter
// limit 10 M. A solid line drops the phase 5 it was given.
TEST(PdfWriterGraphics, LineWidthStyleDashAndAlpha)
{
    TempDir dir;
    Written w = drawPage(dir, [](PdfWriter& p) {
        p.SetLineWidth(-1);
        p.SetLineWidth(0);
        p.SetLineStyle(34);
        p.SetLineStyle(64 + 4, 10);
        p.SetDash("solid", 5);
        p.SetDash("DASH");
        p.SetDash("3;1", 2);
        p.SetAlpha(150);
        p.SetAlpha(50);
    });
    EXPECT_EQ(w.page, "\r0 w\r1 J\r1 j\r2 J\r2 j\r10 M\r[ ] 0 d\r[0.1 ] 0 d\r[ 3 1 ] 2 d"
                      "\r/GSTATE_1 gs\r/GSTATE_2 gs");
    // An alpha of 150 is held at 100 percent and written as 1, and 50 becomes 0.5. Each value gets
    // its own graphics state object, which the page reaches through its resources.
    EXPECT_THAT(w.file, HasSubstr("<</Type /ExtGState /ca 1 /CA 1 /BM /Normal >>"));
    EXPECT_THAT(w.file, HasSubstr("<</Type /ExtGState /ca 0.5 /CA 0.5 /BM /Normal >>"));
    EXPECT_THAT(w.file, HasSubstr("/ExtGState << /GSTATE_1 4 0 R /GSTATE_2 5 0 R  >> "));
    // The constant alpha entries ca and CA belong to PDF 1.4, so using them must raise the version
    // in the header.
    EXPECT_EQ(w.file.substr(0, 8), "%PDF-1.4");
    expectQpdfClean(w.path);
}

// Options add up. 1 leaves the line unpainted, so the first DrawLineTo can extend the same path; 4
// + 2 then closes, fills and strokes it with b*. In the rectangle 4 + 1 fills without a stroke,
// and 128 adds the clip W before f*.
TEST(PdfWriterShapes, PathsAndPaintOperators)
{
    TempDir dir;
    Written w = drawPage(dir, [](PdfWriter& p) {
        p.DrawLine(10, 20, 110, 20);
        p.DrawLine(0, 0, 5, 5, 1);
        p.DrawLineTo(6, 6, 4 + 2);
        p.DrawRect(1, 2, 3, 4, 4 + 1 + 128);
        p.DrawCurve(5, 0, 0, 0, 0);
        // Four sides put the corners 90 degrees apart, starting at centre x plus radius: 60 50,
        // then 50 60, 40 50 and 50 40.
        p.DrawPolygon(50, 50, 10, 4);
        p.DrawPolyline({1, 2, 3, 4, 5, 6}, 2);
        // After a polyline the current position is its first point, not its last.
        EXPECT_FLOAT_EQ(p.GetX(), 1);
        EXPECT_FLOAT_EQ(p.GetY(), 2);
    });
    EXPECT_EQ(w.page, "\r10 20 m 110 20 l\rS\r0 0 m 5 5 l\r\r6 6 l\rb*\r1 2 3 4 re\rW f*\rS"
                      "\r60 50 m\r50 60 l\r40 50 l\r50 40 l\rh S"
                      "\r1 2 m\r3 4 l\r5 6 l\r\rh S");
    expectQpdfClean(w.path);
}

TEST(PdfWriterShapes, RoundedRectangleArcAndEllipse)
{
    TempDir dir;
    Written w = drawPage(dir, [](PdfWriter& p) {
        p.DrawRect(0, 0, 10, 10, 0, 20, 5); // radius capped at 5, corners 1 and 4
        p.DrawArc(0, 0, 10);
        p.DrawCircle(0, 0, 10);
    });
    // Corners 1 and 4 are the curved ones at 0 0 and 10 10; the other two are plain lines through
    // 10 0 and 0 10. The control points use the factor 0.55: 5 + 5 * 0.55 = 7.75. The circle below
    // uses 0.5523, so radius 10 gives 5.523.
    EXPECT_THAT(w.page, HasSubstr("\r5 0 m\r10 0 l\r10 5 l\r10 7.75 7.75 10 5 10 c\r0 10 l\r"
                                  "0 5 l\r0 2.25 2.25 0 5 0 c\rS"));
    // Whole circle by arc: a move to the centre, a move to the first point, 361 lines.
    size_t arc = w.page.find("\r0 0 m\r10 0 m\r");
    ASSERT_NE(arc, std::string::npos);
    size_t lines = 0;
    // Counts the line operators up to the S that paints this arc, so the circle drawn afterwards
    // cannot add to the number. Steps of one degree from 0 to 360 with both ends included make
    // 361.
    for (size_t i = arc;
         (i = w.page.find(" l\r", i)) != std::string::npos && i < w.page.find("\rS", arc); ++i)
        ++lines;
    EXPECT_EQ(lines, 361u);
    EXPECT_THAT(w.page, HasSubstr("\r10 0 m\r10 -5.523 5.523 -10 0 -10 c\r"));
    expectQpdfClean(w.path);
}

// Angles that round to a whole number of turns, such as 0.4 and 359.6, write no matrix. 30 degrees
// gives cosine 0.866 and sine 0.5, and a skew of 45 gives the tangent 1. Scaling by 1 is still
// written, although it changes nothing.
TEST(PdfWriterShapes, TransformationsAndSpaces)
{
    TempDir dir;
    Written w = drawPage(dir, [](PdfWriter& p) {
        for (float a : {0.0f, 360.0f, -720.0f, 0.4f, 359.6f})
            p.AxisRotation(a);
        p.AxisRotation(30);
        p.AxisScaling(1, 1);
        p.AxisSkewing(45, 0);
        p.SetXY(5, 5);
        p.AxisTranslation(100, 50);
        // The translation moves the origin, so the position 5 5 set before it is reset to 0 0 in
        // the new coordinates.
        EXPECT_EQ(p.GetX(), 0);
        EXPECT_EQ(p.GetY(), 0);
        p.BeginSpace();
        p.EndSpace();
        p.BeginSpace(10, 20, 2, 2, 0);
    });
    EXPECT_EQ(w.page, "\r0.866 -0.5 0.5 0.866 0 0 cm\r1 0 0 1 0 0 cm\r1 1 0 1 0 0 cm"
                      "\r1 0 0 1 100 50 cm\rq\rQ\rq\r2 0 0 2 10 20 cm");
}

// Each cell is drawn in its own q and Q with the origin moved to its corner. The second cell
// starts at 50 + 80 = 130, the second row at 100 + 20 = 120. With line width 1 the fill is inset
// by half of it on each side, so an 80 by 20 cell fills 79 by 19.
TEST(PdfWriterTables, RowModeCellsAndTheirPlaces)
{
    TempDir dir;
    Written w = drawPage(dir, [](PdfWriter& p) {
        p.SetLineWidth(1);
        p.BeginTable(50, 100);
        p.BeginRow(20);
        p.BeginColumn(80);
        p.EndColumn();
        p.BeginColumn(40);
        p.EndColumn();
        p.EndRow();
        p.BeginRow(30);
        p.BeginColumn(10);
        p.EndColumn();
        p.EndRow();
        p.EndTable();
        // EndTable puts the position back to the corner given to BeginTable.
        EXPECT_FLOAT_EQ(p.GetX(), 50);
        EXPECT_FLOAT_EQ(p.GetY(), 100);
    });
    EXPECT_THAT(w.page,
                HasSubstr("\rq\rq\r1 0 0 1 50 100 cm\r0.5 0.5 79 19 re f*\r0 0 80 20 re S\rQ"
                          "\rq\r1 0 0 1 130 100 cm\r"));
    EXPECT_THAT(w.page, HasSubstr("\rq\r1 0 0 1 50 120 cm\r0.5 0.5 9 29 re f*"));
    expectQpdfClean(w.path);
}

TEST(PdfWriterObjects, FormObjectsPlayedAutomaticallyAndByName)
{
    TempDir dir;
    PdfWriter p;
    std::string path = dir.file("forms.pdf");
    p.BeginDoc(path);
    p.BeginObject("Logo", 5); // first page and odd pages, under the content
    p.DrawRect(0, 0, 10, 10);
    p.BeginObject("Ignored"); // objects do not nest
    // Ends Logo, since the nested BeginObject was ignored and opened nothing. The rest of the test
    // relies on this: the pages that follow must not be recorded into the form.
    p.EndObject();
    p.BeginPage();
    p.PlayObject("Later"); // defined after this page
    p.BeginPage();
    p.BeginPage();
    p.BeginObject("Later");
    p.DrawRect(1, 1, 2, 2);
    p.LinkTo("http://example.com/");
    p.EndObject();
    p.EndDoc();
    std::string bytes = readFile(path);
    // The box reaches two A4 pages in each direction, 2 * 596 = 1192 and 2 * 842 = 1684, so
    // content drawn at negative coordinates is not cut off.
    EXPECT_THAT(bytes,
                HasSubstr("/Name /Logo\r/BBox [-1192 -1684 1192 1684]\r/Matrix [1 0 0 1 0 0]"));
    EXPECT_THAT(bytes, Not(HasSubstr("/Ignored")));
    EXPECT_THAT(bytes, HasSubstr("/XObject <<\r/Logo 4 0 R \r/Later "));
    EXPECT_THAT(bytes, Not(HasSubstr("##"))); // the placeholder of page 1 was replaced
    size_t logoPlays = 0;
    for (size_t i = 0; (i = bytes.find("q /Logo Do Q", i)) != std::string::npos; ++i)
        ++logoPlays;
    EXPECT_EQ(logoPlays, 2u); // pages 1 and 3
    expectQpdfClean(path);
}

TEST(PdfWriterObjects, LayersTilingPatternsAndGradients)
{
    TempDir dir;
    Written w = drawPage(dir, [](PdfWriter& p) {
        p.BeginLayer("Notes");
        p.BeginLayer("NOTES", false); // same layer, first call's state kept
        p.EndLayer();
        p.BeginLayer("PRINTER");
        p.EndLayer();
        // The last argument 1 makes the pattern uncoloured, PaintType 2. Its colour comes from the
        // scn operator where it is used, here 0 1 0 for #00FF00.
        p.BeginTiling("hatch", 0, 0, 10, 10, 10, 10, 1);
        p.SetColorFill("Red"); // uncoloured: no colour operator
        p.DrawLine(0, 0, 10, 10);
        p.EndTiling();
        p.AddGradient("grad", 0, "Red", "#0000FF", 0, 0, 100, 0, 0, 0, true);
        p.SetColorFill("grad");
        p.DrawRect(0, 0, 100, 100, 5);
        p.SetColorFill("Hatch;#00FF00");
        p.DrawRect(0, 0, 100, 100, 5);
    });
    // Layer names are compared without regard to case, so Notes and NOTES share _LAY_1, and
    // PRINTER gets the next number.
    EXPECT_THAT(w.page, HasSubstr("\r/OC /_LAY_1 BDC\r/OC /_LAY_1 BDC\rEMC\r/OC /_LAY_2 BDC\rEMC"));
    EXPECT_THAT(w.page, HasSubstr("/Pattern cs /GRAD scn"));
    EXPECT_THAT(w.page, HasSubstr("/xxCSxx cs 0 1 0 /HATCH scn"));
    EXPECT_THAT(w.file, HasSubstr("/PaintType 2\r/TilingType 1\r/BBox [0 0 10 10]"));
    // The pattern cell has its own vertical flip, based on its height of 10 and not on the page
    // height.
    EXPECT_THAT(w.file, HasSubstr("stream\n1 0 0 -1 0 10 cm\r0 0 m 10 10 l\rS\nendstream"));
    EXPECT_THAT(w.file, HasSubstr("/ShadingType 2 /Coords [0 0 100 0]\r/Extend [true false] \r"));
    EXPECT_THAT(w.file, HasSubstr("/C0 [1 0 0] /C1 [0 0 1] /N 1 >>]"));
    EXPECT_THAT(w.file, Not(HasSubstr("/OFF [] ")));
    EXPECT_THAT(w.file, HasSubstr("<</Event /Print /OCGs ["));
    // Optional content, the PDF form of layers, belongs to version 1.5.
    EXPECT_EQ(w.file.substr(0, 8), "%PDF-1.5");
    expectQpdfClean(w.path);
}

// The arc runs from 0 to 2 degrees, and a step of 0 taken literally would never reach the end.
// With one degree it writes three points: 10 0, then 9.998 0.175, then 9.994 0.349. The polyline
// keeps its move to 1 2 and its S, but gets no line.
TEST(PdfWriterShapes, InputsThatWouldHangOrReadPastTheirEnd)
{
    TempDir dir;
    Written w = drawPage(dir, [](PdfWriter& p) {
        p.DrawArc(0, 0, 10, 0, 2, 1, false, 0); // a step of 0 takes one degree
        p.DrawPolygon(0, 0, 10, 0);             // fewer than three sides: nothing
        p.DrawPolyline({1, 2, 3}, 0);           // the lone last coordinate is ignored
        p.DrawPolyline({}, 0);                  // no point: nothing
        p.EndObject();                          // nothing being recorded
        p.EndTiling();
    });
    EXPECT_EQ(w.page, "\r0 0 m\r10 0 m\r10 0 l\r9.998 0.175 l\r9.994 0.349 l\rS\r1 2 m\r\rS");
    EXPECT_THAT(w.file, Not(HasSubstr("/Subtype /Form")));
    EXPECT_THAT(w.file, Not(HasSubstr("/PatternType")));
}
