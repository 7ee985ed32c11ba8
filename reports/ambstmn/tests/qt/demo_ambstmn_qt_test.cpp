// The unsold-goods analysis on a new user's demo installation, on the Qt host: the year's
// unsold articles, sorted by description and made a PDF.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambstmn/ambstmn.h"
#include "reports/ambstmn/program.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

class DemoUnsoldQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoUnsoldQt, ANewUserFindsTheArticlesThatSoldNothingAndMakesThePdf)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstmn::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    ambstmn::Ambstmn& w = program.ambstmn();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    auto codes = [&] {
        std::vector<std::string> out;
        for (int r = 1; r < w.righe(); ++r)
            out.push_back(vb::trim(w.elenco.textMatrix(r, 0)));
        return out;
    };
    // The paint is never sold in the demo; the nuts' only counter sale was cancelled.
    const std::vector<std::string> unsold = codes();
    EXPECT_NE(std::find(unsold.begin(), unsold.end(), "VER-BIA-25"), unsold.end());
    click(w.srx[1]);
    std::vector<std::string> descrizioni;
    for (int r = 1; r < w.righe(); ++r)
        descrizioni.push_back(vb::trim(w.elenco.textMatrix(r, 1)));
    EXPECT_TRUE(std::is_sorted(descrizioni.begin(), descrizioni.end()));
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string shown = ambdemo::testing::pdfText(pdfs[0]);
    EXPECT_NE(shown.find("Analisi invenduto"), std::string::npos) << shown;
    EXPECT_NE(shown.find("VER-BIA-25"), std::string::npos) << shown;
}
