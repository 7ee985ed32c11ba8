// The customer turnover on a new user's demo installation, on the Qt host: the year against the
// previous-year company the demo names, filtered by agent and by region, as lines and as bars,
// printed and made a PDF.
#include "kits/kitstat/testing/demo_stat_qt.h"

#include "common/printing/number_format.h"
#include "common/printing/settings.h"
#include "common/records/counters.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "kits/ambkstv1/program.h"
#include "kits/kitstat/chart.h"
#include "platform/vb/archive.h"
#include "shell/ambdemo/demo_annual_vat.h"

#include <algorithm>
#include <array>
#include <functional>

namespace {

using namespace amb::records;

class DemoCustomerTurnoverQt : public kitstattest::DemoStatQt
{
protected:
    // The demo's issued invoices by month of the customers `keep` takes.
    std::array<double, 13> byMonth(int company, const std::function<bool(const RecCliente&)>& keep)
    {
        vb::Err err;
        vb::Archive<RecCliente> cli(err);
        EXPECT_TRUE(cli.open(install.companyFile(company, "ambrelo.cli"), vb::Access::Read));
        return invoiceMonths(company, false,
                             [&](const RecFattura& f) { return keep(cli.get(f.numcli)); });
    }
};

} // namespace

TEST_F(DemoCustomerTurnoverQt, TheYearAgainstThePreviousOneByAgentAndRegionPrintedAndAsPdf)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    const auto all = byMonth(0, [](const RecCliente&) { return true; });
    const auto before = byMonth(1, [](const RecCliente&) { return true; });
    ASSERT_GT(*std::max_element(all.begin() + 1, all.end()), 0);
    // The previous year's November invoice, and December's invoice with the deferred one the
    // annual VAT communication counts.
    ASSERT_EQ(before[11], 500);
    ASSERT_EQ(before[12], 200 + ambdemo::differitaPrecedenteImponibile);

    ambkstv1::Program p(host, install, kitArgs());
    amb::kitstat::Statistica& w = open(p);
    EXPECT_EQ(w.caption(), "Statistica fatturato clienti");
    expectColumn(w, 1, all);
    // The demo names company 001 as its previous year: it is the one proposed.
    EXPECT_EQ(w.Combo1.text().substr(0, 4), "001 ");
    click(w.prec);
    EXPECT_EQ(w.prec.value(), 1);
    EXPECT_TRUE(asked.empty()) << asked[0];
    expectColumn(w, 3, before);
    EXPECT_EQ(cell(w, 11, 4), "500,00");
    EXPECT_EQ(cell(w, 12, 4), "1.200,00");
    EXPECT_EQ(cell(w, 14, 4), "1.200,00");

    // By the agent, then also by the region, of the customer of the first invoice.
    vb::Err err;
    vb::Archive<RecFattura> fte(err);
    vb::Archive<RecCliente> cli(err);
    ASSERT_TRUE(fte.open(companyFile("ambrelo.fte"), vb::Access::Read));
    ASSERT_TRUE(cli.open(companyFile("ambrelo.cli"), vb::Access::Read));
    const RecCliente first = cli.get(fte.get(1).numcli);
    click(w.age);
    qthost::testing::typeText(host, w.Text2, std::to_string(first.agente).c_str());
    click(w.bottone[amb::kitstat::bottoneAggiorna]);
    const auto byAgent = byMonth(0, [&](const RecCliente& c) { return c.agente == first.agente; });
    expectColumn(w, 1, byAgent);
    ASSERT_GE(first.regione, 0);
    click(w.regio);
    pick(w.Combo3, first.regione);
    click(w.bottone[amb::kitstat::bottoneAggiorna]);
    auto sameAgentAndRegion = [&](const RecCliente& c) {
        return c.agente == first.agente && c.regione == first.regione;
    };
    const auto byRegion = byMonth(0, sameAgentAndRegion);
    const auto beforeByRegion = byMonth(1, sameAgentAndRegion);
    expectColumn(w, 1, byRegion);
    expectColumn(w, 3, beforeByRegion);
    // Lines: the scale reaches past the highest running total of either year.
    double highest = 0;
    for (const auto* sums : {&byRegion, &beforeByRegion}) {
        double running = 0;
        for (int m = 1; m <= 12; ++m) {
            running += (*sums)[static_cast<size_t>(m)];
            highest = std::max(highest, running);
        }
    }
    chart(w, amb::kitstat::etichettaScala(amb::kitstat::cimaScala(highest)));

    const std::string pdf = printAndPdf(p, "statisticaclienti.pdf");
    EXPECT_NE(pdf.find("Statistica fatturato clienti"), std::string::npos) << pdf;
    EXPECT_NE(pdf.find(cell(w, 14, 2)), std::string::npos) << pdf;
}
