/*
 * Checks the conversions between numbers and text in both directions, and the narrowing of Doubles
 * to smaller types. Tables fix the exact results at the edges, while random digits from fixed
 * seeds are compared with the standard library's own readers. Two families run side by side: val
 * and str use the decimal point, cdbl and cstr the comma, and the last test sends the same values
 * out and back through each pair. The tests share no state and can run in any order.
 */
#include "platform/vb/numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace vb {
namespace {

TEST(Val, ReadsTheLeadingNumber)
{
    struct Case
    {
        const char* text;
        double expected;
    };
    // Reading stops at the first character that cannot continue the number, and what was read so
    // far counts: "1,50" gives 1 and "1e+" gives 1. Blanks are skipped even between digits, so "1
    // 2.5 6" is 12.56. A bare & means octal, so "&18" stops before the 8 and gives 1. "&hFFFF"
    // stays 65535 and does not turn negative.
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"1,50", 1},
        {"1.5", 1.5},
        {"  -3e2x", -300},
        {" 12 34", 1234},
        {"1 2.5 6", 12.56},
        {"- 5", -5},
        {"+7", 7},
        {"12.5.3", 12.5},
        {".5", 0.5},
        {"-.25", -0.25},
        {"1e", 1},
        {"1e+", 1},
        {"2E-3", 0.002},
        {"2D2", 200},
        {"1.5e 2", 150},
        {"\t\n42", 42},
        {"&hFFFFFF", 16777215},
        {"&HffFFff", 16777215},
        {"&h000000", 0},
        {"&hFFFF", 65535},
        {"&hG", 0},
        {"&o17", 15},
        {"&17", 15},
        {"&18", 1},
        {"  007", 7},
        {"1936.27", 1936.27},
        {"E5", 0},
        {"--5", 0},
        {"12%", 12},
        // Numbers without blanks inside or an exponent, read where they stand.
        {"5 ", 5},
        {"-0", 0},
        {"+.5", 0.5},
        {"1.", 1},
        {".", 0},
        {"-.", 0},
        {"+", 0},
        {"-12.5-3", -12.5},
        {"7&h1", 7},
        // Blanks after the number and nothing more, as the print files write their values.
        {" 205 ", 205},
        {" 34.5 \t", 34.5},
        {" -2.5  ", -2.5},
        {" . ", 0},
        {"1.5 e2", 150},
        {" 1 2 ", 12},
        // Past fifteen digits after leading blanks, and blanks then a digit again.
        {"  1234567890123456 ", 1234567890123456},
        {"02010001 7", 20100017},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(val(c.text), c.expected) << '"' << c.text << '"';
    // A number too large becomes infinity and one too small becomes zero; neither is refused.
    EXPECT_TRUE(std::isinf(val("1e999")));
    EXPECT_EQ(val("1e-999"), 0);
    // The table cannot show this, since -0 and 0 compare equal.
    EXPECT_TRUE(std::signbit(val("-0")));
}

TEST(Val, WholeNumbersOfAnyLengthAreTheNearestDouble)
{
    // Account codes, counts and longer digit runs, with and without a sign and blanks after:
    // the value is the Double nearest the digits, as the decimal reader gives it.
    std::mt19937_64 rng(96);
    // Nineteen digits still fit an unsigned 64-bit integer, but from sixteen on a Double may no
    // longer hold the whole number exactly, so rounding is tested as well. The first digit may be
    // 0, which brings in leading zeros.
    for (int length = 1; length <= 19; ++length) {
        for (int round = 0; round < 200; ++round) {
            std::string digits;
            for (int i = 0; i < length; ++i)
                digits.push_back(static_cast<char>('0' + rng() % 10));
            double nearest = 0;
            std::from_chars(digits.data(), digits.data() + digits.size(), nearest);
            ASSERT_EQ(val(digits), nearest) << digits;
            ASSERT_EQ(val("-" + digits + "  "), -nearest) << digits;
            ASSERT_EQ(val(digits + "\0\0"), nearest) << digits;
        }
    }
    EXPECT_EQ(val("02010001  "), 2010001);
    // This is 2^53 + 1, halfway between two Doubles; the tie goes to the one with the even last
    // bit, 9007199254740992.
    EXPECT_EQ(val("9007199254740993"), 9007199254740992.0);
}

TEST(Val, DecimalsAreTheNearestDouble)
{
    // Up to 15 digits with a point in any place, both signs, blanks after: the Double a full
    // read of the text gives.
    std::mt19937_64 random(7);
    for (int n = 0; n < 20000; ++n) {
        const int digits = 1 + static_cast<int>(random() % 16);
        std::string text;
        for (int d = 0; d < digits; ++d)
            text.push_back(static_cast<char>('0' + random() % 10));
        // The place runs from 0 to the full length, so ".123" and "123." both occur. The sign goes
        // in afterwards to stay in front of the point.
        text.insert(random() % (text.size() + 1), 1, '.');
        if (n % 3 == 0)
            text.insert(0, 1, '-');
        // strtod takes the point as decimal sign under the "C" locale a program starts in; a test
        // that set another locale would upset this reference.
        const double nearest = std::strtod(text.c_str(), nullptr);
        ASSERT_EQ(val(text + (n % 2 == 0 ? " " : "")), nearest) << text;
    }
    EXPECT_TRUE(std::signbit(val("-0.0")));
}

TEST(HexDigit, GivesTheValueOfEitherCaseAndMinusOneForAnyOtherCharacter)
{
    // Most of the refused characters are the direct neighbours of the accepted ranges: / and :
    // around the digits, @ and G around A to F, ` and g around a to f. '\xE9' is negative where
    // char is signed, so it must not be used as an index as it stands.
    const std::pair<char, int> cases[] = {{'0', 0},  {'9', 9},  {'a', 10}, {'f', 15},   {'A', 10},
                                          {'F', 15}, {'g', -1}, {'G', -1}, {'/', -1},   {':', -1},
                                          {'@', -1}, {'`', -1}, {' ', -1}, {'\xE9', -1}};
    for (const auto& [c, value] : cases)
        EXPECT_EQ(vb::hexDigit(c), value) << c;
}

TEST(NumberText, StrWritesTheLocaleFreeForm)
{
    struct Case
    {
        double value;
        const char* expected;
    };
    // A number that is not negative gets a blank where the minus would stand, and the zero before
    // the point is dropped. At most fifteen significant digits are written, and the form is chosen
    // after rounding to them: 999999999999999.5 rounds up to sixteen digits and so comes out as
    // 1E+15.
    const Case cases[] = {
        {0, " 0"},
        {-0.0, " 0"},
        {5, " 5"},
        {-5, "-5"},
        {1234.5, " 1234.5"},
        {0.5, " .5"},
        {-0.5, "-.5"},
        {0.1 + 0.2, " .3"},
        {1.0 / 3, " .333333333333333"},
        {2.0 / 3, " .666666666666667"},
        {123456789012345.0, " 123456789012345"},
        {-999999999999999.0, "-999999999999999"},
        {1e14, " 100000000000000"},
        {1e15, " 1E+15"},
        {-1e15, "-1E+15"},
        {-1.5e15, "-1.5E+15"},
        {1.5e-7, " 1.5E-07"},
        {0.0001, " .0001"},
        {0.00001, " 1E-05"},
        {1e100, " 1E+100"},
        {1936.27, " 1936.27"},
        {999999999999999.5, " 1E+15"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str(c.value), c.expected) << c.value;
}

TEST(NumberText, SinglesKeepSevenSignificantDigits)
{
    EXPECT_EQ(strSingle(0.1f), " .1");
    EXPECT_EQ(strSingle(1234567.0f), " 1234567");
    // The exponent form begins at eight whole digits, here with the mantissa rounded to seven:
    // 1.2345678 becomes 1.234568.
    EXPECT_EQ(strSingle(12345678.0f), " 1.234568E+07");
    EXPECT_EQ(strSingle(9999999.0f), " 9999999");
    EXPECT_EQ(strSingle(10000000.0f), " 1E+07");
    EXPECT_EQ(strSingle(-1000000.0f), "-1000000");
    EXPECT_EQ(strSingle(3.14159265f), " 3.141593");
    EXPECT_EQ(strSingle(-2.5f), "-2.5");
    EXPECT_EQ(cstrSingle(0.1f), "0,1");
    // The Double form of the same Single shows its binary error.
    EXPECT_EQ(str(static_cast<double>(0.1f)), " .100000001490116");
}

TEST(NumberText, CstrUsesTheDecimalCommaAndALeadingZero)
{
    // Unlike str, no blank is kept for the sign.
    EXPECT_EQ(cstr(1234.56), "1234,56");
    EXPECT_EQ(cstr(0.5), "0,5");
    EXPECT_EQ(cstr(-0.5), "-0,5");
    EXPECT_EQ(cstr(42), "42");
    EXPECT_EQ(cstr(0), "0");
    EXPECT_EQ(cstr(1.5e-7), "1,5E-07");
    EXPECT_EQ(numberText(12.5, Precision::Double, ',', false), "12,5");
}

TEST(Cdbl, ReadsItalianNumbers)
{
    struct Case
    {
        const char* text;
        double expected;
    };
    // Points are passed over as thousands separators wherever they stand before the comma, so
    // "1.5" is 15 and not one and a half.
    const Case valid[] = {
        {"1.234,56", 1234.56}, {"12,5", 12.5},         {"1.5", 15},  {" -3,25 ", -3.25},
        {",5", 0.5},           {"1.234.567", 1234567}, {"7", 7},     {"+2", 2},
        {"1,5E3", 1500},       {"&hFF", 255},          {"0,1", 0.1}, {"1936,27", 1936.27},
    };
    for (const auto& c : valid) {
        const auto value = cdbl(c.text);
        // Must stop the test here, because reading an empty optional on the next line is
        // undefined.
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*value, c.expected) << c.text;
    }
    // The whole text has to be a number, apart from blanks around it. val would give 12 for both
    // "12abc" and "1 2"; here both are refused, as is a point after the comma.
    for (const char* text : {"", "   ", "abc", "12abc", "1,2,3", "1,2.3", "-", ",", "1e", "1 2"})
        EXPECT_FALSE(cdbl(text).has_value()) << '"' << text << '"';

    ASSERT_TRUE(csng("0,1").has_value());
    EXPECT_EQ(*csng("0,1"), 0.1f);
    EXPECT_FALSE(csng("1e39").has_value());
    // Singles near 1e9 lie 64 apart, so the added 1 is lost in rounding and is not an error.
    EXPECT_EQ(csng(1e9 + 1), 1e9f);
}

TEST(IntegerConversions, RoundHalvesToEvenAndReportOverflow)
{
    struct Case
    {
        double value;
        std::optional<std::int16_t> asInteger;
        std::optional<std::int32_t> asLong;
    };
    // The range is checked after rounding: 32767.5 goes to 32768 and is too large for an Integer,
    // while -32768.5 goes to the even -32768 and fits. The lowest Long is written as a subtraction
    // because 2147483648 does not fit an int.
    const Case cases[] = {
        {2.5, 2, 2},
        {3.5, 4, 4},
        {-2.5, -2, -2},
        {-3.5, -4, -4},
        {0.5, 0, 0},
        {1.5, 2, 2},
        {2.4999, 2, 2},
        {2.5001, 3, 3},
        {32767.4, 32767, 32767},
        {32767.5, std::nullopt, 32768},
        {-32768.5, -32768, -32768},
        {-32768.6, std::nullopt, -32769},
        {2147483647.5, std::nullopt, std::nullopt},
        {-2147483648.5, std::nullopt, -2147483647 - 1},
        {NAN, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cint(c.value), c.asInteger) << c.value;
        EXPECT_EQ(clng(c.value), c.asLong) << c.value;
    }
    EXPECT_EQ(cbyte(255.4), std::optional<std::uint8_t>(255));
    EXPECT_EQ(cbyte(254.5), std::optional<std::uint8_t>(254));
    EXPECT_FALSE(cbyte(255.5).has_value());
    // -0.6 rounds to -1 and is refused, while -0.5 rounds to the even 0 and is accepted.
    EXPECT_FALSE(cbyte(-0.6).has_value());
    EXPECT_EQ(cbyte(-0.5), std::optional<std::uint8_t>(0));

    EXPECT_EQ(cint(std::string_view("12,5")), std::optional<std::int16_t>(12));
    EXPECT_EQ(cint(std::string_view("13,5")), std::optional<std::int16_t>(14));
    // The point is a thousands separator in these text forms, so this is 40000, beyond an Integer
    // but within a Long.
    EXPECT_FALSE(cint(std::string_view("40.000")).has_value());
    EXPECT_EQ(clng(std::string_view("40.000")), std::optional<std::int32_t>(40000));
    EXPECT_FALSE(clng(std::string_view("x")).has_value());
}

TEST(IntegerConversions, FloorTruncationAndRounding)
{
    // intFloor goes down and fix goes towards zero, so they part only on negative numbers with a
    // fraction: -2.3 gives -3 and -2.
    EXPECT_EQ(intFloor(-2.3), -3);
    EXPECT_EQ(intFloor(2.7), 2);
    EXPECT_EQ(intFloor(-2.0), -2);
    EXPECT_EQ(fix(-2.3), -2);
    EXPECT_EQ(fix(2.7), 2);

    EXPECT_DOUBLE_EQ(roundHalfEven(2.5), 2);
    EXPECT_DOUBLE_EQ(roundHalfEven(3.5), 4);
    EXPECT_DOUBLE_EQ(roundHalfEven(-2.5), -2);
    // The tie is judged on the decimal digits. In binary 2.675 lies just below the half and 2.665
    // just above, which would give 2.67 and 2.67; as decimal ties they go to the even 2.68 and
    // 2.66.
    EXPECT_DOUBLE_EQ(roundHalfEven(2.675, 2), 2.68);
    EXPECT_DOUBLE_EQ(roundHalfEven(2.665, 2), 2.66);
    EXPECT_DOUBLE_EQ(roundHalfEven(1.0005, 3), 1.0);
    EXPECT_DOUBLE_EQ(roundHalfEven(1.23456, 3), 1.235);
    EXPECT_DOUBLE_EQ(roundHalfEven(0.4, 0), 0);
    EXPECT_DOUBLE_EQ(roundHalfEven(9.9999, 2), 10);
}

TEST(IntegerConversions, HexadecimalAndOctalDigits)
{
    EXPECT_EQ(hex(0), "0");
    EXPECT_EQ(hex(255), "FF");
    EXPECT_EQ(hex(16777215), "FFFFFF");
    EXPECT_EQ(hex(271403157), "102D4895");
    // Negative numbers show their 32-bit two's complement. In octal that takes eleven digits, the
    // first holding only two bits, hence the leading 3.
    EXPECT_EQ(hex(-1), "FFFFFFFF");
    EXPECT_EQ(hex(-2147483647 - 1), "80000000");
    EXPECT_EQ(oct(8), "10");
    EXPECT_EQ(oct(-1), "37777777777");
    EXPECT_DOUBLE_EQ(val("&h" + hex(271403157)), 271403157);
}

} // namespace
} // namespace vb

namespace vb {
namespace {

// Random values of many magnitudes, from a fixed seed so that a failure repeats.
std::vector<double> sampleValues()
{
    std::mt19937_64 random(20240307);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    // The range makes str write both its plain and its exponent form, and the largest size, about
    // 1e21, still fits a Single when the values are narrowed.
    std::uniform_int_distribution<int> exponent(-12, 20);
    std::vector<double> values;
    for (int i = 0; i < 5000; ++i)
        values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    return values;
}

TEST(NumberText, TextFormsReadBackToTheSameValue)
{
    for (const double x : sampleValues()) {
        // Fifteen digits miss a value by at most 5 parts in 10^15, so this leaves about twice
        // that.
        const double tolerance = std::fabs(x) * 1e-14;
        EXPECT_NEAR(val(str(x)), x, tolerance) << str(x);
        // Each writer needs its own reader: val would stop at the comma of "1,5" and give 1, and
        // cdbl would read " 1.5" as 15.
        const auto back = cdbl(cstr(x));
        ASSERT_TRUE(back.has_value()) << cstr(x);
        EXPECT_NEAR(*back, x, tolerance) << cstr(x);
        const float f = static_cast<float>(x);
        // Seven digits do not always tell two Singles apart, but stay within half a unit
        // of the seventh digit.
        EXPECT_NEAR(val(strSingle(f)), f, std::fabs(f) * 5e-7) << strSingle(f);
    }
}

} // namespace
} // namespace vb
