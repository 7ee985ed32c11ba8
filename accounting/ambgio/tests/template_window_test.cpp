// The template window "Automatismi": templates shown from the file and stored back byte for
// byte, accounts keyed by code, picked from the list or found by description, the buttons,
// and the files that cannot be read or written.

#include "accounting/ambgio/ambgioa.h"
#include "accounting/ambgio/tests/ambgio_fixture.h"
#include "common/records/entry_template.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/hand_bytes.h"
#include "platform/testing/unreadable_file.h"

namespace {

using ambtest::i16;
using ambtest::pad;
using forms::MsgResult;

class TemplateWindow : public JournalProgram
{
protected:
    void open()
    {
        startProgram();
        list().bottone[ambgio::bottoneAutomatismi].click();
        host.clearMessages();
    }
    ambgio::Ambgioa& form() { return program->ambgioa(); }
    std::string record(long n)
    {
        const std::string all = readBytes(companyFile("ambrelo.aut"));
        return all.size() >= static_cast<size_t>(n * 170) ? all.substr((n - 1) * 170, 170) : "";
    }
    forms::Control* focus() { return form().activeControl(); }
    void enter(forms::TextBox& box)
    {
        box.setFocus();
        box.pressKey(13);
    }
};

TEST_F(TemplateWindow, TheFirstOpeningShowsTemplateOneFromTheFileAndWritesNothing)
{
    putChart({"02060001", "51010001"});
    amb::records::RecModello m;
    m.identificativo = "  INCASSO";
    m.descrizione = "Incasso in contanti";
    m.setRiga(1, {"02060001", 1}); // Avere
    m.setRiga(2, {"", 0});         // empty row: no side shown
    m.setRiga(3, {"99999999", 0}); // not in the chart
    writeRecord("ambrelo.aut", 1, m);
    const std::string before = readBytes(companyFile("ambrelo.aut"));
    open();
    ASSERT_TRUE(form().visible());
    EXPECT_FALSE(list().visible());
    ASSERT_EQ(form().Combo1.listCount(), 200);
    EXPECT_EQ(form().Combo1.list(0), "001   INCASSO" + std::string(21, ' '));
    EXPECT_EQ(form().Combo1.list(199), "200 " + std::string(30, ' '));
    EXPECT_EQ(form().List1.listCount(), 2);
    EXPECT_EQ(form().List1.list(1), "51.01.0001 " + pad("CONTO 51010001", 40));
    EXPECT_EQ(form().modellocorrente(), 1);
    EXPECT_EQ(form().Text1[0].text(), "INCASSO");
    EXPECT_EQ(form().Text1[1].text(), "Incasso in contanti");
    struct Row
    {
        const char *cn1, *cn2, *cn3, *ds;
        bool dare, avere;
    };
    const Row expected[] = {{"02", "06", "0001", "CONTO 02060001", false, true},
                            {"", "", "", "", false, false},
                            {"99", "99", "9999", "", true, false}};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(form().cn1[r].text(), expected[r].cn1);
        EXPECT_EQ(form().cn2[r].text(), expected[r].cn2);
        EXPECT_EQ(form().cn3[r].text(), expected[r].cn3);
        EXPECT_EQ(form().ds[r].text(), expected[r].ds);
        EXPECT_EQ(form().dare[r].value(), expected[r].dare);
        EXPECT_EQ(form().avere[r].value(), expected[r].avere);
    }
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(readBytes(companyFile("ambrelo.aut")), before);
}

TEST_F(TemplateWindow, PickingAnotherTemplateStoresTheOneShownByteForByte)
{
    putChart({"02060001"});
    amb::records::RecModello five;
    five.identificativo = "AFFITTO";
    writeRecord("ambrelo.aut", 5, five);
    open();
    const std::string id35 = "ABCDEFGHIJ"
                             "KLMNOPQRST"
                             "UVWXYZ0123"
                             "45678";
    form().Text1[0].setText(id35);
    form().Text1[1].setText("Versamento");
    form().cn1[0].setText("02");
    form().cn2[0].setText("06");
    form().cn3[0].setText("0001");
    form().dare[0].setValue(true);
    form().cn2[1].setText("02"); // an empty group shifts the parts after it
    form().cn3[1].setText("0003");
    form().cn1[9].setText("51");
    form().avere[9].setValue(true);
    form().Combo1.userSelect(4);

    std::string expected = pad(id35.substr(0, 30), 30) + pad("Versamento", 40);
    expected += "02060001" + i16(0); // row 1 at 70, Dare
    expected += "020003  " + i16(1); // row 2 at 80, no side: Avere
    for (int k = 3; k <= 9; ++k)     // rows 3 .. 9 at 90 .. 150
        expected += pad("", 8) + i16(1);
    expected += pad("51", 8) + i16(1); // row 10 at 160
    ASSERT_EQ(expected.size(), 170u);
    EXPECT_EQ(record(1), expected);
    // The entry shows the whole text typed, the chooser stays on the pick.
    EXPECT_EQ(form().Combo1.list(0), "001 " + id35);
    EXPECT_EQ(form().Combo1.listIndex(), 4);
    EXPECT_EQ(form().modellocorrente(), 5);
    EXPECT_EQ(form().Text1[0].text(), "AFFITTO");
    EXPECT_EQ(form().cn1[0].text(), "");
}

// The identifying description's box took 40 characters into a field of 30: what the person
// types is what the template keeps and the chooser shows.
TEST_F(TemplateWindow, TypedDescriptionsTakeAtMostWhatTheTemplateKeeps)
{
    open();
    const struct
    {
        int box;
        size_t kept;
    } cases[] = {{0, 30}, {1, 40}};
    for (const auto& c : cases) {
        forms::TextBox& box = form().Text1[c.box];
        box.setFocus();
        box.setText("");
        box.type(std::string(45, 'M'));
        EXPECT_EQ(box.text(), std::string(c.kept, 'M')) << c.box;
    }
    form().Combo1.userSelect(4);
    EXPECT_EQ(record(1).substr(0, 70), std::string(70, 'M'));
    EXPECT_EQ(form().Combo1.list(0), "001 " + std::string(30, 'M'));
}

TEST_F(TemplateWindow, AzzeraThenEsciStoresBlankRowsOnDareAndGivesTheEntryFormAFreshChooser)
{
    amb::records::RecModello m;
    m.identificativo = "AFFITTO";
    m.descrizione = "Affitto mensile";
    m.setRiga(1, {"02060001", 1});
    writeRecord("ambrelo.aut", 1, m);
    open();
    form().bottone[ambgio::bottoneAzzera].click();
    EXPECT_EQ(record(1).substr(30, 40), pad("Affitto mensile", 40)); // nothing written yet
    form().bottone[ambgio::bottoneEsci].click();
    std::string expected = pad("AFFITTO", 30) + pad("", 40);
    for (int k = 1; k <= 10; ++k)
        expected += pad("", 8) + i16(0);
    EXPECT_EQ(record(1), expected);
    EXPECT_FALSE(form().visible());
    EXPECT_TRUE(list().visible());
    const forms::ComboBox& chooser = entryForm().Combo1;
    ASSERT_EQ(chooser.listCount(), 201);
    EXPECT_EQ(chooser.list(0), "000 movimento manuale");
    EXPECT_EQ(chooser.list(1), "001 " + pad("AFFITTO", 30));
    EXPECT_EQ(chooser.listIndex(), -1);
}

// The close box leaves as "Esci" does: the template shown is stored, nothing typed is lost.
TEST_F(TemplateWindow, ClosingByTheCloseBoxStoresTheTemplateAsEsciDoes)
{
    open();
    form().Text1[0].setText("SALVATO ALLA CHIUSURA");
    EXPECT_TRUE(form().userClose());
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(vb::trim(record(1).substr(0, 30)), "SALVATO ALLA CHIUSURA");
    EXPECT_EQ(entryForm().Combo1.list(1), "001 " + pad("SALVATO ALLA CHIUSURA", 30));
}

TEST_F(TemplateWindow, EnterInTheAccountBoxConfirmsTheCodeAsTypedAndMovesOn)
{
    putChart({"01020003", "02060001"});
    struct Case
    {
        const char* name;
        int row;
        const char* account; // typed into the account box
        bool found;
        int focusRow; // whose group box has the focus after Enter
    };
    const Case cases[] = {
        {"padded account, next row", 0, "0003", true, 1},
        {"last row stays", 9, "0003", true, 9},
        {"unpadded account reads 1023", 0, "3", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        form().cn1[c.row].setFocus();
        form().cn1[c.row].type("01"); // moves on after the second character
        ASSERT_EQ(focus(), &form().cn2[c.row]);
        form().cn2[c.row].type("02");
        ASSERT_EQ(focus(), &form().cn3[c.row]);
        form().cn3[c.row].type(c.account);
        EXPECT_EQ(form().List1.listIndex(), 0); // the type-ahead found 01.02.0003
        form().cn3[c.row].pressKey(13);
        if (c.found) {
            EXPECT_EQ(form().ds[c.row].text(), "CONTO 01020003");
            EXPECT_TRUE(form().dare[c.row].value());
            EXPECT_TRUE(host.messages().empty());
        } else {
            ASSERT_EQ(host.messages().size(), 1u);
            EXPECT_EQ(host.lastMessage().text, "Il conto selezionato non esiste");
            EXPECT_EQ(
                form().cn1[c.row].text() + form().cn2[c.row].text() + form().cn3[c.row].text(), "");
            EXPECT_FALSE(form().dare[c.row].value());
        }
        EXPECT_EQ(focus(), &form().cn1[c.focusRow]);
        // Left by the program, nothing stored: the next case starts from the same template.
        form().unload();
    }
}

TEST_F(TemplateWindow, AccountsComeFromTheListByDescriptionOrByClick)
{
    putChart({"02060001", "51010001", "52010001"});
    amb::records::RecConto cassa;
    cassa.codice = "02060002";
    cassa.descrizione = "Cassa contanti";
    writeRecord("ambrelo.con", 4, cassa);
    setCount(Slot::Conti, 4);
    open();
    // An empty account box on Enter opens the search over the description.
    enter(form().cn3[3]);
    ASSERT_TRUE(form().ccerca.visible());
    EXPECT_EQ(focus(), &form().ccerca);
    form().ccerca.type("ca");
    EXPECT_EQ(form().List1.listIndex(), 3);
    form().ccerca.pressKey(13);
    EXPECT_FALSE(form().ccerca.visible());
    EXPECT_EQ(form().cn1[3].text() + form().cn2[3].text() + form().cn3[3].text(), "02060002");
    EXPECT_EQ(form().ds[3].text(), "Cassa contanti");
    EXPECT_TRUE(form().dare[3].value());
    EXPECT_TRUE(form().dare[4].value());
    EXPECT_EQ(form().rigacorrente(), 4);
    EXPECT_EQ(focus(), &form().cn1[4]);
    EXPECT_EQ(form().List1.listIndex(), -1);

    // A search matching nothing leaves no entry current: Enter keeps the row as it was.
    enter(form().cn3[6]);
    form().ccerca.type("zz");
    EXPECT_EQ(form().List1.listIndex(), -1);
    form().ccerca.pressKey(13);
    EXPECT_EQ(form().cn1[6].text(), "");
    EXPECT_EQ(focus(), &form().cn1[6]);

    // A click while row 4 is current fills row 4 and moves on to row 5.
    form().cn1[4].setFocus();
    form().List1.userSelect(1);
    EXPECT_EQ(form().cn1[4].text() + form().cn2[4].text() + form().cn3[4].text(), "51010001");
    EXPECT_EQ(form().ds[4].text(), "CONTO 51010001");
    EXPECT_EQ(form().rigacorrente(), 5);
    EXPECT_EQ(focus(), &form().cn1[5]);
    EXPECT_EQ(form().List1.listIndex(), -1);

    // A group no account has leaves the list without a selection: Enter in the account box
    // goes back to the group box without looking the code up.
    form().cn1[5].type("77");
    form().cn2[5].type("01");
    form().cn3[5].type("0001");
    form().cn3[5].pressKey(13);
    EXPECT_EQ(focus(), &form().cn1[5]);
    EXPECT_EQ(form().cn1[5].text(), "77");
    EXPECT_EQ(form().rigacorrente(), 5);
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(TemplateWindow, BoxesPadTheirPartsAndKeysMoveBetweenThem)
{
    open();
    struct Case
    {
        int part; // 1 group, 2 ledger, 3 account
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {{1, "7", "07"}, {2, "7", "07"}, {3, "7", "0007"},
                          {1, "0", ""},   {1, "00", ""},  {3, "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.part) + " " + c.typed);
        forms::TextBox& box = c.part == 1   ? form().cn1[2]
                              : c.part == 2 ? form().cn2[2]
                                            : form().cn3[2];
        box.setFocus();
        box.setText(c.typed);
        form().Text1[1].setFocus();
        EXPECT_EQ(box.text(), c.shown);
    }
    enter(form().Text1[0]);
    EXPECT_EQ(focus(), &form().Text1[1]);
    enter(form().Text1[1]);
    EXPECT_EQ(focus(), &form().Text1[1]);
    form().cn3[2].setText("");
    form().cn3[2].setFocus();
    form().cn3[2].pressKey(8);
    EXPECT_EQ(focus(), &form().cn2[2]);
    form().cn2[2].setText("");
    form().cn2[2].pressKey(8);
    EXPECT_EQ(focus(), &form().cn1[2]);
}

TEST_F(TemplateWindow, AFailedWriteNamesTheFileAndKeepsTheFormOpen)
{
    open();
    form().Text1[0].setText("NUOVO");
    {
        ambtest::FileSizeLimit limit(10);
        ASSERT_TRUE(limit.active());
        form().bottone[ambgio::bottoneEsci].click();
    }
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text, "Impossibile scrivere il file " +
                                           companyFile("ambrelo.aut") +
                                           ": il modello non è stato memorizzato");
    EXPECT_TRUE(form().visible());
    EXPECT_FALSE(list().visible());
    // A pick whose store fails keeps the template shown and its entry chosen.
    host.clearMessages();
    {
        ambtest::FileSizeLimit limit(10);
        form().Combo1.userSelect(2);
    }
    EXPECT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(form().modellocorrente(), 1);
    EXPECT_EQ(form().Combo1.listIndex(), 0);
    EXPECT_EQ(form().Text1[0].text(), "NUOVO");
}

TEST_F(TemplateWindow, ATemplateThatCannotBeReadIsNotShownAndNothingIsStoredUnderIt)
{
    amb::records::RecModello m;
    m.identificativo = "AFFITTO";
    writeRecord("ambrelo.aut", 1, m);
    writeRecord("ambrelo.aut", 2, m);
    open();
    const std::string before = readBytes(companyFile("ambrelo.aut"));
    ambtest::failReads(program->files().aut.file());
    form().Combo1.userSelect(1); // stores template 1 (writes still work), then cannot read 2
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text,
              "Impossibile leggere il file " + program->files().aut.path());
    EXPECT_EQ(form().modellocorrente(), 0);
    form().Text1[0].setText("SOPRA IL 2");
    form().bottone[ambgio::bottoneEsci].click();
    EXPECT_EQ(record(2), before.substr(170, 170));
    // Refilled while unreadable, the chooser offers no template.
    form().caricamodelli();
    EXPECT_EQ(form().Combo1.listCount(), 0);
}

// A template shown over a chart that cannot be read says the file once and shows no account's
// description, none taken for "no account"; readable again, the descriptions are shown.
TEST_F(TemplateWindow, AChartThatCannotBeReadIsSaidOnceWhenATemplateIsShown)
{
    putChart({"02060001", "51010001"});
    amb::records::RecModello m;
    m.identificativo = "INCASSO";
    m.setRiga(1, {"02060001", 1});
    m.setRiga(2, {"51010001", 0});
    writeRecord("ambrelo.aut", 2, m);
    open();
    vb::RandomFile& con = program->files().con.file();
    ambtest::failReads(con);
    form().Combo1.userSelect(1);
    EXPECT_TRUE(ambtest::saidOnceNaming(host, con.path()));
    EXPECT_FALSE(con.err());
    EXPECT_EQ(form().modellocorrente(), 2);
    EXPECT_EQ(form().cn1[1].text(), "51");
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(form().ds[r].text(), "") << r;

    ASSERT_TRUE(con.open(con.path()));
    host.clearMessages();
    form().Combo1.userSelect(0);
    form().Combo1.userSelect(1);
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(form().ds[0].text(), "CONTO 02060001");
    EXPECT_EQ(form().ds[1].text(), "CONTO 51010001");
}

} // namespace
