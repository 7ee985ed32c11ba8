#include "platform/vb/codepage.h"

#include <gtest/gtest.h>

namespace {

TEST(Codepage, EveryByteRoundTrips)
{
    std::string all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<char>(i));
    EXPECT_EQ(vb::toCp1252(vb::fromCp1252(all)), all);
}

TEST(Codepage, KnownCharacters)
{
    struct Case {
        const char* utf8;
        const char* bytes;
    };
    const Case cases[] = {
        {"città", "citt\xE0"},
        {"€ 10", "\x80 10"},
        {"perché è", "perch\xE9 \xE8"},
        {"“quote”", "\x93quote\x94"},
        {"日本", "??"},
        {"\xC3", "?"},  // truncated sequence
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::toCp1252(c.utf8), c.bytes) << c.utf8;
    EXPECT_EQ(vb::fromCp1252("\x81\x8D\x8F\x90\x9D"), "\u0081\u008D\u008F\u0090\u009D");
}

}  // namespace
