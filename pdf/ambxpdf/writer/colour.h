#pragma once
// Colour texts of the PDF writer and the number form of its content streams.
//
// Usage:
//     pdf::ParsedColour c = pdf::parseColour("Grad1;navy");   // c.colour "GRAD1", c.second "#000080"
//     std::string ops;
//     if (pdf::isHexColour(c.colour) && pdf::hexColourOperands(c.colour, ops))
//         line = ops + " rg";                                    // "0 0 0.502 rg"
//     else if (!c.colour.empty())
//         ...                                                    // a pattern name
//
// A colour text is a colour name ("Navy"), "#RRGGBB", "%" and a percentage of black,
// "@R;G;B" (0-255) or "@C;M;Y;K" (percentages; "," accepted as decimal comma), or the name
// of a pattern, optionally followed by ";" and the colour an uncoloured pattern is
// painted in.

#include <string>
#include <string_view>

namespace pdf {

struct ParsedColour {
    std::string colour;   // "#RRGGBB", an upper-cased pattern name, or empty when unreadable
    std::string second;   // the normalised colour behind ";" of a pattern name, or empty
};

// Normalises a colour text (names compared upper-cased and trimmed).
ParsedColour parseColour(std::string_view text);

// True when `text` starts with "#" (a colour rather than a pattern name or nothing).
inline bool isHexColour(std::string_view text) { return !text.empty() && text.front() == '#'; }

// The three operands of a colour operator for a "#RRGGBB" text: the up to six characters
// behind "#" read as one hexadecimal number, each component / 255 in the number form.
// False (out untouched) when there is no hexadecimal digit or a character is not one.
bool hexColourOperands(std::string_view hex, std::string& out);

// One 0-255 component as an operand: value / 255 in the number form.
std::string colourByte(int value);

// A number in the form every number of the content streams takes: rounded to three
// decimals (halves away from zero, in single precision), at most seven significant
// digits, no trailing zeros, "." as separator, "0" for zero.
std::string contentNumber(double value);

// The leading decimal number of a text ("." separator, optional sign and exponent,
// leading blanks skipped); 0 when it has none. Text behind the number is ignored.
double leadingNumber(std::string_view text);

}  // namespace pdf
