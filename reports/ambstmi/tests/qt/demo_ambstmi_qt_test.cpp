// The inventory program on a new user's demo installation, on the Qt host: at average cost,
// the stock recalculated for a year without movements and for the demo's, then at last cost.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambstmi/ambstmi.h"
#include "reports/ambstmi/program.h"

#include <QComboBox>
#include <QDate>
#include <QTest>

#include <string>
#include <vector>

namespace {

class DemoInventoryQt : public ambdemo::testing::DemoTest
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
TEST_F(DemoInventoryQt, ANewUserValuesTheWarehouseAndRecalculatesTheStock)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstmi::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    ambstmi::Ambstmi& w = program.ambstmi();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    auto row = [&](const std::string& text, int col) {
        for (int r = 1; r < w.righe(); ++r)
            if (vb::trim(w.elenco.textMatrix(r, col)) == text)
                return r;
        return -1;
    };
    const int bulloni = row("BUL-M8X40", 0);
    ASSERT_GT(bulloni, 0);
    const std::string valore = vb::trim(w.elenco.textMatrix(bulloni, 6));
    EXPECT_FALSE(valore.empty());
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    expectPdf(pdfs[0], {"Inventario", "BUL-M8X40", valore, "Valore complessivo"});

    // A year before the demo: no movement, every article out of stock and hidden.
    qthost::testing::pickFromCalendar(host, w.text1[0], QDate(2001, 1, 1));
    qthost::testing::pickFromCalendar(host, w.text1[1], QDate(2001, 12, 31));
    click(w.bottone[5]);
    EXPECT_TRUE(w.ricalcolato());
    EXPECT_EQ(row("Valore complessivo", 1), 1);
    // The demo's years: the loads of the demo come back as the final quantity.
    const int year = QDate::currentDate().year();
    qthost::testing::pickFromCalendar(host, w.text1[0], QDate(year - 1, 1, 1));
    qthost::testing::pickFromCalendar(host, w.text1[1], QDate(year + 1, 12, 31));
    click(w.bottone[5]);
    ASSERT_GT(row("BUL-M8X40", 0), 0);
    auto* tipo = qobject_cast<QComboBox*>(host.widget(w.Combo1));
    ASSERT_NE(tipo, nullptr);
    tipo->setCurrentIndex(2);
    emit tipo->activated(2);
    // At last cost the bolts are worth their purchase price.
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(row("BUL-M8X40", 0), 5)), "0,12");
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 2u);
    expectPdf(pdfs[1], {"Inventario", "BUL-M8X40", "0,12"});
}
