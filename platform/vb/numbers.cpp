/*
 * Converts between text and numbers in two styles. The lenient reader, val, takes the number a
 * text begins with and gives 0 when there is none; the strict one, cdbl, uses a decimal comma and
 * gives no value unless the whole text is a number. Beyond the shortcuts for plain numbers, both
 * reduce what they accept to a clean text of digits, point and exponent and hand it to one final
 * parse. In the other direction, str, cstr and their Single forms share one formatter. Conversions
 * to integers round first and check the range afterwards. No state is kept between calls.
 */
#include "platform/vb/numbers.h"

#include "platform/vb/decimal_private.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace vb {
namespace {

// Narrower than the C library's isspace: a carriage return is no blank here, so val reads "1\r2"
// as 1 but "1\n2" as 12.
bool isValBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads "&h..." or "&o..." (or "&" and octal digits) at `pos`; `pos` is just past the "&".
// Returns the value and advances past the digits.
double readRadix(std::string_view s, size_t& pos)
{
    // Octal is the default, so "&17" gives 15 without a letter.
    int radix = 8;
    if (pos < s.size() && (s[pos] == 'h' || s[pos] == 'H')) {
        radix = 16;
        ++pos;
    } else if (pos < s.size() && (s[pos] == 'o' || s[pos] == 'O')) {
        ++pos;
    }
    // Summed as a double, so a long run of digits does not wrap: "&hFFFF" gives 65535.
    double value = 0;
    for (; pos < s.size(); ++pos) {
        if (isValBlank(s[pos]))
            continue;
        const int digit = hexDigit(s[pos]);
        // hexDigit accepts all sixteen digits, so the second test is what ends an octal number:
        // "&18" gives 1 with `pos` left on the 8, and cdbl then refuses the text because `pos` is
        // short of the end.
        if (digit < 0 || digit >= radix)
            break;
        value = value * radix + digit;
    }
    return value;
}

// Parses a plain decimal text of the form [-]digits[.digits][e[-]digits] made by the readers.
double parseClean(std::string_view clean)
{
    double value = 0;
    const char* first = clean.data();
    const char* last = first + clean.size();
    // Unlike strtod, from_chars ignores the locale, so the point is the separator whatever the
    // system's settings.
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a Double: the sign of the exponent tells which.
        const auto e = clean.find('e');
        // from_chars leaves `value` untouched in this case, so the result is chosen here: "1e-400"
        // gives 0 and "-1e400" minus infinity.
        const bool tiny =
            e != std::string_view::npos && e + 1 < clean.size() && clean[e + 1] == '-';
        if (tiny)
            return 0;
        return clean[0] == '-' ? -std::numeric_limits<double>::infinity()
                               : std::numeric_limits<double>::infinity();
    }
    if (ec != std::errc() || ptr != last)
        return 0;
    return value;
}

// Appends an exponent at `pos` ("e", "E", "d" or "D", sign, digits; blanks skipped when
// `skipBlanks`), advancing `pos`. An exponent marker without digits is consumed and ignored.
void readExponent(std::string_view s, size_t& pos, std::string& clean, bool skipBlanks)
{
    auto skip = [&] {
        while (skipBlanks && pos < s.size() && isValBlank(s[pos]))
            ++pos;
    };
    if (pos >= s.size())
        return;
    const char marker = s[pos];
    if (marker != 'e' && marker != 'E' && marker != 'd' && marker != 'D')
        return;
    ++pos;
    skip();
    // Collected apart from `clean`, so that a marker with no digits after it adds nothing. The
    // letter becomes a small e, the one parseClean searches for: "1D5" ends as "1e5".
    std::string exponent = "e";
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        if (s[pos] == '-')
            exponent.push_back('-');
        ++pos;
    }
    bool any = false;
    for (;;) {
        skip();
        if (pos >= s.size() || !isDigit(s[pos]))
            break;
        exponent.push_back(s[pos]);
        any = true;
        ++pos;
    }
    if (any)
        clean += exponent;
}

// The blank stands where a minus would: 5 gives " 5", -5 gives "-5".
std::string withLeadingBlank(double value, Precision precision)
{
    std::string text = numberText(value, precision, '.', false);
    // A negative value can still come back as "0"; it then has no minus and takes the blank.
    if (!(value < 0 && text != "0"))
        text.insert(text.begin(), ' ');
    return text;
}

// The range is tested on the rounded value: 32767.4 fits an int16, while 32767.5 rounds to 32768
// and gives no value.
template <typename T> std::optional<T> roundedInRange(double value)
{
    // NaN compares false with both bounds, so without this test it would reach the cast, which is
    // undefined for it. Infinities fail the range test by themselves.
    if (std::isnan(value))
        return std::nullopt;
    const double rounded = std::nearbyint(value); // the default mode rounds halves to even
    if (rounded < static_cast<double>(std::numeric_limits<T>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(rounded);
}

} // namespace

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

double val(std::string_view s)
{
    // A code or a count as the files hold them, spaces, up to 15 digits and spaces to the end,
    // is added up in one pass: what the reading below gives it.
    {
        const char* const text = s.data();
        const size_t size = s.size();
        size_t at = 0;
        while (at < size && text[at] == ' ')
            ++at;
        const size_t first = at;
        // The cap keeps `whole` below 10^15, exact as a double. A sixteenth digit leaves `at`
        // short of the end, so the text goes on to the readings below.
        const size_t stop = size - first < 15 ? size : first + 15;
        long long whole = 0;
        for (; at < stop; ++at) {
            // Characters below '0' wrap to huge unsigned values, so one comparison rejects them
            // along with those above '9'.
            const unsigned digit = static_cast<unsigned char>(text[at]) - unsigned{'0'};
            if (digit > 9)
                break;
            whole = whole * 10 + digit;
        }
        if (at > first) {
            while (at < size && text[at] == ' ')
                ++at;
            if (at == size)
                return static_cast<double>(whole);
        }
    }
    size_t pos = 0;
    while (pos < s.size() && isValBlank(s[pos]))
        ++pos;
    if (pos < s.size() && s[pos] == '&') {
        ++pos;
        return readRadix(s, pos);
    }
    const size_t signAt = pos;
    const bool sign = pos < s.size() && (s[pos] == '+' || s[pos] == '-');
    if (sign)
        ++pos;
    // A number written without blanks inside and without an exponent (nearly every number of
    // the files) is its own clean text: read where it stands.
    {
        // Works on `end` and `after` and leaves `pos` just past any sign, where the general
        // reading starts if this one declines.
        size_t end = pos;
        bool point = false;
        while (end < s.size() && (isDigit(s[end]) || (s[end] == '.' && !point))) {
            point = point || s[end] == '.';
            ++end;
        }
        // A lone point has no digits: for "." the length is 1, which does not exceed 1.
        const bool digits = end > pos + (point ? 1 : 0);
        // Blanks to the end add nothing: " 205 " reads as "205".
        size_t after = end;
        while (after < s.size() && isValBlank(s[after]))
            ++after;
        const char next = after < s.size() ? s[after] : '\0';
        // Taken when the number ends the text or is stopped by a character that cannot continue
        // it: "12abc" gives 12. A blank with more text behind it, as in "1 2", goes to the general
        // reading, which skips inner blanks and gives 12; so does an exponent marker. `s[end]` is
        // in bounds, since it is looked at only when `after`, never less than `end`, is inside the
        // text.
        if ((after == s.size() || !isValBlank(s[end])) && next != 'e' && next != 'E' &&
            next != 'd' && next != 'D') {
            if (!digits)
                return 0;
            const bool minus = sign && s[signAt] == '-';
            // Up to 15 digits without a point, as codes and counts are: the whole number is
            // exact as a Double, added up here.
            if (!point && end - pos <= 15) {
                long long whole = 0;
                for (size_t i = pos; i < end; ++i)
                    whole = whole * 10 + (s[i] - '0');
                const double value = static_cast<double>(whole);
                return minus ? -value : value;
            }
            // Up to 15 digits with a point: the digits and the power of ten are both exact as
            // Doubles, so their quotient is the nearest Double to the number, as a full read
            // would give.
            if (point && end - pos <= 16) {
                static constexpr double tens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
                long long digitsValue = 0;
                // Stays -1 until the point is met, so that digits before it are not counted:
                // "12.50" gives 1250 with 2 places, and 1250 / 100 is 12.5. The length test allows
                // at most 15 places, the last index of `tens`.
                int places = -1;
                for (size_t i = pos; i < end; ++i) {
                    if (s[i] == '.') {
                        places = 0;
                        continue;
                    }
                    digitsValue = digitsValue * 10 + (s[i] - '0');
                    if (places >= 0)
                        ++places;
                }
                const double value = static_cast<double>(digitsValue) / tens[places];
                return minus ? -value : value;
            }
            // A plus is left out because from_chars does not accept one.
            const size_t from = minus ? signAt : pos;
            return parseClean(s.substr(from, end - from));
        }
    }
    // The general reading drops inner blanks: "1 2.5 e 1" becomes "12.5e1", which is 125.
    std::string clean;
    if (sign && s[signAt] == '-')
        clean.push_back('-');
    bool digits = false;
    bool point = false;
    for (; pos < s.size(); ++pos) {
        const char c = s[pos];
        if (isValBlank(c))
            continue;
        if (isDigit(c)) {
            clean.push_back(c);
            digits = true;
        } else if (c == '.' && !point) {
            clean.push_back(c);
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    readExponent(s, pos, clean, true);
    return parseClean(clean);
}

std::string numberText(double value, Precision precision, char decimalSeparator, bool leadingZero)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Inf" : "Inf";
    const int significant = static_cast<int>(precision);
    // A whole number of no more digits than the precision keeps (the zeros and counts that fill
    // most files) is its plain digits: the general path below gives the same text.
    const double limit = precision == Precision::Double ? 1e15 : 1e7;
    // The bounds also keep the cast to long long in range, and the cast turns a negative zero into
    // "0".
    if (value > -limit && value < limit && value == std::trunc(value)) {
        const long long whole = static_cast<long long>(value);
        char buf[24];
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, whole);
        return std::string(buf, ec == std::errc() ? end : buf);
    }
    const detail::DecimalDigits d = detail::decimalDigits(value, significant);
    if (d.digits.empty())
        return "0";
    std::string out = value < 0 ? "-" : "";
    // The digits stand for 0.DIGITS times ten to the power `point`, so the first digit's own power
    // is one less. Digits "125" with point -4 have exponent -5, below the limit of -4, and give
    // "1.25E-05" with a point as separator.
    const int exponent = d.point - 1;
    if (exponent >= significant || exponent < -4) {
        out.push_back(d.digits[0]);
        if (d.digits.size() > 1) {
            out.push_back(decimalSeparator);
            out.append(d.digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10)
            out.push_back('0');
        out += std::to_string(magnitude);
        return out;
    }
    const std::string whole = detail::wholeDigits(d);
    // Zeros between the separator and the first digit count too: "125" with point 1 has 2 places
    // (1.25), with point -1 it has 4 (.0125).
    const int fraction = static_cast<int>(d.digits.size()) - d.point;
    // This is what parts cstr's "0,5" from str's " .5".
    if (whole.empty() && leadingZero)
        out.push_back('0');
    out += whole;
    if (fraction > 0) {
        out.push_back(decimalSeparator);
        out += detail::fractionDigits(d, fraction);
    }
    return out;
}

std::string str(double value)
{
    return withLeadingBlank(value, Precision::Double);
}

std::string strSingle(float value)
{
    return withLeadingBlank(value, Precision::Single);
}

std::string cstr(double value)
{
    return numberText(value, Precision::Double, ',', true);
}

std::string cstrSingle(float value)
{
    return numberText(value, Precision::Single, ',', true);
}

// Reads back the decimal comma that cstr writes and refuses what val would pass over: "1.234,5"
// gives 1234.5, while "12abc", "1 2" and a blank text give no value.
std::optional<double> cdbl(std::string_view s)
{
    auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    if (s.empty())
        return std::nullopt;
    size_t pos = 0;
    std::string clean;
    if (s[pos] == '+' || s[pos] == '-') {
        if (s[pos] == '-')
            clean.push_back('-');
        ++pos;
    }
    if (pos < s.size() && s[pos] == '&') {
        ++pos;
        const size_t start = pos;
        const double value = readRadix(s, pos);
        // A lone "&" leaves `pos` at `start`; a character that is no digit of the base leaves it
        // short of the end.
        if (pos != s.size() || pos == start)
            return std::nullopt;
        return clean.empty() ? value : -value;
    }
    bool digits = false;
    bool comma = false;
    // Points before the comma are skipped wherever they stand, so "1.5" gives 15. A point or a
    // second comma after it ends the loop, and the text is refused below.
    for (; pos < s.size(); ++pos) {
        const char c = s[pos];
        if (isDigit(c)) {
            clean.push_back(c);
            digits = true;
        } else if (c == '.' && !comma) {
            // A thousands separator: carries no value.
        } else if (c == ',' && !comma) {
            clean.push_back('.');
            comma = true;
        } else {
            break;
        }
    }
    if (!digits)
        return std::nullopt;
    // An exponent marker without digits moves `pos` but puts no 'e' in `clean`; comparing with
    // `before` catches it, so "12e" is refused here although val reads it as 12.
    const size_t before = pos;
    readExponent(s, pos, clean, false);
    if (pos != s.size() || (pos != before && clean.find('e') == std::string::npos))
        return std::nullopt;
    return parseClean(clean);
}

std::optional<float> csng(std::string_view text)
{
    const auto value = cdbl(text);
    // An infinite value, as from "1e400", fails this test too.
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(*value);
}

float csng(double value)
{
    return static_cast<float>(value);
}

std::optional<std::int16_t> cint(double value)
{
    return roundedInRange<std::int16_t>(value);
}

std::optional<std::int32_t> clng(double value)
{
    return roundedInRange<std::int32_t>(value);
}

std::optional<std::uint8_t> cbyte(double value)
{
    return roundedInRange<std::uint8_t>(value);
}

std::optional<std::int16_t> cint(std::string_view text)
{
    const auto value = cdbl(text);
    // The inner call takes the double overload, so text is rounded and range-checked as numbers
    // are: "2,5" gives 2.
    return value ? cint(*value) : std::nullopt;
}

std::optional<std::int32_t> clng(std::string_view text)
{
    const auto value = cdbl(text);
    return value ? clng(*value) : std::nullopt;
}

// Goes down where fix goes towards zero: -2.5 gives -3 here and -2 there.
double intFloor(double value)
{
    return std::floor(value);
}

double fix(double value)
{
    return std::trunc(value);
}

// Rounds decimal digits, not the binary value: 2.675 is stored slightly below the half, but its 15
// significant digits show an exact tie, which goes to the even 2.68.
double roundHalfEven(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    if (decimals < 0)
        decimals = 0;
    if (decimals > 15)
        decimals = 15;
    detail::DecimalDigits d = detail::decimalDigits(value, 15);
    detail::roundToFraction(d, decimals, true);
    // A negative value rounded away to nothing gives a plain 0, not a negative zero.
    if (d.digits.empty())
        return 0;
    std::string clean = value < 0 ? "-" : "";
    // Digits "268" with point 1 become "0.268e1", read back as the double nearest to 2.68.
    clean += "0." + d.digits + "e" + std::to_string(d.point);
    return parseClean(clean);
}

std::string thousandthsText(long long thousandths)
{
    std::string text;
    appendThousandthsText(text, thousandths);
    return text;
}

// Fills the buffer from its end backwards, as the digits come out lowest first: 1250 gives "1.25"
// and -500 gives "-0.5".
void appendThousandthsText(std::string& out, long long thousandths)
{
    if (thousandths == 0) {
        out += '0';
        return;
    }
    char text[32];
    char* end = text + sizeof text;
    char* at = end;
    // Subtracting as unsigned gives the magnitude even of the lowest long long, whose signed
    // negation would overflow.
    unsigned long long m = thousandths < 0 ? 0ULL - static_cast<unsigned long long>(thousandths)
                                           : static_cast<unsigned long long>(thousandths);
    int fraction = static_cast<int>(m % 1000);
    m /= 1000;
    if (fraction != 0) {
        // `places` falls with each trailing zero dropped but still counts leading ones: 250
        // becomes 25 in 2 places, while 5 keeps 3 and is written as 005.
        int places = 3;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --places;
        }
        for (; places > 0; --places) {
            *--at = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        *--at = '.';
    }
    // Runs at least once, so that a value below one gets its 0 before the point.
    do {
        *--at = static_cast<char>('0' + m % 10);
        m /= 10;
    } while (m != 0);
    if (thousandths < 0)
        *--at = '-';
    out.append(at, static_cast<std::size_t>(end - at));
}

namespace {

std::string inRadix(long long value, unsigned radix)
{
    auto u = static_cast<unsigned long long>(value);
    // A negative number that fits 32 bits is shown in 32, so hex(-1) is "FFFFFFFF"; a lower one
    // shows all 64.
    if (value < 0 && value >= std::numeric_limits<std::int32_t>::min())
        u = static_cast<std::uint32_t>(value);
    std::string out;
    do {
        out.insert(out.begin(), "0123456789ABCDEF"[u % radix]);
        u /= radix;
    } while (u != 0);
    return out;
}

} // namespace

std::string hex(long long value)
{
    return inRadix(value, 16);
}

std::string oct(long long value)
{
    return inRadix(value, 8);
}

} // namespace vb
