// The stock analysis program on a new user's demo installation, on the Qt host: the reorder
// analysis with the customer orders, then the stock analysis, each made a PDF.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambstmr/ambstmr.h"
#include "reports/ambstmr/program.h"

#include <QComboBox>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Drives the window through real Qt widgets on the demo installation and inspects the PDFs with
// outside tools.
class DemoStockAnalysisQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    // The file must pass the structure check of qpdf, and each text must occur in what is
    // extracted from it. On a miss the whole extracted text is printed, to show what the PDF held
    // instead.
    void expectPdf(const std::string& pdf, const std::vector<std::string>& texts)
    {
        EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdf + "'").status, 0) << pdf;
        const std::string shown = ambdemo::testing::pdfText(pdf);
        for (const std::string& t : texts)
            EXPECT_NE(shown.find(t), std::string::npos) << t << "\n" << shown;
    }
    qthost::testing::TestQtHost host;
};

} // namespace
TEST_F(DemoStockAnalysisQt, ANewUserAnalysesTheReordersAndTheStock)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    // Every message box is answered with yes, so none can leave the test waiting.
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstmr::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    // Each print appends the path of its PDF, so the size of pdfs counts the prints so far.
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    ambstmr::Ambstmr& w = program.ambstmr();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    // Reads the codes afresh at each call; row 0 is the header and is skipped.
    auto codes = [&] {
        std::vector<std::string> out;
        for (int r = 1; r < w.righe(); ++r)
            out.push_back(vb::trim(w.elenco.textMatrix(r, 0)));
        return out;
    };
    // The reorder analysis is already listed at the start, before any press.
    const std::vector<std::string> senza = codes();
    click(w.ordcli[0]);
    click(w.bottone[4]);
    const std::vector<std::string> con = codes();
    // Customer orders only lower the examined quantity: what was short stays short.
    for (const std::string& c : senza)
        EXPECT_NE(std::find(con.begin(), con.end(), c), con.end()) << c;
    // Stops here on an empty list, since con[0] is read below.
    ASSERT_FALSE(con.empty());
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    expectPdf(pdfs[0], {"Analisi riordini", con[0]});

    // The analysis is changed on the Qt combo box itself, so the path from widget to window is
    // tested too.
    auto* tipo = qobject_cast<QComboBox*>(host.widget(w.Combo1));
    ASSERT_NE(tipo, nullptr);
    tipo->setCurrentIndex(1);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
    // emits it by hand.
    emit tipo->activated(1);
    // The stock analysis takes no account of the customer orders box, which is hidden.
    EXPECT_FALSE(w.ordcli[0].visible());
    EXPECT_EQ(codes().size(), ambdemo::demoArticles().size()); // every demo article
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 2u);
    EXPECT_NE(pdfs[1].find("analisigiacenze.pdf"), std::string::npos);
    expectPdf(pdfs[1], {"Analisi giacenze", "TRAP-18V", "Ord.fornitori"});
}
