#pragma once
// Conversion between the twips of the form model and the pixels of a screen.

#include <QRect>

#include <cmath>

namespace qthost {

// Twips to pixels at a screen's logical resolution: 1440 twips to the inch, so 15 twips to
// the pixel at 96 dpi, the resolution the forms were laid out on.
class TwipsScale
{
public:
    explicit TwipsScale(double dotsPerInch = 96) : dpi(dotsPerInch > 0 ? dotsPerInch : 96) {}

    int toPixels(int twips) const { return static_cast<int>(std::lround(twips * dpi / 1440.0)); }
    int toTwips(int pixels) const { return static_cast<int>(std::lround(pixels * 1440.0 / dpi)); }
    QRect toPixels(int left, int top, int width, int height) const
    {
        // Edges are rounded, not sizes, so that controls laid side by side in twips stay
        // side by side in pixels.
        const int x = toPixels(left);
        const int y = toPixels(top);
        return QRect(x, y, toPixels(left + width) - x, toPixels(top + height) - y);
    }
    double dotsPerInch() const { return dpi; }

private:
    double dpi;
};

} // namespace qthost
