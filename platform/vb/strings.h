#pragma once
// The string functions the programs' algorithms are written with. Texts are UTF-8 in memory,
// but every length and position here counts characters (code points), as the programs count
// one character a byte in their Windows-1252 files. Positions are 1-based like the original
// runtime; out-of-range arguments are clamped instead of raising errors.

#include <string>
#include <string_view>

namespace vb {

// Number of characters.
long len(std::string_view s);

// The first `n` characters (all of them when `n` is larger; empty when `n` <= 0).
std::string left(std::string_view s, long n);

// The last `n` characters (all of them when `n` is larger; empty when `n` <= 0).
std::string right(std::string_view s, long n);

// `length` characters from the 1-based position `start` (to the end when `length` < 0 or
// reaches past it); empty when `start` lies past the end. A `start` below 1 counts as 1.
std::string mid(std::string_view s, long start, long length = -1);

// Blanks (the space character only, as the original runtime trims) removed at both ends, at
// the start, at the end.
std::string trim(std::string_view s);
// trim as a view into `s`, for readers that convert or copy only what they keep.
std::string_view trimView(std::string_view s);
std::string ltrim(std::string_view s);
std::string rtrim(std::string_view s);

// Upper and lower case over every letter of Windows-1252: ASCII, the accented letters
// (à -> À, é -> É, ù -> Ù ...), š/Š, ž/Ž, œ/Œ and ÿ/Ÿ. ß, µ and characters outside Windows-1252
// stay as they are.
std::string ucase(std::string_view s);
std::string lcase(std::string_view s);
// One character (a code point) as ucase turns it.
char32_t upperOf(char32_t c);

// Left-aligned in a field of `width` characters: cut to `width` or padded with blanks on the
// right. This is how a fixed-length text field takes a value.
std::string padRight(std::string_view s, long width);

// Right-aligned in a field of `width` characters: padded with blanks on the left; a longer
// text keeps its first `width` characters, as the original right-aligning assignment did.
std::string padLeft(std::string_view s, long width);

// The last `width` characters of `text` after `width` zeros: the form of the codes of a fixed
// number of digits ("7" at width 3 gives "007", "1234" gives "234").
std::string zeroPad(std::string_view text, long width);
std::string zeroPad(long long number, long width);

// `n` blanks.
std::string space(long n);

// `n` copies of the character `ch`.
std::string stringOf(long n, char32_t ch);

// 1-based character position of the first `needle` in `haystack` at or after `start`; 0 when
// absent or when `start` lies past the end. An empty needle is found at `start` (when
// `start` <= length). A `start` below 1 counts as 1.
long instr(std::string_view haystack, std::string_view needle, long start = 1);

// 1-based character position of the last `needle` in `haystack`; 0 when absent.
long instrRev(std::string_view haystack, std::string_view needle);

// Every occurrence of `find` replaced by `with`, scanning left to right without rescanning
// the replacement. An empty `find` leaves the text unchanged.
std::string replace(std::string_view s, std::string_view find, std::string_view with);

// The character of a Windows-1252 code (0 to 255) as UTF-8; empty text for other codes.
std::string chr(int code);

// The Windows-1252 code of the first character; 63 ("?") for a character Windows-1252 lacks;
// -1 for empty text.
int asc(std::string_view s);

} // namespace vb
