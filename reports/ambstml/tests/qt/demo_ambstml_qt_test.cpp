// The price lists program on a new user's demo installation, on the Qt host: sale price 1 with
// its VAT, then the mark-up check, each made a PDF.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambstml/ambstml.h"
#include "reports/ambstml/program.h"

#include <QComboBox>
#include <QTest>

#include <string>
#include <vector>

namespace {

class DemoPriceListsQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    // qpdf --check ends with 0 only when it finds neither errors nor warnings. The texts may stand
    // anywhere in the extracted text, which is printed whole when one is missing.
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

TEST_F(DemoPriceListsQt, ANewUserListsTheSalePricesAndChecksTheMarkUps)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    // In place before the program is made, so that a box raised during the start is answered too.
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstml::Program program(host, install, args());
    // start gives control back to the test, which then drives the window itself.
    program.start();
    std::vector<std::string> pdfs;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    ambstml::Ambstml& w = program.ambstml();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    // Finds an article's row by its code, or gives -1. It is asked again after the kind changes,
    // because the list has been refilled by then.
    auto row = [&](const std::string& code) {
        for (int r = 1; r < w.righe(); ++r)
            if (vb::trim(w.elenco.textMatrix(r, 0)) == code)
                return r;
        return -1;
    };
    // The drill: 120.15 and VAT at 22 % of 26.43.
    const int trapano = row("TRAP-18V");
    ASSERT_GT(trapano, 0);
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(trapano, 5)), "26,43");
    // 120.15 + 26.43 = 146.58.
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(trapano, 6)), "146,58");
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_NE(pdfs[0].find("listini.pdf"), std::string::npos);
    expectPdf(pdfs[0], {"Listino prezzi", "TRAP-18V", "146,58"});

    auto* tipo = qobject_cast<QComboBox*>(host.widget(w.Combo1));
    ASSERT_NE(tipo, nullptr);
    ASSERT_EQ(tipo->count(), 9);
    tipo->setCurrentIndex(7);
    // Qt emits activated only for a choice made by the user, so setCurrentIndex alone would not
    // pass for one.
    emit tipo->activated(7);
    EXPECT_EQ(w.elenco.textMatrix(0, 5), "Ricarico");
    // The demo's goods receipts left the drill a purchase price of 62.50.
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(row("TRAP-18V"), 5)), "57,65");
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 2u);
    expectPdf(pdfs[1], {"Listino ricarichi prezzo 1", "57,65", "92,24"});
}
