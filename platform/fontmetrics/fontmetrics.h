#pragma once
// Metrics of the five built-in font families of the PDF writer: character widths, line
// height and descent in thousandths of the font size, measured without reading a font file.
// Widths are indexed by the Windows-1252 code of a character.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace fontmetrics {

enum class Family { Arial, CourierNew, TimesNewRoman, Symbol, ZapfDingbats };

// The family a requested font name selects: blanks removed and upper-cased, "TIMES" or
// "TIMESNEWROMAN", "COURIER" or "COURIERNEW", "HELVETICA" or "ARIAL", "SYMBOL",
// "ZAPFDINGBATS"; any other name gives Arial.
Family familyFromName(std::string_view name);

// The 256 widths of a family in a style (only the two low bits count: 0 regular, 1 bold,
// 2 italic, 3 bold italic; Symbol and ZapfDingbats have one table for every style).
const std::array<int16_t, 256>& widths(Family family, int style);

// Line height (positive) and descent (negative) in thousandths of the font size; the same
// for every style of a family.
int lineHeight(Family family);
int descent(Family family);

// The PDF base-font name: family name with ",Bold", ",Italic" or ",BoldItalic" for the styles
// 1, 2, 3; Symbol and ZapfDingbats take no suffix.
std::string baseFontName(Family family, int style);

// Width in points of a run of Windows-1252 bytes set at the given size.
double textWidthPoints(Family family, int style, std::string_view cp1252Bytes, double sizePoints);

} // namespace fontmetrics
