// The invoice list as the main window of the collections and the payments program: every
// invoice of the company, the view options stored in the general record, the second company,
// the launch check and the end of the program.
#include "common/incpag/tests/incpag_fixture.h"

#include "common/printing/settings.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/layout_check.h"
#include "platform/testing/unreadable_file.h"

#include <filesystem>
#include <vector>

using amb::payments::Side;
using amb::records::RecFattura;

namespace {

// Each TEST_P of this suite runs once per side; what differs between the two goes through
// GetParam() and shift().
class WholeCompanyList : public PaymentsProgram, public ::testing::WithParamInterface<Side>
{
};

INSTANTIATE_TEST_SUITE_P(BothPrograms, WholeCompanyList,
                         ::testing::Values(Side::Collections, Side::Payments));

} // namespace

TEST_P(WholeCompanyList, ListsEveryInvoiceOfTheCompanyWithItsPartyAndWhatIsUncovered)
{
    const Side s = GetParam();
    putParty(s, 1, "BIANCHI");
    putParty(s, 2, "ROSSI SPA");
    // The credit note is stored with a positive 30 and its flag; the list is expected to show it
    // as -30,00 in both amount columns.
    RecFattura credit = invoice(2, "NC1", 30);
    credit.notacredito = 1;
    RecFattura cancelled = invoice(1, "4", 10);
    cancelled.eliminata = 1;
    RecFattura withProtocol = invoice(2, "A/7", 100, 40);
    withProtocol.protocollo = 17;
    putInvoice(s, 1, withProtocol);
    putInvoice(s, 2, credit);
    putInvoice(s, 3, invoice(1, "3", 50, 50));
    putInvoice(s, 4, cancelled);
    // Six instalments, 5 and 6 in the second record, 5 still open.
    RecFattura six = invoice(1, "6R", 100.10, 100.10);
    // With the second record the dues are 6 x 100,10 = 600,60 and the payments 5 x 100,10 =
    // 500,50, which leaves 100,10 uncovered.
    six.rata = {100.10, 100.10, 100.10, 100.10};
    six.pagato = {100.10, 100.10, 100.10, 100.10};
    putInvoice(s, 5, six);
    putSecond(s, 5, {100.10, 100.10}, {0, 100.10});
    // 1,10 and 2,20 (a sum a little above 3,30 as a binary number) collected as 3,30 on the
    // first: settled at the cent.
    RecFattura cents = invoice(2, "C", 1.10, 3.30);
    cents.rata[1] = 2.20;
    putInvoice(s, 6, cents);
    setInvoiceCount(s, 6);
    startProgram(s);
    ASSERT_TRUE(list().visible());
    const int p = shift();
    EXPECT_EQ(list().caption(), s == Side::Payments ? "Gestione pagamenti fatture ricevute"
                                                    : "Gestione incassi fatture emesse");
    EXPECT_EQ(list().Label2.caption(),
              s == Side::Payments
                  ? "Per visualizzare la situazione pagamenti clic sulla colonna \"Scoperto\""
                  : "Per visualizzare la situazione incassi clic sulla colonna \"Scoperto\"");
    EXPECT_EQ(cell(0, 4 + p), s == Side::Payments ? "Fornitore" : "Cliente");
    // The protocol column exists on the payments side alone and is what moves the later columns
    // one place on.
    if (s == Side::Payments) {
        EXPECT_EQ(cell(1, 1), "17");
    }
    // The deleted invoice 4 asks nothing more and is not listed.
    struct Row
    {
        int record;
        const char* name;
        const char* amount;
        const char* uncovered;
    };
    const Row rows[] = {
        {1, "ROSSI SPA", "100,00", "60,00"}, {2, "ROSSI SPA", "-30,00", "-30,00"},
        {3, "BIANCHI", "50,00", ""},         {5, "BIANCHI", "600,60", "100,10"},
        {6, "ROSSI SPA", "3,30", ""},
    };
    for (size_t k = 0; k < std::size(rows); ++k) {
        const Row& x = rows[k];
        // Grid row 0 holds the headings, so the first invoice is on row 1. Row and record number
        // part after the deleted invoice: record 5 is on row 4.
        const int r = static_cast<int>(k) + 1;
        SCOPED_TRACE(x.record);
        EXPECT_EQ(cell(r, 0), std::to_string(x.record));
        EXPECT_EQ(cell(r, 1 + p), "01/03/2024");
        EXPECT_EQ(cell(r, 4 + p), x.name);
        EXPECT_EQ(cell(r, 5 + p), x.amount);
        EXPECT_EQ(cell(r, 6 + p), x.uncovered);
        // This column tells the two sets apart: "0" for the current company, "1" for the rows of
        // the other one.
        EXPECT_EQ(cell(r, 7 + p), "0");
        EXPECT_EQ(cell(r, 8 + p), std::to_string(x.record));
    }
    EXPECT_EQ(cell(1, 2 + p), "A/7");
    // righeelenco() counts the heading row too: five listed invoices give 6. The grid itself has
    // 26 rows, the rest blank.
    EXPECT_EQ(list().righeelenco(), 6);
    EXPECT_EQ(list().elenco.rows(), 26);

    // Only the uncovered ones at the next fill: the paid invoices go, the one settled at the
    // cent too.
    list().paga.setValue(1);
    // Ticking the option changes nothing until the list is refilled by the button.
    EXPECT_EQ(list().righeelenco(), 6);
    list().bottone[1].click();
    // Records 1, 2 and 5 remain, plus the heading. The credit note stays because its uncovered
    // amount, though negative, is not zero.
    EXPECT_EQ(list().righeelenco(), 4);
    EXPECT_EQ(cell(1, 0), "1");
    EXPECT_EQ(cell(2, 0), "2");
    EXPECT_EQ(cell(3, 0), "5");
}

TEST_F(PaymentsProgram, TheViewChoosesTheFirstRecordRead)
{
    struct Case
    {
        long count;
        int selvis;
        long first;
    };
    // View 1 reads the last 1000 records and view 2 the last 5000, never starting before record 1:
    // 1500 - 1000 + 1 = 501 and 6000 - 5000 + 1 = 1001, while 400 or exactly 1000 records start at
    // 1. View 0 reads them all.
    const Case cases[] = {
        {1500, 1, 501}, {400, 1, 1}, {1000, 1, 1}, {1500, 2, 1}, {6000, 2, 1001}, {1500, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " records, view " + std::to_string(c.selvis));
        putInvoices(Side::Collections, c.count);
        amb::printing::Settings settings(install(), 0);
        settings.caricaconfig();
        // The units digit of the stored value is the `selvis` option; the tens digit, 0 here, is
        // `visua`. It has to be written before the start, which loads the settings.
        settings.generale.vistaricevute = static_cast<int16_t>(c.selvis);
        vb::Err err;
        ASSERT_TRUE(settings.scrivegnr(err));
        startProgram(Side::Collections);
        EXPECT_TRUE(list().selvis[c.selvis].value());
        EXPECT_EQ(cell(1, 0), std::to_string(c.first));
        // The extra 2 is one for the inclusive range and one for the heading row: 1500 - 501 + 2 =
        // 1001.
        EXPECT_EQ(list().righeelenco(), c.count - c.first + 2);
        EXPECT_EQ(cell(list().righeelenco() - 1, 0), std::to_string(c.count));
        // The running program is dropped before the next case rewrites its invoice file and
        // settings.
        program.reset();
    }
}

TEST_F(PaymentsProgram, FromTheLastTheGridScrollsOnlyPastTwentyTwoInvoices)
{
    struct Case
    {
        long count;
        int visua;
        int topRow;
    };
    // For 100 invoices the top row is the 101 used rows less 22, that is 79. Exactly 22 invoices
    // leave the grid at row 1, as does view 0 however long the list is.
    const Case cases[] = {{100, 1, 79}, {22, 1, 1}, {23, 1, 4}, {100, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " invoices, view " + std::to_string(c.visua));
        putInvoices(Side::Payments, c.count);
        amb::printing::Settings settings(install(), 0);
        settings.caricaconfig();
        // Only the tens digit is set, so every record is read and just the scroll position varies.
        settings.generale.vistaricevute = static_cast<int16_t>(10 * c.visua);
        vb::Err err;
        ASSERT_TRUE(settings.scrivegnr(err));
        startProgram(Side::Payments);
        EXPECT_EQ(list().elenco.topRow(), c.topRow);
        program.reset();
    }
}

TEST_F(PaymentsProgram, AViewOptionClickedIsStoredAtOffsetTwoAndRefillsTheList)
{
    putInvoices(Side::Collections, 1200);
    startProgram(Side::Collections);
    ASSERT_EQ(list().righeelenco(), 1201);
    list().selvis[1].click();
    // The click alone refills the list, with no use of the button: 1200 - 1000 + 1 = 201 is the
    // first record, and 1000 invoices plus the heading make 1001.
    EXPECT_EQ(list().righeelenco(), 1001);
    EXPECT_EQ(cell(1, 0), "201");
    list().visua[1].click();
    const std::string gnr = readBytes(companyFile("ambrelo.gnr"));
    ASSERT_GE(gnr.size(), 4u);
    // Both options share one 16-bit value, low byte first: 1 for selvis[1] plus 10 for visua[1]
    // gives 11, and the high byte stays 0.
    EXPECT_EQ(static_cast<unsigned char>(gnr[2]), 11);
    EXPECT_EQ(static_cast<unsigned char>(gnr[3]), 0);
    EXPECT_EQ(list().elenco.topRow(), 1001 - 22);

    // The next start follows the stored view.
    program.reset();
    startProgram(Side::Collections);
    EXPECT_TRUE(list().selvis[1].value());
    EXPECT_TRUE(list().visua[1].value());
    EXPECT_EQ(list().righeelenco(), 1001);
}

TEST_F(PaymentsProgram, AListLongerThanTheGridGrowsItAndLosesNoInvoice)
{
    // The counter is an int16_t, so the count used here has to stay within 32767.
    putInvoices(Side::Collections, 32100);
    startProgram(Side::Collections);
    EXPECT_EQ(list().righeelenco(), 32101);
    EXPECT_EQ(list().elenco.rows(), 32101);
    EXPECT_EQ(cell(32100, 0), "32100");
}

TEST_P(WholeCompanyList, TheOtherCompanysUncoveredInvoicesFollowAndAMissingFolderIsSaid)
{
    const Side s = GetParam();
    putParty(s, 1, "ROSSI SPA");
    putInvoices(s, 1200);
    installation().addCompany(1, "AZIENDA 2023", 2023);
    installation().addCompany(2, "AZIENDA SENZA CARTELLA", 2022);
    // Company 2 stays registered, and so still appears in the combo, while its folder is gone.
    std::filesystem::remove_all(install().companyFolder(2));
    // Party 3 is put in company 1 alone, so its name in the list proves that the other company's
    // own master was read.
    putParty(s, 3, "ROSSI SPA 2023", {}, 1);
    putInvoice(s, 1, invoice(3, "P1", 70), 1);
    putInvoice(s, 2, invoice(3, "P2", 20, 20), 1);
    putInvoice(s, 3, invoice(3, "P3", 5, 1), 1);
    setInvoiceCount(s, 3, 1);
    amb::printing::Settings settings(install(), 0);
    settings.caricaconfig();
    settings.generale.vistaricevute = 1; // the last 1000 of the current set
    settings.generale.aziendaprec = "001";
    vb::Err err;
    ASSERT_TRUE(settings.scrivegnr(err));
    startProgram(s);
    ASSERT_EQ(vb::left(list().Combo1.text(), 3), "001");
    list().prec.click();
    const int p = shift();
    // 1000 invoices of the current company, P1 and P3 of the other, and the heading. P2 is paid in
    // full and left out; P3 shows 5 - 1 = 4,00.
    ASSERT_EQ(list().righeelenco(), 1003);
    EXPECT_EQ(cell(1000, 0), "1200");
    struct Row
    {
        int r;
        const char* number;
        const char* uncovered;
    };
    for (const Row& x : {Row{1001, "P1", "70,00"}, Row{1002, "P3", "4,00"}}) {
        EXPECT_EQ(cell(x.r, 2 + p), x.number);
        EXPECT_EQ(cell(x.r, 4 + p), "ROSSI SPA 2023");
        EXPECT_EQ(cell(x.r, 6 + p), x.uncovered);
        EXPECT_EQ(cell(x.r, 7 + p), "1");
    }

    // A company whose folder is missing lists nothing of its own and says so.
    host.clearMessages();
    // The entry is found by its three-digit company prefix, and selecting it refills the list
    // without a further click.
    for (int i = 0; i < list().Combo1.listCount(); ++i)
        if (vb::left(list().Combo1.list(i), 3) == "002")
            list().Combo1.userSelect(i);
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].text, "La cartella dell'azienda 002 non esiste: le sue fatture "
                                       "non possono essere elencate");
    EXPECT_EQ(list().righeelenco(), 1001);
    // Opening a missing archive creates it, so this checks that listing the company did not bring
    // its folder back.
    EXPECT_FALSE(std::filesystem::exists(install().companyFolder(2)));
}

TEST_F(PaymentsProgram, TheOlderTokenIsRefusedAndTheExitEndsTheProgram)
{
    const amb::launch::Tokens tokens = amb::launch::readTokens(install());
    // The older token is followed by four zeros in place of the arguments that startProgram()
    // builds from the current tokens.
    startProgram(Side::Payments, tokens.older + "0000");
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].text,
              "Questo modulo non è compatibile con la versione di Ambrelo in esecuzione");
    EXPECT_TRUE(program->app().quitting());
    program.reset();
    host.clearMessages();

    startProgram(Side::Payments);
    ASSERT_TRUE(list().visible());
    EXPECT_FALSE(program->app().quitting());
    list().bottone[0].click();
    EXPECT_TRUE(program->app().quitting());
    // Leaving through the list's button must also close the archives, not just set the quitting
    // flag.
    EXPECT_FALSE(program->files().fatture.isOpen());
}

TEST_P(WholeCompanyList, EveryWindowKeepsItsControlsInsideWithoutCoveringEachOther)
{
    const Side s = GetParam();
    putParty(s, 1, "ROSSI SPA");
    putInvoice(s, 1, invoice(1, "1", 100));
    setInvoiceCount(s, 1);
    startProgram(s);
    // ASSERT_TRUE returns from the lambda alone: a window that is not visible fails the test, but
    // the windows after it are still checked.
    auto expectLaidOut = [](const forms::Form& f) {
        SCOPED_TRACE(f.name());
        ASSERT_TRUE(f.visible());
        EXPECT_EQ(ambtest::layoutFaults(f), std::vector<std::string>{});
    };
    expectLaidOut(list());
    list().elenco.userClickCell(1, 0);
    expectLaidOut(collection());
    collection().hide();
    // The entry window is shown directly, with no collection stored first, since only its layout
    // matters here.
    entry().show();
    expectLaidOut(entry());
}

// The other company's counters that cannot be read are said naming their file, and none of its
// invoices is listed from a count taken as 0 in silence; readable again, they follow.
TEST_F(PaymentsProgram, TheOtherCompanysCountersThatCannotBeReadAreSaid)
{
    const Side s = Side::Collections;
    putParty(s, 1, "ROSSI SPA");
    putInvoices(s, 2);
    installation().addCompany(1, "AZIENDA 2023", 2023);
    putParty(s, 3, "ROSSI SPA 2023", {}, 1);
    putInvoice(s, 1, invoice(3, "P1", 70), 1);
    setInvoiceCount(s, 1, 1);
    amb::printing::Settings settings(install(), 0);
    settings.caricaconfig();
    settings.generale.aziendaprec = "001";
    vb::Err err;
    ASSERT_TRUE(settings.scrivegnr(err));
    startProgram(s);
    list().prec.click();
    // Two invoices of the current company, P1 and the heading.
    ASSERT_EQ(list().righeelenco(), 4);

    vb::RandomFile& counters = list().totSec().file();
    ambtest::failReads(counters);
    host.clearMessages();
    list().bottone[1].click();
    EXPECT_TRUE(ambtest::saidOnceNaming(host, counters.path()));
    // Only the other company's row goes; the current company's two invoices stay listed.
    EXPECT_EQ(list().righeelenco(), 3);
    // The error must not linger on the file once it has been said.
    EXPECT_FALSE(counters.err());

    // Opening the same path again ends the forced failure, so the next refill can read the count
    // and list P1 on row 3.
    ASSERT_TRUE(counters.open(counters.path()));
    host.clearMessages();
    list().bottone[1].click();
    EXPECT_TRUE(host.messages().empty());
    ASSERT_EQ(list().righeelenco(), 4);
    EXPECT_EQ(cell(3, 2 + shift()), "P1");
}
