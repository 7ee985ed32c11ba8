// The warehouse journal on a new user's demo installation, on the Qt host: the demo's
// movements over two years made a PDF, its pages between their carry lines.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambstmg/ambstmg.h"
#include "reports/ambstmg/program.h"

#include <QDate>
#include <QTest>

#include <string>
#include <vector>

namespace {

class DemoJournalQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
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
TEST_F(DemoJournalQt, ANewUserPrintsTheJournalOfTheDemo)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstmg::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    ambstmg::Ambstmg& w = program.ambstmg();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    const int year = QDate::currentDate().year();
    qthost::testing::pickFromCalendar(host, w.text1[0], QDate(year - 1, 1, 1));
    qthost::testing::pickFromCalendar(host, w.text1[2], QDate(year - 1, 1, 1));
    qthost::testing::pickFromCalendar(host, w.text1[1], QDate(year + 1, 12, 31));
    click(w.bottone[4]);
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(1, 3)), "Riporto");
    ASSERT_GT(w.righe(), 3);
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(w.righe() - 1, 3)), "A riportare");
    const std::string carichi = vb::trim(w.elenco.textMatrix(w.righe() - 1, 5));
    EXPECT_FALSE(carichi.empty());
    // The journal spans two years: last year's sale, and this year's return of a credit note,
    // an issue of a negative quantity.
    bool lastYear = false;
    bool creditNote = false;
    for (int r = 2; r < w.righe() - 1; ++r) {
        lastYear =
            lastYear || vb::trim(w.elenco.textMatrix(r, 1)) == "15/11/" + std::to_string(year - 1);
        if (vb::trim(w.elenco.textMatrix(r, 4)) == "Reso con nota di credito") {
            creditNote = true;
            EXPECT_EQ(vb::trim(w.elenco.textMatrix(r, 6)), "-2,00");
        }
    }
    EXPECT_TRUE(lastYear);
    EXPECT_TRUE(creditNote);
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_NE(pdfs[0].find("giornalemagazzino.pdf"), std::string::npos);
    // The paper prints the quantities with thousands separators: the total loads as a number.
    const std::string stampati = carichi.size() > 6 ? carichi.substr(0, carichi.size() - 6) + "." +
                                                          carichi.substr(carichi.size() - 6)
                                                    : carichi;
    expectPdf(pdfs[0], {"Giornale di magazzino", "Riporto", "A riportare", stampati});
}
