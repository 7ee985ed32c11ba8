/*
 * Turns row and column numbers into printer positions and draws text, heading bars with frames,
 * and check boxes there. The routines that write text set the font first and then place the text
 * through printAt, so they leave the printer's font and position changed. Shapes are painted in
 * order, later ones covering earlier ones.
 */
#include "assistance/ambfass/print_routines.h"

#include <cmath>

namespace ambfass {

namespace {

void arial(forms::Printer& p, bool bold, double size)
{
    p.setFontName("arial");
    p.setFontBold(bold);
    p.setFontSize(size);
}

void printAt(forms::Printer& p, const std::string& txt, double x, double y)
{
    p.setCurrentX(x);
    p.setCurrentY(y);
    p.print(txt);
}

} // namespace

void lprint(forms::Printer& p, const PrintArea& a, const std::string& txt, double xx, double yy,
            double hg)
{
    // 112 prints bold at 12 points, while 100 itself is still regular.
    if (hg > 100) {
        arial(p, true, hg - 100);
        printAt(p, txt, xx * 100, yy * 200);
    } else if (hg > 0) {
        arial(p, false, hg);
        printAt(p, txt, xx * 100, yy * 200);
    } else {
        // The font comes before textWidth, which measures in the current one.
        arial(p, true, 11);
        printAt(p, txt, std::floor((a.width - p.textWidth(txt)) / 2), yy * 200);
    }
}

void xprint(forms::Printer& p, const PrintArea& a, const std::string& txt, double yy, double al)
{
    const double y = yy * 200;
    arial(p, true, 10);
    p.filledBox(a.left + 200, y, a.width / 2 + 200, y + 300, printGrey);
    p.filledBox(a.left + 200, y, a.left + 500, y + 300, forms::colorBlack);
    p.box(a.left + 200, y + 300, a.width / 2 + 200, (yy + al) * 200 + 300, printGrey);
    printAt(p, txt, a.left + 700, y + 50);
}

void kprint(forms::Printer& p, const PrintArea& a, const std::string& txt, double yy, double al)
{
    const double y = yy * 200;
    arial(p, true, 14);
    p.filledBox(a.left + 200, y - 10, a.width, y + 350, printGrey);
    p.filledBox(a.left + 200, y - 10, a.left + 560, y + 350, forms::colorBlack);
    // With yy 2 and al 6 the frame runs from 750 to 1950.
    p.box(a.left + 200, y + 350, a.width, (yy + al) * 200 + 350, printGrey);
    printAt(p, txt, a.left + 800, y);
}

void bprint(forms::Printer& p, const PrintArea& a, double al, double yy)
{
    const double x = a.left + al * 100;
    const double y = yy * 200;
    // The white square covers most of the black one, leaving a strip 20 wide at the top and right.
    p.filledBox(x + 20, y - 20, x + 170, y + 130, forms::colorBlack);
    p.filledBox(x, y, x + 150, y + 150, forms::colorWhite);
    p.box(x, y, x + 150, y + 150, forms::colorBlack);
}

} // namespace ambfass
