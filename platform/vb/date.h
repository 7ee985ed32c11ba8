#pragma once
// Calendar dates and times of day as the programs handle them: the "dd/mm/yyyy" text of the
// date boxes, the 8-character "ddmmyyyy" and "yyyymmdd" texts stored in the archives, and the
// day serial counted from 30/12/1899 (serial 0) that time stamps and date arithmetic use.

#include <compare>
#include <string>
#include <string_view>

namespace vb {

// True for the leap years of the Gregorian calendar (1900 is not one, 2000 is).
bool isLeapYear(int year);

// Number of days of `month` (1 to 12) in `year`; 0 for a month outside 1 to 12.
int daysInMonth(int year, int month);

// A calendar date from 01/01/0100 to 31/12/9999, or the empty date. Every operation on an
// empty date gives an empty date (or empty text); parsing a text that is not a date gives the
// empty date, never an exception.
class Date
{
public:
    // The empty date.
    constexpr Date() = default;

    // The date of the given day, month and year; the empty date when they name no day of the
    // supported range (31/04/2024, 29/02/2023, month 13, year 99).
    static Date fromDmy(int day, int month, int year);

    // The date of a day serial (30/12/1899 is 0, 31/12/1899 is 1, 01/01/1900 is 2; negative
    // serials lie before 30/12/1899). Outside the supported range: the empty date.
    static Date fromSerial(long serial);

    // Today's date by the computer's clock, in local time.
    static Date systemToday();

    // A date typed the Italian way: day, separator, month, the same separator, four-digit
    // year; day and month of one or two digits, the separator "/", "-" or "."; blanks around
    // the text are ignored. "01/03/2024" and "1/3/2024" both give 1 March 2024. Anything
    // else, including a day the month does not have, gives the empty date.
    static Date parse(std::string_view text);

    // The stored 8-character form "ddmmyyyy". Blank, all-zero or otherwise invalid text gives
    // the empty date.
    static Date parseStored(std::string_view ddmmyyyy);

    // The 8-character sortable form "yyyymmdd" of the index keys and period bounds.
    static Date parseYmd(std::string_view yyyymmdd);

    bool isEmpty() const { return year_ == 0; }
    bool isValid() const { return year_ != 0; }
    int day() const { return day_; }
    int month() const { return month_; }
    int year() const { return year_; }

    // Day serial from 30/12/1899; 0 for the empty date (check isValid() first).
    long serial() const;

    // The date `days` later (earlier when negative); empty when it leaves the range.
    Date addDays(long days) const;

    // The date `months` later (earlier when negative) with the day cut to the length of the
    // target month: 31/01/2024 plus one month is 29/02/2024.
    Date addMonths(int months) const;

    // Days from `earlier` to this date (negative when this date comes first); 0 when either
    // date is empty.
    long daysSince(const Date& earlier) const;

    // Day of the week counted as the programs count it: 1 Sunday, 2 Monday ... 7 Saturday;
    // 0 for the empty date.
    int dayOfWeek() const;

    // Last day of this date's month.
    Date endOfMonth() const;

    // "dd/mm/yyyy"; empty text for the empty date.
    std::string format() const;
    // "ddmmyyyy"; empty text for the empty date (the record codec pads it with blanks).
    std::string stored() const;
    // "yyyymmdd"; empty text for the empty date.
    std::string ymd() const;

    // Dates order by time; the empty date comes before every date.
    friend auto operator<=>(const Date& a, const Date& b)
    {
        if (auto c = a.year_ <=> b.year_; c != 0)
            return c;
        if (auto c = a.month_ <=> b.month_; c != 0)
            return c;
        return a.day_ <=> b.day_;
    }
    friend bool operator==(const Date& a, const Date& b) = default;

private:
    constexpr Date(int day, int month, int year) : day_(day), month_(month), year_(year) {}

    int day_ = 0;
    int month_ = 0;
    int year_ = 0;
};

// A time of day to the second.
struct TimeOfDay
{
    int hour = 0;
    int minute = 0;
    int second = 0;

    // The current local time by the computer's clock.
    static TimeOfDay systemNow();

    // Parses "hh:mm:ss" or "hh:mm" (one or two digits each); an invalid text gives false and
    // leaves `out` unchanged.
    static bool parse(std::string_view text, TimeOfDay& out);

    // "hh:mm:ss".
    std::string format() const;
    // "hh:mm" (the programs' "hh:nn").
    std::string formatHourMinute() const;

    // Fraction of the day, 0 <= f < 1, as the time part of a date-time serial.
    double dayFraction() const;

    friend auto operator<=>(const TimeOfDay&, const TimeOfDay&) = default;
};

// Date-time serial: the day serial of `date` plus the time of day as a fraction, the 64-bit
// time stamp that movements and registrations store.
double dateTimeSerial(const Date& date, const TimeOfDay& time);

// Splits a date-time serial back into its date and time of day (rounded to the second).
void splitDateTimeSerial(double serial, Date& date, TimeOfDay& time);

// The stored date texts rearranged by character position, as the programs show and store
// them: no check that the text is a date, so blanks or zeros come out rearranged as they are.
// "yyyymmdd" -> "dd/mm/yyyy"
std::string shownFromYmd(std::string_view yyyymmdd);
// The same written over `out`, whose room is kept: a list shows a date a row with no string
// made and let go for each.
void shownFromYmdInto(std::string_view yyyymmdd, std::string& out);
// "ddmmyyyy" -> "dd/mm/yyyy"
std::string shownFromDmy(std::string_view ddmmyyyy);
// "dd/mm/yyyy" (any separators) -> "yyyymmdd"
std::string ymdFromShown(std::string_view shown);
// "dd/mm/yyyy" (any separators) -> "ddmmyyyy"
std::string dmyFromShown(std::string_view shown);

} // namespace vb
