// The turnover analysis by customer on a new user's demo installation, on the Qt host: the
// year's sums per customer, sorted by total, as PDF.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambstca/program.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

// Unlike the fixture of the analysis on company 000, this one runs on demo data, so the test takes
// its expected texts from the grid instead of naming figures.
class DemoTurnoverQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    qthost::testing::TestQtHost host;
};

TEST_F(DemoTurnoverQt, ANewUserTotalsTheYearsTurnoverByCustomer)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    // The lambda returns true whatever the text, so no question can hold up the run.
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstca::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    // Set before the PDF button is clicked, since that click has to find the converter in place;
    // the files made are collected in pdfs.
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    amb::invoicelists::Fatturato& w = program.window();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    click(w.bottone[4]);
    // Heading, one customer and the totals row at least; with fewer, last - 1 below would be the
    // heading.
    ASSERT_GE(w.righe(), 3);
    click(w.srx[4]);
    const int last = w.righe() - 1;
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(last, 0)), "Totale");
    // The sort by total is ascending with the totals row kept last, so this is the customer with
    // the largest turnover.
    const std::string customer = vb::trim(w.elenco.textMatrix(last - 1, 0));
    const std::string total = vb::trim(w.elenco.textMatrix(last, 4));
    ASSERT_FALSE(total.empty());
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string shown = ambdemo::testing::pdfText(pdfs[0]);
    for (const std::string& t : {std::string("Analisi fatturato clienti"), customer, total})
        EXPECT_NE(shown.find(t), std::string::npos) << t << "\n" << shown;
}

} // namespace
