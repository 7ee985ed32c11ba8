#include "platform/testing/awkward_numbers.h"
#include "platform/vb/format.h"
#include "platform/vb/format_private.h"

#include <gtest/gtest.h>

#include <string>

namespace vb {
namespace {

// Masks of digit placeholders, grouping commas and one point, which take the short route, and
// near-misses beside them that must not (a scaling comma, a percent, a literal, a second
// section, a second point, a comma in the fraction).
const char* const kMasks[] = {
    "###,###,###,###",
    "###,###,###,##0.#0",
    "###,###,###,##0.##0",
    "###,###,###,##0.###0",
    "###,###,###,##0.####0",
    "###,###,##0.###",
    "###,###,##0",
    "########0.#0",
    "#,###.##",
    "00",
    "0000",
    "0.00",
    "#.##",
    ".00",
    "0.##",
    "0.",
    "#",
    "###",
    "00.#0#",
    "#,#0#0,0.0",
    "000,000.000000000000000000000",
    "#,##0,",
    "0%",
    "0.0.0",
    "0.00,0",
    "#,##0.00;-0",
    "x0.00",
    ",##0.00",
};

TEST(FormatPlain, EveryValueAndSeparatorGivesTheGeneralRoutinesBytes)
{
    const NumberSeparators separators[] = {{'.', ','}, {',', '.'}, {'\xA0', ','}};
    const std::vector<double> values = ambtest::awkwardNumbers(20261230, 800);
    for (const char* mask : kMasks)
        for (const NumberSeparators& sep : separators)
            for (double value : values)
                ASSERT_EQ(format(value, mask, sep), detail::formatUncached(value, mask, sep))
                    << "mask \"" << mask << "\" value " << value << " separators '" << sep.thousands
                    << "' '" << sep.decimal << "'";
}

TEST(FormatPlain, HalvesAndCarriesAsTheAmountsShowThem)
{
    // Written by hand: halves round up on the 15-digit form, a carry runs through the groups,
    // nothing left after rounding has no minus, huge values keep every digit grouped.
    struct Case
    {
        double value;
        const char* mask;
        const char* text;
    };
    const Case cases[] = {
        {1.005, "###,###,###,##0.#0", "1,01"},
        {-2.675, "###,###,###,##0.#0", "-2,68"},
        {999999.995, "###,###,###,##0.#0", "1.000.000,00"},
        {-0.004, "###,###,###,##0.#0", "0,00"},
        {-0.4, "###,###,###,###", ""},
        {1000000000000005.0, "###,###,###,###", "1.000.000.000.000.000"},
        {1000000000000015.0, "###,###,###,###", "1.000.000.000.000.020"},
        {1e20, "###,###,###,###", "100.000.000.000.000.000.000"},
        {1234.5, "########0.#0", "1234,50"},
        {5.5, "###,###,##0.###", "5,5"},
        {5, "0.##", "5,"},
        {0.5, ".00", ",50"},
        {7, "0000", "0007"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(format(c.value, c.mask), c.text) << c.value << " " << c.mask;
}

} // namespace
} // namespace vb
