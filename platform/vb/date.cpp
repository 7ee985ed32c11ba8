/*
 * Converts calendar dates and times of day to day serials, digit texts and shown texts, and back.
 * Day arithmetic runs on a serial counted from 30/12/1899, built on two conversions between a date
 * and a day count from 1970; months are added on year and month directly. Dates read from text,
 * serials or the clock go through Date::fromDmy, which answers an impossible day with an empty
 * date, and an empty date then yields empty texts and zeros instead of failing. The functions at
 * the end only rearrange characters and never check that they name a real day.
 */
#include "platform/vb/date.h"

#include "platform/vb/ascii.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <utility>

namespace vb {
namespace {

constexpr int kMinYear = 100;
constexpr int kMaxYear = 9999;

// Days from 01/01/1970 of a proleptic Gregorian date (valid for every year of the range).
long daysFromCivil(int y, int m, int d)
{
    // The year is taken to begin in March, so a leap day falls at its end and shifts no later
    // month: 1 March is day 0 and 29 February day 365.
    y -= m <= 2 ? 1 : 0;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153L * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 Gregorian years last 146097 days; 719468 is the distance from 01/03/0000 to 01/01/1970.
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil, with the same years starting in March; the two must change
// together.
void civilFromDays(long z, int& y, int& m, int& d)
{
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    // The divisions take out the leap days before dividing by 365. On the last day of an era,
    // 146096, this gives 145999 / 365 = 399, not 400.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

const long kSerialBase = daysFromCivil(1899, 12, 30);

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads `count` digits of `s` at `pos`; false when one is not a digit.
bool readDigits(std::string_view s, size_t pos, size_t count, int& value)
{
    if (pos + count > s.size())
        return false;
    value = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (!isDigit(s[i]))
            return false;
        // On a failure midway `value` keeps the digits read so far, so callers use it only after
        // true.
        value = value * 10 + (s[i] - '0');
    }
    return true;
}

// Reads one or two digits at `pos` and advances it.
bool readShortNumber(std::string_view s, size_t& pos, int& value)
{
    size_t n = 0;
    // Counting goes on to a third digit so that "123" is refused, not read as 12 with a 3 left
    // over.
    while (pos + n < s.size() && isDigit(s[pos + n]) && n < 3)
        ++n;
    if (n == 0 || n > 2)
        return false;
    readDigits(s, pos, n, value);
    pos += n;
    return true;
}

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

std::tm localNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return tm;
}

} // namespace

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A length of 0 makes fromDmy refuse every day of a month that does not exist.
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && isLeapYear(year))
        return 29;
    return kLengths[month - 1];
}

// The check the other makers of dates rely on: they pass on unverified numbers, such as 31/02, and
// get an empty date back.
Date Date::fromDmy(int day, int month, int year)
{
    if (year < kMinYear || year > kMaxYear || day < 1 || day > daysInMonth(year, month))
        return {};
    return Date(day, month, year);
}

Date Date::fromSerial(long serial)
{
    int y = 0;
    int m = 0;
    int d = 0;
    civilFromDays(serial + kSerialBase, y, m, d);
    return fromDmy(d, m, y);
}

Date Date::systemToday()
{
    const std::tm tm = localNow();
    return fromDmy(tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
}

Date Date::parse(std::string_view text)
{
    const std::string_view s = trimBlanks(text);
    size_t pos = 0;
    int day = 0;
    int month = 0;
    int year = 0;
    if (!readShortNumber(s, pos, day) || pos >= s.size())
        return {};
    const char sep = s[pos];
    if (sep != '/' && sep != '-' && sep != '.')
        return {};
    ++pos;
    if (!readShortNumber(s, pos, month) || pos >= s.size() || s[pos] != sep)
        return {};
    ++pos;
    // Exactly four characters must remain, so a year of two digits or text after the date is
    // refused. "1-2-2024" is read as 01/02/2024, while "1/2-2024" has already failed on its second
    // separator.
    if (s.size() - pos != 4 || !readDigits(s, pos, 4, year))
        return {};
    return fromDmy(day, month, year);
}

Date Date::parseStored(std::string_view ddmmyyyy)
{
    int day = 0;
    int month = 0;
    int year = 0;
    if (ddmmyyyy.size() != 8 || !readDigits(ddmmyyyy, 0, 2, day) ||
        !readDigits(ddmmyyyy, 2, 2, month) || !readDigits(ddmmyyyy, 4, 4, year))
        return {};
    return fromDmy(day, month, year);
}

Date Date::parseYmd(std::string_view yyyymmdd)
{
    int day = 0;
    int month = 0;
    int year = 0;
    if (yyyymmdd.size() != 8 || !readDigits(yyyymmdd, 0, 4, year) ||
        !readDigits(yyyymmdd, 4, 2, month) || !readDigits(yyyymmdd, 6, 2, day))
        return {};
    return fromDmy(day, month, year);
}

long Date::serial() const
{
    // An empty date shares serial 0 with 30/12/1899; fromSerial(0) gives that day, so test isEmpty
    // before storing a serial that must come back empty.
    if (isEmpty())
        return 0;
    return daysFromCivil(year_, month_, day_) - kSerialBase;
}

Date Date::addDays(long days) const
{
    if (isEmpty())
        return {};
    return fromSerial(serial() + days);
}

Date Date::addMonths(int months) const
{
    if (isEmpty())
        return {};
    // Months counted from year 0: 31/01/2024 plus one month is 24289, that is year 2024, month 2,
    // and the day is cut from 31 to 29.
    const long index = static_cast<long>(year_) * 12 + (month_ - 1) + months;
    // Rounds down for negative counts too, which keeps the month within 1 .. 12: index -1 is year
    // -1, month 12. fromDmy then refuses the year.
    const int year = static_cast<int>(index >= 0 ? index / 12 : (index - 11) / 12);
    const int month = static_cast<int>(index - static_cast<long>(year) * 12) + 1;
    const int length = daysInMonth(year, month);
    return fromDmy(day_ < length ? day_ : length, month, year);
}

long Date::daysSince(const Date& earlier) const
{
    if (isEmpty() || earlier.isEmpty())
        return 0;
    return serial() - earlier.serial();
}

int Date::dayOfWeek() const
{
    if (isEmpty())
        return 0;
    // Serial 0 (30/12/1899) was a Saturday.
    const long r = ((serial() % 7) + 7) % 7;
    // Gives 1 for Sunday to 7 for Saturday. The second remainder above keeps r positive before the
    // base: serial -1 gives r = 6 and the result 6, a Friday.
    return static_cast<int>((r + 6) % 7) + 1;
}

Date Date::endOfMonth() const
{
    if (isEmpty())
        return {};
    return Date(daysInMonth(year_, month_), month_, year_);
}

std::string Date::format() const
{
    if (isEmpty())
        return {};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", day_, month_, year_);
    return buf;
}

std::string Date::stored() const
{
    if (isEmpty())
        return {};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d%02d%04d", day_, month_, year_);
    return buf;
}

// With the year first and fixed widths, these texts compare in date order.
std::string Date::ymd() const
{
    if (isEmpty())
        return {};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", year_, month_, day_);
    return buf;
}

TimeOfDay TimeOfDay::systemNow()
{
    const std::tm tm = localNow();
    // The system clock may report a leap second as 60, which parse would refuse.
    return {tm.tm_hour, tm.tm_min, tm.tm_sec < 60 ? tm.tm_sec : 59};
}

bool TimeOfDay::parse(std::string_view text, TimeOfDay& out)
{
    const std::string_view s = trimBlanks(text);
    size_t pos = 0;
    TimeOfDay t;
    if (!readShortNumber(s, pos, t.hour) || pos >= s.size() || s[pos] != ':')
        return false;
    ++pos;
    if (!readShortNumber(s, pos, t.minute))
        return false;
    if (pos < s.size()) {
        if (s[pos] != ':')
            return false;
        ++pos;
        if (!readShortNumber(s, pos, t.second) || pos != s.size())
            return false;
    }
    if (t.hour > 23 || t.minute > 59 || t.second > 59)
        return false;
    // `out` is written only here, so a refused text leaves the caller's time untouched.
    out = t;
    return true;
}

std::string TimeOfDay::format() const
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hour, minute, second);
    return buf;
}

std::string TimeOfDay::formatHourMinute() const
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", hour, minute);
    return buf;
}

double TimeOfDay::dayFraction() const
{
    return (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

double dateTimeSerial(const Date& date, const TimeOfDay& time)
{
    // Before 30/12/1899 the whole part counts backwards while the fraction still counts
    // forwards from midnight, so the fraction is subtracted from a negative day.
    const auto day = static_cast<double>(date.serial());
    // 29/12/1899 at 18:00 is -1 - 0.75 = -1.75. An empty date counts as day 0, leaving the time
    // alone.
    return day < 0 ? day - time.dayFraction() : day + time.dayFraction();
}

void splitDateTimeSerial(double serial, Date& date, TimeOfDay& time)
{
    double whole = std::trunc(serial);
    // The fraction's size counts forwards from midnight on either side of day 0: -1.75 gives 64800
    // seconds, 18:00. Rounding absorbs the inexactness of the double, where cutting could lose a
    // second.
    long seconds = std::lround(std::fabs(serial - whole) * 86400.0);
    if (seconds >= 86400) {
        seconds -= 86400;
        whole += serial < 0 ? -1 : 1;
    }
    date = Date::fromSerial(static_cast<long>(whole));
    time = {static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
            static_cast<int>(seconds % 60)};
}

namespace {

// Three pieces of a stored date joined by "/", each `mid(s, start, 2 or 4)`: for a date of
// plain ASCII (every stored date) the bytes are cut straight into one string; a text with other
// characters goes through mid, which counts characters.
std::string joinedPieces(std::string_view s, std::array<std::pair<long, long>, 3> pieces)
{
    if (!isAscii(s))
        return mid(s, pieces[0].first, pieces[0].second) + "/" +
               mid(s, pieces[1].first, pieces[1].second) + "/" +
               mid(s, pieces[2].first, pieces[2].second);
    std::string out;
    out.reserve(10);
    for (size_t k = 0; k < 3; ++k) {
        if (k > 0)
            out.push_back('/');
        // Positions count from 1, as mid takes them.
        const size_t from = static_cast<size_t>(pieces[k].first - 1);
        // substr throws when it starts past the end, so a missing piece is left out while its "/"
        // stays: "2024" read as year first gives "//2024", and an empty text "//".
        if (from < s.size())
            out.append(s.substr(from, static_cast<size_t>(pieces[k].second)));
    }
    return out;
}

} // namespace

// `yyyymmdd` must not point into `out`, which is resized and overwritten while the digits are
// still being read. Characters after the eighth are ignored.
void shownFromYmdInto(std::string_view yyyymmdd, std::string& out)
{
    // A stored date is eight ASCII digits: its pieces are cut by byte then.
    if (yyyymmdd.size() >= 8 && isAscii(yyyymmdd.substr(0, 8))) {
        const char* d = yyyymmdd.data();
        out.resize(10);
        char* o = out.data();
        o[0] = d[6];
        o[1] = d[7];
        o[2] = '/';
        o[3] = d[4];
        o[4] = d[5];
        o[5] = '/';
        std::copy(d, d + 4, o + 6);
        return;
    }
    out = joinedPieces(yyyymmdd, {{{7, 2}, {5, 2}, {1, 4}}});
}

std::string shownFromYmd(std::string_view yyyymmdd)
{
    std::string out;
    shownFromYmdInto(yyyymmdd, out);
    return out;
}

std::string shownFromDmy(std::string_view ddmmyyyy)
{
    return joinedPieces(ddmmyyyy, {{{1, 2}, {3, 2}, {5, 4}}});
}

// Pieces are taken by position, whatever the separators: "15/03/2024" gives "20240315". A day or
// month without its leading zero would shift the pieces.
std::string ymdFromShown(std::string_view shown)
{
    return mid(shown, 7, 4) + mid(shown, 4, 2) + mid(shown, 1, 2);
}

std::string dmyFromShown(std::string_view shown)
{
    return mid(shown, 1, 2) + mid(shown, 4, 2) + mid(shown, 7, 4);
}

} // namespace vb
