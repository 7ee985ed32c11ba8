#pragma once
// The lines of an export file: the exported fields of one record joined in one of the three
// layouts (comma-separated, fixed width, custom), and the text of a stored number.
//
// A field of width 9 is a number: unquoted in the comma layout, right-aligned with zeros in
// the fixed layouts; every other width is a text, quoted in the comma layout (a quote inside
// it doubled, so that a reader of the file sees the whole value), left-aligned with blanks and
// cut at its width in the fixed layouts. A number wider than its width has no place in a fixed
// line: the line is refused and the field named, never written with its first digits lost.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace ambkexp {

// The width that marks a numeric field.
inline constexpr int larghezzaNumero = 9;

// The layouts of `tipofile`, by the index of their option button.
enum class TipoFile : int {
    Virgola = 0,        // "Campi separati dal simbolo virgola ..."
    Fissa = 1,          // "Campi separati da spazi con lunghezza fissa ..."
    Personalizzato = 2, // "Formato personalizzato"
};

struct Formato
{
    TipoFile tipo = TipoFile::Virgola;
    // `opz` "Campi a lunghezza fissa": the custom layout fills the fields to their widths.
    bool lunghezzaFissa = false;
    // `Text2(1)` to `Text2(5)` as typed: before and after a text, before and after a number,
    // the separator.
    std::array<std::string, 5> caratteri{" ", " ", " ", " ", " "};
};

// One exported field of a record: its value as the reader gives it (a view on the reader's
// text, which outlives the line made of it) and its width.
struct Campo
{
    std::string_view valore;
    int larghezza = 0;
};

// The text of a stored number: a point before the decimals, "-" before a negative value and
// nothing before others, no zero before the point below 1, 15 significant digits, exponent
// form from 10^15 on: ".5", "-2", "1234.25", "0", "1E+15".
std::string testonumero(double value);

// The line of `campi` in `formato`, without its line end. When a number is wider than its
// width in a fixed layout the line is not made: the result is false and `troppoLargo` holds
// the field's position in `campi`.
bool rigaEsportazione(const Formato& formato, const std::vector<Campo>& campi, std::string& riga,
                      int& troppoLargo);

} // namespace ambkexp
