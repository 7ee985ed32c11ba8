// The cash movements list on a new user's demo installation, on the Qt host: the demo's receipt
// through the first bank and its cash payment, the balance, and the list made a PDF.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambstin/ambstin.h"
#include "reports/ambstin/program.h"

#include <QDate>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class DemoCashListQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoCashListQt, ANewUserListsTheCashMovementsAndMakesThePdf)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstin::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    ambstin::Ambstin& w = program.ambstin();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    // Two years wide, so that the demo's movements fall inside whatever today is.
    const int year = QDate::currentDate().year();
    qthost::testing::pickFromCalendar(host, w.text1[0], QDate(year - 1, 1, 1));
    qthost::testing::pickFromCalendar(host, w.text1[2], QDate(year - 1, 1, 1));
    qthost::testing::pickFromCalendar(host, w.text1[1], QDate(year + 1, 12, 31));
    click(w.bottone[4]);
    std::vector<std::string> descrizioni;
    for (int r = 1; r < w.righe(); ++r)
        descrizioni.push_back(vb::trim(w.elenco.textMatrix(r, 1)));
    EXPECT_EQ(descrizioni,
              (std::vector<std::string>{"Saldo iniziale", "Incasso al banco", "Acquisto cancelleria",
                                        "Canone assistenza", "Totale", "Saldo"}));
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(3, 2)), "Cassa contanti");
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(4, 2)), "BANCA DEL NORD - SEDE DI MILANO");
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(6, 4)), "50,00"); // 150 - 40 - 60
    // Only the movements whose description begins with "acq".
    qthost::testing::typeText(host, w.Text2, "acq");
    click(w.bottone[4]);
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(2, 1)), "Acquisto cancelleria");
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(4, 5)), "40,00");
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_NE(pdfs[0].find("movimentidicassa.pdf"), std::string::npos);
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string shown = ambdemo::testing::pdfText(pdfs[0]);
    for (const char* t : {"Elenco movimenti di cassa", "Acquisto cancelleria", "40,00"})
        EXPECT_NE(shown.find(t), std::string::npos) << t << "\n" << shown;
}
