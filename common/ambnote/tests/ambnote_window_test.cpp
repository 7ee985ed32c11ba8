// The notes window of the master records: its file name, the caption, storing on closing by
// the button or the close box, the stored file byte for byte against one written by hand, the
// failures said naming the file, the print of the selection and the printer set-up.

#include "common/ambnote/ambnote.h"

#include "common/program/skeleton.h"
#include "common/records/agent.h"
#include "common/records/subject.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/hand_bytes.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/printed_text.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using amb::ambnote::Ambnote;
using amb::ambnote::Archivio;
using forms::MsgResult;

constexpr const char* domanda = "Memorizzare le modifiche?";

TEST(NotesFile, TheNameIsTheRecordNumberAndTheArchivesExtensionInTheCompanyFolder)
{
    const vb::Installation install("/amb");
    struct Case
    {
        int company;
        long record;
        Archivio archivio;
        const char* name;
    } cases[] = {
        {3, 12, Archivio::Clienti, "amb12.cli"},  {3, 12, Archivio::Fornitori, "amb12.for"},
        {3, 12, Archivio::Agenti, "amb12.age"},   {3, 12, Archivio::Soggetti, "amb12.soc"},
        {12, 7, Archivio::Soggetti, "amb7.soc"},  {0, 1000, Archivio::Clienti, "amb1000.cli"},
    };
    // Record 1000 shows the number written without a thousands mark, and the different companies
    // show that the company changes the folder but not the file name.
    for (const Case& c : cases) {
        const std::string path = amb::ambnote::filenote(install, c.company, c.record, c.archivio);
        EXPECT_EQ(path, install.companyFolder(c.company) + "/" + c.name) << c.name;
    }
    // The loop takes its expected folder from companyFolder itself, so a part of the real folder
    // name is checked here literally.
    EXPECT_NE(install.companyFolder(12).find("ambaz0.012"), std::string::npos);
    // The same number in two archives: two files.
    EXPECT_NE(amb::ambnote::filenote(install, 0, 5, Archivio::Clienti),
              amb::ambnote::filenote(install, 0, 5, Archivio::Fornitori));
}

// Opens the window on a host without a screen, with the application started before each test.
// notesOf names the files of company 0, where the tests expect the window to store its pages.
class NotesWindow : public ambtest::ArchivesTest
{
protected:
    void SetUp() override
    {
        core.app().start();
    }
    std::string notesOf(long record, Archivio a) const
    {
        return amb::ambnote::filenote(install(), 0, record, a);
    }
    // Decodes the file anew, so a comparison concerns what was stored and not what the window
    // still holds.
    std::string storedText(const std::string& path) const
    {
        return forms::RichText::fromRtf(readBytes(path)).text();
    }
    void putAgent(long n, const std::string& name) const
    {
        amb::records::RecAgente a;
        a.nome = name;
        writeRecord("ambrelo.age", n, a);
    }

    // The order matters: the core is built on the host and the window on the core, and they are
    // destroyed the other way round.
    ambtest::HeadlessHost host;
    amb::program::ProgramCore core{host, install(), ""};
    Ambnote note{core};
};

TEST_F(NotesWindow, AFirstOpeningIsEmptyAndWhiteAndOnlyYesStoresThePageEvenEmpty)
{
    putCustomer(1, "ROSSI MARIO");
    // The No round must come first: it leaves no file behind, so the Yes round again opens an
    // empty page and then creates the file.
    for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        note.apri(1, Archivio::Clienti);
        ASSERT_TRUE(note.visible());
        EXPECT_EQ(note.testo.text(), "");
        EXPECT_EQ(note.testo.backColor(), forms::colorWhite);
        // The name has 11 characters, and 29 blanks fill up the 40 that the caption takes from the
        // record.
        EXPECT_EQ(note.caption(), "Scheda:ROSSI MARIO" + std::string(29, ' '));
        EXPECT_EQ(note.Combo4.list(0), "8");
        EXPECT_EQ(note.Combo4.list(note.Combo4.listCount() - 1), "72");
        EXPECT_TRUE(note.Toolbar.button(amb::ambnote::sx).pressed);
        // This window goes without the closing separator, so "numerato" is its last button.
        ASSERT_EQ(note.Toolbar.buttonCount(), 19);
        EXPECT_EQ(note.Toolbar.button(19).key, "numerato");
        // The button asks even when nothing changed.
        host.answerNext(answer, domanda);
        note.bottone[0].click();
        EXPECT_FALSE(note.visible());
        EXPECT_EQ(host.lastMessage().title, "Annotazioni");
        EXPECT_EQ(exists(notesOf(1, Archivio::Clienti)), answer == MsgResult::Yes);
    }
    EXPECT_EQ(storedText(notesOf(1, Archivio::Clienti)), "");
}

// Record 5 exists as customer and as supplier, so notes mixed up between the archives would appear
// on the supplier's page.
TEST_F(NotesWindow, StoredNotesComeBackWithTheirFormatAndStayApartFromTheOtherArchives)
{
    putCustomer(5, "CLIENTE");
    putSupplier(5, "FORNITORE");
    note.apri(5, Archivio::Clienti);
    note.testo.userEdit(forms::RichText("Chiamare il lunedì"));
    // Characters 0 to 7 are the word "Chiamare"; position 10, checked at the end, lies in the next
    // word and must not be bold.
    note.testo.userSelect(0, 8);
    note.Toolbar.userClickButton(amb::ambnote::grassetto);
    host.answerNext(MsgResult::Yes, domanda);
    note.bottone[0].click();

    note.apri(5, Archivio::Fornitori);
    EXPECT_EQ(note.caption(), "Scheda:FORNITORE" + std::string(31, ' '));
    EXPECT_EQ(note.testo.text(), "");
    host.answerNext(MsgResult::No, domanda);
    note.bottone[0].click();
    EXPECT_FALSE(exists(notesOf(5, Archivio::Fornitori)));

    note.apri(5, Archivio::Clienti);
    EXPECT_EQ(note.testo.text(), "Chiamare il lunedì");
    EXPECT_TRUE(note.testo.document().allChars(0, 8, [](const forms::CharFormat& f) { return f.bold; }));
    EXPECT_FALSE(note.testo.document().formatAt(10).bold);
}

// The position of `name` in a list box of the window; -1 when it is not there.
int positionOf(const forms::ComboBox& box, const std::string& name)
{
    for (int i = 0; i < box.listCount(); ++i)
        if (box.list(i) == name)
            return i;
    return -1;
}

TEST_F(NotesWindow, TypedNotesAreStoredAsTheHandWrittenFile)
{
    putCustomer(1, "ROSSI MARIO");
    note.apri(1, Archivio::Clienti);
    // Two paragraphs typed, all of it in 12 points, the first word bold, the last one in
    // another font.
    note.testo.type("Chiamare il cliente: è in ferie\nPortare il preventivo");
    ASSERT_EQ(note.testo.text(), "Chiamare il cliente: è in ferie\nPortare il preventivo");
    // The size goes on the whole text first; the bold and the font set afterwards each change one
    // attribute, so the last word is still in 12 points at the end.
    note.testo.userSelect(0, note.testo.document().length());
    note.Combo4.setListIndex(positionOf(note.Combo4, "12"));
    note.testo.userSelect(0, 8);
    note.Toolbar.userClickButton(amb::ambnote::grassetto);
    // The first paragraph with its line break takes positions 0 to 31 and "Portare il " 32 to 42,
    // so "preventivo" is 43 to 52. Positions count characters: the "è" is one, although it takes
    // two bytes in UTF-8.
    note.testo.userSelect(43, 10);
    ASSERT_GE(positionOf(note.Combo3, "Times New Roman"), 0);
    // Choosing the entry runs the Click handler of the box, which sets the font on the selection.
    note.Combo3.setListIndex(positionOf(note.Combo3, "Times New Roman"));
    host.answerNext(MsgResult::Yes, domanda);
    note.bottone[0].click();
    ASSERT_FALSE(note.visible());

    const std::string stored = readBytes(notesOf(1, Archivio::Clienti));
    const std::string expected = readBytes(std::string(AMBNOTE_TEST_DATA) + "/note_cliente.rtf");
    // The whole file is compared, so a change in the way the RTF is written fails here even if the
    // text would read back the same.
    EXPECT_EQ(stored, expected) << ambtest::firstDifference(stored, expected);

    // Opened again: the same text and formats.
    note.apri(1, Archivio::Clienti);
    const forms::RichText& page = note.testo.document();
    EXPECT_EQ(page.text(), "Chiamare il cliente: è in ferie\nPortare il preventivo");
    // The pairs 7 and 8, 42 and 43 stand on either side of a format's border, so a format stored
    // one character too long or too short is noticed.
    EXPECT_TRUE(page.formatAt(7).bold);
    EXPECT_FALSE(page.formatAt(8).bold);
    EXPECT_EQ(page.formatAt(42).fontName, "Arial");
    EXPECT_EQ(page.formatAt(43).fontName, "Times New Roman");
    EXPECT_EQ(page.formatAt(52).size, 12);
}

TEST_F(NotesWindow, OpeningAgainWhileOpenOnlyBringsItToTheFront)
{
    putAgent(1, "GIALLI");
    putAgent(2, "VERDI");
    note.apri(1, Archivio::Agenti);
    note.testo.userEdit(forms::RichText("non ancora salvato"));
    // Asks for another agent on purpose: a window that loaded again would lose the typed text and
    // change its file and caption.
    note.apri(2, Archivio::Agenti);
    EXPECT_EQ(note.file(), notesOf(1, Archivio::Agenti));
    EXPECT_EQ(note.testo.text(), "non ancora salvato");
    // The caption carries the agent's name with its blanks, which are cut off for the comparison.
    EXPECT_EQ(vb::trim(note.caption()), "Scheda:GIALLI");
}

TEST_F(NotesWindow, ASubjectsCaptionIsItsTrimmedNameABlankAndItsFirstName)
{
    amb::records::RecSoggetto s;
    s.denominazione = "BIANCHI";
    s.nomepersona = "LUCIA";
    writeRecord("ambrelo.soc", 7, s);
    note.apri(7, Archivio::Soggetti);
    EXPECT_EQ(note.caption(), "Scheda:BIANCHI LUCIA");
    EXPECT_EQ(note.file(), notesOf(7, Archivio::Soggetti));
}

// The button asks even about an unchanged page; the close box first looks whether the text was
// changed. Both answers let the window close, and they differ in whether a file is left.
TEST_F(NotesWindow, TheCloseBoxAsksOnlyForChangedTextAndStoresOnYes)
{
    putCustomer(1, "ROSSI");
    note.apri(1, Archivio::Clienti);
    EXPECT_TRUE(note.userClose()); // unchanged: no question
    EXPECT_TRUE(host.messages().empty());

    struct Case
    {
        MsgResult answer;
        bool stored;
    } cases[] = {{MsgResult::No, false}, {MsgResult::Yes, true}};
    // The No case leaves no file, so the Yes case starts from an empty page too and the file found
    // afterwards is its own.
    for (const Case& c : cases) {
        note.apri(1, Archivio::Clienti);
        note.testo.userEdit(forms::RichText("da ricordare"));
        host.answerNext(c.answer, domanda);
        EXPECT_TRUE(note.userClose());
        EXPECT_FALSE(note.visible());
        EXPECT_EQ(exists(notesOf(1, Archivio::Clienti)), c.stored);
    }
    EXPECT_EQ(storedText(notesOf(1, Archivio::Clienti)), "da ricordare");
}

TEST_F(NotesWindow, AFailedSaveIsToldNamingTheFileAndTheTextStaysOnShow)
{
    putCustomer(1, "ROSSI");
    const std::string path = notesOf(1, Archivio::Clienti);
    // One round fails the save by the button, the other by the close box, where userClose must
    // report that the window stayed open.
    for (const bool closeBox : {false, true}) {
        // Opened while the path is still free, so the page starts empty and can be edited; the
        // directory put there afterwards stops the save alone.
        note.apri(1, Archivio::Clienti);
        // Something that is no file takes the file's place: writing it fails.
        std::filesystem::create_directory(path);
        note.testo.userEdit(forms::RichText("testo prezioso"));
        // The first answer is for the question, the second for the message that tells of the
        // failure.
        host.answerNext(MsgResult::Yes, domanda);
        host.answerNext(MsgResult::Ok);
        if (closeBox)
            EXPECT_FALSE(note.userClose());
        else
            note.bottone[0].click();
        EXPECT_NE(host.lastMessage().text.find(path), std::string::npos) << host.lastMessage().text;
        EXPECT_EQ(host.lastMessage().title, "Attenzione");
        EXPECT_TRUE(note.visible());
        EXPECT_EQ(note.testo.text(), "testo prezioso");
        // With the path free again the same open window can store the text it kept. The stored
        // file is removed at the end, because the next round needs the path free for its
        // directory.
        std::filesystem::remove(path);
        host.answerNext(MsgResult::Yes, domanda);
        note.bottone[0].click();
        EXPECT_FALSE(note.visible());
        EXPECT_EQ(storedText(path), "testo prezioso");
        std::filesystem::remove(path);
    }
}

// A file that is there but refuses to be read: a write-only attribute of the kernel.
constexpr const char* unreadable = "/sys/bus/pci/drivers_probe";

TEST(NotesFile, AMissingFileIsAnEmptyPageAndAnUnreadableOneAFailure)
{
    // The page holds a text beforehand, which tells a page that was emptied from one that was left
    // alone.
    forms::RichText page("resta");
    vb::Err err;
    EXPECT_TRUE(amb::ambnote::leggiNote(err, "/nonexistent/amb1.cli", page));
    EXPECT_FALSE(err);
    EXPECT_EQ(page.text(), "");
    // The check for a missing file has already run at this point; a system without this attribute
    // skips the unreadable one.
    if (!vb::fileExists(unreadable))
        GTEST_SKIP() << unreadable << " is not there";
    page = forms::RichText("resta");
    EXPECT_FALSE(amb::ambnote::leggiNote(err, unreadable, page));
    EXPECT_TRUE(err);
    EXPECT_EQ(err.file(), unreadable);
    EXPECT_EQ(page.text(), "resta");
}

TEST_F(NotesWindow, NotesThatCannotBeReadAreToldAndNeverReplaced)
{
    if (!vb::fileExists(unreadable))
        GTEST_SKIP() << unreadable << " is not there";
    putCustomer(1, "ROSSI");
    const std::string path = notesOf(1, Archivio::Clienti);
    // The link gives the attribute the name of the customer's notes file, so the window finds a
    // file there that it cannot read.
    std::filesystem::create_symlink(unreadable, path);
    host.answerNext(MsgResult::Ok);
    note.apri(1, Archivio::Clienti);
    EXPECT_NE(host.lastMessage().text.find(path), std::string::npos) << host.lastMessage().text;
    EXPECT_TRUE(note.testo.locked());
    note.bottone[0].click(); // nothing to store: no question
    EXPECT_FALSE(note.visible());
    // The one message is that of the failed reading on opening; the button added neither a
    // question nor a second message.
    EXPECT_EQ(host.messages().size(), 1u);
    // A page stored by replacing the file would have left a regular file in place of the link.
    EXPECT_TRUE(std::filesystem::is_symlink(path));
}

TEST_F(NotesWindow, PrintingTakesTheSelectionOrElseTheWholeText)
{
    putCustomer(1, "ROSSI");
    note.apri(1, Archivio::Clienti);
    note.testo.userEdit(forms::RichText("primo secondo\nterzo"));
    // "primo " takes positions 0 to 5, so seven characters from 6 on are "secondo".
    note.testo.userSelect(6, 7);
    host.answerNext(MsgResult::No, "Iniziare la stampa?");
    note.bottone[2].click();
    EXPECT_TRUE(host.printJobs().empty());
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    note.bottone[2].click();
    EXPECT_EQ(host.lastMessage().title, "Stampa annotazioni");
    ASSERT_EQ(host.printJobs().size(), 1u);
    EXPECT_EQ(ambtest::printedText(host.printJobs()[0]), "secondo");
    // An empty selection stands for the whole text.
    note.testo.userSelect(0, 0);
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    note.bottone[2].click();
    // The host keeps the earlier job, so the second print is found at index 1.
    ASSERT_EQ(host.printJobs().size(), 2u);
    const std::string whole = ambtest::printedText(host.printJobs()[1]);
    EXPECT_NE(whole.find("primo"), std::string::npos);
    EXPECT_NE(whole.find("terzo"), std::string::npos);

    forms::PrinterSetup setup;
    setup.orientation = forms::Orientation::Landscape;
    // The set-up answered here must arrive in the application's own printer, not just in the
    // dialog.
    host.answerPrinter(setup);
    note.bottone[3].click();
    EXPECT_EQ(core.app().printer().orientation(), forms::Orientation::Landscape);
}

// The file is read by a program that shares no code with RichText, so a mistake made alike in
// writing and reading RTF cannot go unnoticed.
TEST_F(NotesWindow, AnIndependentRtfReaderReadsTheStoredNotes)
{
    AMB_NEED_TOOLS("unrtf");
    putCustomer(1, "ROSSI");
    note.apri(1, Archivio::Clienti);
    note.testo.userEdit(forms::RichText("Consegna al mattino"));
    host.answerNext(MsgResult::Yes, domanda);
    note.bottone[0].click();
    const ambtest::CommandOutput out =
        ambtest::runCommand("unrtf --text '" + notesOf(1, Archivio::Clienti) + "'");
    EXPECT_EQ(out.status, 0);
    // The sentence is looked for in each line, because the tool may print lines of its own around
    // the text.
    bool found = false;
    for (const std::string& line : out.lines)
        found = found || line.find("Consegna al mattino") != std::string::npos;
    EXPECT_TRUE(found) << ::testing::PrintToString(out.lines);
}

} // namespace
