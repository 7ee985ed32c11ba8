/*
 * Runs formvalore through each option with values on and beside the halves, then changes the
 * settings to show that only the option without rounding of its own depends on them.
 */
#include "common/articles/price_rounding.h"

#include <gtest/gtest.h>

namespace {

using amb::articles::Arrotondamento;
using amb::articles::formvalore;

TEST(Formvalore, EachOptionRoundsHalfUpAtItsScale)
{
    // The folder need not exist, because the entries the rounding needs are set by hand.
    amb::printing::Settings settings(vb::Installation{"/nonexistent"}, 0);
    settings.config[1] = "1";
    settings.config[5] = "2";
    struct Case
    {
        Arrotondamento option;
        double x;
        double expected;
    };
    // For the tenth, 2.349 becomes 23.49 + 0.5 = 23.99, whose floor gives 2.3; 2.35 reaches 24 and
    // gives 2.4.
    const Case cases[] = {
        {Arrotondamento::Uno, 2.5, 3},
        {Arrotondamento::Uno, -2.5, -2}, // the floor of -2.0
        {Arrotondamento::Uno, 2.49, 2},
        {Arrotondamento::Dieci, 123.4, 120},
        {Arrotondamento::Dieci, 125, 130},
        {Arrotondamento::Cento, 150, 200},
        {Arrotondamento::Cento, 149.99, 100},
        {Arrotondamento::Decimo, 2.349, 2.3},
        {Arrotondamento::Decimo, 2.35, 2.4},
        // The price decimals add 0.51 in the last kept place.
        {Arrotondamento::Nessuno, 2.349, 2.35},
        {Arrotondamento::Nessuno, 13, 13},
        {Arrotondamento::Nessuno, 2.344, 2.34},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(formvalore(settings, c.option, c.x), c.expected)
            << static_cast<int>(c.option) << " " << c.x;
    for (Arrotondamento o : {Arrotondamento::Uno, Arrotondamento::Dieci, Arrotondamento::Cento,
                             Arrotondamento::Decimo, Arrotondamento::Nessuno})
        EXPECT_EQ(formvalore(settings, o, 0), 0) << "0 stays 0";
}

TEST(Formvalore, NoRoundingFollowsThePriceDecimals)
{
    amb::printing::Settings settings(vb::Installation{"/nonexistent"}, 0);
    settings.config[1] = "1";
    settings.config[5] = "3";
    // At three decimals 1234.5 + 0.51 = 1235.01, cut to 1235, gives 1.235.
    EXPECT_DOUBLE_EQ(formvalore(settings, Arrotondamento::Nessuno, 1.2345), 1.235);
    settings.config[1] = "0"; // lire: whole units
    // config[5] still holds "3" here: with config[1] at "0" it has no effect.
    EXPECT_DOUBLE_EQ(formvalore(settings, Arrotondamento::Nessuno, 1234.4), 1234);
}

} // namespace
