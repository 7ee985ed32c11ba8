#include "common/masters/fiscal_checks.h"

#include <gtest/gtest.h>

using amb::masters::Verdict;

TEST(FiscalChecks, TaxCodes)
{
    struct Case
    {
        const char* code;
        Verdict verdict;
    };
    const Case cases[] = {
        {"RSSMRA85T10A562S", Verdict::Right},
        {"rssmra85t10a562s", Verdict::Right}, // upper-cased first
        {" MRTMTT25D09F205Z ", Verdict::Right},
        {"BNCGVN70A41H501L", Verdict::Right},
        {"RSSMRA85T10A562T", Verdict::Wrong},
        {"RSSMRA85T10A56 S", Verdict::Wrong}, // a blank adds 16383 and still gets a verdict
        {"RSSMRA85T10A562", Verdict::NotVerifiable},
        {"", Verdict::NotVerifiable},
        {"00743110157", Verdict::Right}, // a company's numeric tax code
        {"00743110158", Verdict::Wrong},
    };
    for (const Case& c : cases)
        EXPECT_EQ(amb::masters::checkTaxCode(c.code), c.verdict) << c.code;
}

TEST(FiscalChecks, VatNumbers)
{
    struct Case
    {
        const char* letters;
        const char* number;
        Verdict verdict;
    };
    const Case cases[] = {
        {"", "00743110157", Verdict::Right},
        {"it", "12345678903", Verdict::Right},
        {"IT", "02116330214", Verdict::Right},
        {"", "02116330213", Verdict::Wrong},
        {"DE", "00743110157", Verdict::NotVerifiable},
        {" I", "00743110157", Verdict::NotVerifiable},
        {"", "0074311015", Verdict::NotVerifiable},
        {"", "0074311015A", Verdict::Wrong}, // letters are not refused as such
    };
    for (const Case& c : cases)
        EXPECT_EQ(amb::masters::checkVatNumber(c.letters, c.number), c.verdict)
            << c.letters << "/" << c.number;
}

TEST(FiscalChecks, TheStoreRefusesAVatNumberThatIsNotElevenDigitsWithItsCheckDigit)
{
    struct Case
    {
        const char* typed;
        bool valid;
        const char* trimmed;
    };
    const Case cases[] = {
        {"00743110157", true, "00743110157"},    {"  12345678903 ", true, "12345678903"},
        {"00743110158", false, "00743110158"}, // another last digit
        {"0074311015", false, "0074311015"},   // 10 characters
        {"007431101570", false, "007431101570"}, {"", false, ""},
        {"0074311015A", false, "0074311015A"},
    };
    for (const Case& c : cases) {
        std::string text = c.typed;
        EXPECT_EQ(amb::masters::controllapartitaiva(text), c.valid) << c.typed;
        EXPECT_EQ(text, c.trimmed) << c.typed;
    }
    // A letter, a sign or an inner blank counts by its code in the check digit: these pass
    // the check itself and are refused as non-digits.
    for (const char* passing : {"D0743110157", "0+743110157", "007 3110157"}) {
        std::string text = passing;
        EXPECT_TRUE(amb::masters::elevenDigitsRight(text)) << passing;
        EXPECT_FALSE(amb::masters::controllapartitaiva(text)) << passing;
    }
}
