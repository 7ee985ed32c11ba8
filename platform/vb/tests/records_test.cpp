#include "platform/vb/records.h"

#include "platform/vb/codepage.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// A record with one field of every kind.
struct RecSample
{
    std::string nome;                // 0, text of 10
    int16_t numero;                  // 10
    int32_t progressivo;             // 12
    float peso;                      // 16
    double importo;                  // 20
    std::array<double, 3> rate;      // 28
    std::array<std::string, 2> note; // 52, two texts of 4
    std::array<uint8_t, 3> riserva;  // 60
    uint8_t flag;                    // 63
    std::string codice;              // 64, 2 raw bytes
    std::array<int16_t, 2> viste;    // 66
    static constexpr int length = 70;
    static constexpr auto fields =
        std::tuple{vb::text(&RecSample::nome, 10),     vb::field(&RecSample::numero),
                   vb::field(&RecSample::progressivo), vb::field(&RecSample::peso),
                   vb::field(&RecSample::importo),     vb::field(&RecSample::rate),
                   vb::text(&RecSample::note, 4),      vb::field(&RecSample::riserva),
                   vb::field(&RecSample::flag),        vb::raw(&RecSample::codice, 2),
                   vb::field(&RecSample::viste)};
};
static_assert(vb::layoutMatches<RecSample>());

// Texts of every width around the eight-byte words and the room a text holds of its own.
struct RecWide
{
    std::string a;                  // 0, 1
    std::string b;                  // 1, 7
    std::string c;                  // 8, 8
    std::string d;                  // 16, 15
    std::string e;                  // 31, 16
    std::string f;                  // 47, 17
    std::string g;                  // 64, 40
    std::array<std::string, 2> h;   // 104, two of 23
    std::string r;                  // 150, 20 raw bytes
    static constexpr int length = 170;
    static constexpr auto fields = std::tuple{
        vb::text(&RecWide::a, 1),  vb::text(&RecWide::b, 7),  vb::text(&RecWide::c, 8),
        vb::text(&RecWide::d, 15), vb::text(&RecWide::e, 16), vb::text(&RecWide::f, 17),
        vb::text(&RecWide::g, 40), vb::text(&RecWide::h, 23), vb::raw(&RecWide::r, 20)};
};
static_assert(vb::layoutMatches<RecWide>());

// Texts of two to seven bytes, each width the plain-ASCII test reads in its own way.
struct RecNarrow
{
    std::string w2, w3, w4, w5, w6, w7;
    static constexpr int length = 27;
    static constexpr auto fields = std::tuple{
        vb::text(&RecNarrow::w2, 2), vb::text(&RecNarrow::w3, 3), vb::text(&RecNarrow::w4, 4),
        vb::text(&RecNarrow::w5, 5), vb::text(&RecNarrow::w6, 6), vb::text(&RecNarrow::w7, 7)};
};
static_assert(vb::layoutMatches<RecNarrow>());

std::string fixtureBytes()
{
    const unsigned char bytes[] = {
        'C',  'i',  't',  't',  0xE0, ' ',  ' ',  ' ',  ' ', ' ', // "Città" in Windows-1252
        0xFE, 0xFF,                                               // -2
        0x04, 0x03, 0x02, 0x01,                                   // 0x01020304
        0x00, 0x00, 0xC0, 0x3F,                                   // 1.5f
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0,           // -2.5
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,           // 1.0
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,           // 0.0
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F,           // 0.5
        0xE8, ' ',  ' ',  ' ',                                    // "è"
        'a',  'b',  'c',  'd',                                    // "abcdef" cut at 4
        0x00, 0xFF, 0x07,                                         // reserved bytes
        0x09,                                                     // flag
        'X',  0x00,                                               // raw "X" padded with zero
        0x0C, 0x00, 0x00, 0x80,                                   // 12, -32768
    };
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

RecSample sample()
{
    RecSample r{};
    r.nome = "Città";
    r.numero = -2;
    r.progressivo = 0x01020304;
    r.peso = 1.5f;
    r.importo = -2.5;
    r.rate = {1.0, 0.0, 0.5};
    r.note = {"è", "abcdef"};
    r.riserva = {0, 0xFF, 7};
    r.flag = 9;
    r.codice = std::string(1, 'X');
    r.viste = {12, -32768};
    return r;
}

TEST(Records, OffsetsFollowTheFieldTable)
{
    EXPECT_EQ((vb::fieldOffset<RecSample, 1>()), 10);
    EXPECT_EQ((vb::fieldOffset<RecSample, 4>()), 20);
    EXPECT_EQ((vb::fieldOffset<RecSample, 6>()), 52);
    EXPECT_EQ((vb::fieldOffset<RecSample, 10>()), 66);
    EXPECT_EQ(vb::recordLength<RecSample>(), 70);
}

TEST(Records, MembersFindTheirFieldInTheTable)
{
    // Members of one type stand at several places: each finds its own.
    static_assert(vb::fieldIndex<&RecSample::nome>() == 0);
    static_assert(vb::fieldIndex<&RecSample::numero>() == 1);
    static_assert(vb::fieldIndex<&RecSample::importo>() == 4);
    static_assert(vb::fieldIndex<&RecSample::note>() == 6);
    static_assert(vb::fieldIndex<&RecSample::codice>() == 9);
    static_assert(vb::fieldIndex<&RecSample::viste>() == 10);
    EXPECT_EQ((vb::fieldOffset<RecSample, vb::fieldIndex<&RecSample::flag>()>()), 63);
    EXPECT_EQ((vb::decodeField<RecSample, vb::fieldIndex<&RecSample::codice>()>(fixtureBytes())),
              "X" + std::string(1, '\0'));
}

TEST(Records, EncodeGivesTheHandMadeBytes)
{
    const std::string bytes = vb::encodeRecord(sample());
    ASSERT_EQ(bytes.size(), 70u);
    EXPECT_EQ(bytes, fixtureBytes());
}

TEST(Records, DecodeReadsTheHandMadeBytes)
{
    const RecSample r = vb::decodeRecord<RecSample>(fixtureBytes());
    EXPECT_EQ(r.nome, "Città     "); // a fixed text keeps its blanks
    EXPECT_EQ(r.numero, -2);
    EXPECT_EQ(r.progressivo, 0x01020304);
    EXPECT_EQ(r.peso, 1.5f);
    EXPECT_EQ(r.importo, -2.5);
    EXPECT_EQ(r.rate[0], 1.0);
    EXPECT_EQ(r.rate[2], 0.5);
    EXPECT_EQ(r.note[0], "è   ");
    EXPECT_EQ(r.note[1], "abcd");
    EXPECT_EQ(r.riserva[1], 0xFF);
    EXPECT_EQ(r.flag, 9);
    EXPECT_EQ(r.codice, std::string("X\0", 2));
    EXPECT_EQ(r.viste[1], -32768);
}

TEST(Records, AnyBytesRoundTripUnchanged)
{
    // Reserved areas and texts holding zero bytes or undefined code page bytes must come
    // back byte for byte when a program reads a record and writes it again.
    std::mt19937 gen(7);
    for (int round = 0; round < 50; ++round) {
        std::string bytes(70, '\0');
        for (char& c : bytes)
            c = static_cast<char>(gen() & 0xFF);
        if (round == 0)
            bytes.assign(70, '\0');
        EXPECT_EQ(vb::encodeRecord(vb::decodeRecord<RecSample>(bytes)), bytes) << round;
    }
}

TEST(Records, ShortInputReadsMissingBytesAsZero)
{
    const RecSample r = vb::decodeRecord<RecSample>(fixtureBytes().substr(0, 12));
    EXPECT_EQ(r.nome, "Città     ");
    EXPECT_EQ(r.numero, -2);
    EXPECT_EQ(r.progressivo, 0);
    EXPECT_EQ(r.flag, 0);
}

TEST(Records, TextOutsideTheCodePageIsWrittenAsQuestionMarks)
{
    RecSample r{};
    r.nome = "日本€";
    const std::string bytes = vb::encodeRecord(r);
    EXPECT_EQ(bytes.substr(0, 10), std::string("??\x80       "));
}

TEST(Records, OneFieldDecodesAsInTheWholeRecord)
{
    // Every field, from the whole bytes, from bytes cut short at every length and from random
    // bytes: decodeField gives the member decodeRecord gives.
    std::mt19937 rng(11);
    std::vector<std::string> inputs = {fixtureBytes()};
    for (size_t cut = 0; cut < fixtureBytes().size(); ++cut)
        inputs.push_back(fixtureBytes().substr(0, cut));
    for (int k = 0; k < 50; ++k) {
        std::string bytes(RecSample::length, '\0');
        for (char& c : bytes)
            c = static_cast<char>(rng());
        inputs.push_back(bytes);
    }
    for (const std::string& bytes : inputs) {
        const RecSample whole = vb::decodeRecord<RecSample>(bytes);
        const std::string at = "for " + std::to_string(bytes.size()) + " bytes";
        EXPECT_EQ((vb::decodeField<RecSample, 0>(bytes)), whole.nome) << at;
        EXPECT_EQ((vb::decodeField<RecSample, 1>(bytes)), whole.numero) << at;
        EXPECT_EQ((vb::decodeField<RecSample, 2>(bytes)), whole.progressivo) << at;
        EXPECT_EQ(std::bit_cast<uint32_t>(vb::decodeField<RecSample, 3>(bytes)),
                  std::bit_cast<uint32_t>(whole.peso))
            << at;
        EXPECT_EQ(std::bit_cast<uint64_t>(vb::decodeField<RecSample, 4>(bytes)),
                  std::bit_cast<uint64_t>(whole.importo))
            << at;
        const std::array<double, 3> rate = vb::decodeField<RecSample, 5>(bytes);
        for (size_t j = 0; j < rate.size(); ++j)
            EXPECT_EQ(std::bit_cast<uint64_t>(rate[j]), std::bit_cast<uint64_t>(whole.rate[j]))
                << at;
        EXPECT_EQ((vb::decodeField<RecSample, 6>(bytes)), whole.note) << at;
        EXPECT_EQ((vb::decodeField<RecSample, 7>(bytes)), whole.riserva) << at;
        EXPECT_EQ((vb::decodeField<RecSample, 8>(bytes)), whole.flag) << at;
        EXPECT_EQ((vb::decodeField<RecSample, 9>(bytes)), whole.codice) << at;
        EXPECT_EQ((vb::decodeField<RecSample, 10>(bytes)), whole.viste) << at;
    }
}

static_assert(vb::fieldIndex(&RecSample::nome) == 0 && vb::fieldIndex(&RecSample::rate) == 5 &&
              vb::fieldIndex(&RecSample::viste) == 10);

TEST(Records, ChosenMembersDecodeAsInTheWholeRecordAndLeaveTheOthers)
{
    // The members named take what decodeRecord gives them, from whole and cut bytes; the other
    // members of the reused record keep what they held, texts and arrays included.
    std::vector<std::string> inputs = {fixtureBytes()};
    for (size_t cut = 0; cut < fixtureBytes().size(); cut += 7)
        inputs.push_back(fixtureBytes().substr(0, cut));
    for (const std::string& bytes : inputs) {
        const RecSample whole = vb::decodeRecord<RecSample>(bytes);
        RecSample r{};
        r.nome = "prima";
        r.importo = 99;
        r.rate = {7, 7, 7};
        r.numero = 55;
        r.note = {"x", "y"};
        r.viste = {1, 1};
        vb::decodeMembers<RecSample, &RecSample::numero, &RecSample::note, &RecSample::viste>(bytes,
                                                                                              r);
        const std::string at = "for " + std::to_string(bytes.size()) + " bytes";
        EXPECT_EQ(r.numero, whole.numero) << at;
        EXPECT_EQ(r.note, whole.note) << at;
        EXPECT_EQ(r.viste, whole.viste) << at;
        EXPECT_EQ(r.nome, "prima") << at;
        EXPECT_EQ(r.importo, 99) << at;
        EXPECT_EQ(r.rate, (std::array<double, 3>{7, 7, 7})) << at;
    }
}

TEST(Records, OneRecordReusedOverManyTakesEachOnesTexts)
{
    // A scan decodes record after record into one record: each text member must hold what the
    // record read gives, whether the one before left a text of the same length, a longer or a
    // shorter one, plain ASCII or converted characters.
    const std::vector<std::array<std::string, 2>> notes = {
        {"abcd", "AB  "}, {"wxyz", "CD  "}, {"\xE8x  ", "\xE0\xE8\xEC\xF2"},
        {"pqrs", "\xE0\xE8\xEC\xF2"},       {"p   ", "    "}, {"pppp", "\x80   "}};
    RecSample r{};
    for (const auto& [first, second] : notes) {
        std::string bytes = fixtureBytes();
        bytes.replace(52, 4, first);
        bytes.replace(56, 4, second);
        bytes.replace(0, 10, first + "ab" + second);
        bytes.replace(64, 2, second.substr(0, 2));
        const RecSample whole = vb::decodeRecord<RecSample>(bytes);
        vb::decodeMembers<RecSample, &RecSample::nome, &RecSample::note, &RecSample::codice>(bytes,
                                                                                             r);
        EXPECT_EQ(r.nome, whole.nome) << first << second;
        EXPECT_EQ(r.note, whole.note) << first << second;
        EXPECT_EQ(r.codice, whole.codice) << first << second;
    }
    // Texts of every width, one record after another into one record: each as the conversion
    // of its bytes gives it (raw bytes as they are), with a converted character first, last or
    // in the middle, blank or zero padding, and records cut short (zeros past their end).
    const std::string widths[] = {"a", "b", "c", "d", "e", "f", "g", "h0", "h1", "r"};
    const int offsets[] = {0, 1, 8, 16, 31, 47, 64, 104, 127, 150, 170};
    struct Fill
    {
        char first, middle, last, pad;
        size_t cut; // bytes of the record kept
    };
    const Fill fills[] = {
        {'A', 'b', 'c', 'd', 170},    {'\x80', 'x', 'y', ' ', 170}, {'Q', 'r', 's', 't', 170},
        {'m', '\xE8', 'n', ' ', 170}, {'k', 'k', 'k', ' ', 170},     {'o', 'p', '\xFF', '\0', 170},
        {' ', ' ', ' ', ' ', 170},    {'x', 'y', 'z', '\0', 170},    {'\xE0', 'u', '\x9D', ' ', 170},
        {'w', 'w', 'w', 'w', 57},     {'v', '\xF2', 'v', ' ', 110},  {'p', 'q', 'r', ' ', 0}};
    RecWide reused{};
    for (const Fill& fill : fills) {
        std::string bytes(RecWide::length, fill.pad);
        for (size_t k = 0; k + 1 < std::size(offsets); ++k) {
            const auto at = static_cast<size_t>(offsets[k]);
            const auto n = static_cast<size_t>(offsets[k + 1]) - at;
            bytes[at] = fill.first;
            if (n > 2)
                bytes[at + n / 2] = fill.middle;
            if (n > 1)
                bytes[at + n - 1] = fill.last;
        }
        bytes.resize(fill.cut);
        const std::string padded = bytes + std::string(RecWide::length - fill.cut, '\0');
        vb::decodeMembers<RecWide, &RecWide::a, &RecWide::b, &RecWide::c, &RecWide::d,
                          &RecWide::e, &RecWide::f, &RecWide::g, &RecWide::h, &RecWide::r>(
            bytes, reused);
        const RecWide whole = vb::decodeRecord<RecWide>(bytes);
        const std::string* held[] = {&reused.a, &reused.b, &reused.c, &reused.d, &reused.e,
                                     &reused.f, &reused.g, &reused.h[0], &reused.h[1], &reused.r};
        const std::string* fresh[] = {&whole.a, &whole.b, &whole.c, &whole.d, &whole.e,
                                      &whole.f, &whole.g, &whole.h[0], &whole.h[1], &whole.r};
        for (size_t k = 0; k < std::size(held); ++k) {
            const auto at = static_cast<size_t>(offsets[k]);
            const std::string_view stored =
                std::string_view(padded).substr(at, static_cast<size_t>(offsets[k + 1]) - at);
            const std::string expected = widths[k] == "r" ? std::string(stored)
                                                          : vb::fromCp1252(stored);
            EXPECT_EQ(*held[k], expected) << widths[k] << " cut at " << fill.cut;
            EXPECT_EQ(*fresh[k], expected) << widths[k] << " cut at " << fill.cut;
        }
    }
}

TEST(Records, ANarrowTextWithAConvertedCharacterAnywhereIsConverted)
{
    // Each narrow text, plain or with one character of the code page above 0x7F at any of its
    // places, decoded into one record reused and into a fresh one: the conversion of its bytes.
    RecNarrow reused{};
    const int widths[] = {2, 3, 4, 5, 6, 7};
    for (int at = -1; at < 7; ++at) {
        std::string bytes;
        for (const int w : widths)
            for (int k = 0; k < w; ++k)
                bytes += k == at ? '\xE8' : static_cast<char>('a' + k);
        vb::decodeMembers<RecNarrow, &RecNarrow::w2, &RecNarrow::w3, &RecNarrow::w4,
                          &RecNarrow::w5, &RecNarrow::w6, &RecNarrow::w7>(bytes, reused);
        const RecNarrow fresh = vb::decodeRecord<RecNarrow>(bytes);
        const std::string* held[] = {&reused.w2, &reused.w3, &reused.w4,
                                     &reused.w5, &reused.w6, &reused.w7};
        const std::string* made[] = {&fresh.w2, &fresh.w3, &fresh.w4,
                                     &fresh.w5, &fresh.w6, &fresh.w7};
        size_t from = 0;
        for (size_t f = 0; f < std::size(widths); ++f) {
            const auto w = static_cast<size_t>(widths[f]);
            const std::string expected = vb::fromCp1252(std::string_view(bytes).substr(from, w));
            EXPECT_EQ(*held[f], expected) << "width " << w << " at " << at;
            EXPECT_EQ(*made[f], expected) << "width " << w << " at " << at;
            from += w;
        }
    }
}

TEST(Records, ChosenMembersEncodeAsInTheWholeRecordAndLeaveTheOtherBytes)
{
    // Written over the fixture's bytes, the members named take the bytes encodeRecord gives
    // them; every other byte stays; bytes short of a record are first padded with zeros.
    RecSample changed = sample();
    changed.numero = 77;
    changed.note = {"zz", "y"};
    changed.viste = {-1, 3};
    const std::string whole = vb::encodeRecord(changed);
    std::string bytes = fixtureBytes();
    vb::encodeMembers<RecSample, &RecSample::numero, &RecSample::note, &RecSample::viste>(changed,
                                                                                          bytes);
    EXPECT_EQ(bytes, whole) << "the other members are those of the fixture";
    std::string shortBytes = fixtureBytes().substr(0, 5);
    vb::encodeMembers<RecSample, &RecSample::viste>(changed, shortBytes);
    ASSERT_EQ(shortBytes.size(), static_cast<size_t>(RecSample::length));
    EXPECT_EQ(shortBytes.substr(0, 5), fixtureBytes().substr(0, 5));
    EXPECT_EQ(shortBytes.substr(5, 61), std::string(61, '\0'));
    EXPECT_EQ(shortBytes.substr(66), whole.substr(66));
}

} // namespace
