// The turnover analysis by supplier on a new user's demo installation, on the Qt host: the
// year's received invoices per supplier, as PDF.
#include "common/printing/number_format.h"
#include "shell/ambdemo/testing/demo_list_qt.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambstfa/program.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

class DemoSupplierTurnoverQt : public ambtest::DemoListQt<ambstfa::Program>
{
};

TEST_F(DemoSupplierTurnoverQt, ANewUserTotalsTheYearsPurchasesBySupplier)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    amb::invoicelists::Fatturato& w = start();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    EXPECT_EQ(w.caption(), "Analisi fatturato fornitori");
    // The working year, as the window proposes it.
    click(w.bottone[4]);
    // Every row's total is its taxable amount, VAT and exempt amount.
    auto amount = [](const std::string& text) { return amb::printing::valnum(vb::trim(text)); };
    for (int r = 1; r < w.righe(); ++r)
        EXPECT_NEAR(amount(w.elenco.textMatrix(r, 4)),
                    amount(w.elenco.textMatrix(r, 1)) + amount(w.elenco.textMatrix(r, 2)) +
                        amount(w.elenco.textMatrix(r, 3)),
                    0.005)
            << r;
    ambtest::expectListAndPdf(host, w, pdfs, "Analisi fatturato fornitori", 0, 4);
}

} // namespace
