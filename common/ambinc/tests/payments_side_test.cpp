// The three windows on the payments side, hosted the way the supplier program hosts them:
// received invoices, their second records, the supplier archive and counters slot 10.

#include "common/ambinc/ambinc.h"
#include "common/ambinc/ambinca.h"
#include "common/ambinc/ambincc.h"
#include "common/ambinc/host.h"

#include "common/archives/counters_file.h"
#include "common/printing/settings.h"
#include "common/records/account.h"
#include "common/records/invoice.h"
#include "common/records/supplier.h"
#include "platform/forms/application.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using amb::payments::Side;
using amb::records::CounterSlot;
using amb::records::RecConto;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using amb::records::RecFornitore;

// Hosts the windows on the supplier archives, with two suppliers and three received invoices. The
// windows work on the fixture's own archives and variables, so tests set host values before an
// action and read them after it.
class PaymentsSide : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        ambtest::InstallationTest::SetUp();
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
        ASSERT_TRUE(ftr.open(companyFile("ambrelo.ftr")));
        ASSERT_TRUE(f2r.open(companyFile("ambrelo.f2r")));
        ASSERT_TRUE(con.open(companyFile("ambrelo.con")));
        ASSERT_TRUE(forn.open(companyFile("ambrelo.for")));
        supplier(1, "BIANCHI FORNITURE", "40020001");
        supplier(2, "VERDI SRL", "40020002");
        // Two invoices of supplier 1 around one of supplier 2; the second is a credit note.
        invoice(1, 1, "A/15", 120, 0, 0, 7);
        invoice(2, 2, "99", 50, 0, 0, 8);
        invoice(3, 1, "A/20", 30, 10, 1, 9);
        // Putting records does not touch the counters file, so the numbers of invoices and
        // suppliers are set by hand to match the records above.
        setCount(CounterSlot::FattureRicevute, 3);
        setCount(CounterSlot::Fornitori, 2);
        settings.caricaconfig();
        windows = std::make_unique<amb::ambinc::PaymentWindows>(amb::ambinc::PaymentsHost{
            Side::Payments,
            app,
            install(),
            company,
            settings,
            tot,
            ftr,
            f2r,
            con,
            err,
            [this](long n) { return amb::ambinc::partyOf(forn.get(n)); },
            {numscelto, cliscelto, tiposcelto, ricaricalista, loadFlag, generalLedger, cashBook}});
    }
    void TearDown() override
    {
        // The windows hold references to the archives and values of this fixture and are destroyed
        // before the installation is taken down.
        windows.reset();
        ambtest::InstallationTest::TearDown();
    }
    void supplier(long n, const std::string& name, const std::string& account)
    {
        RecFornitore s;
        s.nome = name;
        s.contofornitore = account;
        s.contoiva = "40010001";
        ASSERT_TRUE(forn.put(n, s));
    }
    // Stores an invoice with its whole amount in the first of four instalments. `creditNote` 1
    // marks a credit note, whose amounts are still stored positive, as in 30 due and 10 paid.
    void invoice(long n, int16_t supplierRecord, const std::string& number, double due, double paid,
                 int16_t creditNote, double protocol)
    {
        RecFattura f;
        f.numcli = supplierRecord;
        f.numero = number;
        f.dataemissione = "20240305";
        f.dataregistrazione = "20240310";
        f.rata = {due, 0, 0, 0};
        f.pagato = {paid, 0, 0, 0};
        // Due dates are stored day first (31032024), unlike the issue and registration dates
        // above, which are year first (20240305).
        f.scadenza = {"31032024", "", "", ""};
        f.notacredito = creditNote;
        f.protocollo = protocol;
        ASSERT_TRUE(ftr.put(n, f));
    }
    // Changes the count alone: the slot is read, altered and written back, so its other fields
    // survive. The count is a 16-bit field.
    void setCount(CounterSlot slot, long n)
    {
        auto c = tot.read(slot);
        c.count = static_cast<int16_t>(n);
        ASSERT_TRUE(tot.write(slot, c));
    }
    amb::ambinc::Ambinc& list() { return windows->ambinc(); }
    amb::ambinc::Ambinca& payment() { return windows->ambinca(); }
    // Row 0 of the grid holds the headings, so the first invoice is in row 1.
    std::string cell(int r, int c) { return list().elenco.textMatrix(r, c); }

    ambtest::HeadlessHost host;
    forms::Application app{host};
    int company = 0;
    amb::printing::Settings settings{install(), 0};
    // One error record serves all the archives, so a single check of `err` covers a failure in
    // whichever of them was read.
    vb::Err err;
    amb::archives::CountersFile tot{err};
    vb::Archive<RecFattura> ftr{err};
    vb::Archive<RecFattura2> f2r{err};
    vb::Archive<RecConto> con{err};
    vb::Archive<RecFornitore> forn{err};
    // The host's values, handed to the windows by reference. numscelto starts at 1, so the list
    // shows supplier 1, and tiposcelto 0 means the company's own archives.
    long numscelto = 1, cliscelto = 0;
    int tiposcelto = 0, ricaricalista = 0, loadFlag = 0, generalLedger = 0, cashBook = 0;
    // Declared last, so that it is destroyed before the archives and values it refers to.
    std::unique_ptr<amb::ambinc::PaymentWindows> windows;
};

TEST_F(PaymentsSide, TheListShowsTheSuppliersReceivedInvoicesWithTheirProtocol)
{
    list().show();
    EXPECT_EQ(list().caption(), "Gestione pagamenti fatture ricevute");
    EXPECT_EQ(list().bottone[0].caption(), "Fine lavoro");
    ASSERT_EQ(list().elenco.cols(), 10);
    const std::vector<std::string> headings{"Registr.", "Protocollo", "Data",    "Fattura",
                                            "Data",     "Fornitore",  "Importo", "Scoperto"};
    // Just the first eight of the ten columns have headings to compare; the last two are hidden.
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(cell(0, c), headings[static_cast<size_t>(c)]) << c;
    EXPECT_TRUE(list().elenco.colHidden(8));
    EXPECT_TRUE(list().elenco.colHidden(9));
    EXPECT_EQ(list().elenco.colWidth(5), 6830);
    // Sort buttons under columns 0, 1, 3 and 5.
    ASSERT_EQ(list().srx.count(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(list().srx[i].caption(), (i == 0 || i == 1 || i == 3 || i == 5) ? "Riordina" : "")
            << i;

    // Supplier 2's invoice is not listed; the credit note is negated.
    EXPECT_EQ(list().righeelenco(), 3);
    const std::vector<std::string> first{
        "1",      "7",      "05/03/2024", "A/15", "10/03/2024", "BIANCHI FORNITURE",
        "120,00", "120,00", "0",          "1"};
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(vb::trim(cell(1, c)), first[static_cast<size_t>(c)]) << c;
    EXPECT_EQ(cell(2, 0), "3");
    EXPECT_EQ(cell(2, 1), "9");
    // Record 3 is the credit note of 30 with 10 paid: its total shows as -30 and its open amount
    // as -(30 - 10) = -20.
    EXPECT_EQ(cell(2, 6), "-30,00");
    EXPECT_EQ(cell(2, 7), "-20,00");
    // The hidden column 9 keeps the invoice's record number, here 3 although the invoice stands in
    // row 2, because supplier 2's record 2 was skipped.
    EXPECT_EQ(cell(2, 9), "3");
}

// Instalments 5 and 6 in an invoice's second record count in what is due and paid when the
// record carries the second record's marker; without it they are no instalments.
TEST_F(PaymentsSide, TheSecondRecordsInstalmentsCountWhenItCarriesItsMarker)
{
    // With the marker, invoice 1 is due 120 + 10 + 5 = 135 and, with 5 paid, leaves 130 open. The
    // same amounts then go to record 3 with marker 0, and the credit note keeps its -30 and -20.
    RecFattura2 second;
    second.marcatore = amb::records::marcatoreFattura2;
    second.rata = {10, 5};
    second.pagato = {5, 0};
    ASSERT_TRUE(f2r.put(1, second));
    second.marcatore = 0;
    ASSERT_TRUE(f2r.put(3, second));
    list().show();
    ASSERT_EQ(list().righeelenco(), 3);
    EXPECT_EQ(vb::trim(cell(1, 6)), "135,00");
    EXPECT_EQ(vb::trim(cell(1, 7)), "130,00");
    EXPECT_EQ(vb::trim(cell(2, 6)), "-30,00");
    EXPECT_EQ(vb::trim(cell(2, 7)), "-20,00");
}

// An invoice that cannot be read ends the list and is said, naming the archive: a list of
// what is left to pay that left it out would show less due without a word. So do second
// records that cannot be read: without them instalments 5 and 6 would be left out of what is
// due.
TEST_F(PaymentsSide, AnInvoiceThatCannotBeReadIsSaidAndListsNothingAfterIt)
{
    struct Case
    {
        vb::RandomFile& file;
        const char* name;
    };
    list().show();
    // The two archives fail in turn, each under its own name, since the message must name the one
    // that could not be read.
    for (const Case& c : {Case{ftr.file(), "ambrelo.ftr"}, Case{f2r.file(), "ambrelo.f2r"}}) {
        SCOPED_TRACE(c.name);
        // Opening both again undoes the failure of the case before.
        ASSERT_TRUE(ftr.open(companyFile("ambrelo.ftr")));
        ASSERT_TRUE(f2r.open(companyFile("ambrelo.f2r")));
        list().caricafatturecli();
        // Shows that the list was full just before the failure, so the single row found afterwards
        // is the result of it and not of an empty archive.
        ASSERT_EQ(list().righeelenco(), 3);
        host.clearMessages();
        host.answerNext(forms::MsgResult::Ok);
        ambtest::failReads(c.file);
        list().caricafatturecli();
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_NE(host.lastMessage().text.find(companyFile(c.name)), std::string::npos)
            << host.lastMessage().text;
        // Only the heading row is left of the three, and row 1 is blank: the invoices listed
        // earlier are not kept on show.
        EXPECT_EQ(list().righeelenco(), 1);
        EXPECT_EQ(cell(1, 0), "");
        EXPECT_FALSE(err);
    }
}

TEST_F(PaymentsSide, APaymentIsStoredInTheReceivedInvoices)
{
    list().show();
    // Clicking an invoice row puts its record number into cliscelto and opens the payment form on
    // it.
    list().elenco.userClickCell(1, 0);
    EXPECT_EQ(cliscelto, 1);
    ASSERT_TRUE(payment().visible());
    EXPECT_EQ(payment().caption(), "Pagamento fattura ricevuta");
    EXPECT_EQ(vb::trim(payment().party().name), "BIANCHI FORNITURE");
    EXPECT_EQ(payment().party().account, "40020001");
    payment().dver[0].setText("20/03/2024");
    payment().ver[0].setText("45");
    payment().bottone[1].click();
    EXPECT_EQ(ftr.get(1).pagato[0], 45);
    EXPECT_EQ(ftr.get(1).datapagamento[0], "20032024");
    // The fixture wrote no second record for this invoice. Storing the payment makes one with the
    // marker, although the amount went into instalment 1 of the main record.
    EXPECT_EQ(f2r.get(1).marcatore, amb::records::marcatoreFattura2);
    EXPECT_EQ(ftr.get(2).pagato[0], 0);
    // Nothing was written on the collections side.
    EXPECT_FALSE(std::filesystem::exists(companyFile("ambrelo.fte")));
    EXPECT_TRUE(list().visible());
    // The list shows the invoice's new open amount, 120 - 45 = 75.
    EXPECT_EQ(cell(1, 7), "75,00");
}

TEST_F(PaymentsSide, AfterAPaymentTheListShowsTheNewStateWhateverTheReloadSwitch)
{
    // Two payments on the first invoice of 120, one with each setting of the switch.
    struct Case
    {
        const char* autoliste;
        const char* payment;
        double paid;      // the invoice's paid amount afterwards
        const char* open; // the uncovered amount the list shows
    };
    // The cases build on each other, since both pay into the same stored instalment: 10 leaves 110
    // open, then 25 more makes 35 paid and leaves 85.
    for (const Case& c : {Case{"0", "10", 10, "110,00"}, Case{"1", "25", 35, "85,00"}}) {
        SCOPED_TRACE(c.autoliste);
        settings.generale.autoliste = c.autoliste;
        list().show();
        list().elenco.userClickCell(1, 0);
        ASSERT_TRUE(payment().visible());
        payment().dver[0].setText("20/03/2024");
        payment().ver[0].setText(c.payment);
        payment().bottone[1].click();
        EXPECT_EQ(ftr.get(1).pagato[0], c.paid);
        ASSERT_TRUE(list().visible());
        EXPECT_EQ(cell(1, 7), c.open);
        // No reload is left pending: the switch is back at 0 in both settings, so the second case
        // starts as the first did.
        EXPECT_EQ(ricaricalista, 0);
    }
}

TEST_F(PaymentsSide, TheEntryProposalPostsTheSupplierAccount)
{
    // The variable alone is not enough: the collection window sets it again when it loads, from
    // the installed programs, so "=PIA" must be in the programs file before the form opens.
    generalLedger = 1;
    writeText(programFile("ambrelo.prg"), {"=PIA"});
    list().show();
    list().elenco.userClickCell(1, 0);
    ASSERT_TRUE(payment().visible());
    payment().dver[0].setText("20/03/2024");
    payment().ver[0].setText("45");
    payment().bottone[1].click();
    amb::ambinc::Ambincc& entry = windows->ambincc();
    ASSERT_TRUE(entry.visible());
    std::vector<std::string> accounts;
    // Joins the three code boxes of each row in row order, so that a position in `accounts` is
    // also the row number used for the amounts below.
    for (int r = 0; r < amb::ambinc::Ambincc::rows; ++r)
        accounts.push_back(entry.cn1[r].text() + entry.cn2[r].text() + entry.cn3[r].text());
    // Has to stop the test when the account is missing: the position computed next would otherwise
    // be one past the last row.
    ASSERT_NE(std::find(accounts.begin(), accounts.end(), "40020001"), accounts.end());
    // The supplier's account is debited by a payment.
    const auto at = std::find(accounts.begin(), accounts.end(), "40020001") - accounts.begin();
    EXPECT_EQ(vb::trim(entry.dare[static_cast<int>(at)].text()), "45");
    EXPECT_EQ(vb::trim(entry.avere[static_cast<int>(at)].text()), "");
}

} // namespace
