#include "platform/qt/print/page_painter.h"

#include "platform/qt/tests/qt_app.h"
#include "platform/testing/outside_tools.h"

#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using qthost::PagePainter;
using qthost::PageSetup;
using qthost::PrintFont;

// Runs a poppler tool; false when it failed.
bool runPoppler(const QString& tool, const QStringList& args, QString* output = nullptr)
{
    QProcess process;
    process.start(tool, args);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return false;
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput());
    return true;
}

// Standard output of a poppler tool; empty when it failed.
QString poppler(const QString& tool, const QStringList& args)
{
    QString output;
    runPoppler(tool, args, &output);
    return output;
}

class PagePainterTest : public ::testing::Test
{
protected:
    PagePainterTest() : printer((qthost::testing::application(), QPrinter::HighResolution)) {}

    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        pdf = temp.filePath(QStringLiteral("pagina.pdf"));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    }

    // Position of `word` on page 1, in points from the top left corner, from pdftotext.
    QPointF wordAt(const QString& word)
    {
        const QString html =
            poppler(QStringLiteral("pdftotext"),
                    {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                     QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
        const QRegularExpression re(
            QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>") +
            QRegularExpression::escape(word) + QStringLiteral("</word>"));
        const auto m = re.match(html);
        if (!m.hasMatch())
            return {-1, -1};
        return {m.captured(1).toDouble(), m.captured(2).toDouble()};
    }

    QTemporaryDir temp;
    QString pdf;
    QPrinter printer;
};

TEST_F(PagePainterTest, APrintedPageReadsBackFromThePdf)
{
    AMB_NEED_TOOLS("pdftotext", "pdfinfo", "pdftoppm");
    qthost::applyPageSetup(printer, PageSetup{});
    const QString logo = temp.filePath(QStringLiteral("logo.png"));
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    ASSERT_TRUE(image.save(logo));
    {
        PagePainter page(printer);
        ASSERT_TRUE(page.isActive());
        // Texts in the three families, a frame of lines, a filled box and a picture.
        page.text(1440, 1440, QStringLiteral("Fattura"),
                  PrintFont{QStringLiteral("Arial"), 14, true}, Qt::black);
        page.text(1440, 2160, QStringLiteral("Spett.le Rossi Mario"),
                  PrintFont{QStringLiteral("Times New Roman"), 11}, Qt::black);
        page.text(1440, 2880, QStringLiteral("Totale 1.234,56 €"),
                  PrintFont{QStringLiteral("Courier New"), 10, false, true}, QColor(128, 0, 0));
        page.line(1440, 3600, 10000, 3600, Qt::black, 30);
        page.line(1440, 3600, 1440, 7200, Qt::black);
        page.box(2880, 4320, 5760, 5760, QColor(255, 0, 0), 15, true);
        page.box(6480, 4320, 8640, 5760, Qt::black);
        QFile saved(logo);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_TRUE(page.picture(saved.readAll().toStdString(), 7200, 7200, 1440, 720));
        EXPECT_FALSE(page.picture("nessuna immagine", 0, 0, 10, 10));
        EXPECT_TRUE(page.newPage());
        page.text(1440, 1440, QStringLiteral("Pagina 2"), PrintFont{}, Qt::black);
        EXPECT_TRUE(page.end());
    }

    const QString info = poppler(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(
        QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12]\\b"))))
        << info.toStdString();

    const QString text =
        poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const char* expected :
         {"Fattura", "Spett.le Rossi Mario", "Totale 1.234,56 €", "Pagina 2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();

    // 1440 twips are one inch: the text's left edge stands 72 points in, its top just below 72.
    const QPointF fattura = wordAt(QStringLiteral("Fattura"));
    EXPECT_NEAR(fattura.x(), 72, 2);
    EXPECT_NEAR(fattura.y(), 72, 4);
    const QPointF rossi = wordAt(QStringLiteral("Rossi"));
    EXPECT_NEAR(rossi.y(), 108, 4);

    // Rendered at 72 dpi a pixel is a point (20 twips): the filled box is red inside, the
    // outlined one white, the picture blue, the margin white.
    ASSERT_TRUE(runPoppler(QStringLiteral("pdftoppm"),
                           {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"),
                            QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                            QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                            temp.filePath(QStringLiteral("pagina"))}));
    const QImage rendered(temp.filePath(QStringLiteral("pagina.png")));
    ASSERT_FALSE(rendered.isNull());
    // The picture goes through the PDF's image compression: colours are compared loosely.
    const auto rgbAt = [&](int x, int y) {
        const QColor c = rendered.pixelColor(x, y);
        const auto step = [](int v) { return v < 32 ? 0 : v > 223 ? 255 : v; };
        return QColor(step(c.red()), step(c.green()), step(c.blue()));
    };
    EXPECT_EQ(rgbAt(216, 252), QColor(255, 0, 0));     // inside the filled box
    EXPECT_EQ(rgbAt(378, 252), QColor(255, 255, 255)); // inside the outline
    EXPECT_EQ(rgbAt(378, 216), QColor(0, 0, 0));       // on the outline's top
    EXPECT_EQ(rgbAt(396, 378), QColor(0, 0, 255));     // the picture
    EXPECT_EQ(rgbAt(20, 20), QColor(255, 255, 255));
}

TEST_F(PagePainterTest, ALandscapeSheetIsWiderThanHigh)
{
    AMB_NEED_TOOLS("pdfinfo");
    qthost::applyPageSetup(printer, PageSetup{16838, 11906, true});
    {
        PagePainter page(printer);
        page.text(14400, 1440, QStringLiteral("Registro"), PrintFont{}, Qt::black);
    }
    const QString info = poppler(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(
        QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 595\\b"))))
        << info.toStdString();
    // 14400 twips in: only a landscape sheet has room for it.
    EXPECT_NEAR(wordAt(QStringLiteral("Registro")).x(), 720, 2);
}

TEST_F(PagePainterTest, MeasuresTextInTwips)
{
    qthost::applyPageSetup(printer, PageSetup{});
    PagePainter page(printer);
    const PrintFont arial{QStringLiteral("Arial"), 10};
    const PrintFont big{QStringLiteral("Arial"), 20};
    const double w = page.textWidth(QStringLiteral("Totale documento"), arial);
    // A 10 point sans text of 16 characters is a little over an inch wide.
    EXPECT_GT(w, 1000);
    EXPECT_LT(w, 2000);
    EXPECT_NEAR(page.textWidth(QStringLiteral("Totale documento"), big), 2 * w, w * 0.1);
    EXPECT_NEAR(page.textHeight(arial), 230, 40); // about 11.5 points
    page.end();
}

TEST_F(PagePainterTest, AnUnwritablePdfIsReportedNotPrinted)
{
    printer.setOutputFileName(temp.filePath(QStringLiteral("no/such/folder/x.pdf")));
    PagePainter page(printer);
    EXPECT_FALSE(page.isActive());
    EXPECT_FALSE(page.newPage());
    EXPECT_FALSE(page.end());
}

} // namespace
