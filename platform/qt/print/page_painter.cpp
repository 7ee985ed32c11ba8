/*
 * Draws text, lines, boxes and pictures on a QPrinter, with positions and sizes given in twips.
 * applyPageSetup sets up the paper and belongs before the PagePainter is made, because the
 * constructor already starts the print job. From then on each drawing call converts through
 * dotsPerTwip, newPage moves to the next sheet, and end() or else the destructor closes the job.
 * The drawing calls do nothing when the job did not start or has ended.
 */
#include "platform/qt/print/page_painter.h"

#include <QBuffer>
#include <QByteArray>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace qthost {

namespace {

constexpr double twipsPerInch = 1440;
constexpr double twipsPerPoint = 20;

} // namespace

void applyPageSetup(QPrinter& printer, const PageSetup& setup)
{
    // The page size is always given upright; the orientation turns it.
    const double shortSide = std::min(setup.width, setup.height) / twipsPerPoint;
    // Sorting the sides makes the order of width and height irrelevant: 11906 by 16838 twips
    // become 595.3 by 841.9 points either way, and only the landscape flag decides the
    // orientation.
    const double longSide = std::max(setup.width, setup.height) / twipsPerPoint;
    const QPageSize size(QSizeF(shortSide, longSide), QPageSize::Point, QString(),
                         QPageSize::FuzzyOrientationMatch);
    printer.setPageSize(size);
    printer.setPageOrientation(setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // A PDF has no unprintable edge, so its origin is the corner of the paper; on a real printer
    // the origin is the corner of the printable area.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        printer.setFullPage(true);
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    } else {
        printer.setFullPage(false);
    }
}

PagePainter::PagePainter(QPrinter& target) : printer(target)
{
    if (painter.begin(&printer))
        dotsPerTwip = printer.resolution() / twipsPerInch;
}

PagePainter::~PagePainter()
{
    if (painter.isActive())
        painter.end();
}

bool PagePainter::isActive() const
{
    return painter.isActive();
}

QFont PagePainter::qfont(const PrintFont& font) const
{
    QFont f(font.name);
    // setPointSizeF needs a size above 0, so a missing or negative one becomes 10 points.
    f.setPointSizeF(font.size > 0 ? font.size : 10);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikethrough);
    return f;
}

QPointF PagePainter::at(double x, double y) const
{
    return {device(x), device(y)};
}

double PagePainter::device(double twips) const
{
    return twips * dotsPerTwip;
}

QPen PagePainter::pen(QColor color, double width) const
{
    QPen p(color);
    // Never thinner than one dot, so a width of 0 still prints a visible line. Flat caps end a
    // line exactly at its end points, and miter joins keep box corners square.
    p.setWidthF(std::max(1.0, device(width)));
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

void PagePainter::text(double x, double y, const QString& text, const PrintFont& font, QColor color)
{
    if (!painter.isActive() || text.isEmpty())
        return;
    const QFont f = qfont(font);
    painter.setFont(f);
    painter.setPen(color);
    // Measured against the printer, not the screen. The caller's y is the top of the line while
    // drawText expects the baseline, hence the ascent added below.
    const QFontMetricsF metrics(f, &printer);
    painter.drawText(at(x, y) + QPointF(0, metrics.ascent()), text);
}

double PagePainter::textWidth(const QString& text, const PrintFont& font) const
{
    const QFontMetricsF metrics(qfont(font), &printer);
    // Dividing by the scale turns printer dots back into twips, the unit callers lay out in.
    return metrics.horizontalAdvance(text) / dotsPerTwip;
}

double PagePainter::textHeight(const PrintFont& font) const
{
    const QFontMetricsF metrics(qfont(font), &printer);
    return metrics.height() / dotsPerTwip;
}

void PagePainter::line(double x1, double y1, double x2, double y2, QColor color, double width)
{
    if (!painter.isActive())
        return;
    painter.setPen(pen(color, width));
    painter.drawLine(at(x1, y1), at(x2, y2));
}

void PagePainter::box(double x1, double y1, double x2, double y2, QColor color, double width,
                      bool filled, QColor fill)
{
    if (!painter.isActive())
        return;
    // Normalized, so the two corners may come in any order.
    const QRectF rect = QRectF(at(x1, y1), at(x2, y2)).normalized();
    if (filled)
        painter.fillRect(rect, fill.isValid() ? fill : color);
    // Leaving here matters because pen() would widen 0 to one dot and give a fill-only box an
    // outline.
    if (width <= 0)
        return;
    painter.setPen(pen(color, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
}

bool PagePainter::picture(const std::string& bytes, double x, double y, double width, double height,
                          std::optional<unsigned> transparent)
{
    if (!painter.isActive())
        return false;
    // No copy is made: data points into bytes, which must stay unchanged until the image is read.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return false;
    if (transparent) {
        // The colour number holds red in its low byte.
        const QRgb key = qRgb(*transparent & 0xFF, (*transparent >> 8) & 0xFF,
                              (*transparent >> 16) & 0xFF);
        // The loop below writes whole 32-bit pixels with alpha, so the image must have that layout
        // first. The comparison masks alpha out: a colour number of 255 is pure red and clears
        // each pixel whose colour is FF0000.
        image = image.convertToFormat(QImage::Format_ARGB32);
        for (int row = 0; row < image.height(); ++row) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
            for (int col = 0; col < image.width(); ++col)
                if ((line[col] & 0x00FFFFFF) == (key & 0x00FFFFFF))
                    line[col] = qRgba(0, 0, 0, 0);
        }
    }
    // The picture is stretched to the given rectangle without keeping its proportions.
    painter.drawImage(QRectF(at(x, y), QSizeF(device(width), device(height))), image);
    return true;
}

bool PagePainter::newPage()
{
    return painter.isActive() && printer.newPage();
}

bool PagePainter::end()
{
    // A second call returns false, and the destructor then finds nothing left to close.
    return painter.isActive() && painter.end();
}

} // namespace qthost
