// Fonts and text: selection of base fonts, measuring, the text operators, line breaking in
// a box, and the texts read back by the outside tools (accents and the euro sign included).

#include "pdf/ambxpdf/writer/pdf_writer.h"

#include "pdf_tools.h"
#include "platform/testing/outside_tools.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/vb/codepage.h"

#include <stdexcept>

using namespace pdftest;
using pdf::PdfWriter;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

size_t count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t i = 0; (i = text.find(what, i)) != std::string::npos; i += what.size())
        ++n;
    return n;
}

struct Doc
{
    TempDir dir;
    std::string path = dir.file("t.pdf");
    PdfWriter w;
    Doc()
    {
        w.setFixedCreationDate("D:20260102030405+01'00'");
        w.BeginDoc(path);
        w.BeginPage();
    }
    std::string finish()
    {
        w.EndDoc();
        return readFile(path);
    }
};

} // namespace

TEST(PdfWriterFonts, OneEntryPerFamilyStyleAndEncoding)
{
    Doc doc;
    PdfWriter& w = doc.w;
    w.SetFont("Arial", 10, 1);
    w.SetFont("HELVETICA", 11, 1); // same entry, no new dictionary
    EXPECT_NEAR(w.TextLength("A"), 7.942f, 1e-4);
    w.SetFont("courier new", 12);
    w.SetFont("Arial", 0, 4); // underline bit only: regular Arial, size kept
    w.SetFont("Arial", 10, 0, 1);
    w.SetFont("Symbol", 10, 3);
    w.SetFont("ZapfDingbats");
    w.SetFont("NoSuchFont", 10, 2); // drawn with Arial italic under Arial's name
    w.SetFont("Arial", 10, 2);
    w.DrawText(10, 10, "x");
    std::string bytes = doc.finish();
    EXPECT_EQ(count(bytes, "/Subtype /Type1"), 7u);
    EXPECT_THAT(bytes, HasSubstr("/Name /Arial,Bold /BaseFont /Arial,Bold"));
    EXPECT_THAT(bytes, HasSubstr("/Name /CourierNew /BaseFont /CourierNew"));
    EXPECT_THAT(bytes, HasSubstr("/Name /MACArial /BaseFont /Arial /FirstChar 0 /LastChar 255\n"
                                 "/Encoding << /Type /Encoding /BaseEncoding /MacRomanEncoding>>"));
    EXPECT_THAT(bytes, HasSubstr("/BaseFont /Symbol /FirstChar 0 /LastChar 255\n >>"));
    EXPECT_THAT(bytes, HasSubstr("/BaseFont /ZapfDingbats /FirstChar 0 /LastChar 255\n >>"));
    EXPECT_THAT(bytes, HasSubstr("/Arial,Italic 10 Tf"));
    EXPECT_THAT(bytes, Not(HasSubstr("NoSuchFont")));
}

TEST(PdfWriterFonts, MeasuringWithTheBaseMetrics)
{
    Doc doc;
    PdfWriter& w = doc.w;
    EXPECT_EQ(w.TextLength("A"), 0); // no font yet
    EXPECT_EQ(w.TextHeight(), 0);
    w.SetFont("Arial");
    EXPECT_FLOAT_EQ(w.TextLength("A"), 6.67f); // size 0 became 10
    EXPECT_FLOAT_EQ(w.TextHeight(), 12.21f);
    w.SetFont("Times", 10, 2);
    EXPECT_FLOAT_EQ(w.TextLength("A"), 6.11f);
    EXPECT_FLOAT_EQ(w.TextHeight(), 11.07f);
    w.SetFont("Courier");
    w.SetCharSpacing(1);
    w.SetWordSpacing(2);
    EXPECT_FLOAT_EQ(w.TextLength("A A"), (18.0f + 2 + 3) * 1);
    w.SetTextHorizontalScaling(50);
    EXPECT_FLOAT_EQ(w.TextLength("A A"), (18.0f + 2 + 3) / 2);
    w.SetScale(3);
    EXPECT_NEAR(w.TextLength("A A"), (18.0f + 2 + 3) / 2 / 28.346457f, 1e-6);
    doc.finish();
}

TEST(PdfWriterText, DrawTextOperatorsAndAlignment)
{
    Doc doc;
    PdfWriter& w = doc.w;
    w.SetFont("Arial", 10);
    w.SetColorText("Red");
    w.SetColorFill("#00FF00");
    w.DrawText(100, 200, "Total");
    float len = w.TextLength("Total");
    EXPECT_FLOAT_EQ(w.GetX(), 100 + len);
    w.DrawText(100, 220, "Total", 2);
    w.DrawText(100, 240, "   "); // blanks only: nothing, cursor at X, Y
    EXPECT_FLOAT_EQ(w.GetX(), 100);
    EXPECT_FLOAT_EQ(w.GetY(), 240);
    std::string bytes = doc.finish();
    EXPECT_THAT(bytes, HasSubstr("\r1 0 0 rg\rBT\r/Arial 10 Tf 10 TL\r1 0 0 -1 100 200 Tm\r"
                                 "(Total) Tj\rET\r0 1 0 rg"));
    char right[64];
    std::snprintf(right, sizeof right, "1 0 0 -1 %.7g 220 Tm", 100 - len);
    EXPECT_THAT(bytes, HasSubstr(right));
}

TEST(PdfWriterText, ATextIsPaintedInItsColourAndTheFillComesBack)
{
    struct Case
    {
        const char* fill;
        const char* text;
        const char* before; // the colour operator before the text
        const char* after;  // the fill set back after it
    };
    const Case cases[] = {
        {"#00FF00", "Red", "1 0 0 rg", "0 1 0 rg"},
        {"Hatch;#0000FF", "Red", "1 0 0 rg", "/xxCSxx cs 0 0 1 /HATCH scn"},
        {"#00FF00", "Hatch;#FF0000", "/xxCSxx cs 1 0 0 /HATCH scn", "0 1 0 rg"},
        {"Grad", "navy", "0 0 0.502 rg", "/Pattern cs /GRAD scn"},
        {"Grad", "Dots", "/Pattern cs /DOTS scn", "/Pattern cs /GRAD scn"},
        // The fill is the text's own colour: set again after the text all the same.
        {"black", "#000000", "0 0 0 rg", "0 0 0 rg"},
        {"Hatch;#0000FF", "Hatch;#0000FF", "/xxCSxx cs 0 0 1 /HATCH scn",
         "/xxCSxx cs 0 0 1 /HATCH scn"},
        {"Grad", "Grad", "/Pattern cs /GRAD scn", "/Pattern cs /GRAD scn"},
    };
    for (const Case& c : cases) {
        Doc doc;
        PdfWriter& w = doc.w;
        w.SetFont("Arial", 10);
        w.SetColorFill(c.fill);
        w.SetColorText(c.text);
        w.DrawText(100, 200, "T");
        const std::string bytes = doc.finish();
        EXPECT_THAT(bytes, HasSubstr(std::string("\r") + c.before +
                                     "\rBT\r/Arial 10 Tf 10 TL\r1 0 0 -1 100 200 Tm\r(T) Tj\rET\r" +
                                     c.after + "\nendstream"))
            << c.fill << " / " << c.text;
    }
    // A colour cut short is no colour for the text, as it would be for the fill.
    Doc doc;
    doc.w.SetFont("Arial", 10);
    doc.w.SetColorText("#12");
    EXPECT_THROW(doc.w.DrawText(100, 200, "T"), std::invalid_argument);
    doc.finish();
}

TEST(PdfWriterText, TextsAreEscapedInTheirStrings)
{
    struct Case
    {
        const char* text;
        const char* written;
    };
    const Case cases[] = {
        {"piano", "(piano) Tj"},
        {"(a)", "(\\(a\\)) Tj"},
        {"c:\\dir\\", "(c:\\\\dir\\\\) Tj"},
        {"uno\r\ndue", "(uno\\r\\ndue) Tj"},
        {")((", "(\\)\\(\\() Tj"},
        {"x\\", "(x\\\\) Tj"},
    };
    for (const Case& c : cases) {
        Doc doc;
        doc.w.SetFont("Arial", 10);
        doc.w.DrawText(10, 10, c.text);
        EXPECT_THAT(doc.finish(), HasSubstr(std::string(" Tm\r") + c.written + "\rET")) << c.text;
    }
}

TEST(PdfWriterText, CursorTextDecorationsAndScaling)
{
    Doc doc;
    PdfWriter& w = doc.w;
    w.SetFont("Arial", 10, 4 + 16);
    w.SetXY(10, 10);
    w.WriteTextLn("uno");
    EXPECT_FLOAT_EQ(w.GetX(), 0);
    EXPECT_FLOAT_EQ(w.GetY(), 10 + 12.21f);
    w.WriteText("x", 1); // raised at 66 %
    EXPECT_NEAR(w.GetX(), w.TextLength("x") * 0.66f, 1e-4);
    EXPECT_FLOAT_EQ(w.GetY(), 10 + 12.21f);
    w.SetFont("Arial", 10);
    w.DrawTextBox(0, 100, 1000, 0, "breve", 0, 256); // stretched to the width
    std::string bytes = doc.finish();
    EXPECT_THAT(bytes, HasSubstr("\rq\r0 0 0 RG\r0.625 w \r1 0 0 1 10 10 cm\r0 1.25 m "));
    EXPECT_THAT(bytes, HasSubstr(" l S\r0 -3 m "));
    EXPECT_THAT(bytes, HasSubstr("Tz (breve) Tj 100 Tz"));
}

TEST(PdfWriterText, TextBoxBreaksLinesAndReturnsWhatDoesNotFit)
{
    Doc doc;
    PdfWriter& w = doc.w;
    w.SetFont("Courier", 10); // every character 6 points wide
    // "aaaa bbbb" needs 54 points: a box of 50 puts each word on its own line.
    std::string rest = w.DrawTextBox(0, 0, 50, 25, "aaaa bbbb cccc\r\nseconda riga");
    EXPECT_EQ(rest, std::string("\0cccc", 5) + "\r\nseconda riga");
    EXPECT_NEAR(w.GetY(), 2 * 11.33f, 1e-4);
    // The box fills exactly at the end of the first paragraph: no leading code 0.
    std::string rest2 = w.DrawTextBox(0, 100, 50, 25, "aaaa bbbb\r\nsecondo");
    EXPECT_EQ(rest2, "secondo");
    // A continued text is not indented again; a box without height takes everything.
    EXPECT_EQ(w.DrawTextBox(0, 200, 50, 0, rest, 30), "");
    std::string bytes = doc.finish();
    EXPECT_THAT(bytes, HasSubstr("(aaaa) Tj"));
    EXPECT_THAT(bytes, HasSubstr("(bbbb) Tj"));
    EXPECT_THAT(bytes, HasSubstr("1 0 0 -1 0 208.33 Tm\r(cccc) Tj"));
}

TEST(PdfWriterText, JustifiedLinesGetWordSpacing)
{
    Doc doc;
    PdfWriter& w = doc.w;
    w.SetFont("Courier", 10);
    w.DrawTextBox(0, 0, 100, 0, "aa bb cc dd ee ff gg hh", 0, 72);
    std::string bytes = doc.finish();
    // First line "aa bb cc dd ee" (84 points) spread over 100: 16 / 4 gaps.
    EXPECT_THAT(bytes, HasSubstr("4 Tw (aa bb cc dd ee) Tj 0 Tw"));
    EXPECT_THAT(bytes, HasSubstr("\r(ff gg hh) Tj")); // last line left aligned
}

TEST(PdfWriterText, AccentsAndEuroComeBackFromPdftotext)
{
    AMB_NEED_TOOLS("pdftotext");
    Doc doc;
    PdfWriter& w = doc.w;
    w.SetScale(3);
    for (const char* family : {"Arial", "TimesNewRoman", "CourierNew"}) {
        w.SetFont(family, 12, 1);
        w.DrawText(2, w.GetY() + 1, "Perché più è già: 12,50 € (città)");
    }
    doc.finish();
    ToolResult r = run("pdftotext " + quote(doc.path) + " -");
    EXPECT_EQ(count(r.output, "Perché più è già: 12,50 € (città)"), 3u) << r.output;
    ToolResult fonts = run("pdffonts " + quote(doc.path));
    EXPECT_THAT(fonts.output, HasSubstr("Arial,Bold"));
    EXPECT_THAT(fonts.output, HasSubstr("Type 1"));
    EXPECT_THAT(fonts.output, Not(HasSubstr(" yes "))); // nothing embedded
    ToolResult check = run("qpdf --check " + quote(doc.path));
    EXPECT_EQ(check.exitCode, 0) << check.output;
}

TEST(PdfWriterText, TextGivenAsItsBytesIsDrawnAsTheSameText)
{
    // Every byte, those the content escapes among them, one alignment after the other: the
    // document of the bytes is the document of their text.
    std::string bytes;
    for (int i = 1; i < 256; ++i)
        bytes.push_back(static_cast<char>(i));
    std::string asText, asBytes;
    for (const bool given : {false, true}) {
        Doc doc;
        doc.w.SetFont("Arial", 9);
        for (const int32_t align : {1, 2, 4}) {
            if (given)
                doc.w.DrawTextBytes(3, 4, bytes, align);
            else
                doc.w.DrawText(3, 4, vb::fromCp1252(bytes), align);
        }
        (given ? asBytes : asText) = doc.finish();
    }
    EXPECT_THAT(asText, HasSubstr(" Tj"));
    EXPECT_EQ(asBytes, asText);
}
