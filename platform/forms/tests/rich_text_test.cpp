#include "platform/forms/rich_text.h"

#include <gtest/gtest.h>

#include "platform/forms/forms.h"
#include "platform/testing/headless_host.h"

namespace {

using forms::CharFormat;
using forms::RichText;

CharFormat fmt(const char* font, double size, bool b, bool i, bool u, forms::Color c)
{
    CharFormat f;
    f.fontName = font;
    f.size = size;
    f.bold = b;
    f.italic = i;
    f.underline = u;
    f.color = c;
    return f;
}

TEST(RichTextRtf, WritesAndReadsBackEveryFormatAndCharacter)
{
    RichText doc;
    doc.append("Gentile cliente,\n", fmt("Arial", 10, false, false, false, forms::colorBlack));
    doc.append("importo: 1.234,50 €",
               fmt("Times New Roman", 12, true, false, false, forms::rgb(200, 0, 0)));
    doc.append(" {scadenza} \\ 30/06",
               fmt("Courier New", 9.5, false, true, true, forms::rgb(0, 0, 255)));
    doc.append("\tperché città — Ωmega\n",
               fmt("Arial", 10, false, false, false, forms::colorBlack));
    std::string rtf = doc.toRtf();
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(rtf.find("\\'80"), std::string::npos);   // the euro sign as a Windows-1252 byte
    EXPECT_NE(rtf.find("\\u937?"), std::string::npos); // outside Windows-1252
    EXPECT_EQ(RichText::fromRtf(rtf), doc);
    EXPECT_EQ(RichText::fromRtf(rtf).toRtf(), rtf);
}

TEST(RichTextRtf, ReadsRtfWrittenByOtherEditors)
{
    const char* rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}"
        "{\\f1\\froman\\fprq2 Times New Roman;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
        "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
        "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang16 Caro \\b Rossi\\b0 ,\\par\r\n"
        "{\\i\\cf1 nota} \\f1\\'e0 posto\\~ora \\u8364? \\{x\\}\\par\r\n}";
    RichText doc = RichText::fromRtf(rtf);
    EXPECT_EQ(doc.text(), "Caro Rossi,\nnota à posto\xC2\xA0ora € {x}\n");
    ASSERT_GE(doc.runs().size(), 4u);
    EXPECT_EQ(doc.runs()[0].format.fontName, "Calibri");
    EXPECT_EQ(doc.runs()[0].format.size, 11);
    EXPECT_TRUE(doc.runs()[1].format.bold);
    EXPECT_EQ(doc.runs()[1].text, "Rossi");
    EXPECT_FALSE(doc.runs()[2].format.bold);
    CharFormat nota = doc.formatAt(12);
    EXPECT_TRUE(nota.italic);
    EXPECT_EQ(nota.color, forms::rgb(255, 0, 0));
    EXPECT_EQ(doc.formatAt(18).fontName, "Times New Roman");
    EXPECT_FALSE(doc.formatAt(18).italic); // the group closed
}

TEST(RichTextRtf, TakesPlainTextAndSurvivesBrokenRtf)
{
    EXPECT_EQ(RichText::fromRtf("riga 1\r\nriga 2").text(), "riga 1\nriga 2");
    for (const char* bad : {"{\\rtf1 {\\b aperto", "{\\rtf1 }}}} testo", "{\\rtf1 \\'",
                            "{\\rtf1 \\u", "{\\rtf1 \\fs-99999999999 x}"})
        EXPECT_NO_THROW(RichText::fromRtf(bad)) << bad;
    EXPECT_EQ(RichText::fromRtf("{\\rtf1 }}}} testo").text(), " testo");
}

TEST(RichTextRtf, LineBreaksAndCharactersOutsideTheBasicPlaneSurviveARoundTrip)
{
    struct Case
    {
        const char* in;
        const char* text;
    };
    const Case cases[] = {
        {"riga 1\r\nriga 2\rriga 3\n", "riga 1\nriga 2\nriga 3\n"},
        {"nota \xF0\x9F\x93\x8C fine", "nota \xF0\x9F\x93\x8C fine"}, // a pin, U+1F4CC
        {"rotto \xF5\xB3\xB1\xB1 \xC3", "rotto \xEF\xBF\xBD \xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        RichText doc(c.in);
        EXPECT_EQ(doc.text(), c.text) << c.in;
        EXPECT_EQ(RichText::fromRtf(doc.toRtf()).text(), c.text) << c.in;
    }
    EXPECT_EQ(RichText::fromRtf("{\\rtf1 a\\'0d\\'0ab\\'0dc\\u-10179?x\\u-10179?\\u-9012?}").text(),
              "a\nb\nc?x\xF0\x9F\x93\x8C");
}

TEST(RichTextEdit, ChangeFormatSplitsAndJoinsRuns)
{
    RichText doc("abcdef");
    doc.changeFormat(2, 2, [](CharFormat& f) { f.bold = true; });
    ASSERT_EQ(doc.runs().size(), 3u);
    EXPECT_EQ(doc.runs()[1].text, "cd");
    doc.changeFormat(0, 6, [](CharFormat& f) { f.bold = true; });
    EXPECT_EQ(doc.runs().size(), 1u);
    doc.replace(1, 3, "XY", CharFormat{});
    EXPECT_EQ(doc.text(), "aXYef");
    EXPECT_EQ(doc.length(), 5);
}

class RichBox : public ::testing::Test
{
protected:
    ambtest::HeadlessHost host;
    forms::Application app{host};
    forms::Form form{app, "ambnote", {0, 0, 9000, 6000}};
    forms::RichTextBox note{form, "note", {0, 0, 8000, 5000}};
    int changes = 0;
    void SetUp() override
    {
        note.Change = [this] { ++changes; };
        app.start();
        form.show();
    }
};

TEST_F(RichBox, SelectionFormatsAreSetAndReadBackThroughRtf)
{
    note.setText("Promemoria urgente");
    note.setSelStart(11);
    note.setSelLength(7);
    note.setSelBold(true);
    note.setSelColor(forms::rgb(255, 0, 0));
    note.setSelFontSize(14);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(note.selText(), "urgente");
    std::string rtf = note.textRtf();
    note.setText("");
    note.setTextRtf(rtf);
    note.setSelStart(12);
    EXPECT_TRUE(note.selBold());
    EXPECT_EQ(note.selColor(), forms::rgb(255, 0, 0));
    EXPECT_EQ(note.selFontSize(), 14);
    note.setSelStart(1);
    EXPECT_FALSE(note.selBold());
    // Typing after bold was switched on with nothing selected types bold.
    note.setSelStart(note.document().length());
    note.setSelItalic(true);
    note.setFocus();
    note.type("!");
    EXPECT_EQ(note.text(), "Promemoria urgente!");
    EXPECT_TRUE(note.document().formatAt(18).italic);
}

TEST_F(RichBox, FilesKeepTheirFormatting)
{
    std::string path = ::testing::TempDir() + "/nota_rich_box.rtf";
    note.setText("testo");
    note.setSelStart(0);
    note.setSelLength(5);
    note.setSelUnderline(true);
    ASSERT_TRUE(note.saveFile(path));
    note.setText("altro");
    ASSERT_TRUE(note.loadFile(path));
    EXPECT_EQ(note.text(), "testo");
    EXPECT_TRUE(note.document().formatAt(0).underline);
    EXPECT_FALSE(note.loadFile(::testing::TempDir() + "/non_esiste.rtf"));
    EXPECT_EQ(note.text(), "testo");
    std::remove(path.c_str());
}

} // namespace

namespace {

using forms::Alignment;
using forms::ParagraphFormat;

TEST(RichTextParagraphs, AlignmentBulletsAndStrikeThroughSurviveRtf)
{
    RichText doc;
    CharFormat struck;
    struck.strikethrough = true;
    doc.append("Titolo\n", CharFormat{});
    doc.append("primo punto\nsecondo punto\n", struck);
    doc.append("firma", CharFormat{});
    ASSERT_EQ(doc.paragraphCount(), 4);
    doc.setParagraphFormat(0, {Alignment::Center, false});
    doc.setParagraphFormat(1, {Alignment::Left, true});
    doc.setParagraphFormat(2, {Alignment::Left, true});
    doc.setParagraphFormat(3, {Alignment::Right, false});
    std::string rtf = doc.toRtf();
    EXPECT_NE(rtf.find("\\strike"), std::string::npos);
    RichText back = RichText::fromRtf(rtf);
    EXPECT_EQ(back, doc);
    EXPECT_EQ(back.toRtf(), rtf);
    EXPECT_EQ(back.text(), "Titolo\nprimo punto\nsecondo punto\nfirma"); // no bullet characters
}

TEST(RichTextParagraphs, ReadsParagraphSwitchesOfOtherEditors)
{
    // Bullets as another editor writes them, a \pard that resets, and \qj read as left.
    const char* rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Symbol;}}"
                      "\\pard\\qc Centro\\par"
                      "{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}"
                      "\\fi-720\\li720 Voce\\par"
                      "\\pard\\qj Giustificato\\strike barrato\\strike0 no}";
    RichText doc = RichText::fromRtf(rtf);
    EXPECT_EQ(doc.text(), "Centro\nVoce\nGiustificatobarratono");
    EXPECT_EQ(doc.paragraphFormat(0), (ParagraphFormat{Alignment::Center, false}));
    EXPECT_EQ(doc.paragraphFormat(1), (ParagraphFormat{Alignment::Center, true}));
    EXPECT_EQ(doc.paragraphFormat(2), ParagraphFormat{});
    EXPECT_FALSE(doc.formatAt(23).strikethrough);
    EXPECT_TRUE(doc.formatAt(24).strikethrough);
    EXPECT_FALSE(doc.formatAt(31).strikethrough);
}

TEST(RichTextParagraphs, EditsSplitAndJoinParagraphs)
{
    RichText doc("uno\ndue\ntre");
    doc.setParagraphFormat(1, {Alignment::Right, true});
    // A break typed inside a paragraph: both halves keep its format.
    doc.replace(5, 0, "\n", CharFormat{});
    EXPECT_EQ(doc.text(), "uno\nd\nue\ntre");
    ASSERT_EQ(doc.paragraphCount(), 4);
    EXPECT_EQ(doc.paragraphFormat(2), (ParagraphFormat{Alignment::Right, true}));
    EXPECT_EQ(doc.paragraphFormat(3), ParagraphFormat{});
    // Removing the breaks joins into the paragraph where the removal starts.
    doc.replace(2, 7, "", CharFormat{});
    EXPECT_EQ(doc.text(), "untre");
    ASSERT_EQ(doc.paragraphCount(), 1);
    EXPECT_EQ(doc.paragraphFormat(0), ParagraphFormat{});
    // The paragraphs a range touches: a selection ending on a break stays in its paragraph.
    RichText three("a\nb\nc");
    EXPECT_EQ(three.paragraphRange(0, 2), std::make_pair(0, 0));
    EXPECT_EQ(three.paragraphRange(0, 3), std::make_pair(0, 1));
    EXPECT_EQ(three.paragraphRange(5, 0), std::make_pair(2, 2));
}

TEST_F(RichBox, WholeSelectionQueriesSeeMixedFormats)
{
    note.setText("mezzo grassetto\nsecondo");
    note.setSelStart(6);
    note.setSelLength(9);
    note.setSelBold(true);
    note.setSelStrikethrough(true);
    auto bold = [](const CharFormat& f) { return f.bold; };
    EXPECT_TRUE(note.selectionIs(bold));
    note.setSelStart(0);
    note.setSelLength(15);
    EXPECT_TRUE(note.selBold() == false && !note.selectionIs(bold)); // half bold, half plain
    note.setSelStart(10); // a caret inside the bold word takes its format
    EXPECT_TRUE(note.selectionIs(bold));
    EXPECT_TRUE(note.selStrikethrough());

    note.setSelStart(0);
    note.setSelLength(20);
    note.setSelAlignment(Alignment::Center);
    note.setSelStart(20);
    note.setSelAlignment(Alignment::Right);
    auto centred = [](const ParagraphFormat& p) { return p.alignment == Alignment::Center; };
    note.setSelStart(2);
    EXPECT_TRUE(note.selectedParagraphsAre(centred));
    note.setSelLength(18); // both paragraphs: centred and right
    EXPECT_FALSE(note.selectedParagraphsAre(centred));
    note.setSelBullet(true);
    EXPECT_TRUE(note.document().paragraphFormat(0).bullet);
    EXPECT_TRUE(note.document().paragraphFormat(1).bullet);
}

} // namespace
