#include "platform/forms/printer.h"
#include "platform/forms/text_metrics.h"

#include <gtest/gtest.h>

#include "platform/fontmetrics/fontmetrics.h"
#include "platform/testing/headless_host.h"

namespace {

using forms::BoxOp;
using forms::LineOp;
using forms::TextOp;

// Line height in twips of a family at a size, from the metric tables.
double lineTwips(fontmetrics::Family f, double size)
{
    return fontmetrics::lineHeight(f) * size / 1000.0 * 20;
}

forms::Font font(const char* name, double size, bool bold = false)
{
    forms::Font f;
    f.name = name;
    f.size = size;
    f.bold = bold;
    return f;
}

class PrinterPage : public ::testing::Test
{
protected:
    ambtest::HeadlessHost host;
    forms::Printer printer{host};
};

TEST_F(PrinterPage, APageOfTextsLinesAndBoxesBecomesItsOperations)
{
    printer.setFont(font("Arial", 12, true));
    printer.setCurrentX(1000);
    printer.setCurrentY(1000);
    printer.print("Fattura");
    double y1 = 1000 + lineTwips(fontmetrics::Family::Arial, 12);
    EXPECT_DOUBLE_EQ(printer.currentX(), 0);
    EXPECT_DOUBLE_EQ(printer.currentY(), y1);

    printer.setFont(font("Courier New", 10));
    printer.printInline("ABC");
    EXPECT_DOUBLE_EQ(printer.currentX(), 360); // three characters of 600 thousandths of 10 pt
    printer.printInline("D");
    printer.setFont(font("Times New Roman", 9));
    printer.setForeColor(forms::rgb(0, 0, 255));
    printer.print("");
    printer.print("Totale");

    printer.setDrawWidth(2);
    printer.line(0, 5000, 9000, 5000, forms::colorBlack);
    EXPECT_DOUBLE_EQ(printer.currentX(), 9000);
    printer.filledBox(100, 6000, 3000, 6500, forms::rgb(220, 220, 220));
    printer.box(100, 7000, 3000, 7500, forms::colorBlack);       // fill style transparent
    printer.fillArea(100, 8000, 122.5, 8500, forms::colorBlack); // no outline: exactly as wide
    printer.newPage();
    printer.print("Pagina 2");
    printer.newPage(); // right before the end: no blank page
    printer.endDoc();

    ASSERT_EQ(host.printJobs().size(), 1u);
    const forms::PrintJob& job = host.printJobs()[0];
    ASSERT_EQ(job.pages.size(), 2u);
    // The empty Print ends the line of "ABC" and "D" in the font current then.
    double y3 = y1 + lineTwips(fontmetrics::Family::TimesNewRoman, 9);
    std::vector<forms::PrintOp> expected = {
        TextOp{1000, 1000, "Fattura", font("Arial", 12, true), forms::colorBlack},
        TextOp{0, y1, "ABC", font("Courier New", 10), forms::colorBlack},
        TextOp{360, y1, "D", font("Courier New", 10), forms::colorBlack},
        TextOp{0, y3, "Totale", font("Times New Roman", 9), forms::rgb(0, 0, 255)},
        LineOp{0, 5000, 9000, 5000, forms::colorBlack, 4.8},
        BoxOp{100, 6000, 3000, 6500, forms::rgb(220, 220, 220), 4.8, true,
              forms::rgb(220, 220, 220)},
        BoxOp{100, 7000, 3000, 7500, forms::colorBlack, 4.8, false, forms::colorBlack},
        BoxOp{100, 8000, 122.5, 8500, forms::colorBlack, 0, true, forms::colorBlack},
    };
    EXPECT_EQ(job.pages[0].ops, expected);
    ASSERT_EQ(job.pages[1].ops.size(), 1u);
    EXPECT_EQ(std::get<TextOp>(job.pages[1].ops[0]).y, 0);
    EXPECT_DOUBLE_EQ(job.pageWidth, 11906);
    EXPECT_TRUE(printer.pages().empty());
}

TEST_F(PrinterPage, MeasuresInTheScaleUnit)
{
    printer.setFont(font("Courier New", 10));
    EXPECT_DOUBLE_EQ(printer.textWidth("ABC"), 360);
    printer.setScaleMode(forms::ScaleMode::Millimeters);
    EXPECT_NEAR(printer.textWidth("ABC"), 6.35, 1e-9);
    EXPECT_NEAR(printer.textHeight("x"),
                lineTwips(fontmetrics::Family::CourierNew, 10) * 25.4 / 1440, 1e-9);
    EXPECT_NEAR(printer.textWidth("AB\nABCD"), 4 * 6 * 25.4 / 72, 1e-9);
    printer.setCurrentX(10);
    printer.print("x");
    EXPECT_NEAR(std::get<TextOp>(printer.pages()[0].ops[0]).x, 10 * 1440 / 25.4, 1e-9);
    // Arial is proportional: "i" is narrower than "W"; bold is wider than regular.
    printer.setFont(font("Arial", 10));
    EXPECT_LT(printer.textWidth("i"), printer.textWidth("W"));
    double regular = printer.textWidth("Totale");
    printer.setFontBold(true);
    EXPECT_GT(printer.textWidth("Totale"), regular);
    // Names outside the three families measure as Arial.
    double arialBold = printer.textWidth("Totale");
    printer.setFont(font("verdana", 10, true));
    EXPECT_DOUBLE_EQ(printer.textWidth("Totale"), arialBold);
    printer.setFont(font("Times New Roman", 10, true));
    EXPECT_NE(printer.textWidth("Totale"), arialBold);
    printer.killDoc();
}

TEST_F(PrinterPage, OrientationSwapsThePageAndAnEmptyDocumentPrintsNothing)
{
    printer.setOrientation(forms::Orientation::Landscape);
    EXPECT_DOUBLE_EQ(printer.width(), 16838);
    EXPECT_DOUBLE_EQ(printer.height(), 11906);
    printer.endDoc();
    printer.newPage();
    printer.endDoc();
    EXPECT_TRUE(host.printJobs().empty());
    printer.print("x");
    printer.endDoc();
    ASSERT_EQ(host.printJobs().size(), 1u);
    EXPECT_EQ(host.printJobs()[0].setup.orientation, forms::Orientation::Landscape);
    EXPECT_EQ(host.printJobs()[0].setup.deviceName, "Stampante di prova");
}

TEST_F(PrinterPage, ADocumentWhosePageThePrinterRefusesSaysSo)
{
    printer.print("uno");
    EXPECT_TRUE(printer.endDoc());
    host.refusePage(2);
    printer.print("uno");
    EXPECT_TRUE(printer.endDoc()) << "a document of one page does not reach page 2";
    printer.print("uno");
    printer.newPage();
    printer.print("due");
    printer.newPage();
    printer.print("tre");
    EXPECT_FALSE(printer.endDoc());
    ASSERT_EQ(host.printJobs().size(), 3u);
    EXPECT_EQ(host.printJobs()[2].pages.size(), 1u);
    // The refused document is gone: the next one starts afresh.
    EXPECT_EQ(printer.page(), 0);
}

TEST_F(PrinterPage, FontsComeFromThePrinter)
{
    EXPECT_EQ(printer.fonts(),
              (std::vector<std::string>{"Arial", "Courier New", "Times New Roman"}));
}

} // namespace

namespace {

TEST(TextMetrics, ATextIsMeasuredByTheWidthsOfItsWindows1252Bytes)
{
    // Plain ASCII, accented letters, the euro sign and a character outside the code page
    // (measured as "?"), in the usual family and in another.
    struct Case
    {
        const char* utf8;
        const char* bytes;
    };
    const Case cases[] = {
        {"", ""},
        {"Totale 1.234,50", "Totale 1.234,50"},
        {"Città € 10", "Citt\xE0 \x80 10"},
        {"日", "?"},
    };
    for (const char* name : {"Arial", "Times New Roman"})
        for (const Case& c : cases) {
            const forms::Font f = font(name, 9, true);
            const fontmetrics::Family family = fontmetrics::familyFromName(name);
            EXPECT_DOUBLE_EQ(forms::textWidthPoints(f, c.utf8),
                             fontmetrics::textWidthPoints(family, 1, c.bytes, 9))
                << name << " " << c.utf8;
        }
}

} // namespace
