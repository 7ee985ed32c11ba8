#include "platform/forms/rich_text_print.h"

#include <gtest/gtest.h>

#include "platform/testing/headless_host.h"

#include <string>

namespace {

using forms::Alignment;
using forms::CharFormat;
using forms::RichText;
using forms::TextOp;

class RichTextPrint : public ::testing::Test
{
protected:
    ambtest::HeadlessHost host;
    forms::Printer printer{host};

    std::vector<TextOp> texts(int page)
    {
        std::vector<TextOp> out;
        for (const forms::PrintOp& op : printer.pages().at(static_cast<size_t>(page)).ops)
            if (const TextOp* t = std::get_if<TextOp>(&op))
                out.push_back(*t);
        return out;
    }
    double widthOf(const TextOp& t)
    {
        printer.setFont(t.font);
        return printer.textWidth(t.text);
    }
};

TEST_F(RichTextPrint, LongParagraphsWrapInsideTheMarginsAndGoOnOnNewPages)
{
    std::string words;
    for (int i = 0; i < 2000; ++i)
        words += "parola" + std::to_string(i) + " ";
    RichText doc(words, CharFormat{"Arial", 12});
    forms::printRichText(printer, doc);
    ASSERT_GE(printer.pages().size(), 3u);
    const double right = printer.width() - forms::richTextMargin;
    const double bottom = printer.height() - forms::richTextMargin;
    std::string back;
    for (size_t p = 0; p < printer.pages().size(); ++p) {
        double lastY = -1;
        for (const TextOp& t : texts(static_cast<int>(p))) {
            EXPECT_GE(t.x, forms::richTextMargin);
            EXPECT_LE(t.x + widthOf(t), right + 1) << t.text;
            EXPECT_LE(t.y + printer.textHeight(), bottom + 1);
            EXPECT_GT(t.y, lastY); // one piece of text a line at this font
            lastY = t.y;
            back += t.text;
        }
    }
    EXPECT_EQ(back, words); // every word once, in order, the blanks kept at line ends
}

TEST_F(RichTextPrint, AlignmentBulletsAndFormatsReachThePage)
{
    CharFormat struck{"Times New Roman", 14};
    struck.strikethrough = true;
    struck.color = forms::rgb(200, 0, 0);
    RichText doc;
    doc.append("Centro\nDestra\n", CharFormat{"Arial", 10});
    doc.append("Punto", struck);
    doc.setParagraphFormat(0, {Alignment::Center, false});
    doc.setParagraphFormat(1, {Alignment::Right, false});
    doc.setParagraphFormat(2, {Alignment::Left, true});
    forms::printRichText(printer, doc);
    std::vector<TextOp> ops = texts(0);
    ASSERT_EQ(ops.size(), 4u);
    const double left = forms::richTextMargin;
    const double right = printer.width() - forms::richTextMargin;
    EXPECT_NEAR(ops[0].x - left, right - (ops[0].x + widthOf(ops[0])), 1);
    EXPECT_NEAR(ops[1].x + widthOf(ops[1]), right, 1);
    EXPECT_EQ(ops[2].text, "\u2022");
    EXPECT_DOUBLE_EQ(ops[2].x, left);
    EXPECT_EQ(ops[3].text, "Punto");
    EXPECT_DOUBLE_EQ(ops[3].x, left + forms::richTextBulletIndent);
    EXPECT_TRUE(ops[3].font.strikethrough);
    EXPECT_EQ(ops[3].font.name, "Times New Roman");
    EXPECT_EQ(ops[3].color, forms::rgb(200, 0, 0));
    EXPECT_LT(ops[0].y, ops[1].y);
    EXPECT_LT(ops[1].y, ops[3].y);
}

TEST_F(RichTextPrint, AWordWiderThanTheLineIsCutAndTabsGoToTheirStops)
{
    RichText doc(std::string(400, 'W') + "\na\tb", CharFormat{"Arial", 10});
    forms::printRichText(printer, doc);
    std::vector<TextOp> ops = texts(0);
    const double right = printer.width() - forms::richTextMargin;
    std::string joined;
    for (const TextOp& t : ops) {
        EXPECT_LE(t.x + widthOf(t), right + 1);
        if (t.text.find('W') != std::string::npos)
            joined += t.text;
    }
    EXPECT_EQ(joined, std::string(400, 'W'));
    ASSERT_GE(ops.size(), 2u);
    EXPECT_EQ(ops.back().text, "b");
    EXPECT_DOUBLE_EQ(ops.back().x, forms::richTextMargin + forms::richTextTabStop);
}

} // namespace
