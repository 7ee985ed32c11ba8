// The payment status of the received invoices: the suppliers' side of the shared window, its
// own archives, texts and PDF, without the agent filter.

#include "common/records/invoice.h"
#include "common/report/print_file.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "reports/ambstfx/program.h"
#include "reports/testing/pdf_stand_in.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Fixture with a single received invoice whose instalments are spread over the main record and the
// second record, so that every figure of the list has to combine both files.
class ReceivedStatus : public ambtest::ArchivesTest
{
protected:
    void SetUp() override
    {
        ambtest::ArchivesTest::SetUp();
        vb::Err err;
        // The working date is fixed, so the results do not depend on the day the test runs.
        ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(5, 3, 2024)));
        writeTables([](amb::archives::CodeTables& t) {
            t.setPaymentTerm(45, {"BONIFICO 90 GG", "000000000000"});
        });
        putSupplier(1, "FORNITORE UNO");
        putSupplier(2, "FORNITORE DUE");
        // A customer of the same number must not lend its name.
        putCustomer(1, "CLIENTE UNO");
        amb::records::RecFattura h;
        h.numcli = 2;
        h.numero = "A/81";
        h.dataregistrazione = "20240220";
        h.dataemissione = "20240215";
        h.pagamento = "45";
        // Instalments 300 + 200 here and 50 in the second record make the 550,00 of the list; 300
        // + 50 are paid, which leaves the 200,00 shown as open.
        h.rata = {300, 200, 0, 0};
        h.pagato = {300, 0, 0, 0};
        // Payment dates are kept day first, ddmmyyyy, unlike the invoice's own dates above, which
        // are yyyymmdd.
        h.datapagamento = {"28022024", "", "", ""};
        writeRecord("ambrelo.ftr", 1, h);
        amb::records::RecFattura2 s;
        // Clearing comes before the fields are set, since afterwards it would wipe them.
        amb::records::azzeraest(s);
        s.rata = {0, 50};
        s.pagato = {0, 50};
        s.datapagamento = {"", "01032024"};
        writeRecord("ambrelo.f2r", 1, s);
        // An issued invoice is none of this list's.
        writeRecord("ambrelo.fte", 1, h);
        setCount(Slot::FattureRicevute, 1);
        // The module starts last, when the archives and the counter it reads are in place.
        ambtest::startModule(program, host, install());
    }
    amb::paystatus::PaymentStatus& w() { return program->ambstfx(); }
    std::string cell(int r, int c) { return vb::trim(w().elenco.textMatrix(r, c)); }

    ambtest::HeadlessHost host;
    std::unique_ptr<ambstfx::Program> program;
};

TEST_F(ReceivedStatus, TheReceivedInvoicesShowWithTheirSupplierAndThePaymentsDetail)
{
    ASSERT_TRUE(w().visible());
    EXPECT_EQ(w().caption(), "Situazione pagamenti fatture ricevute");
    EXPECT_EQ(w().elenco.textMatrix(0, 2), "Fornitore");
    EXPECT_EQ(w().dett.caption(), "Dettaglio pagamenti");
    EXPECT_FALSE(w().Text3.visible());
    EXPECT_EQ(ambtest::layoutFaults(w()), std::vector<std::string>{});
    const std::vector<std::string> row{cell(1, 0), cell(1, 1), cell(1, 2),
                                       cell(1, 3), cell(1, 4), cell(1, 5)};
    EXPECT_EQ(row, (std::vector<std::string>{"A/81", "15/02/2024", "FORNITORE DUE", "550,00",
                                             "200,00", "BONIFICO 90 GG"}));
    // Without the detail the one invoice takes row 1 and the total follows at once.
    EXPECT_EQ(cell(2, 2), "Totale");
    // The detail adds one row for each payment made, here two, and so moves the total from row 2
    // to row 4. The unpaid instalment of 200 adds none.
    w().dett.setValue(1);
    EXPECT_EQ(cell(2, 5), "Versato 300,00 il 28/02/2024");
    EXPECT_EQ(cell(3, 5), "Versato 50,00 il 01/03/2024");
    EXPECT_EQ(cell(4, 2), "Totale");

    // The agent box is no filter here.
    w().Text3.setText("7");
    w().bottone[4].click();
    EXPECT_EQ(cell(1, 0), "A/81");

    std::vector<std::string> started;
    program->runProgram = reportstest::pdfStandIn(install(), started);
    // The PDF ends in a message box, read below through lastMessage().
    host.setAutoAcknowledge(true);
    w().bottone[1].click();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("pagamentifatturericevute.pdf"), std::string::npos);
    EXPECT_NE(host.lastMessage().text.find("Il file pagamentifatturericevute.pdf"),
              std::string::npos);
    const auto lines = installation().readText(amb::report::printFilePath(install()));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return vb::trim(l) == "Situazione pagamenti fatture ricevute";
    }));
}

} // namespace
