#include "platform/forms/text_metrics.h"

#include "platform/fontmetrics/fontmetrics.h"
#include "platform/vb/codepage.h"

namespace forms {

namespace {

int styleOf(const Font& font)
{
    return (font.bold ? 1 : 0) | (font.italic ? 2 : 0);
}

} // namespace

double textWidthPoints(const Font& font, std::string_view utf8)
{
    auto family = fontmetrics::familyFromName(font.name);
    return fontmetrics::textWidthPoints(family, styleOf(font), vb::toCp1252(utf8), font.size);
}

double lineHeightPoints(const Font& font)
{
    auto family = fontmetrics::familyFromName(font.name);
    return fontmetrics::lineHeight(family) * font.size / 1000.0;
}

} // namespace forms
