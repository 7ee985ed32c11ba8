#pragma once
// Number reading, number-to-text conversion and the integer conversions of the language
// runtime the programs were written for.
//
// Three families of text forms exist and the stored files depend on each of them:
// - the locale-free forms: `val` reads the leading number of a text with a decimal point,
//   `str` writes a number with a decimal point and a leading blank when not negative;
// - the regional forms, which always behave as under Italian regional settings whatever the
//   process locale: `cstr` writes a decimal comma, `cdbl` reads a decimal comma and
//   thousands points;
// - the print-statement form (print_format.h), built on `numberText` below.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vb {

// The leading number of a text: blanks (space, tab, line feed) are skipped anywhere, then an
// optional sign, digits with an optional decimal point and an optional exponent ("E" or "D",
// optional sign, digits); reading stops at the first other character, a comma included.
// "&h" or "&H" introduces a hexadecimal number, "&o", "&O" or "&" followed by a digit an
// octal one. No digits give 0. Never fails: "1,50" gives 1, " 12 34" gives 1234,
// "  -3e2x" gives -300, "&hFFFFFF" gives 16777215, "" and "abc" give 0. A value too large for
// a Double gives plus or minus infinity.
double val(std::string_view text);

// The value of a hexadecimal digit ("0"-"9", "a"-"f", "A"-"F"), or -1 for any other character.
int hexDigit(char c);

// Significant digits of the two floating-point types as the runtime writes them.
enum class Precision { Single = 7, Double = 15 };

// The shortest decimal text of `value` rounded to the significant digits of `precision`,
// without trailing zeros and without any blank: "-" for negatives, `decimalSeparator`
// between whole and fraction, and "0" before the separator of a value below 1 only when
// `leadingZero` is set (".5" or "0.5"). Values of 10^15 (10^7 for Single) and above, and
// below 10^-4, are written in exponent form with at least two exponent digits ("1E+15",
// "1.5E-07"). Zero gives "0".
std::string numberText(double value, Precision precision, char decimalSeparator, bool leadingZero);

// The locale-free text of a Double: a blank (or "-" for negatives) in front, a decimal
// point, no thousands separator, no "0" before the point of a value below 1, up to 15
// significant digits: " 1234.5", " .5", "-.5", " 1E+15".
std::string str(double value);

// The same for a Single, to 7 significant digits.
std::string strSingle(float value);

// The regional text of a number under Italian settings: no blank in front, a decimal comma,
// no thousands separator, "0" before the comma of a value below 1: "1234,5", "0,5", "-0,5".
std::string cstr(double value);
std::string cstrSingle(float value);

// Reads a number typed under Italian regional settings: blanks around it allowed, an
// optional sign, digits with thousands points (ignored wherever they stand before the
// comma), an optional decimal comma with digits, an optional exponent; "&h" hexadecimal as
// for `val`. The whole text must be a number: empty text, "abc", "12abc" and a point after
// the comma give no value (the original raised a type-mismatch error).
std::optional<double> cdbl(std::string_view text);

// `cdbl` rounded to a Single; no value when the text is no number or lies outside the Single
// range.
std::optional<float> csng(std::string_view text);

// A Double rounded to the nearest Single (the arithmetic the programs keep in 32 bits, such as
// the document serials of the counters file). Values beyond the Single range give infinity.
float csng(double value);

// Rounding to a whole number with halves going to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2), then a range check: no value on overflow (32767.5 is 32768 and does not fit a
// 16-bit integer; -32768.5 rounds to -32768 and does fit) or for a NaN.
std::optional<std::int16_t> cint(double value);
std::optional<std::int32_t> clng(double value);
std::optional<std::uint8_t> cbyte(double value);

// The same conversions of a text read as `cdbl` reads it.
std::optional<std::int16_t> cint(std::string_view text);
std::optional<std::int32_t> clng(std::string_view text);

// The largest whole number not above `value` (Int: -2.3 gives -3).
double intFloor(double value);

// `value` with its fraction dropped, towards zero (Fix: -2.3 gives -2).
double fix(double value);

// `value` rounded to `decimals` places (0 to 15) with halves to even, judged on the value's
// 15-digit decimal form so that 2.675 counts as an exact half: 2.5 -> 2, 2.675 (2 places)
// -> 2.68, 2.665 -> 2.66.
double roundHalfEven(double value, int decimals = 0);

// A whole number of thousandths in its shortest decimal form with a point, without the
// decimal expansion of a double: 14173 gives "14.173", 42520 "42.52", -500 "-0.5", 0 "0".
std::string thousandthsText(long long thousandths);
// thousandthsText appended to `out`, for a writer that builds its lines in one string.
void appendThousandthsText(std::string& out, long long thousandths);

// Upper-case hexadecimal and octal digits of a whole number, without prefix or leading zeros:
// 255 gives "FF". A negative value within the 32-bit range gives its 32-bit two's
// complement (-1 gives "FFFFFFFF"), as the original did for Long values.
std::string hex(long long value);
std::string oct(long long value);

} // namespace vb
