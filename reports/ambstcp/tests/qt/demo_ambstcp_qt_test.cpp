// The payment check of the customers on a new user's demo installation, on the Qt host: the
// year's invoices customer by customer, then one customer a page in the PDF.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambstcp/program.h"

#include <string>
#include <vector>

namespace {

// Clicks go through the Qt host instead of the control's own click(). The host is a fixture
// member, so it outlives the program that each test body builds on it.
class DemoPaymentCheckQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoPaymentCheckQt, ANewUserChecksTheCustomersAndPrintsEachOnItsOwnPage)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    // The callback gives the same answer whatever the box says, so the run never depends on a
    // box's text.
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstcp::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    amb::paystatus::PaymentCheck& w = program.ambstcp();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    // righe() counts the heading row, so 1 means that nothing is listed until button 4 is clicked.
    EXPECT_EQ(w.righe(), 1);

    click(w.bottone[4]);
    std::vector<std::string> customers;
    // Row 0 holds the headings. Rows with a blank chiaveIntestatario cell give no name, and the
    // names stay in grid order, which the page comparison below relies on.
    for (int r = 1; r < w.righe(); ++r)
        if (!vb::trim(w.elenco.textMatrix(r, amb::paystatus::chiaveIntestatario)).empty())
            customers.push_back(vb::trim(w.elenco.textMatrix(r, 0)));
    // With a single customer, one page would prove nothing about page breaks.
    ASSERT_GE(customers.size(), 2u);
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(w.righe() - 1, 0)), "Totale complessivo");

    // One customer a page: the grand total goes, each customer starts a page.
    click(w.clipag);
    EXPECT_NE(vb::trim(w.elenco.textMatrix(w.righe() - 1, 0)), "Totale complessivo");
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_NE(pdfs[0].find("pagamenticlienti.pdf"), std::string::npos);
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string shown = ambdemo::testing::pdfText(pdfs[0]);
    std::vector<std::string> pages;
    // pdftotext ends each page with a form feed, so "A\fB\f" splits into "A", "B" and an empty
    // tail, which the whitespace test drops.
    for (size_t from = 0;;) {
        const size_t feed = shown.find('\f', from);
        // Without a further feed the length is npos, and substr takes the rest of the text.
        const std::string page = shown.substr(from, feed == std::string::npos ? feed : feed - from);
        if (page.find_first_not_of(" \n\r\t") != std::string::npos)
            pages.push_back(page);
        if (feed == std::string::npos)
            break;
        from = feed + 1;
    }
    ASSERT_EQ(pages.size(), customers.size()) << shown;
    for (size_t p = 0; p < pages.size(); ++p) {
        EXPECT_NE(pages[p].find("Controllo pagamenti clienti"), std::string::npos);
        // Customer c must be found on page c and on no other. With two customers that makes four
        // checks, and no name may be contained in another's page text.
        for (size_t c = 0; c < customers.size(); ++c)
            EXPECT_EQ(pages[p].find(customers[c]) != std::string::npos, c == p)
                << customers[c] << " on page " << p;
    }
    EXPECT_EQ(shown.find("Totale complessivo"), std::string::npos);
}
