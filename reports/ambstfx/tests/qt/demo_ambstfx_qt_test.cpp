// The payment status of the received invoices on a new user's demo installation, on the Qt
// host: the suppliers' invoices of the year, the payments' detail and the PDF.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambstfx/program.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Joins the demo installation with a real Qt host; click() goes through that host rather than
// calling the control directly.
class DemoReceivedStatusQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoReceivedStatusQt, ANewUserListsTheReceivedInvoicesAndMakesThePdf)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    // Each box is answered yes, so none keeps the test waiting; the handler is set before the
    // program is built.
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstfx::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    // The converter replaces runProgram before the PDF button is clicked and collects the paths of
    // the files made in pdfs.
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    amb::paystatus::PaymentStatus& w = program.ambstfx();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    EXPECT_FALSE(w.Text3.visible());
    // Three rows are the least a filled list can have: the heading, one invoice and the total.
    ASSERT_GE(w.righe(), 3);
    std::vector<std::string> suppliers;
    for (const ambdemo::DemoSupplier& s : ambdemo::demoSuppliers())
        suppliers.push_back(s.nome);
    const std::string first = vb::trim(w.elenco.textMatrix(1, 2));
    // The demo data decide which invoice comes first, so the test asks only that its name is one
    // of the demo suppliers.
    EXPECT_NE(std::find(suppliers.begin(), suppliers.end(), first), suppliers.end()) << first;
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(w.righe() - 1, 2)), "Totale");
    // The detail is switched on first, so the PDF is made from the longer list.
    click(w.dett);
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_NE(pdfs[0].find("pagamentifatturericevute.pdf"), std::string::npos);
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string shown = ambdemo::testing::pdfText(pdfs[0]);
    EXPECT_NE(shown.find("Situazione pagamenti fatture ricevute"), std::string::npos) << shown;
    // The name as far as its printed column holds it.
    EXPECT_NE(shown.find(first.substr(0, 16)), std::string::npos) << shown;
    EXPECT_NE(shown.find("Totale"), std::string::npos) << shown;
}
