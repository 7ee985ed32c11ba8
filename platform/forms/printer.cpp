/*
 * Collects a document as pages of drawing operations and hands them to the host as one job when
 * the document ends. Callers give positions in the scale unit; these are converted to twips on
 * entry and back on the way out, so the stored position keeps its place on the page when the scale
 * mode changes. Operations go through add, which opens the first page on demand. Ending or
 * dropping the document clears pages and position, while set-up, font, colours and pen carry over
 * to the next one.
 */
#include "platform/forms/printer.h"

#include <algorithm>

#include "platform/forms/host.h"
#include "platform/forms/text_metrics.h"

namespace forms {

namespace {

// The result holds at least one line: an empty text gives one empty line, and "a\nb\n" gives a, b
// and an empty line. One carriage return at the end of a line is dropped.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string line =
            text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        if (nl == std::string::npos)
            break;
        start = nl + 1;
    }
    return lines;
}

} // namespace

Printer::Printer(Host& host) : host_(host) {}

const PrinterInfo& Printer::info() const
{
    // The host is asked once, at first need, and later calls use the kept answer.
    if (!infoRead_) {
        info_ = host_.printerInfo();
        infoRead_ = true;
    }
    return info_;
}

const std::string& Printer::deviceName() const
{
    return setup_.deviceName.empty() ? info().deviceName : setup_.deviceName;
}

void Printer::setSetup(const PrinterSetup& s)
{
    setup_ = s;
    if (setup_.copies < 1)
        setup_.copies = 1;
}

void Printer::setOrientation(Orientation o)
{
    // A job has one orientation, read at endDoc, so a change in mid-document applies to its
    // earlier pages too, whose recorded positions stay as they are.
    setup_.orientation = o;
}

void Printer::setCopies(int n)
{
    setup_.copies = n < 1 ? 1 : n;
}

double Printer::width() const
{
    const PrinterInfo& i = info();
    // The paper size is stored upright, so landscape swaps the sides: 11906 by 16838 twips becomes
    // 16838 wide.
    return setup_.orientation == Orientation::Landscape ? i.paperHeight : i.paperWidth;
}

double Printer::height() const
{
    const PrinterInfo& i = info();
    return setup_.orientation == Orientation::Landscape ? i.paperWidth : i.paperHeight;
}

double Printer::scaleWidth() const
{
    return fromTwips(width());
}

double Printer::scaleHeight() const
{
    return fromTwips(height());
}

std::vector<std::string> Printer::fonts() const
{
    return info().fonts;
}

double Printer::twipsPerPixelX() const
{
    return info().twipsPerPixel;
}

double Printer::twipsPerUnit() const
{
    switch (scaleMode_) {
    case ScaleMode::Twips:
        return 1;
    case ScaleMode::Points:
        return 20;
    case ScaleMode::Pixels:
        return info().twipsPerPixel;
    case ScaleMode::Inches:
        return 1440;
    case ScaleMode::Millimeters:
        // 1440 twips make an inch of 25.4 mm, so a millimetre is about 56.69 twips and a width of
        // 11906 twips reads as 210.
        return 1440 / 25.4;
    case ScaleMode::Centimeters:
        return 14400 / 25.4;
    }
    return 1;
}

double Printer::currentX() const
{
    return fromTwips(x_);
}

double Printer::currentY() const
{
    return fromTwips(y_);
}

void Printer::setCurrentX(double v)
{
    x_ = toTwips(v);
}

void Printer::setCurrentY(double v)
{
    y_ = toTwips(v);
}

void Printer::add(PrintOp op)
{
    if (pages_.empty())
        pages_.emplace_back();
    pages_.back().ops.push_back(std::move(op));
    drawn_ = true;
}

void Printer::drawText(const std::string& text, bool newline)
{
    auto lines = splitLines(text);
    double lineHeight = lineHeightPoints(font_) * 20;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].empty())
            add(TextOp{x_, y_, lines[i], font_, foreColor_});
        bool last = i + 1 == lines.size();
        if (!last || newline) {
            // A break returns to the left edge, not to the starting x: "A\nB" printed inline at x
            // 500 puts A at 500 and B at 0, and leaves x after B.
            x_ = 0;
            y_ += lineHeight;
        } else {
            x_ += textWidthPoints(font_, lines[i]) * 20;
        }
    }
    if (text.empty() && !pages_.empty())
        drawn_ = true;
}

void Printer::print(const std::string& text)
{
    drawText(text, true);
}

void Printer::printInline(const std::string& text)
{
    drawText(text, false);
}

double Printer::textWidth(const std::string& text) const
{
    double widest = 0;
    for (const std::string& line : splitLines(text))
        widest = std::max(widest, textWidthPoints(font_, line) * 20);
    return fromTwips(widest);
}

double Printer::textHeight(const std::string& text) const
{
    double lines = static_cast<double>(splitLines(text).size());
    return fromTwips(lines * lineHeightPoints(font_) * 20);
}

void Printer::line(double x1, double y1, double x2, double y2, Color color)
{
    // The pen width is set in device pixels but stored in twips: 2 pixels at 2.4 twips give 4.8.
    add(LineOp{toTwips(x1), toTwips(y1), toTwips(x2), toTwips(y2), color,
               drawWidth_ * twipsPerPixelX()});
    x_ = toTwips(x2);
    y_ = toTwips(y2);
}

void Printer::box(double x1, double y1, double x2, double y2, Color color)
{
    add(BoxOp{toTwips(x1), toTwips(y1), toTwips(x2), toTwips(y2), color,
              drawWidth_ * twipsPerPixelX(), fillStyle_ == 0, fillColor_});
    x_ = toTwips(x2);
    y_ = toTwips(y2);
}

void Printer::filledBox(double x1, double y1, double x2, double y2, Color color)
{
    add(BoxOp{toTwips(x1), toTwips(y1), toTwips(x2), toTwips(y2), color,
              drawWidth_ * twipsPerPixelX(), true, color});
    x_ = toTwips(x2);
    y_ = toTwips(y2);
}

void Printer::fillArea(double x1, double y1, double x2, double y2, Color color)
{
    add(BoxOp{toTwips(x1), toTwips(y1), toTwips(x2), toTwips(y2), color, 0, true, color});
    x_ = toTwips(x2);
    y_ = toTwips(y2);
}

void Printer::paintPicture(const Picture& p, double x, double y, double width, double height,
                           std::optional<Color> transparent)
{
    if (p.empty())
        return;
    add(PictureOp{toTwips(x), toTwips(y), toTwips(width), toTwips(height), p, transparent});
}

void Printer::newPage()
{
    // On an empty document the page being ended is created first, so that it counts as a blank
    // page 1.
    if (pages_.empty())
        pages_.emplace_back();
    pages_.emplace_back();
    drawn_ = true;
    x_ = 0;
    y_ = 0;
}

bool Printer::endDoc()
{
    bool printed = true;
    // A new page right before the end of the document adds no blank page.
    if (pages_.size() > 1 && pages_.back().ops.empty())
        pages_.pop_back();
    // After newPage alone one empty page is left; nothing is sent and the result is true.
    if (drawn_ && !(pages_.size() == 1 && pages_.front().ops.empty())) {
        PrintJob job;
        job.setup = setup_;
        job.setup.deviceName = deviceName();
        job.pageWidth = width();
        job.pageHeight = height();
        job.pages = std::move(pages_);
        printed = host_.printJob(job, refusal_);
    }
    // The document is dropped even when the host refuses it, so a retry has to draw it again.
    killDoc();
    return printed;
}

void Printer::killDoc()
{
    pages_.clear();
    drawn_ = false;
    x_ = 0;
    y_ = 0;
}

} // namespace forms
