// The extinction from the register: the customer and the load's data in "Estinzione conto
// deposito", the rows of its open deposits in "Estinzione deposito", written at "Conferma"
// only.

#include "purchases/ambdep/tests/ambdep_fixture.h"

#include "purchases/ambdep/amborccc.h"
#include "purchases/ambdep/amborcrr.h"

#include "platform/vb/working_date.h"

#include <string>

namespace {

using amb::fulfilment::colonnaEvaso;
using forms::MsgResult;

// Takes a stored deposit back through the two extinction windows: the header window picks the
// customer and the load's data, the rows window takes the returned quantities, and its confirm
// button writes them. One deposit of ten pieces is stored before the program starts, which leaves
// the stock at 40. The tests go through openRows() and typeQuantity(), then compare the deposit,
// the stock and the movements in the archives. Leaving the rows window in another way must write
// nothing.
class Extinction : public DepositProgram
{
protected:
    // Deposit 7 of customer 2: ten of article 1 (stock 40 after it) and a line of text.
    void SetUp() override
    {
        DepositProgram::SetUp();
        amb::archives::DocumentoCustodia d = deposit7();
        // A row with a description but no article or quantity, to show how the rows window treats
        // plain text.
        d.documento.righe[2].descrizione = "CONSEGNA CON RIGA DI TESTO";
        storeDeposit(d, 45366.5);
        // Assertions in the helper end only the helper, so the failure is checked again here
        // before the program is started.
        if (HasFatalFailure())
            return;
        startProgram();
    }
    ambdep::Amborccc& header() { return program->amborccc(); }
    ambdep::Amborcrr& choice() { return program->amborcrr(); }
    std::string grid(int r, int c) { return vb::trim(choice().elenco.textMatrix(r, c)); }
    // From the register to the rows of customer 2, the load's data typed.
    void openRows()
    {
        list().bottone[ambdep::bottoneEstinzione].click();
        ASSERT_TRUE(header().visible());
        // The scroll value is the customer's number. The date and the two texts typed below end up
        // in the load movement written at the confirmation.
        header().HScroll1.setValue(2);
        header().text.setText("10/04/2024");
        header().Text3[1].setText("RESO MERCE IN DEPOSITO");
        header().Text3[2].setText("BOLLA 5");
        header().bottone[1].click();
        ASSERT_TRUE(choice().visible());
        ASSERT_FALSE(header().visible());
    }
    // A click on the returned quantity's cell opens the edit box over the grid, and Enter (13)
    // hands the text in. An accepted quantity closes the box; a refused one leaves it open.
    void typeQuantity(int r, const std::string& text)
    {
        choice().elenco.userClickCell(r, colonnaEvaso);
        ASSERT_TRUE(choice().quantita.visible());
        choice().quantita.setText(text);
        choice().quantita.userKeyPress(13);
    }
};

// Stock 50, deposit of 10 -> 40, extinction of 4 -> 44 (returned 4) with a load under the
// deposit's key, the deposit still open; the deletion is then refused; the rest extinguishes
// it ("ESTINTO").
TEST_F(Extinction, PartThenTheRestComeBackAndTheDepositIsExtinguished)
{
    openRows();
    EXPECT_EQ(choice().caption(), "Estinzione deposito");
    EXPECT_EQ(grid(0, 5), "In giacenza");
    EXPECT_EQ(grid(0, 6), "Reintegro");
    EXPECT_EQ(grid(1, 0), "7");
    EXPECT_EQ(grid(1, 1), "15/03/2024");
    EXPECT_EQ(grid(1, 2), "CONTO VISIONE");
    EXPECT_EQ(grid(1, 4), "10,00");
    EXPECT_EQ(grid(1, 5), "10,00");
    EXPECT_EQ(grid(2, 3), "CONSEGNA CON RIGA DI TESTO");
    typeQuantity(1, "4");
    EXPECT_EQ(grid(1, 6), "4,00");
    choice().bottone[1].click();
    ASSERT_TRUE(list().visible());
    EXPECT_FALSE(choice().visible());
    EXPECT_EQ(stock(), 44);
    const amb::archives::Ordine o = readDeposit(1);
    EXPECT_EQ(o.righe[1].evaso, 4);
    // Four of ten are back and six still out, so the deposit is not yet marked as extinguished.
    EXPECT_EQ(o.ordineevaso, 0);
    // Movement 1 is the unload posted when the deposit was stored; the extinction adds its load as
    // movement 2.
    const amb::records::RecMovMag m = movement(2);
    EXPECT_EQ(m.data, "20240410");
    EXPECT_EQ(vb::trim(m.descrizione), "RESO MERCE IN DEPOSITO");
    EXPECT_EQ(vb::trim(m.documento), "BOLLA 5");
    EXPECT_EQ(m.progressivi, 99);
    // The load carries the deposit's time stamp, like the unload, and so belongs to the same
    // document.
    EXPECT_EQ(m.marcatempo, 45366.5);
    EXPECT_EQ(m.anagrafica, 2);
    EXPECT_EQ(m.quantita, 4);
    EXPECT_EQ(m.tipo, 0);

    list().elenco.userClickCell(1, 1);
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    // The quantity already returned blocks the deletion, even though the deposit is still open and
    // the user has said Yes.
    host.answerNext(MsgResult::Ok, amb::archives::varianteDeposito.nonEliminabile);
    editor().comando[ambdep::modificaElimina].click();
    EXPECT_EQ(readDeposit(1).eliminato, 0);
    // The refusal leaves the editor open; it is closed here to get back to the register, where
    // openRows() starts.
    editor().userClose();
    EXPECT_EQ(stock(), 44);

    openRows();
    // What is still out: 10 - 4 = 6.
    EXPECT_EQ(grid(1, 5), "6,00");
    // A click on the deposit number takes back all it holds; the text row has nothing.
    choice().elenco.userClickCell(1, 0);
    EXPECT_EQ(grid(1, 6), "6,00");
    // The asterisk marks a text row as taken back, since it has no quantity to show.
    EXPECT_EQ(grid(2, 6), "*");
    choice().bottone[1].click();
    // The remaining six return to the stock: 44 + 6 = 50.
    EXPECT_EQ(stock(), 50);
    EXPECT_EQ(readDeposit(1).ordineevaso, 1);
    list().bottone[ambdep::bottoneAggiorna].click();
    EXPECT_EQ(cell(1, ambdep::colonnaScadenza), "ESTINTO");
}

TEST_F(Extinction, TheQuantityBoxRefusesWhatCannotComeBack)
{
    struct Case
    {
        const char* typed;
        const char* refusal; // empty: taken
        const char* shown;
    };
    // Ten are still out, so 10,5 (decimal comma) is just over the limit and 10 is exactly on it
    // and accepted.
    const Case cases[] = {
        {"-1", "La quantità resa non può essere negativa", ""},
        {"10,5", "La quantità resa non può superare la quantità ancora in giacenza", ""},
        {"10", "", "10,00"},
        {"*", "", "*"},
    };
    openRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        if (*c.refusal)
            host.answerNext(MsgResult::Ok, c.refusal);
        typeQuantity(1, c.typed);
        if (*c.refusal) {
            EXPECT_TRUE(choice().quantita.visible());
            // The box is still open with the refused text; it is emptied and entered so that the
            // next case does not begin with it.
            choice().quantita.setText("");
            choice().quantita.userKeyPress(13);
        } else {
            EXPECT_FALSE(choice().quantita.visible());
            EXPECT_EQ(grid(1, 6), c.shown);
        }
    }
}

TEST_F(Extinction, AnnullaAndTheCloseBoxWriteNothing)
{
    // The deposits, the movements and the articles with their stock are the archives an extinction
    // changes, so their bytes are compared as a whole.
    const std::string before = readBytes(companyFile("ambrelo.dep")) +
                               readBytes(companyFile("ambrelo.mag")) +
                               readBytes(companyFile("ambrelo.art"));
    openRows();
    typeQuantity(1, "4");
    choice().bottone[0].click();
    EXPECT_TRUE(list().visible());
    openRows();
    typeQuantity(1, "4");
    // The window's close box has to behave like the button above: back to the register, with the
    // typed 4 dropped.
    choice().userClose();
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(readBytes(companyFile("ambrelo.dep")) + readBytes(companyFile("ambrelo.mag")) +
                  readBytes(companyFile("ambrelo.art")),
              before);
}

TEST_F(Extinction, AFullMovementsArchiveIsToldAndTheWindowStays)
{
    // Only the counter is raised, which brings the archive to its limit without storing that many
    // movements.
    setCount(Slot::MovimentiMagazzino, 32767);
    openRows();
    typeQuantity(1, "4");
    host.answerNext(MsgResult::Ok, std::string(amb::archives::movementsFullMessage) + " (" +
                                       companyFile("ambrelo.mag") + ")");
    choice().bottone[1].click();
    EXPECT_TRUE(choice().visible());
    // The refusal must come before the first write: neither the stock nor the returned quantity
    // may have moved.
    EXPECT_EQ(stock(), 40);
    EXPECT_EQ(readDeposit(1).righe[1].evaso, 0);
}

TEST_F(Extinction, TheHeaderStartsAfreshAtEachOpening)
{
    list().bottone[ambdep::bottoneEstinzione].click();
    ASSERT_TRUE(header().visible());
    EXPECT_EQ(header().caption(), "Estinzione conto deposito");
    header().HScroll1.setValue(2);
    header().Text3[1].setText("RESO");
    header().Text3[2].setText("BOLLA 5");
    header().text.setText("10/04/2024");
    EXPECT_EQ(header().numerocliente(), 2);
    // Back from another window without a pick: the first customer, empty boxes, today.
    header().hide();
    header().show();
    EXPECT_EQ(header().numerocliente(), 1);
    EXPECT_EQ(header().Text3[1].text(), "");
    EXPECT_EQ(header().Text3[2].text(), "");
    // The starting date is the installation's working date, so the test asks for it the same way
    // instead of fixing a day.
    EXPECT_EQ(header().text.text(), vb::today(install()).format());
}

TEST_F(Extinction, WithoutCustomersTheButtonSaysSo)
{
    // The program is already running when the count drops to zero, so the button has to look at
    // the count when it is clicked.
    setCount(Slot::Clienti, 0);
    host.answerNext(MsgResult::Ok, "Nessun cliente memorizzato");
    list().bottone[ambdep::bottoneEstinzione].click();
    EXPECT_FALSE(header().visible());
    EXPECT_TRUE(list().visible());
}

} // namespace
