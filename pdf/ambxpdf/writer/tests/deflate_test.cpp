#include "pdf/ambxpdf/writer/deflate.h"
#include "pdf/ambxpdf/writer/inflate.h"
#include "pdf/ambxpdf/writer/tests/test_data.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

namespace {

using pdf::deflate::HuffCode;

// Outside check: zlib inflates our stream (and checks its Adler-32).
std::string zlibInflate(const std::string& in, int windowBits, int* status)
{
    z_stream zs{};
    inflateInit2(&zs, windowBits);
    std::string out;
    char buf[65536];
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = static_cast<uInt>(in.size());
    int rc;
    do {
        zs.next_out = reinterpret_cast<Bytef*>(buf);
        zs.avail_out = sizeof buf;
        rc = inflate(&zs, Z_NO_FLUSH);
        out.append(buf, sizeof buf - zs.avail_out);
    } while (rc == Z_OK);
    *status = rc;
    inflateEnd(&zs);
    return out;
}

std::string zlibDeflate(const std::string& in, int level, int windowBits, int strategy)
{
    z_stream zs{};
    deflateInit2(&zs, level, Z_DEFLATED, windowBits, 8, strategy);
    std::string out(deflateBound(&zs, in.size()) + 64, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

struct Input
{
    const char* name;
    std::string data;
};

std::vector<Input> inputs()
{
    return {
        {"empty", ""},
        {"one byte", "A"},
        {"three bytes", "abc"},
        {"four equal", "aaaa"},
        {"random 1000", pdf::testdata::randomBytes(1000, 1)},
        {"random 70000", pdf::testdata::randomBytes(70000, 2)},
        {"random 200000", pdf::testdata::randomBytes(200000, 3)},
        {"zeros 100000", std::string(100000, '\0')},
        {"page text 5000", pdf::testdata::pageLikeText(5000, 4)},
        {"page text 300000", pdf::testdata::pageLikeText(300000, 5)},
        {"two symbols", std::string(3000, 'x') + std::string(3000, 'y')},
    };
}

TEST(Deflate, ZlibInflatesOurStreamsAtEveryLevel)
{
    for (const auto& in : inputs()) {
        for (int level = 0; level <= 3; ++level) {
            const std::string z = pdf::deflateZlib(in.data, level);
            ASSERT_GE(z.size(), 6u);
            EXPECT_EQ(static_cast<unsigned char>(z[0]), 0x78);
            EXPECT_EQ(static_cast<unsigned char>(z[1]), 0x5E);
            int status = 0;
            EXPECT_EQ(zlibInflate(z, 15, &status), in.data) << in.name << " level " << level;
            EXPECT_EQ(status, Z_STREAM_END) << in.name << " level " << level; // Adler-32 checked
            int rawStatus = 0;
            EXPECT_EQ(zlibInflate(pdf::deflateRaw(in.data, level), -15, &rawStatus), in.data)
                << in.name;
            EXPECT_EQ(rawStatus, Z_STREAM_END);
            std::string back;
            EXPECT_TRUE(pdf::inflateZlib(z, back)) << in.name;
            EXPECT_EQ(back, in.data) << in.name;
        }
    }
}

TEST(Deflate, QualityTwoIsWithinTwoPerCentOfZlibsDefaultLevel)
{
    // Quality 2 uses the level parameters of zlib's level 6: its streams stay as small.
    for (const auto& in : inputs()) {
        if (in.data.size() < 1000)
            continue;
        const size_t ours = pdf::deflateZlib(in.data, 2).size();
        const size_t theirs = zlibDeflate(in.data, 6, 15, Z_DEFAULT_STRATEGY).size();
        EXPECT_LE(static_cast<double>(ours), 1.02 * static_cast<double>(theirs)) << in.name;
    }
}

TEST(Deflate, BlockForms)
{
    // Empty input: a fixed block with only the end code, then the Adler-32 of nothing.
    EXPECT_EQ(pdf::deflateZlib("", 3), std::string("\x78\x5E\x03\x00\x00\x00\x00\x01", 8));
    // Random data is stored: header, then BFINAL/BTYPE=0 byte and LEN/NLEN.
    const std::string random = pdf::testdata::randomBytes(1000, 9);
    const std::string raw = pdf::deflateRaw(random, 2);
    ASSERT_EQ(raw.size(), 1005u);
    EXPECT_EQ(raw.substr(0, 5), std::string("\x01\xE8\x03\x17\xFC", 5));
    EXPECT_EQ(raw.substr(5), random);
    // More than 65,535 bytes of stored data: several stored blocks, only the last final.
    const std::string big = pdf::testdata::randomBytes(140000, 10);
    const std::string bigRaw = pdf::deflateRaw(big, 0);
    ASSERT_EQ(bigRaw.size(), 140000u + 3 * 5);
    EXPECT_EQ(bigRaw.substr(0, 5), std::string("\x00\xFF\xFF\x00\x00", 5));
    EXPECT_EQ(bigRaw.substr(65540, 5), std::string("\x00\xFF\xFF\x00\x00", 5));
    EXPECT_EQ(static_cast<unsigned char>(bigRaw[2 * 65540]), 0x01);
    // Repetitive text compresses: a Huffman block (type bits 01 or 10 after the final bit).
    const std::string text = pdf::testdata::pageLikeText(20000, 11);
    const std::string packed = pdf::deflateRaw(text, 3);
    EXPECT_LT(packed.size(), text.size() / 3);
    EXPECT_EQ(static_cast<unsigned char>(packed[0]) & 7, 0x05); // final, dynamic
    // Literals only (no match anywhere) never use the dynamic form.
    EXPECT_EQ(static_cast<unsigned char>(pdf::deflateRaw("abcdefgh", 3)[0]) & 7,
              0x03); // final, fixed
}

TEST(Deflate, Adler32)
{
    EXPECT_EQ(pdf::adler32(""), 1u);
    EXPECT_EQ(pdf::adler32("Wikipedia"), 0x11E60398u);
    const std::string big = pdf::testdata::randomBytes(100000, 12);
    EXPECT_EQ(pdf::adler32(big),
              static_cast<uint32_t>(::adler32(1, reinterpret_cast<const Bytef*>(big.data()),
                                              static_cast<uInt>(big.size()))));
    EXPECT_EQ(pdf::adler32(big.substr(5000), pdf::adler32(big.substr(0, 5000))), pdf::adler32(big));
}

TEST(Deflate, Adler32AtBlockAndRunBoundaries)
{
    // Lengths around the 16-byte blocks and the 5,552-byte runs, all bytes 255 (the largest
    // sums) and random, from a fresh checksum and from one carried on.
    for (size_t n : {1u, 15u, 16u, 17u, 31u, 5551u, 5552u, 5553u, 11104u, 11123u, 70001u}) {
        for (const std::string& data :
             {std::string(n, '\xFF'), pdf::testdata::randomBytes(n, static_cast<uint32_t>(n))}) {
            for (uint32_t start : {1u, 0xFFF0FFF0u}) {
                const auto expected = static_cast<uint32_t>(::adler32(
                    start, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(n)));
                EXPECT_EQ(pdf::adler32(data, start), expected) << n;
            }
        }
    }
}

// ---- primitives ----

TEST(DeflatePrimitives, BitWriter)
{
    pdf::deflate::BitWriter w;
    w.putBits(5, 3);
    w.putBits(1, 5);
    EXPECT_EQ(w.bytes(), std::string("\x0D", 1));
    w.putCode(0b110, 3); // most significant bit first: bits 0,1,1 -> value 0b011
    EXPECT_EQ(w.pendingBits(), 3);
    w.flush();
    EXPECT_EQ(w.bytes(), std::string("\x0D\x03", 2));
}

TEST(DeflatePrimitives, MatchDictionary)
{
    // No earlier occurrence: length 2, position unchanged.
    {
        const std::string s = "abcdefgh";
        pdf::deflate::MatchDictionary d(s, 16);
        d.insertString(0);
        d.findMatch(1, 258, true);
        EXPECT_EQ(d.matchLength(), 2);
        EXPECT_EQ(d.matchPosition(), 0u);
    }
    // Two equally long earlier matches: the nearer one wins.
    {
        const std::string s = "abcX abcY abcZ!";
        pdf::deflate::MatchDictionary d(s, 16);
        for (uint32_t p = 0; p < 10; ++p)
            d.insertString(p);
        d.findMatch(10, 258, true);
        EXPECT_EQ(d.matchLength(), 3);
        EXPECT_EQ(d.matchPosition(), 5u);
    }
    // A candidate farther than 32,767 bytes back ends the search.
    {
        std::string s = "abcdefg" + pdf::testdata::randomBytes(40000, 13) + "abcdefg";
        s += "tail";
        pdf::deflate::MatchDictionary d(s, 16);
        d.insertString(0);
        d.findMatch(40007, 258, true);
        EXPECT_EQ(d.matchLength(), 2);
    }
    // A run at the end of the input: the match stops one byte short of the end.
    {
        const std::string s(20, 'a');
        pdf::deflate::MatchDictionary d(s, 16);
        d.insertString(0);
        d.findMatch(1, 258, true);
        EXPECT_EQ(d.matchLength(), 18); // positions 1..18, never position 19
    }
    // chainLimit 16: the 17th position of a prefix pushes out the first.
    {
        std::string s;
        for (int i = 0; i < 17; ++i)
            s += i == 0 ? "abcQ" : "abc" + std::string(1, static_cast<char>('a' + i));
        s += "abcQ!";
        pdf::deflate::MatchDictionary d(s, 16);
        for (uint32_t p = 0; p < 68; p += 4)
            d.insertString(p);
        d.findMatch(68, 258, true);
        EXPECT_EQ(d.matchLength(), 3); // "abcQ" at 0 is gone, only 3-byte matches remain
        EXPECT_EQ(d.matchPosition(), 64u);
    }
    // Resuming goes on past the candidates already tried.
    {
        const std::string s = "abcdZ abcdY abcd!";
        pdf::deflate::MatchDictionary d(s, 16);
        d.insertString(0);
        d.insertString(6);
        d.findMatch(12, 3, true); // stops at the first candidate (position 6)
        EXPECT_EQ(d.matchPosition(), 6u);
        d.findMatch(12, 258, false);
        EXPECT_EQ(d.matchPosition(), 0u);
    }
}

// Far into a long input, where the dictionary has dropped its oldest positions more than once,
// a repeat at the farthest reach is still found through the chain, and one a byte farther is not.
TEST(DeflatePrimitives, MatchDictionaryReachesAsFarAfterLongInput)
{
    const struct
    {
        uint32_t at;       // where the repeat starts
        uint32_t distance; // how far back its source is
        bool found;
    } cases[] = {
        {40000, 32767, true},   {65535, 32767, true},  {65536, 32767, true},
        {65536, 32768, false},  {98304, 32767, true},  {98304, 32768, false},
        {200001, 32767, true},  {200001, 32768, false}, {200001, 1000, true},
    };
    for (const auto& c : cases) {
        std::string s = pdf::testdata::randomBytes(c.at + 40, 29);
        const std::string source = s.substr(c.at - c.distance, 12);
        // The newest earlier position of the same prefix shares only four bytes with it: the
        // search has to walk on down the chain.
        s.replace(c.at - 5, 5, source.substr(0, 4) + "!");
        s.replace(c.at, 12, source);
        s[c.at + 12] = static_cast<char>(s[c.at - c.distance + 12] ^ 0x55);
        // As the compressor does: the position is entered, then searched.
        pdf::deflate::MatchDictionary d(s, 16);
        d.insertRange(0, c.at + 1);
        d.findMatch(c.at, 258, true);
        if (c.found) {
            EXPECT_EQ(d.matchLength(), 12) << c.at << " " << c.distance;
            EXPECT_EQ(d.matchPosition(), c.at - c.distance) << c.at << " " << c.distance;
        } else {
            EXPECT_EQ(d.matchLength(), 4) << c.at << " " << c.distance;
            EXPECT_EQ(d.matchPosition(), c.at - 5) << c.at << " " << c.distance;
        }
    }
}

bool isComplete(const std::vector<HuffCode>& codes, int last)
{
    double kraft = 0;
    for (int s = 0; s <= last; ++s)
        if (codes[static_cast<size_t>(s)].length)
            kraft += 1.0 / (1u << codes[static_cast<size_t>(s)].length);
    return kraft == 1.0;
}

TEST(DeflatePrimitives, HuffLengths)
{
    std::vector<HuffCode> codes;
    const std::vector<uint32_t> none(10, 0);
    EXPECT_FALSE(pdf::deflate::huffLengths(codes, none, 9, 15));

    std::vector<uint32_t> one(10, 0);
    one[5] = 7;
    ASSERT_TRUE(pdf::deflate::huffLengths(codes, one, 9, 15));
    EXPECT_EQ(codes[0].length, 1);
    EXPECT_EQ(codes[0].code, 0u);
    EXPECT_EQ(codes[5].length, 1);
    EXPECT_EQ(codes[5].code, 1u);

    const std::vector<uint32_t> four = {3, 3, 3, 3};
    ASSERT_TRUE(pdf::deflate::huffLengths(codes, four, 3, 15));
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(codes[static_cast<size_t>(s)].length, 2);
        EXPECT_EQ(codes[static_cast<size_t>(s)].code, static_cast<uint32_t>(s));
    }

    // Fibonacci frequencies make a tree 24 deep: limited to 15, still complete; the same
    // for the 7-bit limit of the code-length code.
    std::vector<uint32_t> fib(25);
    fib[0] = fib[1] = 1;
    for (size_t i = 2; i < fib.size(); ++i)
        fib[i] = fib[i - 1] + fib[i - 2];
    ASSERT_TRUE(pdf::deflate::huffLengths(codes, fib, 24, 15));
    int longest = 0;
    for (int s = 0; s <= 24; ++s)
        longest = std::max<int>(longest, codes[static_cast<size_t>(s)].length);
    EXPECT_EQ(longest, 15);
    EXPECT_TRUE(isComplete(codes, 24));
    EXPECT_GE(codes[0].length, codes[24].length); // rarer symbols never get shorter codes
    std::vector<uint32_t> fib19(fib.begin(), fib.begin() + 19);
    ASSERT_TRUE(pdf::deflate::huffLengths(codes, fib19, 18, 7));
    for (int s = 0; s <= 18; ++s)
        EXPECT_LE(codes[static_cast<size_t>(s)].length, 7);
    EXPECT_TRUE(isComplete(codes, 18));
}

TEST(DeflatePrimitives, HuffCodes)
{
    std::vector<HuffCode> codes;
    const std::vector<int> over = {1, 1, 1};
    EXPECT_LT(pdf::deflate::huffCodes(codes, over, 2), 0);
    const std::vector<int> partial = {1, 2};
    EXPECT_EQ(pdf::deflate::huffCodes(codes, partial, 1), 1);
    // The example of the format description: lengths 3,3,3,3,3,2,4,4.
    const std::vector<int> lens = {3, 3, 3, 3, 3, 2, 4, 4};
    EXPECT_EQ(pdf::deflate::huffCodes(codes, lens, 7), 0);
    const uint32_t expected[] = {2, 3, 4, 5, 6, 0, 14, 15};
    for (size_t s = 0; s < 8; ++s)
        EXPECT_EQ(codes[s].code, expected[s]) << s;
}

TEST(DeflatePrimitives, CodeLengthRuns)
{
    auto scan = [](const std::vector<int>& lens) {
        std::vector<HuffCode> codes;
        for (int l : lens)
            codes.push_back({static_cast<uint16_t>(l), 0});
        std::array<uint32_t, 19> freq{};
        int last = static_cast<int>(codes.size()) - 1;
        pdf::deflate::scanLengths(codes, last, freq);
        return std::make_pair(freq, last);
    };
    { // four equal lengths: the length once, then 16 (extra 0)
        auto [f, last] = scan({5, 5, 5, 5, 3});
        EXPECT_EQ(f[5], 1u);
        EXPECT_EQ(f[16], 1u);
        EXPECT_EQ(f[3], 1u);
        EXPECT_EQ(last, 4);
    }
    { // 140 zeros between two lengths: 18 (138 zeros), then the zero code twice
        std::vector<int> lens = {4};
        lens.insert(lens.end(), 140, 0);
        lens.push_back(4);
        auto [f, last] = scan(lens);
        EXPECT_EQ(f[18], 1u);
        EXPECT_EQ(f[0], 2u);
        EXPECT_EQ(f[4], 2u);
        EXPECT_EQ(last, 141);
    }
    { // trailing zeros are not sent
        auto [f, last] = scan({2, 2, 0, 0, 0, 0, 0});
        EXPECT_EQ(last, 1);
        EXPECT_EQ(f[2], 2u);
        EXPECT_EQ(f[17] + f[18] + f[0], 0u);
    }
    // The written bits: 4 x length 5 with a code-length code where every symbol has 5 bits.
    std::vector<HuffCode> lengthCode(19);
    std::vector<int> five(19, 5);
    five[0] = 0; // 18 codes of 5 bits: incomplete but usable
    pdf::deflate::huffCodes(lengthCode, five, 18);
    std::vector<HuffCode> codes(4, HuffCode{5, 0});
    pdf::deflate::BitWriter w;
    int last = 3;
    pdf::deflate::sendLengths(codes, last, lengthCode, w);
    EXPECT_EQ(w.pendingBits() + 8 * static_cast<int>(w.bytes().size()), 5 + 5 + 2);
}

// ---- inflate ----

TEST(Inflate, DecodesZlibOutputAtEveryLevelAndStrategy)
{
    for (const auto& in : inputs()) {
        for (int level = 0; level <= 9; ++level) {
            std::string out;
            ASSERT_TRUE(pdf::inflateZlib(zlibDeflate(in.data, level, 15, Z_DEFAULT_STRATEGY), out))
                << in.name << " " << level;
            EXPECT_EQ(out, in.data) << in.name << " level " << level;
        }
        const std::pair<const char*, int> strategies[] = {{"fixed", Z_FIXED},
                                                          {"huffman only", Z_HUFFMAN_ONLY},
                                                          {"rle", Z_RLE},
                                                          {"filtered", Z_FILTERED}};
        for (auto [name, strategy] : strategies) {
            std::string out;
            ASSERT_TRUE(pdf::inflateRaw(zlibDeflate(in.data, 6, -15, strategy), out))
                << in.name << " " << name;
            EXPECT_EQ(out, in.data) << in.name << " " << name;
        }
        std::string out;
        ASSERT_TRUE(pdf::inflateRaw(zlibDeflate(in.data, 0, -15, Z_DEFAULT_STRATEGY), out))
            << in.name << " stored";
        EXPECT_EQ(out, in.data);
    }
}

TEST(Inflate, HandMadeBlocks)
{
    std::string out;
    // Fixed block: literal 'a', then length 258 at distance 1, then end of block.
    pdf::deflate::BitWriter w;
    std::vector<HuffCode> lit, dist;
    std::vector<int> lens(288);
    for (int s = 0; s < 288; ++s)
        lens[static_cast<size_t>(s)] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
    pdf::deflate::huffCodes(lit, lens, 287);
    w.putBits(1, 1);
    w.putBits(1, 2);
    w.putCode(lit['a'].code, lit['a'].length);
    w.putCode(lit[285].code, lit[285].length);
    w.putCode(0, 5); // distance code 0: distance 1
    w.putCode(lit[256].code, lit[256].length);
    w.flush();
    ASSERT_TRUE(pdf::inflateRaw(w.bytes(), out));
    EXPECT_EQ(out, std::string(259, 'a'));
    // The same with the long-lengths switch: symbol 285 reads 16 more bits (length 3 + value).
    pdf::deflate::BitWriter w64;
    w64.putBits(1, 1);
    w64.putBits(1, 2);
    w64.putCode(lit['b'].code, lit['b'].length);
    w64.putCode(lit[285].code, lit[285].length);
    w64.putBits(997, 16);
    w64.putCode(0, 5);
    w64.putCode(lit[256].code, lit[256].length);
    w64.flush();
    ASSERT_TRUE(pdf::inflateRaw(w64.bytes(), out, pdf::kInflateDefaultLimit, true));
    EXPECT_EQ(out, std::string(1001, 'b'));

    // Two blocks, a stored one not final, then a fixed final one; trailing bytes ignored.
    std::string two("\x00\x03\x00\xFC\xFF"
                    "abc",
                    8);
    two += pdf::deflateRaw("defdefdef", 3);
    two += "garbage";
    ASSERT_TRUE(pdf::inflateRaw(two, out));
    EXPECT_EQ(out, "abcdefdefdef");

    // A dynamic block whose distance code has a single code of length 1 (zlib makes one for
    // data with matches at one distance only).
    ASSERT_TRUE(
        pdf::inflateRaw(zlibDeflate(std::string(5000, 'z'), 9, -15, Z_DEFAULT_STRATEGY), out));
    EXPECT_EQ(out, std::string(5000, 'z'));
}

// A fixed block whose first symbol copies 3 bytes from distance 1, before any output.
std::string distanceBeforeStart()
{
    std::vector<HuffCode> lit;
    std::vector<int> lens(288);
    for (int s = 0; s < 288; ++s)
        lens[static_cast<size_t>(s)] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
    pdf::deflate::huffCodes(lit, lens, 287);
    pdf::deflate::BitWriter w;
    w.putBits(1, 1);
    w.putBits(1, 2);
    w.putCode(lit[257].code, lit[257].length);
    w.putCode(0, 5);
    w.putCode(lit[256].code, lit[256].length);
    w.flush();
    return w.bytes();
}

TEST(Inflate, BadInputFailsWithoutCrash)
{
    const std::string good = pdf::deflateZlib(pdf::testdata::pageLikeText(20000, 20), 3);
    std::string out;
    struct Case
    {
        const char* name;
        std::string data;
    };
    std::string badAdler = good;
    badAdler.back() = static_cast<char>(badAdler.back() ^ 1);
    std::string flipped = good;
    flipped[40] = static_cast<char>(flipped[40] ^ 0x55);
    const Case cases[] = {
        {"empty", ""},
        {"header only", "\x78\x5E"},
        {"bad header check", "\x78\x5F\x03\x00"},
        {"preset dictionary", "\x78\xBB\x03\x00"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"wrong checksum", badAdler},
        {"reserved block type", std::string("\x78\x5E\x07\x00", 4)},
        {"stored length check", std::string("\x78\x5E\x01\x03\x00\x00\x00"
                                            "abc",
                                            10)},
        {"distance before start", std::string("\x78\x5E") + distanceBeforeStart()},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(pdf::inflateZlib(c.data, out)) << c.name;
    (void)pdf::inflateZlib(flipped, out); // any result, no crash (the sanitizers watch)
    // The output bound holds.
    const std::string bomb = pdf::deflateZlib(std::string(1 << 20, '\0'), 3);
    EXPECT_FALSE(pdf::inflateZlib(bomb, out, 1000));
    EXPECT_LE(out.size(), 1000u);
    EXPECT_TRUE(pdf::inflateZlib(bomb, out));
    // Random garbage never crashes.
    for (uint32_t seed = 0; seed < 300; ++seed) {
        const std::string junk = pdf::testdata::randomBytes(1 + seed % 200, seed);
        (void)pdf::inflateRaw(junk, out, 1 << 20);
    }
    // A stream without the checksum (as older files have) is accepted.
    ASSERT_TRUE(pdf::inflateZlib(good.substr(0, good.size() - 4), out));
    EXPECT_EQ(out, pdf::testdata::pageLikeText(20000, 20));
}

} // namespace
