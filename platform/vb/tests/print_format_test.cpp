/*
 * Pins the exact text built for printed numbers, printed lines and written records by comparing
 * whole strings, so a single blank too many fails. Printed output is meant for reading: decimal
 * comma, blanks around numbers, columns in zones. Written output is comma-separated fields with a
 * decimal point and marked dates and booleans. Both builders chain their calls, and the order of
 * the calls is the order of the output.
 */
#include "platform/vb/print_format.h"

#include <gtest/gtest.h>

namespace vb {
namespace {

TEST(PrintFormat, NumbersCarryABlankOrMinusInFrontAndABlankAfter)
{
    struct Case
    {
        double value;
        const char* expected;
    };
    // Fifteen whole digits still print plainly, while 1e15, with sixteen, turns to the exponent
    // form.
    const Case cases[] = {
        {0, " 0 "},
        {3, " 3 "},
        {-3, "-3 "},
        {12.5, " 12,5 "},
        {0.5, " ,5 "},
        {-0.5, "-,5 "},
        {1234.56, " 1234,56 "},
        {1.5e-7, " 1,5E-07 "},
        {1e15, " 1E+15 "},
        {1.0 / 3, " ,333333333333333 "},
        // Whole numbers on both sides of the exponent form's threshold, and zero's sign.
        {-0.0, " 0 "},
        {16777215, " 16777215 "},
        {999999999999999, " 999999999999999 "},
        {-999999999999999, "-999999999999999 "},
        {-1e15, "-1E+15 "},
        {1e16, " 1E+16 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printNumber(c.value), c.expected) << c.value;
    // A single keeps seven digits, so 9999999 is plain and 10000000 becomes 1E+07.
    EXPECT_EQ(printSingle(0.1f), " ,1 ");
    EXPECT_EQ(printSingle(1.0f / 3), " ,3333333 ");
    EXPECT_EQ(printSingle(9999999.0f), " 9999999 ");
    EXPECT_EQ(printSingle(-10000000.0f), "-1E+07 ");
}

TEST(PrintFormat, PrintLineJoinsItemsAndMovesToPrintZones)
{
    EXPECT_EQ(PrintLine().integer(3).str(), " 3 ");
    EXPECT_EQ(PrintLine().text("Quantità").text(":").number(12.5).text("kg").str(),
              "Quantità: 12,5 kg");
    // Zones are 14 columns wide: "a" fills column 1 and 13 blanks lead to column 15.
    EXPECT_EQ(PrintLine().text("a").nextZone().text("b").str(), "a             b");
    // An accented letter is one column: the zone still starts at column 15.
    EXPECT_EQ(PrintLine().text("però").nextZone().column(), 15);
    EXPECT_EQ(PrintLine().nextZone().text("x").str(), std::string(14, ' ') + "x");
    // Exactly at a zone start the separator still moves on by a whole zone.
    EXPECT_EQ(PrintLine().text(std::string(14, 'x')).nextZone().column(), 29);
    // Twenty characters end inside the second zone, so the next start is 1 + 2 * 14 = 29.
    EXPECT_EQ(PrintLine().text(std::string(20, 'x')).nextZone().column(), 29);
    EXPECT_EQ(PrintLine().integer(1).nextZone().integer(-2).str(), " 1            -2 ");

    EXPECT_EQ(PrintLine().text("ab").spc(3).text("c").str(), "ab   c");
    // spc counts blanks, tab names a column: "c" lands in column 6 after three blanks.
    EXPECT_EQ(PrintLine().text("ab").tab(6).text("c").str(), "ab   c");
    // Column 3 is already passed, so the tab breaks the line and puts two blanks before "c".
    EXPECT_EQ(PrintLine().text("abcdef").tab(3).text("c").str(), "abcdef\r\n  c");
    EXPECT_EQ(PrintLine().boolean(true).text(" ").boolean(false).str(), "True False");
    EXPECT_EQ(PrintLine().date(Date::fromDmy(7, 3, 2024)).str(), "07/03/2024");
    EXPECT_EQ(PrintLine().date(Date()).str(), "");
}

TEST(PrintFormat, WriteLineQuotesTextsAndWritesLocaleFreeNumbers)
{
    const std::string line = WriteLine()
                                 .text("Rossi, Mario")
                                 .number(12.5)
                                 .number(-0.5)
                                 .integer(42)
                                 .boolean(true)
                                 .boolean(false)
                                 .date(Date::fromDmy(7, 3, 2024))
                                 .empty()
                                 .text("")
                                 .str();
    // empty() leaves nothing between its commas, whereas an empty text still writes its pair of
    // quotes.
    EXPECT_EQ(line, "\"Rossi, Mario\",12.5,-.5,42,#TRUE#,#FALSE#,#2024-03-07#,,\"\"");
    EXPECT_EQ(WriteLine().single(0.1f).number(1e15).str(), ".1,1E+15");
    EXPECT_EQ(WriteLine().dateTime(Date::fromDmy(7, 3, 2024), {9, 5, 0}).str(),
              "#2024-03-07 09:05:00#");
    // A time of zero is left out, leaving the date alone.
    EXPECT_EQ(WriteLine().dateTime(Date::fromDmy(7, 3, 2024), {}).str(), "#2024-03-07#");
    // An inner double quote becomes a single one, since a double quote ends the field.
    EXPECT_EQ(WriteLine().text("13\" monitor").str(), "\"13' monitor\"");
    // An empty date keeps its place: the comma is still written.
    EXPECT_EQ(WriteLine().date(Date()).integer(1).str(), ",1");
}

} // namespace
} // namespace vb
