#include "common/archives/account_code.h"

#include <gtest/gtest.h>

namespace {

// The shown code is cut by characters: plain codes by their bytes, a code with accented
// characters (UTF-8 text) by its characters; a short code gives what it has.
TEST(AccountCode, TheShownCodeCutsGroupLedgerAndAccountByCharacters)
{
    const struct
    {
        std::string code, shown;
    } cases[] = {
        {"0102000300", "01.02.0003"},
        {"01020003", "01.02.0003"},
        {"9999", "99.99."},
        {"01", "01.."},
        {"", ".."},
        {"01 2 3   ", "01. 2. 3  "},
        {"\xc3\xa8\x31\x30\x32\x30\x30\x30\x33", "\xc3\xa8\x31.02.0003"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(amb::archives::contomostrato(c.code), c.shown) << c.code;
}

} // namespace
