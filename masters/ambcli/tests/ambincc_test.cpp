/*
 * Exercises the window in which a journal entry is made up of ten rows, each with a three-part
 * account code, a description, a debit and a credit. The first group of tests shows it over a
 * one-account chart and checks row editing, account search and the imbalance display. The second
 * fills the hidden collection window as a store would, shows the entry window and checks the entry
 * it proposes from those boxes. Confirming then has to append one journal record and move the
 * account totals, or refuse and change neither.
 */
#include "common/ambinc/ambincc.h"

#include "common/archives/code_tables.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/ambinc/ambinc.h"
#include "common/ambinc/ambinca.h"
#include "masters/ambcli/tests/ambcli_fixture.h"
#include "platform/vb/lock.h"

using forms::MsgResult;
using namespace amb::records;

// Shows the window over a chart of one account and an invoice with no collection typed, so the
// rows start empty and a test can fill them freely.
class EntryRows : public CustomerProgram
{
protected:
    void SetUp() override
    {
        // The code is stored with trailing blanks, and the rows still have to find it from the
        // bare parts 01, 02 and 0003.
        putAccounts({{"01020003  ", "CASSA"}});
        // The window is reached from an invoice of a customer.
        putCustomer(1, "ALFA SRL");
        RecFattura f;
        f.numcli = 1;
        writeRecord("ambrelo.fte", 1, f);
        setCount(Slot::FattureEmesse, 1);
        startProgram();
        // The customer is chosen before show(), as it would be when coming from the invoice list.
        program->cliscelto = 1;
        program->ambincc().show();
    }
    ambcli::Ambincc& w() { return program->ambincc(); }
};

TEST_F(EntryRows, AccountPartsArePaddedAndAmountsNeedAnExistingAccount)
{
    // Each part is completed when the focus moves on, so the tests go through the boxes in order.
    // The parts are 2, 2 and 4 digits wide: 1, 2 and 3 become 01, 02 and 0003.
    w().cn1[2].setFocus();
    w().cn1[2].userEdit("1");
    w().cn2[2].setFocus();
    w().cn2[2].userEdit("2");
    w().cn3[2].setFocus();
    w().cn3[2].userEdit("3");
    // Entering an amount box is what looks the account up and fills in its description.
    w().dare[2].setFocus();
    EXPECT_EQ(w().cn1[2].text(), "01");
    EXPECT_EQ(w().cn2[2].text(), "02");
    EXPECT_EQ(w().cn3[2].text(), "0003");
    EXPECT_EQ(w().ds[2].text(), "CASSA");
    w().dare[2].userEdit("100");
    w().avere[2].setFocus(); // entering the credit side drops the debit
    EXPECT_EQ(w().dare[2].text(), "");

    w().cn1[0].setFocus();
    // A group of zeros counts as no group and is blanked on leaving the box.
    w().cn1[0].userEdit("00");
    w().cn2[0].setFocus();
    EXPECT_EQ(w().cn1[0].text(), "");

    w().cn1[4].setFocus();
    w().cn1[4].userEdit("9");
    host.answerNext(MsgResult::Ok, "Il conto selezionato non esiste");
    // No account matches, so the focus does not stay on the amount: the code is cleared and the
    // cursor goes back to its first part.
    w().dare[4].setFocus();
    EXPECT_EQ(w().cn1[4].text(), "");
    EXPECT_TRUE(w().cn1[4].hasFocus());

    // Empty parts: no message, the amount on the other side stays.
    w().avere[5].setText("7");
    w().dare[5].setFocus();
    EXPECT_EQ(w().avere[5].text(), "7");
}

TEST_F(EntryRows, EnterMovesByTheAmountAndTheImbalanceIsShown)
{
    int key = 13;
    w().dare[3].setFocus();
    // The debit is empty, so Enter moves to the credit of the same row.
    w().dare.KeyPress(3, key);
    EXPECT_TRUE(w().avere[3].hasFocus());
    w().avere[9].setText("5");
    w().avere[9].setFocus();
    // Set again, so that the second call starts from Enter whatever the first one left in the
    // variable.
    key = 13;
    w().avere.KeyPress(9, key);
    // Row 9 is the last one and has its amount, so there is no row to move on to.
    EXPECT_TRUE(w().avere[9].hasFocus());
    // Cleared because the balance runs over all rows: with this 5 left in, the difference below
    // would be 35 and not 40.
    w().avere[9].setText("");

    w().dare[0].setText("100");
    w().avere[1].setText("60");
    w().calcolasbilancio();
    EXPECT_TRUE(w().Label1[5].visible());
    // Debits less credits: 100 - 60 = 40. With 140 on the credit side the result is negative and
    // the colour changes.
    EXPECT_EQ(w().Label1[5].caption(), "40,00");
    EXPECT_EQ(w().Label1[5].foreColor(), 9);
    w().avere[1].setText("140");
    w().calcolasbilancio();
    EXPECT_EQ(w().Label1[5].caption(), "-40,00");
    EXPECT_EQ(w().Label1[5].foreColor(), 128); // a dark red, which reads on the grey
    w().avere[1].setText("100");
    w().calcolasbilancio();
    // A balanced entry hides both the figure and its label instead of showing 0,00.
    EXPECT_FALSE(w().Label1[5].visible());
    EXPECT_FALSE(w().Label1[7].visible());
}

TEST_F(EntryRows, TypeAheadAndTheDescriptionSearchPickFromTheWholeChart)
{
    // The list holds every chart record as "gg.mm.cccc description".
    ASSERT_EQ(w().List1.listCount(), 1);
    EXPECT_EQ(w().List1.list(0), "01.02.0003 " + vb::padRight("CASSA", 40));

    // Two characters in the group move on to the ledger with the group zero-filled.
    w().cn1[3].setFocus();
    w().cn1[3].type("01");
    EXPECT_EQ(w().cn1[3].text(), "01");
    EXPECT_TRUE(w().cn2[3].hasFocus());
    EXPECT_EQ(w().List1.listIndex(), 0);
    EXPECT_EQ(w().cn3[3].text(), ""); // the type-ahead selection takes nothing into the row
    w().cn2[3].type("02");
    EXPECT_TRUE(w().cn3[3].hasFocus());
    w().cn3[3].type("3");
    // The last part is not full after one digit, so Enter completes it to 0003 and looks the
    // account up.
    w().cn3[3].pressKey(forms::Key::Enter);
    EXPECT_TRUE(w().dare[3].hasFocus());
    EXPECT_EQ(w().cn3[3].text(), "0003");
    EXPECT_EQ(w().ds[3].text(), "CASSA");
    // The result is the account's record number, which starts at 1, while the same account is item
    // 0 of the list.
    EXPECT_EQ(w().accountOf(3), 1);

    // The search matches the start of the description only.
    w().ds[6].setFocus();
    ASSERT_TRUE(w().ccerca.visible());
    EXPECT_EQ(w().rigaconto(), 6);
    w().ccerca.type("as");
    // CASSA contains "as" but does not begin with it, so nothing is selected. The lower-case "ca"
    // below does match, so case is ignored.
    EXPECT_EQ(w().List1.listIndex(), -1);
    w().ccerca.setText("");
    w().ccerca.type("ca");
    EXPECT_EQ(w().List1.listIndex(), 0);
    // Typing only moves the selection in the list; the row receives the account when Enter is
    // pressed.
    EXPECT_EQ(w().cn1[6].text(), "");
    w().ccerca.pressKey(forms::Key::Enter);
    EXPECT_FALSE(w().ccerca.visible());
    EXPECT_EQ(w().cn1[6].text(), "01");
    EXPECT_EQ(w().cn2[6].text(), "02");
    EXPECT_EQ(w().cn3[6].text(), "0003");
    EXPECT_EQ(w().ds[6].text(), "CASSA");
    EXPECT_TRUE(w().dare[6].hasFocus());
    // The selection is dropped after the pick, so the next search starts from none.
    EXPECT_EQ(w().List1.listIndex(), -1);
}

// The row that has the focus is the current one, so each click is preceded by a setFocus().
TEST_F(EntryRows, DeleteAndInsertMoveTheRowsBelowTheCurrentOne)
{
    for (int r = 0; r < 10; ++r)
        w().dare[r].setText(std::to_string(r + 1));
    w().cn1[2].setFocus();
    w().bottone[3].click();
    // Row 2 held 3, which is gone; 4 to 10 each move up one row and leave row 9 blank.
    EXPECT_EQ(w().dare[2].text(), "4");
    EXPECT_EQ(w().dare[8].text(), "10");
    EXPECT_EQ(w().dare[9].text(), "");
    w().cn1[0].setFocus();
    w().bottone[4].click();
    EXPECT_EQ(w().dare[0].text(), "");
    // Everything moves down one row. The blank row 9 is the one pushed out, so the 10 in row 8
    // lands there and no amount is lost.
    EXPECT_EQ(w().dare[1].text(), "1");
    EXPECT_EQ(w().dare[9].text(), "10");
    w().cn1[9].setFocus();
    w().bottone[4].click(); // the last row: nothing moves
    w().bottone[3].click();
    EXPECT_EQ(w().dare[9].text(), "10");
}

// A customer's invoice collected partly in two instalments, with the chart, the code tables
// and the collection window filled as the store leaves them.
class EntryProposal : public CustomerProgram
{
protected:
    void SetUp() override
    {
        // The position here gives the record number: 1 cash, 2 bank, 3 customer, 4 deferred VAT, 5
        // VAT on sales.
        const char* accounts[][2] = {{"02060001", "CASSA"},
                                     {"02070003", "BANCA TRE"},
                                     {"05030001", "ALFA SRL"},
                                     {"28040001", "IVA DIFFERITA"},
                                     {"40010002", "IVA SU VENDITE"}};
        for (long i = 0; i < 5; ++i) {
            RecConto a;
            a.codice = accounts[i][0];
            a.descrizione = accounts[i][1];
            // Starting from 1 and not 0 shows whether a posting adds to the total or overwrites
            // it.
            a.progdare = 1;
            writeRecord("ambrelo.con", i + 1, a);
        }
        setCount(Slot::Conti, 5);
        // Four entries are counted as already posted, so the next one has to become record 5.
        setCount(Slot::MovimentiContabili, 4);

        amb::archives::CodeTables t;
        t.setDefaultAccount(amb::archives::DefaultAccount::Cassa, "02060001");
        t.setDefaultAccount(amb::archives::DefaultAccount::IvaDebitoDifferita, "28040001");
        // $D gives way to the invoice number, $G to its issue date and $N to the customer's name.
        t.setPostingDescription(amb::archives::PostingDescription::IncassoFatturaEmessa,
                                "Incasso fattura $D del $G - $N");
        t.setPostingDescription(amb::archives::PostingDescription::PagamentoNotaCreditoEmessa,
                                "Rimborso nota $D");
        // Row 3 is the bank listed as "003" in the collection window: cell 0 holds its name and
        // cell 3 the account to post to.
        t.setCell(9, 3, 0, "BANCA TRE");
        t.setCell(9, 3, 3, "02070003");
        vb::Err err;
        ASSERT_TRUE(t.scrivitabelle(companyFile("ambrelo.tab"), err));

        RecCliente c;
        c.ragsoc1 = "ALFA SRL";
        c.contocliente = "05030001";
        c.contoiva = "40010002";
        writeRecord("ambrelo.cli", 1, c);
        putNameIndex("ambrelo.src", 1, c.ragsoc1, 1);
        setCount(Slot::Clienti, 1);
        startProgram();
    }
    void invoice(int16_t notacredito, const std::string& ivadifferita)
    {
        RecFattura f;
        f.numcli = 1;
        f.numero = "125";
        f.dataemissione = "20240131";
        f.notacredito = notacredito;
        f.ivadifferita = ivadifferita;
        writeRecord("ambrelo.fte", 1, f);
        setCount(Slot::FattureEmesse, 1);
    }
    // What the store of the collection leaves in the hidden window, then the hand-over.
    void collect(int bank, const std::string& tiva = "0")
    {
        ambcli::Ambinca& a = program->ambinca();
        // Loaded but not shown: the entry window reads the boxes of a window that stays hidden.
        a.load();
        // Only the second row gets a date, and the entry takes it from there. The two amounts add
        // up to 150.5.
        a.dver[1].setText("15/03/2024");
        a.ver[0].setText("100");
        a.ver[1].setText("50.5");
        a.Combo2.clear();
        a.Combo2.addItem("000 Cassa contanti");
        a.Combo2.addItem("003 BANCA TRE");
        a.Combo2.setListIndex(bank);
        a.tiva.setCaption(tiva);
        program->cliscelto = 1;
        program->tiposcelto = 0;
        // Part of every hand-over: tests that call collect() more than once count on a new
        // proposal each time, whereas a plain show() keeps what was typed.
        program->loadFlag = 0;
        program->ambincc().show();
    }
    ambcli::Ambincc& w() { return program->ambincc(); }
    // Row r as code, description, debit, credit.
    std::string rowText(int r)
    {
        return w().cn1[r].text() + w().cn2[r].text() + w().cn3[r].text() + "|" + w().ds[r].text() +
               "|" + w().dare[r].text() + "|" + w().avere[r].text();
    }
};

TEST_F(EntryProposal, FirstActivationProposesTheEntryOfTheCollection)
{
    struct Case
    {
        const char* what;
        int16_t notacredito;
        const char* ivadifferita;
        int bank;
        const char* description;
        std::array<const char*, 4> rows;
    };
    // Cash or bank is debited and the customer credited; a credit note swaps the two. Deferred VAT
    // adds a second pair of rows, from the deferred account to the customer's own VAT account,
    // which balances by itself.
    const std::vector<Case> cases = {
        {"invoice collected in cash",
         0,
         "0",
         0,
         "Incasso fattura 125 del 31/01/2024 - ALFA",
         {"02060001|CASSA|150.5|", "05030001|ALFA SRL||150.5", "|||", "|||"}},
        {"credit note paid by bank",
         1,
         "",
         1,
         "Rimborso nota 125",
         {"02070003|BANCA TRE||150.5", "05030001|ALFA SRL|150.5|", "|||", "|||"}},
        {"invoice with deferred VAT",
         0,
         "1",
         0,
         "Incasso fattura 125 del 31/01/2024 - ALFA",
         {"02060001|CASSA|150.5|", "05030001|ALFA SRL||150.5", "28040001|IVA DIFFERITA|27.16|",
          "40010002|IVA SU VENDITE||27.16"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        invoice(c.notacredito, c.ivadifferita);
        // All cases get the same VAT, but only the deferred one uses it, rounded to cents: 27.155
        // becomes 27.16.
        collect(c.bank, "27.155");
        EXPECT_EQ(w().caption(), "Estremi movimento contabile");
        EXPECT_EQ(w().text2.text(), "15/03/2024");
        // The text is cut at 40 characters. The first description has 41 and loses its final A,
        // and the second text box does not receive the rest.
        EXPECT_EQ(w().Text1[0].text(), std::string(c.description).substr(0, 40));
        EXPECT_EQ(w().Text1[1].text(), "");
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(rowText(r), c.rows[static_cast<size_t>(r)]) << "row " << r;
        for (int r = 4; r < 10; ++r)
            EXPECT_EQ(rowText(r), "|||") << "row " << r;
        EXPECT_FALSE(w().Label1[5].visible()); // the proposal balances
        EXPECT_TRUE(w().cn1[0].hasFocus());
        // Hidden so that the next case brings it up afresh with its own invoice.
        w().hide();
    }
}

TEST_F(EntryProposal, LaterActivationsKeepWhatThePersonTyped)
{
    invoice(0, "0");
    collect(0);
    // A correction to the proposed 150.5. Moving to the list and back must not propose the entry
    // again over it.
    w().dare[0].setText("120");
    program->ambinc().show();
    w().show();
    EXPECT_EQ(w().dare[0].text(), "120");
}

TEST_F(EntryProposal, PostingAppendsTheEntryAndGoesBackToTheList)
{
    invoice(0, "0");
    collect(1);
    // Cleared first, so that the 1 found below can only come from the posting.
    program->ricaricalista = 0;
    w().bottone[1].click();

    auto slot = counter(Slot::MovimentiContabili);
    EXPECT_EQ(slot.count, 5);
    EXPECT_EQ(slot.changed, 1);
    auto m = readRecord<RecMovimento>("ambrelo.gio", 5);
    EXPECT_EQ(m.data, "20240315");
    EXPECT_EQ(vb::trim(m.descrizione), "Incasso fattura 125 del 31/01/2024 - ALF");
    // Entries confirmed in this window carry 99, while those the collection window posts directly
    // carry 100.
    EXPECT_EQ(m.tipo, 99);
    EXPECT_EQ(m.riga(1).conto, "02070003");
    EXPECT_EQ(m.riga(1).segno, 0);
    EXPECT_EQ(m.riga(1).importo, 150.5);
    EXPECT_EQ(m.riga(2).conto, "05030001");
    EXPECT_EQ(m.riga(2).segno, 1);
    // A row without an account is stored as eight blanks, the full width of a code.
    EXPECT_EQ(m.riga(3).conto, "        ");
    // The bank was debited: 1 + 150.5 = 151.5. The customer's credit total started at 0, and the
    // cash account, not part of this entry, keeps its 1.
    EXPECT_EQ(readRecord<RecConto>("ambrelo.con", 2).progdare, 151.5);
    EXPECT_EQ(readRecord<RecConto>("ambrelo.con", 3).progavere, 150.5);
    EXPECT_EQ(readRecord<RecConto>("ambrelo.con", 1).progdare, 1);
    EXPECT_FALSE(w().visible());
    EXPECT_TRUE(program->ambinc().visible());
    EXPECT_EQ(program->ricaricalista, 1);
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(EntryProposal, RefusalsAndGoingBackPostNothing)
{
    invoice(0, "0");
    collect(0);
    const std::string journal = readBytes(companyFile("ambrelo.gio"));

    // An account that is not in the chart.
    w().cn1[4].setText("99");
    w().cn3[4].setText("0001");
    w().dare[4].setText("5");
    host.answerNext(MsgResult::Ok, "Uno o più conti selezionati non esistono");
    w().bottone[1].click();
    EXPECT_EQ(w().ds[4].text(), "");
    // The check goes through the rows and blanks only the description of the unknown account; the
    // good rows keep theirs.
    EXPECT_EQ(w().ds[0].text(), "CASSA");
    EXPECT_TRUE(w().cn1[0].hasFocus());
    EXPECT_TRUE(w().visible());
    // Without an amount the row no longer counts, so its unknown code does not stop the next
    // attempt.
    w().dare[4].setText("");

    // Cash of 1000 or more asks once; No leaves everything unposted.
    w().dare[0].setText("1000");
    w().avere[1].setText("1000");
    host.answerNext(MsgResult::No,
                    "Ai sensi della normativa antiriciclaggio non è possibile contabilizzare "
                    "operazioni per contanti di importi pari o superiori a 1.000 Euro: si "
                    "desidera memorizzare ugualmente l'operazione?");
    w().bottone[1].click();
    // The rows are tidied before the question is asked, so this shows even after a No.
    EXPECT_EQ(w().cn1[4].text(), ""); // rows without amounts lose their code
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 4);
    EXPECT_EQ(readBytes(companyFile("ambrelo.gio")), journal);
    EXPECT_EQ(readRecord<RecConto>("ambrelo.con", 1).progdare, 1);

    // Going back posts nothing either.
    w().bottone[0].click();
    EXPECT_FALSE(w().visible());
    EXPECT_TRUE(program->ambinc().visible());
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 4);
}

TEST_F(EntryProposal, CashQuestionAnsweredYesPostsAndAFullJournalRefuses)
{
    invoice(0, "0");
    collect(0);
    w().dare[0].setText("1000");
    w().avere[1].setText("1000");
    host.answerNext(MsgResult::Yes);
    w().bottone[1].click();
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 5);
    // 1 + 1000 = 1001; the full journal below must leave this total alone.
    EXPECT_EQ(readRecord<RecConto>("ambrelo.con", 1).progdare, 1001);

    setCount(Slot::MovimentiContabili, 32767);
    // The new proposal is for 150.5, below the cash threshold, so the full-journal message is the
    // only one to answer.
    collect(0);
    host.answerNext(MsgResult::Ok, amb::payments::journalFullMessage);
    w().bottone[1].click();
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 32767);
    EXPECT_EQ(readRecord<RecConto>("ambrelo.con", 1).progdare, 1001);
    EXPECT_TRUE(w().visible());
}

TEST_F(EntryProposal, AnAccountHeldByAnotherProgramIsSaidAndNothingIsPosted)
{
    invoice(0, "0");
    collect(0);
    // 100 keeps clear of the cash question, so the failed write is what the test meets.
    w().dare[0].setText("100");
    w().avere[1].setText("100");
    vb::Err err;
    vb::Archive<RecConto> other(err);
    ASSERT_TRUE(other.open(companyFile("ambrelo.con")));
    // Locks record 1, the cash account this entry debits, through a second handle that plays the
    // other program. The lock object has to live until after the click.
    vb::FileLock held = vb::lockRecord(other, 1);
    ASSERT_TRUE(held.locked());
    host.answerNext(MsgResult::Ok, "Impossibile scrivere il file " + program->files().con.path() +
                                       ": il movimento non è stato registrato");
    w().bottone[1].click();
    // The entry is all or nothing: with one account out of reach, the journal counter and the cash
    // total both stay as they were, and the window remains open for another try.
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 4);
    EXPECT_EQ(readRecord<RecConto>("ambrelo.con", 1).progdare, 1);
    EXPECT_TRUE(w().visible());
}
