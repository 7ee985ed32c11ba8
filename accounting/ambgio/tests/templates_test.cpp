// The templates on the entry form: the chooser filled from the template file, a template
// picked filling a new entry, an unreadable template file.

#include "accounting/ambgio/tests/ambgio_fixture.h"

#include "common/records/entry_template.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/hand_bytes.h"
#include "platform/vb/working_date.h"

namespace {

// Checks the template chooser of the entry form against a template file each test lays down, or
// leaves out, before startProgram, because the chooser is filled while the program starts. A pick
// by userSelect goes through program->numeromodello and rewrites the entry's boxes, which the
// tests then read back. The last test makes reads fail on the file already open, then calls
// caricamodelli and applicamodello directly.
class EntryTemplates : public JournalProgram
{
protected:
    void putTemplate(long n, const amb::records::RecModello& m)
    {
        writeRecord("ambrelo.aut", n, m);
    }
    ambgio::Ambgiom& form() { return entryForm(); }
};

TEST_F(EntryTemplates, WithoutATemplateFileTheChooserListsTwoHundredEmptySlots)
{
    startProgram();
    const forms::ComboBox& c = form().Combo1;
    // One line for the manual entry plus 200 slots, so a line's index is also its template number:
    // index 200 shows slot 200.
    ASSERT_EQ(c.listCount(), 201);
    EXPECT_EQ(c.list(0), "000 movimento manuale");
    EXPECT_EQ(c.list(1), "001 " + std::string(30, ' '));
    EXPECT_EQ(c.list(200), "200 " + std::string(30, ' '));
    EXPECT_EQ(c.listIndex(), 0);
    // Picking an empty slot changes nothing.
    list().bottone[ambgio::bottoneNuovo].click();
    form().Text1[0].setText("A MANO");
    form().Combo1.userSelect(7);
    EXPECT_EQ(form().Text1[0].text(), "A MANO");
    // Slot 7 was picked, yet the number stays 0, that of the manual entry.
    EXPECT_EQ(program->numeromodello, 0);
}

TEST_F(EntryTemplates, APickedTemplateReplacesTheEntryWithItsAccountsAndSides)
{
    putChart({"02060001", "51010001"});
    // Template 3 laid out by hand: row k's account at 70 + 10 (k - 1), its side 8 bytes on.
    using ambtest::i16;
    using ambtest::pad;
    // The blanks around the second description are there to be trimmed: the form must show
    // "Incasso in contanti".
    std::string t3 = pad("INCASSO CONTANTI", 30) + pad("  Incasso in contanti  ", 40);
    t3 += "02060001" + i16(0); // Dare
    t3 += "51010001" + i16(1); // Avere
    t3 += "99999999" + i16(0); // not in the chart
    t3 += "00000000" + i16(1); // reads as 0: parts but no amount
    for (int k = 5; k <= 10; ++k)
        t3 += pad("", 8) + i16(0);
    // 30 + 40 bytes of descriptions and 10 rows of 10 bytes.
    ASSERT_EQ(t3.size(), 170u);
    // Two blank records of 170 bytes put t3 at offset 340, where record 3 begins.
    writeBytes(companyFile("ambrelo.aut"), std::string(2 * 170, ' ') + t3);
    startProgram();
    EXPECT_EQ(form().Combo1.list(3), "003 INCASSO CONTANTI" + std::string(14, ' '));
    list().bottone[ambgio::bottoneNuovo].click();
    form().Text1[0].setText("A MANO");
    form().Text1[1].setText("DOC");
    form().text2.setText("01/01/2020");
    // Row 6 lies past the four rows the template fills, so it empties only if the pick clears the
    // whole entry.
    form().cn1[6].setText("51");
    form().dare[6].setText("5");
    form().Combo1.userSelect(3);
    EXPECT_EQ(program->numeromodello, 3);
    EXPECT_EQ(form().Text1[0].text(), "Incasso in contanti");
    EXPECT_EQ(form().Text1[1].text(), "");
    EXPECT_EQ(form().text2.text(), vb::today(install()).format());
    struct Row
    {
        std::string cn1, cn2, cn3, ds, dare, avere;
    };
    // A "0" marks the side the template gives, the other box staying empty. The account missing
    // from the chart keeps its code and side and lacks only the description.
    const Row expected[] = {
        {"02", "06", "0001", "CONTO 02060001", "0", ""},
        {"51", "01", "0001", "CONTO 51010001", "", "0"},
        {"99", "99", "9999", "", "0", ""},
        {"00", "00", "0000", "", "", ""},
        {"", "", "", "", "", ""},
        {"", "", "", "", "", ""},
        {"", "", "", "", "", ""}, // what was typed is gone
    };
    for (int r = 0; r < 7; ++r) {
        SCOPED_TRACE(r);
        const Row& e = expected[r];
        EXPECT_EQ(form().cn1[r].text(), e.cn1);
        EXPECT_EQ(form().cn2[r].text(), e.cn2);
        EXPECT_EQ(form().cn3[r].text(), e.cn3);
        EXPECT_EQ(form().ds[r].text(), e.ds);
        EXPECT_EQ(form().dare[r].text(), e.dare);
        EXPECT_EQ(form().avere[r].text(), e.avere);
    }
    // "000 movimento manuale" empties it again.
    form().Combo1.userSelect(0);
    EXPECT_EQ(form().cn1[0].text(), "");
    EXPECT_EQ(form().Text1[0].text(), "");
}

TEST_F(EntryTemplates, AnUnreadableTemplateFileShowsNoTemplateAndFillsNothing)
{
    amb::records::RecModello m;
    m.identificativo = "AFFITTO";
    m.conto1 = "02060001";
    putTemplate(1, m);
    startProgram();
    ASSERT_EQ(form().Combo1.list(1).substr(0, 11), "001 AFFITTO");
    // Done after the start, so the file is open and was read once: what the chooser loses next
    // comes from the failed reads.
    ambtest::failReads(program->files().aut.file());
    form().caricamodelli();
    EXPECT_EQ(form().Combo1.listCount(), 1);
    list().bottone[ambgio::bottoneNuovo].click();
    form().Text1[0].setText("A MANO");
    host.clearMessages();
    // The chooser no longer offers template 1, so its number is set by hand.
    program->numeromodello = 1;
    form().applicamodello();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text,
              "Impossibile leggere il file " + program->files().aut.path());
    EXPECT_EQ(form().Text1[0].text(), "A MANO");
}

} // namespace
