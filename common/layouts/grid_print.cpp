/*
 * Prints a form grid on the current page in three passes over its counted items: pictures, then
 * filled rectangles, then outlines, lines and texts in item order. The order lets a background go
 * down before what stands on it, wherever the items are in the grid. Pictures are placed in twips
 * and the rest in millimetres, so the scale mode is part of the sequence.
 */
#include "common/layouts/grid_print.h"

#include "platform/forms/picture_file.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <cmath>

namespace amb::layouts {

namespace {

forms::Color colourOf(double v)
{
    // A grid file may hold a colour with decimals: 254.6 gives 255.
    return static_cast<forms::Color>(std::llround(v));
}

} // namespace

void stampabitmap(forms::Printer& printer, double x, double y, const std::string& path,
                  const vb::Installation& install)
{
    printer.setScaleMode(forms::ScaleMode::Twips);
    const std::string file = vb::trim(path);
    // A picture at exactly 0 on either axis is left out too, and the printer stays in twips after
    // this return.
    if (x <= 0 || y <= 0 || file.empty())
        return;
    vb::Err err;
    const std::optional<forms::PictureRead> read =
        forms::readPictureFile(err, install, install.resolve(file));
    // The page goes out without it: the print description names it to the PDF program, which
    // says it.
    err.dismiss("a logo that cannot be read is left off the paper");
    if (!read)
        return;
    printer.setDrawWidth(1);
    // The size comes from the picture's own pixels; the grid's x2 and y2 play no part here.
    printer.paintPicture(read->picture, twipsPerMillimetre * x, twipsPerMillimetre * y,
                         read->size.width * forms::twipsPerPicturePixel,
                         read->size.height * forms::twipsPerPicturePixel, pictureTransparent);
}

void stampagriglia(forms::Printer& printer, Grid& griglia, const vb::Installation& install)
{
    const int count = std::clamp(griglia.count(), 0, gridItems);
    printer.setScaleMode(forms::ScaleMode::Twips);
    for (int i = 1; i <= count; ++i)
        if (griglia.kind(i) == GridItemKind::Picture)
            stampabitmap(printer, griglia.value(i, gridcol::x1), griglia.value(i, gridcol::y1),
                         griglia.text(i, gridtext::text), install);
    // Must follow the picture loop, as each stampabitmap call sets twips again.
    printer.setScaleMode(forms::ScaleMode::Millimeters);
    for (int i = 1; i <= count; ++i) {
        // Clips in the caller's grid, which keeps the changed values: x from -3 to 250 becomes 0
        // to 210. Pass a copy if the grid is still to be compared or saved.
        auto& v = griglia.grigliavalori[static_cast<size_t>(i)];
        v[gridcol::x1] = std::max(v[gridcol::x1], 0.0);
        v[gridcol::y1] = std::max(v[gridcol::y1], 0.0);
        v[gridcol::x2] = std::min(v[gridcol::x2], 210.0);
        v[gridcol::y2] = std::min(v[gridcol::y2], 297.0);
    }
    auto corners = [&](int i) {
        return std::array<double, 4>{griglia.value(i, gridcol::x1), griglia.value(i, gridcol::y1),
                                     griglia.value(i, gridcol::x2), griglia.value(i, gridcol::y2)};
    };
    for (int i = 1; i <= count; ++i)
        if (griglia.kind(i) == GridItemKind::Rectangle && griglia.value(i, gridcol::size) == 1) {
            const auto [x1, y1, x2, y2] = corners(i);
            printer.filledBox(x1, y1, x2, y2, colourOf(griglia.value(i, gridcol::colour)));
        }
    for (int i = 1; i <= count; ++i) {
        const auto [x1, y1, x2, y2] = corners(i);
        const forms::Color colour = colourOf(griglia.value(i, gridcol::colour));
        switch (griglia.kind(i)) {
        case GridItemKind::Rectangle:
            // Filled ones are already down; a size other than 0 or 1 prints no rectangle at all.
            if (griglia.value(i, gridcol::size) == 0)
                printer.box(x1, y1, x2, y2, colour);
            break;
        case GridItemKind::Line:
            printer.line(x1, y1, x2, y2, colour);
            break;
        case GridItemKind::Text:
            printer.setCurrentX(x1);
            printer.setCurrentY(y1);
            // A size of 0, as in a blank item, prints at 2 points.
            printer.setFontSize(std::max(griglia.value(i, gridcol::size), 2.0));
            printer.setFontName(griglia.text(i, gridtext::font));
            printer.setForeColor(colour);
            printer.setFontBold(griglia.value(i, gridcol::bold) != 0);
            printer.setFontItalic(griglia.value(i, gridcol::italic) != 0);
            printer.print(griglia.text(i, gridtext::text));
            break;
        default:
            break;
        }
    }
}

} // namespace amb::layouts
