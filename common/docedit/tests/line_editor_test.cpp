/*
 * Exercises the editor of a document's lines on real forms: twelve rows of cells that look onto a
 * longer table of lines through the scroll bar. Screen row r, counted from 0, shows line v + r at
 * scroll value v, and typing in a cell writes to that line. The editor leaves totals, the filling
 * of the article list and the taking of an article to its host, so the test form supplies these as
 * hooks and records the calls. Articles come from an archive whose counter says how many records
 * to read. The last parts cover forms with other layouts and a table that shares only the Enter
 * rule.
 */
#include "common/docedit/line_editor.h"

#include "platform/testing/failing_reads.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace amb::docedit;
using amb::records::RecArticolo;

// A fingerprint of the lines as they stand. The VAT code is added in, so a sum taken before a
// price has proposed its code differs from one taken after.
double summed(const std::vector<RigaDoc>& lines)
{
    double sum = 0;
    for (const RigaDoc& l : lines)
        sum += l.quantita * l.prezzo + l.iva;
    return sum;
}

// A quote line form with the editor; the host's operations record what they did.
class Ambprez : public forms::Form
{
public:
    // hooks() runs while the editor is being built, before the members declared after it are
    // initialised. Its lambdas only capture this and read those members when they are called.
    Ambprez(forms::Application& app, const amb::records::RecCliente& cliente,
            const amb::records::RecGenerale& generale, amb::archives::CountersFile& tot,
            vb::Archive<RecArticolo>& articoli, LineEditorLayout layout = {},
            std::string name = "ambprez")
        : forms::Form(app, std::move(name), {0, 0, 15000, 9000}),
          editor(*this, hooks(), cliente, generale, tot, articoli, layout), articoli_(articoli)
    {
    }
    LineEditor editor;
    int totals = 0;
    double totalled = 0; // what the last totals added up: quantity by price, and VAT codes
    int vatChoices = 0;
    std::vector<int> taken; // article record numbers taken from the pick list

private:
    LineEditorHost hooks()
    {
        LineEditorHost h;
        // Sums the lines at the moment of the call, so a test can see whether the totals were
        // asked before or after the last cell had changed its line.
        h.totali = [this] {
            ++totals;
            totalled = summed(editor.righe);
        };
        h.Combo1_Click = [this] { ++vatChoices; };
        h.caricaarticoli = [this](int) {
            editor.List1.clear();
            // Record numbers start at 1. Records with a blank code are left out of the list, so a
            // list index and a record number are different things.
            for (long i = 1; i <= editor.contatoreArticoli.count; ++i) {
                RecArticolo a = articoli_.get(i);
                if (vb::trim(a.codice).empty())
                    continue;
                // The code comes first, which is what lets the pick-list search compare the start
                // of the item with the key.
                editor.List1.addItem(vb::padRight(vb::trim(a.codice), 15) + " - " + a.descrizione);
                // The list is sorted, so the new item need not be the last; newIndex tells where
                // it went, and the record number is stored there.
                editor.List1.setItemData(editor.List1.newIndex(), i);
            }
            // 0 marks the list as filled; -1 stands for a list still to be filled.
            editor.statolista = 0;
        };
        h.List1_Click = [this] {
            auto n = static_cast<int16_t>(editor.List1.itemData(editor.List1.listIndex()));
            // rigacorrente is a row on the screen; line() turns it into the line now shown there.
            RigaDoc& l = editor.line(editor.rigacorrente);
            l.numart = n;
            l.codice = vb::padRight(articoli_.get(n).codice, 15);
            taken.push_back(n);
        };
        return h;
    }
    vb::Archive<RecArticolo>& articoli_;
};

class LineEditing : public ambtest::InstallationTest
{
protected:
    // Opens the counters and the articles in the installation's company folder and sets "04" as
    // the VAT code that a price proposes when the customer has none to put in its place.
    void SetUp() override
    {
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
        ASSERT_TRUE(art.open(companyFile("ambrelo.art")));
        generale.ivadefault = "04";
        app.start();
        form.show();
    }
    // Writes the articles as records 1, 2 and so on, in the order given, then the counter, then
    // refills the pick list. The order matters: the list is read up to the counter.
    void articles(const std::vector<std::pair<std::string, std::string>>& list)
    {
        for (size_t i = 0; i < list.size(); ++i) {
            RecArticolo a;
            a.codice = list[i].first;
            a.descrizione = list[i].second;
            // The stock figures that the information line is expected to show as Giacenza and
            // Impegnato.
            a.disponibile = 12.5;
            a.impegnato = 2;
            ASSERT_TRUE(art.put(static_cast<long>(i + 1), a));
        }
        amb::records::RecContatore slot;
        slot.count = static_cast<int16_t>(list.size());
        ASSERT_TRUE(tot.write(amb::records::CounterSlot::Articoli, slot));
        editor().ricaricaarticoli(1);
    }
    LineEditor& editor() { return form.editor; }
    // An order form: its rows carry the fulfilled cell.
    std::unique_ptr<Ambprez> orderForm()
    {
        LineEditorLayout layout;
        layout.evaso = true;
        auto order = app.make<Ambprez>(app, cliente, generale, tot, art, layout, "amborcz");
        order->show();
        return order;
    }

    ambtest::HeadlessHost host;
    forms::Application app{host};
    // Declared before the two archives, which are built with it; members are built in the order of
    // their declaration.
    vb::Err err;
    amb::archives::CountersFile tot{err};
    vb::Archive<RecArticolo> art{err};
    amb::records::RecCliente cliente;
    amb::records::RecGenerale generale;
    Ambprez form{app, cliente, generale, tot, art};
};

// A refill of the rows asks for the totals once, after its last cell, of the lines as its cells
// left them (a price proposes the VAT code); one whose cells change nothing asks nothing.
TEST_F(LineEditing, ARefillAsksTheTotalsOnceOfTheLinesAsItsCellsLeftThem)
{
    LineEditor& e = editor();
    // Within the allowed range, so a price shown for a line without a VAT code gives it code 5.
    cliente.sostituzioneiva = 5;
    for (int n = 1; n <= 200; ++n) {
        // Written straight into the lines, past the cells: the totals are not asked until a refill
        // puts the values through the cells.
        e.righe[static_cast<size_t>(n)].quantita = n;
        e.righe[static_cast<size_t>(n)].prezzo = 2 * n;
    }
    const struct
    {
        const char* what;
        std::function<void()> refill;
        // How many times the totals are asked. Twelve rows with several changed cells still count
        // as one.
        int asked;
    } cases[] = {
        {"a scroll", [&] { e.VScroll1.userScroll(50); }, 1},
        {"the same rows again", [&] { e.VScroll1_Change(); }, 0},
        {"one line changed",
         [&] {
             e.righe[58].quantita = 0.5;
             e.mostrarighe(5);
         },
         1},
        {"rows from the last", [&] { e.mostrarighe(11); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = form.totals;
        c.refill();
        EXPECT_EQ(form.totals - before, c.asked);
        // Holds also when nothing was asked, since the lines are then the same as at the last
        // totals.
        EXPECT_EQ(form.totalled, summed(e.righe));
    }
    EXPECT_EQ(e.righe[61].iva, 5);
    EXPECT_EQ(e.quantita[8].text(), ".5");
}

TEST_F(LineEditing, TwelveRowsShowTheLinesAtTheScrollValueOverTwoHundredLines)
{
    LineEditor& e = editor();
    ASSERT_EQ(e.righe.size(), 201u);
    for (int n = 1; n <= 200; ++n) {
        e.righe[static_cast<size_t>(n)].descrizione = vb::padRight("riga " + std::to_string(n), 60);
        e.righe[static_cast<size_t>(n)].quantita = n;
    }
    // The first position, one in the middle and the last: 189 + 11 = 200, the last line in the
    // last row.
    for (int v : {1, 50, 189}) {
        e.VScroll1.userScroll(v);
        for (int r = 0; r < 12; ++r) {
            EXPECT_EQ(e.ds[r].text(), "riga " + std::to_string(v + r));
            EXPECT_EQ(e.quantita[r].text(), std::to_string(v + r));
        }
    }
    EXPECT_EQ(e.VScroll1.max(), 189);
    // What is typed in row 3 at v = 50 goes into line 53.
    e.VScroll1.userScroll(50);
    e.quantita[3].setFocus();
    e.quantita[3].userEdit("7.25");
    EXPECT_EQ(e.righe[53].quantita, 7.25);
    // Entering a cell sets the current row, which is counted on the screen and not in the lines.
    EXPECT_EQ(e.rigacorrente, 3);
    EXPECT_GT(form.totals, 0);
    e.ds[3].userEdit("  Vite");
    // Typed blanks at the start are kept in the line, which is filled up to 60 characters.
    EXPECT_EQ(e.righe[53].descrizione, vb::padRight("  Vite", 60));
    e.VScroll1.userScroll(51);
    EXPECT_EQ(e.righe[53].descrizione, vb::padRight("Vite", 60)); // refilled without blanks
}

TEST_F(LineEditing, EnterWalksTheRowAndScrollsFromTheLastPriceCell)
{
    LineEditor& e = editor();
    // Enter is sent to the description cell first; after that the key goes to whatever has the
    // focus, so one wrong step breaks the rest of the walk.
    e.ds[2].setFocus();
    e.ds[2].pressKey(forms::Key::Enter);
    EXPECT_EQ(app.focusedControl(), &e.um[2]);
    for (auto* next : {&e.quantita, &e.sc1, &e.sc2, &e.prezzo}) {
        app.focusedControl()->pressKey(forms::Key::Enter);
        EXPECT_EQ(app.focusedControl(), &(*next)[2]);
    }
    // From the price, the last cell on the way, Enter goes to the article cell of the next row.
    e.prezzo[2].pressKey(forms::Key::Enter);
    EXPECT_EQ(app.focusedControl(), &e.artic[3]);
    // Enter in the VAT list takes the choice; other keys do not.
    e.Combo1.setVisible(true);
    e.Combo1.setFocus();
    e.Combo1.pressKey('A');
    EXPECT_EQ(form.vatChoices, 0);
    e.Combo1.pressKey(forms::Key::Enter);
    EXPECT_EQ(form.vatChoices, 1);

    struct Case
    {
        int v;
        int after;
    };
    // In the last row Enter scrolls by one while v + 10 is below the bar's maximum of 189: 178 +
    // 10 = 188 scrolls to 179, and 179 + 10 = 189 stays. The focus ends in the last row's article
    // cell either way.
    for (const Case& c : {Case{1, 2}, Case{178, 179}, Case{179, 179}, Case{189, 189}}) {
        e.VScroll1.userScroll(c.v);
        e.prezzo[11].setFocus();
        e.prezzo[11].pressKey(forms::Key::Enter);
        EXPECT_EQ(e.VScroll1.value(), c.after) << c.v;
        EXPECT_EQ(app.focusedControl(), &e.artic[11]);
    }
}

TEST_F(LineEditing, PricesAreReadTheItalianWayAndProposeTheVatCode)
{
    LineEditor& e = editor();
    struct Case
    {
        // The customer's code: 5 replaces the default of 04, while 0 and 25 leave it. No code is
        // proposed when the price comes out as 0, as it does for "abc".
        int sostituzione;
        const char* typed;
        double price;
        int iva;
        const char* civ;
    };
    const Case cases[] = {
        {0, "1,50", 1.5, 4, "04"}, {25, "2", 2, 4, "04"}, {5, "3", 3, 5, "05"},
        {5, "0", 0, 0, ""},        {5, "abc", 0, 0, ""},
    };
    // A new row for each case, because a line that already has a VAT code is not given another.
    int r = 0;
    for (const Case& c : cases) {
        cliente.sostituzioneiva = static_cast<int16_t>(c.sostituzione);
        e.prezzo[r].userEdit(c.typed);
        EXPECT_EQ(e.righe[static_cast<size_t>(r + 1)].prezzo, c.price) << c.typed;
        EXPECT_EQ(e.righe[static_cast<size_t>(r + 1)].iva, c.iva) << c.typed;
        EXPECT_EQ(e.civ[r].text(), c.civ) << c.typed;
        ++r;
    }
    // A line that has a VAT code keeps it.
    cliente.sostituzioneiva = 7;
    e.prezzo[0].userEdit("9");
    EXPECT_EQ(e.righe[1].iva, 4);
    // .5 is stored as 0.5 and shown again as .5.
    e.prezzo[6].userEdit(".5");
    EXPECT_EQ(e.righe[7].prezzo, 0.5);
    e.VScroll1.userScroll(2);
    EXPECT_EQ(e.prezzo[5].text(), ".5");
}

TEST_F(LineEditing, EnteringTheFirstDiscountTakesTheCustomersDiscounts)
{
    LineEditor& e = editor();
    cliente.sconto1 = 10;
    cliente.sconto2 = 5;
    // Typed beforehand to show that entering the first discount overwrites the second one too.
    e.sc2[0].userEdit("3");
    e.sc1[0].setFocus();
    EXPECT_EQ(e.sc1[0].text(), "10");
    EXPECT_EQ(e.sc2[0].text(), "5");
    EXPECT_EQ(e.righe[1].sconto1, 10);
    EXPECT_EQ(e.righe[1].sconto2, 5);

    // Zero discounts leave the cells empty; no "0" is shown.
    cliente.sconto1 = 0;
    cliente.sconto2 = 0;
    e.sc1[1].setFocus();
    EXPECT_EQ(e.sc1[1].text(), "");
    EXPECT_EQ(e.sc2[1].text(), "");
    // Discounts round halves to even; a zero discount is blanked on leaving.
    e.sc2[1].setFocus();
    e.sc2[1].userEdit("2.5");
    // 2.5 lies halfway between 2 and 3 and goes to the even 2.
    EXPECT_EQ(e.righe[2].sconto2, 2);
    e.sc2[1].userEdit("0");
    e.prezzo[1].setFocus();
    EXPECT_EQ(e.sc2[1].text(), "");
}

TEST_F(LineEditing, DiscountsAreReadAsTypedPercentagesAndKeptWhole)
{
    LineEditor& e = editor();
    struct Case
    {
        const char* typed;
        int16_t kept; // the percentage rounded to a whole number, halves to even
    };
    // A comma makes the dots before it group marks, so "1.234,50" is 1234.5 and goes to the even
    // 1234. Without a comma the dot is the decimal sign: "12.6" is 13, and ".5" goes to 0.
    const Case cases[] = {{"12,6", 13}, {"13,5", 14}, {"1,5", 2}, {"1.234,50", 1234},
                          {"12.6", 13}, {".5", 0},    {"abc", 0}};
    for (const Case& c : cases) {
        e.sc1[0].userEdit(c.typed);
        e.sc2[0].userEdit(c.typed);
        EXPECT_EQ(e.righe[1].sconto1, c.kept) << c.typed;
        EXPECT_EQ(e.righe[1].sconto2, c.kept) << c.typed;
    }
}

TEST_F(LineEditing, TheDescriptionCellMakesAFreeLine)
{
    articles({{"VITE8", "Vite M8"}});
    LineEditor& e = editor();
    RigaDoc& l = e.righe[1];
    l.numart = 1;
    l.codice = vb::padRight("VITE8", 15);
    l.descrizione = vb::padRight("Vite M8", 60);
    l.quantita = 4;
    l.prezzo = 0.2;
    // Scrolling away and back refills the cells, since the line was written directly and row 0
    // would still show its old, empty text.
    e.VScroll1.userScroll(2);
    e.VScroll1.userScroll(1);
    EXPECT_EQ(e.artic[0].text(), "VITE8");
    // Entering the description is enough, without typing: the line loses its article number and
    // code but keeps its text, quantity and price.
    e.ds[0].setFocus();
    EXPECT_EQ(l.numart, 0);
    EXPECT_EQ(vb::trim(l.codice), "");
    EXPECT_EQ(e.artic[0].text(), "");
    EXPECT_EQ(vb::trim(l.descrizione), "Vite M8");
    EXPECT_EQ(l.quantita, 4);
    EXPECT_EQ(l.prezzo, 0.2);
}

TEST_F(LineEditing, F1FindsTheFirstArticleInRecordOrderByTheStartOfItsDescription)
{
    articles({{"DADO", "Dado M8"},
              {"BUL", "Bullone zincato"},
              {"", "Bulloneria varia"},
              {"BUL2", "bullone inox"}});
    LineEditor& e = editor();
    ASSERT_EQ(e.statolista, 0);
    // Three items for four records: the one with a blank code is not listed, though the search by
    // description still finds it.
    ASSERT_EQ(e.List1.listCount(), 3);
    e.ds[2].setFocus();
    e.ds[2].userEdit("bullone");
    // 112 is the key code of F1. Records 2 and 4 both begin with the text when case is ignored,
    // and the lower record number wins even though the list is in another order.
    e.ds[2].pressKey(112);
    EXPECT_EQ(form.taken, (std::vector<int>{2}));
    EXPECT_EQ(e.righe[3].numart, 2);
    // Empty text: article record 1.
    e.ds[4].setFocus();
    e.ds[4].pressKey(112);
    EXPECT_EQ(form.taken.back(), 1);
    // An article with a blank code selects the first item of the list.
    e.ds[5].setFocus();
    // Matches record 3, which has no item in the list.
    e.ds[5].userEdit("BULLONERIA");
    e.ds[5].pressKey(112);
    EXPECT_EQ(form.taken.back(), 2); // "BUL" is the first item, sorted
    // With the list switched off F1 does nothing.
    size_t before = form.taken.size();
    // Ticking the barcode box switches the pick list off, and the search by description goes with
    // it.
    e.barcode.setValue(1);
    e.ds[6].setFocus();
    e.ds[6].userEdit("dado");
    e.ds[6].pressKey(112);
    EXPECT_EQ(form.taken.size(), before);
}

// An article found by its barcode that cannot be read is said naming the articles' file; the
// row takes nothing (an empty article in its place gave the row an empty code and price).
TEST_F(LineEditing, AnArticleFoundByBarcodeThatCannotBeReadIsSaidAndNotTaken)
{
    articles({{"VITE", "Vite a legno"}});
    vb::Archive<amb::records::RecIndiceBar> bar(err);
    ASSERT_TRUE(bar.open(companyFile("ambrelo.srb")));
    // The index record ties the barcode to article record 1, the number expected in taken.
    ASSERT_TRUE(bar.put(1, {"8001234567890", 1}));
    LineEditor& e = editor();
    e.barcode.setValue(forms::CheckBox::Checked);
    e.artic[0].setText("8001234567890");
    std::vector<long> taken;
    // Stands where a form takes the article into its line. It must run only with an article that
    // was really read, so its list of numbers shows whether it was called.
    const auto prendi = [&](long n, const RecArticolo&) { taken.push_back(n); };
    int trovato = 0;
    e.invioarticolo(0, trovato, bar, prendi);
    EXPECT_EQ(taken, std::vector<long>{1});

    ambtest::failReads(art.file());
    host.clearMessages();
    host.setAutoAcknowledge(true);
    // The barcode index can still be read, so the article is found and only the reading of its
    // record fails.
    e.invioarticolo(0, trovato, bar, prendi);
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.lastMessage().text.find(companyFile("ambrelo.art")), std::string::npos)
        << host.lastMessage().text;
    EXPECT_EQ(taken, std::vector<long>{1});
    // The error must be cleared once it has been told, or it would show up again at the next use
    // of the file.
    EXPECT_FALSE(art.file().err());
}

// The description search (F1) and the information line read the articles: one that cannot be
// read is said naming the articles' file, and no article is taken (an empty description matched
// an empty search and took the list's first article) nor its stock shown. Readable again, both
// work.
TEST_F(LineEditing, TheSearchAndTheInformationLineSayAnArticleTheyCannotRead)
{
    articles({{"DADO", "Dado M8"}, {"BUL", "Bullone zincato"}});
    LineEditor& e = editor();
    // A first reading that works puts stock figures on the line, so that the later check for an
    // empty caption has something to clear.
    e.visgiacenza(1);
    ASSERT_NE(e.listx.caption().find("Giacenza:12.5"), std::string::npos);
    ambtest::failReads(art.file());
    host.setAutoAcknowledge(true);
    for (const bool ricerca : {true, false}) {
        SCOPED_TRACE(ricerca ? "search" : "information line");
        host.clearMessages();
        if (ricerca) {
            e.ds[1].setFocus();
            e.ds[1].pressKey(112);
        } else {
            // Another article than the one shown: asking again for article 1 would not read the
            // file.
            e.visgiacenza(2);
        }
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_NE(host.lastMessage().text.find(companyFile("ambrelo.art")), std::string::npos)
            << host.lastMessage().text;
        EXPECT_FALSE(art.file().err());
    }
    EXPECT_TRUE(form.taken.empty());
    EXPECT_EQ(e.righe[2].numart, 0);
    EXPECT_EQ(e.listx.caption(), "");
    ASSERT_TRUE(art.file().open(art.path())); // reads again
    host.clearMessages();
    // The same two steps as before with readable articles: the empty search text takes article 1,
    // and article 2 is shown although its last reading failed.
    e.ds[1].setFocus();
    e.ds[1].pressKey(112);
    EXPECT_EQ(form.taken, (std::vector<int>{1}));
    e.visgiacenza(2);
    EXPECT_NE(e.listx.caption().find("Giacenza:12.5"), std::string::npos);
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(LineEditing, PickListSwitchFollowsTheCheckBox)
{
    LineEditor& e = editor();
    e.ricaricaarticoli(1);
    EXPECT_EQ(e.statolista, 0); // filled, though over an empty archive
    // Puts the list back to unfilled, so that taking the tick out has to try to fill it again.
    e.statolista = -1;
    e.barcode.setValue(1);
    EXPECT_FALSE(e.List1.enabled());
    e.barcode.setValue(0);
    EXPECT_FALSE(e.List1.enabled()); // unfilled list over an empty archive stays off
    articles({{"A1", "Primo"}});
    e.barcode.setValue(1);
    // This time there is an article to load, so clearing the box both fills the list and switches
    // it on.
    e.statolista = -1;
    e.barcode.setValue(0);
    EXPECT_TRUE(e.List1.enabled());
    EXPECT_EQ(e.List1.listCount(), 1);
    // A row number off the screen, to show that the button sets the current row to 0 whatever it
    // was.
    e.rigacorrente = 40;
    e.command3d3.click();
    EXPECT_EQ(e.rigacorrente, 0);
    EXPECT_EQ(app.focusedControl(), &e.artic[0]);
}

TEST_F(LineEditing, SortPutsCodedLinesInCodeOrderBeforeLinesWithoutCode)
{
    LineEditor& e = editor();
    // Mixed case and two blank codes. Capitals sort before small letters, so the order is A, C, a,
    // b.
    const char* codes[] = {"b", "", "A", "C", "", "a"};
    for (int i = 0; i < 6; ++i) {
        e.righe[static_cast<size_t>(i + 1)].codice = vb::padRight(codes[i], 15);
        e.righe[static_cast<size_t>(i + 1)].descrizione = vb::padRight(std::to_string(i), 60);
    }
    // A line with a text but no code must survive the sort; it may stand anywhere after the four
    // coded lines.
    e.righe[2].descrizione = vb::padRight("libera", 60);
    e.riordina.click();
    std::vector<std::string> sorted;
    for (int n = 1; n <= 4; ++n)
        sorted.push_back(vb::trim(e.righe[static_cast<size_t>(n)].codice));
    EXPECT_EQ(sorted, (std::vector<std::string>{"A", "C", "a", "b"}));
    bool freeLineAfter = false;
    for (int n = 5; n <= 200; ++n) {
        EXPECT_EQ(vb::trim(e.righe[static_cast<size_t>(n)].codice), "");
        if (vb::trim(e.righe[static_cast<size_t>(n)].descrizione) == "libera")
            freeLineAfter = true;
    }
    EXPECT_TRUE(freeLineAfter);
    // The rows on the screen are refilled after the sort, not just the lines behind them.
    EXPECT_EQ(e.artic[0].text(), "A");
}

TEST_F(LineEditing, InformationLineIsReadOncePerArticle)
{
    articles({{"VITE8", "Vite M8"}, {"DADO", "Dado"}});
    LineEditor& e = editor();
    // Article 0 means a line without an article, and the information line stays empty.
    e.visgiacenza(0);
    EXPECT_EQ(e.listx.caption(), "");
    e.visgiacenza(2);
    const std::string& c = e.listx.caption();
    // 140 characters of text and the record number in five digits, which is why the number is
    // looked for at position 140.
    ASSERT_EQ(c.size(), 145u);
    EXPECT_EQ(c.substr(0, 18), vb::padRight("DADO", 15) + " - ");
    EXPECT_NE(c.find(" - Giacenza:12.5 - Impegnato:2"), std::string::npos);
    EXPECT_EQ(c.substr(140), "00002");
    // The same article is not read again.
    RecArticolo changed = art.get(2);
    // Changed behind the editor's back. The old figure stays while the same article is asked for;
    // showing article 1 in between makes article 2 be read again.
    changed.disponibile = 99;
    ASSERT_TRUE(art.put(2, changed));
    e.visgiacenza(2);
    EXPECT_NE(e.listx.caption().find("Giacenza:12.5"), std::string::npos);
    e.visgiacenza(1);
    e.visgiacenza(2);
    EXPECT_NE(e.listx.caption().find("Giacenza:99"), std::string::npos);
}

TEST_F(LineEditing, RefillShowsTheVatCodeThatThePriceProposes)
{
    LineEditor& e = editor();
    RigaDoc& l = e.righe[14];
    l.descrizione = vb::padRight("Servizio", 60);
    l.prezzo = 30;
    e.VScroll1.userScroll(10);
    EXPECT_EQ(l.iva, 4);
    EXPECT_EQ(e.civ[4].text(), "04");
    EXPECT_EQ(e.prezzo[4].text(), "30");
    // A fraction beyond what a cell shows is stored back as shown.
    e.righe[20].quantita = 0.1 + 0.2;
    e.VScroll1.userScroll(11);
    EXPECT_EQ(e.quantita[9].text(), ".3");
    EXPECT_EQ(e.righe[20].quantita, 0.3);
}

TEST_F(LineEditing, OrderFormsCarryTheFulfilledCellBetweenQuantityAndDiscount)
{
    // The standard layout has no such cells, so code that uses them must first ask whether they
    // exist.
    EXPECT_FALSE(editor().evaso.exists(0));

    const auto made = orderForm();
    Ambprez& order = *made;
    LineEditor& e = order.editor;
    ASSERT_TRUE(e.evaso.exists(11));
    EXPECT_GT(e.sc1[0].left(), e.evaso[0].left());
    e.quantita[3].setFocus();
    // The cell joins the Enter walk: quantity, fulfilled quantity, first discount.
    e.quantita[3].pressKey(forms::Key::Enter);
    EXPECT_EQ(app.focusedControl(), &e.evaso[3]);
    EXPECT_EQ(e.rigacorrente, 3);
    int totals = order.totals;
    e.evaso[3].userEdit("2,5");
    EXPECT_EQ(e.righe[4].evaso, 2.5);
    EXPECT_GT(order.totals, totals);
    e.evaso[3].pressKey(forms::Key::Enter);
    EXPECT_EQ(app.focusedControl(), &e.sc1[3]);

    e.righe[30].evaso = 1.5;
    e.VScroll1.userScroll(20);
    EXPECT_EQ(e.evaso[10].text(), "1.5");
    EXPECT_EQ(e.evaso[0].text(), "");
    // The sort moves the fulfilled quantity with its line.
    e.righe[30].codice = vb::padRight("A", 15);
    e.riordina.click();
    EXPECT_EQ(e.righe[1].evaso, 1.5);
}

// Every cell of a row that takes a number, left with letters in it, is refused as the quantity
// is: its message, the cell emptied so that its line keeps nothing of the number the text
// begins with, and the focus back in it. A number typed the Italian way passes unsaid.
TEST_F(LineEditing, EveryNumberCellLeftWithLettersIsRefusedAsTheQuantityIs)
{
    const auto order = orderForm();
    LineEditor& e = order->editor;
    struct Case
    {
        forms::ControlArray<forms::TextBox>* cells;
        // Just one of the two member pointers is set in a case, because the discounts are whole
        // numbers of another type; value() below reads whichever is there.
        double RigaDoc::*number; // none for the discounts, kept whole
        int16_t RigaDoc::*discount;
        const char* message;
    };
    const Case cases[] = {
        {&e.quantita, &RigaDoc::quantita, nullptr, "La quantità indicata non è un numero"},
        {&e.evaso, &RigaDoc::evaso, nullptr, "La quantità evasa indicata non è un numero"},
        {&e.sc1, nullptr, &RigaDoc::sconto1, "Lo sconto indicato non è un numero"},
        {&e.sc2, nullptr, &RigaDoc::sconto2, "Lo sconto indicato non è un numero"},
        {&e.prezzo, &RigaDoc::prezzo, nullptr, "Il prezzo indicato non è un numero"},
    };
    for (const Case& c : cases) {
        forms::TextBox& cell = (*c.cells)[2];
        const RigaDoc& l = e.righe[3];
        const auto value = [&] { return c.number ? l.*c.number : double(l.*c.discount); };
        // Letters after a digit, before one, and a trailing sign. In the first and last the text
        // begins with a number, which must not remain in the line.
        for (const char* typed : {"3x,5", "x3", "3,5-"}) {
            host.clearMessages();
            cell.setFocus();
            cell.userEdit(typed);
            host.answerNext(forms::MsgResult::Ok, c.message);
            // The check is made on leaving the cell, so moving on to the description is what
            // brings the message.
            e.ds[2].setFocus();
            EXPECT_EQ(host.messages().size(), 1u) << cell.name() << " " << typed;
            EXPECT_EQ(cell.text(), "") << cell.name() << " " << typed;
            EXPECT_EQ(value(), 0) << cell.name() << " " << typed;
            EXPECT_EQ(app.focusedControl(), &cell) << cell.name() << " " << typed;
        }
        host.clearMessages();
        cell.userEdit("3,5");
        e.ds[2].setFocus();
        EXPECT_TRUE(host.messages().empty()) << cell.name();
        // 3.5 is kept as it is by the quantities and the price, and goes to the even 4 as a
        // discount.
        EXPECT_EQ(value(), c.number ? 3.5 : 4) << cell.name();
        EXPECT_EQ(app.focusedControl(), &e.ds[2]) << cell.name();
        cell.setText("");
    }
}

// Each column carries its heading just over its first cell, the order forms' "Evaso" too.
TEST_F(LineEditing, EveryColumnShowsItsHeadingOverTheFirstRow)
{
    // Both layouts, because the extra column shifts the headings after it; a heading placed by a
    // fixed index would then stand over the wrong cells.
    for (const bool evaso : {false, true}) {
        LineEditorLayout layout;
        layout.evaso = evaso;
        const auto form = app.make<Ambprez>(app, cliente, generale, tot, art, layout, "amborcz");
        LineEditor& e = form->editor;
        std::vector<std::pair<forms::Control*, std::string>> columns = {
            {&e.artic[0], "Codice"},
            {&e.ds[0], "Descrizione"},
            {&e.um[0], "UM"},
            {&e.quantita[0], "Quantità"}};
        if (evaso)
            columns.push_back({&e.evaso[0], "Evaso"});
        for (auto c : std::vector<std::pair<forms::Control*, std::string>>{
                 {&e.sc1[0], "S1"}, {&e.sc2[0], "S2"}, {&e.prezzo[0], "Prezzo"}, {&e.civ[0], "CI"}})
            columns.push_back(c);
        ASSERT_EQ(e.titoli.count(), static_cast<int>(columns.size())) << evaso;
        for (int i = 0; i < e.titoli.count(); ++i) {
            const forms::Label& t = e.titoli[i];
            const forms::Control& cell = *columns[static_cast<size_t>(i)].first;
            EXPECT_EQ(t.caption(), columns[static_cast<size_t>(i)].second);
            EXPECT_EQ(t.left(), cell.left()) << t.caption();
            EXPECT_EQ(t.width(), cell.width()) << t.caption();
            // The heading must end above its cell and, by the next check, begin below Label1, so
            // it overlaps neither.
            EXPECT_LE(t.top() + t.height(), cell.top()) << t.caption();
            EXPECT_GE(t.top(), e.Label1.top() + e.Label1.height()) << t.caption();
        }
    }
}

TEST_F(LineEditing, HostVariantsOfTheVatProposalAndTheInformationLine)
{
    articles({{"VITE8", "Vite M8"}});
    LineEditorLayout receipts;
    receipts.lines = 500;
    // The highest customer code that may replace the default on this form: 8 is taken, 9 falls
    // back to 04.
    receipts.customerVatMax = 8;
    const auto made = app.make<Ambprez>(app, cliente, generale, tot, art, receipts, "ambftex");
    Ambprez& ambftex = *made;
    ambftex.show();
    LineEditor& e = ambftex.editor;
    struct Case
    {
        int sostituzione;
        int iva;
    };
    int r = 0;
    for (const Case& c : {Case{8, 8}, Case{9, 4}, Case{1, 1}}) {
        cliente.sostituzioneiva = static_cast<int16_t>(c.sostituzione);
        e.prezzo[r].userEdit("5");
        EXPECT_EQ(e.righe[static_cast<size_t>(r + 1)].iva, c.iva) << c.sostituzione;
        ++r;
    }
    // 500 lines: the bar reaches 489 and Enter in the last row scrolls while v + 10 < 489.
    EXPECT_EQ(e.VScroll1.max(), 489);
    ASSERT_EQ(e.righe.size(), 501u);
    for (auto [v, after] : {std::pair{478, 479}, std::pair{479, 479}}) {
        e.VScroll1.userScroll(v);
        e.prezzo[11].setFocus();
        e.prezzo[11].pressKey(forms::Key::Enter);
        EXPECT_EQ(e.VScroll1.value(), after) << v;
    }

    struct Info
    {
        int width;
        int length;
        // The whole caption is the text length and five digits of record number: 120 + 5 and 140 +
        // 5.
        size_t caption;
        const char* tail;
    };
    for (const Info& c : {Info{40, 120, 125, " - Giacenza:12.5"}, Info{84, 140, 145, ""}}) {
        LineEditorLayout layout;
        layout.infoDescriptionWidth = c.width;
        layout.infoLength = c.length;
        const auto made = app.make<Ambprez>(app, cliente, generale, tot, art, layout, "ambmags");
        Ambprez& host = *made;
        host.editor.visgiacenza(1);
        const std::string& caption = host.editor.listx.caption();
        ASSERT_EQ(caption.size(), c.caption);
        // The description starts after 15 characters of code and the " - "; its own width decides
        // where the next part begins.
        EXPECT_EQ(caption.substr(18, static_cast<size_t>(c.width) + 3),
                  vb::padRight("Vite M8", c.width) + " - ");
        EXPECT_EQ(caption.substr(caption.size() - 5), "00001");
        // An empty tail means that the case makes no claim about the stock figures.
        if (*c.tail) {
            EXPECT_NE(caption.find(c.tail), std::string::npos);
        }
    }
}

// The services table keeps only the Enter rule of the price cell, over six rows and a bar
// up to 95.
class ServiceTable : public forms::Form
{
public:
    explicit ServiceTable(forms::Application& app) : forms::Form(app, "ambscpt", {0, 0, 9000, 7000})
    {
        VScroll1.setMin(1);
        VScroll1.setMax(95);
        VScroll1.setValue(1);
        VScroll1.Change = [this] { ++refills; };
        prezzo.KeyPress = [this](int r, int& key) {
            if (key != forms::Key::Enter)
                return;
            // Clearing the key consumes Enter, so the text box does not handle it as well.
            key = 0;
            enterFromPriceCell(VScroll1, artic, r, 6);
        };
    }
    forms::ControlArray<forms::TextBox> artic{*this, "artic", 6, [](int r) {
                                                  return forms::Rect{120, 600 + 960 * r, 2000, 285};
                                              }};
    forms::ControlArray<forms::TextBox> prezzo{
        *this, "prezzo", 6, [](int r) {
            return forms::Rect{7000, 600 + 960 * r, 1200, 285};
        }};
    forms::VScrollBar VScroll1{*this, "VScroll1", {8500, 600, 255, 5760}};
    int refills = 0;
};

TEST_F(LineEditing, ServiceTableEnterRuleOverSixRows)
{
    const auto made = app.make<ServiceTable>(app);
    ServiceTable& t = *made;
    t.show();
    t.prezzo[2].setFocus();
    t.prezzo[2].pressKey(forms::Key::Enter);
    EXPECT_EQ(app.focusedControl(), &t.artic[3]);
    // The rule of the twelve-row forms with six rows: scroll while v + 4 is below 95. 90 + 4 = 94
    // goes on to 91, and 91 + 4 = 95 stays.
    for (auto [v, after] : {std::pair{1, 2}, std::pair{90, 91}, std::pair{91, 91}}) {
        t.VScroll1.userScroll(v);
        t.prezzo[5].setFocus();
        t.prezzo[5].pressKey(forms::Key::Enter);
        EXPECT_EQ(t.VScroll1.value(), after) << v;
        EXPECT_EQ(app.focusedControl(), &t.artic[5]);
    }
}

TEST_F(LineEditing, OpeningADocumentSetsThePickListFromTheGeneralRecord)
{
    struct Case
    {
        // 1 opens the document with the barcode box ticked and the list off and unfilled, even
        // though there are articles.
        int autobarre;
        bool articles;
        int box;
        bool enabled;
        int items;
    };
    for (const Case& c :
         {Case{1, true, 1, false, 0}, Case{0, true, 0, true, 2}, Case{0, false, 0, false, 0}}) {
        amb::records::RecContatore slot;
        if (c.articles) {
            RecArticolo a;
            a.codice = "A1";
            ASSERT_TRUE(art.put(1, a));
            a.codice = "B2";
            ASSERT_TRUE(art.put(2, a));
            slot.count = 2;
        }
        // Written with a count of 0 in the last case as well: the two records of the earlier cases
        // are still in the archive, and the counter alone makes it count as empty.
        ASSERT_TRUE(tot.write(amb::records::CounterSlot::Articoli, slot));
        generale.autobarre = static_cast<int16_t>(c.autobarre);
        const auto made =
            app.make<Ambprez>(app, cliente, generale, tot, art, LineEditorLayout{}, "ambpres");
        Ambprez& host = *made;
        host.show();
        LineEditor& e = host.editor;
        // Switched off first, so that an enabled list can only come from apriDocumento.
        e.List1.setEnabled(false);
        e.apriDocumento();
        EXPECT_EQ(e.barcode.value(), c.box) << c.autobarre;
        EXPECT_EQ(e.List1.enabled(), c.enabled) << c.autobarre << c.articles;
        EXPECT_EQ(e.List1.listCount(), c.items);
        EXPECT_EQ(e.statolista, c.items > 0 ? 0 : -1);
        // The counter is read again at each opening, also when the list is not filled.
        EXPECT_EQ(e.contatoreArticoli.count, c.articles ? 2 : 0);
    }
}

TEST_F(LineEditing, PickListSearchSelectsTheFirstItemBeginningWithTheKeyAndTakesNothing)
{
    articles({{"BULLONE", "BULLONE M6"}, {"VITE10", "VITE DA 10"}, {"VITE12", "VITE DA 12"}});
    LineEditor& e = editor();
    ASSERT_EQ(e.statolista, 0);
    struct Case
    {
        const char* key;
        int found;
        // In the sorted list BULLONE is 0, VITE10 is 1 and VITE12 is 2. A key with a control
        // character finds nothing, and an empty key matches the first item.
        int index; // selected item after the search
    } cases[] = {{"VITE", 1, 1},   {"VITE12", 1, 2}, {"BUL", 1, 0},
                 {"VITE\b", 0, 0}, {"ZETA", 0, 0},   {"", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(e.cercalista(c.key), c.found);
        if (c.found) {
            EXPECT_EQ(e.List1.listIndex(), c.index);
        }
        EXPECT_EQ(e.statolista, 0);
    }
    // The selections made by the searches take no article into a line.
    EXPECT_TRUE(form.taken.empty());
    // A list switched off is not searched.
    e.ricaricaarticoli(0);
    e.List1.setListIndex(-1);
    EXPECT_EQ(e.cercalista("VITE"), 0);
    EXPECT_EQ(e.List1.listIndex(), -1);
    // The failure the test made is the one left.
    EXPECT_EQ(err.code(), vb::ErrorCode::BadRecordNumber);
    err.clear();
}

// The key is upper case: an item in lower case begins with it all the same, and an accented
// letter is one character, matched only by itself; a small letter of a key matches nothing.
TEST_F(LineEditing, PickListSearchMatchesLowerCaseAndAccentedItems)
{
    articles({{"PERNÒ", "PERNO ACCENTATO"}, {"vite14", "VITE MINUSCOLA"}, {"VITE12", "VITE"}});
    LineEditor& e = editor();
    ASSERT_EQ(e.statolista, 0);
    struct Case
    {
        const char* key;
        int found;
        // The sorted order is PERNÒ, VITE12, vite14. "VITE1" fits the last two and gives the first
        // of them, while "PERN" stops short of the accented letter and so matches.
        int index; // selected item after the search
    } cases[] = {{"VITE14", 1, 2}, {"PERNÒ", 1, 0},  {"VITE1", 1, 1},
                 {"PERNO", 0, 0},  {"vite14", 0, 0}, {"PERN", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(e.cercalista(c.key), c.found);
        if (c.found) {
            EXPECT_EQ(e.List1.listIndex(), c.index);
        }
    }
}

} // namespace
