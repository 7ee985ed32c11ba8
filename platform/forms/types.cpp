/*
 * Checks calendar dates and converts them to and from text and the runtime's date type. Input that
 * names no real day comes back as the zero Date, so callers test valid() on the result.
 */
#include "platform/forms/types.h"

#include <cstdio>
#include <string>

#include "platform/vb/date.h"

namespace forms {

namespace {

// `month` must be 1 to 12, as it indexes the table; valid() checks that first. February has 29
// days in 2000 but 28 in 1900.
int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0))
        return 29;
    return days[month - 1];
}

} // namespace

bool Date::valid() const
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month);
}

std::string Date::text() const
{
    if (!valid())
        return {};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", day, month, year);
    return buf;
}

Date Date::fromText(const std::string& text)
{
    // Day, month and year as runs of digits split by '/', '-' or '.'; blanks around allowed.
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int part = 0;
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    // Eight digits without separators, as typed into a date box: ddmmyyyy.
    size_t end = text.find_last_not_of(' ');
    // The first non-digit lies past `end` when it is a trailing blank or there is none (npos, the
    // largest value). "05032024" gives day 5, month 3, year 2024.
    if (end != std::string::npos && end + 1 - i == 8 &&
        text.find_first_not_of("0123456789", i) > end) {
        const auto number = [&](size_t at, size_t n) { return std::stoi(text.substr(i + at, n)); };
        Date d{number(4, 4), number(2, 2), number(0, 2)};
        return d.valid() ? d : Date{};
    }
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            // Four digits at most per run also keep the number far from overflowing.
            if (digits[part] >= 4)
                return {};
            parts[part] = parts[part] * 10 + (c - '0');
            ++digits[part];
        } else if ((c == '/' || c == '-' || c == '.') && part < 2 && digits[part] > 0) {
            // A separator needs digits before it, so "5//2024" is refused.
            ++part;
        } else if (c == ' ') {
            // After a blank only blanks may follow.
            for (; i < text.size(); ++i)
                if (text[i] != ' ')
                    return {};
            break;
        } else {
            return {};
        }
    }
    // The year needs four digits: "5/3/2024" passes, "5/3/24" does not.
    if (part != 2 || digits[0] > 2 || digits[1] > 2 || digits[2] != 4)
        return {};
    Date d{parts[2], parts[1], parts[0]};
    return d.valid() ? d : Date{};
}

Date Date::fromVb(const vb::Date& d)
{
    if (!d.isValid())
        return {};
    return {d.year(), d.month(), d.day()};
}

vb::Date Date::toVb() const
{
    return valid() ? vb::Date::fromDmy(day, month, year) : vb::Date();
}

} // namespace forms
