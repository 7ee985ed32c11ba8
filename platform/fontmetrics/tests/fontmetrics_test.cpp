/*
 * Holds the width tables, the family selection, the base-font names and the text measure to
 * literal expected values, one test for each concern. The tests share only constant tables, so
 * they can run in any order. Two sources of truth are used: numbers written here, which pin chosen
 * codes and the edges of ranges, and AFM files on the machine, which cover nearly all of printable
 * ASCII. A deliberate change to a width table therefore needs the matching literals changed too.
 */
#include "platform/fontmetrics/fontmetrics.h"
#include "platform/testing/outside_tools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using fontmetrics::Family;

namespace {

// One code with its expected widths. The position in each array is the style number passed to
// widths(), so the columns must stay in the order regular, bold, italic, bold italic: in the row
// for 39, Arial bold is the second number, 238.
struct TellingRow
{
    int code;
    int arial[4];
    int times[4];
};

// Widths of Arial and TimesNewRoman in the four styles at codes that tell the tables apart.
const TellingRow kTellingRows[] = {
    {0, {272, 311, 259, 311}, {333, 333, 333, 333}},
    {32, {278, 278, 278, 278}, {250, 250, 250, 250}},
    {39, {191, 238, 191, 238}, {180, 278, 214, 278}},
    {65, {667, 722, 667, 722}, {722, 722, 611, 667}},
    {97, {556, 556, 556, 556}, {444, 500, 500, 500}},
    {109, {833, 889, 833, 889}, {778, 833, 722, 778}},
    {127, {750, 750, 750, 750}, {778, 778, 778, 778}},
    {128, {556, 556, 556, 556}, {500, 500, 500, 500}},
    {149, {350, 350, 350, 350}, {350, 350, 350, 350}},
    {175, {552, 552, 552, 552}, {500, 500, 500, 500}},
    {177, {549, 549, 549, 549}, {549, 549, 549, 549}},
    {181, {576, 576, 576, 576}, {576, 576, 576, 576}},
    {224, {556, 556, 556, 556}, {444, 500, 500, 500}},
};

TEST(BaseFontWidths, TellingRowsOfArialAndTimes)
{
    for (const auto& row : kTellingRows) {
        for (int style = 0; style < 4; ++style) {
            // EXPECT lets the loops go on after a mismatch, so one run lists every wrong cell; the
            // streamed code and style are what identify it, since the line is the same for all.
            EXPECT_EQ(fontmetrics::widths(Family::Arial, style)[row.code], row.arial[style])
                << "Arial code " << row.code << " style " << style;
            EXPECT_EQ(fontmetrics::widths(Family::TimesNewRoman, style)[row.code], row.times[style])
                << "Times code " << row.code << " style " << style;
        }
    }
}

TEST(BaseFontWidths, UndefinedAndControlCodes)
{
    // 127 is the DEL control and the other five codes are unassigned in Windows-1252. Each family
    // gives them one width of its own in all four styles, unlike the codes below 32, where Arial's
    // width changes with the style.
    for (int code : {127, 129, 141, 143, 144, 157}) {
        for (int style = 0; style < 4; ++style) {
            EXPECT_EQ(fontmetrics::widths(Family::Arial, style)[code], 750) << code;
            EXPECT_EQ(fontmetrics::widths(Family::TimesNewRoman, style)[code], 778) << code;
        }
    }
    for (int code = 0; code < 32; ++code) {
        EXPECT_EQ(fontmetrics::widths(Family::Arial, 0)[code], 272);
        EXPECT_EQ(fontmetrics::widths(Family::Arial, 2)[code], 259);
        EXPECT_EQ(fontmetrics::widths(Family::TimesNewRoman, 3)[code], 333);
    }
    // 247 divide is 549 in every Arial and Times style.
    for (int style = 0; style < 4; ++style) {
        EXPECT_EQ(fontmetrics::widths(Family::Arial, style)[247], 549);
        EXPECT_EQ(fontmetrics::widths(Family::TimesNewRoman, style)[247], 549);
    }
}

TEST(BaseFontWidths, ArialItalicSharesRegularAndBoldItalicSharesBold)
{
    const auto& r = fontmetrics::widths(Family::Arial, 0);
    const auto& i = fontmetrics::widths(Family::Arial, 2);
    // The comparison starts at 32 because the tables differ below it: regular has 272 there and
    // italic 259. Bold and bold italic agree there as well, so those two are compared as whole
    // arrays.
    for (int code = 32; code < 256; ++code)
        EXPECT_EQ(r[code], i[code]) << code;
    EXPECT_EQ(fontmetrics::widths(Family::Arial, 1), fontmetrics::widths(Family::Arial, 3));
    // The four Times tables are distinct.
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_NE(fontmetrics::widths(Family::TimesNewRoman, a),
                      fontmetrics::widths(Family::TimesNewRoman, b));
    // Only the two low bits of the style count.
    EXPECT_EQ(&fontmetrics::widths(Family::TimesNewRoman, 6),
              &fontmetrics::widths(Family::TimesNewRoman, 2));
}

TEST(BaseFontWidths, SymbolAndZapfDingbats)
{
    const auto& s = fontmetrics::widths(Family::Symbol, 0);
    // Several entries sit in pairs on both sides of a change, so a table shifted by one code
    // fails: 29 and 30 go from 332 to 600, 31 and 32 from 600 to 250.
    const std::map<int, int> symbol = {{0, 332},   {29, 332},  {30, 600},  {31, 600},  {32, 250},
                                       {65, 722},  {97, 631},  {127, 600}, {128, 600}, {160, 600},
                                       {161, 620}, {240, 600}, {255, 600}};
    for (auto [code, w] : symbol)
        EXPECT_EQ(s[code], w) << "Symbol " << code;
    const auto& z = fontmetrics::widths(Family::ZapfDingbats, 0);
    // Zero is an expected width here, not a missing entry: the table drops to 0 at 127, resumes at
    // 128, and is 0 again from 142 at the latest.
    const std::map<int, int> zapf = {{0, 600},   {31, 600},  {32, 278},  {33, 974}, {127, 0},
                                     {128, 390}, {141, 334}, {142, 0},   {160, 0},  {161, 732},
                                     {183, 788}, {184, 788}, {212, 894}, {240, 0},  {241, 874},
                                     {254, 918}, {255, 0}};
    for (auto [code, w] : zapf)
        EXPECT_EQ(z[code], w) << "ZapfDingbats " << code;
    // Compares addresses, not contents: every style must return a reference to the same table
    // object.
    EXPECT_EQ(&fontmetrics::widths(Family::Symbol, 3), &s);
    // The low bits of the code double as the style, so one pass touches all four styles, each at
    // every fourth code; code 65, for instance, is checked in style 1 only.
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(fontmetrics::widths(Family::CourierNew, code & 3)[code], 600);
}

TEST(BaseFontNames, SelectionRuleAndBaseFontNames)
{
    // A name must match whole once blanks and case are gone: "TimesRoman" begins like a Times name
    // but still falls to Arial, as the empty name does.
    const std::pair<const char*, Family> cases[] = {
        {"Times", Family::TimesNewRoman}, {"times new roman", Family::TimesNewRoman},
        {"Courier", Family::CourierNew},  {"Courier New", Family::CourierNew},
        {"helvetica", Family::Arial},     {"ARIAL", Family::Arial},
        {"Symbol", Family::Symbol},       {"Zapf Dingbats", Family::ZapfDingbats},
        {"Verdana", Family::Arial},       {"", Family::Arial},
        {"TimesRoman", Family::Arial},
    };
    for (auto [name, family] : cases)
        EXPECT_EQ(fontmetrics::familyFromName(name), family) << name;

    EXPECT_EQ(fontmetrics::baseFontName(fontmetrics::familyFromName("Helvetica"), 3),
              "Arial,BoldItalic");
    EXPECT_EQ(fontmetrics::baseFontName(Family::TimesNewRoman, 1), "TimesNewRoman,Bold");
    EXPECT_EQ(fontmetrics::baseFontName(Family::CourierNew, 2), "CourierNew,Italic");
    EXPECT_EQ(fontmetrics::baseFontName(Family::CourierNew, 0), "CourierNew");
    EXPECT_EQ(fontmetrics::baseFontName(Family::Symbol, 1), "Symbol");
    EXPECT_EQ(fontmetrics::baseFontName(Family::ZapfDingbats, 3), "ZapfDingbats");
}

// Widths add up in thousandths and are then scaled by the size: "A" in Arial gives 667 * 10 / 1000
// = 6.67, and the four-byte run gives 1946 * 12 / 1000 = 23.352.
TEST(BaseFontMeasure, WidthsAndLineHeightsAtTenPoints)
{
    EXPECT_DOUBLE_EQ(fontmetrics::textWidthPoints(Family::Arial, 0, "A", 10), 6.67);
    EXPECT_DOUBLE_EQ(fontmetrics::textWidthPoints(Family::TimesNewRoman, 2, "A", 10), 6.11);
    EXPECT_DOUBLE_EQ(fontmetrics::textWidthPoints(Family::CourierNew, 0, "A", 10), 6.0);
    // Bytes above 127 index by their unsigned code: "\x80" is the euro sign, "\xE0" a-grave.
    EXPECT_DOUBLE_EQ(fontmetrics::textWidthPoints(Family::Arial, 0, "\x80\xE0 a", 12),
                     (556 + 556 + 278 + 556) * 12 / 1000.0);
    EXPECT_DOUBLE_EQ(fontmetrics::textWidthPoints(Family::Arial, 0, "", 12), 0.0);
    // These values are not scaled by a size: 1221 means 12.21 points at ten points.
    EXPECT_EQ(fontmetrics::lineHeight(Family::TimesNewRoman), 1107);
    EXPECT_EQ(fontmetrics::lineHeight(Family::Arial), 1221);
    EXPECT_EQ(fontmetrics::lineHeight(Family::ZapfDingbats), 1221);
    EXPECT_EQ(fontmetrics::lineHeight(Family::CourierNew), 1133);
    EXPECT_EQ(fontmetrics::lineHeight(Family::Symbol), 1225);
    EXPECT_EQ(fontmetrics::descent(Family::TimesNewRoman), -216);
    EXPECT_EQ(fontmetrics::descent(Family::CourierNew), -300);
    EXPECT_EQ(fontmetrics::descent(Family::Symbol), -220);
    EXPECT_EQ(fontmetrics::descent(Family::Arial), -221);
}

// Outside check: the printable ASCII widths equal those of the metric-compatible URW base
// fonts' AFM files (their StandardEncoding agrees with ASCII except at 39 and 96).
std::map<int, int> afmWidths(const std::filesystem::path& path)
{
    // A file that cannot be opened yields an empty map, because the first getline fails; the
    // caller has to check for that.
    std::map<int, int> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        int code = 0, wx = 0;
        // A line such as "C 65 ; WX 667 ; N A ;" stores 667 under 65. Other header and metric
        // lines fail to convert both numbers, and glyphs without a code carry -1, so both are
        // skipped.
        if (std::sscanf(line.c_str(), "C %d ; WX %d", &code, &wx) == 2 && code >= 0)
            out[code] = wx;
    }
    return out;
}

TEST(BaseFontWidths, AsciiWidthsMatchTheUrwAfmFiles)
{
    const std::filesystem::path dir = "/usr/share/fonts/type1/urw-base35";
    // Only one of the six files is named here; if another is absent, its empty map fails the
    // assertion in the loop.
    AMB_NEED(ambtest::missingFile((dir / "NimbusSans-Regular.afm").string(), "fonts-urw-base35"));
    // Arial italic and bold italic are left out, as another test ties them to regular and bold
    // over this range.
    const std::pair<const char*, std::pair<Family, int>> fonts[] = {
        {"NimbusSans-Regular.afm", {Family::Arial, 0}},
        {"NimbusSans-Bold.afm", {Family::Arial, 1}},
        {"NimbusRoman-Regular.afm", {Family::TimesNewRoman, 0}},
        {"NimbusRoman-Bold.afm", {Family::TimesNewRoman, 1}},
        {"NimbusRoman-Italic.afm", {Family::TimesNewRoman, 2}},
        {"NimbusRoman-BoldItalic.afm", {Family::TimesNewRoman, 3}},
    };
    for (auto [file, fs] : fonts) {
        const auto afm = afmWidths(dir / file);
        // ASSERT ends the test here, before at() would throw on an empty map.
        ASSERT_FALSE(afm.empty()) << file;
        const auto& w = fontmetrics::widths(fs.first, fs.second);
        for (int code = 32; code < 127; ++code) {
            // StandardEncoding puts the curly quotes at these two codes, where Windows-1252 has
            // the straight apostrophe and the grave accent, so the widths belong to different
            // glyphs.
            if (code == 39 || code == 96)
                continue;
            EXPECT_EQ(w[code], afm.at(code)) << file << " code " << code;
        }
    }
}

} // namespace
