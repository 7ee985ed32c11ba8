#pragma once
// TrueType font files for the PDF writer: the metrics of a font descriptor and the widths
// of the 256 WinAnsi codes.
//
// Usage:
//     pdf::TrueTypeFont font;
//     std::string error;
//     bool clean = pdf::readTrueType(fileBytes, font, error);
//     // !clean: record `error`; the values that could be read are filled all the same.
//     // Font dictionary:  /Subtype /TrueType /BaseFont /<font.baseFont> /FirstChar 0
//     //                   /LastChar 255 /Widths [font.widths...]
//     // Font descriptor:  /FontName /<font.baseFont> + " " + font.descriptorText()
//     // Embedding:        the whole file as the /FontFile2 stream, /Length1 fileBytes.size()
//
// Every read is bounded: a damaged or hostile file gives zeros where it cannot be read and
// never reads outside the bytes.

#include <array>
#include <string>
#include <string_view>

namespace pdf {

struct TrueTypeFont {
    std::string fontName;        // full name from the name table, blanks left out
    std::string baseFont;        // fontName plus ",Bold", ",Italic" or ",BoldItalic"
    int unitsPerEm = 0;
    int ascent = 0;              // thousandths of the font size
    int descent = 0;             // negative below the baseline
    int capHeight = 0;
    int xHeight = 0;
    int avgWidth = 0;
    int maxWidth = 0;
    int missingWidth = 0;
    int weight = 0;              // OS/2 weight class (400 regular, 700 bold)
    int stemV = 0;
    int flags = 0;
    double italicAngle = 0;
    bool symbolic = false;
    bool fixedPitch = false;
    std::array<int, 4> bbox{};   // xMin, yMin, xMax, yMax
    std::array<int, 256> widths{};   // widths of the WinAnsi codes 0-255

    int lineHeight() const { return ascent - descent; }
    // The descriptor entries after /FontName: "/Flags 32 /FontBBox [...] ... /AvgWidth n".
    std::string descriptorText() const;
};

// Reads a TrueType file. False when some part could not be read (error tells the last such
// part) or the file is no TrueType font at all; the values read are in `font` either way.
bool readTrueType(std::string_view bytes, TrueTypeFont& font, std::string& error);

// A resource name that is a valid PDF name, made from a font alias or file path: letters,
// digits, "-", "_" and "." kept, everything else (blanks, "/", "\", ":") left out; a name
// with nothing left becomes "F" followed by a digest of the text.
std::string cleanFontAlias(std::string_view aliasOrPath);

}  // namespace pdf
