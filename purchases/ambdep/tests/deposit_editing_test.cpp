// A stored deposit opened from the register: saved again, given another customer, deleted.

#include "purchases/ambdep/tests/ambdep_fixture.h"

#include "purchases/ambdep/amborcm.h"

#include "platform/testing/failing_reads.h"

#include <string>

namespace {

using forms::MsgResult;

// Drives one stored deposit through the editor window: a click on the register's first row opens
// it, the editor's buttons save, change or delete it, and the outcome is read back from the
// archives. SetUp stores the deposit before the program starts, so the register already lists it.
// Storing posts movement 1, the unload of ten that leaves the stock at 40. A save annuls that
// movement and posts movement 2, while a deletion annuls it and posts the stock back.
class DepositEditing : public DepositProgram
{
protected:
    // Deposit 7 of customer 2, ten of article 1 (stock 40 after it), stored by the writer.
    void SetUp() override
    {
        DepositProgram::SetUp();
        amb::archives::DocumentoCustodia d = deposit7();
        d.documento.condizioni.prezzo = amb::archives::SceltaPrezzo::Prezzo2;
        storeDeposit(d, 45366.5);
        // A fatal assertion inside a helper leaves only that helper, so SetUp has to stop by
        // itself or the program would start without its deposit.
        if (HasFatalFailure())
            return;
        startProgram();
    }
    void open()
    {
        list().elenco.userClickCell(1, 1);
        ASSERT_TRUE(editor().visible());
    }
    // Writes the returned quantity straight into record 1, the first of the deposit's block,
    // through an archive of its own. Call it before open(), so that the editor reads the changed
    // record.
    void putReturned(double q)
    {
        vb::Err err;
        vb::Archive<amb::records::RecRigaOrd> dep(err);
        ASSERT_TRUE(dep.open(companyFile("ambrelo.dep")));
        amb::records::RecRigaOrd r = dep.get(1);
        r.evaso = q;
        ASSERT_TRUE(dep.put(1, r));
    }
};

TEST_F(DepositEditing, AnUnchangedSaveKeepsTheStockAndPostsTheUnloadAgain)
{
    open();
    EXPECT_EQ(editor().righe.righe[1].quantita, 10);
    EXPECT_EQ(vb::trim(editor().righe.righe[1].codice), "VITE");
    // The stored price choice comes back with the deposit.
    EXPECT_TRUE(editor().prezz[1].value());
    EXPECT_EQ(program->amborcm().Text3[0].text(), "7");
    editor().comando[ambdep::modificaConferma].click();
    EXPECT_TRUE(list().visible());
    // The old ten are given back and unloaded again: 40 + 10 - 10 = 40.
    EXPECT_EQ(stock(), 40);
    EXPECT_EQ(movement(1).annullato, 1);
    EXPECT_EQ(movement(2).annullato, 0);
    // The new movement keeps the deposit's own time stamp, which ties the two together.
    EXPECT_EQ(movement(2).marcatempo, 45366.5);
    EXPECT_EQ(vb::trim(movement(2).documento), "7");
    EXPECT_EQ(readDeposit(1).dataora, 45366.5);
    EXPECT_EQ(readDeposit(1).condizioni.prezzo, amb::archives::SceltaPrezzo::Prezzo2);
}

// A deposit whose customer or article can no longer be read when it is opened is said naming
// the file and not opened: its save would write back a customer or lines filled from an empty
// record. Nothing is written.
TEST_F(DepositEditing, ADepositWhoseCustomerOrArticleCannotBeReadIsSaidAndNotOpened)
{
    const struct
    {
        const char* what;
        const char* file;
        // A reference to the program's own open file: the reads must fail on the handle the
        // program uses, not on a second one.
        vb::RandomFile& archive;
    } cases[] = {
        {"the customer", "ambrelo.cli", program->files().cli.file()},
        {"an article", "ambrelo.art", program->files().art.file()},
    };
    const std::string before = readBytes(companyFile("ambrelo.dep"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ambtest::failReads(c.archive);
        host.clearMessages();
        host.setAutoAcknowledge(true);
        list().elenco.userClickCell(1, 1);
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_NE(host.lastMessage().text.find(companyFile(c.file)), std::string::npos)
            << host.lastMessage().text;
        EXPECT_FALSE(editor().visible());
        EXPECT_TRUE(list().visible());
        // The failed read may not leave its error standing on the handle.
        EXPECT_FALSE(c.archive.err());
        EXPECT_EQ(readBytes(companyFile("ambrelo.dep")), before);
        // Opening the same path again ends the failing reads, so the next case fails on its own
        // archive alone.
        ASSERT_TRUE(c.archive.open(c.archive.path())); // reads again
    }
    // Readable again, the deposit opens with its customer's price choice and its lines.
    open();
    EXPECT_EQ(vb::trim(editor().righe.righe[1].codice), "VITE");
}

TEST_F(DepositEditing, AnotherCustomerAndAChangedQuantityGoIntoTheBlockAndTheMovement)
{
    open();
    editor().righe.righe[1].quantita = 4;
    editor().comando[ambdep::modificaCliente].click();
    ambdep::Amborcm& m = program->amborcm();
    ASSERT_TRUE(m.visible());
    // The scroll bar picks the customer by number: 1 replaces the stored customer 2.
    m.HScroll1.setValue(1);
    m.bottone[1].click();
    EXPECT_TRUE(editor().visible());
    editor().comando[ambdep::modificaConferma].click();
    EXPECT_EQ(readDeposit(1).cliente, 1);
    EXPECT_EQ(readDeposit(1).righe[1].quantita, 4);
    EXPECT_EQ(movement(2).anagrafica, 1);
    // Ten given back and four unloaded: 40 + 10 - 4 = 46.
    EXPECT_EQ(stock(), 46);
    EXPECT_EQ(cell(1, 3), "ROSSI MARIO");
}

TEST_F(DepositEditing, ADepositWithReturnedQuantitiesIsNotDeleted)
{
    putReturned(4);
    open();
    // The confirmation comes first and the refusal only after the Yes, so both answers are queued
    // in this order.
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    host.answerNext(MsgResult::Ok,
                    "Non è possibile eliminare il deposito: sono già rientrate delle quantità, "
                    "con i loro movimenti e documenti di trasporto");
    editor().comando[ambdep::modificaElimina].click();
    EXPECT_TRUE(editor().visible());
    EXPECT_EQ(readDeposit(1).eliminato, 0);
    EXPECT_EQ(stock(), 40);
}

TEST_F(DepositEditing, DeletionGivesTheStockBackAndTheRegisterShowsTheAnnulledDeposit)
{
    open();
    // A No must leave everything as it was; the editor stays open for the second attempt.
    host.answerNext(MsgResult::No, "Sei proprio sicuro?");
    editor().comando[ambdep::modificaElimina].click();
    EXPECT_EQ(stock(), 40);
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    editor().comando[ambdep::modificaElimina].click();
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(stock(), 50);
    // The annulment has to reach every record of the block, not just the first one that the
    // register reads.
    for (const amb::records::RecRigaOrd& r : readDeposit(1).letti)
        ASSERT_EQ(r.eliminato, 1);
    EXPECT_EQ(movement(1).annullato, 1);
    EXPECT_EQ(cell(1, 4), "C/deposito annullato");
}

} // namespace
