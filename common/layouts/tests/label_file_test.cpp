#include "common/layouts/label_file.h"

#include "platform/testing/fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace amb::layouts {
namespace {

class LabelFileTest : public ambtest::InstallationTest
{
protected:
    std::string file(int kind) const { return programFile(labelFileName(kind)); }
    // Line n of the file (from 1) as the layout holds it.
    static const std::string& lineOf(const LabelLayout& l, int n)
    {
        return l.at((n - 1) / 7 + 1, (n - 1) % 7 + 1);
    }
};

TEST_F(LabelFileTest, EachKindHasItsFieldsAndDefaults)
{
    struct Placed
    {
        int field;
        const char* x;
        const char* y;
        const char* size;
    };
    struct Case
    {
        int kind;
        const char* file;
        int fields;
        const char* lastField;
        const char* fixedText;
        std::vector<Placed> placed;
    };
    const Case cases[] = {
        {1, "ambrelo.etc", 23, "Campo libero numero 5", "",
         {{1, "5", "10", "9"}, {2, "5", "15", "9"}, {3, "5", "20", "9"}, {4, "5", "25", "9"},
          {5, "15", "25", "9"}}},
        {2, "ambrelo.etf", 18, "Campo libero numero 5", "",
         {{1, "5", "10", "9"}, {2, "5", "15", "9"}, {3, "5", "20", "9"}, {4, "5", "25", "9"},
          {5, "15", "25", "9"}}},
        {3, "ambrelo.eta", 17, "Campo libero numero 5", "Euro",
         {{1, "5", "10", "9"}, {2, "5", "15", "9"}, {6, "15", "20", "9"}, {13, "5", "20", "9"}}},
        {4, "ambrelo.etb", 18, "Campo libero numero 5", "Euro",
         {{1, "5", "5", "9"}, {2, "5", "9", "9"}, {4, "5", "24", "8"}, {7, "15", "13", "9"},
          {14, "5", "13", "9"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(labelFileName(c.kind), c.file);
        const LabelRead r = readLabelFile(file(c.kind), c.kind);
        EXPECT_FALSE(r.complete);
        const LabelLayout& l = r.layout;
        EXPECT_EQ(l.at(0, 0), std::to_string(c.fields));
        EXPECT_EQ(l.at(c.fields, 0), c.lastField);
        EXPECT_EQ(l.at(c.fields + 1, 0), "");
        EXPECT_EQ(l.at(labelTextsRecord, 1), c.fixedText) << c.kind;
        int placedCount = 0;
        for (int f = 1; f <= 25; ++f)
            placedCount += labelFieldPrinted(l, f) ? 1 : 0;
        EXPECT_EQ(placedCount, static_cast<int>(c.placed.size())) << c.kind;
        for (const Placed& p : c.placed) {
            EXPECT_EQ(l.at(p.field, labelval::x), p.x) << c.kind << "/" << p.field;
            EXPECT_EQ(l.at(p.field, labelval::y), p.y) << c.kind << "/" << p.field;
            EXPECT_EQ(l.at(p.field, labelval::size), p.size) << c.kind << "/" << p.field;
            EXPECT_EQ(l.at(p.field, labelval::font), "Arial");
            EXPECT_EQ(l.at(p.field, labelval::colour), "&h000000");
        }
        EXPECT_EQ(l.at(labelSheetRecord, 1), "210");
        EXPECT_EQ(l.at(labelSheetRecord, 2), "297");
        EXPECT_EQ(l.at(labelSheetRecord, 3), "0");
        EXPECT_EQ(l.at(labelGridRecord, 1), "3");
        EXPECT_EQ(l.at(labelGridRecord, 2), "8");
    }
    EXPECT_EQ(labelFieldName(3, 6), "Prezzo vendita 1 (imponibile)");
    EXPECT_EQ(labelFieldName(4, 4), "Codice a barre (barre)");
    EXPECT_EQ(labelFileName(5), "");
}

TEST_F(LabelFileTest, TheFileHas210LinesAndReadsBackWhole)
{
    LabelLayout l = readLabelFile(file(1), 1).layout;
    l.at(1, labelval::colour) = " 255";
    l.at(26, 3) = "riserva";
    l.at(labelTextsRecord, 2) = "Spett.le, \"ditta\"";
    vb::Err err;
    ASSERT_TRUE(writeLabelFile(err, file(1), l));
    const std::vector<std::string> lines = readText(file(1));
    ASSERT_EQ(lines.size(), 210u);
    EXPECT_EQ(lines[0], "5");
    EXPECT_EQ(lines[1], "10");
    EXPECT_EQ(lines[2], "Arial");
    EXPECT_EQ(lines[6], " 255");
    EXPECT_EQ(lines[13], "&h000000");
    EXPECT_EQ(lines[35], ""); // field 6 has no offsets
    EXPECT_EQ(lines[177], "riserva");
    EXPECT_EQ(lines[190], "Spett.le, \"ditta\"");
    EXPECT_EQ(lines[196], "3");
    EXPECT_EQ(lines[203], "210");
    EXPECT_EQ(readBytes(file(1)).substr(0, 5), "5\r\n10");
    const LabelRead back = readLabelFile(file(1), 1);
    EXPECT_TRUE(back.complete);
    EXPECT_EQ(back.layout, l);

    // 209 lines: the defaults replace what they cover, the rest keeps what was read.
    std::vector<std::string> shortFile = lines;
    shortFile.pop_back();
    shortFile[0] = "77";
    writeText(file(1), shortFile);
    const LabelRead r = readLabelFile(file(1), 1);
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.layout.at(1, labelval::x), "5");
    EXPECT_EQ(r.layout.at(26, 3), "riserva");
    EXPECT_EQ(r.layout.at(labelTextsRecord, 2), "Spett.le, \"ditta\"");
}

// A missing file is no fault; one that is there and cannot be read is, and still gives the
// defaults.
TEST_F(LabelFileTest, AMissingFileIsNotAnUnreadableOne)
{
    const LabelRead missing = readLabelFile(file(4), 4);
    EXPECT_FALSE(missing.unreadable);
    EXPECT_FALSE(missing.error);
    std::filesystem::create_directories(file(4));
    const LabelRead unreadable = readLabelFile(file(4), 4);
    EXPECT_TRUE(unreadable.unreadable);
    EXPECT_TRUE(unreadable.error);
    EXPECT_EQ(unreadable.layout, missing.layout);
}

TEST_F(LabelFileTest, CellsDivideTheSheetWithinItsBorders)
{
    LabelLayout l;
    const char* sheet[] = {"210", "297", "5", "5", "10", "7"};
    for (int v = 1; v <= 6; ++v)
        l.at(labelSheetRecord, v) = sheet[v - 1];
    l.at(labelGridRecord, 1) = "3";
    l.at(labelGridRecord, 2) = "8";
    struct Case
    {
        int column, row;
        double x, y;
    };
    for (const Case& c : {Case{1, 1, 5, 10}, Case{2, 1, 71, 10}, Case{3, 4, 138, 115},
                          Case{3, 8, 138, 255}}) {
        const LabelCell cell = labelCell(l, c.column, c.row);
        EXPECT_EQ(cell.x, c.x) << c.column << "," << c.row;
        EXPECT_EQ(cell.y, c.y) << c.column << "," << c.row;
    }
    EXPECT_NEAR(labelCell(l, 1, 1).width, 200.0 / 3, 1e-9);
    EXPECT_EQ(labelCell(l, 1, 1).height, 35);

    struct Offsets
    {
        const char* x;
        const char* y;
        bool printed;
    };
    for (const Offsets& o : {Offsets{"0", "5", false}, Offsets{"", "", false},
                             Offsets{"5", "10", true}, Offsets{"2,5", "1", true},
                             Offsets{"abc", "3", false}}) {
        l.at(1, labelval::x) = o.x;
        l.at(1, labelval::y) = o.y;
        EXPECT_EQ(labelFieldPrinted(l, 1), o.printed) << o.x << " " << o.y;
    }
}

} // namespace
} // namespace amb::layouts
