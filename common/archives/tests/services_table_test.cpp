// The services table: 500 lines, five per service, read back as written.

#include "common/archives/services_table.h"

#include "platform/testing/fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace amb::archives;

class ServicesTable : public ambtest::InstallationTest
{
};

TEST_F(ServicesTable, WrittenEntriesReadBackAndTheFileHasFiveHundredLines)
{
    TabellaServizi t;
    // Fields run riferimento, descrizione, anticipazioni, spese, onorari. Filling the first and
    // last services makes a wrong number of lines between them show up on reading.
    t[0] = {"CONS", "Consulenza", "10", "20,5", "100"};
    t[99] = {"ULTIMO", std::string(500, 'x'), "", "", "1"};
    vb::Err err;
    ASSERT_TRUE(scriviservizi(err, companyFile("ambrelo.tpr"), t));
    const std::string bytes = readBytes(companyFile("ambrelo.tpr"));
    size_t crlf = 0;
    // Resuming two bytes on counts each CR LF once. The 98 untouched services must still write
    // five empty lines each, or entry 99 would shift.
    for (size_t p = bytes.find("\r\n"); p != std::string::npos; p = bytes.find("\r\n", p + 2))
        ++crlf;
    EXPECT_EQ(crlf, 500u);
    EXPECT_TRUE(bytes.starts_with("CONS\r\nConsulenza\r\n10\r\n20,5\r\n100\r\n"));
    const TabellaServizi back = leggiservizi(err, companyFile("ambrelo.tpr"));
    EXPECT_EQ(back[0].spese, "20,5");
    EXPECT_EQ(back[99].descrizione.size(), 500u);
    EXPECT_EQ(back[99].onorari, "1");
    EXPECT_EQ(back[50].riferimento, "");
}

TEST_F(ServicesTable, AShortOrMissingFileLeavesTheRestEmpty)
{
    // Four lines stop inside the first service: spese is the fourth, onorari would be the fifth.
    writeText(companyFile("ambrelo.tpr"), {"A", "Descr", "1", "2"});
    vb::Err err;
    const TabellaServizi t = leggiservizi(err, companyFile("ambrelo.tpr"));
    EXPECT_EQ(t[0].spese, "2");
    EXPECT_EQ(t[0].onorari, "");
    EXPECT_EQ(t[1].riferimento, "");
    // A separate error object, so the failure checked below can come from this read alone.
    vb::Err missing;
    const TabellaServizi none = leggiservizi(missing, companyFile("nessuno.tpr"));
    EXPECT_TRUE(missing);
    EXPECT_EQ(none[0].riferimento, "");
}

TEST(ServiceAmountsRead, AsATypedAmountWhereverTheServiceIsPicked)
{
    struct Case
    {
        const char* text;
        double value;
    };
    // With a comma present the dot separates thousands; a dot alone is the decimal mark. Empty or
    // non-numeric text gives 0.
    const Case cases[] = {{"100,5", 100.5},  {"100.5", 100.5}, {"1.234,50", 1234.5},
                          {" 12,50 ", 12.5}, {"", 0},          {"abc", 0}};
    for (const Case& c : cases) {
        // The 7 between the two equal amounts would expose exchanged fields.
        const ServiceAmounts a = serviceAmounts({"R", "D", c.text, "7", c.text});
        EXPECT_DOUBLE_EQ(a.anticipazioni, c.value) << c.text;
        EXPECT_DOUBLE_EQ(a.onorari, c.value) << c.text;
        EXPECT_DOUBLE_EQ(a.spese, 7) << c.text;
    }
}

} // namespace
