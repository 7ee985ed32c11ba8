// The year-end windows on the Qt host, driven with real clicks and keys: the closing account
// keyed in its boxes, the analysis and the confirmation; the opening; the check.
#include "platform/qt/tests/test_qt_host.h"

#include "shell/yearend/ambape.h"
#include "shell/yearend/ambchi.h"
#include "shell/yearend/ambchk.h"
#include "shell/yearend/tests/qt/year_end_qt.h"
#include "shell/yearend/tests/yearend_fixture.h"
#include "shell/yearend/year_end_archives.h"
#include "shell/yearend/year_end_forms.h"

#include "common/payments/entry.h"

#include "platform/forms/application.h"

#include <QApplication>
#include <QTest>

#include <array>
#include <string>
#include <vector>

namespace {

using qthost::testing::TestQtHost;

// Each test works a window as a person does: open shows it, keyAccount and click drive its
// widgets, and the texts of the message boxes gather in asked. In the closing and opening windows
// bottone[1] serves twice, the first click filling the elenco preview and the second confirming
// it. The outcome is then read from the window, from asked and from the company's entries and
// accounts. Since asked keeps growing, a test clears it before the messages it wants to compare.
class YearEndQt : public YearEndCompany
{
protected:
    void SetUp() override
    {
        putCompany();
        app.start();
        qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    }
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    template <class W> void keyAccount(W& w, const char* g, const char* l, const char* a)
    {
        yearendqt::keyAccount(host, w, g, l, a);
    }
    // Both values are set on every call, before the show, so nothing carries over from the window
    // opened earlier. For ambchi, mode 1 closes the income statement and 0 the balance sheet.
    void open(const std::string& name, int mode = 0)
    {
        tipofunzione = mode;
        primaattivazione = 0;
        forms.show(name);
    }

    // Declaration order matters here: app is built on host, and forms on app and the two ints.
    TestQtHost host;
    forms::Application app{host};
    std::vector<std::string> asked;
    int tipofunzione = 0;
    int primaattivazione = 0;
    amb::yearend::YearEndForms forms{amb::yearend::YearEndContext{app, install(), [] { return 0; },
                                                                  tipofunzione, primaattivazione}};
};

} // namespace

TEST_F(YearEndQt, ClosingOpeningAndCheckThroughTheWidgets)
{
    // The income-statement closing into 26.03.0001, dated by the picker.
    open("ambchi", 1);
    amb::yearend::Ambchi& chi = forms.ambchi();
    ASSERT_NE(qthost::testing::activate(host, chi), nullptr);
    chi.text.setText("31/12/2024");
    keyAccount(chi, "26", "3", "1");
    // The boxes are padded to two, two and four digits: 26, 3 and 1 give 26 03 0001.
    EXPECT_EQ(chi.codicescelto(), "26030001");
    click(chi.bottone[1]);
    ASSERT_TRUE(chi.elenco.visible());
    // Column 4 is the debit side of the closing entry to come, column 5 the credit side: 51010001
    // stands 1000 in credit, so a debit closes it.
    EXPECT_EQ(chi.elenco.textMatrix(1, 4), "1.000,00");
    click(chi.bottone[1]);
    EXPECT_EQ(asked, (std::vector<std::string>{"Confermi la chiusura dei conti",
                                               "Chiusura dei conti eseguita"}));
    // The fixture's entries are 1 to 4, so the closing starts at 5.
    EXPECT_EQ(entryText(5), "D 51010001 / A 26030001 1000");
    EXPECT_EQ(entryText(6), "D 26030001 / A 52010001 300");

    // The check, then the balance-sheet closing and the opening of the same company.
    asked.clear();
    open("ambchk");
    ASSERT_NE(qthost::testing::activate(host, forms.ambchk()), nullptr);
    click(forms.ambchk().bottone[1]);
    EXPECT_EQ(asked, std::vector<std::string>{fixtureCorrected});
    expectProgressivesFollowTheRows();

    open("ambchi", 0);
    ASSERT_NE(qthost::testing::activate(host, chi), nullptr);
    chi.text.setText("31/12/2024");
    keyAccount(chi, "99", "1", "1");
    click(chi.bottone[1]);
    click(chi.bottone[1]);
    // Drops the closing's messages, so that the two counted below are the opening's question and
    // its end message.
    asked.clear();
    open("ambape");
    amb::yearend::Ambape& ape = forms.ambape();
    ASSERT_NE(qthost::testing::activate(host, ape), nullptr);
    ape.text.setText("01/01/2025");
    keyAccount(ape, "99", "2", "1");
    click(ape.bottone[1]);
    ASSERT_TRUE(ape.elenco.visible());
    click(ape.bottone[1]);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], "Confermi l'apertura dei conti");
    EXPECT_EQ(account("02060001").dareprec, 920);
    expectProgressivesFollowTheRows();
}

// Another program posts into the year between the closing's preview and its confirmation: the
// preview shows the balances as they now are and the question comes again; No writes nothing,
// Yes closes the new balances.
TEST_F(YearEndQt, AClosingWhoseBalancesChangedSinceItsPreviewShowsThemAndAsksAgain)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        // Entry numbers and balances start alike in both passes; the forms are not rebuilt.
        putCompany();
        asked.clear();
        std::vector<std::string> shown; // the preview's rows when asked again
        amb::yearend::Ambchi& chi = forms.ambchi();
        // Set again in each pass because it refers to that pass's yes and shown. The rows are
        // copied while the box is up, as the window is unloaded once the click returns.
        qthost::testing::answerBoxes(host, asked, [&](const std::string& text) {
            if (text != balancesChanged)
                return true;
            // Stops at the first row without a code. A side with no amount is empty text, which
            // leaves two spaces in a credit row and a trailing one in a debit row.
            for (int r = 1; r < chi.elenco.rows() && !chi.elenco.textMatrix(r, 2).empty(); ++r)
                shown.push_back(chi.elenco.textMatrix(r, 2) + " " + chi.elenco.textMatrix(r, 4) +
                                " " + chi.elenco.textMatrix(r, 5));
            return yes;
        });
        open("ambchi", 0);
        ASSERT_NE(qthost::testing::activate(host, chi), nullptr);
        chi.text.setText("31/12/2024");
        keyAccount(chi, "99", "1", "1");
        click(chi.bottone[1]);
        ASSERT_TRUE(chi.elenco.visible());
        ASSERT_EQ(chi.elenco.textMatrix(1, 5), "920,00");
        ASSERT_EQ(chi.elenco.textMatrix(2, 4), "220,00");
        {
            // 200 from the supplier into cash on 01/06/2024, through the journal writer.
            amb::yearend::YearEndArchives files;
            ASSERT_TRUE(files.apricontabili(install(), 0));
            std::array<amb::payments::PostingRow, amb::payments::entryRows> rows{};
            // Cash goes from 920 to 1120 in debit and the supplier from 220 to 420 in credit, so
            // both previewed rows are out of date.
            rows[0] = {record("02060001"), "02060001", 200, 0};
            rows[1] = {record("28030001"), "28030001", 0, 200};
            amb::payments::EntryKind kind;
            kind.blankRowsWithoutAccount = true;
            RecMovimento working;
            ASSERT_TRUE(amb::payments::registramovimento(files.tot, files.con, files.gio, working,
                                                         {"01/06/2024", "MOVIMENTO", ""}, rows,
                                                         kind));
        }
        // This one click brings up both questions, the usual one and then balancesChanged.
        click(chi.bottone[1]);
        EXPECT_FALSE(chi.loaded());
        EXPECT_EQ(shown, (std::vector<std::string>{"02.06.0001  1.120,00", "28.03.0001 420,00 "}));
        if (!yes) {
            EXPECT_EQ(asked, (std::vector<std::string>{"Confermi la chiusura dei conti",
                                                       balancesChanged}));
            // Four fixture entries and the 200 posted above.
            EXPECT_EQ(counter(Slot::MovimentiContabili).count, 5);
            EXPECT_EQ(account("02060001").saldochiusura, 0);
            continue;
        }
        EXPECT_EQ(asked,
                  (std::vector<std::string>{"Confermi la chiusura dei conti", balancesChanged,
                                            "Chiusura dei conti eseguita"}));
        // Four fixture entries, the 200 as number 5, then one closing entry for each balance.
        ASSERT_EQ(counter(Slot::MovimentiContabili).count, 7);
        EXPECT_EQ(entryText(6), "D 99010001 / A 02060001 1120");
        EXPECT_EQ(entryText(7), "D 28030001 / A 99010001 420");
        // The closing balance is signed, with credit negative.
        EXPECT_EQ(account("28030001").saldochiusura, -420);
    }
}
