// The settlement arithmetic on the sheet: debit, credit, result, interest, amount to pay or to
// carry, the rounding command, and the reading of typed amounts.

#include "tax/ambiva/settlement_sheet.h"

#include "common/printing/settings.h"
#include "platform/testing/fixture.h"

namespace {

using namespace ambiva;

// Fills the boxes of a settlement sheet as text, runs the arithmetic on them and compares the
// boxes it leaves, again as text. The recalculation changes the sheet in place and can clear the
// caller's interest flag, so the checks after a call look at both. The period's position decides
// whether interest applies, and the rate comes in as typed text. The fixture loads the settings
// before each test.
class Sheet : public ambtest::InstallationTest
{
protected:
    Sheet() : settings(install(), 0) { settings.caricaconfig(); }
    Prospetto fill(std::initializer_list<std::pair<int, const char*>> boxes)
    {
        Prospetto p;
        for (const auto& [i, v] : boxes)
            p.box[static_cast<size_t>(i)] = v;
        return p;
    }
    amb::printing::Settings settings;
};

TEST_F(Sheet, AQuarterOwingMoreThanTheThresholdPaysWithItsInterest)
{
    Prospetto p = fill({{vendite, "1000"},
                        {corrispettivi, "200"},
                        {acquisti, "300"},
                        {nondetraibile, "50"},
                        {residuo, "100"},
                        {dataversamento, "16/05/2024"}});
    bool magg = true;
    // Debit is 1000 + 200 = 1200 and credit 300 - 50 = 250; the result also takes off the residue,
    // 1200 - 250 - 100 = 850. Interest at 1 % is 8.5, so 858.5 is to pay.
    ricalcolaprospetto(settings, p, 0, magg, "1");
    EXPECT_EQ(p.box[debito], "1200");
    EXPECT_EQ(p.box[credito], "250");
    EXPECT_EQ(p.box[risultato], "850");
    EXPECT_FALSE(p.risultatoRosso);
    EXPECT_EQ(p.box[interessi], "8.5");
    EXPECT_EQ(p.box[daversare], "858.5");
    EXPECT_EQ(p.box[dariportare], "");
    EXPECT_EQ(p.box[dataversamento], "16/05/2024");
    EXPECT_TRUE(magg);
}

// Exactly 25.82 is still carried; 25.83 is the first amount paid. Carrying also empties the
// payment's amount and date, so typed payment details do not stay on a sheet with nothing to pay.
TEST_F(Sheet, TheThresholdSplitsPayingFromCarrying)
{
    const struct
    {
        const char* vendite;
        const char* daversare;
        const char* dariportare;
    } cases[] = {{"25.82", "", "25.82"}, {"25.83", "25.83", ""}, {".5", "", ".5"}};
    for (const auto& c : cases) {
        Prospetto p = fill({{vendite, c.vendite}, {versato, "99"}, {dataversamento, "x"}});
        bool magg = false;
        ricalcolaprospetto(settings, p, 5, magg, "1");
        EXPECT_EQ(p.box[daversare], c.daversare) << c.vendite;
        EXPECT_EQ(p.box[dariportare], c.dariportare) << c.vendite;
        const bool carried = std::string(c.daversare).empty();
        EXPECT_EQ(p.box[versato], carried ? "" : "99") << c.vendite;
        EXPECT_EQ(p.box[dataversamento], carried ? "" : "x") << c.vendite;
    }
}

TEST_F(Sheet, ACreditShowsInRedBracketsWithNoInterest)
{
    Prospetto p = fill({{acquisti, "200"}});
    bool magg = true;
    ricalcolaprospetto(settings, p, 2, magg, "1");
    // The brackets are for show: importoDi reads a bracketed text as 0, so the usable signed
    // amount is the plain "-200" in dariportare.
    EXPECT_EQ(p.box[risultato], "(-200)");
    EXPECT_TRUE(p.risultatoRosso);
    EXPECT_EQ(p.box[interessi], "0");
    EXPECT_EQ(p.box[daversare], "");
    EXPECT_EQ(p.box[dariportare], "-200");
}

TEST_F(Sheet, InterestIsOnlyOnAnAmountThatIsPaid)
{
    const struct
    {
        const char* vendite;
        const char* interessi;
        const char* daversare;
    } cases[] = {{"-500", "0", ""},         // a credit
                 {"25.82", "0", ""},        // carried: not paid
                 {"25.83", ".26", "26.09"}, // the least that is paid
                 {"2000", "20", "2020"}};
    // Interest is rounded to cents before it is added: 1 % of 25.83 is 0.2583, shown as ".26", and
    // 25.83 + 0.26 = 26.09.
    for (const auto& c : cases) {
        Prospetto p = fill({{vendite, c.vendite}});
        bool magg = true;
        ricalcolaprospetto(settings, p, 1, magg, "1");
        EXPECT_EQ(p.box[interessi], c.interessi) << c.vendite;
        EXPECT_EQ(p.box[daversare], c.daversare) << c.vendite;
    }
}

TEST_F(Sheet, InterestIsOnlyForTheFourQuarters)
{
    // For these positions the call turns the caller's flag off and leaves the interest box empty;
    // a quarter that bears no interest shows "0" instead.
    for (int pos : {4, 5, 16, 17, 18}) {
        Prospetto p = fill({{vendite, "1000"}});
        bool magg = true;
        ricalcolaprospetto(settings, p, pos, magg, "1");
        EXPECT_FALSE(magg) << pos;
        EXPECT_EQ(p.box[interessi], "") << pos;
        EXPECT_EQ(p.box[daversare], "1000") << pos;
    }
}

TEST_F(Sheet, TypedAmountsAndTheRateReadADecimalComma)
{
    const struct
    {
        const char* text;
        double value;
    } cases[] = {{"1234.56", 1234.56},
                 {"1.234,56", 1234.56},
                 {"1234,56", 1234.56},
                 {"1,5", 1.5},
                 {"-3", -3},
                 {"abc", 0},
                 {"", 0},
                 {"(-120.5)", 0}};
    // A comma makes the dots thousands separators; without one, a dot is the decimal point. Text
    // that is not a number gives 0, not an error.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(importoDi(c.text), c.value) << c.text;
    Prospetto p = fill({{vendite, "1.000,00"}});
    bool magg = true;
    // The rate takes a decimal comma too: 1,5 % of 1000 is 15, where a rate cut at the comma would
    // give 10.
    ricalcolaprospetto(settings, p, 0, magg, "1,5");
    EXPECT_EQ(p.box[interessi], "15");
    EXPECT_EQ(p.box[daversare], "1015");
}

TEST_F(Sheet, RoundingMakesWholeUnitsOfThePositiveAmountsOnly)
{
    Prospetto p = fill({{acquisti, "1234.49"},
                        {vendite, "10.48"},
                        {residuo, "-10.3"},
                        {dataversamento, "16/05/2024"},
                        {agricoltura, "2.51"}});
    bool magg = false;
    // The cut is not at the half: 1234.49 goes up to 1235 while 10.48 goes down to 10.
    arrotondaimporti(settings, p, 5, magg, "1");
    EXPECT_EQ(p.box[acquisti], "1235");
    EXPECT_EQ(p.box[vendite], "10");
    EXPECT_EQ(p.box[residuo], "-10.3");
    EXPECT_EQ(p.box[agricoltura], "3");
    EXPECT_EQ(p.box[debito], "7"); // worked out again from the rounded amounts
    settings.config[1] = "0";      // lire
    // In lire the unit is a thousand, with the same cut: 12345 is 12.345 thousand and goes down,
    // 12490 is 12.490 and goes up.
    Prospetto l = fill({{vendite, "12345"}, {acquisti, "12490"}});
    arrotondaimporti(settings, l, 5, magg, "1");
    EXPECT_EQ(l.box[vendite], "12000");
    EXPECT_EQ(l.box[acquisti], "13000");
}

} // namespace
