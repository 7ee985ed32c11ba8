// The certificate template editor: the field list, the marker dropped at the caret, the template
// stored as RTF (byte for byte, read back by an outside RTF reader), a store that fails, and
// the questions of "Abbandona" and of the close box.

#include "tax/ambkracc/tests/ambkracc_fixture.h"

#include "common/ambnote/rtf_file.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "tax/ambkracc/ambnote.h"

#include <filesystem>
#include <string>

namespace {

using forms::MsgResult;

class TemplateEditor : public ambtest::WithholdingProgram
{
protected:
    ambkracc::Ambnote& editor() { return program->ambnote(); }
    void open()
    {
        startProgram();
        main().bottone[ambkracc::bottoneProspetto].click();
    }
    std::string file() { return companyFile(amb::ambnote::prospettoCertificati); }
    // Puts the caret at the end of the text and picks field `code` from the list.
    void insertAtEnd(int code)
    {
        editor().testo.userSelect(editor().testo.document().length(), 0);
        editor().Combo2.userSelect(code - 1);
    }
};

TEST_F(TemplateEditor, AFieldGoesAtTheCaretBetweenBlanksAndIsStoredAsRtf)
{
    open();
    EXPECT_EQ(editor().caption(), "Gestione prospetti");
    EXPECT_EQ(editor().testo.text(), "") << "no template yet: an empty text";
    ASSERT_EQ(editor().Combo2.listCount(), 100);
    EXPECT_EQ(editor().Combo2.list(4), "005 Indirizzo");
    EXPECT_EQ(editor().Combo2.list(99), "100 Riservato");
    insertAtEnd(5);
    EXPECT_EQ(editor().testo.text(), " $$$005$$$ ");
    EXPECT_EQ(editor().testo.selStart(), 11);
    // Selected text is replaced.
    editor().testo.userSelect(1, 9);
    editor().Combo2.userSelect(18);
    EXPECT_EQ(editor().testo.text(), "  $$$019$$$  ");
    insertAtEnd(3);
    // Written by hand: the font table of the box's font, black, one paragraph of one run.
    const forms::CharFormat f = editor().testo.document().formatAt(0);
    const std::string font = f.fontName;
    const std::string size = std::to_string(static_cast<int>(f.size * 2 + 0.5));
    editor().bottone[ambkracc::prospettoMemorizza].click();
    EXPECT_FALSE(editor().visible());
    EXPECT_TRUE(main().visible());
    EXPECT_EQ(readBytes(file()), "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 " +
                                     font + ";}}\n{\\colortbl ;\\red0\\green0\\blue0;}\n\\pard "
                                     "\\plain\\f0\\fs" + size +
                                     "\\cf1   $$$019$$$   $$$003$$$ \n}\n");
    // Opened again, it shows what was stored.
    main().bottone[ambkracc::bottoneProspetto].click();
    EXPECT_EQ(editor().testo.text(), "  $$$019$$$   $$$003$$$ ");

    if (ambtest::useTool("unrtf")) {
        const ambtest::CommandOutput out = ambtest::runCommand("unrtf --text '" + file() + "'");
        EXPECT_EQ(out.status, 0);
        std::string plain;
        for (const std::string& line : out.lines)
            plain += line + "\n";
        // The reader shows runs of blanks as one.
        EXPECT_NE(plain.find("$$$019$$$ $$$003$$$"), std::string::npos) << plain;
    }
}

TEST_F(TemplateEditor, AbandonAndTheCloseBoxAskBeforeLosingChanges)
{
    open();
    insertAtEnd(7);
    host.answerNext(MsgResult::No, "Abbandonare le modifiche apportate al prospetto?");
    editor().bottone[ambkracc::prospettoAbbandona].click();
    EXPECT_TRUE(editor().visible());
    EXPECT_EQ(editor().testo.text(), " $$$007$$$ ");
    host.answerNext(MsgResult::No, "Abbandonare le modifiche apportate al prospetto?");
    EXPECT_FALSE(editor().userClose());
    EXPECT_TRUE(editor().visible());
    host.answerNext(MsgResult::Yes, "Abbandonare le modifiche apportate al prospetto?");
    EXPECT_TRUE(editor().userClose());
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_TRUE(main().visible());
    // Unchanged, the close box asks nothing.
    main().bottone[ambkracc::bottoneProspetto].click();
    const size_t asked = host.messages().size();
    EXPECT_TRUE(editor().userClose());
    EXPECT_EQ(host.messages().size(), asked);
}

TEST_F(TemplateEditor, AStoreThatFailsIsToldNamingTheFileAndTheEditorStaysWithItsText)
{
    open();
    insertAtEnd(12);
    // A folder in the template's place: the file cannot be written.
    std::filesystem::create_directories(file());
    editor().bottone[ambkracc::prospettoMemorizza].click();
    EXPECT_TRUE(editor().visible());
    EXPECT_EQ(editor().testo.text(), " $$$012$$$ ");
    EXPECT_NE(host.lastMessage().text.find(file()), std::string::npos) << host.lastMessage().text;
}

} // namespace
