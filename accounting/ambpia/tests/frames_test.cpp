// The edit frames: a click on the list opens the frame that fits the cell; groups and ledgers
// are named, renamed and cleared in free positions, accounts created under the next free
// number, changed and removed, each write checked and a failed one said naming its file.

#include "accounting/ambpia/tests/ambpia_fixture.h"
#include "common/ambstis/ambstis.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/unreadable_file.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using ambpia::Ambpia;

// Shared steps for the tests below. The helpers write the names and accounts to the files first
// and start the program afterwards, so the tree that appears is the one read from those files.
// Each test then clicks cells, presses buttons and checks both the window and the stored bytes.
class ChartFrames : public ChartProgram
{
protected:
    // Group 02 with ledger 06 and the accounts given under it.
    void startWith(const std::vector<std::string>& accounts)
    {
        // Ledger 0 stands for the group's own name, so (2, 0) names group 02 and (2, 6) names
        // ledger 02.06.
        putName(2, 0, "ATTIVO CIRCOLANTE");
        putName(2, 6, "CASSA E BANCHE");
        putChart(accounts);
        startProgram();
    }
    // True when the list is back and no frame covers it. The three parts are checked together
    // because one is not enough: after a click on a cell that opens nothing, bottoneFine is
    // visible while selconto is hidden.
    bool browsing()
    {
        return window().menu.visible() && window().selconto.visible() &&
               window().bottone[ambpia::bottoneFine].visible();
    }
    // Sets the reply to the confirmation question. It has to be called before the click that asks
    // it, since the question comes up while click() is still running.
    void answer(bool yes)
    {
        host.answerNext(yes ? forms::MsgResult::Yes : forms::MsgResult::No, "Sei proprio sicuro?");
    }
    // Gives an empty text when nothing was said, so a missing message fails the comparison and
    // lastMessage() is not asked of an empty list. Older messages stay until clearMessages(), so a
    // test that repeats a step clears them first.
    std::string lastText() { return host.messages().empty() ? "" : host.lastMessage().text; }
};

// The bytes of an account record as stored: code and description blank-padded, the amounts as
// little-endian doubles, the free text blank.
std::string accountBytes(const std::string& code, const std::string& description, double dareprec,
                         double avereprec, double progdare = 0)
{
    // Copies the eight bytes as the machine holds them, which gives the stored little-endian form
    // on a little-endian host.
    auto number = [](double v) {
        std::string b(8, '\0');
        std::memcpy(b.data(), &v, 8);
        return b;
    };
    // The fields add up to 150 bytes, the record length the tests use for their offsets: 10 + 40
    // of text, then 5 * 8 = 40 of amounts reach byte 90. In that block progdare starts at byte 58,
    // dareprec at 74 and avereprec at 82.
    std::string r = vb::padRight(code, 10) + vb::padRight(description, 40);
    r += number(0) + number(progdare) + number(0) + number(dareprec) + number(avereprec);
    // Two more doubles reach byte 106, six zero bytes 112, 36 blanks 148 and two zero bytes 150.
    r += number(0) + number(0) + std::string(6, '\0') + std::string(36, ' ') + std::string(2, '\0');
    return r;
}

// Walks one list through the kinds of cell: the column chooses between group, ledger and account,
// and the row decides between changing an entry and adding one.
TEST_F(ChartFrames, AClickOpensTheFrameOfTheCellAndAnEmptyCellOpensNothing)
{
    // Group 03 gets no ledger, so its own row carries the offer to add the first one in column 1.
    // Group 02 has its add rows below its accounts.
    putName(3, 0, "RATEI");
    putName(2, 0, "ATTIVO CIRCOLANTE");
    putName(2, 6, "CASSA E BANCHE");
    putChart({"02060001", "02060002"});
    // An account whose description reads like an add row is still an account.
    amb::records::RecConto aggiungi = account(2);
    aggiungi.descrizione = "Aggiungi un nuovo conto nel mastro 02.06";
    writeRecord("ambrelo.con", 2, aggiungi);
    startProgram();
    struct Case
    {
        // A pointer to a member of the window, so the table can name a frame before any window
        // object is looked up.
        int row, col;
        forms::Frame Ambpia::*frame; // nullptr: nothing opens
    };
    const int account = rowOf(2, "02.06.0001");
    // Searched by column 4 because the description of account 2 reads the same as the add row. An
    // account row holds its five-digit record number there, the add row 99999 followed by the
    // ledger, here 02.06.
    const int addAccount = rowOf(4, "9999902.06");
    const int addLedger = rowOf(1, "Aggiungi un nuovo mastro nel gruppo 02");
    const int noLedgers = rowOf(0, "03 RATEI");
    const int addGroup = rowOf(0, "Aggiungi un nuovo gruppo");
    // The last case must stay last: it leaves account 02.06.0002 open, and the caption and number
    // checked after the loop are read from that frame. It is also the account whose description
    // imitates an add row.
    for (const Case& k : {Case{account, 0, &Ambpia::modgruppo},
                          {account, 1, &Ambpia::modmastro},
                          {account, 2, &Ambpia::newconto},
                          {account, 3, &Ambpia::newconto},
                          {addAccount, 3, &Ambpia::newconto},
                          {addAccount, 2, nullptr},
                          {addLedger, 1, &Ambpia::newmastro},
                          {addLedger, 3, nullptr},
                          {noLedgers, 0, &Ambpia::modgruppo},
                          {noLedgers, 1, &Ambpia::newmastro},
                          {addGroup, 0, &Ambpia::newgruppo},
                          {addAccount + 1, 0, nullptr},
                          {account + 1, 3, &Ambpia::newconto}}) {
        SCOPED_TRACE(std::to_string(k.row) + "," + std::to_string(k.col));
        // Closes whatever the previous case opened. A cancel button is on screen only with its
        // frame, so after a case that opened nothing no button is pressed.
        for (int cancel : {ambpia::annullaNuovoGruppo, ambpia::annullaGruppo,
                           ambpia::annullaNuovoMastro, ambpia::annullaMastro, ambpia::annullaConto})
            if (window().xbottone[cancel].shownOnScreen())
                window().xbottone[cancel].click();
        // Puts a text in the field first, so that finding it empty after the click proves the
        // click cleared it.
        window().Text6[0].setText("2");
        clickCell(k.row, k.col);
        EXPECT_EQ(window().Text6[0].text(), "");
        EXPECT_FALSE(window().selconto.visible());
        // Checks all five frames, not just the expected one, so a second frame left open is
        // noticed. The null test comes first and keeps an empty member pointer from being
        // followed.
        for (forms::Frame* f : {&window().newgruppo, &window().modgruppo, &window().newmastro,
                                &window().modmastro, &window().newconto})
            EXPECT_EQ(f->visible(), k.frame != nullptr && f == &(window().*k.frame)) << f->name();
        EXPECT_EQ(window().bottone[ambpia::bottoneFine].visible(), k.frame == nullptr);
    }
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(window().newconto.caption(), "Modifica un conto");
    EXPECT_EQ(window().Label11.caption(), "02.06.0002");
}

// The three natures split the group numbers into 1 to 25, 26 to 50 and 51 to 99. The test reads
// the offered positions of each range and then creates a group in the last one.
TEST_F(ChartFrames, ANewGroupTakesAFreePositionOfItsNature)
{
    putName(1, 0, "IMMOBILIZZAZIONI");
    startProgram();
    clickCell(rowOf(0, "Aggiungi un nuovo gruppo"), 0);
    Ambpia& w = window();
    ASSERT_TRUE(w.newgruppo.visible());
    EXPECT_EQ(w.Combo1.listCount(), 3);
    EXPECT_EQ(w.Combo1.list(2), "Gruppo di natura economica");
    // Group 01 is named, so the first range offers 25 - 1 = 24 positions, from 02 to 25.
    EXPECT_EQ(w.Combo2.listCount(), 24);
    EXPECT_EQ(w.Combo2.list(0), "02 Posizione disponibile");
    EXPECT_EQ(w.Combo2.list(23), "25 Posizione disponibile");
    w.Combo1.userSelect(1);
    EXPECT_EQ(w.Combo2.list(0), "26 Posizione disponibile");
    EXPECT_EQ(w.Combo2.list(24), "50 Posizione disponibile");
    w.Combo1.userSelect(2);
    // The range 51 to 99 is wholly free and gives 49 entries. Index 0 is 51, so index 1 selects
    // 52.
    EXPECT_EQ(w.Combo2.listCount(), 49);
    w.Combo2.userSelect(1); // group 52
    // An empty name is refused and the frame stays.
    w.Text1.setText(" \t ");
    w.xbottone[ambpia::confermaNuovoGruppo].click();
    EXPECT_EQ(lastText(), "Non è stata definita la descrizione del nuovo gruppo");
    EXPECT_TRUE(w.newgruppo.visible());
    EXPECT_EQ(w.activeControl(), &w.Text1);
    w.Text1.setText("Costi");
    w.xbottone[ambpia::confermaNuovoGruppo].click();
    // Names are 40 bytes each and group g sits at (g - 1) * 40, so group 52 starts at byte 51 * 40
    // = 2040.
    EXPECT_EQ(readBytes(companyFile("ambrelo.mas")).substr(51 * 40, 40), vb::padRight("Costi", 40));
    EXPECT_TRUE(browsing());
    // The new group has no ledger yet, so its own row offers to add one.
    EXPECT_EQ(cell(rowOf(0, "52 Costi"), 1), "Aggiungi un nuovo mastro nel gruppo 52");
}

TEST_F(ChartFrames, ANatureWithEveryGroupNamedOffersNoPositionAndRefusesTheGroup)
{
    // Takes all 25 positions of the second nature and leaves the other two free, so the refusal
    // depends on the nature selected.
    for (int g = 26; g <= 50; ++g)
        putName(g, 0, "GRUPPO " + std::to_string(g));
    startProgram();
    clickCell(rowOf(0, "Aggiungi un nuovo gruppo"), 0);
    window().Combo1.userSelect(1);
    // The list is not left empty: its one entry is a notice, not a position, and confirming with
    // it selected must create nothing.
    ASSERT_EQ(window().Combo2.listCount(), 1);
    EXPECT_EQ(window().Combo2.text(), "Nessuna posizione disponibile");
    // With a name filled in, the refusal can only come from the missing position and not from the
    // check for an empty description.
    window().Text1.setText("ALTRO");
    window().xbottone[ambpia::confermaNuovoGruppo].click();
    EXPECT_EQ(lastText(),
              "Non è possibile creare nuovi gruppi nella sezione di piano dei conti selezionata");
    EXPECT_TRUE(window().newgruppo.visible());
}

// Groups 25, 26 and 51 sit at the edges of the natures, where a range off by one would show the
// wrong text. Group 26 also has a ledger, which blocks its removal.
TEST_F(ChartFrames, AChangedGroupShowsItsNatureAndIsClearedOnlyWithoutLedgers)
{
    putName(25, 0, "VENTICINQUE");
    putName(26, 0, "VENTISEI");
    putName(26, 1, "MASTRO");
    putName(51, 0, "CINQUANTUNO");
    startProgram();
    Ambpia& w = window();
    struct Case
    {
        const char* label;
        const char* nature;
    };
    for (const Case& k : {Case{"25 VENTICINQUE", "Gruppo di natura patrimoniale attiva"},
                          {"26 VENTISEI", "Gruppo di natura patrimoniale passiva"},
                          {"51 CINQUANTUNO", "Gruppo di natura economica"}}) {
        clickCell(rowOf(0, k.label), 0);
        ASSERT_TRUE(w.modgruppo.visible()) << k.label;
        EXPECT_EQ(w.Label3.caption(), k.nature);
        // The label is the two-digit number, a blank and the name, so the first two characters are
        // the number and the name starts at index 3.
        EXPECT_EQ(w.Label5.caption(), vb::left(k.label, 2));
        EXPECT_EQ(w.Text2.text(), std::string(k.label).substr(3));
        w.xbottone[ambpia::annullaGruppo].click();
    }
    clickCell(rowOf(0, "26 VENTISEI"), 0);
    // No reply is set here: the refusal is expected in place of the confirmation question.
    w.xbottone[ambpia::eliminaGruppo].click();
    EXPECT_EQ(lastText(),
              "Non è possibile eliminare il gruppo: esistono mastri associati al gruppo");
    EXPECT_EQ(name(26), vb::padRight("VENTISEI", 40));
    w.xbottone[ambpia::annullaGruppo].click();

    clickCell(rowOf(0, "25 VENTICINQUE"), 0);
    // Answering No leaves the frame open and the name stored, so the next steps go on in the same
    // frame without another click on the list.
    answer(false);
    w.xbottone[ambpia::eliminaGruppo].click();
    EXPECT_TRUE(w.modgruppo.visible());
    EXPECT_EQ(name(25), vb::padRight("VENTICINQUE", 40));
    w.Text2.setText("");
    w.xbottone[ambpia::confermaGruppo].click();
    EXPECT_EQ(lastText(), "Non è stata definita la descrizione del gruppo");
    w.Text2.setText("ALTRO NOME");
    w.xbottone[ambpia::confermaGruppo].click();
    EXPECT_EQ(name(25), vb::padRight("ALTRO NOME", 40));
    clickCell(rowOf(0, "25 ALTRO NOME"), 0);
    answer(true);
    w.xbottone[ambpia::eliminaGruppo].click();
    // Clearing a group writes 40 blanks over its name. The position stays in the file, and a blank
    // name makes it free again.
    EXPECT_EQ(name(25), std::string(40, ' '));
    EXPECT_EQ(rowOf(0, "25 ALTRO NOME"), -1);
    EXPECT_TRUE(browsing());
}

// Covers a group with no free ledger position, one with all 99 free and one with a gap, each
// opened through its own add row.
TEST_F(ChartFrames, LedgerPositionsAreTheFreeOnesOfTheClickedGroup)
{
    putName(2, 0, "ATTIVO");
    putName(3, 0, "PIENO");
    for (int m = 1; m <= 99; ++m)
        putName(3, m, "M" + std::to_string(m));
    putName(5, 0, "QUINTO");
    putName(5, 2, "SECONDO");
    startProgram();
    Ambpia& w = window();
    // The add row is listed even for a full group. Only the click finds that nothing is free, and
    // it then says so and opens no frame.
    clickCell(rowOf(1, "Aggiungi un nuovo mastro nel gruppo 03"), 1);
    EXPECT_EQ(lastText(), "Non è disponibile alcuna posizione per il gruppo selezionato");
    EXPECT_FALSE(w.newmastro.visible());
    EXPECT_TRUE(w.bottone[ambpia::bottoneFine].visible());

    clickCell(rowOf(1, "Aggiungi un nuovo mastro nel gruppo 02"), 1);
    EXPECT_EQ(w.Combo3.listCount(), 99);
    w.xbottone[ambpia::annullaNuovoMastro].click();
    clickCell(rowOf(1, "Aggiungi un nuovo mastro nel gruppo 05"), 1);
    ASSERT_TRUE(w.newmastro.visible());
    EXPECT_EQ(w.Label6.caption(), "05 " + vb::padRight("QUINTO", 40));
    // Ledger 02 is taken, which leaves 98 positions: index 0 is 01 and index 1 skips to 03.
    EXPECT_EQ(w.Combo3.listCount(), 98);
    EXPECT_EQ(w.Combo3.list(1), "03 Posizione disponibile");
    w.xbottone[ambpia::confermaNuovoMastro].click();
    EXPECT_EQ(lastText(), "Non è stata definita la descrizione del nuovo mastro");
    w.Combo3.userSelect(1);
    w.Text3.setText("TERZO");
    w.xbottone[ambpia::confermaNuovoMastro].click();
    EXPECT_EQ(name(5, 3), vb::padRight("TERZO", 40));
    // The 99 group names come first, then 99 ledger names for each group, so ledger m of group g
    // is at index 99 * g + m - 1. For 05.03 that is 497, or byte 19880.
    EXPECT_EQ(readBytes(companyFile("ambrelo.mas")).substr((99 * 5 + 3 - 1) * 40, 40),
              vb::padRight("TERZO", 40));
    EXPECT_NE(rowOf(1, "05.03 TERZO"), -1);
}

TEST_F(ChartFrames, ALedgerIsRenamedAndClearedOnlyOnceItsAccountsAreGone)
{
    startWith({"02060001"});
    Ambpia& w = window();
    clickCell(rowOf(1, "02.06 CASSA E BANCHE"), 1);
    ASSERT_TRUE(w.modmastro.visible());
    EXPECT_EQ(w.Label7.caption(), "02 " + vb::padRight("ATTIVO CIRCOLANTE", 40));
    EXPECT_EQ(w.Label8.caption(), "06");
    EXPECT_EQ(w.Text4.text(), "CASSA E BANCHE");
    w.xbottone[ambpia::eliminaMastro].click();
    EXPECT_EQ(lastText(),
              "Non è possibile eliminare il mastro: esistono conti associati al mastro");
    w.Text4.setText("");
    w.xbottone[ambpia::confermaMastro].click();
    EXPECT_EQ(lastText(), "Non è stata definita la descrizione del mastro");
    w.Text4.setText("CASSA");
    w.xbottone[ambpia::confermaMastro].click();
    EXPECT_EQ(name(2, 6), vb::padRight("CASSA", 40));

    clickCell(rowOf(2, "02.06.0001"), 2);
    answer(true);
    w.xbottone[ambpia::eliminaConto].click();
    // The ledger held one account, so the count drops to 0 and nothing belongs to the ledger any
    // more.
    EXPECT_EQ(counter(Slot::Conti).count, 0);
    clickCell(rowOf(1, "02.06 CASSA"), 1);
    answer(true);
    w.xbottone[ambpia::eliminaMastro].click();
    EXPECT_EQ(name(2, 6), std::string(40, ' '));
    EXPECT_TRUE(browsing());
}

// The cases cover a gap in the numbers, an empty ledger, a free number below the first account,
// and neighbouring ledgers whose accounts must not count towards this one.
TEST_F(ChartFrames, ANewAccountTakesTheFirstFreeNumberOfItsLedger)
{
    struct Case
    {
        std::vector<std::string> accounts;
        const char* proposed;
    };
    for (const Case& k : {Case{{"02060001", "02060002", "02060004"}, "02.06.0003"},
                          Case{{}, "02.06.0001"}, Case{{"02060002"}, "02.06.0001"},
                          Case{{"02050007", "02060001", "02070001"}, "02.06.0002"}}) {
        SCOPED_TRACE(k.proposed);
        // Ends the program of the previous case before the files are written again, so each case
        // starts from its own accounts.
        program.reset();
        startWith(k.accounts);
        clickCell(rowOf(3, "Aggiungi un nuovo conto nel mastro 02.06"), 3);
        ASSERT_TRUE(window().newconto.visible());
        EXPECT_EQ(window().newconto.caption(), "Crea un nuovo conto");
        EXPECT_EQ(window().Label11.caption(), k.proposed);
        EXPECT_EQ(window().Label10.caption(), "02.06 " + vb::padRight("CASSA E BANCHE", 40));
        // An account not yet stored can neither be removed nor have a ledger card, so both buttons
        // are hidden.
        EXPECT_FALSE(window().xbottone[ambpia::eliminaConto].visible());
        EXPECT_FALSE(window().xbottone[ambpia::mastrinoConto].visible());
    }
}

TEST_F(ChartFrames, ALedgerWithEveryNumberTakenRefusesANewAccount)
{
    std::vector<std::string> all;
    // Builds every number from 0001 to 9999 with leading zeros: 7 becomes 02060007. One number
    // left out would be proposed and the frame would open.
    for (int a = 1; a <= 9999; ++a)
        all.push_back("0206" + std::string(4 - std::to_string(a).size(), '0') + std::to_string(a));
    startWith(all);
    clickCell(rowOf(3, "Aggiungi un nuovo conto nel mastro 02.06"), 3);
    EXPECT_EQ(lastText(), "Il mastro 02.06 non ha più numeri di conto disponibili");
    EXPECT_FALSE(window().newconto.visible());
    EXPECT_EQ(counter(Slot::Conti).count, 9999);
}

// The new account fills the gap at 0003, so it has to go between existing records and move the
// later ones up instead of being added at the end.
TEST_F(ChartFrames, ACreatedAccountIsStoredByteForByteInCodeOrder)
{
    startWith({"02060001", "02060002", "02060004", "05010001"});
    Ambpia& w = window();
    clickCell(rowOf(3, "Aggiungi un nuovo conto nel mastro 02.06"), 3);
    w.xbottone[ambpia::confermaConto].click();
    EXPECT_EQ(lastText(), "Non è stata definita la descrizione del conto");
    EXPECT_EQ(counter(Slot::Conti).count, 4);
    EXPECT_EQ(w.activeControl(), &w.Text5[0]);
    w.Text5[0].setText("Cassa contanti");
    // The two amounts use different decimal signs, a comma here and a point in the next field.
    // Both must be read as decimals: 1234.56 and 1500.5.
    w.Text5[1].setText("1234,56");
    w.Text5[2].setText("1500.50");
    w.xbottone[ambpia::confermaConto].click();
    EXPECT_EQ(counter(Slot::Conti).count, 5);
    // Records are 150 bytes and start at 0, so record 3 covers bytes 300 to 449.
    EXPECT_EQ(readBytes(companyFile("ambrelo.con")).substr(2 * 150, 150),
              accountBytes("02060003", "Cassa contanti", 1234.56, 1500.5));
    EXPECT_EQ(codes(), (std::vector<std::string>{"02060001", "02060002", "02060003", "02060004",
                                                 "05010001"}));
    EXPECT_TRUE(browsing());
    const int r = rowOf(2, "02.06.0003");
    EXPECT_EQ(cell(r, 3), "Cassa contanti");
    // Column 4 shows the record number, which changes with the insertion: the new account is
    // record 3 and 02.06.0004 moves from 3 to 4.
    EXPECT_EQ(cell(r, 4), "00003");
    EXPECT_EQ(cell(r + 1, 2), "02.06.0004");
    EXPECT_EQ(cell(r + 1, 4), "00004");
}

TEST_F(ChartFrames, AChangedAccountPutsOnlyItsFieldsOverWhatPostingsWrote)
{
    startWith({"02060001", "02060002"});
    Ambpia& w = window();
    clickCell(rowOf(2, "02.06.0002"), 3);
    ASSERT_EQ(w.newconto.caption(), "Modifica un conto");
    EXPECT_TRUE(w.xbottone[ambpia::eliminaConto].visible());
    EXPECT_EQ(w.Label11.caption(), "02.06.0002");
    EXPECT_EQ(w.Text5[0].text(), "CONTO 02060002");
    EXPECT_EQ(w.Text5[1].text(), "0");
    // A posting raises the progressive while the frame is open.
    amb::records::RecConto posted = account(2);
    posted.progdare = 75;
    // Changes the record behind the open frame. Confirming must therefore start from the record as
    // it is stored now: writing back the copy read at the click would return the progressive to 0.
    writeRecord("ambrelo.con", 2, posted);
    // An empty description is accepted when an account is changed, although creating one without
    // it is refused.
    w.Text5[0].setText("");
    // With both signs present the point separates thousands and the comma decimals, so 1.234,56 is
    // stored as 1234.56. When the account is opened again the amount is shown with a decimal point
    // and no thousands sign.
    w.Text5[1].setText("1.234,56");
    w.Text5[2].setText(".25");
    w.xbottone[ambpia::confermaConto].click();
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(readBytes(companyFile("ambrelo.con")).substr(150, 150),
              accountBytes("02060002", "", 1234.56, 0.25, 75));
    clickCell(rowOf(2, "02.06.0002"), 2); // its description cell is empty now
    EXPECT_EQ(w.Text5[0].text(), "");
    EXPECT_EQ(w.Text5[1].text(), "1234.56");
    EXPECT_EQ(w.Text5[2].text(), ".25");
}

// Runs the same situation through the confirm and the remove button. The record number noted at
// the click is not enough to find the account: the code stored there must still be the one that
// was opened.
TEST_F(ChartFrames, AnAccountMovedByAnotherProgramIsNeitherChangedNorRemoved)
{
    startWith({"02060001", "02060002"});
    Ambpia& w = window();
    for (int command : {ambpia::confermaConto, ambpia::eliminaConto}) {
        SCOPED_TRACE(command);
        clickCell(rowOf(2, "02.06.0002"), 3);
        // Another program inserts 02060001 5 before it: the listed record 2 now holds another.
        putChart({"02060001", "02060001 5", "02060002"});
        // Taken after the other program's change, so the comparison shows that this program wrote
        // nothing of its own.
        const std::string before = readBytes(companyFile("ambrelo.con"));
        w.Text5[0].setText("CAMBIATO");
        // Only removal asks for confirmation. Even with Yes given, the moved account must stay.
        if (command == ambpia::eliminaConto)
            answer(true);
        w.xbottone[command].click();
        EXPECT_EQ(readBytes(companyFile("ambrelo.con")), before);
        EXPECT_EQ(counter(Slot::Conti).count, 3);
        EXPECT_NE(lastText().find("spostato da un altro programma"), std::string::npos);
        EXPECT_TRUE(browsing());
        EXPECT_EQ(cell(rowOf(2, "02.06.0002"), 4), "00003"); // reloaded
        // Puts the two accounts back and loads them again, so that the second button starts with
        // 02.06.0002 as record 2 and its click opens the frame.
        putChart({"02060001", "02060002"});
        w.caricaindiceconti();
        w.caricapiano();
    }
}

TEST_F(ChartFrames, AnAccountMovedBeforeItsClickIsReloadedInsteadOfOpened)
{
    startWith({"02060001", "02060002"});
    // The file changes while the list still shows the old rows. The click asks for record 2, finds
    // another code there and reloads, after which 02.06.0002 is listed as record 3.
    putChart({"02060001", "02060001 5", "02060002"});
    clickCell(rowOf(2, "02.06.0002"), 2);
    EXPECT_EQ(lastText(), "Il conto è stato spostato da un altro programma: il piano dei conti "
                          "viene ricaricato");
    EXPECT_FALSE(window().newconto.visible());
    EXPECT_TRUE(browsing());
    EXPECT_EQ(cell(rowOf(2, "02.06.0002"), 4), "00003");
}

// An account that cannot be read when its row is clicked is said naming the chart's file, not
// taken for one another program moved, and not opened.
TEST_F(ChartFrames, AnAccountThatCannotBeReadWhenClickedIsSaidNamingTheFile)
{
    startWith({"02060001", "02060002"});
    // The failure is set after the start, so the chart loads normally and the first read to fail
    // is the one made by the click.
    ambtest::failReads(program->files().con.file());
    clickCell(rowOf(2, "02.06.0002"), 2);
    EXPECT_NE(lastText().find(companyFile("ambrelo.con")), std::string::npos) << lastText();
    EXPECT_FALSE(window().newconto.visible());
    // The error must not stay set on the file, or later work on it would look failed as well.
    EXPECT_FALSE(program->files().con.file().err());
}

TEST_F(ChartFrames, ARemovedAccountMovesTheLaterOnesDown)
{
    startWith({"02060001", "02060002", "02060003", "02060004"});
    // Four records make 600 bytes. After the removal the file holds records 1, 3, 4 and again 4,
    // still 600 bytes: it does not shrink, and the counter alone says that the last record no
    // longer belongs to the chart.
    const std::string before = readBytes(companyFile("ambrelo.con"));
    clickCell(rowOf(2, "02.06.0002"), 2);
    answer(false);
    window().xbottone[ambpia::eliminaConto].click();
    EXPECT_TRUE(window().newconto.visible());
    EXPECT_EQ(counter(Slot::Conti).count, 4);
    answer(true);
    window().xbottone[ambpia::eliminaConto].click();
    EXPECT_EQ(counter(Slot::Conti).count, 3);
    // Records 3 and 4 moved down; the last stays beyond the count.
    EXPECT_EQ(readBytes(companyFile("ambrelo.con")),
              before.substr(0, 150) + before.substr(300, 300) + before.substr(450, 150));
    EXPECT_EQ(cell(rowOf(2, "02.06.0003"), 4), "00002");
    EXPECT_EQ(cell(rowOf(2, "02.06.0004"), 4), "00003");
    EXPECT_EQ(rowOf(2, "02.06.0002"), -1);
}

// Another program writes the position while the frame is open. Each confirmation must compare the
// stored name with what the frame was opened on and, if it differs, leave the other program's name
// in place.
TEST_F(ChartFrames, APositionTakenOrRenamedByAnotherProgramMeanwhileIsRefused)
{
    putName(5, 0, "QUINTO");
    putName(25, 0, "VENTICINQUE");
    putName(25, 3, "TERZO");
    startProgram();
    Ambpia& w = window();
    struct Case
    {
        const char* what;
        // The steps return nothing because an ASSERT inside them leaves only the step itself, not
        // the whole test.
        std::function<void()> open; // opens the frame and fills its name
        int group, ledger;          // the position another program writes meanwhile
        int confirm;
        std::string message;
        const char* label; // the list's label of the position afterwards
    };
    // The cases share one running program and build on each other's files. The third renames group
    // 25 but leaves ledger 25.03 alone, so the fourth still finds it under its old name.
    const std::vector<Case> cases = {
        {"new group",
         [&] {
             clickCell(rowOf(0, "Aggiungi un nuovo gruppo"), 0);
             ASSERT_EQ(w.Combo2.text(), "01 Posizione disponibile");
             w.Text1.setText("MIO");
         },
         1, 0, ambpia::confermaNuovoGruppo,
         "La posizione scelta è stata occupata da un altro programma: il gruppo 01 non è stato "
         "creato",
         "01 ALTRUI"},
        {"new ledger",
         [&] {
             clickCell(rowOf(1, "Aggiungi un nuovo mastro nel gruppo 05"), 1);
             ASSERT_EQ(w.Combo3.text(), "01 Posizione disponibile");
             w.Text3.setText("MIO");
         },
         5, 1, ambpia::confermaNuovoMastro,
         "La posizione scelta è stata occupata da un altro programma: il mastro 05.01 non è "
         "stato creato",
         "05.01 ALTRUI"},
        {"renamed group",
         [&] {
             clickCell(rowOf(0, "25 VENTICINQUE"), 0);
             w.Text2.setText("MIO");
         },
         25, 0, ambpia::confermaGruppo,
         "Il nome è stato cambiato da un altro programma: il gruppo 25 non è stato modificato",
         "25 ALTRUI"},
        {"removed ledger",
         [&] {
             clickCell(rowOf(1, "25.03 TERZO"), 1);
             answer(true);
         },
         25, 3, ambpia::eliminaMastro,
         "Il nome è stato cambiato da un altro programma: il mastro 25.03 non è stato "
         "modificato",
         "25.03 ALTRUI"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Drops the messages of the previous case, so the text checked below can only come from
        // this one.
        host.clearMessages();
        k.open();
        putName(k.group, k.ledger, "ALTRUI");
        w.xbottone[k.confirm].click();
        EXPECT_EQ(lastText(), k.message);
        EXPECT_EQ(name(k.group, k.ledger), vb::padRight("ALTRUI", 40));
        // The frame closes on the chart read again.
        EXPECT_TRUE(browsing());
        // Ledger 0 means the position is a group, listed in column 0. Ledgers are listed in column
        // 1.
        EXPECT_NE(rowOf(k.ledger == 0 ? 0 : 1, k.label), -1) << k.label;
    }
}

TEST_F(ChartFrames, AFailedWriteNamesTheFileAndKeepsTheFrameOpen)
{
    startWith({"02060001"});
    Ambpia& w = window();
    clickCell(rowOf(1, "02.06 CASSA E BANCHE"), 1);
    w.Text4.setText("NUOVO NOME");
    {
        // The limit lasts only to the end of the block, so the checks and steps that follow work
        // on files that can be written again.
        ambtest::FileSizeLimit limit(10);
        // Without a limit in force the write would succeed and the test would say nothing about
        // failures, so it stops here.
        ASSERT_TRUE(limit.active());
        w.xbottone[ambpia::confermaMastro].click();
    }
    EXPECT_EQ(lastText(), "Impossibile scrivere il file " + companyFile("ambrelo.mas") +
                              ": il nome non è stato memorizzato");
    EXPECT_TRUE(w.modmastro.visible());
    // The old name must still be in the file, while the frame stays open with the typed one so it
    // can be tried again or cancelled.
    EXPECT_EQ(name(2, 6), vb::padRight("CASSA E BANCHE", 40));
    w.xbottone[ambpia::annullaMastro].click();

    host.clearMessages();
    clickCell(rowOf(3, "Aggiungi un nuovo conto nel mastro 02.06"), 3);
    w.Text5[0].setText("NUOVO");
    {
        ambtest::FileSizeLimit limit(10);
        w.xbottone[ambpia::confermaConto].click();
    }
    ASSERT_EQ(host.messages().size(), 1u);
    // Only the common beginning of the file names is compared, since creating an account concerns
    // more than one file and the test leaves open which write fails first.
    EXPECT_NE(lastText().find(companyFile("ambrelo.")), std::string::npos) << lastText();
    EXPECT_NE(lastText().find("il conto non è stato creato"), std::string::npos);
    EXPECT_TRUE(w.newconto.visible());
    EXPECT_EQ(counter(Slot::Conti).count, 1);
}

// The click returns with the card open and the account's frame still visible behind it, so the
// card does not hold up the caller. The account reaches it through codconto and desconto.
TEST_F(ChartFrames, TheLedgerCardOfAChangedAccountOpensWithoutWaiting)
{
    startWith({"02060001"});
    clickCell(rowOf(2, "02.06.0001"), 2);
    window().xbottone[ambpia::mastrinoConto].click();
    EXPECT_EQ(program->codconto, "02060001");
    EXPECT_EQ(program->desconto, "CONTO 02060001");
    EXPECT_TRUE(program->ambstis().visible());
    EXPECT_EQ(program->ambstis().caption(), "02.06.0001 CONTO 02060001");
    EXPECT_TRUE(window().newconto.visible());
}

TEST_F(ChartFrames, AReloadShowsTheTopRowOfTheClickThatLedToIt)
{
    std::vector<std::string> many;
    // Forty accounts make the list long enough to scroll. The codes run from 02060001 to 02060040,
    // with a zero added below 10.
    for (int a = 1; a <= 40; ++a)
        many.push_back("020600" + std::string(a < 10 ? "0" : "") + std::to_string(a));
    startWith(many);
    window().elenco.setTopRow(12);
    // Row 15 lies below top row 12. A changed description does not alter the order of the
    // accounts, so after the reload the same row must show the new text.
    clickCell(15, 3);
    window().Text5[0].setText("RINOMINATO");
    window().xbottone[ambpia::confermaConto].click();
    EXPECT_EQ(window().elenco.topRow(), 12);
    EXPECT_EQ(cell(15, 3), "RINOMINATO");
}

// A group or ledger name that cannot be read is said once naming the names archive: the tree
// shows nothing (no group looks free), an account's frame does not open with empty captions,
// and a group is not cleared as though it had no ledgers. Readable again, each works.
TEST_F(ChartFrames, ANameThatCannotBeReadIsSaidAndNothingIsShownOrCleared)
{
    putName(26, 0, "VENTISEI");
    putName(26, 1, "MASTRO");
    startWith({"02060001"});
    Ambpia& w = window();
    // This is the file object the running program itself reads from, so a failure set on it
    // reaches the program's own reads.
    vb::RandomFile& mas = program->files().mas.file();
    const std::string masFile = companyFile("ambrelo.mas");
    host.setAutoAcknowledge(true);
    // Clears the messages as well, so that the check for a single message counts only what the
    // next step says.
    auto unreadable = [&] {
        ambtest::failReads(mas);
        host.clearMessages();
    };
    // First checks that the program left no error on the file, then opens it again under the same
    // path so that reads work for the next part.
    auto readable = [&] {
        EXPECT_FALSE(mas.err());
        ASSERT_TRUE(mas.open(mas.path()));
        host.clearMessages();
    };

    // The tree.
    unreadable();
    w.caricapiano();
    EXPECT_TRUE(ambtest::saidOnceNaming(host, masFile));
    // A failed load leaves one row with five blank cells. The rows read before the failure must
    // not stay, nor may an add row offer a group as free.
    EXPECT_EQ(w.righepiano(), 1);
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(cell(1, c), "") << c;
    readable();
    w.caricapiano();
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(cell(1, 0), "02 ATTIVO CIRCOLANTE");

    // The account's frame and its captions.
    const int account = rowOf(2, "02.06.0001");
    ASSERT_GT(account, 0);
    unreadable();
    clickCell(account, 2);
    EXPECT_TRUE(ambtest::saidOnceNaming(host, masFile));
    EXPECT_FALSE(w.newconto.visible());
    readable();
    // The same row number can be used again because the failed click did not reload or change the
    // list.
    clickCell(account, 2);
    ASSERT_TRUE(w.newconto.visible());
    EXPECT_EQ(w.Label10.caption(), "02.06 " + vb::padRight("CASSA E BANCHE", 40));
    w.xbottone[ambpia::annullaConto].click();

    // The group with a ledger is not cleared.
    clickCell(rowOf(0, "26 VENTISEI"), 0);
    ASSERT_TRUE(w.modgruppo.visible());
    // Has a Yes ready for the question. With consent given, only the failed read of the ledger
    // names can keep the group from being cleared.
    host.answerWhenShown("Sei proprio sicuro?", forms::MsgResult::Yes);
    unreadable();
    w.xbottone[ambpia::eliminaGruppo].click();
    EXPECT_TRUE(ambtest::saidOnceNaming(host, masFile));
    readable();
    EXPECT_EQ(name(26), vb::padRight("VENTISEI", 40));
    EXPECT_EQ(name(26, 1), vb::padRight("MASTRO", 40));
    // The frame is still open, so the button can be pressed again. Now that the names can be read,
    // the ledger is found and the usual refusal appears.
    w.xbottone[ambpia::eliminaGruppo].click();
    EXPECT_EQ(lastText(),
              "Non è possibile eliminare il gruppo: esistono mastri associati al gruppo");
}

} // namespace
