// The fiscal receipts list on a new user's demo installation, on the Qt host: the receipts of
// the month, as PDF.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "reports/ambstcr/program.h"

#include <QDate>
#include <QTest>

#include <string>
#include <vector>

namespace {

// The test works through the calendar and buttons of the Qt host, which as a member outlives the
// program using it.
class DemoReceiptsQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    qthost::testing::TestQtHost host;
};

TEST_F(DemoReceiptsQt, ANewUserListsTheMonthsReceipts)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstcr::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    // The converter is put in place before the PDF button is clicked, and the paths of the files
    // it makes are read back from pdfs.
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    amb::invoicelists::ElencoRicevute& w = program.window();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    // The period follows the installation's date, so the test names no fixed month.
    const vb::Date today = vb::today(install);
    const QDate first(today.year(), today.month(), 1);
    qthost::testing::pickFromCalendar(host, w.text1[0], first);
    // The last day is found by stepping to the next month's first and back one day: 1 February
    // 2024 gives 1 March, then 29 February.
    qthost::testing::pickFromCalendar(host, w.text1[1], first.addMonths(1).addDays(-1));
    click(w.bottone[4]);
    // Three rows are the least that show a receipt: headings, one receipt and the total.
    ASSERT_GE(w.righe(), 3) << "the demo's receipts of the month";
    // Number and total are read from the grid before printing, so the PDF is compared with what
    // the window showed and no demo amount is written here.
    const std::string number = vb::trim(w.elenco.textMatrix(1, 0));
    const std::string total = vb::trim(w.elenco.textMatrix(w.righe() - 1, 3));
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string shown = ambdemo::testing::pdfText(pdfs[0]);
    for (const std::string& t :
         {std::string("Elenco ricevute fiscali emesse"), number, std::string("Totale"), total})
        EXPECT_NE(shown.find(t), std::string::npos) << t << "\n" << shown;
}

} // namespace
