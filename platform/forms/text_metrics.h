#pragma once
// Text measurement with the base-font metrics: Arial (and Helvetica, Verdana and every name
// not known otherwise), Times New Roman and Courier New families, by the widths of the
// Windows-1252 characters. A character outside Windows-1252 measures as "?".

#include <string_view>

#include "platform/forms/types.h"

namespace forms {

// Width of one line of UTF-8 text in points.
double textWidthPoints(const Font& font, std::string_view utf8);
// Height of a line of the font in points (ascent plus descent plus leading).
double lineHeightPoints(const Font& font);

// Whether a caption fits a box of `width` x `height` twips: each of its lines (CR, LF or both
// end one) on one line, or wrapped at blanks when `wrap`, a word wider than the box cutting
// it. Sizes are compared in whole pixels of a screen of 96 dots per inch, as a screen shows
// them.
bool captionFits(const Font& font, std::string_view caption, int width, int height, bool wrap);

// The largest size, from the font's own down to `smallest` in steps of a quarter point, at
// which the caption fits the box wrapped at blanks; `smallest` when none does. The flat face
// of a picture button without its picture shows its caption at this size.
double fittingFontSize(const Font& font, std::string_view caption, int width, int height,
                       double smallest);

} // namespace forms
