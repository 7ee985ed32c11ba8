/*
 * Checks number and date formatting against expected texts written out by hand, then checks
 * two-place rounding against the C library on thousands of pseudo-random values. The number tests
 * share five grouping masks that differ in how many decimals they force. The hand-written cases
 * sit in local tables, and each failure message carries the mask or value, so a failing row can be
 * found without stopping the rest.
 */
#include "platform/vb/format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

namespace vb {
namespace {

constexpr const char* kWhole = "###,###,###,###";
// The last 0 also forces the # before it, so 1234.5 shows both places as 1.234,50.
constexpr const char* kTwo = "###,###,###,##0.#0";
constexpr const char* kThree = "###,###,###,##0.##0";
constexpr const char* kFour = "###,###,###,##0.###0";
constexpr const char* kFive = "###,###,###,##0.####0";

TEST(Format, DigitMasksWithItalianSeparators)
{
    struct Case
    {
        double value;
        const char* mask;
        const char* expected;
    };
    // Rounding works on the 15-significant-digit decimal form, not the exact binary value: 2.675
    // is stored slightly below the half yet gives 2,68, and 123456789012345678 keeps 15 digits and
    // then zeros. The sign is dropped once nothing is left after rounding, so -0.004 gives 0,00
    // but -0.005 gives -0,01. A decimal point in the mask stays even when no decimals follow,
    // hence "12,".
    const Case cases[] = {
        {1234.5, kTwo, "1.234,50"},
        {0.5, kTwo, "0,50"},
        {-1234.5, kTwo, "-1.234,50"},
        {0, kTwo, "0,00"},
        {1234567890123.45, kTwo, "1.234.567.890.123,45"},
        {123456789012345678.0, kTwo, "123.456.789.012.346.000,00"},
        {1234567, kWhole, "1.234.567"},
        {0, kWhole, ""},
        {0.4, kWhole, ""},
        {999.5, kWhole, "1.000"},
        {-1234567, kWhole, "-1.234.567"},
        {1.5, kThree, "1,500"},
        {1.2345, kFour, "1,2345"},
        {2, kFive, "2,00000"},
        {2.675, kTwo, "2,68"},
        {1.005, kTwo, "1,01"},
        {-0.001, kTwo, "0,00"},
        {-0.004, "0.00", "0,00"},
        {-0.005, "0.00", "-0,01"},
        {12.5, "########0.#0", "12,50"},
        {1234.5, "########0.#0", "1234,50"},
        {7, "0000", "0007"},
        {12345, "0000", "12345"},
        {7, "00", "07"},
        {3.14159, "0.00", "3,14"},
        {1234.56, "#,###.##", "1.234,56"},
        {12.5, "###,###,##0.###", "12,5"},
        {12.0004, "###,###,##0.###", "12,"},
        {12, "###,###,##0", "12"},
        {0.5, "#.##", ",5"},
        {0.5, ".00", ",50"},
        {12.5, ".00", "12,50"},
        {123456789, "##,###,###", "123.456.789"},
        {1234567, "#,##0,", "1.235"},
        {0.25, "0%", "25%"},
        {0.125, "0.0%", "12,5%"},
        {5, "\"L. \"#,##0", "L. 5"},
        {5, "(0)", "(5)"},
        {-5, "0;(0)", "(5)"},
        {0, "0;(0);\"zero\"", "zero"},
        {5, "0;(0);\"zero\"", "5"},
        {42, "€ 0", "€ 42"},
        {1234.5, "", "1234,5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format(c.value, c.mask), c.expected) << c.value << " with " << c.mask;
}

TEST(Format, OtherSeparatorsFollowTheMaskTheSameWay)
{
    // The thousands separator comes first, then the decimal one; masks keep writing comma and
    // point whatever the output uses.
    const NumberSeparators english{',', '.'};
    EXPECT_EQ(format(1234.5, kTwo, english), "1,234.50");
    EXPECT_EQ(format(1234567, kWhole, english), "1,234,567");
    EXPECT_EQ(format(1234.5, kThree, english), "1,234.500");
    // Infinities and NaN have no digits to lay out, so the mask is ignored.
    EXPECT_EQ(format(HUGE_VAL, kTwo), "Inf");
    EXPECT_EQ(format(-HUGE_VAL, kWhole), "-Inf");
    EXPECT_EQ(format(NAN, kTwo), "NaN");
}

TEST(Format, DateMasks)
{
    // Day, month and minute are all different single digits, so padding shows and a month taken
    // for minutes would be caught.
    const Date d = Date::fromDmy(7, 3, 2024);
    const TimeOfDay t{9, 5, 4};
    struct Case
    {
        const char* mask;
        const char* expected;
    };
    // mm means minutes after hours or before seconds, otherwise the month: yyyymmddhhmmss yields
    // 03 for the first and 05 for the second. y is the day of the year, 31 + 29 + 7 = 67 in leap
    // year 2024.
    const Case cases[] = {
        {"dd/mm/yyyy", "07/03/2024"},
        {"dd/mm/yy", "07/03/24"},
        {"yyyymmdd", "20240307"},
        {"ddmmyyyy", "07032024"},
        {"mmyyyy", "032024"},
        {"mm/yyyy", "03/2024"},
        {"yyyy", "2024"},
        {"d/m/yyyy", "7/3/2024"},
        {"hh:mm:ss", "09:05:04"},
        {"hh:nn", "09:05"},
        {"dhhmmss", "7090504"},
        {"yyyymmddhhmmss", "20240307090504"},
        {"mm:ss", "05:04"},
        {"dddd d mmmm yyyy", "giovedì 7 marzo 2024"},
        {"ddd dd mmm", "gio 07 mar"},
        {"DD/MM/YYYY", "07/03/2024"},
        {"y", "67"},
        {"\"il \"dd", "il 07"},
        {"\\d dd", "d 07"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatDateTime(d, t, c.mask), c.expected) << c.mask;

    EXPECT_EQ(formatDate(Date::fromDmy(31, 12, 2099), "dd/mm/yyyy"), "31/12/2099");
    // A default-constructed date formats as empty text.
    EXPECT_EQ(formatDate(Date(), "dd/mm/yyyy"), "");
    EXPECT_EQ(formatTime({23, 59, 0}, "hh:mm:ss"), "23:59:00");
    EXPECT_EQ(formatTime({0, 7, 0}, "h:nn"), "0:07");
}

} // namespace
} // namespace vb

namespace vb {
namespace {

TEST(Format, FixedMasksAgreeWithPlainDecimalRounding)
{
    // The fixed seed makes the generator repeat its sequence, so a failure can be reproduced.
    std::mt19937_64 random(17032024);
    std::uniform_real_distribution<double> values(-1e9, 1e9);
    for (int i = 0; i < 5000; ++i) {
        const double x = values(random);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.2f", x);
        std::string expected = buf;
        std::replace(expected.begin(), expected.end(), '.', ',');
        EXPECT_EQ(format(x, "0.00"), expected) << x;
        // Grouping only adds separators: removing them gives the plain form.
        std::string grouped = format(x, "###,###,###,##0.#0");
        // The dot is only the thousands separator here; the decimal comma survives the erase.
        grouped.erase(std::remove(grouped.begin(), grouped.end(), '.'), grouped.end());
        EXPECT_EQ(grouped, expected) << x;
    }
}

} // namespace
} // namespace vb
