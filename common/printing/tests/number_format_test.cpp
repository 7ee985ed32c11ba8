#include "common/printing/number_format.h"
#include "common/printing/number_format_private.h"

#include "platform/testing/awkward_numbers.h"
#include "platform/testing/cent_amounts.h"
#include "platform/testing/fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace amb::printing;

class NumberRoutines : public ::testing::Test
{
protected:
    // Euro with two price decimals and Italian number settings unless a case says otherwise.
    Settings with(const std::string& euro = "1", const std::string& decimals = "2",
                  vb::NumberSeparators separators = {})
    {
        Settings s(install, 0);
        s.config[1] = euro;
        s.config[5] = decimals;
        s.numberSettings = separators;
        return s;
    }
    vb::Installation install{"/nonexistent"};
};

TEST_F(NumberRoutines, FormattingExamples)
{
    const vb::NumberSeparators commaThousands{',', '.'};
    struct Case
    {
        std::string got;
        std::string expected;
    };
    const Case cases[] = {
        {formimporto(with(), 1234.5), "1.234,50"},
        {formimporto(with(), 0.5), "0,50"},
        {formimporto(with(), -1234.5), "-1.234,50"},
        {formimporto(with(), 0), ""},
        {formimporto(with("0"), 1234567), "1.234.567"},
        {formimporto(with("0"), 0), ""},
        // Other number settings: a two-decimal result is turned to Italian separators, a
        // whole one and one with three decimals pass unchanged.
        {formita(with("1", "2", commaThousands), 1234.5, maskTwo), "1.234,50"},
        {formita(with("1", "2", commaThousands), 1234567, maskWhole), "1,234,567"},
        {formita(with("1", "2", commaThousands), 1234.5, maskThree), "1,234.500"},
        {formitadec(with("1", "3", commaThousands), 1234.5, maskThree), "1.234,500"},
        {formprezzo(with("1", "3"), 1.5), "1,500"},
        {formprezzo(with("1", "5"), 2), "2,00000"},
        {formprezzo(with("1", "4"), 1234.5), "1.234,5000"},
        {formprezzo(with("1", "2"), 0), ""},
        {formprezzo(with("0", "3"), 1234.4), "1.234"},
        {formprezzo(with("1", "3", commaThousands), 1234.5), "1.234,500"},
        // Warehouse quantities: two decimals, no thousands points, nothing for 0.
        {formquantita(with(), 1234.5), "1234,50"},
        {formquantita(with(), -2), "-2,00"},
        {formquantita(with(), 0), ""},
        // Weights: up to three decimals when there is a fraction, grouped whole otherwise.
        {formpeso(with(), 5.5), "5,5"},
        {formpeso(with(), 1200), "1.200"},
        {formpeso(with(), 0), "0"},
        {formpeso(with(), 1234.56789), "1.234,568"},
        {formpeso(with("1", "2", commaThousands), 1200.25), "1,200.25"},
        {formnum(with(), "0"), ""},
        {formnum(with(), "abc"), ""},
        {formnum(with(), "1234"), "1.234"},
        {formnum(with(), "12.5"), "12,50"},
        {formnum(with(), "12,5"), "12"},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;
}

TEST_F(NumberRoutines, AmountTextGivesTheGeneralRoutinesBytesForEveryValueAndSetting)
{
    // Element 1 as the loader leaves it and as a hand-edited file may hold it; number settings
    // whose two-decimal results are turned, left, or turned by the character routines.
    struct Currency
    {
        const char* euro;
        std::string_view mask;
    };
    const Currency currencies[] = {
        {"1", maskTwo}, {"0", maskWhole}, {"2", maskTwo}, {" 1", maskTwo}, {"", maskWhole}};
    const vb::NumberSeparators separators[] = {{'.', ','}, {',', '.'}, {'.', '.'},
                                               {',', ','}, {' ', ','}, {'\xA0', '.'}};
    const std::vector<double> values = ambtest::awkwardNumbers(961, 500);
    // Written over one string from value to value, as a list writes its rows.
    std::string over = "a text longer than any amount";
    for (const Currency& c : currencies) {
        for (const vb::NumberSeparators& sep : separators) {
            const Settings s = with(c.euro, "3", sep);
            for (double v : values) {
                const std::string expected =
                    v == 0 ? std::string() : detail::formitaGeneral(s, v, c.mask, 2);
                ASSERT_EQ(formimporto(s, v), expected)
                    << "euro \"" << c.euro << "\" value " << v << " separators '" << sep.thousands
                    << "' '" << sep.decimal << "'";
                formimportoInto(s, v, over);
                ASSERT_EQ(over, expected) << "written over, value " << v;
                ASSERT_EQ(formitadec(s, v, maskThree), detail::formitaGeneral(s, v, maskThree, 3))
                    << v;
                ASSERT_EQ(formita(s, v, "########0.#0"),
                          detail::formitaGeneral(s, v, "########0.#0", 2))
                    << v;
            }
        }
    }
}

TEST_F(NumberRoutines, AmountTextGivesTheGeneralRoutinesBytesOverASweepOfCentsAndHalves)
{
    // Every 271st cent within 100.000,00 either side of zero; half cents and half lire with their
    // binary neighbours; remainders a hair either side of a millionth from a half; and the
    // magnitudes around ten million euro and a billion lire, where the amount text changes
    // route.
    std::vector<double> values;
    for (long long c = -10'000'000; c <= 10'000'000; c += 271)
        values.push_back(static_cast<double>(c) / 100);
    auto withNeighbours = [&](double v) {
        values.push_back(v);
        values.push_back(std::nextafter(v, -INFINITY));
        values.push_back(std::nextafter(v, INFINITY));
    };
    for (long long c = -10'000'000; c <= 10'000'000; c += 3001)
        withNeighbours(static_cast<double>(2 * c + 1) / 200);
    for (long long l = -100'000; l <= 100'000; l += 29)
        withNeighbours(static_cast<double>(l) + 0.5);
    for (long long c = -10'000'000; c <= 10'000'000; c += 9973)
        for (double d : {-1.1e-6, -0.9e-6, 0.9e-6, 1.1e-6}) {
            values.push_back((static_cast<double>(c) + 0.5 + d) / 100);
            values.push_back(static_cast<double>(c) + 0.5 + d);
        }
    for (double big = 1e5; big <= 1e13; big *= 10)
        for (double d : {-0.5, -0.005, -0.004, 0.0, 0.004, 0.005, 0.5, 0.6}) {
            withNeighbours(big + d);
            withNeighbours(-(big + d));
        }
    for (double v : {-0.0, 1e-300, 0.004, 0.0049, 0.005, 0.4, 0.49, 0.5, 0.51, 9999999.99, 9999999.994, 9999999.995, 9999999.996, 999999999.0, 999999999.4,
                     999999999.5, 999999999.6, 1e9 - 1e-6}) {
        withNeighbours(v);
        withNeighbours(-v);
    }

    const vb::NumberSeparators separators[] = {{'.', ','}, {',', '.'}};
    for (const char* euro : {"1", "0"}) {
        const std::string_view mask = std::string_view(euro) == "1" ? maskTwo : maskWhole;
        for (const vb::NumberSeparators& sep : separators) {
            const Settings s = with(euro, "2", sep);
            for (double v : values)
                ASSERT_EQ(formimporto(s, v),
                          v == 0 ? std::string() : detail::formitaGeneral(s, v, mask, 2))
                    << "euro " << euro << " value " << v << " (" << std::hexfloat << v
                    << std::defaultfloat << ") separators '" << sep.thousands << "' '"
                    << sep.decimal << "'";
        }
    }
}

TEST(Cents, AnAmountGoesToWholeCentsAsTheSuiteRoundsItAndSumsAddWhatTheRowsShow)
{
    struct Case
    {
        double amount;
        long long cents;
    };
    for (const Case& c :
         {Case{1.005, 101}, Case{2.005, 201}, Case{10.0045, 1000}, Case{2.494, 249},
          Case{-1.234, -123}, Case{-0.5, -50}, Case{0, 0}, Case{1e300, 9000000000000000LL},
          Case{-1e300, -9000000000000000LL}, Case{std::nan(""), 0}})
        EXPECT_EQ(amb::printing::centesimi(c.amount), c.cents) << c.amount;
    // Two rows of 1,005 show 1,01 each: their sum is 2,02, where the sum of the values gives 2,01.
    EXPECT_EQ(amb::printing::centesimi(1.005) + amb::printing::centesimi(1.005), 202);
    EXPECT_EQ(amb::printing::centesimi(1.005 + 1.005), 201);
}

TEST_F(NumberRoutines, RoundingAddsPointFiftyOne)
{
    struct Case
    {
        double got;
        double expected;
    };
    const Case cases[] = {
        {arrotimporto(with(), 10.0045), 10.00},
        {arrotimporto(with(), 10.005), 10.01},
        {arrotimporto(with(), 2.495), 2.50},
        {arrotimporto(with(), 2.494), 2.49},
        {arrotimporto(with(), -1.234), -1.23},
        {arrotimporto(with("0"), 999.5), 1000},
        {arrotimporto(with("0"), 1000.5), 1001},
        {arrotimporto(with("0"), 1000.45), 1000},
        {calcperc(with(), 100, 22), 22.00},
        {calcperc(with(), 1234.56, 10), 123.46},
        {calcperc(with("0"), 1550, 10), 155},
        {calcperc(with("0"), 1555, 10), 156},
        {calcpercsup(with("0"), 1551, 10), 156},
        // VAT: to the price decimals in euro, up to the whole lira in lire.
        {calcolaiva(with(), 11.11, 22), 2.44},
        {calcolaiva(with(), 0.125, 22), 0.03},
        {calcolaiva(with("1", "3"), 1.2345, 22), 0.272},
        {calcolaiva(with("1", "5"), 1.2345, 10), 0.12345},
        {calcolaiva(with("0"), 10000, 20), 2000},
        {calcolaiva(with("0"), 10001, 20), 2001},
        {calcpercsup(with(), 1234.56, 10), 123.46},
        // Two discounts one after the other: 100 - 10, then 90 - 4.5; 10 + 10 give 81.
        {scontato(with(), 100, 10, 5), 85.5},
        {scontato(with(), 100, 10, 10), 81},
        {scontato(with(), 9.99, 0, 0), 9.99},
        {scontato(with("0"), 1555, 10, 10), 1259},
        {tronca2(1.239), 1.23},
        {tronca2(-1.231), -1.24},
        {arrotprezzo(with("1", "3"), 1.2345), 1.235},
        {arrotprezzo(with("1", "3"), 1.2344), 1.234},
        {arrotprezzo(with("1", "5"), 1.234565), 1.23457},
        {arrotprezzo(with("1", "2"), 1.2345), 1.23},
        {arrotprezzo(with("1", "9"), 1.236), 1.24},
        {arrotprezzo(with("0", "3"), 1.5), 2},
        // Two decimals; a negative half goes towards zero, as floor(x + 0.51) gives it.
        {arrotprezzo(with("1", "2"), 12.344), 12.34},
        {arrotprezzo(with("1", "2"), 12.345), 12.35},
        {arrotprezzo(with("1", "2"), -12.345), -12.34},
        {arrotprezzo(with("0", "2"), 1234.5), 1235},
        {arrotprezzo(with("0", "2"), -1234.5), -1234},
        // A remainder from .49 to .50 goes up: floor(x + 0.51), not the usual half.
        {arrotimporto(with(), 10.00495), 10.01},
        {arrotimporto(with("0"), 10.495), 11},
        {calcperc(with(), 100.0495, 10), 10.01},
        {calcperc(with("0"), 10004.95, 10), 1001},
        {calcpercsup(with(), 100.0495, 10), 10.01},
        {arrotprezzo(with("1", "3"), 1.0004951), 1.001},
        {arrotprezzo(with("0", "3"), 7.495), 8},
        // Below .49 it still goes down.
        {arrotimporto(with(), 10.00485), 10.00},
        {arrotimporto(with("0"), 10.485), 10},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_DOUBLE_EQ(cases[i].got, cases[i].expected) << "case " << i;
}

TEST_F(NumberRoutines, AmountsAreComparedAtTheCent)
{
    // A hundred amounts summed as a program does, against their total counted in whole cents.
    const ambtest::CentAmounts amounts = ambtest::randomCentAmounts(100);
    double hundred = 0;
    for (double v : amounts.amounts)
        hundred += v;
    const double exact = amounts.total;
    const double debit = 10.10 + 20.20;
    ASSERT_NE(debit, 30.30); // the case this routine is for
    struct Case
    {
        const char* what;
        bool got;
        bool expected;
    };
    const Settings euro = with(), lire = with("0");
    const Case cases[] = {
        {"10,10 + 20,20 against 30,30", sameAmount(euro, debit, 30.30), true},
        {"their difference", noAmount(euro, debit - 30.30), true},
        {"the other way round", noAmount(euro, 30.30 - debit), true},
        {"a hundred amounts against their total", sameAmount(euro, hundred, exact), true},
        {"their difference", noAmount(euro, hundred - exact), true},
        {"one cent apart", sameAmount(euro, 30.30, 30.31), false},
        {"above by binary noise only", amountAbove(euro, debit, 30.30), false},
        {"above by a cent", amountAbove(euro, 30.31, debit), true},
        {"below", amountAbove(euro, 30.29, debit), false},
        {"a cent", noAmount(euro, 0.01), false},
        {"less a cent", noAmount(euro, -0.01), false},
        {"exact zero", noAmount(euro, 0), true},
        {"a lira", noAmount(lire, 1), false},
        {"a fraction of a lira", noAmount(lire, 0.3), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
    // A balance that sums to nothing prints nothing; a real one prints as any amount.
    EXPECT_EQ(balanceText(euro, debit - 30.30), "");
    EXPECT_EQ(balanceText(euro, 30.30 - debit), "");
    EXPECT_EQ(balanceText(euro, debit - 30.29), "0,01");
    EXPECT_EQ(balanceText(euro, 1234.5), "1.234,50");
}

TEST(ItalianNumberReading, ValnumTakesPointsForThousands)
{
    struct Case
    {
        const char* text;
        double value;
    };
    for (Case c :
         {Case{"", 0}, Case{"abc", 0}, Case{"  1.234,5  ", 1234.5}, Case{"-3,25", -3.25},
          Case{"1.5", 15}, Case{"1.234,56", 1234.56}, Case{"12,5", 12.5}, Case{"1..5", 1.5},
          // The character after a dropped point is kept as it is, but a comma still turns.
          Case{"1...5", 1.5}, Case{".,5", 0.5}, Case{"1.,5", 1.5}, Case{"12.", 12},
          Case{"1.234.567,89", 1234567.89}, Case{"1,2,3", 1.2}, Case{"2.\u00e8,5", 2},
          Case{"\u00e8.1,5", 0}, Case{"  -1.000,5", -1000.5}})
        EXPECT_DOUBLE_EQ(valnum(c.text), c.value) << c.text;
}

TEST(ItalianNumberReading, ImportoDiTakesADecimalCommaOrADecimalPoint)
{
    struct Case
    {
        const char* text;
        double value;
    };
    for (Case c : {Case{"1234,56", 1234.56}, Case{"1.234,56", 1234.56}, Case{"1234.56", 1234.56},
                   Case{" 100 ", 100}, Case{"abc", 0}, Case{"", 0}, Case{"-34,5", -34.5}})
        EXPECT_DOUBLE_EQ(importoDi(c.text), c.value) << c.text;
}

} // namespace
