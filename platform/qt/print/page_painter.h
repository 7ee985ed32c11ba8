#pragma once
// Draws printed pages with QPainter onto a QPrinter: the system printer, or a PDF file.
//
// Coordinates and sizes are in twips from the top left corner of the printable area, as the
// programs' printer object gives them; the painter converts them to the device's resolution.
// A text is placed with the top of its line at the given position, like the printer object's
// Print; a line width is in twips too, and never thinner than one dot of the device.

#include <QColor>
#include <QPainter>
#include <QString>

#include <memory>
#include <optional>
#include <string>

class QPrinter;

namespace qthost {

struct PrintFont
{
    QString name = QStringLiteral("Arial");
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
};

// The sheet: size in twips and orientation. Width and height are those of the sheet as it is
// printed, so a landscape A4 sheet is 16838 x 11906.
struct PageSetup
{
    double width = 11906; // A4
    double height = 16838;
    bool landscape = false;
};

// Sets the paper size, orientation and margins of `printer` for `setup`. A PDF file gets no
// margins, so its coordinates start at the corner of the sheet; a real printer keeps its own
// unprintable margins and the coordinates start inside them, as the programs expect.
void applyPageSetup(QPrinter& printer, const PageSetup& setup);

class PagePainter
{
public:
    // Starts the document on `printer`; isActive() is false when it could not be started
    // (the PDF file cannot be written, the printer is not there).
    explicit PagePainter(QPrinter& printer);
    ~PagePainter(); // ends the document if end() was not called
    PagePainter(const PagePainter&) = delete;
    PagePainter& operator=(const PagePainter&) = delete;

    bool isActive() const;

    void text(double x, double y, const QString& text, const PrintFont& font, QColor color);
    // Width and height of `text` in twips as this device lays it out.
    double textWidth(const QString& text, const PrintFont& font) const;
    double textHeight(const PrintFont& font) const;

    void line(double x1, double y1, double x2, double y2, QColor color, double width = 15);
    // A box between two corners, outlined in `color`; `filled` paints its inside in `fill`
    // (in `color` when `fill` is not valid).
    void box(double x1, double y1, double x2, double y2, QColor color, double width = 15,
             bool filled = false, QColor fill = QColor());
    // Draws the picture, the bytes of its file as the program read them, stretched over the
    // rectangle; pixels of `transparent` (an RGB number) stay blank. False when the bytes are no
    // picture Qt reads. No file is opened here.
    bool picture(const std::string& bytes, double x, double y, double width, double height,
                 std::optional<unsigned> transparent = std::nullopt);

    // Ends the page and starts the next one; false when the device refused.
    bool newPage();
    // Ends the document: the PDF file is complete, the job is with the printer.
    bool end();

private:
    QFont qfont(const PrintFont& font) const;
    QPointF at(double x, double y) const;
    double device(double twips) const;
    QPen pen(QColor color, double width) const;

    QPrinter& printer;
    QPainter painter;
    double dotsPerTwip = 1;
};

} // namespace qthost
