#pragma once
// Printing a form grid on the printer, as plain-paper documents get it under their data.

#include "common/layouts/grid_file.h"
#include "platform/forms/printer.h"
#include "platform/vb/installation.h"

namespace amb::layouts {

// Twips in a millimetre where pictures are placed on the page.
inline constexpr double twipsPerMillimetre = 56.6868;
// Light grey: the pixels of a grid picture in this colour stay blank.
inline constexpr forms::Color pictureTransparent = 0xC0C0C0;

// Prints items 1 to the count of `griglia` on the printer's current page: first the pictures,
// then the filled rectangles, then outlines, lines and texts in item order. Coordinates are
// first kept on the page (x1, y1 not below 0; x2 not above 210, y2 not above 297; the grid
// changes). Leaves the printer in millimetres. The pictures are read only from the installation
// (forms::readPictureFile): one that cannot be read is left off the page.
void stampagriglia(forms::Printer& printer, Grid& griglia, const vb::Installation& install);

// Prints the picture file, a path of the programs mapped onto `install`, with its top-left
// corner at x, y millimetres, at its own pixel size (15 twips a pixel), light grey left blank.
// Nothing when x or y is not above 0, the path is blank or the file cannot be read as a picture
// from the installation. Leaves the printer in twips.
void stampabitmap(forms::Printer& printer, double x, double y, const std::string& path,
                  const vb::Installation& install);

} // namespace amb::layouts
