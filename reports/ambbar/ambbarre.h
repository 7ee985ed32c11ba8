#pragma once
// The barcode symbols of the labels, EAN-13 and EAN-8: a code turned into its module pattern,
// the pattern drawn on the printer as bars of exact module widths with the human-readable
// digits under them.
//
//     const std::string pattern = codificabarre("EAN13", "4006381333931");
//     disegnabarre(printer, pattern, "4006381333931", "EAN13", 12, 0.39, 1);   // millimetres
//
// A module pattern holds one character a run of one colour: "1" to "4" a bar of 1 to 4
// modules, "5" of 4.5; "A" to "D" a space of 1 to 4 modules, "E" of 4.5. codificabarre writes
// every module singly, so its patterns hold only "1" and "A": 95 for EAN-13, 67 for EAN-8.

#include "platform/forms/printer.h"

#include <string>

namespace ambbar {

// The module pattern of `text` as `kind` ("EAN13" or "EAN8"; any other kind gives ""): the
// start guard, the left digits (EAN-13 positions 2 to 7 in the sets its first digit chooses,
// EAN-8 positions 1 to 4 in set A), the centre guard, the right digits in set C, the end
// guard. The last digit is encoded as it is, never corrected; characters past the kind's
// length are ignored; a position that holds no digit, or lies past the end of the text, adds
// nothing, and a first character that is no digit takes the sets of 0.
std::string codificabarre(const std::string& kind, const std::string& text);

// Draws `pattern` with its top left corner at the printer's current position, in its scale
// unit: each run of bars one filled area exactly as wide as its modules (`modulo` a module)
// and `altezza` high; a character outside the pattern's alphabet ends the bars. With options
// bit 0 the lower ends of the data bars are covered by two white zones half the text's height
// above and below the bars' foot, and the digits of `text` are printed in them in the
// printer's font and colour (EAN-13's first digit left of the start guard). The position is
// not restored.
void disegnabarre(forms::Printer& printer, const std::string& pattern, const std::string& text,
                  const std::string& kind, double altezza, double modulo, int options);

// `text` with `cerca` replaced by `sostituto`: options bit 0 every occurrence (a replacement is
// never searched again), else the first; bit 1 exact comparison, else regardless of case. An
// empty `cerca` leaves the text as it is.
std::string sostituisci(const std::string& text, const std::string& cerca,
                        const std::string& sostituto, int options);

// The symbol's scale for the font size of its field: 1 + (size - 12) / 10.
inline double fattoreSimbolo(double fontSize)
{
    return 1 + (fontSize - 12) / 10;
}
// A module and the bars' height at scale 1, in millimetres.
inline constexpr double moduloBase = 0.39;
inline constexpr double altezzaBase = 12;

// The symbol of an article's barcode at the printer's current position, the printer in
// millimetres and in the field's font: the stored barcode cleaned of control characters and
// trimmed, drawn as EAN-13 (13 characters) or EAN-8 (8) when it is a whole code with its right
// check digit. False, with nothing drawn, for any other code: a symbol that no reader could
// read is never printed. An empty barcode draws nothing and is not false.
bool simbolo(forms::Printer& printer, const std::string& barcode);

} // namespace ambbar
