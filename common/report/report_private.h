#pragma once
// Helpers shared by the row and frame routines of the report.

#include "common/printing/settings.h"
#include "platform/forms/types.h"
#include "platform/vb/strings.h"

#include <cmath>

namespace amb::report::detail {

// A colour held as a floating-point number, as the printer takes it.
inline forms::Color toColor(double value)
{
    if (!(value >= 0) || value > 16777215)
        return forms::colorBlack;
    return static_cast<forms::Color>(std::llround(value));
}

// The font of a text style: its name without surrounding blanks, size, bold and italic.
inline forms::Font styleFont(const printing::RecTabStampa& style)
{
    forms::Font f;
    f.name = vb::trim(style.nomefont);
    f.size = style.dimfont;
    f.bold = style.grassetto != 0;
    f.italic = style.corsivo != 0;
    return f;
}

inline forms::Font makeFont(const std::string& name, double size, bool bold = false,
                            bool italic = false)
{
    forms::Font f;
    f.name = name;
    f.size = size;
    f.bold = bold;
    f.italic = italic;
    return f;
}

inline double integerPart(double v)
{
    return std::floor(v);
}

}  // namespace amb::report::detail
