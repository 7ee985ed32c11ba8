/*
 * Feeds small EPS texts and metafiles, built in memory, to readEps and readWmf and compares the
 * returned content lines and errors with expected ones. The EPS cases join a header, a body and a
 * tail into one string; the metafile cases chain records onto a builder that packs them as 16-bit
 * words. Lines are compared as text, so number format, order and the enclosing q and Q count as
 * much as the values. The last test also feeds randomly damaged bytes to both readers.
 */
#include "pdf/ambxpdf/writer/vector_eps.h"
#include "pdf/ambxpdf/writer/vector_wmf.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Lines = std::vector<std::string>;

std::string eps(const Lines& lines, const char* end = "\r\n") {
    std::string s;
    for (const auto& l : lines) s += l + end;
    return s;
}

// The box is 144 wide and 72 high. With no size given and scale factor 1 the drawing is 144 x 20 /
// 72 = 40 wide, so the scale comes out as 40 / 144 = 0.278. The definition before %%EndSetup lies
// outside the drawing range, which starts after that marker.
const Lines kHeader = {"%!PS-Adobe-3.0 EPSF-3.0", "%%BoundingBox: 10 20 154 92", "%%EndProlog",
                       "/x { moveto } def", "%%EndSetup"};

// The default tail ends the range at %%PageTrailer; an empty tail leaves the file with no end
// marker at all.
Lines withBody(const Lines& body, const Lines& tail = {"%%PageTrailer", "%%EOF"}) {
    Lines all = kHeader;
    all.insert(all.end(), body.begin(), body.end());
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
}

TEST(EpsReader, PlacementAndOperators) {
    // Lines that must vanish are mixed with those that must stay. The second of two fills in a row
    // is dropped ("F" after "f", "b" after "B"), and so is "5 5 m ", whose last character is a
    // blank instead of the operator. "S" comes out because "0.3 g" before it ends the painted
    // state.
    const Lines body = {"0 0 0 1 k", "1 0 0 Xa", "0.5 XR", "100 200 L", "10 10 m", "20 20 l", "f", "F",
                        "30 30 m", "B", "b", "% 1 2 m", "/p 1 2 m", "(text) 1 2 m", "5 5 m ",
                        "1 2 3 4 re", "0.3 g", "S", "gsave", "", "   "};
    pdf::VectorDrawing d = pdf::readEps(eps(withBody(body)), {1, 1, 0, 0, 1});
    const Lines expected = {"q", "0.278 0 0 0.278 1 1 cm", "1 0 0 -1 -10 92 cm",
                            "0 0 0 1 k", "1 0 0 rg", "0.5 G", "100 200 l", "10 10 m", "20 20 l", "f*",
                            "30 30 m", "B*", "0.3 g", "S", "Q"};
    EXPECT_EQ(d.lines, expected);
    EXPECT_TRUE(d.error.empty());

    // Width 100, height derived: 50; both scales 100/144. Centimetres scale the position.
    d = pdf::readEps(eps(withBody({"1 1 m"})), {0, 0, 100, 0, 1});
    EXPECT_EQ(d.lines[1], "0.694 0 0 0.694 0 0 cm");
    // Only the height is given: the width is 144 x 5 / 72 = 10 user units, the scale 10 x
    // 28.346457 / 144 = 1.969, and x = 2 lands at 2 x 28.346457 = 56.693 points.
    d = pdf::readEps(eps(withBody({"1 1 m"})), {2, 3, 0, 5, 28.346457});
    EXPECT_EQ(d.lines[1], "1.969 0 0 1.969 56.693 85.039 cm");
}

TEST(EpsReader, DrawingRangeAndLineEnds) {
    // The derived size makes the scale 20 / 72 = 0.278 whatever the box. Where a box starts at x =
    // 0 the matrix holds minus zero, and the expected "0" requires it to be written without a
    // sign.
    struct Case {
        const char* label;
        std::string file;
        Lines expected;
    } cases[] = {
        {"showpage ends the range without a trailer",
         eps(withBody({"1 1 m", "2 2 l"}, {"showpage", "3 3 l"})),
         {"q", "0.278 0 0 0.278 0 0 cm", "1 0 0 -1 -10 92 cm", "1 1 m", "2 2 l", "Q"}},
        {"neither trailer nor showpage: nothing drawn", eps(withBody({"1 1 m"}, {})),
         {"q", "0.278 0 0 0.278 0 0 cm", "1 0 0 -1 -10 92 cm", "Q"}},
        {"no box: operators in the file's own coordinates",
         eps({"%!PS", "%%EndSetup", "1 1 m", "2 2 l", "S", "%%PageTrailer"}), {"1 1 m", "2 2 l", "S"}},
        {"line feeds alone end lines too", eps(withBody({"1 1 m"}), "\n"),
         {"q", "0.278 0 0 0.278 0 0 cm", "1 0 0 -1 -10 92 cm", "1 1 m", "Q"}},
        {"deferred box given in the trailer",
         eps({"%!PS", "%%BoundingBox: (atend)", "%%EndSetup", "1 1 m", "%%PageTrailer",
              "%%BoundingBox: 0 0 72 36"}),
         {"q", "0.278 0 0 0.278 0 0 cm", "1 0 0 -1 0 36 cm", "1 1 m", "Q"}},
        {"range after the box line when there is no prolog or setup end",
         eps({"%!PS", "9 9 m", "%%BoundingBox: 0 0 72 72", "1 1 m", "showpage"}),
         {"q", "0.278 0 0 0.278 0 0 cm", "1 0 0 -1 0 72 cm", "1 1 m", "Q"}},
    };
    for (const auto& c : cases) {
        pdf::VectorDrawing d = pdf::readEps(c.file, {0, 0, 0, 0, 1});
        EXPECT_EQ(d.lines, c.expected) << c.label;
    }
}

TEST(EpsReader, BadBoxesAreRecordedAndLeaveBalancedLines) {
    const std::pair<const char*, const char*> cases[] = {
        {"%%BoundingBox: 0 0 0 50", "Division by zero"},
        {"%%BoundingBox: 1 2 3", "Invalid file format"},
        {"%%BoundingBox: (atend)", "Invalid file format"},
    };
    for (const auto& [box, error] : cases) {
        pdf::VectorDrawing d = pdf::readEps(eps({"%!PS", box, "%%EndSetup", "1 1 m", "showpage"}), {0, 0, 0, 0, 1});
        EXPECT_EQ(d.lines, Lines{"1 1 m"}) << box;   // no placement, so no q and no Q
        EXPECT_EQ(d.error.rfind(error, 0), 0u) << box << ": " << d.error;
    }
}

// Metafile records assembled word by word.
class Wmf {
public:
    // The placeable header is 11 words, its key stored low word first, and the standard header is
    // 9. The size and count fields stay 0, so these tests need a reader that does not depend on
    // them.
    explicit Wmf(bool placeable) {
        if (placeable) {
            words({0xCDD7, 0x9AC6});
            words(std::vector<unsigned>(9, 0));
        }
        words({1, 9, 0x300, 0, 0, 0, 0, 0, 0});   // standard header
    }
    // The size field counts 16-bit words, its own two and the function word included: two
    // parameters give 3 + 2 = 5. Parameters are stored as given, which for window origin and
    // extent means y before x.
    Wmf& rec(unsigned function, const std::vector<unsigned>& params) {
        std::uint32_t size = 3 + static_cast<std::uint32_t>(params.size());
        words({size & 0xFFFF, size >> 16, function});
        words(params);
        return *this;
    }
    std::string bytes() const { return data_; }

private:
    void words(const std::vector<unsigned>& ws) {
        for (unsigned w : ws) {
            data_.push_back(static_cast<char>(w & 255));
            data_.push_back(static_cast<char>((w >> 8) & 255));
        }
    }
    std::string data_;
};

unsigned s16(int v) { return static_cast<unsigned>(v) & 0xFFFF; }

TEST(WmfReader, PlacementPensBrushesAndPaths) {
    Wmf w(true);
    w.rec(0x020B, {50, 100})           // window origin (100, 50)
        .rec(0x020C, {500, 1000})      // window extent 1000 x 500
        .rec(0x02FC, {1, 0x0000, 0, 0})            // hollow brush, index 0
        .rec(0x02FA, {0, 0, 0, 0x00FF, 0})         // solid red pen of width 0, index 1
        .rec(0x012D, {0})
        .rec(0x012D, {1})
        .rec(0x020C, {1, 1})           // ignored: the placement is written
        .rec(0x0324, {3, 10, 10, 20, 10, 15, 20})
        .rec(0x0325, {2, s16(-5), 0, 5, 0})
        .rec(0x0000, {})
        .rec(0x0324, {3, 1, 1, 2, 2, 3, 3});       // after the end record: not read
    pdf::VectorDrawing d = pdf::readWmf(w.bytes(), {0, 0, 100, 0, 1});
    // A width of 100 against an extent of 1000 gives the scale 0.1, and the second matrix takes
    // off the origin (100, 50). Both shapes run from their last point back to the first; the
    // triangle is only stroked ("s") because the selected brush is hollow.
    const Lines expected = {"q", "0.1 0 0 0.1 0 0 cm", "1 0 0 1 -100 -50 cm", "0 0 0 rg", "[ ] 0 d",
                            "1 0 0 RG", "0 w", "15 20 m", "20 10 l", "10 10 l", "s", "5 0 m", "-5 0 l", "S",
                            "Q"};
    EXPECT_EQ(d.lines, expected);
    EXPECT_TRUE(d.error.empty()) << d.error;

    // Width and height derived: 20/72 of the extent in points.
    Wmf sized(false);
    sized.rec(0x020B, {50, 100}).rec(0x020C, {500, 1000}).rec(0x0325, {2, 0, 0, 1, 1});
    d = pdf::readWmf(sized.bytes(), {0, 0, 0, 0, 1});
    EXPECT_EQ(d.lines[1], "0.278 0 0 0.278 0 0 cm");
}

TEST(WmfReader, FillsSlotsAndDashes) {
    // Null pen, black solid brush, alternate filling: "f*".
    Wmf fill(false);
    fill.rec(0x0106, {1})
        .rec(0x02FA, {5, 0, 0, 0, 0})
        .rec(0x02FC, {0, 0, 0, 0})
        .rec(0x012D, {0})
        .rec(0x012D, {1})
        .rec(0x0324, {3, 10, 10, 20, 10, 15, 20});
    EXPECT_EQ(pdf::readWmf(fill.bytes(), {}).lines,
              (Lines{"q", "0 0 0 rg", "15 20 m", "20 10 l", "10 10 l", "f*", "Q"}));

    // A deleted brush's slot goes to the next object; a font keeps the indexes in step.
    Wmf slots(false);
    slots.rec(0x02FC, {0, 0xFF00, 0, 0})        // brush, index 0
        .rec(0x01F0, {0})                       // deleted
        .rec(0x02FA, {1, 40, 0, 0x00FF, 0})     // dashed red pen, 40 twentieths: index 0
        .rec(0x02FB, {0, 0, 0})                 // font, index 1
        .rec(0x02FA, {0x0203, 0, 0, 0, 0x00FF}) // blue pen with end-cap bits, index 2
        .rec(0x012D, {0})
        .rec(0x012D, {2})
        .rec(0x012D, {1})                       // the font: nothing
        .rec(0x012D, {7});                      // never created: recorded
    // Style 0x0203 has to be read as 3, without the end-cap bits, and the second colour word
    // carries blue. Selecting index 7 is the one error counted.
    pdf::VectorDrawing d = pdf::readWmf(slots.bytes(), {0, 0, 0, 0, 2});
    // Scale factor 2: 40 x 72 / (20 x 2) = 72.
    EXPECT_EQ(d.lines, (Lines{"q", "[3 1] 0 d", "1 0 0 RG", "72 w", "[2 1 0.5 1] 0 d", "0 0 1 RG", "0 w", "Q"}));
    EXPECT_EQ(d.errorCount, 1);

    // Several polygons painted once, each from its last point.
    Wmf poly(false);
    // Two polygons of 2 and 3 points: the counts come first, then the points in one run. With no
    // pen or brush selected the path is both filled and stroked, and with no filling record the
    // operator is "b", not "b*".
    poly.rec(0x0538, {2, 2, 3, 1, 1, 2, 2, 5, 5, 6, 6, 7, 7});
    EXPECT_EQ(pdf::readWmf(poly.bytes(), {}).lines,
              (Lines{"q", "2 2 m", "1 1 l", "7 7 m", "6 6 l", "5 5 l", "b", "Q"}));
}

TEST(WmfReader, DamagedFilesAreRecordedNeverCrash) {
    EXPECT_FALSE(pdf::readWmf("", {}).error.empty());
    EXPECT_TRUE(pdf::readWmf("", {}).lines.empty());
    Wmf w(true);
    w.rec(0x020B, {0, 0}).rec(0x020C, {0, 100}).rec(0x0324, {9, 1, 1});   // zero extent, short polygon
    pdf::VectorDrawing d = pdf::readWmf(w.bytes(), {});
    EXPECT_EQ(d.errorCount, 2);
    EXPECT_EQ(d.lines, (Lines{"q", "Q"}));

    // The fixed seed repeats the same damage on each run, so a failing round can be reproduced.
    std::mt19937 random(99);
    Wmf sample(true);
    sample.rec(0x020B, {0, 0}).rec(0x020C, {100, 100}).rec(0x02FA, {0, 1, 0, 5, 0}).rec(0x012D, {0})
        .rec(0x0538, {2, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4}).rec(0x0325, {2, 0, 0, 9, 9});
    const std::string whole = sample.bytes();
    for (int round = 0; round < 3000; ++round) {
        // Cuts the 128-byte sample to between 0 and 128 bytes, then overwrites up to three random
        // ones. An empty string skips that loop, where the remainder would divide by zero.
        std::string damaged = whole.substr(0, random() % (whole.size() + 1));
        for (int i = 0; i < 3 && !damaged.empty(); ++i)
            damaged[random() % damaged.size()] = static_cast<char>(random() & 255);
        pdf::VectorDrawing r = pdf::readWmf(damaged, {1, 2, 3, 4, 1});
        if (!r.lines.empty()) {
            EXPECT_EQ(r.lines.front(), "q");
            EXPECT_EQ(r.lines.back(), "Q");
        }
        std::string text = damaged;
        pdf::VectorDrawing e = pdf::readEps(text, {0, 0, 0, 0, 1});
        (void)e;   // any bytes as text: must not crash
    }
}

}  // namespace
