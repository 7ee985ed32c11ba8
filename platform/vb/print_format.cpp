/*
 * Composes output lines in two styles: printed items and comma-joined fields. Printed numbers go
 * through appendPrinted, which writes whole numbers in range itself and leaves the rest to
 * numberText. PrintLine keeps its text and a running column in step, and zones and tabs work out
 * their blanks from that column. WriteLine needs no column, only a flag telling whether a comma is
 * due.
 */
#include "platform/vb/print_format.h"

#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <charconv>
#include <cmath>

namespace vb {
namespace {

constexpr long kZoneWidth = 14;

void appendPrinted(double value, Precision precision, std::string& out)
{
    // A whole number within the precision (the positions, sizes and flags of most lines) is
    // written straight from its digits, as numberText would give them.
    // Within the limit the whole part converts exactly, so comparing it back tells a whole
    // number without a call to trunc.
    const double limit = precision == Precision::Double ? 1e15 : 1e7;
    // The range test has to come first, because converting a double outside the range of long long
    // is undefined. NaN fails both comparisons and an infinity fails one, so they go on to
    // numberText.
    if (value > -limit && value < limit &&
        static_cast<double>(static_cast<long long>(value)) == value) {
        // The outer bytes are kept for the two blanks; at most 15 digits and a sign go between
        // them, so 5 becomes " 5 " and -5 becomes "-5 ".
        char buf[24];
        char* first = buf + 1;
        const auto [end, ec] =
            std::to_chars(first, buf + sizeof buf - 1, static_cast<long long>(value));
        if (ec == std::errc()) {
            if (*first != '-')
                *--first = ' ';
            *end = ' ';
            // By length: the append of a pointer pair takes the slower path of a replace.
            out.append(first, static_cast<std::size_t>(end + 1 - first));
            return;
        }
    }
    const std::string s = numberText(value, precision, ',', false);
    if (s.front() != '-')
        out.push_back(' ');
    out += s;
    out.push_back(' ');
}

std::string printed(double value, Precision precision)
{
    std::string s;
    appendPrinted(value, precision, s);
    return s;
}

} // namespace

std::string printNumber(double value)
{
    return printed(value, Precision::Double);
}

void appendPrintNumber(double value, std::string& out)
{
    appendPrinted(value, Precision::Double, out);
}

std::string printSingle(float value)
{
    return printed(value, Precision::Single);
}

void PrintLine::append(std::string_view s)
{
    text_.append(s);
    column_ += len(s);
}

PrintLine& PrintLine::text(std::string_view s)
{
    append(s);
    return *this;
}

PrintLine& PrintLine::number(double value)
{
    append(printNumber(value));
    return *this;
}

PrintLine& PrintLine::single(float value)
{
    append(printSingle(value));
    return *this;
}

PrintLine& PrintLine::integer(long long value)
{
    append(printNumber(static_cast<double>(value)));
    return *this;
}

PrintLine& PrintLine::boolean(bool value)
{
    append(value ? "True" : "False");
    return *this;
}

PrintLine& PrintLine::date(const Date& d)
{
    append(d.format());
    return *this;
}

PrintLine& PrintLine::nextZone()
{
    // From column 5 this gives (4 / 14 + 1) * 14 + 1 = 15, so 10 blanks; from column 15 it gives
    // 29, so 14 blanks.
    const long next = ((column_ - 1) / kZoneWidth + 1) * kZoneWidth + 1;
    append(space(next - column_));
    return *this;
}

PrintLine& PrintLine::spc(long n)
{
    append(space(n));
    return *this;
}

PrintLine& PrintLine::tab(long n)
{
    if (n < 1)
        n = 1;
    // The line break bypasses append so that it does not count as columns. From column 10, tab(5)
    // starts a new line with 4 blanks, while tab(10) adds nothing.
    if (column_ > n) {
        text_.append("\r\n");
        column_ = 1;
    }
    append(space(n - column_));
    return *this;
}

void WriteLine::field(std::string_view s)
{
    // Testing text_ for emptiness would not do: an empty first field leaves it empty and still
    // needs a comma after it.
    if (!first_)
        text_.push_back(',');
    first_ = false;
    text_.append(s);
}

WriteLine& WriteLine::text(std::string_view s)
{
    field("\"" + replace(s, "\"", "'") + "\"");
    return *this;
}

WriteLine& WriteLine::number(double value)
{
    field(numberText(value, Precision::Double, '.', false));
    return *this;
}

WriteLine& WriteLine::single(float value)
{
    field(numberText(value, Precision::Single, '.', false));
    return *this;
}

WriteLine& WriteLine::integer(long long value)
{
    field(std::to_string(value));
    return *this;
}

WriteLine& WriteLine::boolean(bool value)
{
    field(value ? "#TRUE#" : "#FALSE#");
    return *this;
}

WriteLine& WriteLine::date(const Date& d)
{
    if (d.isEmpty()) {
        field("");
        return *this;
    }
    const std::string ymd = d.ymd();
    // The cuts rely on ymd() giving eight digits: 20240305 becomes #2024-03-05#.
    field("#" + ymd.substr(0, 4) + "-" + ymd.substr(4, 2) + "-" + ymd.substr(6, 2) + "#");
    return *this;
}

WriteLine& WriteLine::dateTime(const Date& d, const TimeOfDay& t)
{
    // date() also handles the empty date, so a time without a date writes an empty field.
    if (d.isEmpty() || (t.hour == 0 && t.minute == 0 && t.second == 0))
        return date(d);
    const std::string ymd = d.ymd();
    field("#" + ymd.substr(0, 4) + "-" + ymd.substr(4, 2) + "-" + ymd.substr(6, 2) + " " +
          t.format() + "#");
    return *this;
}

WriteLine& WriteLine::empty()
{
    field("");
    return *this;
}

} // namespace vb
