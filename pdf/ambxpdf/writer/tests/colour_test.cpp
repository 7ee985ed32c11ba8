/*
 * Checks the colour and number text helpers against tables of input and expected output. Colour
 * spellings go through parseColour to a normalised form, while hexColourOperands is fed hex
 * strings directly and turns them into three operands between 0 and 1. Those operands show the
 * same three-decimal rounding that contentNumber is tested for, and colourByte is held to the same
 * reference formula as contentNumber. The tests share no state and can run in any order.
 */
#include "pdf/ambxpdf/writer/colour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iomanip>
#include <string>

namespace {

// One table row: text is the input, colour and second are the expected fields of the parse result.
struct ColourCase {
    const char* text;
    const char* colour;
    const char* second;
};

TEST(ColourText, NormalisesEveryAcceptedForm) {
    // Halves round to the even byte: 127.5 gives 128 (80 hex) but 126.5 gives 126 (7E). In the
    // four-part form the black part is added to each ink: 60;60;0;60 leaves 1 - 0.6 - 0.6, held at
    // 0, for red and green, and 0.4 for blue, which is 102 (66 hex). %25 expects 192, which is
    // 0.75 of 256; 0.75 of 255 would round to 191.
    const ColourCase cases[] = {
        {"red", "#FF0000", ""},         {"Red ", "#FF0000", ""},
        {" RED", "#FF0000", ""},        {"Magenta", "#FF00FF", ""},
        {"Fuchsia", "#FF00FF", ""},     {"Cyan", "#00FFFF", ""},
        {"aqua", "#00FFFF", ""},        {"orange", "#FF7F00", ""},
        {"navy", "#000080", ""},        {"beige", "#F5F5DC", ""},
        {"#12345678", "#123456", ""},   {"#FFF", "#FFF", ""},
        {"@0;100;100;0", "#FF0000", ""}, {"@0;0;0;100", "#000000", ""},
        {"@0;0;0;0", "#FFFFFF", ""},    {"@255;128;0", "#FF8000", ""},
        {"@127.5;0;0", "#800000", ""},  {"@126.5;0;0", "#7E0000", ""},
        {"@0,5;0;0", "#000000", ""},    {"@1,5;0;0", "#020000", ""},
        {"@1;2", "", ""},               {"@1;2;3;4;5", "", ""},
        {"Grad1;#00FF00", "GRAD1", "#00FF00"},
        {"Grad1;navy", "GRAD1", "#000080"},
        {"Red;Blue", "#FF0000", ""},    {"pat; ", "PAT", ""},
        {"%25", "#C0C0C0", ""},         {"%50", "#808080", ""},
        {"%100", "#000000", ""},        {"%0", "#FFFFFF", ""},
        {"%", "#FFFFFF", ""},           {"%abc", "#FFFFFF", ""},
        {"", "", ""},
        // Out-of-range values are held inside 0-255 rather than wrapping.
        {"@300;-5;0", "#FF0000", ""},   {"@60;60;0;60", "#000066", ""},
        {"%150", "#000000", ""},
    };
    for (const auto& c : cases) {
        auto parsed = pdf::parseColour(c.text);
        EXPECT_EQ(parsed.colour, c.colour) << c.text;
        EXPECT_EQ(parsed.second, c.second) << c.text;
    }
}

TEST(ColourText, HexOperandsAndFailures) {
    // The short "#FFF" is not doubled digit by digit: it reads as the number 000FFF, so the bytes
    // are 0, 15 and 255, and 15/255 gives 0.059.
    const std::pair<const char*, const char*> cases[] = {
        {"#000000", "0 0 0"},
        {"#FFFFFF", "1 1 1"},
        {"#808080", "0.502 0.502 0.502"},
        {"#C0C0C0", "0.753 0.753 0.753"},
        {"#FF8000", "1 0.502 0"},
        {"#FFF", "0 0.059 1"},
        {"#ff8000", "1 0.502 0"},
    };
    for (const auto& [hex, ops] : cases) {
        std::string out;
        ASSERT_TRUE(pdf::hexColourOperands(hex, out)) << hex;
        EXPECT_EQ(out, ops) << hex;
    }
    for (const char* bad : {"#", "#GG0000", "#12 456", ""}) {
        // The preset text shows that a failed call leaves the output alone, even when the first
        // digits were valid as in "#12 456".
        std::string out = "untouched";
        EXPECT_FALSE(pdf::hexColourOperands(bad, out)) << bad;
        EXPECT_EQ(out, "untouched");
    }
    EXPECT_EQ(pdf::colourByte(0), "0");
    EXPECT_EQ(pdf::colourByte(255), "1");
    EXPECT_EQ(pdf::colourByte(128), "0.502");
}

TEST(ContentNumber, RoundsToThreeDecimalsWithSevenDigits) {
    // Halves round away from zero, so -0.0005 gives -0.001, and a value that rounds to zero loses
    // its sign. The seven-digit limit takes over for large values: 12345.678 keeps only two
    // decimals.
    const std::pair<double, const char*> cases[] = {
        {596, "596"},          {28.346457, "28.346"}, {0.0004, "0"},
        {-0.0005, "-0.001"},   {0.5, "0.5"},          {12345.678, "12345.68"},
        {-0.0004, "0"},        {0, "0"},              {-12.5, "-12.5"},
        {0.0005, "0.001"},     {1.0 / 3.0, "0.333"},  {841.89, "841.89"},
        {842, "842"},          {595.28, "595.28"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(pdf::contentNumber(v), text) << v;
}

// Below 10,000 the text comes from the thousandths as whole numbers: it is the seven-digit
// text of the rounded single-precision value, on, beside and between thousandths, both signs.
TEST(ContentNumber, ThousandthsAgreeWithTheSevenDigitText)
{
    const auto sevenDigits = [](double value) {
        // The scaling and the added half are done in single precision on purpose, as the expected
        // text depends on its rounding. The loop below stays under 10,000,000 thousandths, less
        // than 2^24, so float holds each whole count exactly.
        const float whole = std::trunc(static_cast<float>(std::fabs(value)) * 1000.0f + 0.5f);
        float rounded = static_cast<float>(static_cast<double>(whole) * 0.001);
        // Returns early so that a tiny negative value does not print as "-0".
        if (rounded == 0.0f)
            return std::string("0");
        if (value < 0)
            rounded = -rounded;
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(rounded));
        return std::string(buf);
    };
    // 997 shares no factor with 1000, so the steps run through every possible three-decimal
    // ending.
    for (long w = 0; w < 10000000; w += 997)
        for (const double offset : {0.0, 0.4, 0.5, 0.6, -0.4}) {
            const double v = (static_cast<double>(w) + offset) / 1000;
            ASSERT_EQ(pdf::contentNumber(v), sevenDigits(v)) << std::setprecision(17) << v;
            ASSERT_EQ(pdf::contentNumber(-v), sevenDigits(-v)) << std::setprecision(17) << -v;
        }
    for (int v = 0; v < 256; ++v)
        EXPECT_EQ(pdf::colourByte(v), sevenDigits(v / 255.0)) << v;
}

TEST(LeadingNumber, ReadsTheNumberAtTheStartOnly) {
    // A comma ends the number here, so "7,5" gives 7, whereas parseColour takes it as a decimal
    // sign. An exponent mark without digits is ignored: "1e" gives 1.
    const std::pair<const char*, double> cases[] = {
        {"12.5abc", 12.5}, {"  -3", -3}, {"+4.", 4}, {".25", 0.25}, {"abc", 0},
        {"", 0},           {"1e2x", 100}, {"1e", 1},  {"-", 0},       {"7,5", 7},
    };
    for (const auto& [text, v] : cases) EXPECT_DOUBLE_EQ(pdf::leadingNumber(text), v) << text;
}

}  // namespace
