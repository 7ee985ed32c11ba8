#include "platform/testing/awkward_numbers.h"
#include "platform/vb/format.h"
#include "platform/vb/format_private.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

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

TEST(FormatPlain, AmountsNearAHalfOfTheLastPlaceAtEveryMagnitudeGiveTheGeneralRoutinesBytes)
{
    // Remainders from a half of the last place that the amounts take the integer digits for
    // (a millionth and more) or leave to the 15-digit form (less), up to the billion units
    // past which the 15-digit form alone decides; the places of the amount, quantity and price
    // masks.
    const char* const masks[] = {"###,###,##0",     "###,###,###,##0.#0", "#########.#0",
                                 "###,###,##0.###", "###,###,##0.#0000",  "0.000000"};
    const double units[] = {0, 1, 7, 99, 12345, 999999, 123456789, 999999998, 999999999};
    const double offsets[] = {0, 1e-7, 4e-7, 9e-7, 1e-6, 1.1e-6, 1.5e-6, 3e-6, 1e-5};
    for (const char* mask : masks) {
        const std::string_view m(mask);
        const size_t point = m.find('.');
        const int places =
            point == std::string_view::npos ? 0 : static_cast<int>(m.size() - point - 1);
        const double scale = std::pow(10.0, places);
        for (double u : units)
            for (double offset : offsets)
                for (double sign : {1.0, -1.0})
                    for (double side : {1.0, -1.0}) {
                        const double value = sign * (u + 0.5 + side * offset) / scale;
                        ASSERT_EQ(format(value, mask), detail::formatUncached(value, mask))
                            << "mask \"" << mask << "\" value " << value;
                    }
    }
}

} // namespace
} // namespace vb
