// The demo's invoice of six instalments and its deleted invoice in every program that counts
// what is due: the collections list, the payment status, the due-date schedule and the
// customer's account card show the same amount due and uncovered (instalments 5 and 6 of the
// second record included), and none of them the deleted invoice.
#include "common/ambinc/ambinc.h"
#include "common/incpag/program.h"
#include "common/printing/number_format.h"
#include "common/records/invoice.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/date.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "reports/ambstcd/program.h"
#include "reports/ambstcx/program.h"
#include "reports/ambstic/program.h"
#include "shell/ambdemo/demo_invoices.h"
#include "shell/ambdemo/testing/demo_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DemoInstalments : public ambdemo::testing::DemoTest
{
protected:
    // The trimmed cells of every filled row of `grid` up to `rows`.
    static std::vector<std::vector<std::string>> cells(const forms::FlexGrid& grid, int rows)
    {
        std::vector<std::vector<std::string>> out;
        for (int r = 1; r < rows; ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < grid.cols(); ++c)
                row.push_back(vb::trim(grid.textMatrix(r, c)));
            out.push_back(row);
        }
        return out;
    }
    void widePeriod(forms::ControlArray<forms::DatePicker>& text1)
    {
        const int year = vb::today(install).year();
        text1[0].setText("01/01/" + std::to_string(year - 2));
        text1[1].setText("31/12/" + std::to_string(year + 2));
    }
};

TEST_F(DemoInstalments, TheSixInstalmentInvoiceIsDueAlikeEverywhereAndTheDeletedOneNowhere)
{
    makeDemo();
    vb::Err err;
    vb::Archive<amb::records::RecFattura> fte(err);
    vb::Archive<amb::records::RecFattura2> f2e(err);
    ASSERT_TRUE(fte.open(companyFile("ambrelo.fte")));
    ASSERT_TRUE(f2e.open(companyFile("ambrelo.f2e")));
    const amb::records::RecFattura rate = fte.get(ambdemo::fatturaRate);
    const amb::records::RecFattura2 rate2 = f2e.get(ambdemo::fatturaRate);
    const amb::records::RecFattura eliminata = fte.get(ambdemo::fatturaEliminata);
    ASSERT_EQ(eliminata.eliminata, 1);
    // The case this test is for: something due and open in the second record.
    ASSERT_GT(rate2.rata[0] + rate2.rata[1] - rate2.pagato[0] - rate2.pagato[1], 0);
    const std::string numero = vb::trim(rate.numero);
    const std::string deleted = vb::trim(eliminata.numero);
    ASSERT_NE(numero, deleted);

    ambtest::HeadlessHost host;
    host.setAutoAcknowledge(true);
    // What the archives hold, as the list of collections shows it.
    amb::incpag::Program collections(host, install, args(), amb::payments::Side::Collections);
    collections.start();
    amb::ambinc::Ambinc& list = collections.ambinc();
    ASSERT_TRUE(list.visible());
    std::string due, open;
    for (const auto& r : cells(list.elenco, list.righeelenco())) {
        EXPECT_NE(r[0], std::to_string(ambdemo::fatturaEliminata));
        if (r[0] == std::to_string(ambdemo::fatturaRate)) {
            due = r[5];
            open = r[6];
        }
    }
    const amb::printing::Settings& s = collections.settings();
    double instalments = 0, collected = 0;
    for (size_t k = 0; k < 4; ++k) {
        instalments += rate.rata[k];
        collected += rate.pagato[k];
    }
    for (size_t k = 0; k < 2; ++k) {
        instalments += rate2.rata[k];
        collected += rate2.pagato[k];
    }
    EXPECT_EQ(due, amb::printing::formimporto(s, instalments));
    EXPECT_EQ(open, amb::printing::formimporto(s, instalments - collected));
    ASSERT_FALSE(open.empty());

    // The payment status.
    ambstcx::Program status(host, install, args());
    status.start();
    auto& w = status.ambstcx();
    widePeriod(w.text1);
    w.bottone[4].click();
    int found = 0;
    for (const auto& r : cells(w.elenco, w.righe())) {
        EXPECT_NE(r[0], deleted);
        if (r[0] == numero) {
            ++found;
            EXPECT_EQ(r[3], due);
            EXPECT_EQ(r[4], open);
        }
    }
    EXPECT_EQ(found, 1);

    // The schedule: one row per open instalment, each with the invoice's total.
    ambstcd::Program schedule(host, install, args());
    schedule.start();
    auto& d = schedule.window();
    widePeriod(d.text1);
    d.bottone[4].click();
    double uncovered = 0;
    found = 0;
    for (const auto& r : cells(d.elenco, d.righe())) {
        EXPECT_NE(r[0], deleted);
        if (r[0] == numero) {
            ++found;
            EXPECT_EQ(r[3], due);
            uncovered += amb::printing::valnum(r[5]);
        }
    }
    EXPECT_GE(found, 2);
    EXPECT_EQ(amb::printing::formimporto(s, uncovered), open);

    // The customer's account card: the invoice in "Credito" with every instalment.
    ambstic::Program cards(host, install, args());
    cards.start();
    auto& c = cards.ambstic();
    widePeriod(c.text1);
    c.bottone[4].click();
    found = 0;
    for (const auto& r : cells(c.elenco, c.righe())) {
        EXPECT_NE(r[2], "Emessa fattura " + deleted);
        if (r[2] == "Emessa fattura " + numero) {
            ++found;
            EXPECT_EQ(r[4], due);
        }
    }
    EXPECT_EQ(found, 1);
}

} // namespace
