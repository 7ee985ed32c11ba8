/*
 * Pins the calendar rules of the vb date and time types, mostly by running tables of inputs
 * against known answers. Serial numbers are the common ground: day arithmetic, weekdays and
 * date-time values are checked against a count in which 30/12/1899 is day 0. Input that is no
 * date, or a result out of range, is expected to come back as an empty Date, not as an error. The
 * shownFrom, ymdFrom and dmyFrom helpers are the exception, since they only move characters and
 * accept anything. The cases share no state, so they can run in any order.
 */
#include "platform/vb/date.h"

#include <gtest/gtest.h>

namespace vb {
namespace {

TEST(Date, SerialCountsFromThirtiethOfDecember1899)
{
    struct Case
    {
        int d, m, y;
        long serial;
    };
    // The rows around February 1900 fix that year as a common one: 28/02 is 60 and 01/03 is 61,
    // with no number left for a 29th. Days before the base date count down from -1.
    const Case cases[] = {
        {30, 12, 1899, 0},    {31, 12, 1899, 1},       {1, 1, 1900, 2},     {28, 2, 1900, 60},
        {1, 3, 1900, 61},     {29, 12, 1899, -1},      {1, 1, 2000, 36526}, {29, 2, 2000, 36585},
        {1, 1, 100, -657434}, {31, 12, 9999, 2958465},
    };
    for (const auto& c : cases) {
        const Date date = Date::fromDmy(c.d, c.m, c.y);
        ASSERT_TRUE(date.isValid()) << c.d << "/" << c.m << "/" << c.y;
        EXPECT_EQ(date.serial(), c.serial) << date.format();
        EXPECT_EQ(Date::fromSerial(c.serial), date) << c.serial;
    }
    // One day past each end of the range, 31/12/9999 and 01/01/100, gives an empty date.
    EXPECT_TRUE(Date::fromSerial(2958466).isEmpty());
    EXPECT_TRUE(Date::fromSerial(-657435).isEmpty());
}

TEST(Date, LeapYearsAndMonthLengths)
{
    EXPECT_TRUE(isLeapYear(2000));
    EXPECT_TRUE(isLeapYear(2024));
    EXPECT_FALSE(isLeapYear(1900));
    EXPECT_FALSE(isLeapYear(2100));
    EXPECT_FALSE(isLeapYear(2023));
    EXPECT_EQ(daysInMonth(2000, 2), 29);
    EXPECT_EQ(daysInMonth(1900, 2), 28);
    EXPECT_EQ(daysInMonth(2024, 4), 30);
    EXPECT_EQ(daysInMonth(2024, 12), 31);
    // A month that does not exist has length 0.
    EXPECT_EQ(daysInMonth(2024, 13), 0);

    EXPECT_TRUE(Date::fromDmy(29, 2, 2000).isValid());
    EXPECT_TRUE(Date::fromDmy(29, 2, 2024).isValid());
    EXPECT_TRUE(Date::fromDmy(29, 2, 1900).isEmpty());
    EXPECT_TRUE(Date::fromDmy(29, 2, 2023).isEmpty());
    EXPECT_TRUE(Date::fromDmy(31, 4, 2024).isEmpty());
    EXPECT_TRUE(Date::fromDmy(0, 1, 2024).isEmpty());
    // Year 99 is refused, not read as 1999; the lowest year accepted in these tests is 100.
    EXPECT_TRUE(Date::fromDmy(1, 1, 99).isEmpty());
}

TEST(Date, DayArithmeticAcrossMonthAndYearEnds)
{
    struct Case
    {
        const char* from;
        long days;
        const char* to;
    };
    // The century row counts 36525 days from 2000 to 2099, 25 of them leap days, so first to last
    // is 36524 apart. From 29/02/2024, 365 days stop at 28/02/2025, because 01/03/2025 is 366
    // away.
    const Case cases[] = {
        {"28/02/1900", 1, "01/03/1900"},      {"28/02/2000", 1, "29/02/2000"},
        {"29/02/2000", 1, "01/03/2000"},      {"28/02/2023", 1, "01/03/2023"},
        {"29/02/2024", 365, "28/02/2025"},    {"31/12/2099", 1, "01/01/2100"},
        {"01/03/2024", -1, "29/02/2024"},     {"01/01/2000", -1, "31/12/1999"},
        {"31/12/2099", -36524, "01/01/2000"},
    };
    for (const auto& c : cases) {
        const Date from = Date::parse(c.from);
        const Date to = from.addDays(c.days);
        EXPECT_EQ(to.format(), c.to) << c.from << " + " << c.days;
        // daysSince must undo addDays, sign included.
        EXPECT_EQ(to.daysSince(from), c.days) << c.from;
    }
    EXPECT_TRUE(Date().addDays(1).isEmpty());
    EXPECT_TRUE(Date::fromDmy(31, 12, 9999).addDays(1).isEmpty());
    // An empty operand gives 0, the same answer as two equal dates, so callers must test for
    // emptiness separately.
    EXPECT_EQ(Date().daysSince(Date::fromDmy(1, 1, 2000)), 0);
}

TEST(Date, AddMonthsCutsTheDayToTheTargetMonth)
{
    struct Case
    {
        const char* from;
        int months;
        const char* to;
    };
    // The month moves first, carrying the year (11 + 3 is month 2 of the next year), and only then
    // is the day cut to fit. The cut loses information: 31/01/2024 plus one month is 29/02/2024,
    // and a month back from there is not the 31st.
    const Case cases[] = {
        {"31/01/2024", 1, "29/02/2024"},   {"31/01/2023", 1, "28/02/2023"},
        {"31/03/2024", 1, "30/04/2024"},   {"15/11/2024", 3, "15/02/2025"},
        {"15/01/2024", -1, "15/12/2023"},  {"31/12/2024", 12, "31/12/2025"},
        {"29/02/2024", -12, "28/02/2023"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Date::parse(c.from).addMonths(c.months).format(), c.to) << c.from;
    EXPECT_EQ(Date::parse("10/02/2024").endOfMonth().format(), "29/02/2024");
}

TEST(Date, DayOfWeekCountsFromSunday)
{
    EXPECT_EQ(Date::fromDmy(30, 12, 1899).dayOfWeek(), 7); // Saturday
    EXPECT_EQ(Date::fromDmy(31, 12, 1899).dayOfWeek(), 1); // Sunday
    EXPECT_EQ(Date::fromDmy(1, 1, 1900).dayOfWeek(), 2);   // Monday
    EXPECT_EQ(Date::fromDmy(17, 3, 2024).dayOfWeek(), 1);  // Sunday
    EXPECT_EQ(Date::fromDmy(29, 2, 2024).dayOfWeek(), 5);  // Thursday
    // The serial here is -36522, and a C++ remainder keeps the sign of a negative operand: (serial
    // + 6) % 7 + 1 would give -3 where 4 is due.
    EXPECT_EQ(Date::fromDmy(1, 1, 1800).dayOfWeek(), 4);   // Wednesday, before serial 0
    EXPECT_EQ(Date().dayOfWeek(), 0);
}

TEST(Date, ParsesAndFormatsTheThreeTextForms)
{
    const Date d = Date::parse("07/03/2024");
    ASSERT_TRUE(d.isValid());
    EXPECT_EQ(d.day(), 7);
    EXPECT_EQ(d.month(), 3);
    EXPECT_EQ(d.year(), 2024);
    EXPECT_EQ(d.format(), "07/03/2024");
    // The stored form runs day, month, year; the ymd form puts the year first, so its texts sort
    // in date order.
    EXPECT_EQ(d.stored(), "07032024");
    EXPECT_EQ(d.ymd(), "20240307");
    EXPECT_EQ(Date::parseStored("07032024"), d);
    EXPECT_EQ(Date::parseYmd("20240307"), d);

    EXPECT_EQ(Date::parse(" 7/3/2024 "), d);
    EXPECT_EQ(Date::parse("07-03-2024"), d);
    EXPECT_EQ(Date::parse("07.03.2024"), d);

    // Refused here are two-digit and five-digit years, mixed separators, a three-digit day,
    // trailing characters and days the month lacks.
    const char* notDates[] = {"",           "  ",         "07/03/24",    "07/03-2024",
                              "31/04/2024", "29/02/2023", "007/03/2024", "07/03/2024x",
                              "a7/03/2024", "07/13/2024", "07/03/02024"};
    for (const char* text : notDates)
        EXPECT_TRUE(Date::parse(text).isEmpty()) << '"' << text << '"';

    // Blanks and zeros in a stored field mean no date, and seven digits are not padded to eight.
    const char* notStored[] = {"", "        ", "00000000", "3102202", "31022024", "0703202x"};
    for (const char* text : notStored)
        EXPECT_TRUE(Date::parseStored(text).isEmpty()) << '"' << text << '"';
    EXPECT_TRUE(Date::parseYmd("20240230").isEmpty());

    EXPECT_EQ(Date().format(), "");
    EXPECT_EQ(Date().stored(), "");
    EXPECT_EQ(Date().ymd(), "");
}

TEST(Date, StoredTextsAreRearrangedByCharacterWithoutACheck)
{
    EXPECT_EQ(shownFromYmd("20240315"), "15/03/2024");
    EXPECT_EQ(shownFromDmy("15032024"), "15/03/2024");
    EXPECT_EQ(ymdFromShown("15.03.2024"), "20240315");
    EXPECT_EQ(dmyFromShown("15-03-2024"), "15032024");
    // Blanks and texts that are no date keep their characters in the new places.
    EXPECT_EQ(shownFromYmd("        "), "  /  /    ");
    EXPECT_EQ(shownFromDmy("00000000"), "00/00/0000");
    EXPECT_EQ(ymdFromShown("ab/de/ghij"), "ghijdeab");
    // Short texts give the pieces they have; a character of more than one byte is one place.
    const struct
    {
        // One input with its expected result under each reading, year first and day first.
        const char *stored, *fromYmd, *fromDmy;
    } cases[] = {
        {"", "//", "//"},
        {"2024031", "1/03/2024", "20/24/031"},
        {"2024", "//2024", "20/24/"},
        {"2024\u00e9315", "15/\u00e93/2024", "20/24/\u00e9315"},
        {"\u00e0\u00e8\u00ec\u00f2\u00f9\u00e0\u00e8\u00ec",
         "\u00e8\u00ec/\u00f9\u00e0/\u00e0\u00e8\u00ec\u00f2",
         "\u00e0\u00e8/\u00ec\u00f2/\u00f9\u00e0\u00e8\u00ec"},
        {"202403151", "15/03/2024", "20/24/0315"},
    };
    // Written over one string from case to case too, as a list writes its rows.
    std::string over = "a text longer than any date";
    for (const auto& c : cases) {
        EXPECT_EQ(shownFromYmd(c.stored), c.fromYmd) << c.stored;
        EXPECT_EQ(shownFromDmy(c.stored), c.fromDmy) << c.stored;
        // The string passed in still holds the previous, sometimes longer, text; anything not
        // overwritten or cut off would show at the end of the result.
        shownFromYmdInto(c.stored, over);
        EXPECT_EQ(over, c.fromYmd) << "written over: " << c.stored;
    }
    // Only the first eight characters count; one of more bytes among them is still one.
    EXPECT_EQ(shownFromYmd("20240315XY"), "15/03/2024");
    // Eight characters but nine bytes: cutting at eight bytes would split the last one.
    EXPECT_EQ(shownFromYmd("2024031è"), "1è/03/2024");
    EXPECT_EQ(shownFromYmd("2024"), "//2024");
}

TEST(Date, OrdersByTime)
{
    EXPECT_LT(Date::parse("31/12/2023"), Date::parse("01/01/2024"));
    EXPECT_LT(Date::parse("30/01/2024"), Date::parse("01/02/2024"));
    // An empty date sorts before the earliest real one, so blanks come first in an ascending list.
    EXPECT_LT(Date(), Date::parse("01/01/0100"));
}

TEST(Date, SystemTodayIsAValidDate)
{
    const Date today = Date::systemToday();
    ASSERT_TRUE(today.isValid());
    // Only a lower bound can be asserted, as the value comes from the machine's clock.
    EXPECT_GE(today.year(), 2024);
}

TEST(TimeOfDay, ParsesFormatsAndMakesDateTimeSerials)
{
    TimeOfDay t;
    ASSERT_TRUE(TimeOfDay::parse("06:30:15", t));
    EXPECT_EQ(t.format(), "06:30:15");
    EXPECT_EQ(t.formatHourMinute(), "06:30");
    ASSERT_TRUE(TimeOfDay::parse("9:05", t));
    EXPECT_EQ(t.format(), "09:05:00");
    for (const char* bad : {"", "24:00", "12:60", "12:00:60", "12", "12:00:", "1a:00"}) {
        // Preset to a recognisable time, to show that a failed parse leaves the caller's value
        // untouched.
        TimeOfDay u{1, 2, 3};
        EXPECT_FALSE(TimeOfDay::parse(bad, u)) << bad;
        EXPECT_EQ(u.format(), "01:02:03");
    }

    const Date d = Date::fromDmy(2, 1, 1900);
    EXPECT_DOUBLE_EQ(dateTimeSerial(d, {6, 0, 0}), 3.25);
    // Before day 0 the time is taken away from the serial, not added: day -1 at 18:00 is -1 - 0.75
    // = -1.75, where adding would give -0.25.
    EXPECT_DOUBLE_EQ(dateTimeSerial(Date::fromDmy(29, 12, 1899), {18, 0, 0}), -1.75);

    Date back;
    TimeOfDay time;
    // The last second of a day is where a rounding slip would show, as 23:59:58 or as the next
    // day.
    splitDateTimeSerial(dateTimeSerial(Date::fromDmy(17, 3, 2024), {23, 59, 59}), back, time);
    EXPECT_EQ(back.format(), "17/03/2024");
    EXPECT_EQ(time.format(), "23:59:59");
    // The day is the whole part cut towards zero, -1, and the time is the size of the fraction,
    // 0.75. Rounding down instead would give day -2 at 06:00.
    splitDateTimeSerial(-1.75, back, time);
    EXPECT_EQ(back.format(), "29/12/1899");
    EXPECT_EQ(time.format(), "18:00:00");
}

} // namespace
} // namespace vb
