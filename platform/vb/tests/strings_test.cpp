/*
 * Checks the string functions on UTF-8 text, where positions start at one and lengths, positions
 * and widths count characters, not bytes. Counts that are negative or too large give an empty or
 * whole text instead of an error. Most cases are fixed pairs of input and result, some in tables
 * whose loops print the case that failed. The closing test checks the slices and the case mapping
 * against each other on random bytes, where no fixed answer exists.
 */
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <random>

namespace vb {
namespace {

// "Città più bella" holds three two-byte characters; positions below count characters.
const std::string kAccented = "Città più bella";

// Runs of plain ASCII are counted eight bytes at a time: a character of two or three bytes
// before, across or after such a run still counts once.
TEST(Strings, LengthCountsEachCharacterOnceAroundAsciiRuns)
{
    // The € takes three bytes. After seven letters it fills bytes 8 to 10 and so straddles the
    // first group of eight; the 23 letters make two full groups and seven left over.
    const struct
    {
        const char* text;
        long length;
    } cases[] = {
        {"ABCDEFGH", 8},
        {"ABCDEFGHè", 9},
        {"ABCDEFGè", 8},
        {"èABCDEFGH", 9},
        {"ABCDEFGHIJKLMNOP€", 17},
        {"ABCDEFG€HIJKLMNOPQ", 18},
        {"ABCDEFGHIJKLMNOPQRSTUVW", 23},
    };
    for (const auto& c : cases)
        EXPECT_EQ(len(c.text), c.length) << c.text;
}

TEST(Strings, LengthAndSlicesCountCharactersNotBytes)
{
    // Città takes positions 1 to 5, the blank 6, più 7 to 9 and bella 11 to 15; the slices below
    // rest on these numbers.
    EXPECT_EQ(len(kAccented), 15);
    EXPECT_EQ(len(""), 0);
    EXPECT_EQ(len("€"), 1);

    EXPECT_EQ(left(kAccented, 5), "Città");
    EXPECT_EQ(left(kAccented, 0), "");
    EXPECT_EQ(left(kAccented, -3), "");
    EXPECT_EQ(left(kAccented, 99), kAccented);

    EXPECT_EQ(right(kAccented, 9), "più bella");
    EXPECT_EQ(right("è", 1), "è");
    EXPECT_EQ(right(kAccented, 99), kAccented);
    EXPECT_EQ(right(kAccented, 0), "");
    // Zeros put in front and then cut from the right: "0007" keeps its last three characters.
    EXPECT_EQ(right("000" + std::string("7"), 3), "007");

    EXPECT_EQ(mid(kAccented, 7, 3), "più");
    EXPECT_EQ(mid(kAccented, 5, 1), "à");
    EXPECT_EQ(mid(kAccented, 11), "bella");
    EXPECT_EQ(mid(kAccented, 11, 99), "bella");
    // 16 is one past the last character: an empty text, not an error.
    EXPECT_EQ(mid(kAccented, 16), "");
    // A start below one counts as one and the count is not shortened for it, so two characters
    // come back.
    EXPECT_EQ(mid(kAccented, 0, 2), "Ci");
    EXPECT_EQ(mid(kAccented, 3, 0), "");
}

TEST(Strings, ZeroPadKeepsTheLastDigitsAfterZeros)
{
    // The text is cut on its left when it is too long, and a minus sign is padded like any other
    // character, which puts the zero before it.
    const struct
    {
        std::string text;
        long width;
        std::string padded;
    } cases[] = {{"7", 3, "007"}, {"42", 2, "42"}, {"1234", 3, "234"}, {"", 2, "00"},
                 {"5", 0, ""},    {"5", -1, ""},   {"-5", 3, "0-5"}};
    for (const auto& c : cases)
        EXPECT_EQ(zeroPad(c.text, c.width), c.padded) << c.text << " " << c.width;
    EXPECT_EQ(zeroPad(7LL, 3), "007");
    EXPECT_EQ(zeroPad(999LL, 3), "999");
    // The thousands digit is lost without notice, so 1000 and 0 look alike at width 3.
    EXPECT_EQ(zeroPad(1000LL, 3), "000");
}

TEST(Strings, TrimRemovesOnlyBlanks)
{
    EXPECT_EQ(trim("  è là  "), "è là");
    EXPECT_EQ(ltrim("  è là  "), "è là  ");
    EXPECT_EQ(rtrim("  è là  "), "  è là");
    EXPECT_EQ(trim("    "), "");
    EXPECT_EQ(ltrim(""), "");
    // A tab is not a blank here and stays; the value reads of the text files do drop it.
    EXPECT_EQ(trim("\tx\t"), "\tx\t");
    // Runs of blanks of every length before and after a text of one to three characters
    // (a blank inside the longest), however they fall across eight bytes.
    for (std::size_t before = 0; before <= 20; ++before)
        for (std::size_t after = 0; after <= 20; ++after)
            for (const std::string inner : {"x", "xy", "x y"}) {
                const std::string s = std::string(before, ' ') + inner + std::string(after, ' ');
                EXPECT_EQ(trimView(s), inner) << before << " " << after;
                EXPECT_EQ(trimView(std::string(before + after, ' ')), "");
            }
}

TEST(Strings, CaseCoversTheWindows1252Letters)
{
    EXPECT_EQ(ucase("perché così è più già ù"), "PERCHÉ COSÌ È PIÙ GIÀ Ù");
    EXPECT_EQ(lcase("PERCHÉ COSÌ È PIÙ GIÀ Ù"), "perché così è più già ù");
    // These pairs do not share one distance: à and À lie 0x20 apart in Windows-1252, š and Š 0x10,
    // ÿ and Ÿ 0x60.
    EXPECT_EQ(ucase("ñçøåæðþ šžœÿ"), "ÑÇØÅÆÐÞ ŠŽŒŸ");
    EXPECT_EQ(lcase("ÑÇØÅÆÐÞ ŠŽŒŸ"), "ñçøåæðþ šžœÿ");
    // The multiplication and division signs, ß, µ and non-letters keep their form.
    EXPECT_EQ(ucase("×÷ßµ 1,5 €"), "×÷ßµ 1,5 €");
    // × and ÷ lie 0x20 apart, just as à and À do, so a mapping by that distance alone would turn
    // one into the other.
    EXPECT_EQ(lcase("×÷ßµ"), "×÷ßµ");
    // A character outside Windows-1252 passes through.
    EXPECT_EQ(ucase("ωx"), "ωX");
    // Plain ASCII: only a .. z change, not the signs next to them.
    EXPECT_EQ(ucase("az AZ `{@[ 09 -_"), "AZ AZ `{@[ 09 -_");
}

TEST(Strings, PaddingAndCuttingToAWidth)
{
    EXPECT_EQ(padRight("però", 6), "però  ");
    EXPECT_EQ(padRight("perciò", 4), "perc");
    EXPECT_EQ(padRight("", 3), "   ");
    EXPECT_EQ(padRight("abc", 0), "");
    EXPECT_EQ(padLeft("però", 6), "  però");
    // Padding on the left still cuts the end, unlike zeroPad, which keeps the last characters.
    EXPECT_EQ(padLeft("perciò", 4), "perc");
    EXPECT_EQ(padLeft("12", 2), "12");
    EXPECT_EQ(space(3), "   ");
    EXPECT_EQ(space(-1), "");
    EXPECT_EQ(stringOf(3, U'-'), "---");
    EXPECT_EQ(stringOf(2, U'è'), "èè");
    EXPECT_EQ(stringOf(0, U'='), "");
}

TEST(Strings, InstrGivesOneBasedCharacterPositions)
{
    struct Case
    {
        const char* haystack;
        const char* needle;
        long start;
        long expected;
    };
    // The result counts from the start of the text, not from the start position: the comma sought
    // from 3 is found at 4. An empty needle is found at the start position, but not in an empty
    // text, and a start of 0 counts as 1.
    const Case cases[] = {
        {"Città più bella", "più", 1, 7},
        {"Città più bella", "bella", 1, 11},
        {"Città più bella", "à", 1, 5},
        {"Città più bella", "à", 6, 0},
        {"a,b,c", ",", 1, 2},
        {"a,b,c", ",", 3, 4},
        {"a,b,c", ",", 5, 0},
        {"a,b,c", ";", 1, 0},
        {"abc", "", 2, 2},
        {"abc", "x", 99, 0},
        {"", "", 1, 0},
        {"abc", "a", 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(instr(c.haystack, c.needle, c.start), c.expected)
            << c.haystack << " / " << c.needle << " from " << c.start;
    EXPECT_EQ(instrRev("è\\a\\b", "\\"), 4);
    EXPECT_EQ(instrRev("abc", "x"), 0);
}

TEST(Strings, ReplaceDoesNotRescanTheReplacement)
{
    EXPECT_EQ(replace("1.234.567", ".", ""), "1234567");
    // Taking up the search again inside the inserted "aa" would never end.
    EXPECT_EQ(replace("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(replace("perché", "é", "e'"), "perche'");
    EXPECT_EQ(replace("abc", "", "x"), "abc");
    EXPECT_EQ(replace("", "a", "b"), "");
}

TEST(Strings, ChrAndAscUseWindows1252Codes)
{
    EXPECT_EQ(chr(65), "A");
    EXPECT_EQ(chr(0xE0), "à");
    EXPECT_EQ(chr(0x80), "€");
    EXPECT_EQ(chr(13), "\r");
    EXPECT_EQ(chr(256), "");
    EXPECT_EQ(chr(-1), "");
    EXPECT_EQ(asc("à"), 0xE0);
    EXPECT_EQ(asc("€uro"), 0x80);
    EXPECT_EQ(asc("A"), 65);
    EXPECT_EQ(asc("ω"), '?');
    // No character has the code -1, so an empty text can be told from any other.
    EXPECT_EQ(asc(""), -1);
    // This takes in the codes Windows-1252 leaves unassigned, such as 0x81: chr must give each a
    // character that asc turns back.
    for (int code = 1; code < 256; ++code)
        EXPECT_EQ(asc(chr(code)), code) << code;
}

} // namespace
} // namespace vb

namespace vb {
namespace {

TEST(Strings, SlicesOfAnyBytesPutTogetherGiveTheText)
{
    // Random bytes, malformed UTF-8 included: slicing never loses or invents a byte and case
    // mapping keeps the character count.
    std::mt19937 random(7);
    // The standard does not allow a distribution over char, so bytes are drawn as int and cast.
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> size(0, 24);
    for (int i = 0; i < 2000; ++i) {
        std::string s;
        for (int n = size(random); n > 0; --n)
            s.push_back(static_cast<char>(byte(random)));
        const long n = len(s);
        // The last round, k = n + 1, asks for one character too many on the left and starts the
        // rest past the end; together they must still give the text.
        for (long k = 0; k <= n + 1; ++k) {
            EXPECT_EQ(left(s, k) + mid(s, k + 1), s);
            if (k <= n) {
                EXPECT_EQ(left(s, k) + right(s, n - k), s);
            }
        }
        EXPECT_EQ(len(ucase(s)), n);
        EXPECT_EQ(len(lcase(s)), n);
    }
}

} // namespace
} // namespace vb
