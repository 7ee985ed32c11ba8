// The demo's VAT material as the VAT program settles it: the deferred-VAT invoice (1000 at
// 22 %, 1220 in all) collected for 488 counts 220 / 1220 x 488 = 88.00 in the month of the
// collection and the unpaid 132.00 in its issue month a year on; the received invoice on the
// code deductible at 40 % (500 at 22 %, VAT 110) leaves 110 - 44 = 66.00 not deductible.
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "common/records/counters.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/demo_installation.h"
#include "shell/ambdemo/demo_invoices.h"
#include "shell/ambdemo/testing/demo_test.h"
#include "tax/ambiva/ambival.h"
#include "tax/ambiva/program.h"
#include "tax/ambiva/settlement_totals.h"

#include <gtest/gtest.h>

#include <string>

using DemoVat = ambdemo::testing::DemoTest;

TEST_F(DemoVat, TheSettlementTakesTheCollectedDeferredVatAndThePartialDeduction)
{
    // Made in June: the received documents registered weeks before lie in an earlier month,
    // as they cannot when the demo is made in January.
    makeDemoOn(vb::Date::fromDmy(15, 6, 2026));
    const vb::Date today = vb::today(install);
    const std::string month =
        vb::right("0" + std::to_string(today.month()), 2) + std::to_string(today.year());
    {
        vb::Err err;
        // The collection entered the VAT due in the deferred-VAT table under its month.
        vb::Archive<amb::records::RecFattura> fte(err);
        vb::Archive<amb::records::RecFattura2> f2e(err);
        ASSERT_TRUE(fte.open(install.companyFile(0, "ambrelo.fte")));
        ASSERT_TRUE(f2e.open(install.companyFile(0, "ambrelo.f2e")));
        const amb::records::RecFattura h = fte.get(ambdemo::fatturaDifferita);
        const amb::records::RecFattura2 h2 = f2e.get(ambdemo::fatturaDifferita);
        EXPECT_EQ(h.ivadifferita, "1");
        EXPECT_DOUBLE_EQ(h.rata[0], 1220);
        EXPECT_DOUBLE_EQ(h.pagato[0], 488);
        EXPECT_EQ(h2.periodoiva[0], month);
        EXPECT_DOUBLE_EQ(h2.ivapagata[0], 488);
        EXPECT_DOUBLE_EQ(h2.ivacompetenza[0], 88);

        // Its cash entry moves the 88.00 from the deferred VAT to the VAT owed.
        vb::Archive<amb::records::RecMovimento> gio(err);
        ASSERT_TRUE(gio.open(install.companyFile(0, "ambrelo.gio")));
        // Wherever its date puts it in the journal.
        amb::records::RecMovimento m;
        vb::Archive<amb::records::RecContatore> tot(err);
        ASSERT_TRUE(tot.open(install.companyFile(0, "ambrelo.tot")));
        for (long n = 1; n <= tot.get(13).count && m.data.empty(); ++n)
            if (vb::left(gio.get(n).descrizione, 23) == "Incasso fattura n. 6 da")
                m = gio.get(n);
        ASSERT_FALSE(m.data.empty());
        EXPECT_EQ(m.data, today.ymd());
        EXPECT_DOUBLE_EQ(m.riga(1).importo, 488);
        EXPECT_EQ(m.riga(3).conto, "28030002");
        EXPECT_EQ(m.riga(3).segno, static_cast<int16_t>(amb::records::Segno::Dare));
        EXPECT_DOUBLE_EQ(m.riga(3).importo, 88);
        EXPECT_EQ(m.riga(4).conto, "28030001");
        EXPECT_EQ(m.riga(4).segno, static_cast<int16_t>(amb::records::Segno::Avere));
        EXPECT_DOUBLE_EQ(m.riga(4).importo, 88);

        ambtest::HeadlessHost host;
        host.setAutoAcknowledge(true);
        ambiva::Program program(host, install, args());
        program.start();
        ambiva::Ambival& sheet = program.ambival();
        sheet.leggeparametriliq();
        EXPECT_DOUBLE_EQ(sheet.tabelle.detraibilita[ambdemo::codiceDetraibileParziale], 40);
        const int position = 4 + today.month(); // the month's place in the period list
        const std::string year = std::to_string(today.year());

        // The month of the collection: the deferred invoice's share, and the purchases of the
        // three received invoices (99 + 264 + 110) with the 66.00 of the 40 % code.
        const ambiva::Periodo period = ambiva::periodoDi(position, today.year());
        ambiva::Detrforfettaria detr{};
        EXPECT_DOUBLE_EQ(
            ambiva::ivaVendita(program.settings(), h, h2, period, sheet.tabelle.forfettarie, detr),
            88);
        const ambiva::Totali now = ambiva::calcolaliquidazione(
            program.settings(), program.files(), install, 0, position, year, sheet.tabelle);
        EXPECT_NEAR(now.ivaacquisti, 473.00, 0.001);
        EXPECT_NEAR(now.ivanondetraibile, 66.00, 0.001);

        // A year on, in the issue month, only the unpaid rest of the deferred VAT falls due.
        const ambiva::Totali later =
            ambiva::calcolaliquidazione(program.settings(), program.files(), install, 0, position,
                                        std::to_string(today.year() + 1), sheet.tabelle);
        EXPECT_NEAR(later.ivavendite, 132.00, 0.001);
        EXPECT_NEAR(later.ivaacquisti, 0, 0.001);
        EXPECT_TRUE(host.messages().empty());
    }
}
