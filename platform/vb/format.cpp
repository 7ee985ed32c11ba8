#include "platform/vb/format.h"

#include "platform/vb/decimal_private.h"
#include "platform/vb/format_private.h"
#include "platform/vb/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace vb {
namespace {

// ---- Number masks ----

enum class Kind { Zero, Hash, Point, Comma, Percent, Literal };

struct Token
{
    Kind kind;
    std::string text; // for literals
};

bool isPlaceholder(const Token& t)
{
    return t.kind == Kind::Zero || t.kind == Kind::Hash;
}

// Splits a mask into its ";" sections, keeping quoted text and escapes intact.
std::vector<std::string_view> splitSections(std::string_view mask)
{
    std::vector<std::string_view> sections;
    size_t start = 0;
    bool quoted = false;
    for (size_t i = 0; i < mask.size(); ++i) {
        const char c = mask[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == '\\') {
            ++i;
        } else if (!quoted && c == ';') {
            sections.push_back(mask.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(mask.substr(start));
    return sections;
}

std::vector<Token> tokenize(std::string_view mask)
{
    std::vector<Token> tokens;
    auto literal = [&](std::string_view text) {
        if (!tokens.empty() && tokens.back().kind == Kind::Literal)
            tokens.back().text.append(text);
        else
            tokens.push_back({Kind::Literal, std::string(text)});
    };
    for (size_t i = 0; i < mask.size(); ++i) {
        const char c = mask[i];
        switch (c) {
        case '0':
            tokens.push_back({Kind::Zero, {}});
            break;
        case '#':
            tokens.push_back({Kind::Hash, {}});
            break;
        case '.':
            tokens.push_back({Kind::Point, {}});
            break;
        case ',':
            tokens.push_back({Kind::Comma, {}});
            break;
        case '%':
            tokens.push_back({Kind::Percent, {}});
            break;
        case '\\':
            if (i + 1 < mask.size())
                literal(mask.substr(++i, 1));
            break;
        case '"': {
            const size_t end = mask.find('"', i + 1);
            const size_t stop = end == std::string_view::npos ? mask.size() : end;
            literal(mask.substr(i + 1, stop - i - 1));
            i = stop;
            break;
        }
        default: {
            // Keep a multi-byte UTF-8 character together.
            size_t n = 1;
            while (i + n < mask.size() && (static_cast<unsigned char>(mask[i + n]) & 0xC0) == 0x80)
                ++n;
            literal(mask.substr(i, n));
            i += n - 1;
        }
        }
    }
    return tokens;
}

// A number mask section as tokenized and classified once: the layout does not depend on the
// value, so the text of a mask is parsed a single time however many values it formats.
struct ParsedSection
{
    bool empty = true; // the section's text is empty
    std::vector<Token> tokens;
    size_t pointAt = 0;      // the first point, or tokens.size()
    size_t firstWhole = 0;   // the first whole placeholder, or pointAt
    size_t leftmostZero = 0; // the leftmost "0" of the whole part, or pointAt
    bool grouping = false;
    int scale = 0; // thousands divided by
    bool percent = false;
    int fractionPlaces = 0;
    int fractionMinimum = 0;
    // Digit placeholders only, grouping commas and one point, at most kPlainPlaces of either
    // kind: the amount and quantity masks of the lists, laid out by formatPlain.
    bool plain = false;
    int wholeMinimum = 0; // whole placeholders at or right of the leftmost "0"
};

constexpr int kPlainPlaces = 24;

ParsedSection parseSection(std::string_view section)
{
    ParsedSection p;
    p.empty = section.empty();
    std::vector<Token>& tokens = p.tokens;
    tokens = tokenize(section);

    // The first point splits whole and fraction; later points are plain characters.
    size_t pointAt = tokens.size();
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Kind::Point) {
            if (pointAt == tokens.size())
                pointAt = i;
            else
                tokens[i] = {Kind::Literal, "."};
        }
    }

    // Commas of the whole part: between placeholders they group thousands; after the last
    // whole placeholder each divides by 1000. Commas of the fraction part are plain commas.
    size_t firstWhole = pointAt;
    size_t lastWhole = pointAt;
    for (size_t i = 0; i < pointAt; ++i) {
        if (isPlaceholder(tokens[i])) {
            if (firstWhole == pointAt)
                firstWhole = i;
            lastWhole = i;
        }
    }
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != Kind::Comma)
            continue;
        if (i < pointAt && firstWhole != pointAt && i > firstWhole && i < lastWhole)
            p.grouping = true;
        else if (i < pointAt && firstWhole != pointAt && i > lastWhole)
            ++p.scale;
        else
            tokens[i] = {Kind::Literal, i < pointAt ? "" : ","};
    }

    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Kind::Percent)
            p.percent = true;
        if (i > pointAt && isPlaceholder(tokens[i])) {
            ++p.fractionPlaces;
            if (tokens[i].kind == Kind::Zero)
                p.fractionMinimum = p.fractionPlaces;
        }
    }

    // Placeholders at or right of the leftmost "0" show a zero when the number has no digit
    // there.
    p.leftmostZero = pointAt;
    for (size_t i = 0; i < pointAt; ++i) {
        if (tokens[i].kind == Kind::Zero) {
            p.leftmostZero = i;
            break;
        }
    }
    p.pointAt = pointAt;
    p.firstWhole = firstWhole;

    p.plain = !p.percent && p.scale == 0 && p.fractionPlaces <= kPlainPlaces;
    for (size_t i = 0; i < tokens.size() && p.plain; ++i) {
        const bool placeholder = isPlaceholder(tokens[i]);
        if (placeholder && i >= p.leftmostZero && i < pointAt)
            ++p.wholeMinimum;
        p.plain = placeholder || i == pointAt || (i < pointAt && tokens[i].kind == Kind::Comma);
    }
    p.plain = p.plain && p.wholeMinimum <= kPlainPlaces;
    return p;
}

// The scales of the fraction places the integer route of formatPlain takes.
constexpr double kPowersOfTen[7] = {1, 10, 100, 1000, 10000, 100000, 1000000};

// What formatSection gives for a plain section, built in one buffer: the 15 significant
// digits from to_chars (the same correctly rounded digits as "%.14e"), rounded half up to the
// fraction places on that decimal form, the whole digits grouped, the fraction cut back to
// its minimum.
std::string formatPlain(double value, const ParsedSection& p, bool writeMinus, NumberSeparators sep)
{
    // d1.d2...d15e+XXX
    char sci[32];
    int count = 0;
    int point = 0;
    char digits[20];
    const double magnitude = std::fabs(value);
    // Below a billion units of the last fraction place, the 15-digit form lies within half a
    // millionth of a unit of the value: where the value's own remainder is farther than a
    // millionth from a half, rounding either one half up gives the same whole number of
    // units, written with the integer digits (the amounts of every list take this route).
    const double unitsScaled =
        p.fractionPlaces <= 6 ? magnitude * kPowersOfTen[p.fractionPlaces] : 1e9;
    const double unitsBelow = std::floor(unitsScaled);
    const double fromHalf = unitsScaled - unitsBelow - 0.5;
    if (magnitude != 0 && unitsScaled < 1e9 && (fromHalf > 1e-6 || fromHalf < -1e-6)) {
        const auto units = static_cast<long long>(unitsBelow) + (fromHalf > 0 ? 1 : 0);
        if (units != 0) {
            count =
                static_cast<int>(std::to_chars(digits, digits + sizeof digits, units).ptr - digits);
            point = count - p.fractionPlaces;
            while (count > 0 && digits[count - 1] == '0')
                --count;
        }
    } else if (magnitude != 0) {
        const std::to_chars_result r =
            std::to_chars(sci, sci + sizeof sci, magnitude, std::chars_format::scientific, 14);
        const char* c = sci;
        for (; c < r.ptr && *c != 'e'; ++c)
            if (*c != '.')
                digits[count++] = *c;
        int exponent = 0;
        std::from_chars(c + (c[1] == '+' ? 2 : 1), r.ptr, exponent);
        point = exponent + 1;
        while (count > 0 && digits[count - 1] == '0')
            --count;
    }

    // Half up at the last fraction place (the integer route's digits are rounded already).
    const int keep = point + p.fractionPlaces;
    if (keep < 0) {
        count = 0;
    } else if (keep < count) {
        const bool up = digits[keep] >= '5';
        count = keep;
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                digits[0] = '1';
                count = 1;
                ++point;
            }
        }
        while (count > 0 && digits[count - 1] == '0')
            --count;
    }
    if (count == 0)
        point = 0;

    const int wholeDigits = point > 0 ? point : 0;
    const int shown = std::max(wholeDigits, p.wholeMinimum);
    int fractionShown = p.fractionPlaces;
    auto fractionDigit = [&](int place) {
        const int at = point + place;
        return at >= 0 && at < count ? digits[at] : '0';
    };
    while (fractionShown > p.fractionMinimum && fractionDigit(fractionShown - 1) == '0')
        --fractionShown;

    std::string out;
    out.reserve(static_cast<size_t>(shown + shown / 3 + fractionShown + 2));
    if (writeMinus && value < 0 && count > 0)
        out.push_back('-');
    for (int k = 0; k < shown; ++k) {
        const int fromRight = shown - k;
        if (p.grouping && k > 0 && fromRight % 3 == 0)
            out.push_back(sep.thousands);
        const int at = k - (shown - wholeDigits); // index among the whole digits
        out.push_back(at < 0 ? '0' : at < count ? digits[at] : '0');
    }
    if (p.pointAt < p.tokens.size()) {
        out.push_back(sep.decimal);
        for (int place = 0; place < fractionShown; ++place)
            out.push_back(fractionDigit(place));
    }
    return out;
}

std::string formatSection(double value, const ParsedSection& p, bool writeMinus,
                          NumberSeparators sep)
{
    const std::vector<Token>& tokens = p.tokens;
    const size_t pointAt = p.pointAt;

    double magnitude = std::fabs(value);
    if (p.percent)
        magnitude *= 100;
    for (int i = 0; i < p.scale; ++i)
        magnitude /= 1000;
    detail::DecimalDigits d = detail::decimalDigits(magnitude, 15);
    detail::roundToFraction(d, p.fractionPlaces, false);
    const std::string whole = detail::wholeDigits(d);
    std::string fraction = detail::fractionDigits(d, p.fractionPlaces);
    while (static_cast<int>(fraction.size()) > p.fractionMinimum && fraction.back() == '0')
        fraction.pop_back();

    // The whole part, right to left.
    std::string reversed;
    long next = static_cast<long>(whole.size()) - 1;
    int written = 0;
    auto putDigit = [&](char digit) {
        if (p.grouping && written > 0 && written % 3 == 0)
            reversed.push_back(sep.thousands);
        reversed.push_back(digit);
        ++written;
    };
    for (size_t k = pointAt; k-- > 0;) {
        const Token& t = tokens[k];
        if (isPlaceholder(t)) {
            if (next >= 0)
                putDigit(whole[static_cast<size_t>(next--)]);
            else if (k >= p.leftmostZero)
                putDigit('0');
            if (k == p.firstWhole)
                while (next >= 0)
                    putDigit(whole[static_cast<size_t>(next--)]);
        } else if (t.kind == Kind::Percent) {
            reversed.push_back('%');
        } else if (t.kind == Kind::Literal) {
            reversed.append(t.text.rbegin(), t.text.rend());
        }
    }
    if (p.firstWhole == pointAt) // no whole placeholder: the whole digits stand before the point
        for (auto it = whole.rbegin(); it != whole.rend(); ++it)
            putDigit(*it);
    std::string out(reversed.rbegin(), reversed.rend());

    // The fraction part, left to right.
    if (pointAt < tokens.size()) {
        out.push_back(sep.decimal);
        size_t place = 0;
        for (size_t k = pointAt + 1; k < tokens.size(); ++k) {
            const Token& t = tokens[k];
            if (isPlaceholder(t)) {
                if (place < fraction.size())
                    out.push_back(fraction[place]);
                ++place;
            } else if (t.kind == Kind::Percent) {
                out.push_back('%');
            } else if (t.kind == Kind::Literal) {
                out += t.text;
            }
        }
    }

    const bool nothing = d.digits.empty();
    if (writeMinus && value < 0 && !nothing)
        out.insert(out.begin(), '-');
    return out;
}

// A whole mask: its ";" sections, each parsed.
struct ParsedMask
{
    std::vector<ParsedSection> sections;
};

ParsedMask parseMask(std::string_view mask)
{
    ParsedMask m;
    for (std::string_view section : splitSections(mask))
        m.sections.push_back(parseSection(section));
    return m;
}

std::string formatGeneral(double value, const ParsedMask& m, NumberSeparators separators)
{
    const std::vector<ParsedSection>& sections = m.sections;
    if (value < 0 && sections.size() >= 2 && !sections[1].empty)
        return formatSection(value, sections[1], false, separators);
    if (value == 0 && sections.size() >= 3 && !sections[2].empty)
        return formatSection(value, sections[2], false, separators);
    return formatSection(value, sections[0], true, separators);
}

std::string formatParsed(double value, const ParsedMask& m, NumberSeparators separators)
{
    const std::vector<ParsedSection>& sections = m.sections;
    if (sections.size() == 1 && sections[0].plain)
        return formatPlain(value, sections[0], true, separators);
    return formatGeneral(value, m, separators);
}

// The masks parsed so far by this thread, by their text. Programs use a handful of masks, so
// the cache stays small; past its bound it starts again rather than grow without end.
const ParsedMask& cachedMask(std::string_view mask)
{
    constexpr size_t kMaxMasks = 256;
    struct Hash
    {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    thread_local std::unordered_map<std::string, ParsedMask, Hash, std::equal_to<>> masks;
    if (auto it = masks.find(mask); it != masks.end())
        return it->second;
    if (masks.size() >= kMaxMasks)
        masks.clear();
    return masks.emplace(std::string(mask), parseMask(mask)).first->second;
}

// ---- Date masks ----

const char* const kMonthNames[12] = {"gennaio",   "febbraio", "marzo",    "aprile",
                                     "maggio",    "giugno",   "luglio",   "agosto",
                                     "settembre", "ottobre",  "novembre", "dicembre"};
const char* const kDayNames[7] = {"domenica", "lunedì",  "martedì", "mercoledì",
                                  "giovedì",  "venerdì", "sabato"};

std::string twoDigits(int n)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

enum class DatePart { None, Hour, Minute, Second, Other };

std::string formatDateMask(const Date& date, const TimeOfDay& time, std::string_view mask)
{
    struct DateToken
    {
        char letter; // 'd', 'm', 'y', 'h', 'n', 's' or 0 for a literal
        size_t count;
        std::string text;
    };
    std::vector<DateToken> dateTokens;
    for (size_t i = 0; i < mask.size();) {
        const char raw = mask[i];
        const char c = static_cast<char>(raw >= 'A' && raw <= 'Z' ? raw + 32 : raw);
        if (c == 'd' || c == 'm' || c == 'y' || c == 'h' || c == 'n' || c == 's') {
            size_t n = 1;
            while (i + n < mask.size() && (mask[i + n] == raw || mask[i + n] == c ||
                                           mask[i + n] == static_cast<char>(c - 32)))
                ++n;
            dateTokens.push_back({c, n, {}});
            i += n;
        } else if (raw == '\\' && i + 1 < mask.size()) {
            dateTokens.push_back({0, 0, std::string(1, mask[i + 1])});
            i += 2;
        } else if (raw == '"') {
            const size_t end = mask.find('"', i + 1);
            const size_t stop = end == std::string_view::npos ? mask.size() : end;
            dateTokens.push_back({0, 0, std::string(mask.substr(i + 1, stop - i - 1))});
            i = stop + 1;
        } else {
            dateTokens.push_back({0, 0, std::string(1, raw)});
            ++i;
        }
    }

    // "m" means minutes right after an hour or right before a second (literals between
    // count for nothing).
    for (size_t i = 0; i < dateTokens.size(); ++i) {
        if (dateTokens[i].letter != 'm' || dateTokens[i].count > 2)
            continue;
        bool minute = false;
        for (size_t j = i; j-- > 0;) {
            if (dateTokens[j].letter != 0) {
                minute = dateTokens[j].letter == 'h';
                break;
            }
        }
        for (size_t j = i + 1; !minute && j < dateTokens.size(); ++j) {
            if (dateTokens[j].letter != 0) {
                minute = dateTokens[j].letter == 's';
                break;
            }
        }
        if (minute)
            dateTokens[i].letter = 'n';
    }

    std::string out;
    for (const DateToken& p : dateTokens) {
        switch (p.letter) {
        case 0:
            out += p.text;
            break;
        case 'd':
            if (p.count == 1)
                out += std::to_string(date.day());
            else if (p.count == 2)
                out += twoDigits(date.day());
            else if (p.count == 3)
                out += std::string(kDayNames[date.dayOfWeek() - 1]).substr(0, 3);
            else
                out += kDayNames[date.dayOfWeek() - 1];
            break;
        case 'm':
            if (p.count == 1)
                out += std::to_string(date.month());
            else if (p.count == 2)
                out += twoDigits(date.month());
            else if (p.count == 3)
                out += std::string(kMonthNames[date.month() - 1]).substr(0, 3);
            else
                out += kMonthNames[date.month() - 1];
            break;
        case 'y':
            if (p.count == 1 || p.count == 3) {
                const long dayOfYear = date.daysSince(Date::fromDmy(1, 1, date.year())) + 1;
                out += std::to_string(dayOfYear);
                if (p.count == 3)
                    out += twoDigits(date.year() % 100);
            } else if (p.count == 2) {
                out += twoDigits(date.year() % 100);
            } else {
                char buf[16];
                std::snprintf(buf, sizeof buf, "%04d", date.year());
                out += buf;
            }
            break;
        case 'h':
            out += p.count == 1 ? std::to_string(time.hour) : twoDigits(time.hour);
            break;
        case 'n':
            out += p.count == 1 ? std::to_string(time.minute) : twoDigits(time.minute);
            break;
        case 's':
            out += p.count == 1 ? std::to_string(time.second) : twoDigits(time.second);
            break;
        default:
            break;
        }
    }
    return out;
}

} // namespace

std::string format(double value, std::string_view mask, NumberSeparators separators)
{
    // A non-finite value has no digits to lay out; its plain text keeps the fault visible.
    if (mask.empty() || !std::isfinite(value))
        return numberText(value, Precision::Double, separators.decimal, true);
    return formatParsed(value, cachedMask(mask), separators);
}

namespace detail {

std::string formatUncached(double value, std::string_view mask, NumberSeparators separators)
{
    if (mask.empty() || !std::isfinite(value))
        return numberText(value, Precision::Double, separators.decimal, true);
    return formatGeneral(value, parseMask(mask), separators);
}

} // namespace detail

std::string formatDate(const Date& date, std::string_view mask)
{
    return formatDateTime(date, {}, mask);
}

std::string formatDateTime(const Date& date, const TimeOfDay& time, std::string_view mask)
{
    if (date.isEmpty())
        return {};
    return formatDateMask(date, time, mask);
}

std::string formatTime(const TimeOfDay& time, std::string_view mask)
{
    // A time alone stands on day 0, 30/12/1899, as in the original.
    return formatDateMask(Date::fromSerial(0), time, mask);
}

} // namespace vb
