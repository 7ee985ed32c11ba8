/*
 * Cuts, searches, pads and recases UTF-8 text by character, while the strings underneath are
 * indexed by byte. byteOffset turns a 1-based character position into a byte offset, and len turns
 * a stretch of bytes back into a character count. The two must step over text alike, or a position
 * found by instr would pick another character in mid. Trimming and replacing need no counts and
 * work on bytes directly. Nothing is kept between calls, so the functions can be called in any
 * order.
 */
#include "platform/vb/strings.h"

#include "platform/vb/ascii.h"
#include "platform/vb/codepage.h"

#include <cstdint>
#include <cstring>

namespace vb {
namespace {

// Byte offset of the 1-based character position `pos` (the size of `s` when past the end).
size_t byteOffset(std::string_view s, long pos)
{
    size_t offset = 0;
    long i = 1;
    // Keeps offset at the first byte of character i. For "città" and pos 6, four one-byte steps
    // and one two-byte step give 6, the size of the text.
    while (i < pos && offset < s.size()) {
        // Plain ASCII characters are one byte each: eight of them are stepped over at once.
        if (pos - i >= 8 && offset + 8 <= s.size()) {
            std::uint64_t word;
            std::memcpy(&word, s.data() + offset, 8);
            // No high bit set means eight one-byte characters. The test on pos - i above keeps
            // this step from passing the wanted position.
            if ((word & 0x8080808080808080ull) == 0) {
                offset += 8;
                i += 8;
                continue;
            }
        }
        if (static_cast<unsigned char>(s[offset]) < 0x80)
            ++offset;
        else
            nextCodePoint(s, offset);
        ++i;
    }
    return offset;
}

char32_t lowerOf(char32_t c)
{
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    // 0xD7 is the multiplication sign: it lies among the capitals but has no lower case.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    switch (c) {
    case 0x0160:
        return 0x0161;
    case 0x017D:
        return 0x017E;
    case 0x0152:
        return 0x0153;
    case 0x0178:
        return 0x00FF;
    default:
        return c;
    }
}

template <typename Map> std::string mapCase(std::string_view s, Map map)
{
    std::string out;
    out.reserve(s.size());
    size_t pos = 0;
    while (pos < s.size()) {
        const size_t start = pos;
        const char32_t c = nextCodePoint(s, pos);
        const char32_t m = map(c);
        if (m == c)
            out.append(s.substr(start, pos - start)); // keeps malformed bytes as they were
        else
            appendUtf8(out, m);
    }
    return out;
}

} // namespace

char32_t upperOf(char32_t c)
{
    if (c >= 'a' && c <= 'z')
        return c - 32;
    // 0xF7 is the division sign, not a letter. 0xFF stays out of the range because its capital is
    // not 32 below it but at 0x0178, handled in the switch.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 32;
    switch (c) {
    case 0x0161:
        return 0x0160; // š
    case 0x017E:
        return 0x017D; // ž
    case 0x0153:
        return 0x0152; // œ
    case 0x00FF:
        return 0x0178; // ÿ
    default:
        return c;
    }
}

long len(std::string_view s)
{
    long n = 0;
    size_t pos = 0;
    while (pos < s.size()) {
        // Plain ASCII characters are one byte each: eight of them are counted at once.
        if (pos + 8 <= s.size()) {
            std::uint64_t word;
            std::memcpy(&word, s.data() + pos, 8);
            if ((word & 0x8080808080808080ull) == 0) {
                pos += 8;
                n += 8;
                continue;
            }
        }
        nextCodePoint(s, pos);
        ++n;
    }
    return n;
}

std::string left(std::string_view s, long n)
{
    if (n <= 0)
        return {};
    return std::string(s.substr(0, byteOffset(s, n + 1)));
}

std::string right(std::string_view s, long n)
{
    if (n <= 0)
        return {};
    const long total = len(s);
    if (n >= total)
        return std::string(s);
    // For "città" and n = 2 the total is 5, so the cut starts at character 4, byte 3, and gives
    // "tà".
    return std::string(s.substr(byteOffset(s, total - n + 1)));
}

std::string mid(std::string_view s, long start, long length)
{
    if (start < 1)
        start = 1;
    const size_t from = byteOffset(s, start);
    if (from >= s.size() || length == 0)
        return {};
    const std::string_view rest = s.substr(from);
    if (length < 0)
        return std::string(rest);
    // Positions restart at 1 in rest, so the character after the last one wanted is length + 1,
    // whatever start was.
    return std::string(rest.substr(0, byteOffset(rest, length + 1)));
}

std::string ltrim(std::string_view s)
{
    const size_t first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(s.substr(first));
}

std::string rtrim(std::string_view s)
{
    const size_t last = s.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(s.substr(0, last + 1));
}

std::string_view trimView(std::string_view s)
{
    // Plain loops, eight blanks at a time first: the blanks of a stored text are many, and a
    // search for a set is slow.
    constexpr std::uint64_t blanks = 0x2020202020202020ull;
    // The caller must make sure that eight bytes follow `at`. The copy allows any alignment, and
    // byte order does not matter because the eight bytes compared are equal.
    const auto blankWord = [&s](size_t at) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + at, 8);
        return word == blanks;
    };
    size_t first = 0;
    while (first + 8 <= s.size() && blankWord(first))
        first += 8;
    while (first < s.size() && s[first] == ' ')
        ++first;
    // An all-blank or empty text must leave here: the last loop below has no bounds check and
    // relies on a non-blank to stop it. The view returned is a default one, not a position inside
    // `s`.
    if (first == s.size())
        return {};
    // s[first] is not a blank: neither loop passes it.
    size_t end = s.size();
    while (end >= first + 8 && blankWord(end - 8))
        end -= 8;
    while (s[end - 1] == ' ')
        --end;
    return s.substr(first, end - first);
}

std::string trim(std::string_view s)
{
    return std::string(trimView(s));
}

std::string ucase(std::string_view s)
{
    // Plain ASCII, as codes and keys are, changes only in its letters a .. z: done by bytes.
    if (isAscii(s)) {
        std::string out(s);
        for (char& c : out)
            c = upperAscii(c);
        return out;
    }
    return mapCase(s, upperOf);
}

std::string lcase(std::string_view s)
{
    return mapCase(s, lowerOf);
}

std::string padRight(std::string_view s, long width)
{
    if (width <= 0)
        return {};
    const long n = len(s);
    // A text of the width already (a stored field read back) is itself: not counted again.
    if (n == width)
        return std::string(s);
    if (n > width)
        return left(s, width);
    std::string out(s);
    // The blanks make up missing characters, not bytes: "città" at width 8 gets three and takes
    // nine bytes.
    out.append(static_cast<size_t>(width - n), ' ');
    return out;
}

std::string padLeft(std::string_view s, long width)
{
    if (width <= 0)
        return {};
    const long n = len(s);
    if (n >= width)
        return left(s, width);
    std::string out(static_cast<size_t>(width - n), ' ');
    out.append(s);
    return out;
}

std::string zeroPad(std::string_view text, long width)
{
    if (width <= 0)
        return {};
    // With `width` zeros in front, right always finds enough characters, even for an empty text,
    // which gives all zeros.
    std::string padded(static_cast<size_t>(width), '0');
    padded.append(text);
    return right(padded, width);
}

std::string zeroPad(long long number, long width)
{
    // to_string gives a std::string, which selects the text overload, so this does not call
    // itself.
    return zeroPad(std::to_string(number), width);
}

std::string space(long n)
{
    return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string();
}

std::string stringOf(long n, char32_t ch)
{
    // The character is encoded once, as it may take several bytes, and then repeated; n <= 0
    // leaves the result empty.
    std::string one;
    appendUtf8(one, ch);
    std::string out;
    for (long i = 0; i < n; ++i)
        out += one;
    return out;
}

long instr(std::string_view haystack, std::string_view needle, long start)
{
    if (start < 1)
        start = 1;
    const long total = len(haystack);
    // Comes before the search so that an empty needle is not found past the end; in an empty
    // haystack the answer is therefore always 0.
    if (start > total)
        return 0;
    const size_t from = byteOffset(haystack, start);
    const size_t found = haystack.find(needle, from);
    if (found == std::string_view::npos)
        return 0;
    // The match is a byte offset, so the characters before it are counted: "è" in "città è" is
    // found at byte 7, after six characters, giving 7.
    return len(haystack.substr(0, found)) + 1;
}

long instrRev(std::string_view haystack, std::string_view needle)
{
    // rfind would match an empty needle at the very end and give one more than the length; this
    // gives the length itself, 0 for empty text.
    if (needle.empty())
        return len(haystack);
    const size_t found = haystack.rfind(needle);
    if (found == std::string_view::npos)
        return 0;
    return len(haystack.substr(0, found)) + 1;
}

std::string replace(std::string_view s, std::string_view find, std::string_view with)
{
    // An empty `find` would match at pos without moving it on, and the loop would never end.
    if (find.empty())
        return std::string(s);
    std::string out;
    size_t pos = 0;
    for (;;) {
        const size_t found = s.find(find, pos);
        if (found == std::string_view::npos)
            break;
        out.append(s.substr(pos, found - pos));
        out.append(with);
        // Goes on after the whole match, so matches never overlap: "aa" replaced by "b" in "aaa"
        // gives "ba".
        pos = found + find.size();
    }
    out.append(s.substr(pos));
    return out;
}

std::string chr(int code)
{
    // Checked before the cast below, which would otherwise wrap 256 to 0.
    if (code < 0 || code > 255)
        return {};
    std::string out;
    appendUtf8(out, cp1252CodePoint(static_cast<unsigned char>(code)));
    return out;
}

int asc(std::string_view s)
{
    if (s.empty())
        return -1;
    size_t pos = 0;
    const int byte = cp1252Byte(nextCodePoint(s, pos));
    // A negative byte marks a character without a code, kept apart from the -1 that stands for
    // empty text.
    return byte < 0 ? '?' : byte;
}

} // namespace vb
