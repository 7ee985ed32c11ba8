// The payment check of the customers: the rows of each customer by the number of its
// invoices, the subtotals and the grand total, the name range, the agent and the uncovered
// filter, deleted invoices and customers, and one customer a printed page.

#include "common/records/invoice.h"
#include "common/report/print_file.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "reports/ambstcp/program.h"
#include "reports/testing/pdf_stand_in.h"
#include "reports/testing/printed_rows.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace {

using Rows = std::vector<std::vector<std::string>>;

std::string golden(const std::string& name)
{
    return reportstest::golden(AMBSTCP_TEST_DATA, name);
}

// Writes the working date, payment terms, customers and invoices and then starts the program, so a
// test begins with an open window and an empty list.
class CustomerCheck : public ambtest::ArchivesTest
{
protected:
    void SetUp() override
    {
        ambtest::ArchivesTest::SetUp();
        vb::Err err;
        // Set before the program starts. With this date the list takes the invoice of 31/12/2024
        // and leaves out the one of 31/12/2023.
        ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(5, 3, 2024)));
        // The payment modes are read at the program's start, so they must be written before
        // startModule below.
        writeTables([](amb::archives::CodeTables& t) {
            t.setPaymentTerm(1, {"RIMESSA DIRETTA", "000000000000"});
            t.setPaymentTerm(40, {"RI.BA. 90 GG", "000000000000"});
        });
        auto at = [](const char* address, const char* city, int agent = 0) {
            // Captures by value because the returned function runs after at() has ended and its
            // parameters are gone.
            return [=](amb::records::RecCliente& c) {
                c.indirizzo = address;
                c.citta = city;
                c.agente = static_cast<int16_t>(agent);
            };
        };
        putCustomer(1, "BIANCHI SPA", at("VIA PO 2", "TORINO"));
        putCustomer(2, "ROSSI SRL", at("VIA ROMA 1", "MILANO", 3));
        putCustomer(3, "VERDI", at("VIA VERDI 3", "ROMA"));
        putCustomer(4, "ZETA", [](amb::records::RecCliente& c) { c.eliminato = 1; });
        long n = 0;
        // Writes one invoice as two records with the same number, one in each file. Amounts not
        // given are zero, and a credit note is stored with positive amounts that the list shows as
        // negative.
        auto invoice = [&](long cliente, const char* numero, const char* registrata,
                           std::array<double, 6> rate, std::array<double, 6> pagati,
                           bool nota = false, bool eliminata = false, const char* modo = "1") {
            amb::records::RecFattura h;
            amb::records::RecFattura2 s;
            amb::records::azzeraest(s);
            h.numcli = static_cast<int16_t>(cliente);
            h.numero = numero;
            h.dataregistrazione = registrata;
            h.dataemissione = registrata;
            h.pagamento = modo;
            h.notacredito = nota ? 1 : 0;
            h.eliminata = eliminata ? 1 : 0;
            // An invoice has six instalments: the first four go into the main record and the last
            // two into the second one.
            for (size_t k = 0; k < 4; ++k) {
                h.rata[k] = rate[k];
                h.pagato[k] = pagati[k];
            }
            s.rata = {rate[4], rate[5]};
            s.pagato = {pagati[4], pagati[5]};
            writeRecord("ambrelo.fte", ++n, h);
            writeRecord("ambrelo.f2e", n, s);
        };
        // Invoices in record order across the customers.
        invoice(2, "20", "20240110", {600, 620}, {600});
        invoice(1, "10", "20240101", {100}, {});
        invoice(3, "30", "20240115", {80}, {80});
        invoice(1, "11", "20241231", {150, 50}, {150}, false, false, "40");
        // The amount 999 marks the invoices that must not count: this deleted one, the one of the
        // year before and the one of the deleted customer. Any of them let through would be plain
        // in the totals.
        invoice(2, "21", "20240120", {999}, {}, false, true);
        invoice(2, "19", "20231231", {999}, {});
        invoice(3, "31", "20240116", {50}, {}, true);
        // The fifth amount falls in the second record. The expected row shows 10 + 40 = 50 with 40
        // still open, so it is right only if both records are read.
        invoice(3, "32", "20240117", {10, 0, 0, 0, 40}, {10});
        invoice(4, "40", "20240118", {999}, {});
        // Set once all invoices are written and before the start, so that the counter covers the
        // nine records.
        setCount(Slot::FattureEmesse, n);
        ambtest::startModule(program, host, install());
    }
    amb::paystatus::PaymentCheck& w() { return program->ambstcp(); }
    Rows rows()
    {
        Rows out;
        for (int r = 1; r < w().righe(); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < 7; ++c)
                row.push_back(vb::trim(w().elenco.textMatrix(r, c)));
            out.push_back(row);
        }
        return out;
    }
    // Column 6 holds the customer's number on its first row and is empty elsewhere. The first
    // column can't tell the customers apart, since it also carries addresses, cities and the grand
    // total's label.
    std::vector<std::string> names()
    {
        std::vector<std::string> out;
        for (const auto& r : rows())
            if (!r[6].empty())
                out.push_back(r[0]);
        return out;
    }

    // Declared before program, so it outlives the program built on it.
    ambtest::HeadlessHost host;
    std::unique_ptr<ambstcp::Program> program;
};

TEST_F(CustomerCheck, EachCustomerIsNamedOverItsInvoicesAndClosedByItsSubtotal)
{
    ASSERT_TRUE(w().visible());
    EXPECT_EQ(w().caption(), "Controllo pagamenti clienti");
    EXPECT_EQ(ambtest::layoutFaults(w()), std::vector<std::string>{});
    // Nothing until the first computation.
    EXPECT_EQ(w().righe(), 1);
    EXPECT_EQ(w().elenco.rows(), 28);
    w().bottone[4].click();
    // The last two amounts are the invoice's total and what is still open; a fully paid invoice
    // leaves the second blank. The address and city fill the first column below the name as far as
    // the subtotal row, so ROSSI, with one invoice, has room for the city alone. VERDI comes to 80
    // - 50 + 50 = 80, with 0 - 50 + 40 = -10 open, and the grand totals are 300 + 1220 + 80 = 1600
    // and 150 + 620 - 10 = 760.
    const Rows expected{
        {"BIANCHI SPA", "10", "01/01/2024", "RIMESSA DIRETTA", "100,00", "100,00", "1"},
        {"- VIA PO 2", "11", "31/12/2024", "RI.BA. 90 GG", "200,00", "50,00", ""},
        {"- TORINO", "Totale", "", "", "300,00", "150,00", ""},
        {"", "", "", "", "", "", ""},
        {"ROSSI SRL", "20", "10/01/2024", "RIMESSA DIRETTA", "1.220,00", "620,00", "2"},
        {"- MILANO", "Totale", "", "", "1.220,00", "620,00", ""},
        {"", "", "", "", "", "", ""},
        {"VERDI", "30", "15/01/2024", "RIMESSA DIRETTA", "80,00", "", "3"},
        {"- VIA VERDI 3", "31", "16/01/2024", "RIMESSA DIRETTA", "-50,00", "-50,00", ""},
        {"- ROMA", "32", "17/01/2024", "RIMESSA DIRETTA", "50,00", "40,00", ""},
        {"", "Totale", "", "", "80,00", "-10,00", ""},
        {"", "", "", "", "", "", ""},
        {"Totale complessivo", "", "", "", "1.600,00", "760,00", ""},
    };
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(w().elenco.rows(), 28);
}

TEST_F(CustomerCheck, TheRangeTheAgentAndTheUncoveredBoxChooseTheCustomersAndInvoices)
{
    struct Case
    {
        const char* dal;
        const char* al;
        const char* agente;
        int scoperte;
        std::vector<std::string> clienti;
        // This is righe(), one past the last row. A customer takes its invoices plus a subtotal
        // and a blank row, and the grand total takes one more: for BIANCHI and ROSSI that is 4 + 3
        // + 1 = 8 rows, hence 9. With no customer the grand total remains, hence 2.
        int righe; // rows in use
    };
    const Case cases[] = {
        // An end equal to a whole name keeps it; a longer name beginning with it is out.
        {"", "rossi srl", "", 0, {"BIANCHI SPA", "ROSSI SRL"}, 9},
        {"", "rossi", "", 0, {"BIANCHI SPA"}, 6},
        {"ros", "", "", 0, {"ROSSI SRL", "VERDI"}, 10},
        {"", "", "3", 0, {"ROSSI SRL"}, 5},
        // The credit note counts as uncovered on its stored figures; the paid invoice is out.
        {"verdi", "", "", 1, {"VERDI"}, 6},
        {"z", "", "", 0, {}, 2},
    };
    for (const Case& c : cases) {
        w().t_inizio.setText(c.dal);
        w().t_fine.setText(c.al);
        w().Text3.setText(c.agente);
        w().vis.setValue(c.scoperte);
        w().bottone[4].click();
        EXPECT_EQ(names(), c.clienti) << c.dal << "/" << c.al << "/" << c.agente;
        EXPECT_EQ(w().righe(), c.righe) << c.dal << "/" << c.al << "/" << c.agente;
        EXPECT_EQ(rows().back()[0], "Totale complessivo");
    }
    // The end and the agent are still empty from the last case. Paid invoice 30 is left out, so
    // the name moves to the row of 31, the address to that of 32 and the city to the subtotal row.
    w().vis.setValue(1);
    w().t_inizio.setText("verdi");
    w().bottone[4].click();
    EXPECT_EQ(rows()[0][1], "31");
    EXPECT_EQ(rows()[1][0], "- VIA VERDI 3");
    EXPECT_EQ(rows()[2][0], "- ROMA");
}

TEST_F(CustomerCheck, OneCustomerAPageDropsTheGrandTotalAndPrintsThreePages)
{
    // Changing the box computes the list by itself, without a click on the button. The twelve rows
    // of the customers remain, the last being the blank one after VERDI's subtotal, so righe() is
    // 13.
    w().clipag.setValue(1);
    EXPECT_EQ(rows().back(), (std::vector<std::string>(7, "")));
    EXPECT_EQ(w().righe(), 13);
    std::vector<std::string> started;
    program->runProgram = reportstest::pdfStandIn(install(), started);
    host.setAutoAcknowledge(true);
    w().bottone[1].click();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("pagamenticlienti.pdf"), std::string::npos);
    EXPECT_NE(host.lastMessage().text.find(
                  "Il file pagamenticlienti.pdf è stato creato all'interno della cartella"),
              std::string::npos);
    EXPECT_EQ(reportstest::printedRows(amb::report::printFilePath(install()), "Cliente"),
              golden("check_one_a_page.txt"));

    // Without the box the customers follow each other on one page.
    w().clipag.setValue(0);
    w().bottone[1].click();
    const std::string one =
        reportstest::printedRows(amb::report::printFilePath(install()), "Cliente");
    // The search begins at the second character to pass over a page mark at the very start;
    // another one further on would mean a second page.
    EXPECT_EQ(one.find("page", 1), std::string::npos) << one;
    EXPECT_NE(one.find("Totale complessivo | 1.600,00 | 760,00"), std::string::npos) << one;
}

TEST_F(CustomerCheck, PrintingBeforeAnyComputationPrintsNoRow)
{
    std::vector<std::string> started;
    program->runProgram = reportstest::pdfStandIn(install(), started);
    host.setAutoAcknowledge(true);
    // The list is still empty, yet the print goes through and starts the PDF program once, with no
    // row in the print file.
    w().bottone[1].click();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(reportstest::printedRows(amb::report::printFilePath(install()), "Cliente"), "");
}

} // namespace
