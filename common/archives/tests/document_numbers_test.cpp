// Taking a document number at saving: the number a box stands for, the number refused and
// the one proposed instead, and the last number the counters slot keeps.

#include "common/archives/document_numbers.h"

#include "common/archives/counters_file.h"
#include "platform/testing/fixture.h"

#include <gtest/gtest.h>

#include <set>

using namespace amb::archives;
using amb::records::CounterSlot;
using amb::records::RecContatore;

TEST(DocumentNumbers, TheNumberABoxStandsFor)
{
    struct Case
    {
        const char* text;
        long number;
    };
    for (const Case& c : {Case{"17", 17}, Case{" 0017/A", 17}, Case{"15/B", 15}, Case{"A17", 0},
                          Case{"", 0}, Case{"0", 0}, Case{"-3", 0}, Case{"12.5", 12},
                          Case{"13.5", 14}, Case{"32767", 32767}, Case{"40000", 40000},
                          Case{"  17                ", 17}, Case{"0                   ", 0},
                          Case{"999999999           ", 999999999},
                          Case{"2147483647          ", 2147483647},
                          Case{"2147483648          ", 0}, Case{"17 A                ", 17}})
        EXPECT_EQ(documentNumber(c.text), c.number) << c.text;
}

// The case table of a save: what is stored, what the slot keeps, what is proposed.
TEST(DocumentNumbers, ANumberIsTakenOnlyWhenFreeAndTheLastNumberNeverGoesDown)
{
    struct Case
    {
        const char* what;
        int16_t last;
        std::set<long> stored; // numbers stored documents of the register and year carry
        long number;
        bool taken;
        int16_t lastAfter; // when taken
        long proposed;     // when refused
    };
    const Case cases[] = {
        {"proposed 12 free", 11, {1, 11}, 12, true, 12, 0},
        {"12 taken meanwhile", 12, {11, 12}, 12, false, 12, 13},
        {"13 and 14 taken as well", 14, {12, 13, 14}, 12, false, 14, 15},
        {"5 after 12, free", 12, {1, 2, 3, 4, 6, 12}, 5, true, 12, 0},
        {"5 after 12, taken", 12, {5, 12}, 5, false, 12, 13},
        {"above the last, free", 12, {12}, 20, true, 20, 0},
        {"past 32,767 is stored, the slot keeps its number", 32000, {32000}, 40000, true, 32000, 0},
        {"32,767 itself fits", 32766, {}, 32767, true, 32767, 0},
        {"past 32,767 taken", 32767, {32767, 40000}, 40000, false, 32767, 32768},
        {"no number takes none", 12, {0, 12}, 0, true, 12, 0},
    };
    for (const Case& c : cases) {
        NumberClaim claim{c.number, [&](long n) { return c.stored.count(n) > 0; }, {}};
        const auto refused = checkNumber(claim, c.last);
        EXPECT_EQ(!refused, c.taken) << c.what;
        if (refused) {
            EXPECT_EQ(refused->number, c.number) << c.what;
            EXPECT_EQ(refused->proposed, c.proposed) << c.what;
        } else {
            EXPECT_EQ(lastNumberAfter(c.last, c.number), c.lastAfter) << c.what;
        }
    }
    EXPECT_EQ(numberInUseMessage({12, 13}),
              "Il numero 12 è già stato usato da un altro documento: si propone il numero 13");
}

class NumberedInsert : public ambtest::InstallationTest
{
};

// Through the insert protocol: a refused number leaves the slot and the archive untouched; a
// number below the last is stored and the last number stays.
TEST_F(NumberedInsert, TheSlotTakesTheNumberUnderItsLock)
{
    vb::Err err;
    CountersFile tot(err);
    ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
    RecContatore quotes;
    quotes.count = 2;
    quotes.lastNumber = 12;
    ASSERT_TRUE(tot.write(CounterSlot::Preventivi, quotes));
    std::set<long> stored{11, 12};
    int writes = 0;
    auto write = [&](long, float) {
        ++writes;
        return true;
    };

    NumberClaim twelve{12, [&](long n) { return stored.count(n) > 0; }, {}};
    EXPECT_FALSE(insertRecord(tot, CounterSlot::Preventivi, write, &twelve));
    ASSERT_TRUE(twelve.refused);
    EXPECT_EQ(twelve.refused->proposed, 13);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(tot.read(CounterSlot::Preventivi).count, 2);

    NumberClaim five{5, [&](long n) { return stored.count(n) > 0; }, {}};
    ASSERT_TRUE(insertRecord(tot, CounterSlot::Preventivi, write, &five));
    EXPECT_FALSE(five.refused);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(tot.read(CounterSlot::Preventivi).count, 3);
    EXPECT_EQ(tot.read(CounterSlot::Preventivi).lastNumber, 12);

    NumberClaim thirteen{13, [&](long n) { return stored.count(n) > 0; }, {}};
    ASSERT_TRUE(insertRecord(tot, CounterSlot::Preventivi, write, &thirteen));
    EXPECT_EQ(tot.read(CounterSlot::Preventivi).lastNumber, 13);
}
