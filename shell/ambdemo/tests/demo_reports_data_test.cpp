// What the demo holds for the report programs, read back from its files: the instalment
// invoice with instalments 5 and 6, due from its date on and partly collected; the
// deleted invoice; an article of each VAT kind; warehouse movements over two years with a
// credit note's return; the previous-year company's collected invoice.
#include "common/archives/code_tables.h"
#include "common/archives/counters_file.h"
#include "common/invoices/invoice_store.h"
#include "common/records/article.h"
#include "common/records/invoice.h"
#include "common/records/movement.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/demo_invoices.h"
#include "shell/ambdemo/testing/demo_test.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using DemoReportsData = ambdemo::testing::DemoTest;
using amb::records::CounterSlot;

// Every test here makes a demo of its own and reads the records straight from the archive files,
// with no program in between. The counters file says how many records an archive holds, the code
// tables give the meaning of an article's VAT code, and dates are measured against the
// installation's working date. This first test follows one invoice over two archives, where the
// same record number holds the two halves of its data.
TEST_F(DemoReportsData, TheInstalmentInvoiceRunsSixMonthsFromItsDateAndIsPartlyCollected)
{
    makeDemo();
    vb::Err err;
    vb::Archive<amb::records::RecFattura> fte(err);
    vb::Archive<amb::records::RecFattura2> f2e(err);
    ASSERT_TRUE(fte.open(companyFile("ambrelo.fte")));
    ASSERT_TRUE(f2e.open(companyFile("ambrelo.f2e")));
    const amb::records::RecFattura a = fte.get(ambdemo::fatturaRate);
    const amb::records::RecFattura2 b = f2e.get(ambdemo::fatturaRate);
    const vb::Date today = vb::today(install);
    ASSERT_EQ(vb::Date::parseYmd(a.dataemissione).serial(), today.serial());

    double amounts = 0;
    std::vector<long> due;
    // The invoice record has room for four instalments; the fifth and sixth are items 0 and 1 of
    // the second record, read in the next loop.
    for (size_t k = 0; k < 4; ++k) {
        amounts += a.rata[k];
        due.push_back(vb::Date::parseStored(a.scadenza[k]).serial());
    }
    for (size_t k = 0; k < 2; ++k) {
        // Checked one by one, because four instalments alone could also add up to the total.
        EXPECT_GT(b.rata[k], 0) << "instalment " << k + 5;
        amounts += b.rata[k];
        due.push_back(vb::Date::parseStored(b.scadenza[k]).serial());
    }
    // The six instalments make the document's total: 610 at 22 %.
    EXPECT_NEAR(amounts, 744.20, 0.001);
    // The first falls due on the document's date, the others a month apart after it.
    EXPECT_EQ(due.front(), today.serial());
    // Only the order is checked, as months differ in length and the days between two dates are not
    // fixed.
    for (size_t k = 1; k < due.size(); ++k)
        EXPECT_GT(due[k], due[k - 1]);

    // The first instalment collected in full on its due date, the second in half ahead of its
    // own, on the demo's day.
    EXPECT_EQ(a.pagato[0], a.rata[0]);
    EXPECT_EQ(a.datapagamento[0], a.scadenza[0]);
    // Half of an instalment with an odd number of cents falls between two cents: half of 124.03 is
    // 62.015, which is 0.005 from either rounding. The tolerance is just above that.
    EXPECT_NEAR(a.pagato[1], a.rata[1] / 2, 0.006);
    EXPECT_EQ(a.datapagamento[1], today.stored());
    EXPECT_EQ(a.pagato[2], 0);
    EXPECT_EQ(b.pagato[0] + b.pagato[1], 0);
    // The invoice stays open while instalments are still to be collected.
    EXPECT_EQ(a.saldata, 0);
}

TEST_F(DemoReportsData, TheDeletedInvoiceIsMarkedAndHasNoRowsLeft)
{
    makeDemo();
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecFattura> fte(err);
    ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
    ASSERT_TRUE(fte.open(companyFile("ambrelo.fte")));
    // The deleted invoice is the last one, and deleting it does not lower the count: the record
    // keeps its place and its number.
    EXPECT_EQ(tot.read(CounterSlot::FattureEmesse).count, ambdemo::fatturaEliminata);
    const amb::records::RecFattura f = fte.get(ambdemo::fatturaEliminata);
    EXPECT_EQ(f.eliminata, 1);
    EXPECT_EQ(f.numcli, 3);
    EXPECT_EQ(vb::trim(f.numero), std::to_string(ambdemo::fatturaEliminata));
    EXPECT_EQ(f.imponibile[0], 500);
    // The record still carries the link from which the rows file is named. Without it, the file's
    // absence checked next would say nothing.
    EXPECT_GT(f.link, 0);
    EXPECT_FALSE(vb::fileExists(companyFile(
        amb::archives::rowsFileName(amb::archives::RowsKind::Invoice, f.link).c_str())));
    // The other documents stay as they were stored.
    for (long n = 1; n < ambdemo::fatturaEliminata; ++n)
        EXPECT_EQ(fte.get(n).eliminata, 0) << "invoice " << n;
}

TEST_F(DemoReportsData, ThereIsAnArticleOfEachVatKindWithThreeSuppliers)
{
    makeDemo();
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecArticolo> art(err);
    ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
    ASSERT_TRUE(art.open(companyFile("ambrelo.art")));
    amb::archives::CodeTables tables;
    ASSERT_EQ(tables.leggitabelle(companyFile("ambrelo.tab")),
              amb::archives::CodeTables::ReadStatus::Ok);
    std::set<std::string> rates;
    bool exempt = false;
    const long count = tot.read(CounterSlot::Articoli).count;
    // The count must match the demo's own list, so that the loop below passes over every article.
    ASSERT_EQ(count, static_cast<long>(ambdemo::demoArticles().size()));
    for (long n = 1; n <= count; ++n) {
        const amb::records::RecArticolo r = art.get(n);
        const std::string rate = tables.vatCodeIssued(r.codiceiva).iva;
        // An exemption has its law reference; a rate has only its register name.
        const bool esente = !vb::trim(tables.exemptionIssued(r.codiceiva).articolo).empty();
        // An exempt code goes to the flag and not to the set, which is left with true rates only.
        if (esente) {
            exempt = true;
            EXPECT_EQ(tables.exemptionIssued(r.codiceiva).tipo,
                      amb::archives::TipoOperazione::Esente);
        } else {
            rates.insert(rate);
        }
        // Articles with VAT code 1 are left out of these two checks; the others need a third
        // supplier and a category other than 0.
        if (r.codiceiva != 1) {
            EXPECT_NE(vb::trim(r.codfornitore3), "") << vb::trim(r.codice);
            EXPECT_NE(vb::trim(r.categoria), "0") << vb::trim(r.codice);
        }
    }
    // The sets must be equal, so an unexpected rate fails as well as a missing one. The
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(rates, (std::set<std::string>{"22", "10", "5", "4"}));
    EXPECT_TRUE(exempt);
}

TEST_F(DemoReportsData, TheWarehouseMovementsSpanTwoYearsWithACreditNoteReturn)
{
    makeDemo();
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecMovMag> mag(err);
    ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
    ASSERT_TRUE(mag.open(companyFile("ambrelo.mag")));
    const int year = vb::today(install).year();
    std::set<int> years;
    int returns = 0, cancelled = 0, loads = 0, unloads = 0;
    const long count = tot.read(CounterSlot::MovimentiMagazzino).count;
    for (long n = 1; n <= count; ++n) {
        const amb::records::RecMovMag m = mag.get(n);
        years.insert(vb::Date::parseYmd(m.data).year());
        // The comparison counts as 1 or 0. Cancelled movements also take part in the years, the
        // loads and the unloads.
        cancelled += m.annullato == 1;
        const bool issue = m.tipo == static_cast<int16_t>(amb::records::TipoMovimento::Scarico);
        (issue ? unloads : loads) += 1;
        // A return is stored as an issue with a negative quantity, so it is counted among the
        // unloads too.
        if (issue && m.quantita < 0 && m.annullato == 0) {
            ++returns;
            EXPECT_EQ(m.progressivi, 1);
            EXPECT_EQ(vb::trim(m.documento), "NC 3");
        }
    }
    EXPECT_EQ(years, (std::set<int>{year - 1, year}));
    EXPECT_EQ(returns, 1);
    EXPECT_GE(cancelled, 1);
    EXPECT_GT(loads, 0);
    EXPECT_GT(unloads, 0);
}

TEST_F(DemoReportsData, ThePreviousYearsFirstInvoiceIsCollectedToday)
{
    makeDemo();
    vb::Err err;
    vb::Archive<amb::records::RecFattura> fte(err);
    // Company 1 is the previous year's; the tests that pass 0 to companyFile read the current one.
    ASSERT_TRUE(fte.open(install.companyFile(1, "ambrelo.fte")));
    const amb::records::RecFattura first = fte.get(1);
    EXPECT_EQ(first.pagato[0], 610);
    EXPECT_EQ(first.datapagamento[0], vb::today(install).stored());
    // The second invoice is not collected, so the payment belongs to the first one alone.
    EXPECT_EQ(fte.get(2).pagato[0], 0);
}
