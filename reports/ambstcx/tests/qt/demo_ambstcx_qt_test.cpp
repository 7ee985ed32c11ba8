// The payment status of the issued invoices on a new user's demo installation, on the Qt host:
// the year's invoices, only the uncovered ones, the collections' detail, a mode and an agent
// chosen, then the printout and the PDF.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/demo_invoices.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambstcx/program.h"

#include <QComboBox>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class DemoPaymentStatusQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    qthost::testing::TestQtHost host;
};

std::vector<std::vector<std::string>> rows(const amb::paystatus::PaymentStatus& w)
{
    std::vector<std::vector<std::string>> out;
    for (int r = 1; r < w.righe(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < 6; ++c)
            row.push_back(vb::trim(w.elenco.textMatrix(r, c)));
        out.push_back(row);
    }
    return out;
}

} // namespace

TEST_F(DemoPaymentStatusQt, ANewUserFollowsTheCollectionsOfTheYearAndPrintsThem)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstcx::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    amb::paystatus::PaymentStatus& w = program.ambstcx();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);

    const auto all = rows(w);
    ASSERT_GE(all.size(), 4u);
    EXPECT_EQ(all.back()[2], "Totale");
    const size_t invoices = all.size() - 1;

    // Only the uncovered ones: each shows what is still due.
    click(w.vis);
    const auto uncovered = rows(w);
    ASSERT_GE(uncovered.size(), 2u);
    EXPECT_LT(uncovered.size() - 1, invoices);
    for (size_t r = 0; r + 1 < uncovered.size(); ++r)
        EXPECT_FALSE(uncovered[r][4].empty()) << uncovered[r][0];

    // The detail of the collections: a half-collected invoice is followed by what was paid.
    click(w.dett);
    const auto detail = rows(w);
    EXPECT_TRUE(std::any_of(detail.begin(), detail.end(), [](const auto& r) {
        return r[5].starts_with("Versato ") && r[0].empty();
    }));
    // The instalment invoice is followed by its two collections, on its first two due dates.
    const auto rate = std::find_if(detail.begin(), detail.end(), [](const auto& r) {
        return r[0] == std::to_string(ambdemo::fatturaRate);
    });
    ASSERT_NE(rate, detail.end());
    ASSERT_GE(detail.end() - rate, 3);
    EXPECT_TRUE(rate[1][5].starts_with("Versato ")) << rate[1][5];
    EXPECT_TRUE(rate[2][5].starts_with("Versato ")) << rate[2][5];
    EXPECT_FALSE(rate[0][4].empty()) << "still uncovered";

    // A mode chosen in the list refills at once.
    auto* modi = qobject_cast<QComboBox*>(host.widget(w.Combo1));
    ASSERT_NE(modi, nullptr);
    ASSERT_EQ(modi->count(), 61);
    const std::string first = all[0][5];
    const int pos = modi->findText(QString::fromStdString(first));
    ASSERT_GT(pos, 0) << first;
    modi->setCurrentIndex(pos);
    emit modi->activated(pos);
    for (const auto& r : rows(w)) {
        if (!r[0].empty()) {
            EXPECT_EQ(r[5], first);
        }
    }

    // An agent nobody has: only the total line, once the fill button is pressed.
    qthost::testing::typeText(host, w.Text3, "99");
    EXPECT_GT(rows(w).size(), 1u);
    click(w.bottone[4]);
    EXPECT_EQ(rows(w).size(), 1u);
    qthost::testing::typeText(host, w.Text3, "");
    QTest::keyClick(host.widget(w.Text3), Qt::Key_Delete);
    modi->setCurrentIndex(0);
    emit modi->activated(0);
    click(w.vis);
    click(w.dett);
    const auto listed = rows(w);
    ASSERT_GE(listed.size(), 2u);

    click(w.bottone[2]);
    EXPECT_NE(std::find(asked.begin(), asked.end(), "Iniziare la stampa?"), asked.end());
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_NE(pdfs[0].find("pagamentifattureemesse.pdf"), std::string::npos);
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string shown = ambdemo::testing::pdfText(pdfs[0]);
    EXPECT_NE(shown.find("Situazione pagamenti fatture emesse"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Totale"), std::string::npos) << shown;
    EXPECT_NE(shown.find(listed[0][2]), std::string::npos) << shown;
}
