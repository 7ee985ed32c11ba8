/*
 * Checks the barcode code on three levels: check digits and symbol values, the geometry of the
 * finished layout, and whether a real reader gets the text back. The first two compare with fixed
 * numbers and need nothing outside the program. For the third, a layout is drawn into a grey
 * picture, written to a temporary file and handed to zbarimg, whose output must equal the expected
 * text. A wrong bar pattern can thus show up even where the widths and counts are right.
 */
#include "pdf/ambxpdf/writer/barcode.h"
#include "platform/testing/outside_tools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using pdf::BarcodeLayout;

TEST(Barcode, CheckDigitsOfKnownCodes) {
    // Weights alternate 1 and 3 from the left: 20 + 3 x 23 = 89, and 1 is missing to reach 90.
    EXPECT_EQ(pdf::ean13CheckDigit("400638133393"), 1);
    EXPECT_EQ(pdf::ean13CheckDigit("590123412345"), 7);
    EXPECT_EQ(pdf::ean13CheckDigit("5901234123450"), 7);   // a 13th character is ignored
    EXPECT_EQ(pdf::ean13CheckDigit("80012345"), pdf::ean13CheckDigit("800123450000"));   // missing digits count 0
    EXPECT_EQ(pdf::ean8CheckDigit("9638507"), 4);
    EXPECT_EQ(pdf::ean8CheckDigit("4006381"), 2);   // 3 x 8 + 14 = 38
    EXPECT_EQ(pdf::postnetCheckDigit("12345"), 5);
    // The hyphen is skipped: the digits add up to 45, and 5 more make 50.
    EXPECT_EQ(pdf::postnetCheckDigit("12345-6789"), 5);
    EXPECT_EQ(pdf::interleavedCheckDigit("1234567"), 0);
    EXPECT_EQ(pdf::interleavedCheckDigit("123456"), 5);   // 3 x 12 + 9 = 45
    char check = 0;
    EXPECT_EQ(pdf::code39Characters("CODE 39", &check), "CODE 39");
    EXPECT_EQ(check, 'R');   // (12+24+13+14+38+3+9) mod 43 = 27
    // Characters outside the basic set become pairs, a shift sign and a letter, such as "+A" for
    // "a".
    EXPECT_EQ(pdf::code39Characters("a!\x01*{"), "+A/A$A/J%P");
    EXPECT_EQ(pdf::code39Characters("A\xC3\xA9"), "A");   // characters above 127 are left out
}

TEST(Barcode, Code128CodeSetsAndCheckValue) {
    // 105 starts in the digit-pair set and 104 in the character set; 99 and 100 switch to pairs
    // and back. The last value is the start plus each value times its position, modulo 103: for
    // "1234", 105 + 12 + 2 x 34 = 185, which leaves 82. Three digits alone stay in the character
    // set. A code with a character that cannot be encoded gives an empty list, not a shortened
    // one.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"1234", {105, 12, 34, 82}},
        {"12345", {105, 12, 34, 100, 21, 54}},
        {"A1234", {104, 33, 99, 12, 34, (104 + 33 + 2 * 99 + 3 * 12 + 4 * 34) % 103}},
        {"AB", {104, 33, 34, (104 + 33 + 2 * 34) % 103}},
        {"123", {104, 17, 18, 19, (104 + 17 + 2 * 18 + 3 * 19) % 103}},
        {"X123456Y", {104, 56, 99, 12, 34, 56, 100, 57,
                      (104 + 56 + 2 * 99 + 3 * 12 + 4 * 34 + 5 * 56 + 6 * 100 + 7 * 57) % 103}},
        {"\t", {}},
        {"", {}},
        {"caff\xC3\xA8", {}},
    };
    for (const auto& [code, values] : cases) EXPECT_EQ(pdf::code128Values(code), values) << code;

    std::string modules = pdf::barcodeModules(pdf::kCode128, "1234");
    EXPECT_EQ(modules.substr(0, 11), "11010011100");             // Start C
    EXPECT_EQ(modules.substr(modules.size() - 13), "1100011101011");   // stop
    BarcodeLayout b = pdf::layoutBarcode(pdf::kCode128, "1234", 0, 0, false);
    EXPECT_NEAR(b.width / 0.72, 76, 1e-9);
    EXPECT_EQ(pdf::layoutBarcode(pdf::kCode128, "a\tb", 0, 0).width, 0);
    EXPECT_TRUE(pdf::layoutBarcode(pdf::kCode128, "a\tb", 0, 0).bars.empty());
}

TEST(Barcode, LayoutsOfTheSymbologies) {
    // EAN-13: 113 modules wide, guard bars reach into the text reserve, three texts.
    BarcodeLayout ean = pdf::layoutBarcode(pdf::kEan13, "590123412345", 10, 20);
    // m is the module width and t the text reserve, both in points.
    const double m = 0.936, t = 4.68;
    EXPECT_NEAR(ean.width, 113 * m, 1e-9);
    ASSERT_EQ(ean.texts.size(), 3u);
    EXPECT_EQ(ean.texts[0].text, "5");
    EXPECT_EQ(ean.texts[0].alignment, 1);
    EXPECT_NEAR(ean.texts[0].x, 10 + 3 * m, 1e-9);
    EXPECT_EQ(ean.texts[1].text, "901234");
    // Only twelve digits were passed in; the closing 7 is the computed check digit.
    EXPECT_EQ(ean.texts[2].text, "123457");
    EXPECT_NEAR(ean.texts[2].y, 20 + 64.8 + 1.6 * t, 1e-9);
    EXPECT_TRUE(ean.textsFirst);
    // Eleven modules stay blank on the left; the first digit is printed there.
    EXPECT_NEAR(ean.bars.front().x, 10 + 11 * m, 1e-9);
    EXPECT_NEAR(ean.bars.front().height, 64.8 + t, 1e-9);   // start guard
    BarcodeLayout same = pdf::layoutBarcode(pdf::kEan13, "5901234123450", 10, 20);
    EXPECT_EQ(same.texts[2].text, "123457");
    EXPECT_EQ(same.bars.size(), ean.bars.size());

    BarcodeLayout ean8 = pdf::layoutBarcode(pdf::kEan8, "9638507", 0, 0);
    EXPECT_NEAR(ean8.width, 85 * m, 1e-9);
    EXPECT_EQ(ean8.texts[1].text, "5074");

    // Code 39 of "A": *, A, two narrow spaces, *: 68 narrow elements with the quiet zones.
    BarcodeLayout c39 = pdf::layoutBarcode(pdf::kCode39, "A", 0, 0);
    EXPECT_NEAR(c39.width, 68 * 0.72, 1e-9);
    EXPECT_TRUE(c39.strokedBars);
    // Three characters of five bars each.
    EXPECT_EQ(c39.bars.size(), 15u);

    // POSTNET: 32 and 52 bars.
    EXPECT_EQ(pdf::layoutBarcode(pdf::kPostnet, "12345", 0, 0).bars.size(), 32u);
    BarcodeLayout zip = pdf::layoutBarcode(pdf::kPostnet, "12345-6789", 0, 0);
    // Ten digits with the check digit, five bars each, and a frame bar at either end; the shorter
    // code has six digits and so 32 bars.
    EXPECT_EQ(zip.bars.size(), 52u);
    EXPECT_NEAR(zip.bars[0].height, 9, 1e-9);
    EXPECT_NEAR(zip.bars[1].y + zip.bars[1].height, 9, 1e-9);   // half bars share the lower edge
    EXPECT_NEAR(zip.texts[0].y, 14.4 + t, 1e-9);

    // Zoom held to 0.8-2; a small Height leaves bars one module high; unknown types draw nothing.
    double unit = pdf::layoutBarcode(pdf::kCode128, "1234", 0, 0, false, 1).width;
    EXPECT_NEAR(pdf::layoutBarcode(pdf::kCode128, "1234", 0, 0, false, 5).width, 2 * unit, 1e-9);
    EXPECT_NEAR(pdf::layoutBarcode(pdf::kCode128, "1234", 0, 0, false, 0.5).width, 0.8 * unit, 1e-9);
    // The text reserve comes off the height: 3 - 4.68 is negative, so one module remains, while 30
    // leaves 25.32.
    EXPECT_NEAR(pdf::layoutBarcode(pdf::kCode128, "1234", 0, 0, true, 1, 3).bars[0].height, 0.72, 1e-9);
    EXPECT_NEAR(pdf::layoutBarcode(pdf::kCode128, "1234", 0, 0, true, 1, 30).bars[0].height, 30 - t, 1e-9);
    BarcodeLayout none = pdf::layoutBarcode(6, "123", 0, 0);
    EXPECT_EQ(none.width, 0);
    EXPECT_TRUE(none.bars.empty());
    // User units: centimetres divide every length by the scale factor.
    EXPECT_NEAR(pdf::layoutBarcode(pdf::kCode128, "1234", 0, 0, false, 1, 0, false, 28.346457).width,
                unit / 28.346457, 1e-9);
}

// Draws a layout into a grey picture (4 pixels a point), for a barcode reader.
std::string rasterise(const BarcodeLayout& b) {
    // The margin is 40 pixels, or 10 points, of white on each side. The layout must start at 0, 0:
    // the picture is sized from b.width, which does not include the X offset, and the pixel writes
    // are not bounds-checked. Texts are not drawn.
    const double scale = 4, margin = 40;
    double bottom = 0;
    for (const auto& bar : b.bars) bottom = std::max(bottom, bar.y + bar.height);
    const int w = static_cast<int>(std::ceil(b.width * scale + 2 * margin));
    const int h = static_cast<int>(std::ceil(bottom * scale + 2 * margin));
    std::string pixels(static_cast<std::size_t>(w) * h, '\xFF');
    for (const auto& bar : b.bars) {
        // Both edges are rounded from their own positions, not the width by itself, so rounding
        // errors do not add up from bar to bar. The right and lower edges are exclusive.
        int x0 = static_cast<int>(std::lround(bar.x * scale + margin));
        int x1 = static_cast<int>(std::lround((bar.x + bar.width) * scale + margin));
        int y0 = static_cast<int>(std::lround(bar.y * scale + margin));
        int y1 = static_cast<int>(std::lround((bar.y + bar.height) * scale + margin));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) pixels[static_cast<std::size_t>(y) * w + x] = '\0';
    }
    return "P5\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n" + pixels;
}

// Returns what the reader prints, without the final line ends. If it finds nothing or cannot be
// started, the result is empty and the comparison in the test fails.
std::string zbarRead(const std::string& pgm) {
    // The process number keeps test programs running at the same time from sharing a file.
    auto path = std::filesystem::temp_directory_path() / ("amb_bar_" + std::to_string(getpid()) + ".pgm");
    // The stream is a temporary, so the file is closed before the reader opens it.
    std::ofstream(path, std::ios::binary) << pgm;
    std::string command = "zbarimg --quiet --raw -Sdisable -Sean13.enable -Sean8.enable -Scode128.enable "
                          "-Scode39.enable -Si25.enable '" + path.string() + "' 2>/dev/null";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    std::filesystem::remove(path);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

TEST(Barcode, ReaderDecodesTheDrawnSymbols) {
    AMB_NEED_TOOLS("zbarimg");
    // Interleaved 2 of 5 encodes digits in pairs. Seven digits with a check digit make eight;
    // without one, a leading 0 fills the first pair, and the reader returns that 0 too.
    struct Case {
        int type;
        const char* code;
        bool addCheck;
        const char* read;
    } cases[] = {
        {pdf::kEan13, "400638133393", false, "4006381333931"},
        {pdf::kEan13, "590123412345", false, "5901234123457"},
        {pdf::kEan8, "9638507", false, "96385074"},
        {pdf::kCode128, "1234", false, "1234"},
        {pdf::kCode128, "12345", false, "12345"},
        {pdf::kCode128, "A1234", false, "A1234"},
        {pdf::kCode128, "Fattura n. 2024/0015 ~ok", false, "Fattura n. 2024/0015 ~ok"},
        {pdf::kCode128, "X123456Y", false, "X123456Y"},
        {pdf::kCode39, "CODE-39 $/+%", false, "CODE-39 $/+%"},
        {pdf::kCode39, "AB12", true, "AB12O"},   // the reader passes the check character on
        {pdf::kInterleaved2of5, "1234567", true, "12345670"},
        {pdf::kInterleaved2of5, "1234567", false, "01234567"},
        {pdf::kInterleaved2of5, "987654", false, "987654"},
    };
    for (const auto& c : cases) {
        // Zoom 2 gives the reader wider bars, about 5.8 pixels a module for Code 128 (1.44 points
        // x 4).
        BarcodeLayout b = pdf::layoutBarcode(c.type, c.code, 0, 0, false, 2, 60, c.addCheck);
        EXPECT_EQ(zbarRead(rasterise(b)), c.read) << c.code;
    }
}

}  // namespace
