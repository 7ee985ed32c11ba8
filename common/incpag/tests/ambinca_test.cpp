// The three windows as the collections and the payments program run them: an invoice chosen
// in the company's list, a partial and a whole collection (payment) stored on its records, the
// entry proposed and posted to the journal, the list refilled, a paid invoice cleared.
#include "common/incpag/tests/incpag_fixture.h"

#include "common/archives/code_tables.h"
#include "common/records/account.h"
#include "common/records/journal.h"
#include "platform/testing/close_box_check.h"
#include "platform/testing/failing_reads.h"

using amb::payments::Side;
using amb::records::RecConto;
using amb::records::RecFattura;
using amb::records::RecMovimento;
using forms::MsgResult;

namespace {

class ProgramWindows : public PaymentsProgram, public ::testing::WithParamInterface<Side>
{
protected:
    void SetUp() override
    {
        const Side s = GetParam();
        writeText(programFile("ambrelo.prg"), {"=PIA"});
        putCashAndPartyAccounts();
        putParty(s, 1, "BIANCHI");
        putParty(s, 2, "ROSSI SPA", "05030001");
        putInvoice(s, 1, invoice(1, "1", 10));
        putInvoice(s, 2, invoice(2, "2", 100));
        setInvoiceCount(s, 2);
        startProgram(s);
    }
    int uncoveredColumn() const { return 6 + shift(); }
    // The collection of `amount` more on the first instalment of invoice 2, stored and posted.
    void collectAndPost(const std::string& amount)
    {
        list().elenco.userClickCell(2, 0);
        ASSERT_TRUE(collection().visible());
        collection().dver[0].setText("10/03/2024");
        collection().ver[0].setText(amount);
        collection().bottone[1].click();
        ASSERT_TRUE(entry().visible());
        entry().bottone[1].click();
        ASSERT_TRUE(list().visible());
        EXPECT_EQ(program->ricaricalista, 1);
        list().bottone[1].click(); // "Aggiorna"
    }
};

INSTANTIATE_TEST_SUITE_P(BothPrograms, ProgramWindows,
                         ::testing::Values(Side::Collections, Side::Payments));

} // namespace

TEST_P(ProgramWindows, PartialThenWholeCollectionIsStoredPostedAndListed)
{
    const Side s = GetParam();
    ASSERT_EQ(cell(2, uncoveredColumn()), "100,00");
    collectAndPost("40");
    EXPECT_EQ(cell(2, uncoveredColumn()), "60,00");
    RecFattura f = readRecord<RecFattura>(invoiceFile(s), 2);
    EXPECT_EQ(f.pagato[0], 40);
    EXPECT_EQ(f.datapagamento[0], "10032024");
    EXPECT_EQ(f.saldata, 0);

    collectAndPost("60");
    EXPECT_EQ(cell(2, uncoveredColumn()), "");
    f = readRecord<RecFattura>(invoiceFile(s), 2);
    EXPECT_EQ(f.pagato[0], 100);
    EXPECT_EQ(f.saldata, 1);

    // Two entries of the payments window, cash against the party on the side's sides: money
    // in for a collection, out for a payment.
    ASSERT_EQ(counter(Slot::MovimentiContabili).count, 2);
    const int16_t cashSide = s == Side::Collections ? 0 : 1;
    for (long n : {1L, 2L}) {
        SCOPED_TRACE(n);
        const RecMovimento m = readRecord<RecMovimento>("ambrelo.gio", n);
        EXPECT_EQ(m.tipo, 99);
        EXPECT_EQ(m.data, "20240310");
        EXPECT_EQ(m.riga(1).conto, "02060001");
        EXPECT_EQ(m.riga(1).segno, cashSide);
        EXPECT_EQ(m.riga(2).conto, "05030001");
        EXPECT_EQ(m.riga(2).segno, 1 - cashSide);
        EXPECT_EQ(m.riga(1).importo, n == 1 ? 40 : 60);
    }
    const RecConto cash = readRecord<RecConto>("ambrelo.con", 1);
    EXPECT_EQ(cashSide == 0 ? cash.progdare : cash.progavere, 100);
    const RecConto party = readRecord<RecConto>("ambrelo.con", 2);
    EXPECT_EQ(cashSide == 0 ? party.progavere : party.progdare, 100);
}

TEST_P(ProgramWindows, APaidInvoiceIsClearedOnRequestAndACancelledOneRefused)
{
    const Side s = GetParam();
    collectAndPost("100");
    host.clearMessages();
    host.setAutoAcknowledge(false);
    host.answerNext(MsgResult::Yes, "Fattura saldata. Vuoi azzerare il pagamento?");
    list().elenco.userClickCell(2, 0);
    const RecFattura f = readRecord<RecFattura>(invoiceFile(s), 2);
    EXPECT_EQ(f.pagato[0], 0);
    EXPECT_EQ(vb::trim(f.datapagamento[0]), "");
    EXPECT_EQ(f.saldata, 0);
    EXPECT_EQ(f.rata[0], 100); // the instalment due stays
    EXPECT_TRUE(collection().visible());
    collection().bottone[0].click();
    ASSERT_TRUE(list().visible());

    // Deleted by another program while the list shows it: refused at the click; the next
    // fill leaves it out.
    RecFattura cancelled = readRecord<RecFattura>(invoiceFile(s), 1);
    cancelled.eliminata = 1;
    putInvoice(s, 1, cancelled);
    host.answerNext(MsgResult::Ok, "Fattura annullata");
    list().elenco.userClickCell(1, 0);
    EXPECT_TRUE(list().visible());
    EXPECT_FALSE(collection().visible());
    list().bottone[1].click();
    EXPECT_EQ(cell(1, 0), "2");
}

// An invoice or its party that can no longer be read when the invoice is clicked is said naming
// the file; the collection form is not filled from an empty record and the list stays.
TEST_P(ProgramWindows, AClickedInvoiceOrPartyThatCannotBeReadIsSaidAndNothingIsFilled)
{
    const Side s = GetParam();
    const struct
    {
        const char* what;
        std::string file;
        vb::RandomFile& archive;
    } cases[] = {
        {"the invoices", invoiceFile(s), program->files().fatture.file()},
        {"the party", masterFile(s),
         s == Side::Payments ? program->files().fornitori.file() : program->files().cli.file()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(cell(2, uncoveredColumn()), "100,00");
        ambtest::failReads(c.archive);
        host.clearMessages();
        host.setAutoAcknowledge(true);
        list().elenco.userClickCell(2, 0);
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_NE(host.lastMessage().text.find(companyFile(c.file)), std::string::npos)
            << host.lastMessage().text;
        EXPECT_FALSE(collection().visible());
        EXPECT_TRUE(list().visible());
        EXPECT_FALSE(c.archive.err());
        EXPECT_EQ(readRecord<RecFattura>(invoiceFile(s), 2).pagato[0], 0);
        ASSERT_TRUE(c.archive.open(c.archive.path())); // reads again
    }
}

// The close box goes back to the list as "Annulla" does, asking first while a new collection's
// date or amount was typed, a row was filled by its "Clic qui" or another means was chosen; with
// nothing typed, and at the next opening of an invoice after such a question, it goes back
// unasked.
TEST_P(ProgramWindows, TheCloseBoxAsksBeforeItDropsTheNewCollectionsTyped)
{
    writeTables([](amb::archives::CodeTables& t) {
        amb::archives::Bank bank;
        bank.descrizione = "BANCA UNO";
        t.setBank(1, bank);
    });
    const auto open = [this] {
        list().elenco.userClickCell(2, 0);
        ASSERT_TRUE(collection().visible());
    };
    const auto closesUnasked = [this](const char* when) {
        SCOPED_TRACE(when);
        const size_t before = host.messages().size();
        collection().userClose();
        EXPECT_FALSE(collection().visible());
        EXPECT_TRUE(list().visible());
        EXPECT_EQ(host.messages().size(), before) << host.lastMessage().text;
    };

    open();
    closesUnasked("nothing typed");
    for (forms::TextBox* box : {&collection().dver[0], &collection().ver[0]}) {
        open();
        EXPECT_EQ(ambtest::closeBoxFaults(collection(), *box, list(), host),
                  std::vector<std::string>{});
        open();
        EXPECT_EQ(collection().dver[0].text(), "");
        EXPECT_EQ(collection().ver[0].text(), "");
        closesUnasked("the next opening");
    }

    const struct
    {
        const char* what;
        std::function<void()> change;
        std::function<bool()> kept;
    } chosen[] = {
        {"Clic qui", [this] { collection().Label1[33].click(); },
         [this] { return !collection().ver[0].text().empty(); }},
        {"the means", [this] { collection().Combo2.setListIndex(1); },
         [this] { return collection().Combo2.listIndex() == 1; }},
    };
    for (const auto& c : chosen) {
        SCOPED_TRACE(c.what);
        open();
        c.change();
        EXPECT_EQ(ambtest::changedCloseBoxFaults(collection(), list(), host, c.kept),
                  std::vector<std::string>{});
    }

    // "Annulla" goes back unasked, whatever was typed.
    open();
    collection().Label1[33].click();
    const size_t before = host.messages().size();
    collection().bottone[0].click();
    EXPECT_EQ(host.messages().size(), before) << host.lastMessage().text;
    EXPECT_TRUE(list().visible());
    EXPECT_FALSE(collection().visible());
}
