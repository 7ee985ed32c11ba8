// The warehouse register on the Qt host, as a person goes through it: the list of the
// movements, the sort by date, a search, a cancelled movement refused and the re-sort.
#include "platform/qt/tests/test_qt_host.h"
#include "sales/ambmag/tests/ambmag_fixture.h"

#include "sales/ambmag/ambmagc.h"
#include "sales/ambmag/ambmagm.h"
#include "sales/ambmag/ambmags.h"
#include "platform/testing/failing_reads.h"

#include <string>
#include <vector>

namespace {

using qthost::testing::TestQtHost;

// Runs the same register fixture on the Qt host, so the clicks go through real widgets. The tests
// check that active() gives a window before they click in it.
class RegisterQt : public RegisterProgramOn<TestQtHost>
{
protected:
    QWidget* active(forms::Form& form) { return qthost::testing::activate(host, form); }
    void click(forms::Control& c) { qthost::testing::click(host, c); }
};

} // namespace

TEST_F(RegisterQt, TheRegisterListsSortsSearchesAndResortsTheMovements)
{
    putArticle(1, "VITE", "Vite a legno", 10);
    putCodeIndex(1, "VITE", 1);
    post({movement("20240301", "Carico", 0, 5), movement("20240101", "Scarico", 1, 2),
          movement("20240201", "Rettifica", 0, 1)});
    amb::records::RecMovMag cancelled = movement("20231231", "Annullato", 1, 1);
    cancelled.annullato = 1;
    putMovement(4, cancelled);
    std::vector<std::string> asked;
    // Each box is answered with yes and its text kept in asked, which lets the tests check both
    // what was said and how many boxes came up.
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    startProgram();
    ASSERT_NE(active(list()), nullptr);
    EXPECT_EQ(cell(1, 1), "01/03/2024");
    EXPECT_EQ(cell(2, 6), "2,00");

    click(list().srx[ambmag::colonnaData]);
    // The cancelled movement 4 has the earliest date, 31 December 2023, so it comes first,
    // followed by 2 (January), 3 (February) and 1 (March). The clicks below rely on this order:
    // row 1 is the cancelled one, row 2 is registration 2.
    EXPECT_EQ(column(0, 4), (std::vector<std::string>{"4", "2", "3", "1"}));

    qthost::testing::clickCell(host, list().elenco, 1, 1);
    EXPECT_EQ(asked, std::vector<std::string>{"Movimento annullato"});

    // Only registrations 1 to 4 exist, so 9 is out of range.
    list().Text1.setText("9");
    click(list().bottone[ambmag::bottoneCerca]);
    EXPECT_EQ(asked.back(), "Il numero di registrazione cercato non è valido");

    // Registration 2, an issue of 2, opens; its quantity becomes 4 and "Conferma" saves it.
    qthost::testing::clickCell(host, list().elenco, 2, 1);
    ambmag::Ambmagm& m = program->ambmagm();
    ASSERT_TRUE(m.visible());
    ASSERT_NE(active(m), nullptr);
    EXPECT_EQ(m.Text2[ambmag::articoloCodice].text(), "VITE");
    m.Text1[ambmag::casellaQuantita].setText("4");
    click(m.bottone[ambmag::modificaConferma]);
    EXPECT_FALSE(m.visible());
    ASSERT_NE(active(list()), nullptr);
    EXPECT_EQ(readRecord<amb::records::RecArticolo>("ambrelo.art", 1).disponibile, 12);

    click(list().bottone[ambmag::bottoneRiordina]);
    EXPECT_EQ(asked.back(), "Confermi il riordino?");
    // The re-sort drops the cancelled movement, 4 - 1 = 3, and puts the others in order of date,
    // so the numbers they had before no longer hold.
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 3);
    EXPECT_EQ(column(4, 3), (std::vector<std::string>{"Scarico", "Rettifica", "Carico"}));
    click(list().bottone[ambmag::bottoneFine]);
}

// The receipt brings the stock to 2 + 5 = 7, so an issue of 9 is more than there is and raises the
// question. Answered yes, it leaves 7 - 9 = -2.
TEST_F(RegisterQt, GoodsAreLoadedAndIssuedPastTheStockQuestionByHand)
{
    putArticle(1, "VITE", "Vite a legno", 2);
    putCodeIndex(1, "VITE", 1);
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    startProgram();
    ASSERT_NE(active(list()), nullptr);

    click(list().bottone[ambmag::bottoneCarico]);
    ambmag::Ambmagc& c = program->ambmagc();
    ASSERT_NE(active(c), nullptr);
    c.righe.artic[0].userFocus();
    c.righe.artic[0].type("VI");
    c.righe.artic[0].pressKey(forms::Key::Enter);
    c.righe.quantita[0].userFocus();
    c.righe.quantita[0].setText("5");
    click(c.comando[amb::docedit::righeConferma]);
    ASSERT_NE(active(list()), nullptr);
    EXPECT_EQ(readRecord<amb::records::RecArticolo>("ambrelo.art", 1).disponibile, 7);

    click(list().bottone[ambmag::bottoneScarico]);
    ambmag::Ambmags& s = program->ambmags();
    ASSERT_NE(active(s), nullptr);
    s.righe.artic[0].userFocus();
    s.righe.artic[0].type("VI");
    s.righe.artic[0].pressKey(forms::Key::Enter);
    s.righe.quantita[0].userFocus();
    s.righe.quantita[0].setText("9");
    click(s.comando[amb::docedit::righeConferma]);
    // Comparing the whole list also proves that the receipt before it asked nothing.
    EXPECT_EQ(asked, std::vector<std::string>{"La giacenza dell' articolo VITE Vite a legno è "
                                              "insufficiente. Lo si deve scaricare ugualmente?"});
    ASSERT_NE(active(list()), nullptr);
    EXPECT_EQ(readRecord<amb::records::RecArticolo>("ambrelo.art", 1).disponibile, -2);
    EXPECT_EQ(cell(2, ambmag::colonnaScarico), "9,00");
}

// An article the register cannot read, met at "Aggiorna": a box names the articles' archive and
// the list holds no movement shown without its article's code and description.
TEST_F(RegisterQt, AnArticleThatCannotBeReadIsSaidNamingItsArchiveAtTheRefresh)
{
    // No code index is written: the register finds the article by the record number in the
    // movement, so the list can show its code without one.
    putArticle(1, "VITE", "Vite a legno", 10);
    post({movement("20240301", "Carico", 0, 5)});
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    startProgram();
    ASSERT_NE(active(list()), nullptr);
    // Shows that the article could be read at the start, so the empty row further down comes from
    // the refresh and not from missing data.
    ASSERT_EQ(cell(1, 2), "VITE");
    // The failure is set on the archive the running program already holds open, after the first
    // listing has worked.
    ambtest::failReads(program->files().art.file());
    click(list().bottone[ambmag::bottoneAggiorna]);
    // Stops the test here when no box came up, since the next check takes the last element of the
    // list.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked.back().find(companyFile("ambrelo.art")), std::string::npos) << asked.back();
    EXPECT_EQ(cell(1, 0), "");
    // The movement's own description is gone too, although its archive can still be read: the row
    // is left out whole, not shown with only the article's columns empty.
    EXPECT_EQ(cell(1, 3), "");
    click(list().bottone[ambmag::bottoneFine]);
}
