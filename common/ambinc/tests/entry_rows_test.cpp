// The journal entry rows hosted by a program other than the invoice list: the host fills the
// rows and is told when the entry was posted or left.

#include "common/ambinc/entry_rows.h"

#include "common/records/journal.h"
#include "platform/forms/application.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using amb::records::CounterSlot;
using amb::records::RecConto;
using amb::records::RecMovimento;

// Stands in for a hosting program: it supplies the two callbacks EntryRows leaves pure and counts
// them, so a test can tell a posted entry from one that was left or refused.
class InvoiceEntry : public amb::ambinc::EntryRows
{
public:
    using EntryRows::EntryRows;
    int backs = 0;
    int posts = 0;

private:
    void back() override { ++backs; }
    void posted() override { ++posts; }
};

// Gives each test a company with two chart accounts and an entry window already shown. The window
// works on the same `tot` and `con` the tests read, so a posting is visible there at once.
class HostedEntryRows : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        ambtest::InstallationTest::SetUp();
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
        ASSERT_TRUE(con.open(companyFile("ambrelo.con")));
        account(1, "05030001", "ROSSI SPA");
        account(2, "70010001", "RICAVI");
        // The archive does not know the counters file, so the two accounts put above are counted
        // by hand. Reading the slot first keeps its other fields.
        auto slot = tot.read(CounterSlot::Conti);
        slot.count = 2;
        ASSERT_TRUE(tot.write(CounterSlot::Conti, slot));
        settings.caricaconfig();
        entry = std::make_unique<InvoiceEntry>(
            amb::ambinc::EntryRowsContext{amb::payments::Side::Collections, app, install(), company,
                                          settings, tot, con},
            "ambftec");
        entry->show();
    }
    void TearDown() override
    {
        // The window refers to the fixture's archives and settings, so it goes before the base
        // class takes the installation down.
        entry.reset();
        ambtest::InstallationTest::TearDown();
    }
    void account(long n, const std::string& code, const std::string& name)
    {
        RecConto a;
        a.codice = code;
        a.descrizione = name;
        ASSERT_TRUE(con.put(n, a));
    }
    // Types a whole row, the eight-character code split 2, 2 and 4: "05030001" becomes "05", "03"
    // and "0001". Both amounts are written even when empty, so a second call on the same row
    // leaves nothing of the first.
    void row(int r, const std::string& code, const std::string& debit, const std::string& credit)
    {
        entry->cn1[r].setText(code.substr(0, 2));
        entry->cn2[r].setText(code.substr(2, 2));
        entry->cn3[r].setText(code.substr(4, 4));
        entry->dare[r].setText(debit);
        entry->avere[r].setText(credit);
    }

    // The order of declaration matters: `app` is built on `host` and the archives on `err`, and
    // `entry`, declared last, is destroyed before what it refers to.
    ambtest::HeadlessHost host;
    forms::Application app{host};
    int company = 0;
    amb::printing::Settings settings{install(), 0};
    vb::Err err;
    amb::archives::CountersFile tot{err};
    vb::Archive<RecConto> con{err};
    std::unique_ptr<InvoiceEntry> entry;
};

TEST_F(HostedEntryRows, TheHostsRowsArePostedAndTheHostIsTold)
{
    EXPECT_EQ(entry->name(), "ambftec");
    EXPECT_EQ(entry->caption(), "Estremi movimento contabile");
    entry->text2.setText("15/03/2024");
    entry->Text1[0].setText("Fattura 12");
    row(0, "05030001", "122", "");
    row(1, "70010001", "", "122");
    entry->bottone[1].click();
    EXPECT_EQ(entry->posts, 1);
    EXPECT_EQ(entry->backs, 0);
    EXPECT_EQ(tot.read(CounterSlot::MovimentiContabili).count, 1);
    vb::Archive<RecMovimento> gio(err);
    ASSERT_TRUE(gio.open(companyFile("ambrelo.gio")));
    const RecMovimento m = gio.get(1);
    EXPECT_EQ(m.data, "20240315");
    EXPECT_EQ(vb::trim(m.descrizione), "Fattura 12");
    EXPECT_EQ(m.riga(1).conto, "05030001");
    // The record's lines count from 1 and the window's rows from 0, so riga(1) is row 0 and
    // riga(2) is row 1.
    EXPECT_EQ(m.riga(2).importo, 122);
    // Posting also adds to the running totals of the accounts: the 122 debited in row 0 raises
    // progdare of chart record 1.
    EXPECT_EQ(con.get(1).progdare, 122);
}

TEST_F(HostedEntryRows, ARefusedEntryIsNotPostedAndGoingBackIsTheHosts)
{
    entry->text2.setText("15/03/2024");
    row(0, "99010001", "5", "");
    // The answer is queued before the click, because the message is asked for while the click is
    // being handled. Code 99010001 is not among the two accounts of the chart.
    host.answerNext(forms::MsgResult::Ok, "Uno o più conti selezionati non esistono");
    entry->bottone[1].click();
    EXPECT_EQ(entry->posts, 0);
    EXPECT_EQ(tot.read(CounterSlot::MovimentiContabili).count, 0);
    entry->bottone[0].click();
    EXPECT_EQ(entry->backs, 1);
}

// A chart that cannot be read is no chart lacking the accounts: each action that reads it says
// the file once and shows, finds or posts nothing from it; readable again, the action works.
TEST_F(HostedEntryRows, AChartThatCannotBeReadIsSaidOnceAndNothingIsTakenFromIt)
{
    struct Case
    {
        const char* what;
        std::function<void(InvoiceEntry&)> act;
        // What the action left when the chart could not be read, then when it could.
        std::function<void(InvoiceEntry&, bool readable)> check;
    };
    // Each action runs twice on one window, first with the chart unreadable and then readable, and
    // `check` is told which. The journal count lasts from case to case, so the posting's expected
    // counts of 0 and 1 hold because no earlier case posts.
    const Case cases[] = {
        {"the posting", [](InvoiceEntry& e) { e.bottone[1].click(); },
         [this](InvoiceEntry& e, bool readable) {
             EXPECT_EQ(e.posts, readable ? 1 : 0);
             EXPECT_EQ(tot.read(CounterSlot::MovimentiContabili).count, readable ? 1 : 0);
         }},
        {"an amount's focus",
         [](InvoiceEntry& e) {
             // Takes the focus away first, so that dare[0] gains it anew on the second run too.
             e.Text1[0].setFocus();
             e.dare[0].setFocus();
         },
         [](InvoiceEntry& e, bool readable) {
             EXPECT_EQ(e.ds[0].text(), readable ? "ROSSI SPA" : "");
             EXPECT_EQ(e.accountOf(0), readable ? 1 : 0);
         }},
        {"the rows' accounts", [](InvoiceEntry& e) { e.verificaconti(); },
         [](InvoiceEntry& e, bool readable) {
             EXPECT_EQ(e.ds[1].text(), readable ? "RICAVI" : "");
             EXPECT_EQ(e.accountOf(1), readable ? 2 : 0);
         }},
        {"the account list", [](InvoiceEntry& e) { e.caricalistaconti(); },
         [](InvoiceEntry& e, bool readable) { EXPECT_EQ(e.List1.listCount(), readable ? 2 : 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new window for each case, so that accounts found or posts counted by the case before
        // cannot satisfy this one.
        entry = std::make_unique<InvoiceEntry>(
            amb::ambinc::EntryRowsContext{amb::payments::Side::Collections, app, install(), company,
                                          settings, tot, con},
            "ambftec");
        entry->show();
        entry->text2.setText("15/03/2024");
        row(0, "05030001", "122", "");
        row(1, "70010001", "", "122");
        // Reads fail only from here on, after the window is shown and its rows typed, so the
        // message counted below comes from the action.
        ambtest::failReads(con.file());
        host.clearMessages();
        host.setAutoAcknowledge(true);
        c.act(*entry);
        EXPECT_TRUE(ambtest::saidOnceNaming(host, con.path()));
        // The failure must not stay in the error record once it was said, or later work on the
        // archives would meet it.
        EXPECT_FALSE(con.file().err());
        c.check(*entry, false);

        // Opening the chart again makes it readable. The window and its boxes stay as they were,
        // so the second run also shows that the failure left the entry usable.
        ASSERT_TRUE(con.open(con.path()));
        host.clearMessages();
        c.act(*entry);
        EXPECT_TRUE(host.messages().empty());
        c.check(*entry, true);
    }
}

TEST_F(HostedEntryRows, ARowWithBothAmountsIsRefusedAndANegativeOneGoesToTheOtherSide)
{
    entry->text2.setText("15/03/2024");
    row(0, "05030001", "122", "");
    row(1, "70010001", "100", "22");
    host.answerNext(forms::MsgResult::Ok,
                    "Riga 2: indicare l'importo in dare oppure in avere, non entrambi");
    entry->bottone[1].click();
    EXPECT_EQ(entry->posts, 0);
    EXPECT_EQ(tot.read(CounterSlot::MovimentiContabili).count, 0);
    // Row 0 is valid by itself, yet its account total is still 0: a fault in row 1 stops the
    // posting before the first account is changed.
    EXPECT_EQ(con.get(1).progdare, 0);

    // A debit of -122 is posted as a credit of 122: the line gets segno 1 with a positive amount,
    // and progavere grows where progdare stays 0. It balances the 122 debit of row 0, still in its
    // boxes.
    row(1, "70010001", "-122", "");
    entry->bottone[1].click();
    EXPECT_EQ(entry->posts, 1);
    vb::Archive<RecMovimento> gio(err);
    ASSERT_TRUE(gio.open(companyFile("ambrelo.gio")));
    const RecMovimento m = gio.get(1);
    EXPECT_EQ(m.riga(2).segno, 1);
    EXPECT_EQ(m.riga(2).importo, 122);
    EXPECT_EQ(con.get(2).progdare, 0);
    EXPECT_EQ(con.get(2).progavere, 122);
}

// Enter in an amount box goes on to the next row's code when the box holds an amount, as the
// posting reads it (a decimal comma included), and to the row's other amount box when not.
TEST_F(HostedEntryRows, EnterInAnAmountMovesOnOnlyWhenItHoldsAnAmount)
{
    // "0,50" is the telling case: a reading that stopped at the comma would find 0 and stay in the
    // row. A negative amount moves on as well, while "0,00" counts as no amount.
    const struct
    {
        const char* typed;
        bool movesOn;
    } cases[] = {{"0,50", true}, {"1.000,00", true}, {"12.5", true}, {"-3", true},
                 {"0", false},   {"", false},        {"0,00", false}};
    for (const auto& c : cases) {
        entry->dare[0].userFocus();
        entry->dare[0].setText(c.typed);
        entry->dare[0].pressKey(13);
        // Both boxes are checked, so a key that left the focus where it was fails in either case.
        EXPECT_EQ(entry->cn1[1].hasFocus(), c.movesOn) << c.typed;
        EXPECT_EQ(entry->avere[0].hasFocus(), !c.movesOn) << c.typed;
    }
    // The last row has no next one: the focus stays.
    entry->dare[9].userFocus();
    entry->dare[9].setText("0,50");
    entry->dare[9].pressKey(13);
    EXPECT_TRUE(entry->dare[9].hasFocus());
}

} // namespace
