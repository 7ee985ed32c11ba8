// The journal program's main window: the list of the journal, its range and scroll options,
// the sort buttons, the search by entry number, the click on a row and the activation refresh.

#include "accounting/ambgio/tests/ambgio_fixture.h"

#include "common/printing/settings.h"
#include "platform/testing/failing_reads.h"

namespace {

using amb::records::RecMovimento;
using amb::records::RigaMovimento;

constexpr int16_t D = 0; // Dare
constexpr int16_t A = 1; // Avere

class JournalList : public JournalProgram
{
protected:
    // The first listed entry number, the rows in use and the first visible row.
    void expectRange(const std::string& first, int inUse)
    {
        EXPECT_EQ(cell(1, 0), first);
        EXPECT_EQ(list().righeelenco(), inUse);
    }
    void search(const std::string& text)
    {
        host.clearMessages();
        list().Text1.setText(text);
        list().bottone[ambgio::bottoneCerca].click();
    }
};

TEST_F(JournalList, EachEntryShowsItsDateDescriptionSidesAndDebitTotal)
{
    RecMovimento twoDebits = entry("20240315", "VERSAMENTO", {{D, "02060001", 100}});
    twoDebits.setRiga(10, {D, "02030001", 50.5});
    twoDebits.setRiga(5, {A, "51010001", 150.5});
    RecMovimento lastRowOnly = entry("20240305", "SOLO RIGA 10", {});
    lastRowOnly.setRiga(10, {D, "02060001", 7});
    RecMovimento cancelled =
        entry("20240401", "Movimento annullato", {{D, "02060001", 9}, {A, "51010001", 9}});
    cancelled.annullato = 1;
    putEntries({
        twoDebits,
        lastRowOnly,
        entry("20240102", "STESSO CONTO", {{D, "02060001", 1}, {D, "02060001", 2}}),
        entry("20241231", "SOLO AVERE", {{A, "51010001", 1234.5}}),
        // A row whose code reads as 0 takes no part.
        entry("20240601", "RIGA VUOTA", {{D, "00000000", 5}, {A, "51010002", 5}}),
        cancelled,
        // A code with a character beyond ASCII is cut by characters, not by bytes.
        entry("20240702", "CONTO ACCENTATO", {{D, "0206000è", 4}}),
    });
    startProgram();
    struct Row
    {
        std::string data, descrizione, dare, avere, importo;
    };
    const std::vector<Row> expected = {
        {"15/03/2024", "VERSAMENTO", "Diversi", "51.01.0001", "150,50"},
        {"05/03/2024", "SOLO RIGA 10", "02.06.0001", "", "7,00"},
        {"02/01/2024", "STESSO CONTO", "Diversi", "", "3,00"},
        {"31/12/2024", "SOLO AVERE", "", "51.01.0001", ""},
        {"01/06/2024", "RIGA VUOTA", "", "51.01.0002", ""},
        // The cancellation of another program left its rows: none of them is shown.
        {"01/04/2024", "Movimento annullato", "", "", ""},
        {"02/07/2024", "CONTO ACCENTATO", "02.06.000è", "", "4,00"},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const int r = static_cast<int>(i) + 1;
        EXPECT_EQ(cell(r, 0), std::to_string(r));
        EXPECT_EQ(cell(r, 1), expected[i].data);
        EXPECT_EQ(cell(r, 2), expected[i].descrizione);
        EXPECT_EQ(cell(r, 3), expected[i].dare);
        EXPECT_EQ(cell(r, 4), expected[i].avere);
        EXPECT_EQ(cell(r, 5), expected[i].importo);
    }
    EXPECT_EQ(cell(2, ambgio::colonnaData), "20240305");
    EXPECT_EQ(list().righeelenco(), 8);
    EXPECT_EQ(list().elenco.rows(), 26);
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(JournalList, ViewCodesChooseTheRangeAndTheScroll)
{
    struct Case
    {
        int16_t code;
        long count;
        std::string first;
        int inUse;
        int topRow;
    };
    const Case cases[] = {
        {1, 1500, "500", 1002, 1},  // the last 1000 are 1001 entries
        {1, 800, "1", 801, 1},      // fewer than 1000: all
        {2, 6000, "1001", 5001, 1}, // the last 5000
        {0, 1200, "1", 1201, 1},    // all
        {5, 1200, "1", 1201, 1},    // a code that names no view selects nothing: all
        {10, 30, "1", 31, 9},       // from the end: the last entries in view
        {10, 22, "1", 23, 1},       // a short list stays at its top
        {0, 0, "", 1, 1},           // an empty journal: headings and 25 empty rows
        {0, 32500, "1", 32501, 1},  // past the grid's usual 32000 rows, nothing is lost
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        SCOPED_TRACE(k.count);
        // Entries past the end of the file read as empty records: only the numbers matter.
        setCount(Slot::MovimentiContabili, k.count);
        storeGeneral([&](amb::records::RecGenerale& g) { g.vistaprimanota = k.code; });
        startProgram();
        expectRange(k.first, k.inUse);
        EXPECT_EQ(list().elenco.rows(), std::max(k.inUse, 26));
        if (k.count > 0) {
            EXPECT_EQ(cell(k.inUse - 1, 0), std::to_string(k.count));
        }
        EXPECT_EQ(cell(k.inUse, 0), "");
        EXPECT_EQ(list().elenco.topRow(), k.topRow);
        const bool selected = list().selvis[0].value() || list().selvis[1].value() ||
                              list().selvis[2].value() || list().visua[0].value() ||
                              list().visua[1].value();
        EXPECT_EQ(selected, k.code != 5);
    }
}

TEST_F(JournalList, ViewOptionClickStoresItsCodeAndRefills)
{
    setCount(Slot::MovimentiContabili, 1500);
    storeGeneral([](amb::records::RecGenerale& g) { g.vistaprimanota = 0; });
    startProgram();
    expectRange("1", 1501);
    list().selvis[1].click();
    expectRange("500", 1002);
    amb::printing::Settings stored(install(), 0);
    stored.caricaconfig();
    EXPECT_EQ(stored.generale.vistaprimanota, 1);
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(JournalList, SearchFindsListedEntriesAndRefusesTheOthers)
{
    setCount(Slot::MovimentiContabili, 5000);
    storeGeneral([](amb::records::RecGenerale& g) { g.vistaprimanota = 1; });
    startProgram();
    const std::string invalid = "Il numero di registrazione cercato non è valido";
    const std::string missing = "Il numero di registrazione cercato non è stato trovato";
    struct Case
    {
        std::string typed;
        std::string message;
    };
    const Case refused[] = {
        {"0", invalid},    {"-3", invalid}, {"abc", invalid},
        {"5001", invalid}, {"10", missing}, // valid but outside the last 1000
    };
    for (const Case& k : refused) {
        SCOPED_TRACE(k.typed);
        search(k.typed);
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(host.lastMessage().text, k.message);
        EXPECT_EQ(host.lastMessage().title, "Attenzione");
        EXPECT_EQ(list().Text1.text(), "");
    }
    // The list starts at entry 4000, so entry 4001 is row 2: it becomes the first visible row.
    search("4001");
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(list().elenco.row(), 2);
    EXPECT_EQ(list().elenco.topRow(), list().elenco.row());
    // Near the end the end of the list comes into view.
    search("4999");
    EXPECT_EQ(cell(list().elenco.row(), 0), "4999");
    EXPECT_EQ(list().elenco.topRow(), list().elenco.rows() - 24);
}

TEST_F(JournalList, SortButtonsReorderTheRowsAndTheSearchFollows)
{
    putEntries({
        entry("20240510", "CHIUSURA", {{D, "02060001", 1}}),
        entry("20231201", "APERTURA", {{D, "02060001", 2}}),
        entry("20240101", "BANCA", {{D, "02060001", 3}}),
    });
    startProgram();
    auto column = [&](int c) {
        std::string all;
        for (int r = 1; r < list().righeelenco(); ++r)
            all += cell(r, c) + "|";
        return all;
    };
    list().srx[1].click(); // by the stored date
    EXPECT_EQ(column(0), "2|3|1|");
    list().srx[2].click(); // by the description
    EXPECT_EQ(column(2), "APERTURA|BANCA|CHIUSURA|");
    list().srx[4].click(); // sorts nothing
    EXPECT_EQ(column(0), "2|3|1|");
    // The empty rows below the list stay below it.
    EXPECT_EQ(list().elenco.rows(), 26);
    EXPECT_EQ(cell(4, 0), "");
    search("1");
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(list().elenco.row(), 3);
    list().srx[0].click(); // back to the order of the numbers
    EXPECT_EQ(column(0), "1|2|3|");
}

TEST_F(JournalList, ClickRefusesACancelledEntryAndIgnoresEmptyRows)
{
    RecMovimento cancelled = entry("20240401", "Movimento annullato", {});
    cancelled.annullato = 1;
    putEntries({entry("20240301", "VERSAMENTO", {{D, "02060001", 1}}), cancelled});
    startProgram();
    list().elenco.setRow(5); // an empty row below the list
    list().elenco_Click();
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(program->numeromovimento, 0);
    list().elenco.setRow(2);
    list().elenco_Click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text, "Movimento annullato");
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Critical);
    EXPECT_TRUE(list().visible());
}

TEST_F(JournalList, ActivationRefillsOnlyWhenAskedAndSwitchedOn)
{
    struct Case
    {
        std::string autoliste;
        int aggiornalista;
        int inUseAfter;
    };
    for (const Case& k : {Case{"1", 1, 3}, Case{"0", 1, 2}, Case{"1", 0, 2}}) {
        SCOPED_TRACE(k.autoliste + std::to_string(k.aggiornalista));
        storeGeneral([&](amb::records::RecGenerale& g) { g.autoliste = k.autoliste; });
        putEntries({entry("20240301", "PRIMO", {{D, "02060001", 1}})});
        startProgram();
        EXPECT_EQ(list().righeelenco(), 2);
        // Another program appends an entry meanwhile.
        putEntries({entry("20240301", "PRIMO", {{D, "02060001", 1}}),
                    entry("20240302", "SECONDO", {{A, "51010001", 1}})});
        program->aggiornalista = k.aggiornalista;
        list().Activate();
        EXPECT_EQ(list().righeelenco(), k.inUseAfter);
        EXPECT_EQ(program->aggiornalista, k.inUseAfter == 3 ? 0 : k.aggiornalista);
        // "Aggiorna lista" always brings it in.
        list().bottone[ambgio::bottoneAggiorna].click();
        EXPECT_EQ(list().righeelenco(), 3);
    }
}

// An entry that cannot be read ends the list there and is said, naming the journal, rather
// than listed as an empty entry.
TEST_F(JournalList, AnEntryThatCannotBeReadIsSaidNamingTheJournal)
{
    putEntries({entry("20240301", "PRIMO", {{D, "02060001", 1}}),
                entry("20240302", "SECONDO", {{A, "51010001", 1}})});
    startProgram();
    EXPECT_EQ(list().righeelenco(), 3);
    host.clearMessages();
    ambtest::failReads(program->files().gio.file());
    list().bottone[ambgio::bottoneAggiorna].click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.lastMessage().text.find(companyFile("ambrelo.gio")), std::string::npos)
        << host.lastMessage().text;
    EXPECT_EQ(list().righeelenco(), 1);
    EXPECT_EQ(cell(1, 2), "");
}

} // namespace
