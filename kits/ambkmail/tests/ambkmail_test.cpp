/*
 * Drives the mailing kit's main window through a headless host, over customer and layout files
 * written straight into a test installation. Index entries and customer records fill the recipient
 * grid, the marks in the grid choose who gets a letter, and a run reads each marked customer again
 * by the record number kept in its row. Files are normally written before the kit starts; a later
 * write shows what happens when the data changes under a filled list. Answers to questions are
 * queued on the host before the click that raises them, and results are read back from the grid,
 * the messages and the print jobs.
 */
#include "kits/ambkmail/tests/ambkmail_fixture.h"

#include "platform/testing/failing_reads.h"
#include "platform/testing/unreadable_file.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using forms::MsgResult;

constexpr const char* noLayout = "Non è stato creato alcun prospetto: clic sul bottone "
                                 "'Prospetto' per impostare la forma grafica dei tabulati";
constexpr const char* missingLayout =
    "Il file di definizione del prospetto è mancante oppure danneggiato: clic sul bottone "
    "'Prospetto' per correggere gli errori o reimpostare la forma grafica";

// Starts each test with five customers at records 1 to 5, in index order. The helper does not
// sort, so the list has to be given in name order.
class MainWindow : public KitProgram
{
protected:
    void SetUp() override
    {
        // The deleted customer sits in the middle, at record 3, so from there on a grid row and
        // its record number differ: FERRI is row 3 but record 4.
        auto deleted = customer("CANCELLATO", "");
        deleted.eliminato = 1;
        // With the label flag at "1" the row shows the secondary name and city. The secondary CAP
        // "00000" has the numeric value 0, so the city column is "LODI" with no CAP before it.
        auto secondary = customer("FERRI", "ferri@example.it");
        secondary.indeti = "1";
        secondary.nomesec1 = "FERRI - DEPOSITO";
        secondary.cittasec = "LODI";
        secondary.capsec = "00000";
        putCustomers({customer("ALFA", "alfa@example.it"), customer("BETA", ""), deleted,
                      secondary, customer("ZETA", "zeta@example.it")});
    }
};

TEST_F(MainWindow, ListsTheLiveCustomersMarkedInIndexOrder)
{
    startProgram();
    // The count includes the heading row 0: one heading and four recipients make 5.
    ASSERT_EQ(form().righeUsate(), 5);
    EXPECT_EQ(form().elenco.rows(), 26); // 25 rows show at least
    EXPECT_EQ(vb::trim(form().elenco.textMatrix(1, 0)), "ALFA");
    EXPECT_EQ(vb::trim(form().elenco.textMatrix(1, 3)), "20100 MILANO");
    EXPECT_EQ(vb::trim(form().elenco.textMatrix(3, 0)), "FERRI - DEPOSITO");
    EXPECT_EQ(vb::trim(form().elenco.textMatrix(3, 3)), "LODI");
    // Column 5 holds the customer's record number, which is how a row finds its customer again
    // after a sort or a filter.
    EXPECT_EQ(form().elenco.textMatrix(3, 5), "4");
    EXPECT_EQ(marks(), (std::vector<std::string>{"SI", "SI", "SI", "SI"}));
    EXPECT_EQ(form().tabulato.text(), "000 Nessun prospetto creato");
    EXPECT_EQ(form().Combo2.text(), "Tutte le regioni");
    EXPECT_EQ(form().srx[0].width(), 3560);
    // The left edge of a heading button is 240 plus the widths of the columns before it, here
    // 13500.
    EXPECT_EQ(form().srx[4].left(), 240 + 3560 + 3500 + 3100 + 3100);
}

TEST_F(MainWindow, MarksFiltersAndSortsTouchOnlyTheRecipients)
{
    startProgram();
    form().elenco.userClickCell(2, 0);
    form().elenco.userClickCell(10, 0); // a filler row stays empty
    EXPECT_EQ(marks(), (std::vector<std::string>{"SI", "NO", "SI", "SI"}));
    EXPECT_EQ(form().elenco.textMatrix(10, 4), "");
    // Button 5 takes the mark off all recipients and button 6 puts it back; neither may write into
    // the filler rows, where a mark would look like a recipient.
    form().bottone[5].click();
    EXPECT_EQ(marks(), (std::vector<std::string>{"NO", "NO", "NO", "NO"}));
    form().bottone[6].click();
    EXPECT_EQ(form().elenco.textMatrix(5, 4), "");

    // The city column is compared as shown, CAP first, so "20100 MILANO" comes before "LODI"
    // because digits sort before letters.
    form().srx[3].click(); // by city: LODI after the three of MILANO, the fillers below
    EXPECT_EQ(vb::trim(form().elenco.textMatrix(4, 3)), "LODI");
    EXPECT_EQ(form().elenco.textMatrix(4, 4), "SI");
    EXPECT_EQ(form().elenco.rows(), 26);
    EXPECT_EQ(form().elenco.textMatrix(5, 0), "");
    EXPECT_EQ(program->app().focusedControl(), &form().t_inizio);

    // The final-consumer box alone does not refill; the e-mail box does at once.
    form().consumatore.setValue(forms::CheckBox::Checked);
    EXPECT_EQ(form().righeUsate(), 5);
    // The box is cleared before the next one is ticked, since the refill that follows would
    // otherwise also keep final consumers only.
    form().consumatore.setValue(forms::CheckBox::Unchecked);
    form().Check1.setValue(forms::CheckBox::Checked);
    EXPECT_EQ(form().righeUsate(), 4); // BETA has no address
    // The bounds are upper-cased to "B" and "G": ALFA falls before, ZETA after. BETA is within
    // them but is still held back by the e-mail box, which leaves FERRI, record 4.
    form().t_inizio.setText("b");
    form().t_fine.setText("g");
    form().bottone[4].click();
    ASSERT_EQ(form().righeUsate(), 2);
    EXPECT_EQ(form().elenco.textMatrix(1, 5), "4");
}

TEST_F(MainWindow, PrintsOneJobForEachMarkedRecipientInGridOrder)
{
    forms::RichText letter("Gentile $$$003$$$,\nauguri da $$$007$$$.");
    putLayout(1, "Auguri", letter);
    startProgram();
    EXPECT_EQ(form().tabulato.text().substr(0, 10), "001 Auguri");
    // All marks are cleared first because a click toggles: on the freshly filled list, where every
    // row is "SI", the two clicks below would unmark ZETA and ALFA.
    form().bottone[5].click();
    form().elenco.userClickCell(4, 0); // ZETA
    form().elenco.userClickCell(1, 0); // ALFA
    form().srx[0].click();             // the order is the grid's after a sort: ALFA first
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    form().bottone[2].click();
    ASSERT_EQ(host.printJobs().size(), 2u);
    // The line break of the letter does not appear here because the helper joins the printed texts
    // without a separator.
    EXPECT_EQ(printed(host.printJobs()[0]), "Gentile ALFA,auguri da MILANO.");
    EXPECT_EQ(printed(host.printJobs()[1]), "Gentile ZETA,auguri da MILANO.");
    EXPECT_EQ(marks(), (std::vector<std::string>{"SI", "NO", "NO", "SI"}));
    EXPECT_EQ(host.messages().size(), 1u); // the question only

    host.answerNext(MsgResult::No, "Iniziare la stampa?");
    form().bottone[2].click();
    EXPECT_EQ(host.printJobs().size(), 2u);
}

TEST_F(MainWindow, ThreeRecipientsMarkedSiSiNoGiveTwoPrintJobs)
{
    // Records 4 and 5 from the setup stay in the archive, but the count is now 3 and the fill
    // walks no index entry beyond it.
    putCustomers({customer("UNO", ""), customer("DUE", ""), customer("TRE", "")});
    putLayout(1, "Lettera", forms::RichText("Per $$$003$$$"));
    startProgram();
    form().elenco.userClickCell(3, 0);
    EXPECT_EQ(marks(), (std::vector<std::string>{"SI", "SI", "NO"}));
    host.answerNext(MsgResult::Yes);
    form().bottone[2].click();
    ASSERT_EQ(host.printJobs().size(), 2u);
    EXPECT_EQ(printed(host.printJobs()[0]), "Per UNO");
    EXPECT_EQ(printed(host.printJobs()[1]), "Per DUE");
}

TEST_F(MainWindow, ARunStopsWithoutALayoutOrItsFile)
{
    startProgram();
    form().bottone[2].click();
    EXPECT_EQ(host.lastMessage().text, noLayout);
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Critical);

    putLayout(2, "Perso", forms::RichText("x"));
    // The index entry stays while its RTF file goes, so the layout can still be chosen and the run
    // stops on the missing file, with a different message from the one for no layout at all.
    std::remove(ambkmail::layoutPath(install(), "002").c_str());
    form().loadprospetto();
    form().bottone[2].click();
    EXPECT_EQ(host.lastMessage().text, missingLayout);
    EXPECT_TRUE(host.printJobs().empty());
}

TEST_F(MainWindow, AnUnreadableCustomerGetsNoLetterAndIsListedAfterTheRun)
{
    putLayout(1, "Lettera", forms::RichText("Per $$$003$$$"));
    // Index entry 6 names record 40, past the end of the archive.
    auto ghost = customer("OMEGA", "");
    putCustomer(6, ghost);
    setCustomerCount(6);
    startProgram();
    // The list skips it already; a row pointing past the end comes from a compacted archive.
    ASSERT_EQ(form().righeUsate(), 6);
    // OMEGA was listed from record 6. Changing column 5 of its row to 40 makes the run look for a
    // record the archive does not hold, while the name in the message still comes from the grid.
    form().elenco.setTextMatrix(5, 5, "40");
    form().bottone[5].click();
    form().elenco.userClickCell(1, 0);
    form().elenco.userClickCell(5, 0);
    host.answerNext(MsgResult::Yes);
    form().bottone[2].click();
    ASSERT_EQ(host.printJobs().size(), 1u);
    EXPECT_EQ(printed(host.printJobs()[0]), "Per ALFA");
    EXPECT_EQ(form().nonRaggiunti(),
              (std::vector<std::string>{"OMEGA: la scheda del cliente non si legge"}));
    EXPECT_EQ(host.lastMessage().text, "Il prospetto non è stato stampato per:\n"
                                       "OMEGA: la scheda del cliente non si legge");
}

// Each marked customer is read again when its letter is made: one another desk deleted after
// the list was filled, changed so that it no longer passes the filters, or whose place another
// customer took, gets no letter and is named after the run.
TEST_F(MainWindow, ACustomerDeletedOrChangedSinceTheListGetsNoLetterAndIsNamed)
{
    putLayout(1, "Lettera", forms::RichText("Per $$$003$$$"));
    putCustomer(6, customer("GAMMA", "gamma@example.it"));
    setCustomerCount(6);
    startProgram();
    form().Check1.setValue(forms::CheckBox::Checked); // customers with an address: a new fill
    // Heading, ALFA, FERRI, ZETA and GAMMA; BETA has no address. GAMMA comes last because its
    // index entry is at position 6.
    ASSERT_EQ(form().righeUsate(), 5);
    // Meanwhile, on another desk.
    putCustomer(1, customer("ALFA", ""));
    auto deleted = customer("FERRI", "ferri@example.it");
    deleted.eliminato = 1;
    putCustomer(4, deleted);
    // OMEGA has an address and would pass the filter, so the filters alone cannot tell that record
    // 5 now belongs to someone else; the run must also notice that it no longer matches the listed
    // row.
    putCustomer(5, customer("OMEGA", "omega@example.it"));
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    form().bottone[2].click();
    ASSERT_EQ(host.printJobs().size(), 1u);
    EXPECT_EQ(printed(host.printJobs()[0]), "Per GAMMA");
    const std::string changed = "la scheda del cliente è stata modificata dopo la compilazione "
                                "dell'elenco";
    // The names are those of the listed rows, not of the records now on file: FERRI keeps its
    // secondary name and record 5 is still called ZETA.
    EXPECT_EQ(form().nonRaggiunti(),
              (std::vector<std::string>{
                  "ALFA: " + changed,
                  "FERRI - DEPOSITO: il cliente è stato eliminato dopo la compilazione "
                  "dell'elenco",
                  "ZETA: " + changed}));
    EXPECT_EQ(host.lastMessage().text.rfind("Il prospetto non è stato stampato per:\nALFA: ", 0),
              0u)
        << host.lastMessage().text;
}

TEST_F(MainWindow, ALayoutThatOpensButDoesNotReadPrintsNothing)
{
    // A folder in place of the layout file: it opens, and reading it fails.
    putLayout(1, "Lettera", forms::RichText("x"));
    const std::string path = ambkmail::layoutPath(install(), "001");
    std::remove(path.c_str());
    std::filesystem::create_directory(path);
    startProgram();
    form().bottone[5].click();
    form().elenco.userClickCell(1, 0);
    // The text box already holds a letter, so a run that went on after the failed read would print
    // this old text.
    form().testo.setText("lettera di prima");
    host.answerNext(MsgResult::Yes);
    form().bottone[2].click();
    EXPECT_TRUE(host.printJobs().empty());
    EXPECT_EQ(form().nonRaggiunti(),
              (std::vector<std::string>{"ALFA: il prospetto non si legge"}));
}

TEST_F(MainWindow, AnOlderLaunchTokenEndsTheKitWithItsMessage)
{
    host.setAutoAcknowledge(true);
    auto tokens = amb::launch::readTokens(install());
    // The program is built directly because the fixture's start helper passes the current token;
    // here the older one is followed by company "000".
    program = std::make_unique<ambkmail::Program>(host, install(), tokens.older + "000");
    program->start();
    EXPECT_EQ(host.lastMessage().text,
              "Questo modulo non è compatibile con la versione di Ambrelo in esecuzione");
    EXPECT_TRUE(program->app().quitting());
}

// A name-index entry or a customer the fill cannot read is said once naming its file and no
// recipient is listed (none left out without a word); readable again, the list is whole.
TEST_F(MainWindow, ACustomerThatCannotBeReadIsSaidAndNoRecipientIsListed)
{
    startProgram();
    // The cases refer to the archives the running kit holds open, so the kit has to be started
    // first and the failure strikes the objects the fill reads from.
    const std::vector<ambtest::ArchiveCase> cases = {
        {"the name index", "ambrelo.src", program->files().src.file()},
        {"the customer", "ambrelo.cli", program->files().cli.file()},
    };
    for (const ambtest::ArchiveCase& c : cases) {
        SCOPED_TRACE(c.what);
        ambtest::failReads(c.archive);
        host.clearMessages();
        host.setAutoAcknowledge(true);
        form().bottone[4].click();
        EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile(c.file)));
        EXPECT_EQ(form().righeUsate(), 1);
        // The first row below the heading must be blank in all six columns, or a recipient of the
        // previous fill would still be seen there.
        for (int col = 0; col < 6; ++col)
            EXPECT_EQ(form().elenco.textMatrix(1, col), "") << col;
        EXPECT_FALSE(c.archive.err());
        // Reopening the archive on its own path ends the failing reads, so the next case starts
        // from a kit that can fill its list again.
        ASSERT_TRUE(c.archive.open(c.archive.path()));
        host.setAutoAcknowledge(false);
        host.clearMessages();
        form().bottone[4].click();
        EXPECT_TRUE(host.messages().empty());
        EXPECT_EQ(form().righeUsate(), 5);
        EXPECT_EQ(vb::trim(form().elenco.textMatrix(1, 0)), "ALFA");
    }
}

} // namespace
