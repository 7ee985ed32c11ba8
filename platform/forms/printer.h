#pragma once
// The printer object: page size and orientation, scale in twips or millimetres, current
// position, font, colours, pen, text at the current position, text measurement, lines,
// outline and filled boxes, pictures, pages and the end of the document.
//
// Drawing is kept as pages of operations in twips from the top left corner of the page; at
// endDoc the job goes to the host, which prints it (or, headless, keeps it). Texts are
// measured with the base-font metrics (Arial, Times New Roman and Courier New families), so
// the same report gives the same positions on every machine.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/forms/dialogs.h"
#include "platform/forms/types.h"

namespace forms {

class Host;

enum class ScaleMode : int {
    Twips = 1,
    Points = 2,
    Pixels = 3,
    Inches = 5,
    Millimeters = 6,
    Centimeters = 7
};

// What the host knows of the printer.
struct PrinterInfo
{
    std::string deviceName = "Stampante";
    std::vector<std::string> fonts; // the printer's fonts, sorted
    int paperWidth = 11906;         // twips, portrait (A4)
    int paperHeight = 16838;
    double twipsPerPixel = 2.4; // device pixels (600 dpi)
};

// Operations, in twips on the page. A text's position is its top left corner.
struct TextOp
{
    double x = 0, y = 0;
    std::string text; // UTF-8
    Font font;
    Color color = colorBlack;
    bool operator==(const TextOp&) const = default;
};
struct LineOp
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Color color = colorBlack;
    double width = 1; // pen width in twips
    bool operator==(const LineOp&) const = default;
};
struct BoxOp
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Color color = colorBlack; // outline
    double width = 1;         // 0: no outline
    bool filled = false;
    Color fillColor = colorBlack;
    bool operator==(const BoxOp&) const = default;
};
struct PictureOp
{
    double x = 0, y = 0, width = 0, height = 0;
    Picture picture;
    // Pixels of this colour are left unprinted.
    std::optional<Color> transparent;
    bool operator==(const PictureOp&) const = default;
};
using PrintOp = std::variant<TextOp, LineOp, BoxOp, PictureOp>;

struct PrintPage
{
    std::vector<PrintOp> ops;
};

struct PrintJob
{
    PrinterSetup setup;
    double pageWidth = 0; // twips, in the job's orientation
    double pageHeight = 0;
    std::vector<PrintPage> pages;
};

class Printer
{
public:
    explicit Printer(Host& host);

    // --- Device and page ---
    const std::string& deviceName() const;
    const PrinterSetup& setup() const { return setup_; }
    // From the printer set-up dialog.
    void setSetup(const PrinterSetup& s);
    Orientation orientation() const { return setup_.orientation; }
    void setOrientation(Orientation o);
    int copies() const { return setup_.copies; }
    void setCopies(int n);
    // Page size in twips, in the current orientation.
    double width() const;
    double height() const;
    // Page size in the scale unit.
    double scaleWidth() const;
    double scaleHeight() const;
    ScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(ScaleMode m) { scaleMode_ = m; }
    // The printer's fonts, sorted.
    std::vector<std::string> fonts() const;
    int fontCount() const { return static_cast<int>(fonts().size()); }
    // Twips per device pixel (the unit of the pen width).
    double twipsPerPixelX() const;

    // --- Position, font, colours (positions in the scale unit) ---
    double currentX() const;
    double currentY() const;
    void setCurrentX(double v);
    void setCurrentY(double v);
    const Font& font() const { return font_; }
    void setFont(const Font& f) { font_ = f; }
    const std::string& fontName() const { return font_.name; }
    void setFontName(const std::string& v) { font_.name = v; }
    double fontSize() const { return font_.size; }
    void setFontSize(double v) { font_.size = v; }
    bool fontBold() const { return font_.bold; }
    void setFontBold(bool v) { font_.bold = v; }
    bool fontItalic() const { return font_.italic; }
    void setFontItalic(bool v) { font_.italic = v; }
    bool fontUnderline() const { return font_.underline; }
    void setFontUnderline(bool v) { font_.underline = v; }
    Color foreColor() const { return foreColor_; }
    void setForeColor(Color c) { foreColor_ = c; }
    // Pen width in device pixels.
    int drawWidth() const { return drawWidth_; }
    void setDrawWidth(int px) { drawWidth_ = px < 1 ? 1 : px; }
    // 0 solid, 1 transparent: the inside of boxes drawn with box().
    int fillStyle() const { return fillStyle_; }
    void setFillStyle(int v) { fillStyle_ = v; }
    Color fillColor() const { return fillColor_; }
    void setFillColor(Color c) { fillColor_ = c; }

    // --- Drawing ---
    // Print text; the text's top left at the current position, then the position goes to
    // the left edge of the next line (below the text).
    void print(const std::string& text);
    // Print text; : the position stays after the text, on the same line.
    void printInline(const std::string& text);
    // Width and height of a text in the current font, in the scale unit. A text with line
    // breaks measures its widest line and all its lines.
    double textWidth(const std::string& text) const;
    double textHeight(const std::string& text = "Ag") const;
    // A line; the current position moves to (x2, y2).
    void line(double x1, double y1, double x2, double y2, Color color);
    void line(double x1, double y1, double x2, double y2) { line(x1, y1, x2, y2, foreColor_); }
    // An outline box, filled by the fill style and colour; the position moves to (x2, y2).
    void box(double x1, double y1, double x2, double y2, Color color);
    // A box filled with `color`; the position moves to (x2, y2).
    void filledBox(double x1, double y1, double x2, double y2, Color color);
    // The area between the corners filled with `color` and no outline, so exactly as wide as
    // asked (a bar of a barcode); the position moves to (x2, y2).
    void fillArea(double x1, double y1, double x2, double y2, Color color);
    // A picture stretched into the box (x, y, width, height).
    void paintPicture(const Picture& p, double x, double y, double width, double height,
                      std::optional<Color> transparent = std::nullopt);
    // Ends the page; drawing goes on on a new page.
    void newPage();
    // Ends the document: the pages go to the host (a document with nothing drawn prints
    // nothing). The position returns to the top left corner. False when the printer refused a
    // page of it: the host says why, unless refusals are kept (keepRefusals).
    bool endDoc();
    // While `cause` is given, a document the printer refuses is not said by the host: why goes
    // into `*cause`, for a run of documents that says it once at its end; nullptr, the host
    // says each refusal again.
    void keepRefusals(std::string* cause) { refusal_ = cause; }
    // Drops the document without printing.
    void killDoc();
    // 1-based number of the page being drawn.
    int page() const { return static_cast<int>(pages_.size()); }
    // The pages of the open document.
    const std::vector<PrintPage>& pages() const { return pages_; }

    // Twips per unit of the scale mode.
    double twipsPerUnit() const;

private:
    double toTwips(double v) const { return v * twipsPerUnit(); }
    double fromTwips(double v) const { return v / twipsPerUnit(); }
    void add(PrintOp op);
    void drawText(const std::string& text, bool newline);

    Host& host_;
    std::string* refusal_ = nullptr;
    PrinterSetup setup_;
    ScaleMode scaleMode_ = ScaleMode::Twips;
    double x_ = 0, y_ = 0; // twips
    Font font_;
    Color foreColor_ = colorBlack;
    int drawWidth_ = 1;
    int fillStyle_ = 1;
    Color fillColor_ = colorBlack;
    std::vector<PrintPage> pages_;
    bool drawn_ = false;
    mutable bool infoRead_ = false;
    mutable PrinterInfo info_;
    const PrinterInfo& info() const;
};

} // namespace forms
