// The register window: the list of the movements, its views, the search, the sort by date, a
// cancelled movement refused and the re-sort of the archive.

#include "sales/ambmag/tests/ambmag_fixture.h"

#include "common/archives/company_use.h"
#include "common/docedit/invoice_register.h"
#include "common/records/general.h"
#include "platform/testing/failing_reads.h"
#include "sales/ambmag/ambmagm.h"

#include <filesystem>
#include <optional>

#include <string>
#include <vector>

using forms::MsgResult;

TEST_F(RegisterProgram, ListsEachMovementWithItsArticleAndItsQuantityUnderItsKind)
{
    putArticle(1, "VITE", "Vite a legno", 2);
    // 1 a receipt, 2 an issue, 3 on an article past the count, 4 cancelled.
    post({movement("20240305", "Carico manuale", 0, 5), movement("20240306", "Vendita", 1, 3.5)});
    // Only article 1 exists, so article 9 lies past the count of the articles.
    putMovement(3, movement("20240307", "MOV 3", 0, 1, 9));
    amb::records::RecMovMag cancelled = movement("20240308", "MOV 4", 1, 1);
    cancelled.annullato = 1;
    putMovement(4, cancelled);
    startProgram();
    ASSERT_TRUE(list().visible());
    // The grid keeps at least 25 rows under the heading, hence 26 for four movements; righeelenco
    // counts only the heading and the filled rows, 1 + 4 = 5.
    EXPECT_EQ(list().elenco.rows(), 26);
    EXPECT_EQ(list().righeelenco(), 5);
    EXPECT_EQ(list().elenco.textMatrix(0, 3), "Descrizione articolo");
    // Column 5 takes the quantity of a receipt and column 6 that of an issue. Column 8 carries the
    // date as stored, year first, beside the form shown in column 1.
    const std::vector<std::string> first = {cell(1, 0), cell(1, 1), cell(1, 2), cell(1, 3),
                                            cell(1, 4), cell(1, 5), cell(1, 6), cell(1, 8)};
    EXPECT_EQ(first, (std::vector<std::string>{"1", "05/03/2024", "VITE", "Vite a legno",
                                               "Carico manuale", "5,00", "", "20240305"}));
    EXPECT_EQ(cell(2, 5), "");
    EXPECT_EQ(cell(2, 6), "3,50");
    // The unknown article leaves its code blank, but the movement itself is still listed.
    EXPECT_EQ(cell(3, 2), "");
    EXPECT_EQ(cell(3, 4), "MOV 3");
    EXPECT_EQ(cell(4, 0), "4");
    EXPECT_EQ(cell(4, 4), "Movimento annullato");
    EXPECT_EQ(cell(4, 1), "");
    EXPECT_EQ(cell(4, 5), "");

    // A cancelled movement does not open; a blank row does nothing.
    list().elenco.userClickCell(4, 2);
    EXPECT_EQ(host.lastMessage().text, "Movimento annullato");
    // Taken after the refusal of the cancelled row, so the comparison below shows that the blank
    // row adds no message.
    const size_t shown = host.messages().size();
    list().elenco.userClickCell(10, 2);
    EXPECT_EQ(host.messages().size(), shown);
}

// A movement, or the article of a movement, that cannot be read ends the list there and is
// said, naming the archive, rather than listed as an empty movement or an article without code
// and description.
TEST_F(RegisterProgram, AMovementOrItsArticleThatCannotBeReadIsSaidNamingTheArchive)
{
    for (const std::string archive : {"ambrelo.mag", "ambrelo.art"}) {
        SCOPED_TRACE(archive);
        putArticle(1, "VITE", "Vite a legno", 2);
        post({movement("20240305", "Carico manuale", 0, 5)});
        startProgram();
        // Shows that the list was filled while reads worked; otherwise the blank cells expected
        // below would prove nothing.
        ASSERT_EQ(cell(1, 4), "Carico manuale");
        ASSERT_EQ(cell(1, 2), "VITE");
        host.clearMessages();
        vb::RandomFile& file = archive == "ambrelo.mag" ? program->files().mag.file()
                                                        : program->files().art.file();
        // Reads fail only from here, on the running program's own handle, so the start and the
        // first fill are unaffected and the next fill meets the error.
        ambtest::failReads(file);
        list().caricamovimenti();
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_NE(host.lastMessage().text.find(companyFile(archive)), std::string::npos)
            << host.lastMessage().text;
        EXPECT_EQ(cell(1, 0), "");
        EXPECT_EQ(cell(1, 2), "");
        // The error has been said and must not stay pending on the handle, where a later operation
        // would find it.
        EXPECT_FALSE(file.err());
        // Ends the program before the next round writes the archives again and starts another one.
        program.reset();
    }
}

// A listed movement that can no longer be read when it is clicked is said naming the archive;
// the change form is not opened on an empty movement (its "Conferma" would write it back).
TEST_F(RegisterProgram, AClickedMovementThatCannotBeReadIsSaidAndNotOpened)
{
    putArticle(1, "VITE", "Vite a legno", 2);
    post({movement("20240305", "Carico manuale", 0, 5)});
    startProgram();
    ASSERT_EQ(cell(1, 4), "Carico manuale");
    host.clearMessages();
    ambtest::failReads(program->files().mag.file());
    list().elenco.userClickCell(1, 2);
    // One message exactly: the failure is said once, with no second complaint from the change
    // form.
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.lastMessage().text.find(companyFile("ambrelo.mag")), std::string::npos)
        << host.lastMessage().text;
    EXPECT_FALSE(program->ambmagm().visible());
    EXPECT_TRUE(list().visible());
    EXPECT_FALSE(program->files().mag.file().err());
}

// The units of the code choose how much is listed: 1 the last 100 movements, 2 the last 500.
// Adding 10 opens the list near its end instead of at its top.
TEST_F(RegisterProgram, TheViewChoosesTheFirstRegistrationAndWhereTheListOpens)
{
    struct Case
    {
        int16_t code;
        long count;
        std::string firstListed;
        int rows;
        int topRow;
    };
    // With code 2 and 600 movements the list starts at 600 - 500 + 1 = 101 and has 500 rows plus
    // the heading. With code 11 and 150 it starts at 51 and opens at row 101 - 22 = 79; code 10
    // gives 31 - 22 = 9 in the same way. With 20 movements there is nothing to scroll past, so
    // code 12 opens at row 1 and the grid keeps its 26 rows.
    const Case cases[] = {
        {0, 30, "1", 31, 1},  {1, 50, "1", 51, 1},      {2, 600, "101", 501, 1},
        {10, 30, "1", 31, 9}, {11, 150, "51", 101, 79}, {12, 20, "1", 26, 1},
    };
    putArticle(1, "VITE", "Vite");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        storeViewCode(c.code);
        // The count goes down as well as up between cases, from 600 to 30 for example; the list
        // has to follow the count and not the records left in the file.
        putMovements(c.count);
        startProgram();
        EXPECT_EQ(cell(1, 0), c.firstListed);
        EXPECT_EQ(list().elenco.rows(), c.rows);
        EXPECT_EQ(list().elenco.topRow(), c.topRow);
        program.reset();
    }
}

// Each of many different quantities shows its own text, at the first fill and at the next.
TEST_F(RegisterProgram, ManyDifferentQuantitiesEachShowTheirOwnText)
{
    putArticle(1, "VITE", "Vite");
    putMovements(300, [](long n, amb::records::RecMovMag& m) {
        // A quarter is exact in binary, so the two decimals shown are ",25" for each n with no
        // rounding involved.
        m.quantita = static_cast<double>(n) + 0.25;
        // Even numbers become receipts and odd ones issues, so the filled column alternates from
        // row to row and a text left in the wrong column is noticed.
        m.tipo = static_cast<int16_t>(n % 2);
    });
    startProgram();
    for (int fill = 0; fill < 2; ++fill) {
        SCOPED_TRACE(fill);
        for (int n = 1; n <= 300; ++n) {
            ASSERT_EQ(cell(n, n % 2 == 0 ? 5 : 6), std::to_string(n) + ",25") << n;
            ASSERT_EQ(cell(n, n % 2 == 0 ? 6 : 5), "") << n;
        }
        // Fills the same grid again, so the second round checks that no text of the first fill is
        // left or mixed up.
        list().caricamovimenti();
    }
}

TEST_F(RegisterProgram, ChangingTheViewStoresItForTheOtherListsAndListsAgain)
{
    putArticle(1, "VITE", "Vite");
    putMovements(600);
    startProgram();
    ASSERT_EQ(cell(1, 0), "1");
    // The last 500 of 600 movements begin at registration 101.
    list().selvis[2].click();
    EXPECT_EQ(cell(1, 0), "101");
    // The opening position adds 10 to the view already chosen: 2 becomes 12.
    list().visua[1].click();
    // A separate Settings reads what was stored, so the check does not rest on the copy the
    // running program holds.
    amb::printing::Settings s(install(), 0);
    s.caricaconfig();
    EXPECT_EQ(s.generale.vistamagazzino, 12);
}

TEST_F(RegisterProgram, TheSearchFindsAListedRegistrationAndRefusesTheOthers)
{
    putArticle(1, "VITE", "Vite");
    putMovements(150);
    storeViewCode(1); // the last 100: registrations 51 to 150
    startProgram();
    struct Case
    {
        const char* typed;
        const char* message; // nullptr: found
        int row;
    };
    // Zero, text and a number past the last registration, 150, are not valid. Registration 10
    // exists but lies before the first one listed, 51, so it is only not found. A listed one is at
    // row number - 50: 60 at row 10, 140 at row 90. Row 10 can be the top row, while row 90 is
    // past 101 - 24 = 77, so the list stops at 77.
    const Case cases[] = {
        {"0", "Il numero di registrazione cercato non è valido", 0},
        {"lettere", "Il numero di registrazione cercato non è valido", 0},
        {"151", "Il numero di registrazione cercato non è valido", 0},
        {"10", "Il numero di registrazione cercato non è stato trovato", 0},
        {"60", nullptr, 10},
        {"140", nullptr, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Messages pile up over the cases, so each case compares with the count before its own
        // click.
        const size_t before = host.messages().size();
        list().Text1.setText(c.typed);
        list().bottone[ambmag::bottoneCerca].click();
        if (c.message) {
            ASSERT_EQ(host.messages().size(), before + 1);
            EXPECT_EQ(host.lastMessage().text, c.message);
            EXPECT_EQ(host.lastMessage().title, "Attenzione");
            // A refused number is also cleared from the box.
            EXPECT_EQ(list().Text1.text(), "");
            continue;
        }
        EXPECT_EQ(host.messages().size(), before);
        EXPECT_EQ(list().elenco.row(), c.row);
        EXPECT_EQ(cell(c.row, 0), c.typed);
        // Near the end the list shows its last 24 rows.
        EXPECT_EQ(list().elenco.topRow(), c.row < 101 - 24 ? c.row : 101 - 24);
    }
}

TEST_F(RegisterProgram, TheDateSortPutsCancelledFirstAndKeepsTheBlankRowsBelow)
{
    putArticle(1, "VITE", "Vite");
    // Movement 4 has the earliest date and movement 3 is the cancelled one. An order by date alone
    // would begin with 4, so finding 3 first shows the rule for cancelled movements.
    const char* dates[] = {"20250112", "20240305", "20240101", "20231231"};
    putMovements(4, [&](long n, amb::records::RecMovMag& m) {
        m.data = dates[n - 1];
        m.annullato = n == 3 ? 1 : 0;
    });
    startProgram();
    list().srx[ambmag::colonnaData].click();
    // The 21 blank rows of the 26-row grid must stay below the four movements, although a blank
    // text would sort before any date.
    EXPECT_EQ(column(0, 6), (std::vector<std::string>{"3", "4", "2", "1", "", ""}));
    EXPECT_EQ(list().elenco.rows(), 26);
    // The registration button puts them back by number.
    list().srx[ambmag::colonnaRegistrazione].click();
    EXPECT_EQ(column(0, 4), (std::vector<std::string>{"1", "2", "3", "4"}));
}

namespace {

// Article 1 and three movements, of 1 March, 1 January (cancelled) and 1 February 2024.
void putThreeMovementsOneCancelled(RegisterProgram& t)
{
    t.putArticle(1, "VITE", "Vite");
    const char* dates[] = {"20240301", "20240101", "20240201"};
    // File order differs from date order and the cancelled movement sits between the other two, so
    // a re-sort has to both move records and drop one: 1, 2, 3 becomes 3, 1.
    t.putMovements(3, [&](long n, amb::records::RecMovMag& m) {
        m.data = dates[n - 1];
        m.annullato = n == 2 ? 1 : 0;
    });
}

} // namespace

TEST_F(RegisterProgram, TheResortRewritesTheRegisterInDateOrderWhenConfirmed)
{
    putThreeMovementsOneCancelled(*this);
    // Compared twice: with the archive after the answer No, and with the copy kept after the
    // re-sort.
    const std::string before = readBytes(companyFile("ambrelo.mag"));
    startProgram();

    // Another program of the suite open: refused before the question.
    // Another program holds the company; a window of a program that holds nothing of it
    // would keep nothing out.
    vb::Err otherErr;
    // Held in an optional so that reset() can give the company up halfway through the test.
    std::optional<vb::FileLock> other =
        amb::archives::useCompany(otherErr, companyFile("ambrelo.tot"));
    ASSERT_TRUE(other->locked());
    list().bottone[ambmag::bottoneRiordina].click();
    EXPECT_EQ(host.lastMessage().text,
              "Prima di procedere al riordino è necessario chiudere i programmi di Ambrelo in "
              "uso sull'azienda 000, anche sugli altri computer.");
    other.reset();
    // An open window of another program does not refuse the re-sort by itself: with the hold
    // released, the question is asked.
    host.setOtherWindows({"Anagrafica clienti"});
    // No: nothing changes.
    host.setAutoAcknowledge(false);
    host.answerNext(MsgResult::No, "Confermi il riordino?");
    list().bottone[ambmag::bottoneRiordina].click();
    EXPECT_EQ(readBytes(companyFile("ambrelo.mag")), before);
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 3);

    host.answerNext(MsgResult::Yes, "Confermi il riordino?");
    list().bottone[ambmag::bottoneRiordina].click();
    // The cancelled movement is not carried over, so the count falls from 3 to 2 with the file.
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 2);
    EXPECT_EQ(column(4, 3), (std::vector<std::string>{"MOV 3", "MOV 1", ""}));
    // The archive as it was before the re-sort remains under the work name, cancelled movement
    // included.
    EXPECT_EQ(readBytes(companyFile("ambrelo.$$$")), before);
    // The button is back and srt is hidden again, the state in which another re-sort can be
    // started.
    EXPECT_TRUE(list().bottone[ambmag::bottoneRiordina].visible());
    EXPECT_FALSE(list().srt.visible());
    // The archive opened again: the list reads the re-sorted movements.
    list().bottone[ambmag::bottoneAggiorna].click();
    EXPECT_EQ(cell(1, 1), "01/02/2024");
}

// A program of another desk holds the company: the re-sort, which replaces the archive whole,
// is refused before its question, saying so, and the register and its count stay as they
// were, the program's own hold kept; once that program has ended the re-sort runs.
TEST_F(RegisterProgram, TheResortIsRefusedWhileAProgramOfAnotherDeskHoldsTheCompany)
{
    putThreeMovementsOneCancelled(*this);
    const std::string mag = readBytes(companyFile("ambrelo.mag"));
    const std::string tot = readBytes(companyFile("ambrelo.tot"));
    // The other hold lasts only while the lambda runs; the program started inside it lives on and
    // is used again below.
    ASSERT_TRUE(whileAnotherDeskHoldsTheCompany([&] {
        startProgram();
        host.clearMessages();
        list().bottone[ambmag::bottoneRiordina].click();
        return true;
    }));
    // A single message means that the question was never put, as it would have been a second one.
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text,
              "Prima di procedere al riordino è necessario chiudere i programmi di Ambrelo in "
              "uso sull'azienda 000, anche sugli altri computer.");
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Critical);
    EXPECT_TRUE(readBytes(companyFile("ambrelo.mag")) == mag);
    EXPECT_TRUE(readBytes(companyFile("ambrelo.tot")) == tot);
    // The refusal comes before any work file is made, so none may be left in the company's folder.
    EXPECT_FALSE(exists(companyFile("ambrelo.$$$")));
    EXPECT_TRUE(list().bottone[ambmag::bottoneRiordina].visible());
    vb::Err err;
    // Sole use of the company cannot be had while the program keeps its own hold, so a failed lock
    // here is the expected result.
    EXPECT_FALSE(amb::archives::companyAlone(err, companyFile("ambrelo.tot")).locked())
        << "the program let its hold go";
    err.dismiss("looked at above");

    host.setAutoAcknowledge(false);
    host.answerNext(MsgResult::Yes, "Confermi il riordino?");
    // The same program, not restarted, can now re-sort: its own hold does not stand in its way.
    list().bottone[ambmag::bottoneRiordina].click();
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 2);
    EXPECT_EQ(column(4, 3), (std::vector<std::string>{"MOV 3", "MOV 1", ""}));
}

TEST_F(RegisterProgram, AViewChosenWhileTheResortRunsIsNotStored)
{
    putArticle(1, "VITE", "Vite");
    putMovements(3);
    startProgram();
    const auto storedView = [this] {
        amb::printing::Settings s(install(), 0);
        s.caricaconfig();
        return s.generale.vistamagazzino;
    };
    const int16_t before = storedView();
    int clicks = 0;
    // Runs when the re-sort lets waiting events through, so these clicks arrive in the middle of
    // it, as a person's would.
    host.atDoEvents([this, &clicks] {
        list().selvis[2].click();
        list().visua[1].click();
        list().srx[ambmag::colonnaData].click();
        ++clicks;
    });
    host.answerNext(MsgResult::Yes, "Confermi il riordino?");
    list().bottone[ambmag::bottoneRiordina].click();
    // Without this the checks below would also pass if the clicks had never happened; exactly one
    // run shows that they fell within the re-sort.
    ASSERT_EQ(clicks, 1);
    EXPECT_EQ(storedView(), before);
    // The view in memory must be unchanged too, or the next save of the settings would store it
    // after all.
    EXPECT_EQ(program->settings().generale.vistamagazzino, before);
    // Once it has ended the view is stored again.
    list().selvis[1].click();
    EXPECT_NE(storedView(), before);
}

TEST_F(RegisterProgram, AResortThatFailsSaysItsStageAndChangesNothing)
{
    const std::string cause =
        " Probabilmente qualche applicazione non è stata chiusa correttamente oppure qualche "
        "computer della rete sta utilizzando Ambrelo. Verificate ed eventualmente riavviate "
        "Windows.";
    struct Case
    {
        const char* what;
        long movements;
        bool workFileTaken; // a folder stands where the work file goes
        const char* stage;
    };
    // 32001 is one above the limit, so loading fails. In the other case three movements load
    // without trouble and the failure comes when the work file is made.
    const Case cases[] = {
        {"more than 32,000 movements in force", 32001, false,
         " durante la procedura di caricamento in memoria del dati da riordinare."},
        {"the work file cannot be written", 3, true,
         " durante la procedura di duplicazione del file indici."},
    };
    putArticle(1, "VITE", "Vite");
    startProgram();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The program is already running: the movements are written through another handle, and
        // the re-sort must find the new count by itself.
        putMovements(c.movements);
        if (c.workFileTaken)
            std::filesystem::create_directory(companyFile("ambrelo.$$$"));
        const std::string before = readBytes(companyFile("ambrelo.mag"));
        host.answerNext(MsgResult::Yes, "Confermi il riordino?");
        list().bottone[ambmag::bottoneRiordina].click();
        const std::string text = host.lastMessage().text;
        // rfind with position 0 matches only at the start of the text. The error number after it
        // is left unchecked, and the stage and the cause must then follow one another directly.
        EXPECT_EQ(text.rfind("Si è verificato l'errore ", 0), 0u) << text;
        EXPECT_NE(text.find(std::string(c.stage) + cause), std::string::npos) << text;
        EXPECT_EQ(readBytes(companyFile("ambrelo.mag")), before);
        // The count is checked as well as the bytes: a count changed without its file would hide
        // movements or list records that do not exist.
        EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, c.movements);
        EXPECT_TRUE(list().bottone[ambmag::bottoneRiordina].visible());
        EXPECT_FALSE(list().srt.visible());
        // Frees the work name for the next case; when nothing stands there the call does nothing.
        std::filesystem::remove_all(companyFile("ambrelo.$$$"));
    }
}

// A plain TEST: the text depends only on the stage and the error, so no company or program is
// needed.
TEST(ResortMessages, EachStageHasItsText)
{
    using Stage = amb::archives::Resort::Stage;
    vb::Err err;
    err.raise(vb::ErrorCode::DeviceIo, "ambrelo.mag");
    // Write and Counters share one text, so the message alone does not tell these two stages
    // apart.
    const std::pair<Stage, const char*> cases[] = {
        {Stage::Load, " durante la procedura di caricamento in memoria del dati da riordinare."},
        {Stage::Sort,
         " durante la procedura di riordino dei dati in memoria del dati da riordinare."},
        {Stage::Copy, " durante la procedura di duplicazione del file indici."},
        {Stage::Open, " durante la procedura di apertura del file indici."},
        {Stage::Write, " durante la procedura di salvataggio dei dati riordinati."},
        {Stage::Counters, " durante la procedura di salvataggio dei dati riordinati."},
    };
    for (const auto& [stage, text] : cases)
        EXPECT_EQ(amb::docedit::messaggioRiordino(stage, err),
                  std::string("Si è verificato l'errore 57") + text +
                      " Probabilmente qualche applicazione non è stata chiusa correttamente "
                      "oppure qualche computer della rete sta utilizzando Ambrelo. Verificate ed "
                      "eventualmente riavviate Windows.");
    // Building the message leaves the error standing, even after the whole loop; whoever shows the
    // text still has to dismiss it.
    EXPECT_TRUE(err);
}
