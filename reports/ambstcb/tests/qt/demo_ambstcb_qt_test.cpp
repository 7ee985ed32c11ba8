// The sales still to invoice on a new user's demo installation, on the Qt host: the DDTs of the
// year still to invoice, short and detailed, as PDF.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambstcb/program.h"

#include <string>
#include <vector>

namespace {

class DemoSalesToInvoiceQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    qthost::testing::TestQtHost host;
};

TEST_F(DemoSalesToInvoiceQt, ANewUserListsTheDdtsStillToInvoice)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstcb::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    amb::invoicelists::VenditeDaFatturare& w = program.window();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    // The short view of the year, built at the start: one row per DDT, no amounts.
    ASSERT_GE(w.righe(), 3) << "the demo's DDTs to invoice";
    const std::string customer = vb::trim(w.elenco.textMatrix(1, 0));
    EXPECT_FALSE(customer.empty());
    EXPECT_TRUE(vb::trim(w.elenco.textMatrix(1, 7)).empty());
    click(w.sint[1]);
    ASSERT_TRUE(w.dettaglio());
    const int last = w.righe() - 1;
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(last, 0)), "Totale complessivo");
    const std::string total = vb::trim(w.elenco.textMatrix(last, 7));
    EXPECT_GT(w.totalecomplessivo(), 0);
    const std::string article = vb::trim(w.elenco.textMatrix(1, 3));
    const std::string firstAmount = vb::trim(w.elenco.textMatrix(1, 7));
    EXPECT_FALSE(article.empty()) << "the first DDT's body rows";
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_NE(pdfs[0].find("venditedafatturare.pdf"), std::string::npos);
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string shown = ambdemo::testing::pdfText(pdfs[0]);
    for (const std::string& t : {std::string("Analisi vendite da fatturare"), customer,
                                 std::string("Importo complessivo"),
                                 std::string("Totale complessivo"), total})
        EXPECT_NE(shown.find(t), std::string::npos) << t << "\n" << shown;
    // The first row's amount and the grand total end at the right edge of the amount column;
    // the print file places a right-aligned text by its width in whole millimetres.
    EXPECT_NEAR(ambdemo::testing::lastRightEdgeMm(pdfs[0], firstAmount),
                ambdemo::testing::lastRightEdgeMm(pdfs[0], total), 1.0);
}

} // namespace
