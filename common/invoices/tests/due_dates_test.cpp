// Due dates of a payment term from the document date and the company's moving rules, and the
// amount due shared over the instalments.

#include "common/invoices/due_dates.h"

#include "common/printing/settings.h"
#include "platform/vb/date.h"
#include "platform/vb/installation.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace amb::invoices;
using amb::archives::CodeTables;
using amb::archives::PaymentRule;

namespace {

PaymentRule regola(const std::string& stored)
{
    return CodeTables::parseRule(stored);
}

} // namespace

TEST(DueDates, OneDueDateTable)
{
    const Spostamenti nessuno;
    Spostamenti dicembre10;
    dicembre10.dicembre = true;
    dicembre10.giornoDicembre = 10;
    Spostamenti agosto5;
    agosto5.agosto = true;
    agosto5.giornoAgosto = 5;
    struct Case
    {
        int d, m, y, mesi;
        bool fine;
        int giorno;
        Spostamenti s;
        const char* expected;
    };
    const Case cases[] = {
        {31, 1, 2015, 1, false, 0, nessuno, "28/02/2015"},
        {31, 1, 2016, 1, false, 0, nessuno, "29/02/2016"},
        {31, 3, 2015, 1, false, 0, nessuno, "30/04/2015"},
        // A year divisible by 100 is a leap year only when 400 divides it too.
        {31, 1, 2100, 1, false, 0, nessuno, "28/02/2100"},
        {31, 1, 2000, 1, false, 0, nessuno, "29/02/2000"},
        {15, 1, 2015, 1, true, 0, nessuno, "28/02/2015"},
        {15, 1, 2015, 1, true, 10, nessuno, "10/03/2015"},
        {10, 11, 2015, 1, true, 0, nessuno, "31/12/2015"},
        {10, 11, 2015, 1, true, 0, dicembre10, "10/01/2016"},
        // Only 31 December moves.
        {15, 12, 2015, 0, false, 0, dicembre10, "15/12/2015"},
        {20, 7, 2015, 1, false, 0, agosto5, "05/09/2015"},
        // An end-of-month day past the month's length takes its last day.
        {15, 2, 2015, 1, true, 31, nessuno, "30/04/2015"},
        // Months past December carry into the next year; 12 months keep the day.
        {30, 11, 2015, 3, false, 0, nessuno, "29/02/2016"},
        {5, 6, 2015, 12, false, 0, nessuno, "05/06/2016"},
        // The end-of-month day of a December due date lands in January of the next year.
        {3, 11, 2015, 1, true, 15, nessuno, "15/01/2016"},
        // A moving day past the length of its month takes the month's last day.
        {20, 7, 2015, 1, false, 0, Spostamenti{true, 31, false, 0}, "30/09/2015"},
        // End of month + 1 day: the first of the month after the due month, in the next year
        // after a December, moved when it falls in August and not moved as a 31 December.
        {15, 1, 2015, 1, true, 1, nessuno, "01/03/2015"},
        {31, 1, 2015, 0, true, 1, nessuno, "01/02/2015"},
        {20, 11, 2015, 1, true, 1, dicembre10, "01/01/2016"},
        {15, 6, 2015, 1, true, 1, agosto5, "05/09/2015"},
        {30, 12, 2015, 1, true, 1, nessuno, "01/02/2016"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(calcscad(c.d, c.m, c.y, c.mesi, c.fine, c.giorno, c.s), c.expected)
            << c.d << "/" << c.m << "/" << c.y << " + " << c.mesi;
}

TEST(DueDates, EveryInstalmentOfATerm)
{
    Spostamenti agosto5;
    agosto5.agosto = true;
    agosto5.giornoAgosto = 5;
    // Months 1, 0, 3: instalment 2 is missing, 3 exists; a gap is allowed.
    auto dates = scadenze(vb::Date::fromDmy(20, 5, 2015), regola("001000003000000000N0000"),
                          agosto5);
    ASSERT_TRUE(dates[0] && dates[2]);
    EXPECT_EQ(*dates[0], "20/06/2015");
    EXPECT_FALSE(dates[1]);
    EXPECT_EQ(*dates[2], "05/09/2015"); // August moved, whatever the term
    for (int i = 3; i < rateMassime; ++i)
        EXPECT_FALSE(dates[static_cast<size_t>(i)]);

    // A rule of all zeros (or none at all): one instalment on the document date.
    for (const std::string& stored : {std::string("000000000000000000N0000"), std::string()}) {
        dates = scadenze(vb::Date::fromDmy(7, 3, 2015), regola(stored), {});
        ASSERT_TRUE(dates[0]);
        EXPECT_EQ(*dates[0], "07/03/2015");
        for (int i = 1; i < rateMassime; ++i)
            EXPECT_FALSE(dates[static_cast<size_t>(i)]);
    }

    // Six instalments at the end of the month.
    dates = scadenze(vb::Date::fromDmy(10, 1, 2015), regola("000003006009012015F0000"), {});
    const char* const expected[] = {"31/01/2015", "30/04/2015", "31/07/2015",
                                    "31/10/2015", "31/01/2016", "30/04/2016"};
    for (int i = 0; i < rateMassime; ++i)
        EXPECT_EQ(dates[static_cast<size_t>(i)].value_or("-"), expected[i]);
}

TEST(DueDates, TheAmountSharedOverTheInstalments)
{
    vb::Installation install{"/nonexistent"};
    amb::printing::Settings euro(install, 0);
    euro.config[1] = "1";
    amb::printing::Settings lire(install, 0);
    lire.config[1] = "0";
    struct Case
    {
        const amb::printing::Settings* s;
        double netto;
        const char* rule;
        double first, share;
        int count;
    };
    const Case cases[] = {
        {&euro, 100.00, "001002003000000000N0000", 33.34, 33.33, 3},
        {&euro, 200.00, "001002003000000000N0000", 66.66, 66.67, 3},
        {&euro, 100.00, "001000003000000000N0000", 50, 50, 2},
        {&euro, 80.00, "000000000000000000N0000", 80, 0, 1},
        {&lire, 1000, "001002003000000000N0000", 334, 333, 3},
        {&euro, -100.00, "001002003000000000N0000", -33.34, -33.33, 3},
    };
    for (const Case& c : cases) {
        const auto amounts = rate(*c.s, c.netto, regola(c.rule));
        ASSERT_TRUE(amounts[0]);
        EXPECT_NEAR(*amounts[0], c.first, 1e-9) << c.netto << " " << c.rule;
        int present = 0;
        double sum = 0;
        for (int i = 0; i < rateMassime; ++i) {
            if (!amounts[static_cast<size_t>(i)])
                continue;
            ++present;
            sum += *amounts[static_cast<size_t>(i)];
            if (i > 0) {
                EXPECT_NEAR(*amounts[static_cast<size_t>(i)], c.share, 1e-9) << c.rule;
            }
        }
        EXPECT_EQ(present, c.count) << c.rule;
        EXPECT_NEAR(sum, c.netto, 1e-9) << c.rule;
    }
}

TEST(DueDates, TheFourthPlaceCarriesEveryLaterInstalmentAboveZeroDueOnTheLast)
{
    struct Case
    {
        const char* name;
        std::vector<Rata> tutte;
        std::array<Rata, 4> attese;
    };
    const Case cases[] = {
        {"four stay as they are",
         {{"1", "01/01/2026"}, {"2", "01/02/2026"}, {"3", "01/03/2026"}, {"4,5", "01/04/2026"}},
         {{{"1", "01/01/2026"}, {"2", "01/02/2026"}, {"3", "01/03/2026"}, {"4,5", "01/04/2026"}}}},
        {"fewer than four", {{"10", "01/01/2026"}}, {{{"10", "01/01/2026"}, {}, {}, {}}}},
        {"fifth and sixth into the fourth",
         {{"1", "01/01/2026"},
          {"2", "01/02/2026"},
          {"3", "01/03/2026"},
          {"4.10", "01/04/2026"},
          {"5.20", "01/05/2026"},
          {"6.30", "01/06/2026"}},
         {{{"1", "01/01/2026"},
           {"2", "01/02/2026"},
           {"3", "01/03/2026"},
           {"15.60", "01/06/2026"}}}},
        {"an empty sixth leaves the fifth's date",
         {{"1", "01/01/2026"},
          {"2", "01/02/2026"},
          {"3", "01/03/2026"},
          {"4", "01/04/2026"},
          {"5", "01/05/2026"},
          {"", "01/06/2026"}},
         {{{"1", "01/01/2026"}, {"2", "01/02/2026"}, {"3", "01/03/2026"}, {"9.00", "01/05/2026"}}}},
        {"an empty fourth takes the fifth",
         {{"1", "01/01/2026"},
          {"2", "01/02/2026"},
          {"3", "01/03/2026"},
          {"", ""},
          {"5", "01/05/2026"},
          {"", ""}},
         {{{"1", "01/01/2026"}, {"2", "01/02/2026"}, {"3", "01/03/2026"}, {"5.00", "01/05/2026"}}}},
        {"amounts typed with the decimal comma keep their cents",
         {{"1", "01/01/2026"},
          {"2", "01/02/2026"},
          {"3", "01/03/2026"},
          {"124,05", "01/04/2026"},
          {"0,50", "01/05/2026"},
          {"1.000,25", "01/06/2026"}},
         {{{"1", "01/01/2026"},
           {"2", "01/02/2026"},
           {"3", "01/03/2026"},
           {"1124.80", "01/06/2026"}}}},
        {"none beyond the fourth above 0",
         {{"1", "01/01/2026"},
          {"2", "01/02/2026"},
          {"3", "01/03/2026"},
          {"4", "01/04/2026"},
          {"0", "01/05/2026"},
          {"", ""}},
         {{{"1", "01/01/2026"}, {"2", "01/02/2026"}, {"3", "01/03/2026"}, {"4", "01/04/2026"}}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::array<Rata, 4> r = rateaccorpate(k.tutte);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(r[i].importo, k.attese[i].importo) << i;
            EXPECT_EQ(r[i].scadenza, k.attese[i].scadenza) << i;
        }
    }
}
