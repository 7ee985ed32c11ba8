#include "platform/vb/codepage.h"

#include "platform/vb/ascii.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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

TEST(Codepage, AppendingGivesTheBytesOfTheWholeConversionAfterWhatWasThere)
{
    const std::string texts[] = {
        "",
        "Totale",
        "città",
        "€ 10 perché “quote”",
        "日本",
        "\xC3",
        std::string(40, ' ') + "fine è",
        "\xE8\xE9" + std::string(33, 'x'), // malformed sequences before a long ASCII run
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        for (const char* prefix : {"", "gi\xE0 scritto\r\n"}) {
            std::string out = prefix;
            vb::appendCp1252(text, out);
            EXPECT_EQ(out, std::string(prefix) + vb::toCp1252(text));
        }
    }
}

TEST(Codepage, ACharacterOutsideAsciiAnywhereInALongTextAndAFixedWidth)
{
    // "è" at each place around the eight-byte steps of the ASCII runs, with blank padding.
    for (size_t at : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 23u}) {
        SCOPED_TRACE(at);
        std::string utf8(24, 'a'), bytes(24, 'a');
        utf8.replace(at, 1, "\u00E8");
        bytes[at] = '\xE8';
        utf8 += "      ";
        bytes += "      ";
        EXPECT_EQ(vb::fromCp1252(bytes), utf8);
        EXPECT_EQ(vb::toCp1252(utf8), bytes);
        // Cut before the character, right after it, and wider than the text.
        for (size_t width : {at, at + 1, bytes.size(), bytes.size() + 5}) {
            std::string out(width + 1, '#');
            const size_t written = vb::toCp1252(utf8, out.data(), width);
            ASSERT_EQ(written, std::min(width, bytes.size()));
            EXPECT_EQ(out.substr(0, written), bytes.substr(0, written));
            EXPECT_EQ(out[width], '#'); // nothing beyond the width
        }
    }
    // Decoding into a string that held a longer text replaces it.
    std::string held = "una descrizione piuttosto lunga, con città";
    vb::fromCp1252("Perch\xE9", held);
    EXPECT_EQ(held, "Perch\u00E9");
    vb::fromCp1252("", held);
    EXPECT_EQ(held, "");
}

}  // namespace

// A byte above 0x7F anywhere, at the edges of the words the check reads at a time too, makes a
// text not plain; a text of bytes below 0x80 of any length is plain.
TEST(Codepage, PlainAsciiIsEveryByteBelow0x80WhereverTheOtherStands)
{
    EXPECT_TRUE(vb::isAscii(""));
    EXPECT_TRUE(vb::isAscii(std::string(1, '\x7f')));
    for (size_t length : {1u, 7u, 8u, 9u, 16u, 17u, 31u, 32u, 33u, 70u}) {
        const std::string plain(length, 'a');
        EXPECT_TRUE(vb::isAscii(plain)) << length;
        for (size_t at = 0; at < length; ++at) {
            for (char high : {'\x80', '\xe8', '\xff'}) {
                std::string t = plain;
                t[at] = high;
                EXPECT_FALSE(vb::isAscii(t)) << length << " " << at;
            }
        }
    }
}
