// The sold-goods analysis on a new user's demo installation, on the Qt host: the sales of the
// year listed, narrowed to one article and made a PDF.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambstmv/ambstmv.h"
#include "reports/ambstmv/program.h"

#include <QDate>
#include <QTest>

#include <string>
#include <vector>

namespace {

class DemoSoldGoodsQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoSoldGoodsQt, ANewUserListsTheSalesOfTheYearAndMakesThemAPdf)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstmv::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    ambstmv::Ambstmv& w = program.ambstmv();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    // The window opens on the sales of the current year: the demo's documents sold goods.
    ASSERT_GT(w.righe(), 2);
    const std::string codice = vb::trim(w.elenco.textMatrix(1, 0));
    const std::string valore = vb::trim(w.elenco.textMatrix(1, 4));
    EXPECT_FALSE(valore.empty());
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(w.righe() - 1, 1)), "Valore complessivo");

    // Only that article, typed as a code range.
    QTest::keyClicks(host.widget(w.t_inizio), QString::fromStdString(codice));
    QTest::keyClick(host.widget(w.t_inizio), Qt::Key_Return);
    QTest::keyClicks(host.widget(w.t_fine), QString::fromStdString(codice));
    click(w.bottone[4]);
    ASSERT_EQ(w.righe(), 3);
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(2, 4)), valore);
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_NE(pdfs[0].find("analisivenduto.pdf"), std::string::npos);
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string shown = ambdemo::testing::pdfText(pdfs[0]);
    for (const std::string& t : {std::string("Analisi venduto"), std::string("Valore medio"),
                                 codice, valore, std::string("Valore complessivo")})
        EXPECT_NE(shown.find(t), std::string::npos) << t << "\n" << shown;

    // A year without sales: the total alone.
    const int year = QDate::currentDate().year();
    qthost::testing::pickFromCalendar(host, w.text1[0], QDate(year - 5, 1, 1));
    qthost::testing::pickFromCalendar(host, w.text1[1], QDate(year - 5, 12, 31));
    click(w.bottone[4]);
    EXPECT_EQ(w.righe(), 2);
}
