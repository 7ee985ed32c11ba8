// The overdue issued invoices on a new user's demo installation, on the Qt host: what is due
// today and not collected, with the half-collected invoice's remainder, as PDF.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/demo_invoices.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambstcu/program.h"

#include <QTest>

#include <algorithm>

#include <string>
#include <vector>

namespace {

class DemoOverdueQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    qthost::testing::TestQtHost host;
};

TEST_F(DemoOverdueQt, ANewUserListsWhatIsDueTodayAndMakesThePdf)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstcu::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    amb::invoicelists::Scadute& w = program.window();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    click(w.bottone[4]);
    std::vector<std::string> numbers;
    for (int r = 1; r < w.righe() - 1; ++r)
        numbers.push_back(vb::trim(w.elenco.textMatrix(r, 0)));
    // The first invoice is collected in full, the second in half: listed with the remainder.
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), "1"), 0);
    const auto second = std::find(numbers.begin(), numbers.end(), "2");
    ASSERT_NE(second, numbers.end());
    const int row = static_cast<int>(second - numbers.begin()) + 1;
    EXPECT_NE(w.elenco.textMatrix(row, 3), w.elenco.textMatrix(row, 5));
    // Nothing of the instalment invoice is due yet: its first instalment, due on its date, is
    // collected, and the second, collected in part ahead of its due date, falls due next month.
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), std::to_string(ambdemo::fatturaRate)), 0);
    const std::string total = vb::trim(w.elenco.textMatrix(w.righe() - 1, 5));
    ASSERT_FALSE(total.empty());
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string shown = ambdemo::testing::pdfText(pdfs[0]);
    for (const std::string& t :
         {std::string("Fatture emesse scadute"), std::string("Totale"), total})
        EXPECT_NE(shown.find(t), std::string::npos) << t << "\n" << shown;
}

} // namespace
