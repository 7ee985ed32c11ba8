// The received-invoice list on a new user's demo installation, on the Qt host: the invoices of
// the quarter, the records narrowed, sorted by supplier, printed and as PDF.
#include "common/printing/number_format.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/testing/demo_list_qt.h"
#include "shell/ambdemo/testing/demo_pdf.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "reports/ambstff/program.h"

#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class DemoReceivedListQt : public ambtest::DemoListQt<ambstff::Program>
{
};

double amount(const std::string& text)
{
    return amb::printing::valnum(vb::trim(text));
}

TEST_F(DemoReceivedListQt, ANewUserListsTheQuartersReceivedInvoicesSortsThemAndMakesThePdf)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    amb::invoicelists::ElencoFatture& w = start();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    EXPECT_EQ(w.caption(), "Elenco fatture ricevute");
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(0, 4)), "Fornitore");
    // The quarter of the working date: the demo's three received invoices registered today
    // are in it, the first three records.
    ambtest::pickQuarter(host, w.text1[0], w.text1[1], vb::today(install));
    click(w.bottone[4]);
    const int listed = w.righe() - 2;
    ASSERT_GE(listed, 3);
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(listed + 1, 4)), "Totale");
    std::vector<std::string> records;
    double others = 0;
    for (int r = 1; r <= listed; ++r) {
        records.push_back(vb::trim(w.elenco.textMatrix(r, 0)));
        if (vb::trim(w.elenco.textMatrix(r, 4)) != "Fattura eliminata")
            others += amount(w.elenco.textMatrix(r, 5));
    }
    for (const char* n : {"1", "2", "3"})
        EXPECT_NE(std::find(records.begin(), records.end(), n), records.end()) << n;
    EXPECT_NEAR(amount(w.elenco.textMatrix(listed + 1, 5)), others, 0.001);
    // From the second record to the third: the second and third suppliers' invoices, of
    // 1.200 and 500 taxable at 22 %.
    ambtest::narrowNumbers(host, w, 2, 3);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(1, 5)), "1.464,00");
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(2, 5)), "610,00");
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(3, 5)), "2.074,00");
    const auto suppliers = ambdemo::demoSuppliers();
    ASSERT_GE(suppliers.size(), 4u);
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(1, 4)), vb::trim(suppliers[1].nome));
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(2, 4)), vb::trim(suppliers[3].nome));
    // By supplier: the names in order, the total row last.
    click(w.srx[4]);
    EXPECT_LE(w.elenco.textMatrix(1, 10), w.elenco.textMatrix(2, 10));
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(3, 4)), "Totale");
    const std::string supplier = vb::trim(w.elenco.textMatrix(1, 4));
    const std::string firstAmount = vb::trim(w.elenco.textMatrix(1, 5));
    const std::string total = vb::trim(w.elenco.textMatrix(3, 5));
    click(w.bottone[2]);
    EXPECT_EQ(host.printedJobs.size(), 1u);
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_NE(pdfs[0].find("fatturericevute.pdf"), std::string::npos) << pdfs[0];
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string shown = ambdemo::testing::pdfText(pdfs[0]);
    for (const std::string& t : {std::string("Elenco fatture ricevute"), std::string("Fornitore"),
                                 supplier, firstAmount, std::string("Totale"), total})
        EXPECT_NE(shown.find(t), std::string::npos) << t << "\n" << shown;
    // The amounts end at the right edge of their column; the print file places a
    // right-aligned text by its width in whole millimetres, so to within one.
    EXPECT_NEAR(ambdemo::testing::lastRightEdgeMm(pdfs[0], firstAmount),
                ambdemo::testing::lastRightEdgeMm(pdfs[0], total), 1.0);
}

} // namespace
