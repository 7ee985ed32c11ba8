/*
 * Drives the rows window through a small subclass that makes its protected calls reachable and
 * records what the shared behaviour hands to its hooks. The fixture stores three articles and
 * their count in a test installation, opens the files the window needs, and `open` then builds,
 * shows and fills a window from a setup. Tests act as a person would, moving the focus, typing
 * keys and choosing list entries, then compare the lines, the cells, the focus and the recorded
 * calls. Loops over several setups drop the window at the end of each turn, so the next one starts
 * with nothing left over.
 */
#include "common/docedit/rows_window.h"

#include "common/docedit/stored_articles.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace amb::docedit;
using amb::records::RecArticolo;

// A rows window that records what the shared behaviour hands it.
class Rows : public RowsWindow
{
public:
    // The base is built before `cliente`, so the object named here is not yet constructed when the
    // base constructor receives it: it can be bound there, but not read.
    Rows(forms::Application& app, RowsWindowFiles files, RowsWindowSetup setup)
        : RowsWindow(app, files, cliente, std::move(setup))
    {
    }
    amb::records::RecCliente cliente;
    int totals = 0;
    std::vector<std::optional<long>> picked;
    std::vector<int> stateWhilePicking;
    void insertOrDelete(bool insert) { spostarighe(insert); }
    void showTotals(const TotaliRighe& t, const amb::printing::Settings& s) { mostratotali(t, s); }
    void setArticlesPresent(int present) { articolipresenti_ = present; }
    int found() const { return trovato_; }
    int articlesPresent() const { return articolipresenti_; }
    void wire(Eventi eventi) { collegaeventi(comando, std::move(eventi)); }
    void pickThroughTheRead(long n) { prendidallalista(n); }
    std::vector<std::pair<long, std::string>> taken;
    // Each button starts 1500 after the one before and is 1400 wide, which leaves a gap of 100:
    // button 2 starts at 3120 and ends at 4520.
    forms::ControlArray<forms::ImageButton> comando{
        *this, "comando", 4, [](int i) {
            return forms::Rect{120 + i * 1500, 8010, 1400, 375};
        }};

private:
    void aggiornatotali() override { ++totals; }
    void prendi(long numero, const RecArticolo& a, const std::string& codice) override
    {
        // Code and trimmed description are joined so that one comparison covers both: record 2
        // gives "A2|ARTICOLO A2".
        taken.emplace_back(numero, codice + "|" + vb::trim(a.descrizione));
    }
    void dallalista(std::optional<long> numero) override
    {
        picked.push_back(numero);
        // The state has to be sampled inside the hook, because it is back to 0 by the time the
        // pick has returned to the test.
        stateWhilePicking.push_back(righe.statolista);
    }
};

class RowsWindowTest : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
        ASSERT_TRUE(art.open(companyFile("ambrelo.art")));
        ASSERT_TRUE(srb.open(companyFile("ambrelo.srb")));
        const char* const codes[] = {"A1", "A2", "B1"};
        for (long i = 1; i <= 3; ++i) {
            // Record numbers start at 1 and the codes at index 0, hence `i - 1`. The codes are in
            // alphabetical order, so list index n stands for record n + 1.
            RecArticolo a;
            a.codice = codes[i - 1];
            a.descrizione = std::string("ARTICOLO ") + codes[i - 1];
            ASSERT_TRUE(art.put(i, a));
        }
        amb::records::RecContatore slot;
        // The list is filled according to this stored count as well as the file's contents, so it
        // must agree with the three records put above.
        slot.count = 3;
        ASSERT_TRUE(tot.write(amb::records::CounterSlot::Articoli, slot));
        // A second handle on the articles' file, with the block length as its record length: the
        // list is read through this one, single articles through `art`.
        ASSERT_TRUE(blocks.open(companyFile("ambrelo.art")));
        app.start();
    }
    // A window of `setup`, shown with its pick list filled.
    Rows& open(RowsWindowSetup setup)
    {
        // Overwrites whatever name the caller's setup had.
        setup.name = "ambprez";
        window =
            app.make<Rows>(app, RowsWindowFiles{tot, art, blocks, srb, generale}, std::move(setup));
        window->show();
        // The callbacks answer the same for each index, so VAT entries can only be told apart by
        // position; the tests choose them with `setListIndex`.
        window->righe.caricalistaiva([](int) { return std::string("22"); },
                                     [](int) { return std::string(); },
                                     [](int) { return std::string("Esente"); });
        window->righe.apriDocumento();
        return *window;
    }

    ambtest::HeadlessHost host;
    forms::Application app{host};
    vb::Err err;
    amb::archives::CountersFile tot{err};
    vb::Archive<RecArticolo> art{err};
    vb::Archive<amb::records::RecIndiceBar> srb{err};
    vb::RandomFile blocks{err, articleBlockLength};
    amb::records::RecGenerale generale;
    // Declared last so that it is destroyed first: the window was given the application, the files
    // and `generale`, which must outlive it.
    std::unique_ptr<Rows> window;
};

TEST_F(RowsWindowTest, InsertAndDeleteActOnTheLineOfTheCurrentRowAtTheScrollValue)
{
    Rows& w = open({});
    // Each line carries its own number, so a shift by one shows in its text.
    for (int n = 1; n <= 20; ++n)
        w.righe.righe[static_cast<size_t>(n)].descrizione =
            vb::padRight("riga " + std::to_string(n), 60);
    w.righe.VScroll1.setValue(5);
    w.righe.artic[2].setFocus();
    w.insertOrDelete(true);
    EXPECT_EQ(vb::trim(w.righe.righe[7].descrizione), "");
    EXPECT_EQ(vb::trim(w.righe.righe[8].descrizione), "riga 7");
    EXPECT_EQ(w.righe.ds[2].text(), "");
    EXPECT_EQ(w.righe.ds[3].text(), "riga 7");
    EXPECT_EQ(w.activeControl(), &w.righe.artic[2]);
    w.righe.ds[0].setFocus(); // row 0: line 5
    w.insertOrDelete(false);
    EXPECT_EQ(vb::trim(w.righe.righe[5].descrizione), "riga 6");
    EXPECT_EQ(w.righe.ds[0].text(), "riga 6");
    // The focus was in the description cell, yet it ends in the article cell of the same row.
    EXPECT_EQ(w.activeControl(), &w.righe.artic[0]);
}

TEST_F(RowsWindowTest, APickFromTheListHandsOverTheRecordNumberWithTheListHeldUnfilled)
{
    Rows& w = open({});
    ASSERT_EQ(w.righe.List1.listCount(), 3);
    w.righe.artic[1].setFocus();
    // Index 2 is the third entry, "B1", which is record 3: the hook must get the record number,
    // not the index.
    w.righe.List1.setListIndex(2);
    ASSERT_EQ(w.picked.size(), 1u);
    EXPECT_EQ(w.picked[0], 3);
    EXPECT_EQ(w.stateWhilePicking[0], -1);
    EXPECT_EQ(w.righe.statolista, 0);
}

// The article picked from the list is read and taken with its code; one that cannot be read is
// said naming the articles' file and nothing is taken (an empty article gave an empty line).
TEST_F(RowsWindowTest, APickedArticleIsReadAndOneThatCannotBeReadIsSaidAndNotTaken)
{
    Rows& w = open({});
    w.pickThroughTheRead(2);
    const std::vector<std::pair<long, std::string>> first = {{2, "A2|ARTICOLO A2"}};
    EXPECT_EQ(w.taken, first);
    // The failure is set on the handle that reads single articles, after one good read, so that
    // `taken` already holds an entry that must stay as it is.
    ambtest::failReads(art.file());
    host.clearMessages();
    // Lets the message box be answered without a person.
    host.setAutoAcknowledge(true);
    w.pickThroughTheRead(3);
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.lastMessage().text.find(companyFile("ambrelo.art")), std::string::npos)
        << host.lastMessage().text;
    EXPECT_EQ(w.taken, first);
    // The error must not linger once it has been said, or the next operation on the file would
    // seem to have failed.
    EXPECT_FALSE(art.file().err());
}

TEST_F(RowsWindowTest, TheArticleCellSearchesTheListAsTyped)
{
    struct Case
    {
        bool backspaceShortens;
        const char* text;
        int key;
        int selected; // list index after the key, -1 none
        int found;
    };
    // Typing "2" after "A" searches "A2", index 1. Backspace on "A2" with shortening searches "A"
    // and finds the first such entry, index 0. Without shortening nothing matches, but index 1
    // stays selected from the search made on entering the cell, while `found` drops to 0.
    const Case cases[] = {
        {false, "A", '2', 1, 1},
        {false, "b", 0, 2, 1}, // entering the cell searches its text upper-cased
        {true, "A2", forms::Key::Back, 0, 1},
        {false, "A2", forms::Key::Back, 1, 0}, // "A2" and the key: no entry starts so
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.key));
        RowsWindowSetup s;
        s.backspaceShortensSearch = c.backspaceShortens;
        Rows& w = open(s);
        w.setArticlesPresent(1);
        // The focus is first put elsewhere, so that the article cell is really entered with its
        // text already in place.
        w.righe.prezzo[0].setFocus();
        w.righe.artic[1].setText(c.text);
        w.righe.artic[1].setFocus();
        if (c.key != 0) {
            w.righe.artic[1].userKeyPress(c.key);
        }
        EXPECT_EQ(w.righe.List1.listIndex(), c.selected);
        EXPECT_EQ(w.found(), c.found);
        // Searching moves the selection in the list but must not count as a pick.
        EXPECT_TRUE(w.picked.empty());
        window.reset();
    }
}

TEST_F(RowsWindowTest, WithoutArticlesTheArticleCellCanSendTheFocusOnToTheDescription)
{
    for (bool onward : {true, false}) {
        SCOPED_TRACE(onward);
        RowsWindowSetup s;
        s.noArticleToDescription = onward;
        Rows& w = open(s);
        w.righe.artic[3].setFocus();
        // The current row is 3 in both cases, whether or not the focus moves on.
        EXPECT_EQ(w.righe.rigacorrente, 3);
        EXPECT_EQ(w.activeControl(),
                  onward ? static_cast<forms::Control*>(&w.righe.ds[3]) : &w.righe.artic[3]);
        window.reset();
    }
}

TEST_F(RowsWindowTest, AClickInTheVatListPicksOnlyWhereTheWindowSaysSoAndEnterAlways)
{
    for (bool click : {true, false}) {
        SCOPED_TRACE(click);
        RowsWindowSetup s;
        s.vatListClick = click;
        Rows& w = open(s);
        w.righe.civ[0].setFocus();
        ASSERT_TRUE(w.righe.Combo1.visible());
        w.righe.Combo1.setListIndex(3);
        EXPECT_EQ(w.righe.righe[1].iva, click ? 4 : 0);
        EXPECT_EQ(w.totals, click ? 1 : 0);
        w.righe.civ[1].setFocus();
        w.righe.Combo1.setListIndex(5);
        w.righe.Combo1.userKeyPress(forms::Key::Enter);
        EXPECT_EQ(w.righe.righe[2].iva, 6);
        // With clicks on, the two selections and the Enter each recompute the totals, 3 in all;
        // with clicks off, only the Enter does.
        EXPECT_EQ(w.totals, click ? 3 : 1);
        window.reset();
    }
}

TEST_F(RowsWindowTest, TheTotalsCarryTheirBlankOnTheSideTheWindowAsks)
{
    amb::printing::Settings settings{install(), 0};
    TotaliRighe t;
    t.totaleImponibile = 0;
    t.totaleComplessivo = 0;
    t.pezzi = 3;
    for (bool before : {false, true}) {
        RowsWindowSetup s;
        s.blankBeforeTotals = before;
        Rows& w = open(s);
        w.showTotals(t, settings);
        // The number already comes with a leading blank, " 3"; the extra blank makes it "  3" in
        // front or " 3 " behind.
        EXPECT_EQ(w.tota[2].caption(), before ? "  3" : " 3 ");
        const std::string amount = w.tota[0].caption();
        EXPECT_EQ(before ? amount.front() : amount.back(), ' ') << amount;
        window.reset();
    }
}

TEST_F(RowsWindowTest, TheEventsGoToTheWindowsHandlersAndAnnullaAndTheCloseBoxBackToTheEditor)
{
    // Made directly and not through `open`, which shows the window at once: the handlers must be
    // wired before the load that is to call them.
    window = app.make<Rows>(app, RowsWindowFiles{tot, art, blocks, srb, generale},
                            invoiceRowsSetup("ambftex", "Righe"));
    auto editor = app.make<forms::Form>(app, "editor", forms::Rect{0, 0, 6000, 4000});
    std::vector<std::string> calls;
    auto call = [&calls](std::string what) { return [&calls, what] { calls.push_back(what); }; };
    window->wire({call("carica"), call("attiva"),
                  [&calls](int i) { calls.push_back("comando" + std::to_string(i)); },
                  [&]() -> forms::Form& { return *editor; }, call("scorporo")});
    window->show();
    // The window's own load comes after the shared one, which found the articles.
    EXPECT_EQ(calls, (std::vector<std::string>{"carica", "attiva"}));
    EXPECT_EQ(window->articlesPresent(), 1);
    calls.clear();
    window->comando[2].click();
    window->scorporo.click();
    EXPECT_EQ(calls, (std::vector<std::string>{"comando2", "scorporo"}));
    calls.clear();
    // Button 0 is dealt with by the shared behaviour, so the window's own handler hears nothing
    // and the editor comes forward.
    window->comando[0].click();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(window->visible());
    EXPECT_TRUE(editor->visible());
    // Hidden again so that its being visible at the end can only come from the close box.
    editor->hide();
    window->show();
    // Untouched rows: the close box goes back unasked, the window kept loaded as "Annulla" keeps
    // it.
    EXPECT_FALSE(window->userClose());
    EXPECT_TRUE(host.messages().empty());
    EXPECT_TRUE(window->loaded());
    EXPECT_FALSE(window->visible());
    EXPECT_TRUE(editor->visible());
}

// The short price options stand after their caption "Utilizza:" (the totals' captions stand
// further left on the row); the long ones of the invoices say it themselves and have none.
TEST_F(RowsWindowTest, TheShortPriceOptionsStandAfterTheirCaption)
{
    RowsWindowSetup brevi;
    prezziBrevi(brevi);
    const struct
    {
        RowsWindowSetup setup;
        std::string before; // the caption just before the first option
    } cases[] = {{brevi, "Utilizza:"}, {RowsWindowSetup{}, "Numero pezzi"}};
    for (const auto& c : cases) {
        Rows& w = open(c.setup);
        SCOPED_TRACE(w.prezz[0].caption());
        EXPECT_EQ(ambtest::layoutFaults(w), std::vector<std::string>{});
        const std::vector<std::string> before = ambtest::captionsBefore(w, w.prezz[0]);
        // The last caption in the list is the nearest one; the test for empty comes first because
        // `back()` on an empty vector is undefined.
        EXPECT_EQ(before.empty() ? "" : before.back(), c.before);
        window.reset();
    }
}

} // namespace
