#pragma once
// The listing style file `ambrelo.tbl` of the program folder: margins, grid kind, row spacing
// and text styles of every program's listings, 53 lines. The printing module reads it at each
// program's start; the margins window reads and rewrites it. Each keeps its own defaults.
//
//   lines 1 to 4   left, right, top and bottom edge in thousandths of the page (" 30 ")
//   line 5         grid kind 0 none, 1 as far as the rows, 2 to the bottom edge
//   lines 6 to 53  entries 0 to 7 of six lines each: line 6 + 6 e + v is value v of entry e
//                  (entry 0 value 0 the spacing step; entries 1 to 5 the styles: spare, font,
//                  size, bold, italic, colour; entry 6 value 5 the line-spacing colour;
//                  entry 7 layout, separation line, coloured cells, first and second row colour)

#include <optional>
#include <string>
#include <string_view>

namespace amb::printing {

inline constexpr const char* listingStyleFile = "ambrelo.tbl";
inline constexpr int listingStyleLines = 53;

// The number at the start of a line: blanks skipped, then a sign, digits and one point, or
// "&h" and hexadecimal digits. None when the line does not begin with a number.
std::optional<double> listingNumber(std::string_view line);

// A margin or grid-kind line: the whole number with a blank (or its minus sign) before it and
// one blank after it: " 30 ", "-1 ".
std::string listingWholeLine(int value);

} // namespace amb::printing
