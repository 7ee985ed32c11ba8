// The payment check of the suppliers on a new user's demo installation, on the Qt host: the
// suppliers with received invoices of the year, their subtotals and the PDF.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambstfp/program.h"

#include <string>
#include <vector>

namespace {

class DemoSupplierCheckQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    // A member of the fixture, so it outlives the program that each test builds on it as a local.
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoSupplierCheckQt, ANewUserChecksTheSuppliersAndMakesThePdf)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    // The demo data must exist before the program is built on the same installation.
    makeDemo();
    std::vector<std::string> asked;
    // Each question is answered yes, so no box waits for a user and the test can run unattended.
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstfp::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    // Replaces the program's launcher before the PDF button is clicked; the paths of the PDFs made
    // are gathered in pdfs.
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    amb::paystatus::PaymentCheck& w = program.ambstfp();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    click(w.bottone[4]);
    // Stops the test here if the list came out too short, before rows are read by number.
    ASSERT_GE(w.righe(), 4);
    // Kept from the screen so that the same name can be looked for in the PDF's text.
    const std::string first = vb::trim(w.elenco.textMatrix(1, 0));
    EXPECT_FALSE(first.empty());
    // righe() counts the heading row 0, so the last row is righe() - 1.
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(w.righe() - 1, 0)), "Totale complessivo");
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_NE(pdfs[0].find("pagamentifornitori.pdf"), std::string::npos);
    // The quotes keep a path with spaces as one argument of the command.
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string shown = ambdemo::testing::pdfText(pdfs[0]);
    EXPECT_NE(shown.find("Controllo pagamenti fornitori"), std::string::npos) << shown;
    EXPECT_NE(shown.find(first), std::string::npos) << shown;
    EXPECT_NE(shown.find("Totale complessivo"), std::string::npos) << shown;
}
