// The issued-invoice list on a new user's demo installation, on the Qt host: the invoices of
// the quarter, the registration numbers narrowed, sorted by customer, printed and as PDF.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/demo_invoices.h"
#include "shell/ambdemo/testing/demo_list_qt.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/testing/printed_text.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "reports/ambstcf/program.h"

#include <QApplication>
#include <QTest>

#include <string>
#include <vector>

namespace {

class DemoInvoiceListQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    qthost::testing::TestQtHost host;
};

TEST_F(DemoInvoiceListQt, ANewUserListsTheQuartersInvoicesSortsThemAndMakesThePdf)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstcf::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    amb::invoicelists::ElencoFatture& w = program.window();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    // The quarter of the working date.
    ambtest::pickQuarter(host, w.text1[0], w.text1[1], vb::today(install));
    click(w.bottone[4]);
    const int listed = w.righe() - 2;
    ASSERT_GE(listed, 3);
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(listed + 1, 4)), "Totale");
    // The deleted invoice (610,00) is listed annulled, without its amount, which the total
    // leaves out: the rows shown add up to the total, on the screen, on paper and in the PDF.
    auto amount = [](std::string text) {
        text = vb::replace(vb::replace(vb::trim(text), ".", ""), ",", ".");
        return vb::val(text);
    };
    double others = 0;
    int deleted = 0;
    for (int r = 1; r <= listed; ++r) {
        ASSERT_NE(vb::trim(w.elenco.textMatrix(r, 5)), "610,00") << r;
        if (vb::trim(w.elenco.textMatrix(r, 4)) == "Fattura eliminata") {
            ++deleted;
            EXPECT_EQ(vb::trim(w.elenco.textMatrix(r, 0)),
                      std::to_string(ambdemo::fatturaEliminata));
            EXPECT_EQ(vb::trim(w.elenco.textMatrix(r, 5)), "");
        } else {
            others += amount(w.elenco.textMatrix(r, 5));
        }
    }
    EXPECT_EQ(deleted, 1);
    EXPECT_NEAR(amount(w.elenco.textMatrix(listed + 1, 5)), others, 0.001);
    const std::string quarterTotal = vb::trim(w.elenco.textMatrix(listed + 1, 5));
    click(w.bottone[2]);
    ASSERT_EQ(host.printedJobs.size(), 1u);
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    for (const std::string& put :
         {ambtest::printedText(host.printedJobs[0]), ambdemo::testing::pdfText(pdfs[0])}) {
        EXPECT_NE(put.find("Fattura eliminata"), std::string::npos) << put;
        EXPECT_NE(put.find(quarterTotal), std::string::npos) << put;
        EXPECT_EQ(put.find("610,00"), std::string::npos) << put;
    }
    host.printedJobs.clear();
    pdfs.clear();
    // From the second registration to the third.
    ambtest::narrowNumbers(host, w, 2, 3);
    if (HasFatalFailure())
        return;
    // The third registration is the demo's credit note: shown negative, and taken off.
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(2, 5)).substr(0, 1), "-");
    EXPECT_NEAR(amount(w.elenco.textMatrix(3, 5)),
                amount(w.elenco.textMatrix(1, 5)) + amount(w.elenco.textMatrix(2, 5)), 0.001);
    click(w.srx[4]);
    EXPECT_LE(w.elenco.textMatrix(1, 10), w.elenco.textMatrix(2, 10));
    const std::string customer = vb::trim(w.elenco.textMatrix(1, 4));
    const std::string firstAmount = vb::trim(w.elenco.textMatrix(1, 5));
    const std::string secondAmount = vb::trim(w.elenco.textMatrix(2, 5));
    const std::string total = vb::trim(w.elenco.textMatrix(3, 5));
    ASSERT_FALSE(total.empty());
    click(w.bottone[2]);
    EXPECT_EQ(host.printedJobs.size(), 1u);
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string shown = ambdemo::testing::pdfText(pdfs[0]);
    for (const std::string& t :
         {std::string("Elenco fatture emesse"), customer, std::string("Totale"), total})
        EXPECT_NE(shown.find(t), std::string::npos) << t << "\n" << shown;
    // The amounts of the rows and the total end at the right edge of their column; the print
    // file places a right-aligned text by its width in whole millimetres, so to within one.
    auto edge = [&](const std::string& amount) {
        return ambdemo::testing::lastRightEdgeMm(pdfs[0], amount);
    };
    const double right = edge(total);
    EXPECT_NEAR(edge(firstAmount), right, 1.0);
    EXPECT_NEAR(edge(secondAmount), right, 1.0);
}

// Enter in the first registration number goes on to the end of the period; Enter in the
// second leaves the focus there, with a number within the stored invoices or past them.
TEST_F(DemoInvoiceListQt, EnterInTheNumbersGoesToTheEndDateFromTheFirstAndStaysInTheSecond)
{
    makeDemo();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstcf::Program program(host, install, args());
    program.start();
    amb::invoicelists::ElencoFatture& w = program.window();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    QWidget* endDate = host.widget(w.text1[1]);
    ASSERT_NE(endDate, nullptr);
    const struct
    {
        int box;
        const char* typed;
        QWidget* focus;
    } cases[] = {
        {0, "1", endDate},
        {1, "2", host.widget(w.Text2[1])},
        {1, "999999", host.widget(w.Text2[1])},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("Text2(") + std::to_string(c.box) + ") " + c.typed);
        QWidget* box = host.widget(w.Text2[c.box]);
        ASSERT_NE(box, nullptr);
        qthost::testing::typeText(host, w.Text2[c.box], c.typed);
        ASSERT_EQ(QApplication::focusWidget(), box);
        QTest::keyClick(box, Qt::Key_Return);
        QWidget* now = QApplication::focusWidget();
        EXPECT_TRUE(now == c.focus || (now && c.focus->isAncestorOf(now)))
            << (now ? now->metaObject()->className() : "no focus");
    }
    EXPECT_TRUE(asked.empty());
}

} // namespace
