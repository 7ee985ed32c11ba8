// The movement form as this program hosts it: the entry of a payment stored as typed (an
// amount with a decimal comma counts in full, the document box keeps its text), an insert that
// would push out a filled tenth row refused, and going back storing nothing.

#include "tax/ambkracc/tests/ambkracc_fixture.h"

#include "common/ambinc/ambxord.h"
#include "platform/vb/strings.h"

namespace {

// Types accounting entries into the movement form, presses its buttons and reads the result back
// from the archives. SetUp puts the accounts and the movement count in place before the program
// starts, then fills in the date and description, so a test only has to add rows. A stored entry
// shows in three places: the movement counter, the record in `ambrelo.gio` and the running totals
// of the accounts in `ambrelo.con`.
class MovementForm : public ambtest::WithholdingProgram
{
protected:
    void SetUp() override
    {
        // The order matters: the tests read 18010001 back as account record 1 and 42050003 as
        // record 2.
        putAccounts({"18010001", "42050003", "42050004"});
        // With two movements counted, a stored entry becomes number 3, and a count still at 2
        // means nothing was stored.
        setCount(Slot::MovimentiContabili, 2);
        startProgram();
        form().show();
        form().text2.setText("05/06/2024");
        form().Text1[0].setText("Versamento ritenute");
    }
    amb::ambinc::Ambxord& form() { return program->ambxord(); }
    // The account is typed in three parts: 42, 05 and 0003 stand for 42050003.
    void row(int r, const char* a, const char* b, const char* c, const char* dare,
             const char* avere)
    {
        form().cn1[r].setText(a);
        form().cn2[r].setText(b);
        form().cn3[r].setText(c);
        form().dare[r].setText(dare);
        form().avere[r].setText(avere);
    }
};

TEST_F(MovementForm, TheEntryIsStoredWithCommaAmountsInFullAndTheDocumentAsTyped)
{
    row(0, "42", "05", "0003", "12,50", "");
    row(1, "18", "01", "0001", "", "12,50");
    // The document is typed with focus in its box, which then moves away, because leaving the box
    // is when a text like 05032024 could be rewritten as a date.
    form().Text1[1].setFocus();
    form().Text1[1].setText("05032024");
    form().cn1[0].setFocus();
    EXPECT_EQ(form().Text1[1].text(), "05032024");
    form().bottone[1].click();
    EXPECT_FALSE(form().visible());
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 3);
    const auto e = readRecord<amb::records::RecMovimento>("ambrelo.gio", 3);
    EXPECT_EQ(vb::trim(e.documento), "05032024");
    // A conversion that stopped at the comma would give 12 here.
    EXPECT_DOUBLE_EQ(e.riga(1).importo, 12.5);
    EXPECT_DOUBLE_EQ(e.riga(2).importo, 12.5);
    EXPECT_DOUBLE_EQ(readRecord<amb::records::RecConto>("ambrelo.con", 2).progdare, 12.5);
    EXPECT_DOUBLE_EQ(readRecord<amb::records::RecConto>("ambrelo.con", 1).progavere, 12.5);
}

TEST_F(MovementForm, ARowWithBothAmountsIsRefusedAndANegativeAmountGoesToTheOtherSide)
{
    row(0, "42", "05", "0003", "10", "5");
    form().bottone[1].click();
    EXPECT_TRUE(form().visible());
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 2);
    // A debit of -5 is stored as a credit of 5: `segno` is 1, the amount loses its sign, and only
    // `progavere` of the account grows.
    row(0, "42", "05", "0003", "-5", "");
    row(1, "18", "01", "0001", "-5", "");
    form().bottone[1].click();
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 3);
    const auto e = readRecord<amb::records::RecMovimento>("ambrelo.gio", 3);
    EXPECT_EQ(e.riga(1).segno, 1);
    EXPECT_DOUBLE_EQ(e.riga(1).importo, 5);
    EXPECT_DOUBLE_EQ(readRecord<amb::records::RecConto>("ambrelo.con", 2).progavere, 5);
    EXPECT_DOUBLE_EQ(readRecord<amb::records::RecConto>("ambrelo.con", 2).progdare, 0);
}

TEST_F(MovementForm, AnInsertThatWouldPushOutAFilledTenthRowIsRefused)
{
    // Even rows get 0004 and odd rows 0003, so a shift by one row would show at both ends.
    for (int r = 0; r < 10; ++r)
        row(r, "42", "05", r % 2 ? "0003" : "0004", "1", "");
    form().cn1[0].setFocus();
    host.clearMessages();
    form().bottone[4].click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(form().cn3[9].text(), "0003");
    EXPECT_EQ(form().cn3[0].text(), "0004");

    // With the tenth row emptied there is room: the focused row 0 becomes blank, its 0004 moves to
    // row 1, and no second message appears.
    row(9, "", "", "", "", "");
    form().bottone[4].click();
    EXPECT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(form().cn3[0].text(), "");
    EXPECT_EQ(form().cn3[1].text(), "0004");
}

TEST_F(MovementForm, GoingBackStoresNothingAndShowsTheMainWindow)
{
    row(0, "42", "05", "0003", "10", "");
    // The whole file is compared, so a record written without raising the counter would be noticed
    // too.
    const std::string gio = readBytes(companyFile("ambrelo.gio"));
    form().bottone[0].click();
    EXPECT_FALSE(form().visible());
    EXPECT_TRUE(main().visible());
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 2);
    EXPECT_EQ(readBytes(companyFile("ambrelo.gio")), gio);
}

} // namespace
