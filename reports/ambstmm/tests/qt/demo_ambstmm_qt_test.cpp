// The warehouse movements list on a new user's demo installation, on the Qt host: the
// movements of this month with their descriptions and then with the names, made a PDF.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/printing/number_format.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambstmm/ambstmm.h"
#include "reports/ambstmm/program.h"

#include <QDate>
#include <QTest>

#include <string>
#include <vector>

namespace {

class DemoMovementsListQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoMovementsListQt, ANewUserListsTheMonthsMovementsWithTheNamesAndMakesThePdf)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    // Boxes raised while the program starts need an answer too, so this comes before it is made.
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstmm::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    // Takes the place of the program that makes the PDF and notes each path, so it has to be set
    // before button 1 is clicked.
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    ambstmm::Ambstmm& w = program.ambstmm();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    // Read once, so that both ends of the period come from the same month.
    const QDate today = QDate::currentDate();
    qthost::testing::pickFromCalendar(host, w.text1[0], QDate(today.year(), today.month(), 1));
    // daysInMonth is the number of the last day, so the period covers the month whatever its
    // length.
    qthost::testing::pickFromCalendar(host, w.text1[1],
                                      QDate(today.year(), today.month(), today.daysInMonth()));
    // The dates are read only while the list is being filled, hence the click.
    click(w.bottone[4]);
    // Copies a column out of the grid as it stands at the call, without the total row. The
    // descriptions taken now therefore survive the refill further down.
    auto column = [&](int col) {
        std::vector<std::string> out;
        for (int r = 1; r < w.righe() - 1; ++r)
            out.push_back(vb::trim(w.elenco.textMatrix(r, col)));
        return out;
    };
    const std::vector<std::string> descrizioni = column(4);
    ASSERT_FALSE(descrizioni.empty());
    EXPECT_NE(std::find(descrizioni.begin(), descrizioni.end(), "Carico manuale"),
              descrizioni.end());
    // A cancelled sale must not take a row.
    EXPECT_EQ(std::find(descrizioni.begin(), descrizioni.end(), "Vendita al banco annullata"),
              descrizioni.end());
    // The totals are the sums of the quantities shown.
    const int totale = w.righe() - 1;
    ASSERT_EQ(vb::trim(w.elenco.textMatrix(totale, 3)), "Totale");
    double carichi = 0;
    for (int r = 1; r < totale; ++r)
        carichi += amb::printing::valnum(vb::trim(w.elenco.textMatrix(r, 5)));
    EXPECT_EQ(amb::printing::valnum(vb::trim(w.elenco.textMatrix(totale, 5))), carichi);

    // With the names: the first supplier's purchase shows its name.
    click(w.clifor);
    // Ticking the box changes nothing in the grid by itself; this click fills the list again with
    // the names.
    click(w.bottone[4]);
    const std::vector<std::string> nomi = column(4);
    // The names replace the descriptions, so this text must be gone. Movements that name nobody
    // show an empty cell, which is why the next check asks only for one that is not empty.
    EXPECT_EQ(std::find(nomi.begin(), nomi.end(), "Carico manuale"), nomi.end());
    EXPECT_NE(
        std::find_if(nomi.begin(), nomi.end(), [](const std::string& n) { return !n.empty(); }),
        nomi.end());
    // The PDF is made from the list with the names, which is the one in the grid at this point.
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string shown = ambdemo::testing::pdfText(pdfs[0]);
    EXPECT_NE(shown.find("Elenco movimenti di magazzino"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Totale"), std::string::npos) << shown;
}
