// The customers' account codes check on a new user's demo installation, on the Qt host: the
// demo's customers with their accounts, a name range typed, and the list made a PDF.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambstck/program.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

class DemoCustomerCodesQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoCustomerCodesQt, ANewUserChecksTheCustomersAccountsAndMakesThePdf)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstck::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    amb::codescheck::CodesCheck& w = program.ambstck();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    ASSERT_GT(w.righe(), 1);
    // Every demo customer's account is in the chart.
    for (int r = 1; r < w.righe(); ++r)
        EXPECT_FALSE(vb::trim(w.elenco.textMatrix(r, 2)).empty()) << w.elenco.textMatrix(r, 0);
    const std::string first = vb::trim(w.elenco.textMatrix(1, 0));
    qthost::testing::typeText(host, w.t_inizio, first.c_str());
    qthost::testing::typeText(host, w.t_fine, first.c_str());
    click(w.bottone[4]);
    EXPECT_EQ(w.righe(), 2);
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_NE(pdfs[0].find("controllocodiciclienti.pdf"), std::string::npos);
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string shown = ambdemo::testing::pdfText(pdfs[0]);
    for (const std::string& t : {std::string("Controllo codici contabili clienti"), first})
        EXPECT_NE(shown.find(t), std::string::npos) << t << "\n" << shown;
}
