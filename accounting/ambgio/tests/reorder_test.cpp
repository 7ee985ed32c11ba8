// The journal reorder: cancelled entries dropped, the others numbered again by date, entries
// of one date in their former order; refused while another program of the suite is open.

#include "accounting/ambgio/tests/ambgio_fixture.h"

#include "common/archives/company_use.h"
#include "platform/testing/kill_points.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/files.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace {

using amb::records::RecMovimento;
using forms::MsgResult;

class JournalReorder : public JournalProgram
{
protected:
    void SetUp() override
    {
        JournalProgram::SetUp();
        RecMovimento cancelled = entry("20240101", "Movimento annullato", {});
        cancelled.annullato = 1;
        putEntries({
            entry("20240306", "SEI", {{0, "02060001", 6}}),
            entry("20240305", "CINQUE A", {{0, "02060001", 5}}),
            cancelled,
            entry("20240304", "QUATTRO", {{0, "02060001", 4}}),
            entry("20240305", "CINQUE B", {{0, "02060001", 5}}),
        });
    }
    // The entries in force under the count, by description, sorted.
    std::vector<std::string> inForce()
    {
        std::vector<std::string> all;
        for (long n = 1; n <= counter(Slot::MovimentiContabili).count; ++n)
            if (const RecMovimento m = storedEntry(n); m.annullato != 1)
                all.push_back(vb::trim(m.descrizione));
        std::sort(all.begin(), all.end());
        return all;
    }
    std::string descriptions()
    {
        std::string all;
        for (long n = 1; n <= counter(Slot::MovimentiContabili).count; ++n)
            all += vb::trim(storedEntry(n).descrizione) + "|";
        return all;
    }
};

TEST_F(JournalReorder, DropsTheCancelledEntriesAndNumbersTheOthersByDate)
{
    startProgram();
    host.answerNext(MsgResult::Yes, "Confermi il riordino?");
    list().bottone[ambgio::bottoneRiordina].click();
    EXPECT_EQ(host.lastMessage().title, "Riordino archivio");
    EXPECT_EQ(descriptions(), "QUATTRO|CINQUE A|CINQUE B|SEI|");
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 4);
    EXPECT_EQ(counter(Slot::MovimentiContabili).deleted, 0);
    // The list shows the new numbering, and the program reads the journal afresh.
    EXPECT_EQ(list().righeelenco(), 5);
    EXPECT_EQ(cell(1, 2), "QUATTRO");
    EXPECT_EQ(cell(4, 1), "06/03/2024");
    EXPECT_TRUE(list().bottone[0].visible());
    EXPECT_FALSE(list().srt.visible());
    list().elenco.setRow(2);
    list().elenco_Click();
    EXPECT_EQ(entryForm().Text1[0].text(), "CINQUE A");
}

// The work copy `ambrelo.$$$` holds the journal as it stood before the reorder, in place of
// one an earlier run left.
TEST_F(JournalReorder, TheWorkCopyKeepsTheJournalAsItStoodBefore)
{
    writeBytes(companyFile("ambrelo.$$$"), "copia di un riordino precedente");
    const std::string before = readBytes(companyFile("ambrelo.gio"));
    startProgram();
    host.answerNext(MsgResult::Yes, "Confermi il riordino?");
    list().bottone[ambgio::bottoneRiordina].click();
    ASSERT_EQ(descriptions(), "QUATTRO|CINQUE A|CINQUE B|SEI|");
    EXPECT_NE(readBytes(companyFile("ambrelo.gio")), before);
    EXPECT_EQ(readBytes(companyFile("ambrelo.$$$")), before);
}

TEST_F(JournalReorder, AWorkCopyThatCannotBeWrittenIsNamedAndChangesNothing)
{
    std::filesystem::create_directory(companyFile("ambrelo.$$$"));
    const std::string before = readBytes(companyFile("ambrelo.gio"));
    startProgram();
    host.answerNext(MsgResult::Yes, "Confermi il riordino?");
    list().bottone[ambgio::bottoneRiordina].click();
    EXPECT_EQ(host.lastMessage().text, "Impossibile scrivere il file " +
                                           companyFile("ambrelo.$$$") +
                                           ": l'archivio non è stato compattato");
    EXPECT_EQ(readBytes(companyFile("ambrelo.gio")), before);
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 5);
    // The journal is open again: the list shows it.
    EXPECT_EQ(cell(1, 2), "SEI");
}

TEST_F(JournalReorder, ALongJournalComesOutAsAnOutsideStableSortByDate)
{
    std::vector<RecMovimento> many;
    for (int n = 1; n <= 600; ++n) {
        RecMovimento m =
            entry("2024" + std::to_string(10 + n % 3) + std::to_string(10 + n * 7 % 19),
                  "N " + std::to_string(n), {{0, "02060001", double(n)}});
        m.annullato = n % 9 == 0 ? 1 : 0;
        many.push_back(m);
    }
    putEntries(many);
    const std::string before = companyFile("ambrelo.gio.prima");
    vb::Err err;
    ASSERT_TRUE(vb::copyFile(err, companyFile("ambrelo.gio"), before));
    startProgram();
    host.answerNext(MsgResult::Yes, "Confermi il riordino?");
    list().bottone[ambgio::bottoneRiordina].click();
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 600 - 600 / 9);
    const ambtest::CommandOutput outside = ambtest::runCommand(
        std::string(ambtest::systemPython) + " " AMBGIO_TEST_DATA "/reorder_check.py '" + before +
        "' '" + install().companyFolder(0) + "' 600");
    ASSERT_EQ(outside.status, 0);
    EXPECT_EQ(outside.lines, std::vector<std::string>{"uguale"});
}

// The reorder killed at each of its changes, cut by a power failure there and failing at each
// write, flush and some reads: the journal holds each entry in force once under its count, the
// journal as it stood is kept in `ambrelo.$$$` whenever its name holds the reordered one, and
// the reorder made again numbers the entries by date.
TEST_F(JournalReorder, AReorderKilledAnywhereLeavesEachEntryOnceAndTheOldJournalAside)
{
    const std::string journal = readBytes(companyFile("ambrelo.gio"));
    const std::vector<std::string> entries = {"CINQUE A", "CINQUE B", "QUATTRO", "SEI"};
    const auto prepare = [&] {
        startProgram();
        host.answerNext(MsgResult::Yes, "Confermi il riordino?");
    };
    const auto work = [&] {
        list().bottone[ambgio::bottoneRiordina].click();
        return descriptions() == "QUATTRO|CINQUE A|CINQUE B|SEI|";
    };
    const ambtest::FolderSnapshot before(root());
    const int changes = ambtest::killedAtEachChange(before, prepare, work, [&] {
        EXPECT_EQ(inForce(), entries);
        if (readBytes(companyFile("ambrelo.gio")) != journal) {
            EXPECT_TRUE(readBytes(companyFile("ambrelo.$$$")) == journal)
                << "the journal as it stood is named by nothing";
        }
        prepare();
        EXPECT_TRUE(work()) << descriptions();
        program.reset();
    });
    // The work copy, the journal kept aside, the rename, the count.
    EXPECT_GE(changes, 4);
}

TEST_F(JournalReorder, DeclinedOrWithAnotherProgramOpenNothingChanges)
{
    const std::string before = readBytes(companyFile("ambrelo.gio"));
    startProgram();
    host.answerNext(MsgResult::No, "Confermi il riordino?");
    list().bottone[ambgio::bottoneRiordina].click();
    EXPECT_EQ(readBytes(companyFile("ambrelo.gio")), before);
    // Another program holds the company; a window of a program that holds nothing of it
    // would keep nothing out.
    vb::Err otherErr;
    std::optional<vb::FileLock> other =
        amb::archives::useCompany(otherErr, companyFile("ambrelo.tot"));
    ASSERT_TRUE(other->locked());
    host.clearMessages();
    list().bottone[ambgio::bottoneRiordina].click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text,
              "Prima di procedere al riordino è necessario chiudere i programmi di Ambrelo in uso "
              "sull'azienda 000, anche sugli altri computer.");
    EXPECT_EQ(readBytes(companyFile("ambrelo.gio")), before);
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 5);
}

} // namespace
