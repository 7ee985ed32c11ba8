// The supplier turnover on a new user's demo installation, on the Qt host: the received
// invoices of the year month by month, by the name of one supplier and by cost type, shown as
// a chart, printed and made a PDF.
#include "kits/kitstat/testing/demo_stat_qt.h"

#include "common/printing/number_format.h"
#include "common/printing/settings.h"
#include "common/records/counters.h"
#include "common/records/invoice.h"
#include "common/records/supplier.h"
#include "kits/ambksta1/program.h"
#include "platform/vb/archive.h"

#include <array>
#include <functional>

namespace {

using namespace amb::records;

class DemoSupplierTurnoverQt : public kitstattest::DemoStatQt
{
protected:
    std::array<double, 13> byMonth(const std::function<bool(const RecFattura&)>& keep)
    {
        return invoiceMonths(0, true, keep);
    }
};

} // namespace

TEST_F(DemoSupplierTurnoverQt, TheReceivedInvoicesBySupplierAndCostTypePrintedAndAsPdf)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    vb::Err err;
    vb::Archive<RecFattura> ftr(err);
    vb::Archive<RecFornitore> forn(err);
    ASSERT_TRUE(ftr.open(companyFile("ambrelo.ftr"), vb::Access::Read));
    ASSERT_TRUE(forn.open(companyFile("ambrelo.for"), vb::Access::Read));
    const RecFattura first = ftr.get(1);
    const std::string name = vb::trim(forn.get(first.numcli).nome);
    ASSERT_FALSE(name.empty());
    ASSERT_GT(first.voce, 0);

    ambksta1::Program p(host, install, kitArgs());
    amb::kitstat::Statistica& w = open(p);
    EXPECT_EQ(w.caption(), "Statistica fatturato fornitori");
    EXPECT_FALSE(w.regio.visible());
    expectColumn(w, 1, byMonth([](const RecFattura&) { return true; }));

    // The first supplier's name typed in lower case, then its first invoice's cost type.
    click(w.nomi);
    qthost::testing::typeText(host, w.Text1, vb::lcase(vb::left(name, 4)).c_str());
    click(w.bottone[amb::kitstat::bottoneAggiorna]);
    forn.open(companyFile("ambrelo.for"), vb::Access::Read);
    auto ofSupplier = [&](const RecFattura& f) {
        return vb::ucase(vb::left(vb::trim(forn.get(f.numcli).nome), 4)) ==
               vb::ucase(vb::left(name, 4));
    };
    expectColumn(w, 1, byMonth(ofSupplier));
    click(w.rica);
    pick(w.Combo2, first.voce - 1);
    click(w.bottone[amb::kitstat::bottoneAggiorna]);
    // The demo's invoices carry one item each: the whole amount is the item's.
    expectColumn(w, 1, byMonth([&](const RecFattura& f) {
                     return ofSupplier(f) && (f.voce == first.voce || f.voce2 == first.voce ||
                                              f.voce3 == first.voce);
                 }));
    click(w.bottone[amb::kitstat::bottoneGrafico]);
    EXPECT_FALSE(w.drawing().empty());
    click(w.bottone[amb::kitstat::bottoneTesto]);

    const std::string pdf = printAndPdf(p, "statisticafornitori.pdf");
    EXPECT_NE(pdf.find("Statistica fatturato fornitori"), std::string::npos) << pdf;
    EXPECT_NE(pdf.find(cell(w, 14, 2)), std::string::npos) << pdf;
}
