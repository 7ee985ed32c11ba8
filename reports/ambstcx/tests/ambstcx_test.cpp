// The payment status of the issued invoices: amounts and uncovered parts over instalments 1 to
// 6, credit notes, deleted invoices and the period, the filters, the detail lines, the sort
// and the printout.

#include "reports/ambstcx/tests/ambstcx_fixture.h"

#include "common/paystatus/invoice_figures.h"
#include "common/printing/number_format.h"
#include "platform/testing/outside_tools.h"
#include "reports/testing/pdf_stand_in.h"
#include "reports/testing/printed_rows.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Ties the shared reader to this report's own data folder, so that a test gives just the file
// name.
std::string golden(const std::string& name)
{
    return reportstest::golden(AMBSTCX_TEST_DATA, name);
}

// Seven invoices, two of them kept out of the list, and a program already started: a test begins
// with the list filled and can use w() at once.
class IssuedStatus : public PaymentStatusTest
{
protected:
    void SetUp() override
    {
        PaymentStatusTest::SetUp();
        // Customers 1 and 3 have agents 3 and 5, customer 2 has none set here; the agent filter is
        // tried against these.
        putCustomer(1, "ROSSI SRL", [](amb::records::RecCliente& c) { c.agente = 3; });
        putCustomer(2, " ROSSI MARIO");
        putCustomer(3, "BIANCHI SPA", [](amb::records::RecCliente& c) { c.agente = 5; });
        // 1220 in two instalments, the first paid on 15/02/2024.
        invoice(1, {"1", "20240110", 1, "1", {600, 620}, {600}, {"15022024"}});
        // Paid in full.
        invoice(2, {"2", "20240111", 2, "2", {1220}, {1220}, {"20022024"}});
        // A credit note, nothing paid back.
        invoice(3, {"3", "20240201", 3, "1", {122}, {}, {}, true});
        // Instalment 5 still open, mode 31 of the extension part.
        invoice(4, {"4", "20241231", 3, "31", {100, 0, 0, 0, 100}, {100}, {"01032024"}});
        // Deleted, and one registered before the period.
        invoice(5, {"5", "20240301", 1, "1", {50}, {}, {}, false, true});
        // One day too early. Invoice 7 below, registered on 1 January 2024 but issued on
        // 20/12/2023, is listed: the registration date decides, although the row shows the issue
        // date.
        invoice(6, {"6", "20231231", 1, "1", {70}, {}, {}});
        // An older second record: its instalment 5 is no instalment.
        invoice(7, {"7",
                    "20240101",
                    1,
                    "60",
                    {10, 0, 0, 0, 500},
                    {},
                    {},
                    false,
                    false,
                    false,
                    "20231220"});
        // Comes last because the list is filled at the start from what the archives hold by then.
        start(program, host);
    }
    amb::paystatus::PaymentStatus& w() { return program->ambstcx(); }
    // The numbers in the order shown. Detail lines and the total have an empty first cell and are
    // skipped.
    std::vector<std::string> numbers()
    {
        std::vector<std::string> out;
        for (const auto& r : rows(w()))
            if (!r[0].empty())
                out.push_back(r[0]);
        return out;
    }

    // Declared before the program, which is built on a reference to it: members are destroyed in
    // reverse order, so the host outlives the program.
    ambtest::HeadlessHost host;
    std::unique_ptr<ambstcx::Program> program;
};

TEST_F(IssuedStatus, EachInvoiceOfThePeriodShowsItsAmountWhatIsUncoveredAndItsMode)
{
    ASSERT_TRUE(w().visible());
    EXPECT_EQ(w().caption(), "Situazione pagamenti fatture emesse");
    // The total is 1220 + 1220 - 122 + 200 + 10 = 2528, and the uncovered part 620 - 122 + 100 +
    // 10 = 608. Invoice 4 adds instalments 1 and 5; the 500 of invoice 7 counts nowhere.
    const Rows expected{
        {"1", "10/01/2024", "ROSSI SRL", "1.220,00", "620,00", "RIMESSA DIRETTA"},
        {"2", "11/01/2024", "ROSSI MARIO", "1.220,00", "", "BONIFICO 30 GG"},
        {"3", "01/02/2024", "BIANCHI SPA", "-122,00", "-122,00", "RIMESSA DIRETTA"},
        {"4", "31/12/2024", "BIANCHI SPA", "200,00", "100,00", "RI.BA. 60 GG"},
        {"7", "20/12/2023", "ROSSI SRL", "10,00", "10,00", "CONTRASSEGNO"},
        {"", "", "Totale", "2.528,00", "608,00", ""},
    };
    EXPECT_EQ(rows(w()), expected);
    EXPECT_EQ(w().elenco.rows(), 26);
    EXPECT_EQ(w().Combo1.listCount(), 61);
    EXPECT_EQ(w().elenco.textMatrix(0, 2), "Cliente");
    // Row 25 is not in use here. Its name key comes after the customers' names, so an ascending
    // sort leaves such rows at the bottom.
    EXPECT_EQ(w().elenco.textMatrix(25, amb::paystatus::chiaveNome), "zzzzzzz");
    EXPECT_EQ(ambtest::layoutFaults(w()), std::vector<std::string>{});
}

TEST_F(IssuedStatus, TheFiltersKeepTheInvoicesTheyName)
{
    struct Case
    {
        const char* nome;
        const char* agente;
        int modo;
        int scoperte;
        std::vector<std::string> elencate;
    };
    // Mode 0 stands for no choice of mode. With the uncovered box set, invoice 2 drops out as
    // paid, and so does credit note 3, whose open part is -122. An agent text that is no number,
    // such as "abc", filters nothing.
    const Case cases[] = {
        {"", "", 0, 1, {"1", "4", "7"}},
        // The start of the name, whatever the case; a name stored with a leading blank does
        // not begin with a letter.
        {"ros", "", 0, 0, {"1", "7"}},
        {"rossi m", "", 0, 0, {}},
        {"", "5", 0, 0, {"3", "4"}},
        {"", "abc", 0, 0, {"1", "2", "3", "4", "7"}},
        {"", "", 31, 0, {"4"}},
        {"", "", 2, 1, {}},
        {"bianchi", "5", 1, 0, {"3"}},
    };
    // Each round sets all four filters, so nothing carries over from the case before. The button
    // is needed for the two texts.
    for (const Case& c : cases) {
        w().Text2.setText(c.nome);
        w().Text3.setText(c.agente);
        w().vis.setValue(c.scoperte);
        w().Combo1.setListIndex(c.modo);
        w().bottone[4].click();
        EXPECT_EQ(numbers(), c.elencate) << c.nome << "/" << c.agente << "/" << c.modo;
        EXPECT_EQ(rows(w()).back()[2], "Totale");
    }
}

TEST_F(IssuedStatus, AChoiceOfModeOrABoxRefillsAtOnceTheTextsWaitForTheButton)
{
    w().Text2.setText("bianchi");
    EXPECT_EQ(numbers().size(), 5u);
    // This refill also takes up the waiting name: of the two Bianchi invoices, 3 is a credit note,
    // which leaves 4.
    w().vis.setValue(1);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"4"}));
    // Invoice 4 is registered on 31/12/2024, outside the new period, yet it stays on show until
    // the next fill.
    w().text1[1].setText("30/12/2024");
    EXPECT_EQ(numbers(), (std::vector<std::string>{"4"}));
    w().Combo1.setListIndex(2);
    EXPECT_EQ(numbers(), std::vector<std::string>{});
}

TEST_F(IssuedStatus, TheDetailFollowsEachInvoiceWithWhatWasPaidAndWhenAndRefusesTheSort)
{
    w().dett.setValue(1);
    // A detail line appears for an instalment with a payment, so invoices 3 and 7 have none.
    const Rows expected{
        {"1", "10/01/2024", "ROSSI SRL", "1.220,00", "620,00", "RIMESSA DIRETTA"},
        {"", "", "", "", "", "Versato 600,00 il 15/02/2024"},
        {"2", "11/01/2024", "ROSSI MARIO", "1.220,00", "", "BONIFICO 30 GG"},
        {"", "", "", "", "", "Versato 1.220,00 il 20/02/2024"},
        {"3", "01/02/2024", "BIANCHI SPA", "-122,00", "-122,00", "RIMESSA DIRETTA"},
        {"4", "31/12/2024", "BIANCHI SPA", "200,00", "100,00", "RI.BA. 60 GG"},
        {"", "", "", "", "", "Versato 100,00 il 01/03/2024"},
        {"7", "20/12/2023", "ROSSI SRL", "10,00", "10,00", "CONTRASSEGNO"},
        {"", "", "Totale", "2.528,00", "608,00", ""},
    };
    EXPECT_EQ(rows(w()), expected);
    host.setAutoAcknowledge(true);
    w().srx[2].click();
    EXPECT_EQ(host.lastMessage().text,
              "Non è possibile riordinare con attivata la visualizzazione del dettaglio degli "
              "incassi");
    // The refused sort must leave the rows as they were: a detail line carries no invoice number,
    // and its place under the invoice is what ties the two together.
    EXPECT_EQ(rows(w()), expected);

    // The detail printed: its text in "Note", the amounts empty.
    capturePdf(*program);
    // capturePdf has to come first, since the click starts the converter through runProgram.
    w().bottone[1].click();
    ASSERT_EQ(started_.size(), 1u);
    EXPECT_NE(started_[0].find("pagamentifattureemesse.pdf"), std::string::npos);
    EXPECT_NE(host.lastMessage().text.find(
                  "Il file pagamentifattureemesse.pdf è stato creato all'interno della cartella"),
              std::string::npos);
    EXPECT_EQ(reportstest::printedRows(amb::report::printFilePath(install()), "Fattura"),
              golden("status_detail.txt"));
}

TEST_F(IssuedStatus, TheSortsKeepTheTotalLastAndThePrintFollowsThem)
{
    w().srx[2].click();
    // Invoice 2 leads because its customer's name is stored with a leading blank. Equal names keep
    // their earlier order: 3 before 4, 1 before 7.
    EXPECT_EQ(numbers(), (std::vector<std::string>{"2", "3", "4", "1", "7"}));
    EXPECT_EQ(rows(w()).back()[2], "Totale");
    w().srx[5].click();
    EXPECT_EQ(rows(w()).front()[5], "BONIFICO 30 GG");
    EXPECT_EQ(rows(w()).back()[2], "Totale");
    w().srx[0].click();
    EXPECT_EQ(numbers(), (std::vector<std::string>{"1", "2", "3", "4", "7"}));
    // The blank buttons sort nothing.
    w().srx[2].click();
    // Clicked while the list is in name order, so that a sort by number would show.
    w().srx[1].click();
    EXPECT_EQ(numbers(), (std::vector<std::string>{"2", "3", "4", "1", "7"}));
}

TEST_F(IssuedStatus, ACollectionStoredMeanwhileShowsAtTheNextFillANewInvoiceAtTheNextStart)
{
    // The record is read whole and written back, so the fields not touched here keep their values.
    auto h = readRecord<amb::records::RecFattura>("ambrelo.fte", 1);
    h.pagato[1] = 620;
    h.datapagamento[1] = "01032024";
    writeRecord("ambrelo.fte", 1, h);
    invoice(8, {"8", "20240302", 1, "1", {40}, {}, {}});
    w().bottone[4].click();
    EXPECT_EQ(rows(w())[0][4], "");
    // Invoice 8 is in the archive and in the counter, but the running program does not take it up
    // on a refill.
    EXPECT_EQ(numbers(), (std::vector<std::string>{"1", "2", "3", "4", "7"}));
    ambtest::HeadlessHost other;
    std::unique_ptr<ambstcx::Program> again;
    start(again, other);
    // Invoices 1, 2, 3, 4 and 7 fill rows 1 to 5 under the headings, so the new one is in row 6.
    EXPECT_EQ(vb::trim(again->ambstcx().elenco.textMatrix(6, 0)), "8");
}

TEST(InvoiceFigures, InstalmentsFiveAndSixCountOnlyFromASecondRecordOfTheCurrentLayout)
{
    amb::records::RecFattura h;
    h.rata = {100, 200, 0, 0};
    h.pagato = {100, 50, 0, 0};
    amb::records::RecFattura2 s;
    s.rata = {30, 40};
    s.pagato = {0, 40};
    // The second record has not been through azzeraest, so its 30 and 40 are ignored: 100 + 200 =
    // 300, and 100 + 50 = 150 paid.
    const auto old = amb::paystatus::figures(h, s);
    EXPECT_EQ(old.importo, 300);
    EXPECT_EQ(old.pagato, 150);
    amb::records::azzeraest(s);
    s.rata = {30, 40};
    s.pagato = {0, 40};
    s.datapagamento = {"", "02012025"};
    const auto f = amb::paystatus::figures(h, s);
    // Now both records count: 300 + 30 + 40 = 370, and 150 + 40 = 190 paid. Index 5 of versato is
    // instalment 6.
    EXPECT_EQ(f.importo, 370);
    EXPECT_EQ(f.pagato, 190);
    EXPECT_EQ(f.versato[5], 40);
    EXPECT_EQ(amb::paystatus::versato("40,00", f.datapagamento[5]), "Versato 40,00 il 02/01/2025");
}

// Invoices of two instalments with cents, each collected whole as one sum on the first: 1,10
// + 2,20 against 3,30, then a hundred invoices of random amounts. Nothing is uncovered, on a
// row or in the total, and the uncovered-only list is empty.
TEST_F(PaymentStatusTest, InstalmentsCollectedToTheCentLeaveNothingUncovered)
{
    putCustomer(1, "ROSSI SRL");
    // As doubles 1.10 + 2.20 gives slightly more than 3.30, so a plain difference would leave a
    // tiny remainder and list the invoice as uncovered.
    invoice(1, {"1", "20240110", 1, "1", {1.10, 2.20}, {3.30}, {"15022024"}});
    // A fixed seed, so that a failing amount comes up again on the next run.
    std::mt19937 random(93);
    std::uniform_int_distribution<int> cents(1, 999999);
    for (long n = 2; n <= 101; ++n) {
        // Whole cents, added as integers before the division: the sum paid is the exact amount,
        // while the two instalments added as doubles may differ from it in the last digits.
        const int a = cents(random), b = cents(random);
        invoice(n, {std::to_string(n),
                    "20240110",
                    1,
                    "1",
                    {a / 100.0, b / 100.0},
                    {(a + b) / 100.0},
                    {"15022024"}});
    }
    ambtest::HeadlessHost host;
    std::unique_ptr<ambstcx::Program> program;
    start(program, host);
    auto& w = program->ambstcx();
    const auto all = rows(w);
    // 101 invoices and the total line.
    ASSERT_EQ(all.size(), 102u);
    for (const auto& r : all) {
        SCOPED_TRACE(r[0]);
        EXPECT_EQ(r[4], "");
    }
    EXPECT_EQ(all.back()[2], "Totale");
    w.vis.setValue(1);
    w.bottone[4].click();
    const auto open = rows(w);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0][2], "Totale");
    EXPECT_EQ(open[0][4], "");
}

// The invoice archive's own bytes read outside the suite: "Scoperto" summed over the listed
// rows is the instalments less what was collected on them, over the invoices of the period.
TEST_F(PaymentStatusTest, TheUncoveredTotalIsWhatTheArchivesBytesSum)
{
    AMB_NEED_TOOLS("python3");
    for (long c = 1; c <= 5; ++c)
        putCustomer(c, "CLIENTE " + std::to_string(c));
    for (long n = 1; n <= 80; ++n) {
        Fattura f;
        f.numero = std::to_string(n);
        // Months 01 to 09 and days 10 to 19, so the date is valid for any n. Each ninth invoice
        // falls in 2023, outside the period: n = 9 gives 20230119.
        f.registrata = (n % 9 == 0 ? "2023" : "2024") + std::string("0") +
                       std::to_string(1 + n % 9) + "1" + std::to_string(n % 10);
        f.cliente = 1 + n % 5;
        f.rate = {10.5 * n, n % 3 ? 20.25 : 0, 0, 0, n % 4 ? 7.0 : 0, n % 6 ? 3.0 : 0};
        // Odd invoices have the first instalment paid in full. For n = 4 instalment 5 is 0 while 7
        // is paid on it, so a payment without an instalment is among the cases.
        f.pagati = {n % 2 ? 10.5 * n : 0, 0, 0, 0, n % 8 ? 7.0 : 0, 0};
        f.nota = n % 11 == 0;
        f.eliminata = n % 13 == 0;
        // Invoices 17, 34, 51 and 68 get a second record in the older layout.
        f.secondaAttuale = n % 17 != 0;
        invoice(n, f);
    }
    ambtest::HeadlessHost host;
    std::unique_ptr<ambstcx::Program> program;
    start(program, host);
    const auto& w = program->ambstcx();
    double listed = 0;
    int invoices = 0;
    for (const auto& r : rows(w))
        if (!r[0].empty()) {
            // Read back from the text of the cell, so the comparison covers what the user sees.
            // The total line has no number and is not added in.
            listed += amb::printing::valnum(r[4]);
            ++invoices;
        }
    // The script gets both archive files and the bounds of 2024, the period the window starts
    // with.
    const auto out =
        ambtest::runCommand("python3 '" AMB_UNCOVERED "' '" + companyFile("ambrelo.fte") + "' '" +
                            companyFile("ambrelo.f2e") + "' 20240101 20241231");
    ASSERT_EQ(out.status, 0);
    ASSERT_EQ(out.lines.size(), 1u);
    std::istringstream in(out.lines[0]);
    double sum = 0;
    int count = 0;
    in >> sum >> count;
    // The count is compared as well, because a wrong selection of invoices could still give a
    // matching sum.
    EXPECT_EQ(count, invoices);
    // Half a cent leaves room for rounding in long sums of doubles, but not for a missing cent.
    EXPECT_NEAR(listed, sum, 0.005);
    EXPECT_EQ(rows(w).back()[4], amb::printing::formimporto(program->settings(), sum));
}

} // namespace

namespace {

TEST(PaymentModeNames, AnInvoicesModeIsNamedByItsLeadingNumberWithinOneToSixty)
{
    amb::reportprogram::PaymentModeNames names{};
    names[1] = "RIMESSA DIRETTA";
    names[31] = "RI.BA. 60 GG";
    names[60] = "CONTRASSEGNO";
    // Blanks around the number do not matter. Numbers outside 1 to 60, an empty text and "1.5"
    // give no name, and neither does 2, which is in range but has no name set.
    const std::pair<const char*, const char*> cases[] = {
        {"1", "RIMESSA DIRETTA"},
        {"31", "RI.BA. 60 GG"},
        {" 60 ", "CONTRASSEGNO"},
        {"61", ""},
        {"-1", ""},
        {"", ""},
        {"2", ""},
        {"1.5", ""},
    };
    for (const auto& [stored, name] : cases)
        EXPECT_EQ(amb::reportprogram::nomeModalita(names, stored), name) << stored;
}

TEST_F(PaymentStatusTest, WithoutTheCodeTablesTheModeListHoldsSixtyEmptyModes)
{
    // SetUp wrote this file. It has to go before the start, when the payment modes are read.
    std::filesystem::remove(companyFile("ambrelo.tab"));
    putCustomer(1, "ROSSI SRL");
    invoice(1, {"1", "20240110", 1, "31", {10}, {}, {}});
    ambtest::HeadlessHost host;
    std::unique_ptr<ambstcx::Program> program;
    start(program, host);
    const auto& w = program->ambstcx();
    ASSERT_EQ(w.Combo1.listCount(), 61);
    EXPECT_EQ(w.Combo1.list(0), "Tutti le modalità");
    EXPECT_EQ(w.Combo1.list(31), "");
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(1, 0)), "1");
    // The invoice is still listed although its mode 31 has no name to show.
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(1, 5)), "");
}

} // namespace
