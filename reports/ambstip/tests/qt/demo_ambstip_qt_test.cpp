// The chart listing on a new user's demo installation, on the Qt host: the outline at the level
// of accounts, the flat list sorted on the description, and the list made a PDF.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambstip/ambstip.h"
#include "reports/ambstip/program.h"

#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Drives the ported window through the Qt host, so clicks reach the controls by way of real
// widgets instead of direct calls on the form.
class DemoChartListQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    // Row 0 holds the headings, so reading starts at 1. Cells are trimmed, so padding from
    // fixed-width fields does not disturb comparisons.
    std::vector<std::string> column(ambstip::Ambstip& w, int c)
    {
        std::vector<std::string> out;
        for (int r = 1; r < w.righe(); ++r)
            out.push_back(vb::trim(w.elenco.textMatrix(r, c)));
        return out;
    }
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoChartListQt, ANewUserListsTheChartAtEachLevelSortsItAndMakesThePdf)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstip::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    // The converter replaces the program launch before the print button is clicked. It notes each
    // PDF it makes in `pdfs`, which the checks below read.
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    ambstip::Ambstip& w = program.ambstip();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    // The window starts at the level of groups. This count is the baseline that the level of
    // accounts must exceed.
    const int gruppi = w.righe();
    EXPECT_GT(gruppi, 2);
    click(w.opz[2]);
    // In the outline, column 2 holds the account code and column 3 its description. In the flat
    // list further down the description is column 1.
    const auto codici = column(w, 2);
    EXPECT_NE(std::find(codici.begin(), codici.end(), "02.06.0001"), codici.end());
    EXPECT_GT(w.righe(), gruppi);
    click(w.orga[1]);
    EXPECT_FALSE(w.live.visible());
    click(w.srx[1]);
    auto descrizioni = column(w, 1);
    std::string all;
    for (const auto& d : descrizioni)
        all += d + "\n";
    // Comparison ignores case, and equal neighbours pass because the comparator is strictly less.
    EXPECT_TRUE(std::is_sorted(
        descrizioni.begin(), descrizioni.end(),
        [](const std::string& a, const std::string& b) { return vb::ucase(a) < vb::ucase(b); }))
        << all;
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_NE(pdfs[0].find("pianodeiconti.pdf"), std::string::npos);
    // The path is quoted for the shell. Exit status 0 means that qpdf found neither errors nor
    // warnings in the file's structure.
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string shown = ambdemo::testing::pdfText(pdfs[0]);
    for (const std::string& t : {std::string("Piano dei conti"), descrizioni.front()})
        EXPECT_NE(shown.find(t), std::string::npos) << t << "\n" << shown;
}
