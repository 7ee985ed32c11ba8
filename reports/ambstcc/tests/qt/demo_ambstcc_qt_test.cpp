// The customer list on a new user's demo installation, on the Qt host: every demo customer
// listed, two unmarked by a click on their rows and left out of the PDF and of the paper
// printout, then the list narrowed by city and region.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "reports/ambstcc/ambstcc.h"
#include "reports/ambstcc/program.h"
#include "reports/testing/column_drag.h"

#include <QComboBox>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class DemoCustomerListQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoCustomerListQt, ANewUserListsUnmarksPrintsAndNarrowsTheCustomers)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstcc::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    ambstcc::Ambstcc& w = program.ambstcc();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);

    std::vector<std::string> listed;
    for (int r = 1; r < w.righe(); ++r)
        listed.push_back(vb::trim(w.elenco.textMatrix(r, 0)));
    for (const ambdemo::DemoCustomer& d : ambdemo::demoCustomers())
        EXPECT_NE(std::find(listed.begin(), listed.end(), d.ragsoc), listed.end()) << d.ragsoc;
    ASSERT_GE(listed.size(), 3u);
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));

    qthost::testing::clickCell(host, w.elenco, 1, 0);
    qthost::testing::clickCell(host, w.elenco, 2, 2);
    EXPECT_EQ(w.elenco.textMatrix(1, ambstcc::colonnaSegno), "NO");
    EXPECT_EQ(w.elenco.textMatrix(2, ambstcc::colonnaSegno), "NO");
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_NE(pdfs[0].find("elencoclienti.pdf"), std::string::npos);
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string shown = ambdemo::testing::pdfText(pdfs[0]);
    EXPECT_NE(shown.find("Elenco clienti"), std::string::npos);
    EXPECT_NE(shown.find(listed[2]), std::string::npos) << shown;
    EXPECT_EQ(shown.find(listed[0]), std::string::npos) << shown;
    EXPECT_EQ(shown.find(listed[1]), std::string::npos) << shown;

    // On paper the same: the marked rows only.
    click(w.bottone[2]);
    ASSERT_EQ(host.printedJobs.size(), 1u);
    const std::string paper = ambdemo::testing::pdfText(host.printedPdf());
    EXPECT_NE(paper.find("Elenco clienti"), std::string::npos) << paper;
    EXPECT_NE(paper.find(listed[2]), std::string::npos) << paper;
    EXPECT_EQ(paper.find(listed[0]), std::string::npos) << paper;
    EXPECT_EQ(paper.find(listed[1]), std::string::npos) << paper;

    // The city and the region, then the fill button.
    qthost::testing::typeText(host, w.Text1[1], "valle");
    auto* regione = qobject_cast<QComboBox*>(host.widget(w.Combo2));
    ASSERT_NE(regione, nullptr);
    ASSERT_EQ(regione->count(), 23);
    const int lazio = regione->findText("Lazio");
    ASSERT_GT(lazio, 0);
    regione->setCurrentIndex(lazio);
    emit regione->activated(lazio);
    ASSERT_EQ(w.Combo2.text(), "Lazio");
    click(w.bottone[4]);
    ASSERT_EQ(w.righe(), 2);
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(1, 0)), "COMUNE DI VALLEVERDE");
    EXPECT_EQ(w.elenco.textMatrix(1, ambstcc::colonnaSegno), "SI");
}

// The column layout editor on the Qt host: a border dragged, a column added and one deleted,
// the layout stored; the next PDF prints the new columns.
TEST_F(DemoCustomerListQt, ANewUserChangesTheColumnsInTheEditorAndPrintsThem)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstcc::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    ambstcc::Ambstcc& w = program.ambstcc();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    click(w.colonne_);
    amb::report::Zultab& z = program.zultab();
    ASSERT_TRUE(z.visible());
    ASSERT_EQ(z.numcolonne(), 6);

    // The right border of the first column dragged 60 pixels to the right on the heading row.
    const int before = z.elenco.colWidth(0);
    reportstest::dragColumnBorder(host, z.elenco, 0, 60);
    EXPECT_GT(z.elenco.colWidth(0), before);
    EXPECT_GT(z.layout().larghezza(1), 6);

    // "E-mail" added at the right of "Città", then "Nominativo riga 2" deleted.
    click(z.aggiungi);
    qthost::testing::clickCell(host, z.elenco, 0, 5);
    click(z.destra);
    auto* campo = qobject_cast<QComboBox*>(host.widget(z.Combo2));
    ASSERT_NE(campo, nullptr);
    campo->setCurrentIndex(16);
    emit campo->activated(16);
    click(z.confermaAggiunta);
    ASSERT_EQ(z.numcolonne(), 7);
    qthost::testing::clickCell(host, z.elenco, 0, 2);
    ASSERT_TRUE(z.frame3d1[1].visible());
    click(z.elimina);
    ASSERT_EQ(z.numcolonne(), 6);
    click(z.bottone[1]);
    EXPECT_FALSE(z.visible());

    vb::Err err;
    const auto stored = vb::readTextFile(err, install.programFile("ambstcc.tab"));
    ASSERT_EQ(stored.size(), 42u);
    EXPECT_EQ(stored[0], "6");
    EXPECT_EQ(vb::trim(stored[12]), "17");

    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    const std::string shown = ambdemo::testing::pdfText(pdfs[0]);
    EXPECT_NE(shown.find("E-mail"), std::string::npos) << shown;
    EXPECT_NE(shown.find("mario.rossi@posta.example"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Nominativo (riga 2)"), std::string::npos) << shown;
}
