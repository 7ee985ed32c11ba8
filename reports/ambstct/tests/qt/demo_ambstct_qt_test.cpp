// The customers' address book on a new user's demo installation, on the Qt host: every demo
// customer listed, the book sorted again by e-mail address with "Riordina" and made a PDF in
// that order.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambstct/program.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Clicks pass through the Qt host, which the fixture holds so that it outlives the test's program.
class DemoCustomerBookQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoCustomerBookQt, ANewUserSortsTheBookByEmailAndMakesItsPdf)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    // The fixed answer lets the run go on past whatever box appears.
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstct::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    amb::reportprogram::AddressBookWindow& w = program.ambstct();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    // Reads the grid afresh at each call, from the first row below the headings, so calls before
    // and after the sort can be compared.
    auto column = [&](int c) {
        std::vector<std::string> out;
        for (int r = 1; r < w.righe(); ++r)
            out.push_back(vb::trim(w.elenco.textMatrix(r, c)));
        return out;
    };
    // Kept from before the sort, both to look for the demo customers and to prove later that the
    // order changed.
    const auto names = column(0);
    for (const ambdemo::DemoCustomer& d : ambdemo::demoCustomers())
        EXPECT_NE(std::find(names.begin(), names.end(), d.ragsoc), names.end()) << d.ragsoc;

    click(w.srx[4]);
    std::vector<std::string> mails = column(4);
    // Customers without an address give empty strings. They are removed, so the order check covers
    // real addresses only and says nothing of where the blank ones stand.
    std::erase(mails, std::string());
    ASSERT_GE(mails.size(), 3u);
    EXPECT_TRUE(std::is_sorted(mails.begin(), mails.end()));
    // Without this, a book whose addresses happened to be in order already would pass although the
    // button did nothing.
    EXPECT_NE(column(0), names);

    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_NE(pdfs[0].find("rubricaclienti.pdf"), std::string::npos);
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string shown = ambdemo::testing::pdfText(pdfs[0]);
    EXPECT_NE(shown.find("Rubrica clienti"), std::string::npos);
    // The names are read again after the sort, since the PDF has to follow the grid as it now
    // stands.
    const auto sorted = column(0);
    ASSERT_GE(sorted.size(), 2u);
    // The order is judged by the first and last listed names: the first must be found earlier in
    // the PDF's text. This needs at least two rows, hence the check above.
    const auto first = shown.find(sorted.front());
    const auto last = shown.find(sorted.back());
    ASSERT_NE(first, std::string::npos) << shown;
    ASSERT_NE(last, std::string::npos) << shown;
    EXPECT_LT(first, last);
}
