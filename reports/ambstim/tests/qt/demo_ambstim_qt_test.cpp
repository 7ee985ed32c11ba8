// The accounting movements list on a new user's demo installation, on the Qt host: the demo's
// journal with the accounts' descriptions, a description prefix, an amount, and the list made a
// PDF.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambstim/ambstim.h"
#include "reports/ambstim/program.h"

#include <QDate>
#include <QTest>

#include <string>
#include <vector>

namespace {

class DemoMovementsListQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    // Gives one text per entry, since an entry's further rows leave column 2 blank. The closing
    // "Totale" line has a text there too, so it comes last in the result, and a list without
    // entries still returns that one element.
    std::vector<std::string> descriptions(ambstim::Ambstim& w)
    {
        std::vector<std::string> out;
        for (int r = 1; r < w.righe(); ++r)
            if (!vb::trim(w.elenco.textMatrix(r, 2)).empty())
                out.push_back(vb::trim(w.elenco.textMatrix(r, 2)));
        return out;
    }
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoMovementsListQt, ANewUserListsTheJournalFiltersItAndMakesThePdf)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    // Set before the program starts, so that a box raised from then on finds its answer.
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstim::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    // Must be in place before button 1 is clicked; the paths of the PDFs made are collected in
    // pdfs.
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    ambstim::Ambstim& w = program.ambstim();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    // The period is taken around the current year, so the test does not depend on the day it runs:
    // in 2024 it spans 1 January 2023 to 31 December 2025.
    const int year = QDate::currentDate().year();
    qthost::testing::pickFromCalendar(host, w.text1[0], QDate(year - 1, 1, 1));
    qthost::testing::pickFromCalendar(host, w.text1[1], QDate(year + 1, 12, 31));
    click(w.vis);
    const auto all = descriptions(w);
    EXPECT_NE(std::find(all.begin(), all.end(), "Vendita al banco"), all.end());
    EXPECT_EQ(all.back(), "Totale");
    // The prefix is typed in lower case and still has to find "Spese di spedizione".
    qthost::testing::typeText(host, w.Text2, "spese");
    qthost::testing::typeText(host, w.Text3, "35,50");
    click(w.bottone[4]);
    EXPECT_EQ(descriptions(w), (std::vector<std::string>{"Spese di spedizione", "Totale"}));
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(1, 3)), "52.01.0002");
    EXPECT_FALSE(vb::trim(w.elenco.textMatrix(1, 4)).empty());
    // The entry is balanced.
    click(w.zop);
    // With zop on, only unbalanced entries stay, which leaves the total line alone. The next click
    // turns it off again for the steps that follow.
    EXPECT_EQ(descriptions(w), (std::vector<std::string>{"Totale"}));
    click(w.zop);
    // Of any amount: every entry of the demo balances.
    qthost::testing::typeText(host, w.Text3, "");
    QTest::keyClick(host.widget(w.Text3), Qt::Key_Delete);
    click(w.zop);
    EXPECT_EQ(descriptions(w), (std::vector<std::string>{"Totale"}));
    click(w.zop);
    qthost::testing::typeText(host, w.Text3, "35,50");
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_NE(pdfs[0].find("movimenticontabili.pdf"), std::string::npos);
    // Two separate checks: qpdf must accept the file's structure, then the extracted text must
    // hold the title, the entry, its amount and the total.
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string shown = ambdemo::testing::pdfText(pdfs[0]);
    for (const char* t : {"Elenco movimenti contabili", "Spese di spedizione", "35,50", "Totale"})
        EXPECT_NE(shown.find(t), std::string::npos) << t << "\n" << shown;
}
