/*
 * Checks how a barcode is built from a typed number, how a whole code is judged and how a missing
 * number is drawn from the counter in `ambrelo.tot`. The plain tests compare results with tables
 * and with an outside checker. The fixture tests first store a known serial, then call
 * internalBarcode and read the slot again, so both the returned code and the stored state are
 * checked.
 */
#include "common/articles/barcode.h"

#include "platform/testing/fixture.h"
#include "platform/testing/outside_tools.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using amb::articles::Ean;
using amb::records::CounterSlot;

TEST(EanCode, CompletesOrRebuildsTheTypedNumber)
{
    struct Case
    {
        double value;
        Ean kind;
        bool ottanta;
        const char* expected;
    };
    // For 42 as EAN-8 the data digits are 0000042; weighted 3 and 1 from the right they give 2 * 3
    // + 4 = 10, hence check digit 0.
    const Case cases[] = {
        {42, Ean::Ean8, false, "00000420"},
        {42, Ean::Ean13, false, "0000000000420"},
        {590123412345, Ean::Ean13, false, "5901234123457"},
        // A complete code loses its check digit and gets it back.
        {5901234123457, Ean::Ean13, false, "5901234123457"},
        {96385074, Ean::Ean8, false, "96385074"},
        // Leading zeros typed are lost: the check digit becomes a data digit.
        {1234565, Ean::Ean8, false, "12345656"},
        {1, Ean::Ean8, true, "80000013"},
        {1, Ean::Ean13, true, "8000000000019"},
        {4006381333931, Ean::Ean13, false, "4006381333931"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(amb::articles::eanCode(c.value, c.kind, c.ottanta), c.expected) << c.value;
}

TEST(EanCode, CheckDigitsAreTheStandardOnes)
{
    AMB_NEED(ambtest::missingPythonModule("stdnum", "python3-stdnum"));
    std::string codes;
    for (double v : {0.0, 1.0, 42.0, 1234567.0, 9999999.0})
        codes += amb::articles::eanCode(v, Ean::Ean8, false) + " ";
    // Only 0 is asked with the last argument true, which puts 80 in front of the number.
    for (double v : {0.0, 42.0, 800000000001.0, 590123412345.0, 999999999999.0})
        codes += amb::articles::eanCode(v, Ean::Ean13, v == 0.0) + " ";
    // Each code ends with a blank, so the shell hands it to the script as an argument of its own.
    const auto out = ambtest::runCommand(
        std::string(ambtest::systemPython) +
        " -c 'import sys, stdnum.ean as e; print(all(e.is_valid(c) for c in sys.argv[1:]))' " +
        codes);
    ASSERT_EQ(out.status, 0);
    ASSERT_EQ(out.lines.size(), 1u);
    EXPECT_EQ(out.lines[0], "True") << codes;
}

// A whole code: its length, its digits and its check digit; nothing is completed or corrected.
TEST(EanCode, AValidCodeHasTheLengthTheDigitsAndTheCheckDigitOfItsKind)
{
    struct Case
    {
        const char* code;
        bool valid;
    };
    // All zeros are valid because a sum of 0 gives check digit 0.
    const Case cases[] = {
        {"4006381333931", true},  {"4006381333932", false},  {"96385074", true},
        {"96385075", false},      {"0000000000000", true},   {"00000000", true},
        {"400638133393", false},  {"9638507", false},        {"", false},
        {"40063813339A1", false}, {"4006381333931 ", false}, {"963850740", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(amb::articles::eanValid(c.code), c.valid) << "'" << c.code << "'";
}

class InternalSerial : public ambtest::InstallationTest
{
protected:
    void SetUp() override { ASSERT_TRUE(tot.open(companyFile("ambrelo.tot"))); }
    void setSerial(float serial)
    {
        // The slot is read before it is written, so that its other fields keep their values; the
        // count of 7 is a marker that a later read can recognise.
        auto slot = tot.read(CounterSlot::Articoli);
        slot.serial = serial;
        slot.count = 7;
        ASSERT_TRUE(tot.write(CounterSlot::Articoli, slot));
    }
    // Declared before `tot`, which is built from it: members are built in the order of their
    // declaration.
    vb::Err err;
    amb::archives::CountersFile tot{err};
};

TEST_F(InternalSerial, AnEmptyBoxTakesTheNextNumberOfTheSeries)
{
    setSerial(41);
    EXPECT_EQ(amb::articles::internalBarcode(tot, "", Ean::Ean8, false), "00000420");
    EXPECT_EQ(tot.read(CounterSlot::Articoli).serial, 42.0f);
    // The first call left the serial at 42, so this one takes 43: 3 * 3 + 4 = 13, check digit 7.
    EXPECT_EQ(amb::articles::internalBarcode(tot, "abc", Ean::Ean13, false), "0000000000437")
        << "text that does not start with a digit reads 0";
    EXPECT_EQ(tot.read(CounterSlot::Articoli).serial, 43.0f);
    EXPECT_EQ(tot.read(CounterSlot::Articoli).count, 7) << "the count is not touched";
    // Slot 3 is the twelve bytes from 24: the serial is bytes 8 to 11 of it, a Single.
    const std::string bytes = readBytes(companyFile("ambrelo.tot")).substr(24 + 8, 4);
    const float fortyThree = 43.0f;
    EXPECT_EQ(bytes, std::string(reinterpret_cast<const char*>(&fortyThree), 4));
}

TEST_F(InternalSerial, TheSeriesRestartsAtOneAfterSevenNines)
{
    // A Single still holds 9999999 exactly, being below 2^24.
    setSerial(9999999);
    EXPECT_EQ(amb::articles::internalBarcode(tot, " ", Ean::Ean8, true), "80000013");
    EXPECT_EQ(tot.read(CounterSlot::Articoli).serial, 1.0f);
}

TEST_F(InternalSerial, ATypedNumberLeavesTheSeriesAlone)
{
    setSerial(41);
    EXPECT_EQ(amb::articles::internalBarcode(tot, "590123412345", Ean::Ean13, false),
              "5901234123457");
    EXPECT_EQ(tot.read(CounterSlot::Articoli).serial, 41.0f);
}

} // namespace
