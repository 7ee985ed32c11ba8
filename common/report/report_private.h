#pragma once
// Helpers shared by the row and frame routines of the report.

#include "common/printing/number_format.h"
#include "common/printing/settings.h"
#include "common/report/report.h"
#include "platform/forms/types.h"
#include "platform/vb/strings.h"

#include <cmath>
#include <string>
#include <string_view>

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

} // namespace amb::report::detail

namespace amb::report {

template <class Measure>
void Report::prepareCell(int k, double width, const Measure& measure)
{
    printing::RecTabStampa* e = entry(k);
    if (!e)
        return;
    std::string& testo = e->testo;
    const bool preformatted = testo.find('(') != std::string::npos || testo.starts_with("---") ||
                              testo.starts_with("===");
    if (!preformatted && e->formato > 0) {
        const double value = printing::valnum(testo);
        testo = value == 0 ? std::string() : formatoCella(e->formato, value);
        // An amount cut to its column would print another figure: one that does not fit is
        // shown as a run of "#" as wide as the column holds, which tells the column is too
        // narrow.
        const std::string_view cifra = vb::trimView(testo);
        if (measure(cifra) > width) {
            const std::size_t digits = cifra.size();
            testo.clear();
            while (testo.size() < digits) {
                testo.push_back('#');
                if (measure(std::string_view(testo)) > width) {
                    testo.pop_back();
                    break;
                }
            }
            return;
        }
    }
    // Cut from the end, one character at a time, until the text without its surrounding
    // blanks fits; a text that fits at once keeps its blanks.
    while (measure(vb::trimView(testo)) > width) {
        std::string stripped = vb::trim(testo);
        long length = vb::len(stripped);
        testo = vb::left(stripped, length - 1);
        if (length <= 1)
            break;
    }
}

} // namespace amb::report
