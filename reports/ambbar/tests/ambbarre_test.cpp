// The EAN symbols: the module patterns of the number sets and guards, the bars drawn as areas
// of exact module widths with the digit zones and digits, the replacement routine and the
// symbol's scale by its field's font size.
#include "reports/ambbar/ambbarre.h"

#include "platform/testing/headless_host.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

using ambbar::codificabarre;
using ambbar::sostituisci;

// The modules of a pattern as "1" and "0".
std::string moduli(const std::string& pattern)
{
    std::string m = pattern;
    for (char& c : m)
        c = c == 'A' ? '0' : c;
    return m;
}

TEST(Codificabarre, ThePatternsOfTheNumberSetsAndGuards)
{
    struct Case
    {
        const char* kind;
        const char* text;
        const char* pattern;
    };
    const Case cases[] = {
        {"EAN13", "0000000000000",
         "1A1AAA11A1AAA11A1AAA11A1AAA11A1AAA11A1AAA11A1A1A1A111AA1A111AA1A111AA1A111AA1A111AA1A111A"
         "A1A1A1"},
        {"EAN8", "96385074", "1A1AAA1A11A1A1111A1111A1A11A111A1A1A1AA111A111AA1A1AAA1AA1A111AA1A1"},
        // Ten digits: the first eight.
        {"EAN8", "9638507412",
         "1A1AAA1A11A1A1111A1111A1A11A111A1A1A1AA111A111AA1A1AAA1AA1A111AA1A1"},
        // A wrong last digit is encoded as it is: 5 in set C in place of 4.
        {"EAN8", "96385075", "1A1AAA1A11A1A1111A1111A1A11A111A1A1A1AA111A111AA1A1AAA1AA1AA111A1A1"},
        {"EAN", "96385074", ""},
        {"ean13", "0000000000000", ""},
        {"", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codificabarre(c.kind, c.text), c.pattern) << c.kind << " " << c.text;
}

// The first digit chooses the sets of the six left digits: 5 gives A, B, B, A, A, B. With all
// the left digits 1 each set shows: A 0011001, B 0110011.
TEST(Codificabarre, TheFirstDigitChoosesTheSetsOfTheLeftHalf)
{
    const std::string a = "0011001", b = "0110011";
    struct Case
    {
        char first;
        std::vector<std::string> sets;
    };
    const Case cases[] = {{'5', {a, b, b, a, a, b}},
                          {'0', {a, a, a, a, a, a}},
                          {'1', {a, a, b, a, b, b}},
                          {'9', {a, b, b, a, b, a}}};
    for (const Case& c : cases) {
        const std::string text = std::string(1, c.first) + "111111000000";
        const std::string m = moduli(codificabarre("EAN13", text));
        ASSERT_EQ(m.size(), 95u);
        EXPECT_EQ(m.substr(0, 3), "101");
        for (size_t k = 0; k < 6; ++k)
            EXPECT_EQ(m.substr(3 + 7 * k, 7), c.sets[k]) << c.first << " digit " << k + 2;
        EXPECT_EQ(m.substr(45, 5), "01010");
        EXPECT_EQ(m.substr(50, 7), "1110010") << "0 in set C";
        EXPECT_EQ(m.substr(92), "101");
    }
}

// Texts that are not all digits still give a pattern: a position without a digit adds
// nothing, a first character that is no digit takes the sets of 0.
TEST(Codificabarre, PositionsWithoutADigitAddNothing)
{
    const std::string start = "101", centre = "01010", end = "101";
    EXPECT_EQ(moduli(codificabarre("EAN8", "")), start + centre + end);
    EXPECT_EQ(moduli(codificabarre("EAN8", "1")), start + "0011001" + centre + end);
    EXPECT_EQ(moduli(codificabarre("EAN13", "X111111000000")),
              moduli(codificabarre("EAN13", "0111111000000")));
    EXPECT_EQ(moduli(codificabarre("EAN13", "01 1111000000")).size(), 95u - 7);
}

TEST(Sostituisci, FirstOrEveryOccurrenceExactlyOrRegardlessOfCase)
{
    struct Case
    {
        const char* text;
        const char* cerca;
        const char* sostituto;
        int options;
        const char* after;
    };
    const Case cases[] = {
        {"1010", "0", "A", 1, "1A1A"},     {"1010", "0", "A", 0, "1A10"},
        {"abcABC", "b", "x", 1, "axcAxC"}, {"abcABC", "b", "x", 3, "axcABC"},
        {"aa", "a", "aa", 1, "aaaa"},      {"abc", "", "x", 1, "abc"},
        {"abc", "z", "x", 1, "abc"},       {"ABC", "c", "", 0, "AB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sostituisci(c.text, c.cerca, c.sostituto, c.options), c.after)
            << c.text << " " << c.cerca << " " << c.options;
}

struct Drawn
{
    std::vector<forms::BoxOp> boxes;
    std::vector<forms::TextOp> texts;
    size_t lines = 0;
};

class Disegnabarre : public ::testing::Test
{
protected:
    // Draws in twips from (x0, y0), the printer's font Arial 10.
    Drawn draw(const std::string& pattern, const std::string& text, const std::string& kind,
               double h, double m, int options)
    {
        forms::Printer printer(host);
        forms::Font f;
        f.name = "Arial";
        f.size = 10;
        printer.setFont(f);
        printer.setCurrentX(x0);
        printer.setCurrentY(y0);
        ambbar::disegnabarre(printer, pattern, text, kind, h, m, options);
        printer.print(" ");
        printer.endDoc();
        Drawn d;
        for (const forms::PrintOp& op : host.printJobs().back().pages[0].ops) {
            if (const auto* b = std::get_if<forms::BoxOp>(&op))
                d.boxes.push_back(*b);
            else if (const auto* t = std::get_if<forms::TextOp>(&op); t && t->text != " ")
                d.texts.push_back(*t);
            else if (std::holds_alternative<forms::LineOp>(op))
                ++d.lines;
        }
        return d;
    }
    static constexpr double x0 = 1000, y0 = 2000;
    ambtest::HeadlessHost host;
};

// Each run of bars is one area exactly as wide as its modules, with no outline; spaces draw
// nothing; a character outside the alphabet ends the bars.
TEST_F(Disegnabarre, BarsAreAreasOfTheirExactModuleWidths)
{
    struct Case
    {
        const char* pattern;
        std::vector<std::pair<double, double>> bars; // from, to in modules
    };
    const Case cases[] = {
        {"1A2B", {{0, 1}, {2, 4}}},
        {"5E11A3", {{0, 4.5}, {9, 11}, {12, 15}}},
        {"1A1X1A1", {{0, 1}, {2, 3}}},
        {"AB", {}},
        {"X1", {}},
    };
    for (const Case& c : cases) {
        const Drawn d = draw(c.pattern, "", "", 500, 10, 1);
        ASSERT_EQ(d.boxes.size(), c.bars.size()) << c.pattern;
        for (size_t k = 0; k < c.bars.size(); ++k) {
            const forms::BoxOp& b = d.boxes[k];
            EXPECT_DOUBLE_EQ(b.x1, x0 + c.bars[k].first * 10) << c.pattern << " " << k;
            EXPECT_DOUBLE_EQ(b.x2, x0 + c.bars[k].second * 10) << c.pattern << " " << k;
            EXPECT_DOUBLE_EQ(b.y1, y0);
            EXPECT_DOUBLE_EQ(b.y2, y0 + 500);
            EXPECT_TRUE(b.filled);
            EXPECT_EQ(b.fillColor, forms::colorBlack);
            EXPECT_EQ(b.width, 0) << "an outline would widen the bar";
        }
        EXPECT_EQ(d.lines, 0u);
        EXPECT_TRUE(d.texts.empty()) << "no zones nor digits for another kind";
    }
}

// The white zones over the data bars' feet and the digits in them: EAN-13's first digit left
// of the start guard, one module from it.
TEST_F(Disegnabarre, TheDigitZonesAndTheDigitsOfEachKind)
{
    const double m = 20, h = 1000;
    struct Case
    {
        const char* kind;
        const char* text;
        double left1, left2, right1, right2;
        std::vector<double> digits; // left edges in modules, the first EAN-13 one apart
    };
    const Case cases[] = {
        {"EAN8", "96385074", 3, 31, 36, 64, {4, 11, 18, 25, 37, 44, 51, 58}},
        {"EAN13", "4006381333931", 3, 45, 50, 92, {4, 11, 18, 25, 32, 39, 51, 58, 65, 72, 79, 86}},
    };
    for (const Case& c : cases) {
        const Drawn d = draw(codificabarre(c.kind, c.text), c.text, c.kind, h, m, 1);
        ASSERT_GE(d.boxes.size(), 2u);
        const forms::BoxOp& l = d.boxes[d.boxes.size() - 2];
        const forms::BoxOp& r = d.boxes.back();
        // Arial 10: a line 12.21 points, 244.2 twips.
        const double t = 244.2;
        for (const forms::BoxOp* z : {&l, &r}) {
            EXPECT_EQ(z->fillColor, forms::rgb(255, 255, 255));
            EXPECT_EQ(z->width, 0);
            EXPECT_NEAR(z->y1, y0 + h - t / 2, 1e-9);
            EXPECT_NEAR(z->y2, y0 + h + t / 2, 1e-9);
        }
        EXPECT_DOUBLE_EQ(l.x1, x0 + c.left1 * m);
        EXPECT_DOUBLE_EQ(l.x2, x0 + c.left2 * m);
        EXPECT_DOUBLE_EQ(r.x1, x0 + c.right1 * m);
        EXPECT_DOUBLE_EQ(r.x2, x0 + c.right2 * m);
        const std::string text = c.text;
        const bool tredici = text.size() == 13;
        ASSERT_EQ(d.texts.size(), text.size()) << c.kind;
        for (size_t k = 0; k < text.size(); ++k) {
            EXPECT_EQ(d.texts[k].text, text.substr(k, 1));
            EXPECT_NEAR(d.texts[k].y, y0 + h - t / 2, 1e-9);
            if (tredici && k == 0)
                // "4" in Arial 10: 5.56 points, 111.2 twips.
                EXPECT_NEAR(d.texts[0].x, x0 - 111.2 - m, 1e-9);
            else
                EXPECT_NEAR(d.texts[k].x, x0 + c.digits[tredici ? k - 1 : k] * m, 1e-9)
                    << c.kind << " " << k;
        }
    }
    // Without option 1: bars only.
    const Drawn bare = draw(codificabarre("EAN8", "96385074"), "96385074", "EAN8", h, m, 0);
    EXPECT_TRUE(bare.texts.empty());
    for (const forms::BoxOp& b : bare.boxes)
        EXPECT_EQ(b.fillColor, forms::colorBlack);
}

// The symbol's module and height follow its field's font size: size 12 is the base, 0.39 and
// 12 mm; 22 doubles them; 9 and 8 shrink them.
TEST(SimboloEtichetta, ModuleAndHeightScaleWithTheFontSize)
{
    struct Case
    {
        double size, modulo, altezza;
    };
    const Case cases[] = {{12, 0.39, 12}, {22, 0.78, 24}, {9, 0.273, 8.4}, {8, 0.234, 7.2}};
    for (const Case& c : cases) {
        ambtest::HeadlessHost host;
        forms::Printer printer(host);
        printer.setScaleMode(forms::ScaleMode::Millimeters);
        forms::Font f;
        f.name = "Arial";
        f.size = c.size;
        printer.setFont(f);
        printer.setCurrentX(10);
        printer.setCurrentY(20);
        ASSERT_TRUE(ambbar::simbolo(printer, "96385074"));
        printer.endDoc();
        const auto& ops = host.printJobs().back().pages[0].ops;
        // The start guard's first bar: one module wide, the whole height.
        const auto& b = std::get<forms::BoxOp>(ops[0]);
        constexpr double twipsPerMm = 1440 / 25.4;
        EXPECT_NEAR(b.x1, 10 * twipsPerMm, 1e-9) << c.size;
        EXPECT_NEAR(b.x2 - b.x1, c.modulo * twipsPerMm, 1e-9) << c.size;
        EXPECT_NEAR(b.y2 - b.y1, c.altezza * twipsPerMm, 1e-9) << c.size;
    }
}

// Only a whole EAN-13 or EAN-8 code with its right check digit is drawn; an empty barcode
// draws nothing and is no fault.
TEST(SimboloEtichetta, OnlyAWholeCodeWithItsRightCheckDigitIsDrawn)
{
    struct Case
    {
        const char* barcode;
        bool valid;
        size_t texts; // digits printed
    };
    const Case cases[] = {
        {"4006381333931", true, 13},
        {"4006381333932", false, 0},
        {" 96385074    ", true, 8},
        {"96385075", false, 0},
        {"400638133393", false, 0},
        {"9638507412", false, 0},
        {"", true, 0},
        {"   ", true, 0},
        {"4006381\x01"
         "333931",
         true, 13},
    };
    for (const Case& c : cases) {
        ambtest::HeadlessHost host;
        forms::Printer printer(host);
        printer.setScaleMode(forms::ScaleMode::Millimeters);
        printer.setFontSize(12);
        EXPECT_EQ(ambbar::simbolo(printer, c.barcode), c.valid) << "'" << c.barcode << "'";
        size_t texts = 0, boxes = 0;
        for (const forms::PrintPage& p : printer.pages())
            for (const forms::PrintOp& op : p.ops) {
                texts += std::holds_alternative<forms::TextOp>(op) ? 1 : 0;
                boxes += std::holds_alternative<forms::BoxOp>(op) ? 1 : 0;
            }
        EXPECT_EQ(texts, c.texts) << "'" << c.barcode << "'";
        EXPECT_EQ(boxes > 0, c.texts > 0) << "'" << c.barcode << "'";
        printer.killDoc();
    }
}

} // namespace
