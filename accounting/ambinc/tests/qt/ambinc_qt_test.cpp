// The collections program on the Qt host, as a person uses it: an invoice clicked in the
// company's list, a collection typed and confirmed, its entry posted, the list refreshed.
#include "platform/qt/tests/test_qt_host.h"

#include "common/archives/code_tables.h"
#include "common/incpag/tests/incpag_fixture.h"
#include "common/records/account.h"
#include "common/records/journal.h"

#include <QApplication>
#include <QTest>

namespace {

using qthost::testing::TestQtHost;

// Drives the collections program with real mouse clicks and key presses on the host's widgets, so
// a control that is hidden or covered can fail the test where a direct call on it would pass.
class CollectionsQt : public PaymentsProgramOn<TestQtHost>
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    void type(forms::Control& c, const char* text) { qthost::testing::typeText(host, c, text); }
};

} // namespace

TEST_F(CollectionsQt, AnInvoiceIsCollectedAndItsEntryPostedThroughTheWidgets)
{
    // The installed programs' list has to name the chart of accounts before the program starts;
    // with it there, a confirmed collection goes on to a journal entry.
    writeText(programFile("ambrelo.prg"), {"=PIA"});
    putCashAndPartyAccounts();
    putParty(Side::Collections, 1, "ROSSI SPA", "05030001");
    putInvoice(Side::Collections, 1, invoice(1, "7", 250));
    setInvoiceCount(Side::Collections, 1);
    startProgram(Side::Collections);
    ASSERT_NE(qthost::testing::activate(host, list()), nullptr);
    EXPECT_EQ(cell(1, 6), "250,00");

    qthost::testing::clickCell(host, list().elenco, 1, 2);
    // The next window must be active before it is typed in, as key presses go to the window that
    // has the focus.
    ASSERT_NE(qthost::testing::activate(host, collection()), nullptr);
    type(collection().dver[0], "12/03/2024");
    type(collection().ver[0], "250");
    click(collection().bottone[1]); // "Conferma"
    ASSERT_NE(qthost::testing::activate(host, entry()), nullptr);
    EXPECT_EQ(entry().cn1[0].text() + entry().cn2[0].text() + entry().cn3[0].text(), "02060001");
    click(entry().bottone[1]); // posts
    ASSERT_NE(qthost::testing::activate(host, list()), nullptr);
    click(list().bottone[1]); // "Aggiorna"
    // The 250 collected covers the whole invoice, so nothing is left uncovered and the cell is
    // blank, not "0,00".
    EXPECT_EQ(cell(1, 6), "");

    const auto m = readRecord<amb::records::RecMovimento>("ambrelo.gio", 1);
    EXPECT_EQ(m.tipo, 99);
    EXPECT_EQ(m.riga(1).conto, "02060001");
    EXPECT_EQ(m.riga(1).importo, 250);
    EXPECT_EQ(m.riga(2).conto, "05030001");
    EXPECT_EQ(readRecord<amb::records::RecFattura>("ambrelo.fte", 1).saldata, 1);
}
