/*
 * Drives the window that records payments on an issued invoice, from its selection in the list to
 * the files left behind. The fixture writes the invoice and code tables; open() then starts the
 * program with a chosen set of installed programs and selects the invoice. Tests type dates and
 * amounts into the rows, confirm, and read the records back from disk. The installed set decides
 * what follows a store: nothing posted, a journal entry written directly, or the entry window
 * taking over. Records rewritten behind an open window stand for another program's work.
 */
#include "common/payments/journal.h"
#include "common/ambinc/ambinc.h"
#include "common/ambinc/ambinca.h"
#include "common/ambinc/ambincc.h"
#include "masters/ambcli/tests/ambcli_fixture.h"

#include "common/archives/code_tables.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "platform/testing/cent_amounts.h"
#include "platform/testing/file_size_limit.h"
#include "platform/vb/working_date.h"

using forms::MsgResult;
using namespace amb::records;

// One customer with one deferred-VAT invoice of two instalments (60 and 40, VAT 10), the
// customer program started and the collection window opened on the invoice.
class CollectionWindow : public CustomerProgram
{
protected:
    // Only the invoice's first record is written here; a test that needs the second one
    // (ambrelo.f2e) writes it itself or lets the store create it. The tables must be on disk
    // before open() starts the program.
    void SetUp() override
    {
        putCustomer(1, "ROSSI SPA");
        RecFattura f;
        f.numcli = 1;
        f.numero = "7";
        f.voce = 3;
        f.dataemissione = "20240301";
        f.dataregistrazione = "20240302";
        f.imponibile[0] = 90;
        f.imposta[0] = 10;
        f.rata = {60, 40, 0, 0};
        f.scadenza = {"31032024", "30042024", "", ""};
        // Payment term 2 of the tables below, which the window shows as "30-60 GG".
        f.pagamento = "2";
        f.ivadifferita = "1";
        writeRecord("ambrelo.fte", 1, f);
        setCount(Slot::FattureEmesse, 1);
        amb::archives::CodeTables tables;
        amb::archives::PaymentTerm term;
        term.descrizione = "RIMESSA DIRETTA";
        tables.setPaymentTerm(1, term);
        term.descrizione = "30-60 GG";
        tables.setPaymentTerm(2, term);
        amb::archives::Bank bank;
        bank.descrizione = "BANCA UNO";
        tables.setBank(1, bank);
        bank.descrizione = "BANCA TRE";
        tables.setBank(3, bank);
        vb::Err err;
        ASSERT_TRUE(tables.scrivitabelle(companyFile("ambrelo.tab"), err));
    }
    // Writes the installed programs, starts the program and clicks the invoice in the list.
    void open(const std::vector<std::string>& installed)
    {
        // "=INC" heads the list in every test; the argument adds "=CAS" or "=PIA", which change
        // what happens after a collection is stored.
        std::vector<std::string> lines{"=INC"};
        lines.insert(lines.end(), installed.begin(), installed.end());
        writeText(programFile("ambrelo.prg"), lines);
        startProgram();
        // The list is reached through the program's main form, so these steps have to run in this
        // order: scroll to the customer, open the list, click the invoice in row 1.
        form().HScroll1.userScroll(1);
        form().bottone[7].click();
        list().elenco.userClickCell(1, 0);
        ASSERT_TRUE(w().visible());
    }
    // Rows count from 0, so row 0 is the first instalment. Nothing is stored until bottone[1] is
    // clicked.
    void enter(int row, const std::string& date, const std::string& amount)
    {
        w().dver[row].setText(date);
        w().ver[row].setText(amount);
    }
    ambcli::Ambinc& list() { return program->ambinc(); }
    ambcli::Ambinca& w() { return program->ambinca(); }
    // Reads the record from disk on each call, so an assertion sees what was stored and not what
    // the window holds in memory.
    RecFattura invoice() { return readRecord<RecFattura>("ambrelo.fte", 1); }
    RecFattura2 second() { return readRecord<RecFattura2>("ambrelo.f2e", 1); }
    std::string today() { return vb::today(install()).format(); }
};

TEST_F(CollectionWindow, OpensOnTheInvoiceWithCashAndTheBanksOfTheCodeTables)
{
    open({});
    EXPECT_EQ(w().caption(), "Incasso fattura emessa");
    // Bank 2 was never set and is left out, so a position in this list is not a bank code: item 2
    // is bank 003.
    EXPECT_EQ(w().Combo2.items(),
              (std::vector<std::string>{"000 Cassa contanti", "001 BANCA UNO", "003 BANCA TRE"}));
    EXPECT_EQ(w().Combo2.listIndex(), 0);
    // Unlike the banks, payment terms without a description are listed too: two are set and the
    // list still has 60 items.
    EXPECT_EQ(w().Combo1.listCount(), 60);
    EXPECT_EQ(w().Combo1.text(), "30-60 GG");
    EXPECT_EQ(w().total.text(), "100,00 ");
    EXPECT_EQ(w().dsca[0].text(), "31/03/2024");
    EXPECT_EQ(w().dsca[2].text(), "");
    EXPECT_EQ(w().sca[1].text(), "40,00");
    EXPECT_EQ(w().ddver[0].text(), today());
    EXPECT_TRUE(w().dver[0].hasFocus());
    EXPECT_EQ(w().Label1[33].caption(), "Clic qui");
    EXPECT_EQ(w().Label1[32].caption(), "La 1' rata è stata integralmente incassata? ");
    EXPECT_EQ(w().bottone[1].caption(), "Conferma");
}

TEST_F(CollectionWindow, ClicQuiFillsTheRemainingAmountOfUnsettledInstalments)
{
    RecFattura f = invoice();
    f.pagato = {60, 12.5, 0, 0}; // instalment 1 settled, 27.50 left on instalment 2
    // Both records have to be in place before open(), because the window takes its figures when
    // the invoice is clicked.
    writeRecord("ambrelo.fte", 1, f);
    RecFattura2 f2;
    f2.marcatore = marcatoreFattura2;
    f2.rata = {0, 5};
    writeRecord("ambrelo.f2e", 1, f2);
    open({});

    // Instalment 1 has 60 paid of 60, so nothing remains and its row stays blank, date included.
    w().Label1[33].click();
    EXPECT_EQ(w().dver[0].text(), "");
    w().Label1[34].click();
    EXPECT_EQ(w().dver[1].text(), today());
    // 40 due less 12.5 paid leaves 27.5. The box gets a plain number with a point, not the "27,50"
    // form of the display fields.
    EXPECT_EQ(w().ver[1].text(), "27.5"); // read back whole by the storing
    EXPECT_TRUE(w().dver[1].hasFocus());

    w().ver[1].setText("3");
    // This label fills every unsettled row at once and replaces what was typed: the 3 becomes 27.5
    // again.
    w().Label1[41].click();
    EXPECT_EQ(w().ver[0].text(), "");
    EXPECT_EQ(w().ver[1].text(), "27.5");
    EXPECT_EQ(w().ver[2].text(), "");
    // The sixth instalment in the fourth row, which carries the later ones; nothing in the
    // hidden rows.
    EXPECT_EQ(w().ver[3].text(), "5");
    EXPECT_EQ(w().dver[3].text(), today());
    EXPECT_EQ(w().ver[5].text(), "");
    EXPECT_TRUE(w().dver[0].hasFocus());
}

// An invoice of six instalments, whose fourth row carries the fourth and later ones: an amount
// there above what they still owe settles them in order and the surplus goes to the last
// instalment, nothing of it dropped; the hidden rows take the fourth row's date.
TEST_F(CollectionWindow, TheFourthRowOfSixInstalmentsGivesWhatItCollectsBeyondThemToTheLast)
{
    RecFattura f = invoice();
    f.imponibile[0] = 540;
    f.imposta[0] = 60;
    // The first record holds instalments one to four and the second holds five and six. Six times
    // 100 matches the 600 of taxable amount and VAT set above.
    f.rata = {100, 100, 100, 100};
    f.pagato = {100, 100, 100, 40}; // 60 left on the fourth
    f.scadenza = {"31032024", "30042024", "31052024", "30062024"};
    writeRecord("ambrelo.fte", 1, f);
    RecFattura2 f2;
    f2.marcatore = marcatoreFattura2;
    f2.rata = {100, 100};
    f2.scadenza = {"31072024", "31082024"};
    writeRecord("ambrelo.f2e", 1, f2);
    open({});
    // 60 + 100 + 100 owed by the three; 300 collected.
    enter(3, "15/07/2024", "300");
    w().bottone[1].click();
    EXPECT_DOUBLE_EQ(invoice().pagato[3], 100);
    EXPECT_EQ(invoice().datapagamento[3], "15072024");
    EXPECT_DOUBLE_EQ(second().pagato[0], 100);
    // 300 less 60 for the fourth and 100 for the fifth leaves 140, which is 40 more than the sixth
    // instalment's 100.
    EXPECT_DOUBLE_EQ(second().pagato[1], 140);
    EXPECT_EQ(second().datapagamento[0], "15072024");
    EXPECT_EQ(second().datapagamento[1], "15072024");
}

TEST_F(CollectionWindow, AnAmountWithoutAValidDateIsRefusedAndNothingIsWritten)
{
    // The cash book is installed so that an entry posted in spite of the refusal would show up in
    // the journal counter.
    open({"=CAS"});
    const std::string before = readBytes(companyFile("ambrelo.fte"));
    enter(0, "15/03/2024", "10");
    // Row 0 is valid and row 2 is not, which shows that one bad row holds back the whole
    // collection. The invoice has no third instalment, yet the row is checked all the same.
    enter(2, "", "5");
    // The answer is queued before the click because the message comes up while the click is being
    // handled.
    host.answerNext(MsgResult::Ok, "Una o più date di versamento non sono valide");
    w().bottone[1].click();
    EXPECT_EQ(host.lastMessage().title, "Attenzione");
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Critical);
    EXPECT_TRUE(w().visible());
    EXPECT_TRUE(w().dver[2].hasFocus());
    EXPECT_EQ(readBytes(companyFile("ambrelo.fte")), before);
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 0);
}

TEST_F(CollectionWindow, PartialCollectionIsStoredAndTheListReloads)
{
    open({});
    // Column 6 shows what is still owed: 100 now, and 100 - 20 = 80 once the list has reloaded.
    ASSERT_EQ(list().elenco.textMatrix(1, 6), "100,00");
    enter(1, "15/03/2024", "20");
    enter(0, "14/03/2024", "");
    w().bottone[1].click();

    RecFattura f = invoice();
    EXPECT_EQ(f.pagato[1], 20);
    EXPECT_EQ(f.datapagamento[1], "15032024");
    EXPECT_EQ(f.datapagamento[0], "14032024"); // a date without an amount is stored too
    EXPECT_EQ(f.saldata, 0);
    // The fixture wrote no second record, so the store has created this one.
    RecFattura2 f2 = second();
    EXPECT_EQ(f2.marcatore, 999);
    // Month and year of the collection date, without the day.
    EXPECT_EQ(f2.periodoiva[0], "032024");
    EXPECT_DOUBLE_EQ(f2.ivacompetenza[0], 2); // 10 / 100 x 20
    EXPECT_EQ(w().tiva.caption(), "2");

    // No accounting program installed: nothing posted, the list is back and refilled.
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 0);
    EXPECT_FALSE(w().visible());
    EXPECT_TRUE(w().loaded());
    EXPECT_TRUE(list().visible());
    // The reload request has been used up: the list was refilled and the flag is back at 0.
    EXPECT_EQ(program->ricaricalista, 0);
    EXPECT_EQ(list().elenco.textMatrix(1, 6), "80,00");
}

// With "=CAS" but without "=PIA" the store posts a single entry for all rows, with no further
// window. A side of 0 is a debit and 1 a credit, and a credit note turns the sides round.
TEST_F(CollectionWindow, CashBookWritesTheJournalEntryItself)
{
    using P = std::pair<long long, long long>;
    struct Case
    {
        int16_t creditNote;
        int means; // item of Combo2
        std::string description, meansAccount;
        std::array<int16_t, 3> sides;
        // Progressive debit and credit in cents after the entry: the revenue item and the cash
        // move; the third bank, which the chart does not hold, moves nothing.
        P item, cash;
    };
    const Case cases[] = {
        {0, 0, "Incasso fattura 7", "25019999", {1, 0, 1}, {0, 4050}, {4050, 0}},
        {1, 2, "Pagamento n.credito7", "25010003", {0, 1, 0}, {4050, 4050}, {4050, 0}},
    };
    // The order fixes the record numbers used below: 1 is the customer, 2 the cash account, 3 the
    // revenue item.
    putAccounts({{"05030001", "ROSSI SPA"}, {"25019999", "CASSA"}, {"51010003", "VENDITE"}});
    // Amounts are compared as whole cents, so that no rounding of a floating-point sum can decide
    // the result.
    auto progressives = [&](long n) {
        const RecConto a = readRecord<RecConto>("ambrelo.con", n);
        return P(ambtest::inCents(a.progdare), ambtest::inCents(a.progavere));
    };
    open({"=CAS"});
    int entries = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        // Read again on each pass, so that only the credit note flag changes and what the earlier
        // pass collected stays on the invoice.
        RecFattura f = invoice();
        f.notacredito = c.creditNote;
        writeRecord("ambrelo.fte", 1, f);
        // Selecting the invoice again makes the window load the changed record; on the first pass
        // it is already open on the old one.
        list().elenco.userClickCell(1, 0);
        ASSERT_TRUE(w().visible());
        w().Combo2.setListIndex(c.means);
        enter(0, "10/03/2024", "30");
        enter(1, "12/03/2024", "10.5");
        w().bottone[1].click();
        ++entries;

        RecContatore slot = counter(Slot::MovimentiContabili);
        ASSERT_EQ(slot.count, entries);
        EXPECT_EQ(slot.changed, 1);
        RecMovimento m = readRecord<RecMovimento>("ambrelo.gio", entries);
        // The entry bears 12 March, the date of the second row and the later of the two.
        EXPECT_EQ(m.data, "20240312");
        EXPECT_EQ(vb::trim(m.descrizione), c.description);
        EXPECT_EQ(m.tipo, 100);
        EXPECT_EQ(m.conto1, "51010003");
        EXPECT_EQ(m.conto2, c.meansAccount);
        EXPECT_EQ(m.conto3, "05030001");
        EXPECT_EQ((std::array<int16_t, 3>{m.segno1, m.segno2, m.segno3}), c.sides);
        // The two rows are added up: 30 + 10.5 = 40.5.
        EXPECT_EQ(m.importo1, 40.5);
        EXPECT_EQ(m.importo2, 40.5);
        EXPECT_EQ(m.importo3, 0);
        // The invoice credits the item with 40.50. The credit note then debits it by the same sum,
        // giving 4050 on both sides, while cash keeps its 4050 because the second entry names a
        // bank account.
        EXPECT_EQ(progressives(3), c.item);
        EXPECT_EQ(progressives(2), c.cash);
        EXPECT_EQ(progressives(1), P(0, 0)); // row 3 carries no amount
        EXPECT_TRUE(list().visible());
        EXPECT_FALSE(program->ambincc().visible());
    }

    // Dates without amounts post nothing.
    list().elenco.userClickCell(1, 0);
    enter(2, "13/03/2024", "");
    w().bottone[1].click();
    // The counter has not moved, although the date alone was stored on the invoice.
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, entries);
    EXPECT_EQ(invoice().datapagamento[2], "13032024");

    // A full journal: the collection is stored and the missing entry is said.
    setCount(Slot::MovimentiContabili, 32767);
    list().elenco.userClickCell(1, 0);
    enter(3, "14/03/2024", "1");
    host.answerNext(MsgResult::Ok, amb::payments::journalFullMessage);
    w().bottone[1].click();
    // The counter stays put, but the invoice below has its date: the collection is stored whether
    // or not the entry can be posted.
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 32767);
    EXPECT_EQ(invoice().datapagamento[3], "14032024");
    EXPECT_TRUE(list().visible());
}

// A store that fails halfway must leave the window open for another try, and that try must not
// count the collection twice.
TEST_F(CollectionWindow, AnInvoiceThatCannotBeWrittenIsSaidAndPostsNothing)
{
    open({"=CAS"});
    enter(0, "10/03/2024", "30");
    {
        // The invoice's first record (522 bytes) can be written, its second (838) cannot.
        ambtest::FileSizeLimit limit(600);
        ASSERT_TRUE(limit.active());
        host.answerNext(MsgResult::Ok);
        w().bottone[1].click();
    }
    EXPECT_EQ(host.lastMessage().text, "Impossibile scrivere il file " + program->files().f2e.path() +
                                           ": l'incasso non è stato registrato");
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 0);
    EXPECT_TRUE(w().visible());

    // The second try stores the collection once and posts it once.
    w().bottone[1].click();
    // 30 and not 60: the part that reached the disk on the first try is not added again. The VAT
    // share likewise is 10 / 100 x 30 = 3.
    EXPECT_EQ(invoice().pagato[0], 30);
    EXPECT_DOUBLE_EQ(second().ivacompetenza[0], 3);
    ASSERT_EQ(counter(Slot::MovimentiContabili).count, 1);
    EXPECT_EQ(readRecord<RecMovimento>("ambrelo.gio", 1).importo1, 30);
    EXPECT_TRUE(list().visible());
}

// With "=PIA" also installed the collection is stored at once, but its posting waits for the entry
// window, so the journal counter is still 0 here.
TEST_F(CollectionWindow, WithTheChartOfAccountsTheEntryWindowTakesOver)
{
    open({"=CAS", "=PIA"});
    enter(0, "10/03/2024", "60");
    w().bottone[1].click();
    EXPECT_EQ(invoice().pagato[0], 60);
    EXPECT_TRUE(program->ambincc().visible());
    EXPECT_FALSE(w().visible());
    EXPECT_TRUE(w().loaded()); // the entry window reads its boxes
    EXPECT_EQ(w().ver[0].text(), "60");
    // VAT share of the amount collected: 10 / 100 x 60 = 6.
    EXPECT_EQ(w().tiva.caption(), "6");
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 0);
    // The list stays hidden behind the entry window and reloads when that window gives way.
    EXPECT_FALSE(list().visible());
    EXPECT_EQ(program->ricaricalista, 1);
}

TEST_F(CollectionWindow, AnnullaGoesBackAndTheNextSelectionReloads)
{
    open({});
    enter(0, "10/03/2024", "60");
    // Leaves without storing; the typed 60 reaches neither the invoice nor the next opening of the
    // window.
    w().bottone[0].click();
    EXPECT_FALSE(w().visible());
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(invoice().pagato[0], 0);
    list().elenco.userClickCell(1, 0);
    EXPECT_EQ(w().ver[0].text(), "");
}

TEST_F(CollectionWindow, ACollectionKeepsWhatAnotherProgramChangedMeanwhile)
{
    open({});
    RecFattura theirs = invoice();
    // Changed on disk after the window loaded the invoice. The store has to keep this value and
    // add only the collection; writing back the window's older copy would lose the 4.
    theirs.provvigione = 4; // the invoice editor of another program
    writeRecord("ambrelo.fte", 1, theirs);
    enter(0, "10/03/2024", "30");
    w().bottone[1].click();
    const RecFattura f = invoice();
    EXPECT_EQ(f.pagato[0], 30);
    EXPECT_EQ(f.provvigione, 4);
    EXPECT_TRUE(list().visible());
}

// Here the other program changed the payments themselves, which cannot be merged with this
// collection. The store refuses, leaves the invoice file byte for byte as it was and keeps the
// typed amount on screen.
TEST_F(CollectionWindow, ACollectionAnotherProgramRecordedMeanwhileRefusesThisOne)
{
    open({"=CAS"});
    RecFattura theirs = invoice();
    theirs.pagato[0] = 60;
    theirs.datapagamento[0] = "09032024";
    writeRecord("ambrelo.fte", 1, theirs);
    const std::string headers = readBytes(companyFile("ambrelo.fte"));
    enter(0, "10/03/2024", "30");
    host.answerNext(MsgResult::Ok,
                    "La fattura 7 è stata modificata da un altro programma mentre era aperta: le "
                    "modifiche non sono state memorizzate, per non cancellare quelle dell'altro "
                    "programma. Annullare e riaprire per vedere i dati attuali.");
    w().bottone[1].click();
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Exclamation);
    EXPECT_EQ(readBytes(companyFile("ambrelo.fte")), headers);
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 0) << "nothing is posted";
    EXPECT_TRUE(w().visible());
    EXPECT_EQ(w().ver[0].text(), "30");
}
