/*
 * Checks the TrueType reader against the installed Liberation fonts and against a small symbol
 * font built in memory. Both kinds of input are plain byte strings that go through readTrueType,
 * which fills a font object or leaves an error text. The built font is put together table by
 * table, with values chosen so that each expected number can be traced to one field. The same
 * bytes, cut short or overwritten at random places, then serve to show that a failed read comes
 * with a message. The last test covers the cleaning of font aliases, which needs no font at all.
 */
#include "pdf/ambxpdf/writer/truetype.h"
#include "platform/testing/outside_tools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

namespace {

const std::filesystem::path kLiberation = "/usr/share/fonts/truetype/liberation2";

// A file that cannot be opened gives an empty string, not an error, so the metrics test asserts
// that there are bytes before it reads them.
std::string readFont(const std::string& name) {
    std::ifstream in(kLiberation / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(TrueType, LiberationFontsGiveTheirMetrics) {
    AMB_NEED(ambtest::missingFile((kLiberation / "LiberationSans-Regular.ttf").string(),
                                  "fonts-liberation2"));
    // The flags are the bits of a PDF font descriptor: 32 nonsymbolic, plus 64 for italic (96) or
    // plus 1 for fixed pitch (33). The serif face is expected with plain 32, without a bit for its
    // serifs. The bold rows differ from the others in stemV, 120 against 70.
    struct Case {
        const char* file;
        const char* baseFont;
        int flags, stemV;
        double italicAngle;
    } cases[] = {
        {"LiberationSans-Regular.ttf", "LiberationSans", 32, 70, 0},
        {"LiberationSans-Bold.ttf", "LiberationSansBold,Bold", 32, 120, 0},
        {"LiberationSans-Italic.ttf", "LiberationSansItalic,Italic", 96, 70, -12},
        {"LiberationSans-BoldItalic.ttf", "LiberationSansBoldItalic,BoldItalic", 96, 120, -12},
        {"LiberationMono-Regular.ttf", "LiberationMono", 33, 70, 0},
        {"LiberationSerif-Regular.ttf", "LiberationSerif", 32, 70, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string bytes = readFont(c.file);
        ASSERT_FALSE(bytes.empty());
        pdf::TrueTypeFont font;
        std::string error;
        ASSERT_TRUE(pdf::readTrueType(bytes, font, error)) << error;
        EXPECT_EQ(font.baseFont, c.baseFont);
        EXPECT_EQ(font.flags, c.flags);
        EXPECT_EQ(font.stemV, c.stemV);
        EXPECT_DOUBLE_EQ(font.italicAngle, c.italicAngle);
        // The file counts 2048 units to the em, while the widths are given in thousandths: the 667
        // of 'A' in the next test stands for about 1366 units.
        EXPECT_EQ(font.unitsPerEm, 2048);
        EXPECT_GT(font.ascent, 800);
        EXPECT_LT(font.descent, -150);
        // The descent is negative, so subtracting it adds the part below the baseline: 880 and
        // -120 would give 1000.
        EXPECT_EQ(font.lineHeight(), font.ascent - font.descent);
        // Cap height and x-height are expected to follow from the ascent, whatever the font's own
        // letters measure.
        EXPECT_EQ(font.capHeight, font.ascent);
        EXPECT_EQ(font.xHeight, font.ascent / 2);
        // The box holds the accented capitals (composite glyphs) above the ascent of the
        // plain letters and the descenders below the baseline.
        EXPECT_LE(font.bbox[0], 0);
        // The box runs left, bottom, right, top, as in a PDF rectangle.
        EXPECT_LE(font.bbox[1], font.descent);
        EXPECT_GT(font.bbox[2], font.widths['W']);
        EXPECT_GE(font.bbox[3], font.ascent);
        EXPECT_EQ(font.widths[0], font.missingWidth);   // code 0 has no character: glyph 0
    }
}

// Codes such as 0x80 and 0x95 differ from their Unicode values, so they show that a code is turned
// into its character before the glyph is looked up. The accented letters have the same value in
// both and could not show it.
TEST(TrueType, WidthsOfTheWinAnsiCodes) {
    AMB_NEED(ambtest::missingFile((kLiberation / "LiberationSans-Regular.ttf").string(),
                                  "fonts-liberation2"));
    // The sans font shares its widths with the classic sans-serif metrics.
    const std::map<int, int> sans{
        {' ', 278}, {'A', 667}, {'W', 944}, {'a', 556}, {'i', 222}, {'m', 833},
        {0x80, 556},   // euro sign, U+20AC
        {0x95, 350},   // bullet, U+2022
        {0x96, 556},   // en dash
        {0xE0, 556},   // a grave
        {0xE9, 556},   // e acute
        {0xB0, 400},   // degree
    };
    pdf::TrueTypeFont font;
    std::string error;
    ASSERT_TRUE(pdf::readTrueType(readFont("LiberationSans-Regular.ttf"), font, error)) << error;
    for (auto [code, width] : sans) EXPECT_EQ(font.widths[code], width) << code;
    EXPECT_EQ(font.fontName, "LiberationSans");

    // The font object still holds the sans font here; a second read has to replace its widths and
    // names.
    ASSERT_TRUE(pdf::readTrueType(readFont("LiberationMono-Regular.ttf"), font, error)) << error;
    for (int code = 32; code < 127; ++code) EXPECT_EQ(font.widths[code], 600) << code;
    EXPECT_EQ(font.widths[0x80], 600);
    EXPECT_EQ(font.widths[0xE8], 600);

    std::string descriptor = font.descriptorText();
    // Searching backwards from position 0 can match only there, so this tests how the text begins.
    EXPECT_EQ(descriptor.rfind("/Flags 33 /FontBBox [", 0), 0u) << descriptor;
    EXPECT_NE(descriptor.find(" /ItalicAngle 0 /CapHeight "), std::string::npos) << descriptor;
    EXPECT_NE(descriptor.find(" /AvgWidth 600"), std::string::npos) << descriptor;
}

// A small font assembled table by table, for what the installed fonts do not show.
class FontBuilder {
public:
    // The map keeps the tables sorted by tag, the order a font directory requires, and a second
    // body for a tag replaces the first. Tags must have four characters, because build writes them
    // as they are into entries of 16 bytes.
    void table(const std::string& tag, std::string body) { tables_[tag] = std::move(body); }
    std::string build() const {
        std::string out;
        // This version number marks a font with TrueType outlines.
        be32(out, 0x00010000);
        be16(out, static_cast<unsigned>(tables_.size()));
        // The three search helpers of the header stay 0, and so do the checksums below; the symbol
        // font test expects the reader to accept both.
        be16(out, 0), be16(out, 0), be16(out, 0);
        // Offsets count from the start of the file, past the header and the directory: seven
        // tables give 12 + 112 = 124.
        std::size_t offset = 12 + 16 * tables_.size();
        std::string bodies;
        for (const auto& [tag, body] : tables_) {
            out += tag;
            be32(out, 0);
            // The size of the bodies so far is where this one starts, so the entry must be written
            // before the body is added. In the symbol font OS/2 comes first, at 124; its 78 bytes
            // are padded to 80 and cmap follows at 204.
            be32(out, static_cast<std::uint32_t>(offset + bodies.size()));
            // The length leaves out the padding, which only brings the next table to a multiple of
            // four.
            be32(out, static_cast<std::uint32_t>(body.size()));
            bodies += body;
            while (bodies.size() % 4) bodies.push_back('\0');
        }
        return out + bodies;
    }
    static void be16(std::string& s, unsigned v) {
        s.push_back(static_cast<char>((v >> 8) & 255));
        s.push_back(static_cast<char>(v & 255));
    }
    static void be32(std::string& s, std::uint32_t v) {
        be16(s, v >> 16);
        be16(s, v & 0xFFFF);
    }
    static std::string zeros(std::size_t n) { return std::string(n, '\0'); }
    // Overwrites two bytes in place and never lengthens the string, so the table must already
    // reach past at + 1.
    static void put16(std::string& s, std::size_t at, unsigned v) {
        s[at] = static_cast<char>((v >> 8) & 255);
        s[at + 1] = static_cast<char>(v & 255);
    }

private:
    std::map<std::string, std::string> tables_;
};

std::string nameRecord(std::string& strings, unsigned platform, unsigned encoding, unsigned language,
                       unsigned id, const std::string& text) {
    std::string rec;
    std::string utf16;
    // A zero byte before each character makes big-endian UTF-16, which holds for ASCII texts only.
    for (char c : text) utf16 += std::string(1, '\0') + c;
    for (unsigned v : {platform, encoding, language, id, static_cast<unsigned>(utf16.size()),
                       static_cast<unsigned>(strings.size())})
        FontBuilder::be16(rec, v);
    // The record above has taken the old size as the offset of its text, so the text is added
    // last. "Symbole Test" fills 24 bytes from 0, and "Symbol Test" then starts at 24.
    strings += utf16;
    return rec;
}

// A symbol font of unitsPerEm 1000: glyph 1 at F041 ('A' of the symbol range), glyph 2 at
// F042; two full metrics, so glyph 2 takes the advance of glyph 1.
std::string symbolFont(unsigned angleHigh, unsigned angleLow, unsigned weight) {
    FontBuilder b;
    std::string head = FontBuilder::zeros(54);
    // Units per em. The rest of the table stays zero, the glyph box included, hence the /FontBBox
    // [0 0 0 0] expected later.
    FontBuilder::put16(head, 18, 1000);
    b.table("head", head);
    std::string hhea = FontBuilder::zeros(36);
    // The greatest advance; the 2 at offset 34 is the number of full metrics, which tells the
    // reader where hmtx changes to bearings alone.
    FontBuilder::put16(hhea, 10, 900);
    FontBuilder::put16(hhea, 34, 2);
    b.table("hhea", hhea);
    std::string hmtx;
    for (unsigned v : {500u, 0u, 730u, 0u, 11u}) FontBuilder::be16(hmtx, v);   // glyph 2: lsb only
    b.table("hmtx", hmtx);
    std::string os2 = FontBuilder::zeros(78);
    // Average width, then weight, then the Windows ascent and descent in the last four bytes. The
    // descent is positive in the file and comes out as -120.
    FontBuilder::put16(os2, 2, 640);
    FontBuilder::put16(os2, 4, weight);
    FontBuilder::put16(os2, 74, 880);
    FontBuilder::put16(os2, 76, 120);
    b.table("OS/2", os2);
    std::string post = FontBuilder::zeros(32);
    // The angle is a signed 16.16 number: FFF3 is -13 and 32768 / 65536 adds a half, which makes
    // -12.5.
    FontBuilder::put16(post, 4, angleHigh);
    FontBuilder::put16(post, 6, angleLow);
    b.table("post", post);
    // cmap: one platform 3 encoding 0 subtable of format 4 with segments F041-F042 and FFFF.
    std::string sub;
    // Format 4, 32 bytes long, with the segment count doubled, so 4 means two segments. The length
    // covers all three loops: 14 + 10 + 8 bytes.
    for (unsigned v : {4u, 32u, 0u, 4u, 4u, 1u, 0u}) FontBuilder::be16(sub, v);
    for (unsigned v : {0xF042u, 0xFFFFu, 0u, 0xF041u, 0xFFFFu}) FontBuilder::be16(sub, v);   // ends, pad, starts
    // The deltas are added modulo 65536: F041 + 0FC0 gives glyph 1 and F042 gives glyph 2. The
    // closing segment FFFF + 1 wraps to glyph 0. Zero range offsets mean that the delta alone
    // decides.
    for (unsigned v : {static_cast<unsigned>((1 - 0xF041) & 0xFFFF), 1u, 0u, 0u}) FontBuilder::be16(sub, v);
    std::string cmap;
    for (unsigned v : {0u, 1u, 3u, 0u}) FontBuilder::be16(cmap, v);
    // The subtable starts after the header of 4 bytes and its one record of 8.
    FontBuilder::be32(cmap, 12);
    b.table("cmap", cmap + sub);
    // Names: French first, then English; both of the symbol encoding.
    std::string strings, records;
    // With French in front, a reader that took the first full name it met would answer
    // "SymboleTest" and fail.
    records += nameRecord(strings, 3, 0, 1036, 4, "Symbole Test");
    records += nameRecord(strings, 3, 0, 1033, 4, "Symbol Test");
    std::string name;
    // The texts start after the header of 6 bytes and two records of 12, at 30.
    for (unsigned v : {0u, 2u, static_cast<unsigned>(6 + records.size())}) FontBuilder::be16(name, v);
    b.table("name", name + records + strings);
    return b.build();
}

TEST(TrueType, SymbolFontItalicAngleAndNamePreference) {
    pdf::TrueTypeFont font;
    std::string error;
    ASSERT_TRUE(pdf::readTrueType(symbolFont(0xFFF3, 32768, 700), font, error)) << error;   // -12.5
    EXPECT_TRUE(font.symbolic);
    EXPECT_EQ(font.fontName, "SymbolTest");            // English record preferred
    // The style suffix follows the weight and the angle, not the name: 700 gives Bold here, and
    // 400 in the second font leaves Italic alone.
    EXPECT_EQ(font.baseFont, "SymbolTest,BoldItalic");
    EXPECT_DOUBLE_EQ(font.italicAngle, -12.5);
    // Italic and symbolic; the nonsymbolic 32 must be absent, as the two exclude each other.
    EXPECT_EQ(font.flags, 64 + 4);
    EXPECT_EQ(font.stemV, 120);
    // A symbol font keeps its characters at F000 plus the code, so 'A', 0x41, is looked up at
    // F041.
    EXPECT_EQ(font.widths['A'], 730);   // F041 -> glyph 1
    EXPECT_EQ(font.widths['B'], 730);   // F042 -> glyph 2, past the full metrics
    EXPECT_EQ(font.widths['C'], 500);   // unmapped: glyph 0
    EXPECT_EQ(font.ascent, 880);
    EXPECT_EQ(font.descent, -120);
    EXPECT_EQ(font.xHeight, 440);
    EXPECT_EQ(font.avgWidth, 640);
    EXPECT_EQ(font.maxWidth, 900);
    EXPECT_EQ(font.descriptorText(),
              "/Flags 68 /FontBBox [0 0 0 0] /MissingWidth 500 /StemV 120 /ItalicAngle -12.5 "
              "/CapHeight 880 /XHeight 440 /Ascent 880 /Descent -120 /MaxWidth 900 /AvgWidth 640");

    ASSERT_TRUE(pdf::readTrueType(symbolFont(0xFFF4, 0, 400), font, error)) << error;   // -12
    EXPECT_EQ(font.baseFont, "SymbolTest,Italic");
    EXPECT_EQ(font.stemV, 70);
}

TEST(TrueType, DamagedFilesAreReportedAndNeverCrash) {
    // Texts with zero bytes are built with an explicit length, since a plain literal would end at
    // the first zero. The third one has a valid version followed by a table count of 0.
    const std::pair<std::string, const char*> refused[] = {
        {"", "empty"},
        {std::string("OTTO") + std::string(40, '\0'), "CFF outlines"},
        {std::string("\0\1\0\0\0\0", 6), "no tables"},
        {"ttcf and more text here", "collection"},
    };
    for (const auto& [bytes, label] : refused) {
        pdf::TrueTypeFont font;
        // A fresh error text for each sample, so that a message left by the one before cannot pass
        // for this one.
        std::string error;
        EXPECT_FALSE(pdf::readTrueType(bytes, font, error)) << label;
        EXPECT_FALSE(error.empty()) << label;
    }
    // The built font is there on every machine, so the test has work to do even where the
    // Liberation fonts are not installed.
    std::vector<std::string> samples{symbolFont(0, 0, 400)};
    if (std::filesystem::exists(kLiberation / "LiberationSans-Regular.ttf"))
        samples.push_back(readFont("LiberationSans-Regular.ttf"));
    // A fixed seed repeats the same damage in each run, so the round printed with a failure can be
    // found again.
    std::mt19937 random(7);
    for (const std::string& whole : samples) {
        // Cut anywhere: the read may fail but never reads outside the bytes.
        for (std::size_t n = 0; n < whole.size(); n += 1 + whole.size() / 300) {
            // The step keeps the cuts to 300 at most: the symbol font of 460 bytes is cut at every
            // second byte, 230 times.
            pdf::TrueTypeFont font;
            std::string error;
            if (!pdf::readTrueType(whole.substr(0, n), font, error)) {
                EXPECT_FALSE(error.empty()) << n;
            }
        }
        for (int round = 0; round < 300; ++round) {
            std::string damaged = whole;
            // The damage is kept to the start of the file, where the directory lies and a wrong
            // offset or length does most harm. The minimum keeps the index inside the small font.
            std::size_t head = std::min<std::size_t>(damaged.size(), 2048);
            for (int i = 0; i < 6; ++i) damaged[random() % head] = static_cast<char>(random() & 255);
            pdf::TrueTypeFont font;
            std::string error;
            // Six random bytes may fall where nothing reads them, so success is allowed; only a
            // refusal without a message fails.
            if (!pdf::readTrueType(damaged, font, error)) {
                EXPECT_FALSE(error.empty()) << round;
            }
        }
    }
}

TEST(TrueType, CleanAliasesAreValidNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"My Font", "MyFont"},
        {"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
         "usrsharefontstruetypeliberation2LiberationSans-Regular.ttf"},
        {"C:\\Windows\\Fonts\\arial.ttf", "CWindowsFontsarial.ttf"},
        {"Arial_1", "Arial_1"},
    };
    // Blanks, slashes, colons and backslashes are dropped, while dots, hyphens and underscores
    // stay.
    for (const auto& [in, out] : cases) EXPECT_EQ(pdf::cleanFontAlias(in), out) << in;
    // Nothing is left of this alias after cleaning, so a name starting with F is made up for it.
    EXPECT_EQ(pdf::cleanFontAlias("/ /").substr(0, 1), "F");
    // Two aliases that both clean to nothing still need different names, or two fonts would share
    // one resource name.
    EXPECT_NE(pdf::cleanFontAlias("/ /"), pdf::cleanFontAlias("//"));
}

}  // namespace
