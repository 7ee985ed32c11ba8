#include "platform/vb/codepage.h"

#include "platform/vb/ascii.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vb {
namespace {

// Code points of bytes 0x80..0x9F; the undefined ones stand for themselves (C1 controls).
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

char32_t cp1252CodePoint(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHigh[byte - 0x80];
    return byte;
}

int cp1252Byte(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp)
            return 0x80 + i;
    return -1;
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

char32_t nextCodePoint(std::string_view s, size_t& pos)
{
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    if (pos + extra >= s.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    pos += extra + 1;
    return cp;
}

namespace {

// Bytes from `pos` that are below 0x80 (plain ASCII, blanks included), 32 and then eight at a
// time.
size_t asciiRun(std::string_view s, size_t pos)
{
    const size_t start = pos;
    while (pos + 32 <= s.size()) {
        uint64_t words[4];
        std::memcpy(words, s.data() + pos, 32);
        if (((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ull) != 0)
            break;
        pos += 32;
    }
    while (pos + 8 <= s.size()) {
        uint64_t word;
        std::memcpy(&word, s.data() + pos, 8);
        if ((word & 0x8080808080808080ull) != 0)
            break;
        pos += 8;
    }
    while (pos < s.size() && static_cast<unsigned char>(s[pos]) < 0x80)
        ++pos;
    return pos - start;
}

}  // namespace

bool isAscii(std::string_view text)
{
    // A short text (a date, a code) is looked at whole, a word at a time, with no early stop.
    if (text.size() <= 16) {
        uint64_t high = 0;
        size_t pos = 0;
        for (; pos + 8 <= text.size(); pos += 8) {
            uint64_t word;
            std::memcpy(&word, text.data() + pos, 8);
            high |= word;
        }
        for (; pos < text.size(); ++pos)
            high |= static_cast<unsigned char>(text[pos]);
        return (high & 0x8080808080808080ull) == 0;
    }
    return asciiRun(text, 0) == text.size();
}

void fromCp1252(std::string_view bytes, std::string& out)
{
    // A short text of plain ASCII (a date, a flag, a month) is its own UTF-8, copied at once.
    if (bytes.size() <= 16) {
        unsigned char high = 0;
        for (const char c : bytes)
            high |= static_cast<unsigned char>(c);
        if ((high & 0x80) == 0) {
            out.assign(bytes);
            return;
        }
    }
    out.clear();
    size_t pos = 0;
    while (pos < bytes.size()) {
        // ASCII runs, the blank padding of a record's texts among them, are copied whole.
        const size_t run = asciiRun(bytes, pos);
        if (run == bytes.size()) { // all plain ASCII
            out.assign(bytes);
            return;
        }
        if (out.capacity() < bytes.size() + bytes.size() / 8)
            out.reserve(bytes.size() + bytes.size() / 8);
        out.append(bytes.data() + pos, run);
        pos += run;
        if (pos < bytes.size())
            appendUtf8(out, cp1252CodePoint(static_cast<unsigned char>(bytes[pos++])));
    }
}

std::string fromCp1252(std::string_view bytes)
{
    std::string out;
    fromCp1252(bytes, out);
    return out;
}

size_t toCp1252(std::string_view utf8, char* out, size_t width)
{
    size_t pos = 0, written = 0;
    while (pos < utf8.size() && written < width) {
        const size_t run = std::min(asciiRun(utf8, pos), width - written);
        std::memcpy(out + written, utf8.data() + pos, run);
        written += run;
        pos += run;
        if (pos >= utf8.size() || written >= width)
            break;
        const char32_t cp = nextCodePoint(utf8, pos);
        const int b = cp1252Byte(cp);
        out[written++] = b < 0 ? '?' : static_cast<char>(b);
    }
    return written;
}

std::string toCp1252(std::string_view utf8)
{
    // Plain ASCII, as most of a file's text is, stays as it is, copied once.
    const size_t ascii = asciiRun(utf8, 0);
    if (ascii == utf8.size())
        return std::string(utf8);
    // One byte per character: never longer than the UTF-8 text.
    std::string out(utf8.size(), '\0');
    std::memcpy(out.data(), utf8.data(), ascii);
    out.resize(ascii + toCp1252(utf8.substr(ascii), out.data() + ascii, out.size() - ascii));
    return out;
}

void appendCp1252(std::string_view utf8, std::string& out)
{
    const size_t ascii = asciiRun(utf8, 0);
    if (ascii == utf8.size()) {
        out.append(utf8);
        return;
    }
    // One byte per character: the room of the UTF-8 text is enough, and the rest is given back.
    const size_t at = out.size();
    out.resize(at + utf8.size());
    std::memcpy(out.data() + at, utf8.data(), ascii);
    const size_t rest = toCp1252(utf8.substr(ascii), out.data() + at + ascii, utf8.size() - ascii);
    out.resize(at + ascii + rest);
}

}  // namespace vb
