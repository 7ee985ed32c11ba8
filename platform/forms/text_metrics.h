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

} // namespace forms
