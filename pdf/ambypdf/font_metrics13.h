#pragma once
// The metrics of the sixteen fonts the PDF 1.3 writer declares without embedding them: four
// families (1 Courier New, 2 Times New Roman, 3 Arial, 4 Symbol) in four styles (1 regular,
// 2 bold, 3 italic, 4 bold italic). The widths are those of the suite's base-font tables
// (platform/fontmetrics), which hold the same advance widths; the descriptor values are this
// writer's own.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ambypdf {

struct FontMetrics
{
    std::string Subtype;  // "TrueType"
    std::string BaseFont; // "Arial,Bold"
    int FirstChar = 32;
    int LastChar = 255;
    std::array<std::int32_t, 256> Widths{}; // by code; codes FirstChar to LastChar filled
    std::int32_t Flags = 0;
    std::string FontBBox; // the text of the array, "[-250 -212 1120 1000]"
    std::int32_t MissingWidth = 0;
    std::int32_t StemV = 0;
    std::int32_t StemH = 0;
    std::int32_t ItalicAngle = 0;
    std::int32_t CapHeight = 0;
    std::int32_t XHeight = 0;
    std::int32_t Ascent = 0;
    std::int32_t Descent = 0;
    std::int32_t Leading = 0;
    std::int32_t MaxWidth = 0;
    std::int32_t AvgWidth = 0;
};

// The record of a family and style, each 1 to 4; std::out_of_range for any other index.
const FontMetrics& fontMetrics(int family, int style);

// The family of a name already without blanks and in capitals: "COURIERNEW" 1,
// "TIMESNEWROMAN" 2, "ARIAL" 3, "SYMBOL" 4; any other name 1.
int familyCode(std::string_view name);

} // namespace ambypdf
