#include "masters/ambcli/ambincc.h"
#include "masters/ambcli/tests/ambcli_fixture.h"

using forms::MsgResult;
using namespace amb::records;

class EntryRows : public CustomerProgram
{
protected:
    void SetUp() override
    {
        RecConto a;
        a.codice = "01020003  ";
        a.descrizione = "CASSA";
        writeRecord("ambrelo.con", 1, a);
        setCount(Slot::Conti, 1);
        startProgram();
        program->ambincc().show();
    }
    ambcli::Ambincc& w() { return program->ambincc(); }
};

TEST_F(EntryRows, AccountPartsArePaddedAndAmountsNeedAnExistingAccount)
{
    w().cn1[2].setFocus();
    w().cn1[2].userEdit("1");
    w().cn2[2].setFocus();
    w().cn2[2].userEdit("2");
    w().cn3[2].setFocus();
    w().cn3[2].userEdit("3");
    w().dare[2].setFocus();
    EXPECT_EQ(w().cn1[2].text(), "01");
    EXPECT_EQ(w().cn2[2].text(), "02");
    EXPECT_EQ(w().cn3[2].text(), "0003");
    EXPECT_EQ(w().ds[2].text(), "CASSA");
    w().dare[2].userEdit("100");
    w().avere[2].setFocus(); // entering the credit side drops the debit
    EXPECT_EQ(w().dare[2].text(), "");

    w().cn1[0].setFocus();
    w().cn1[0].userEdit("00");
    w().cn2[0].setFocus();
    EXPECT_EQ(w().cn1[0].text(), "");

    w().cn1[4].setFocus();
    w().cn1[4].userEdit("9");
    host.answerNext(MsgResult::Ok, "Il conto selezionato non esiste");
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
    w().dare.KeyPress(3, key);
    EXPECT_TRUE(w().avere[3].hasFocus());
    w().avere[9].setText("5");
    w().avere[9].setFocus();
    key = 13;
    w().avere.KeyPress(9, key);
    EXPECT_TRUE(w().avere[9].hasFocus());
    w().avere[9].setText("");

    w().dare[0].setText("100");
    w().avere[1].setText("60");
    w().calcolasbilancio();
    EXPECT_TRUE(w().Label1[5].visible());
    EXPECT_EQ(w().Label1[5].caption(), "40,00");
    EXPECT_EQ(w().Label1[5].foreColor(), 9);
    w().avere[1].setText("140");
    w().calcolasbilancio();
    EXPECT_EQ(w().Label1[5].caption(), "-40,00");
    EXPECT_EQ(w().Label1[5].foreColor(), 255);
    w().avere[1].setText("100");
    w().calcolasbilancio();
    EXPECT_FALSE(w().Label1[5].visible());
    EXPECT_FALSE(w().Label1[7].visible());
}

TEST_F(EntryRows, AccountSearchFillsTheRowOfTheDescription)
{
    w().ds[6].setFocus();
    ASSERT_TRUE(w().ccerca.visible());
    EXPECT_EQ(w().rigaconto(), 6);
    w().ccerca.userEdit("cas");
    ASSERT_EQ(w().List1.listCount(), 1);
    EXPECT_EQ(w().List1.list(0), "01.02.0003 CASSA");
    w().List1.userSelect(0);
    EXPECT_EQ(w().cn1[6].text(), "01");
    EXPECT_EQ(w().cn3[6].text(), "0003");
    EXPECT_EQ(w().ds[6].text(), "CASSA");
    EXPECT_FALSE(w().ccerca.visible());
    w().ccerca.userEdit("nessuno");
    EXPECT_EQ(w().List1.listCount(), 0);
}
