// The register of collections: which instalments give a row, with which signs and totals, in
// which order, the second company mixed in by date, and the detail by customer with its
// "solo fatture scoperte".

#include "common/archives/code_tables.h"
#include "common/printing/listing_style.h"
#include "common/printing/settings.h"
#include "common/report/print_file.h"
#include "common/report/testing/banded_layout.h"
#include "common/report/testing/print_expectation.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/cent_amounts.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "reports/ambstci/program.h"
#include "reports/ambstfi/program.h"
#include "reports/testing/print_texts.h"
#include "shell/ambdemo/testing/demo_pdf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

using amb::records::RecCliente;
using amb::records::RecFattura;
using amb::records::RecFattura2;
namespace rp = amb::reportprogram;

namespace {

// Invoice 1000 + VAT 220 with instalments 400, 400 and 420, collected on 10/01, 15/02 and
// 20/03/2024.
struct Documento
{
    // f is the main record (ambrelo.fte) with instalments 1 to 4; s is the second record
    // (ambrelo.f2e), stored under the same number, with the instalments from the fifth on and
    // further VAT lines.
    RecFattura f;
    RecFattura2 s;
};

// Registration and issue dates are stored year first, the collection dates day first: 20240105 but
// 10012024. The instalments add up to the 1220 of the invoice and are collected in full, so a test
// that needs an open invoice lowers pagato. The second record is left by azzeraest in the layout
// whose instalments count once they are filled in.
Documento fattura(long cliente = 1, const char* numero = "1")
{
    Documento d;
    // The record holds the customer code in 16 bits, so cliente must not exceed 32767.
    d.f.numcli = static_cast<int16_t>(cliente);
    d.f.numero = numero;
    d.f.dataregistrazione = "20240105";
    d.f.dataemissione = "20240105";
    d.f.imponibile[0] = 1000;
    d.f.imposta[0] = 220;
    d.f.rata = {400, 400, 420, 0};
    d.f.pagato = {400, 400, 420, 0};
    d.f.datapagamento = {"10012024", "15022024", "20032024", ""};
    d.f.pagamento = "1";
    amb::records::azzeraest(d.s);
    return d;
}

// The amounts of a credit note are stored positive; notacredito = 1 alone makes the register count
// them as -122.
Documento nota()
{
    Documento d = fattura(1, "NC1");
    d.f.notacredito = 1;
    d.f.imponibile[0] = 100;
    d.f.imposta[0] = 22;
    d.f.rata = {122, 0, 0, 0};
    d.f.pagato = {122, 0, 0, 0};
    d.f.datapagamento = {"05022024", "", "", ""};
    return d;
}

} // namespace

// Each case changes one thing in the standard invoice and asks for the collections from 01/01 to
// 29/02/2024. Unchanged, it gives the 400 of 10/01 and the 400 of 15/02, while the 420 of 20/03
// falls outside; both rows carry the invoice's whole total of 1220.
TEST(RegisterRows, EachInstalmentCollectedInThePeriodGivesARow)
{
    struct Case
    {
        const char* what;
        std::function<void(Documento&)> change;
        std::vector<double> incassati;
        // Compared on the rows that come out, so it has no effect in the case that expects none.
        double totale;
    };
    // The sign follows notacredito = 1 alone: 7 still counts as positive. A collected amount of 0
    // drops the row but -10 keeps it, so the test is for zero and not for a positive amount. In
    // the last case 1000 + 220 + 5 makes 1225.
    const std::vector<Case> cases{
        {"two of three instalments in the period", {}, {400, 400}, 1220},
        {"a credit note counts negative", [](Documento& d) { d = nota(); }, {-122}, -122},
        {"kind 7 is an invoice", [](Documento& d) { d.f.notacredito = 7; }, {400, 400}, 1220},
        {"a deleted invoice gives no row", [](Documento& d) { d.f.eliminata = 1; }, {}, 0},
        {"instalment 5 collected in the period",
         [](Documento& d) {
             // Index 0 of the second record is instalment 5.
             d.s.datapagamento[0] = "15022024";
             d.s.pagato[0] = 50;
         },
         {400, 400, 50},
         1220},
        {"collected 0 gives no row", [](Documento& d) { d.f.pagato[1] = 0; }, {400}, 1220},
        {"collected -10 gives a row", [](Documento& d) { d.f.pagato[1] = -10; }, {400, -10}, 1220},
        {"the last day of the period is in it",
         [](Documento& d) { d.f.datapagamento[2] = "29022024"; },
         {400, 400, 420},
         1220},
        {"VAT lines 9 to 12 count in the total",
         [](Documento& d) { d.s.esente[3] = 5; },
         {400, 400},
         1225},
    };
    for (const Case& k : cases) {
        Documento d = fattura();
        // A case without a change has an empty function, and calling that would throw.
        if (k.change)
            k.change(d);
        // The 9 is the record number of the invoice, which has to come back in each row.
        const auto rows = rp::incassi(d.f, d.s, "20240101", "20240229", 9);
        // Amounts are compared as whole cents, so that binary fractions cannot make equal sums
        // differ.
        std::vector<long long> got, expected;
        for (double v : k.incassati)
            expected.push_back(ambtest::inCents(v));
        for (const rp::Incasso& i : rows) {
            got.push_back(ambtest::inCents(i.incassato));
            EXPECT_EQ(ambtest::inCents(i.totale), ambtest::inCents(k.totale)) << k.what;
            EXPECT_EQ(i.record, 9) << k.what;
        }
        EXPECT_EQ(got, expected) << k.what;
    }
    // The key of a stored collection date: short texts padded with blanks, long ones cut at
    // the eighth character.
    const std::pair<const char*, const char*> keys[] = {
        {"15022024", "20240215"},         {"", "        "},
        {"150224", "24  0215"},           {"1502202499", "20240215"},
        {"15\u00e92024", "2024\u00e915"},
    };
    // The key takes places 5 to 8, then 3 and 4, then 1 and 2, so that text order is date order:
    // 150224 is padded to eight places and gives "24  0215". Places are bytes: the accented letter
    // takes two in UTF-8 and fills the month. An empty date gives eight blanks, which as text come
    // before any digit.
    for (const auto& [stored, key] : keys)
        EXPECT_EQ(rp::chiaveData(stored), key) << stored;
}

TEST(RegisterRows, TheDetailWithOnlyOpenInvoicesKeepsThoseNotCollectedInFull)
{
    // The folder need not exist: the settings are used as constructed, without caricaconfig.
    const vb::Installation install{"/nonexistent"};
    const amb::printing::Settings euro(install, 0);
    Documento d = fattura();
    // 800 collected out of 1220 leaves 420 open, so the invoice is kept.
    d.f.pagato = {400, 400, 0, 0};
    auto x = rp::importiDettaglio(euro, d.f, d.s, true);
    ASSERT_TRUE(x);
    EXPECT_EQ(ambtest::inCents(x->importo), 122000);
    EXPECT_EQ(ambtest::inCents(x->pagato), 80000);
    // With the last 420 collected nothing is open: the invoice is dropped when only open ones are
    // asked for, and kept otherwise.
    d.f.pagato = {400, 400, 420, 0};
    EXPECT_FALSE(rp::importiDettaglio(euro, d.f, d.s, true));
    EXPECT_TRUE(rp::importiDettaglio(euro, d.f, d.s, false));
    // Instalments with cents collected whole in one sum: nothing uncovered at the cent (the
    // instalments add up a little above what was collected as binary numbers).
    d.f.rata = {1.10, 2.20, 0, 0};
    d.f.pagato = {3.30, 0, 0, 0};
    // Guards the premise: as binary numbers 1.10 + 2.20 comes out a little above 3.30. If the two
    // were equal, the next check would pass even with a plain comparison that ignores cents.
    ASSERT_GT(d.f.rata[0] + d.f.rata[1], d.f.pagato[0]);
    EXPECT_FALSE(rp::importiDettaglio(euro, d.f, d.s, true));
    // Instalments 5 and 6 count, of a second record in its layout only.
    d.s.rata = {50, 0};
    x = rp::importiDettaglio(euro, d.f, d.s, true);
    ASSERT_TRUE(x);
    // 1.10 + 2.20 + 50 = 53.30: the detail's amount is the sum of the instalments, not the 1220 of
    // taxable amount and VAT that the register's rows show.
    EXPECT_EQ(ambtest::inCents(x->importo), 5330);
    // With the marker at 0 the 50 is ignored, and the remaining 3.30 is again collected in full.
    d.s.marcatore = 0;
    EXPECT_FALSE(rp::importiDettaglio(euro, d.f, d.s, true));
    // A deleted invoice gives nothing even when open and collected ones are both wanted.
    d.f.eliminata = 1;
    EXPECT_FALSE(rp::importiDettaglio(euro, d.f, d.s, false));
    Documento n = nota();
    // 100 collected out of 122 leaves the credit note open. Both figures come out negative, and
    // -122 is less than -100, so comparing the signed amounts as for an invoice would wrongly take
    // it as settled.
    n.f.pagato = {100, 0, 0, 0};
    x = rp::importiDettaglio(euro, n.f, n.s, true);
    ASSERT_TRUE(x);
    EXPECT_EQ(ambtest::inCents(x->importo), -12200);
    EXPECT_EQ(ambtest::inCents(x->pagato), -10000);
}

// A test stores its archives first and then starts the program, which presets some of its boxes
// from them; invoices stored later are picked up at the next fill.
class RegisterTest : public ambtest::ArchivesTest
{
protected:
    void startProgram() { ambtest::startModule(program, host, install()); }
    rp::RegisterWindow& window() { return program->ambstci(); }
    std::string cell(int r, int c) { return vb::trim(window().elenco.textMatrix(r, c)); }
    // Writes both records under the number n and then sets the company's counter to n. Invoices
    // therefore have to be put in rising order: putting 1 after 3 would leave the count at 1. The
    // counter is 16 bits wide, so n must stay within 32767.
    void putInvoice(long n, const Documento& d, int company = 0)
    {
        vb::Err err;
        vb::Archive<RecFattura> f(err);
        vb::Archive<RecFattura2> s(err);
        ASSERT_TRUE(f.open(install().companyFile(company, "ambrelo.fte")));
        ASSERT_TRUE(s.open(install().companyFile(company, "ambrelo.f2e")));
        ASSERT_TRUE(f.put(n, d.f));
        ASSERT_TRUE(s.put(n, d.s));
        amb::records::RecContatore c;
        c.count = static_cast<int16_t>(n);
        vb::Archive<amb::records::RecContatore> tot(err);
        ASSERT_TRUE(tot.open(install().companyFile(company, "ambrelo.tot")));
        ASSERT_TRUE(tot.put(static_cast<long>(amb::records::CounterSlot::FattureEmesse), c));
    }
    // Sets both dates and fills the grid at once.
    void period(const char* from, const char* to)
    {
        window().text1[0].setText(from);
        window().text1[1].setText(to);
        window().bottone[4].click();
    }

    // Declared before the program, so that it is destroyed after it: the program keeps using the
    // host until its own end.
    ambtest::HeadlessHost host;
    std::unique_ptr<ambstci::Program> program;
};

TEST_F(RegisterTest, TheQuarterListsItsCollectionsByDateWithTheirTotal)
{
    vb::Err err;
    // The print file compared below carries a date, so the working date is fixed before the
    // program starts.
    ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(5, 3, 2024)));
    putCustomer(1, "ROSSI");
    putInvoice(1, fattura());
    Documento cancellata = fattura(1, "9");
    cancellata.f.eliminata = 1;
    // Inside the period, so the deleted invoice would show up as a row if it were not left out for
    // being deleted.
    cancellata.f.datapagamento[0] = "01022024";
    putInvoice(2, cancellata);
    startProgram();
    EXPECT_EQ(window().caption(), "Registro incassi fatture emesse");
    // The invoice alone: its two instalments of the period, the deleted one left out.
    period("01/01/2024", "29/02/2024");
    // The heading, the collections of 10/01 and 15/02, and the total.
    ASSERT_EQ(window().righe(), 4);
    for (int r : {1, 2}) {
        EXPECT_EQ(cell(r, 3), "1.220,00") << r;
        EXPECT_EQ(cell(r, 5), "400,00") << r;
    }
    EXPECT_EQ(cell(3, 0), "Totale");
    EXPECT_EQ(cell(3, 5), "800,00");

    // With the credit note collected on 05/02, stored while the window is open.
    putInvoice(3, nota());
    period("01/01/2024", "29/02/2024");
    ASSERT_EQ(window().righe(), 5);
    // 10/01 the invoice, 05/02 the credit note, 15/02 the invoice; then the total.
    EXPECT_EQ(cell(1, 0), "10/01/2024");
    EXPECT_EQ(cell(1, 1), "1");
    EXPECT_EQ(cell(1, 2), "05/01/2024");
    EXPECT_EQ(cell(1, 3), "1.220,00");
    EXPECT_EQ(cell(1, 4), "ROSSI");
    EXPECT_EQ(cell(1, 5), "400,00");
    // Column 7 holds the collection date year first, the key that puts the rows in date order.
    EXPECT_EQ(cell(1, 7), "20240110");
    EXPECT_EQ(cell(2, 0), "05/02/2024");
    EXPECT_EQ(cell(2, 3), "-122,00");
    EXPECT_EQ(cell(2, 5), "-122,00");
    EXPECT_EQ(cell(3, 0), "15/02/2024");
    EXPECT_EQ(cell(4, 0), "Totale");
    // The invoice's 1.220,00 stands on both of its rows, so a sum of this column would count it
    // twice; the cell stays empty.
    EXPECT_EQ(cell(4, 3), "");
    // 400 - 122 + 400 = 678.
    EXPECT_EQ(cell(4, 5), "678,00");
    // rows() also counts the blank rows that fill up the grid, righe() the five in use.
    EXPECT_EQ(window().elenco.rows(), 28);

    // The printout: its seven columns, "Data" over the invoice date, the rows and the total.
    const auto started = reportstest::makePdf(*program, host, window().bottone[1]);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("registroincassi.pdf"), std::string::npos);
    const auto t = reportstest::printedTexts(
        installation().readText(amb::report::printFilePath(install())));
    const auto has = [&](const char* s) { return std::find(t.begin(), t.end(), s) != t.end(); };
    for (const char* s : {"Registro incassi fatture emesse", "Incasso", "Fattura", "Data",
                          "Importo", "Cliente", "Incassato", "Modalità di incasso", "10/01/2024",
                          "-122,00", "Totale", "678,00"})
        EXPECT_TRUE(has(s)) << s;
    // Whole texts are compared, so this looks for a heading "Data fattura" and is not upset by the
    // plain "Data".
    EXPECT_FALSE(has("Data fattura"));
    EXPECT_FALSE(has("20240110")); // the sort key is not printed
    // The whole print file, byte for byte, against the records written by hand.
    EXPECT_EQ(readBytes(amb::report::printFilePath(install())),
              ambtest::expectedFile(AMBSTCI_TEST_DATA, "register_print.txt"));

    // A period without collections leaves the heading and the total row, with an empty cell
    // instead of 0,00.
    period("01/06/2024", "30/06/2024");
    EXPECT_EQ(window().righe(), 2);
    EXPECT_EQ(cell(1, 0), "Totale");
    EXPECT_EQ(cell(1, 5), "");
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
}

TEST_F(RegisterTest, AFullGridSaysSoAndItsTotalCountsOnlyTheListedRows)
{
    putCustomer(1, "ROSSI");
    // More collections of 1,00 in the period than the grid holds.
    const long invoices = 32100;
    {
        // The two archives are opened once for the whole loop and the counter is set once after
        // it; putInvoice would open three archives for each of the 32100 invoices.
        vb::Err err;
        vb::Archive<RecFattura> f(err);
        vb::Archive<RecFattura2> s(err);
        ASSERT_TRUE(f.open(install().companyFile(0, "ambrelo.fte")));
        ASSERT_TRUE(s.open(install().companyFile(0, "ambrelo.f2e")));
        Documento d = fattura();
        d.f.rata = {1, 0, 0, 0};
        d.f.pagato = {1, 0, 0, 0};
        d.f.datapagamento = {"10012024", "", "", ""};
        for (long n = 1; n <= invoices; ++n) {
            ASSERT_TRUE(f.put(n, d.f));
            ASSERT_TRUE(s.put(n, d.s));
        }
    }
    setCount(amb::records::CounterSlot::FattureEmesse, invoices);
    startProgram();
    // The limit is told in a message box during the fill, so the acknowledgement is arranged
    // beforehand; clearing the messages leaves that box as the only one to count.
    host.setAutoAcknowledge(true);
    host.clearMessages();
    period("01/01/2024", "31/01/2024");
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].text, "Il prospetto ha raggiunto il limite di 32000 righe: le "
                                       "righe successive non sono state elencate.");
    const int total = window().righe() - 1;
    const int listed = total - 1;
    // Fewer rows than invoices shows that the grid was cut; the lower bound shows that it was
    // nearly full before that happened.
    EXPECT_LT(listed, invoices);
    EXPECT_GT(listed, 31000);
    EXPECT_EQ(cell(listed, 5), "1,00");
    EXPECT_EQ(cell(total, 0), "Totale");
    // One euro a listed row, thousands after a dot.
    const std::string thousands = std::to_string(listed % 1000);
    EXPECT_EQ(cell(total, 5), std::to_string(listed / 1000) + "." +
                                  std::string(3 - thousands.size(), '0') + thousands + ",00");
}

// The payment texts are whole lines of the code tables: a comma in one shifts no other.
TEST_F(RegisterTest, APaymentTextWithACommaKeepsItsLineAndShiftsNoOther)
{
    // The code tables are saved before the program starts; the invoices refer to their lines by
    // number in pagamento, "1" and "2".
    amb::archives::CodeTables tables;
    tables.setPaymentTerm(1, {"RIMESSA DIRETTA, 30 GG", "001000000000000000N0000"});
    tables.setPaymentTerm(2, {"BONIFICO", "001000000000000000N0000"});
    vb::Err err;
    ASSERT_TRUE(tables.scrivitabelle(companyFile("ambrelo.tab"), err));
    putCustomer(1, "ROSSI");
    putInvoice(1, fattura());
    Documento bonifico = fattura(1, "2");
    bonifico.f.pagamento = "2";
    // One date is left, so the other instalments give no row although pagato still holds their
    // amounts. The list is the 10/01 of invoice 1 and the 12/01 of invoice 2.
    bonifico.f.datapagamento = {"12012024", "", "", ""};
    putInvoice(2, bonifico);
    startProgram();
    period("01/01/2024", "31/01/2024");
    ASSERT_EQ(window().righe(), 4);
    EXPECT_EQ(cell(1, 1), "1");
    EXPECT_EQ(cell(1, 6), "RIMESSA DIRETTA, 30 GG");
    EXPECT_EQ(cell(2, 1), "2");
    EXPECT_EQ(cell(2, 6), "BONIFICO");
}

TEST_F(RegisterTest, TheSecondCompanyIsPresetFromTheGeneralRecordAndMixedInByDate)
{
    putCustomer(1, "ROSSI");
    putInvoice(1, fattura());
    installation().addCompany(1, "AZIENDA 2023", 2023);
    {
        vb::Err err;
        vb::Archive<RecCliente> cli(err);
        ASSERT_TRUE(cli.open(install().companyFile(1, "ambrelo.cli")));
        // Customer 1 exists in both companies under different names, so a name looked up in the
        // wrong company would show ROSSI on the older invoice's row.
        RecCliente c;
        c.ragsoc1 = "BIANCHI 2023";
        ASSERT_TRUE(cli.put(1, c));
    }
    Documento vecchia = fattura(1, "2023/8");
    vecchia.f.datapagamento = {"01022024", "", "", ""};
    vecchia.f.pagato = {100, 0, 0, 0};
    putInvoice(1, vecchia, 1);
    amb::printing::Settings settings(install(), 0);
    // The settings are loaded before one field is changed, since scrivegnr writes the general
    // record as a whole.
    settings.caricaconfig();
    settings.generale.aziendaprec = "001";
    vb::Err err;
    ASSERT_TRUE(settings.scrivegnr(err));
    startProgram();
    // The entries of the list begin with the company's three-digit number.
    ASSERT_EQ(vb::left(window().Combo1.text(), 3), "001");
    window().text1[0].setText("01/01/2024");
    window().text1[1].setText("29/02/2024");
    // The click ticks the box and also fills the grid; no other button is pressed after the dates
    // are set.
    window().prec.click();
    ASSERT_EQ(window().seconda(), 1);
    ASSERT_EQ(window().righe(), 5);
    EXPECT_EQ(cell(1, 0), "10/01/2024");
    EXPECT_EQ(cell(2, 0), "01/02/2024");
    EXPECT_EQ(cell(2, 4), "BIANCHI 2023");
    EXPECT_EQ(cell(3, 0), "15/02/2024");
    // 400 + 100 + 400: the total takes in both companies, and the second company's row stands
    // between the two of the first because of its date.
    EXPECT_EQ(cell(4, 5), "900,00");

    // The detail covers the working company only, and says so while the box is ticked.
    host.setAutoAcknowledge(true);
    host.clearMessages();
    window().dettaglio.click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.messages()[0].text.find("sole fatture dell'azienda di lavoro"),
              std::string::npos);
    // The same window that the click on dettaglio has just opened, not a second one.
    rp::RegisterDetailWindow& d = program->ambstcii();
    ASSERT_TRUE(d.visible());
    d.text1[0].setText("01/01/2024");
    d.text1[1].setText("31/12/2024");
    d.bottone[4].click();
    EXPECT_EQ(vb::trim(d.elenco.textMatrix(1, 0)), "ROSSI");
    EXPECT_EQ(vb::trim(d.elenco.textMatrix(2, 1)), "Totale");
    EXPECT_EQ(vb::trim(d.elenco.textMatrix(4, 0)), "Totale complessivo");
    // The 100 of the second company is left out here, although the box is still ticked.
    EXPECT_EQ(vb::trim(d.elenco.textMatrix(4, 4)), "1.220,00");

    // Unticked, the next fill lists the working company alone.
    window().prec.click();
    // The box is off now, so this fill brings back the heading, two collections and the total.
    window().bottone[4].click();
    EXPECT_EQ(window().righe(), 4);
}

TEST_F(RegisterTest, ACompaniesListThatCannotBeReadIsToldAndOffersNoCompany)
{
    putCustomer(1, "ROSSI");
    putInvoice(1, fattura());
    // A folder where the list of companies should be: there, but not readable as a file.
    const std::string list = install().programFile("ambrelo.azi");
    std::filesystem::remove(list);
    std::filesystem::create_directories(list);
    // The message comes up during the start itself, so the boxes are acknowledged from the
    // beginning.
    ambtest::startModule(program, host, install(), {}, ambtest::Messages::Acknowledged);
    bool told = false;
    for (const auto& m : host.messages())
        told = told || m.text.find("ambrelo.azi") != std::string::npos;
    EXPECT_TRUE(told);
    EXPECT_TRUE(window().visible());
    // No second company can be chosen, but the working company's register still fills: 400 + 400
    // below.
    EXPECT_EQ(window().Combo1.listCount(), 0);
    period("01/01/2024", "29/02/2024");
    EXPECT_EQ(cell(window().righe() - 1, 5), "800,00");
}

TEST_F(RegisterTest, TheDetailBlocksShowNameAddressAndCityAndOnlyOpenInvoicesOnRequest)
{
    vb::Err err;
    ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(5, 3, 2024)));
    putCustomer(1, "ROSSI", [](RecCliente& c) {
        c.indirizzo = "VIA ROMA 1";
        c.cap = "20100";
        c.citta = "MILANO";
    });
    putCustomer(2, "VERDI");
    // Four invoices of 1220 make 4880; the second is short of 420, so 4460 is collected.
    for (long n = 1; n <= 4; ++n) {
        Documento d = fattura(1, std::to_string(n).c_str());
        if (n == 2)
            d.f.pagato = {400, 400, 0, 0}; // 1220 paid 800
        putInvoice(n, d);
    }
    // VERDI has this one invoice, and it is deleted, so the customer gets no block at all.
    Documento verdi = fattura(2, "5");
    verdi.f.eliminata = 1;
    putInvoice(5, verdi);
    startProgram();
    host.setAutoAcknowledge(true);
    window().dettaglio.click();
    rp::RegisterDetailWindow& d = program->ambstcii();
    d.text1[0].setText("01/01/2024");
    d.text1[1].setText("31/12/2024");
    d.bottone[4].click();
    // Reads the grid when called, so it serves the second fill as well.
    auto c = [&](int r, int col) { return vb::trim(d.elenco.textMatrix(r, col)); };
    EXPECT_EQ(c(1, 0), "ROSSI");
    // The payment code as stored in the invoice; this test saves no code table with a text for it.
    EXPECT_EQ(c(1, 6), "1");
    // The address runs down column 0 beside the invoices: four invoice rows carry the name, the
    // street and the city, and the fourth is blank.
    EXPECT_EQ(c(2, 0), "VIA ROMA 1");
    EXPECT_EQ(c(3, 0), "20100 MILANO");
    EXPECT_EQ(c(4, 0), "");
    EXPECT_EQ(c(5, 1), "Totale");
    EXPECT_EQ(c(5, 4), "4.880,00");
    EXPECT_EQ(c(5, 5), "4.460,00");
    EXPECT_EQ(c(6, 1), "");
    EXPECT_EQ(c(7, 0), "Totale complessivo"); // the deleted invoice of VERDI is left out
    // The heading, four invoices, their total, a blank row and the grand total.
    EXPECT_EQ(d.righe(), 8);
    // The whole print file of the block, byte for byte, against the records written by hand.
    ASSERT_EQ(reportstest::makePdf(*program, host, d.bottone[1]).size(), 1u);
    EXPECT_EQ(readBytes(amb::report::printFilePath(install())),
              ambtest::expectedFile(AMBSTCI_TEST_DATA, "register_detail_print.txt"));

    // Ticking the box is followed by a new fill, which keeps invoice 2 alone: 1220 with 800
    // collected.
    d.vis.setValue(1);
    d.bottone[4].click();
    EXPECT_EQ(c(1, 1), "2");
    EXPECT_EQ(c(1, 4), "1.220,00");
    EXPECT_EQ(c(1, 5), "800,00");
    EXPECT_EQ(c(2, 1), "Totale");
    EXPECT_EQ(c(4, 0), "Totale complessivo");

    const auto started = reportstest::makePdf(*program, host, d.bottone[1]);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("prospetto.pdf"), std::string::npos);
    const auto t = reportstest::printedTexts(
        installation().readText(amb::report::printFilePath(install())));
    const auto has = [&](const char* x) { return std::find(t.begin(), t.end(), x) != t.end(); };
    for (const char* x : {"Registro incassi - dettaglio clienti", "Cliente", "Fattura", "Data",
                          "Modalità di incasso", "Importo", "Incassato", "ROSSI", "1.220,00",
                          "800,00", "Totale", "Totale complessivo"})
        EXPECT_TRUE(has(x)) << x;
    EXPECT_EQ(ambtest::layoutFaults(d), std::vector<std::string>{});
    // Closing the detail hides that window and leaves the register open.
    d.bottone[0].click();
    EXPECT_FALSE(d.visible());
    EXPECT_TRUE(window().visible());
}

// The same windows serve the received invoices, with the supplier's side giving the captions, the
// headings, the file name and the archives read.
TEST_F(RegisterTest, ThePaymentsRegisterListsTheReceivedInvoicesWithTheirSuppliers)
{
    putSupplier(1, "FORNITORE UNO");
    Documento d = fattura(1, "R1");
    // Written straight to the received archives, as putInvoice stores issued invoices. The code 1
    // in numcli is looked up among the suppliers here.
    writeRecord("ambrelo.ftr", 1, d.f);
    writeRecord("ambrelo.f2r", 1, d.s);
    setCount(amb::records::CounterSlot::FattureRicevute, 1);
    putInvoice(1, fattura()); // an issued invoice the payments register never reads
    std::unique_ptr<ambstfi::Program> payments;
    ambtest::startModule(payments, host, install());
    rp::RegisterWindow& w = payments->ambstfi();
    EXPECT_EQ(w.caption(), "Registro pagamenti fatture ricevute");
    EXPECT_EQ(ambtest::layoutFaults(w), std::vector<std::string>{});
    EXPECT_EQ(w.elenco.textMatrix(0, 0), "Pagamento");
    EXPECT_EQ(w.elenco.textMatrix(0, 4), "Fornitore");
    EXPECT_EQ(w.Label2.caption(), "Dalla data di pagamento");
    w.text1[0].setText("01/01/2024");
    w.text1[1].setText("31/01/2024");
    w.bottone[4].click();
    // January takes in the collection of 10/01 alone: the heading, one row and the total.
    ASSERT_EQ(w.righe(), 3);
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(1, 1)), "R1");
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(1, 4)), "FORNITORE UNO");
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(2, 5)), "400,00");
    const auto started = reportstest::makePdf(*payments, host, w.bottone[1]);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("registropagamenti.pdf"), std::string::npos);
    w.dettaglio.click();
    rp::RegisterDetailWindow& detail = payments->ambstcii();
    EXPECT_EQ(detail.caption(), "Registro pagamenti fatture ricevute - dettaglio fornitori");
    EXPECT_EQ(detail.elenco.textMatrix(0, 0), "Fornitore");
    EXPECT_EQ(detail.elenco.textMatrix(0, 5), "Pagato");
    EXPECT_EQ(ambtest::layoutFaults(detail), std::vector<std::string>{});
}

TEST_F(RegisterTest, AnOutsideReaderOfTheInvoicesFindsTheRowsTheTotalAndTheDetailsTotals)
{
    AMB_NEED_TOOLS("python3");
    putCustomer(1, "ROSSI");
    putInvoice(1, fattura());
    putInvoice(2, nota());
    Documento quinta = fattura(1, "5");
    quinta.s.datapagamento[0] = "15022024";
    quinta.s.pagato[0] = 50.5;
    // The first instalment at 0 gives no row, the second gives -10 on 15/02, and the fifth adds
    // 50,50 on the same day.
    quinta.f.pagato = {0, -10, 0, 0};
    putInvoice(3, quinta);
    Documento cancellata = fattura(1, "9");
    cancellata.f.eliminata = 1;
    putInvoice(4, cancellata);
    startProgram();
    period("01/01/2024", "29/02/2024");
    const ambtest::CommandOutput out =
        ambtest::runCommand("python3 '" AMB_COLLECTIONS_TOTAL "' '" + companyFile("ambrelo.fte") +
                            "' '" + companyFile("ambrelo.f2e") + "' 20240101 20240229");
    ASSERT_EQ(out.status, 0);
    // The rows are 400, 400, -122, -10 and 50,50, which add up to 718,50.
    ASSERT_EQ(window().righe(), 7); // five instalments, the total, the heading
    // The reader prints the number of rows and their total, joined by a bar.
    EXPECT_EQ(out.lines, (std::vector<std::string>{"5|" + cell(6, 5)}));
    EXPECT_EQ(cell(window().righe() - 1, 0), "Totale");
    EXPECT_EQ(cell(window().righe() - 1, 5), "718,50");

    // The detail of the year, then only the invoices not collected in full: the reader's
    // count of invoices and its grand totals against the detail's lines and
    // "Totale complessivo".
    window().dettaglio.click();
    rp::RegisterDetailWindow& d = program->ambstcii();
    ASSERT_TRUE(d.visible());
    d.text1[0].setText("01/01/2024");
    d.text1[1].setText("31/12/2024");
    // Puts the detail in the reader's form, invoices|amount|collected. Column 1 holds the invoice
    // number on an invoice's row and "Totale" on a customer's total, so the other texts in it are
    // the invoices to count. It reads the grid at each call and so follows the last fill.
    const auto shown = [&] {
        int invoices = 0;
        std::string total;
        for (int r = 1; r < d.righe(); ++r) {
            const std::string n = vb::trim(d.elenco.textMatrix(r, 1));
            if (!n.empty() && n != "Totale")
                ++invoices;
            if (vb::trim(d.elenco.textMatrix(r, 0)) == "Totale complessivo")
                total = vb::trim(d.elenco.textMatrix(r, 4)) + "|" +
                        vb::trim(d.elenco.textMatrix(r, 5));
        }
        return std::to_string(invoices) + "|" + total;
    };
    // The option is joined directly to the quoted path, so a non-empty one has to end with a
    // blank.
    const auto reader = [&](const char* open) {
        return ambtest::runCommand("python3 '" AMB_COLLECTIONS_TOTAL "' --detail " +
                                   std::string(open) + "'" + companyFile("ambrelo.fte") +
                                   "' '" + companyFile("ambrelo.f2e") + "' 20240101 20241231");
    };
    d.bottone[4].click();
    const ambtest::CommandOutput all = reader("");
    ASSERT_EQ(all.status, 0);
    EXPECT_EQ(all.lines, std::vector<std::string>{shown()});
    // 1220 - 122 + 1220 = 2318, and 1220 - 122 + 40,50 = 1138,50, where 40,50 is -10 + 50,50. The
    // deleted invoice is not counted.
    EXPECT_EQ(shown(), "3|2.318,00|1.138,50");
    d.vis.setValue(1);
    d.bottone[4].click();
    const ambtest::CommandOutput open = reader("--open ");
    ASSERT_EQ(open.status, 0);
    EXPECT_EQ(open.lines, std::vector<std::string>{shown()});
    // The first invoice and the credit note are collected in full, so the third alone is left.
    EXPECT_EQ(shown(), "1|1.220,00|40,50");
}

TEST_F(RegisterTest, WithTheBandedLayoutChosenEveryAmountEndsAtItsColumnsRightEnd)
{
    AMB_NEED_TOOLS("pdftotext");
    // Written before the start, when the program takes the style into its settings; modo is
    // checked below.
    writeText(programFile(amb::printing::listingStyleFile),
              ambtest::bandedListingStyle("Courier New"));
    putCustomer(1, "ROSSI");
    putInvoice(1, fattura());
    // Invoice `numero` of `imponibile` + `imposta`, its first instalment `incassato` collected on
    // `data`, the rest open.
    auto incassata = [](const char* numero, double imponibile, double imposta, double incassato,
                        const char* data) {
        // The second instalment is what the first leaves over, so the two add up to the invoice:
        // for invoice 4, 1220 and 4880 make 6100. It has no date and nothing collected, so it
        // gives no row.
        Documento d = fattura(1, numero);
        d.f.imponibile[0] = imponibile;
        d.f.imposta[0] = imposta;
        d.f.rata = {incassato, imponibile + imposta - incassato, 0, 0};
        d.f.pagato = {incassato, 0, 0, 0};
        d.f.datapagamento = {data, "", "", ""};
        return d;
    };
    putInvoice(2, incassata("2", 10119408.93, 2226269.97, 12345678.90, "20012024"));
    putInvoice(3, nota());
    putInvoice(4, incassata("4", 5000, 1100, 1220, "25022024"));
    startProgram();
    ASSERT_EQ(program->settings().tabstampa[1].modo, 1);
    program->app().printer().setOrientation(forms::Orientation::Landscape);
    period("01/01/2024", "29/02/2024");
    // 400 + 400 + 12345678,90 - 122 + 1220. This total appears in the collected column and not in
    // the amount column, so the lists compared below have six and five entries.
    ASSERT_EQ(cell(window().righe() - 1, 5), "12.347.576,90");
    std::vector<std::string> pdfs;
    // Set before the click, so that the PDF is converted within the test and its path lands in
    // pdfs.
    program->runProgram = ambdemo::testing::pdfConverter(host, install(), pdfs);
    host.setAutoAcknowledge(true);
    window().bottone[1].click();
    ASSERT_EQ(pdfs.size(), 1u);
    // With -bbox the tool gives each word with the corners of its box, from which the right ends
    // of the amounts are taken.
    const pdftest::ToolResult box =
        pdftest::run("pdftotext -bbox " + pdftest::quote(pdfs[0]) + " -");
    ASSERT_EQ(box.exitCode, 0) << box.output;
    // Collection, invoice, date, amount, customer, collected, collection mode.
    const std::vector<double> r = ambtest::bandedColumnEnds({10, 11, 10, 11, 25, 11, 25}, 0);
    // Invoice 1 twice, the large one, the credit note, the one collected in part; the total.
    ambtest::expectColumnEnds(
        box.output,
        {{r[3], {"1.220,00", "1.220,00", "12.345.678,90", "-122,00", "6.100,00"}},
         {r[5], {"400,00", "400,00", "12.345.678,90", "-122,00", "1.220,00", "12.347.576,90"}}});
}
