// The demo's collections as the collections program lists them: invoice 1 collected in full,
// invoice 2 in half, each with its cash entry in the journal; its received invoices as the
// payments program lists them; the previous year's sales and closings.
#include "common/ambinc/ambinc.h"
#include "common/incpag/program.h"
#include "common/records/counters.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "shell/ambdemo/demo_installation.h"
#include "shell/ambdemo/demo_invoices.h"
#include "shell/ambdemo/testing/demo_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

using DemoCollections = ambdemo::testing::DemoTest;

TEST_F(DemoCollections, TheCollectionsProgramListsTheCollectedInvoices)
{
    makeDemo();
    {
        vb::Err err;
        vb::Archive<amb::records::RecFattura> fte(err);
        ASSERT_TRUE(fte.open(install.companyFile(0, "ambrelo.fte")));
        const amb::records::RecFattura first = fte.get(1);
        const amb::records::RecFattura second = fte.get(2);
        EXPECT_GT(first.rata[0], 0);
        EXPECT_EQ(first.pagato[0], first.rata[0]);
        EXPECT_NEAR(second.pagato[0], second.rata[0] / 2, 0.006);

        ambtest::HeadlessHost host;
        host.setAutoAcknowledge(true);
        amb::incpag::Program program(host, install, args(), amb::payments::Side::Collections);
        program.start();
        amb::ambinc::Ambinc& list = program.ambinc();
        ASSERT_TRUE(list.visible());
        EXPECT_EQ(vb::trim(list.elenco.textMatrix(1, 0)), "1");
        EXPECT_EQ(vb::trim(list.elenco.textMatrix(1, 6)), "");
        EXPECT_NE(vb::trim(list.elenco.textMatrix(2, 6)), "");
        // The deferred-VAT invoice collected for 488 of its 1220 leaves 732 uncovered.
        std::string deferredRest = "not listed";
        for (int r = 1; r < list.righeelenco(); ++r)
            if (vb::trim(list.elenco.textMatrix(r, 0)) == std::to_string(ambdemo::fatturaDifferita))
                deferredRest = vb::trim(list.elenco.textMatrix(r, 6));
        EXPECT_EQ(deferredRest, "732,00");
        EXPECT_TRUE(host.messages().empty());

        vb::Archive<amb::records::RecMovimento> gio(err);
        ASSERT_TRUE(gio.open(install.companyFile(0, "ambrelo.gio")));
        // The entry of invoice 1's collection, wherever its date puts it in the journal.
        amb::records::RecMovimento m;
        vb::Archive<amb::records::RecContatore> tot(err);
        ASSERT_TRUE(tot.open(install.companyFile(0, "ambrelo.tot")));
        for (long n = 1; n <= tot.get(13).count && m.data.empty(); ++n)
            if (vb::left(gio.get(n).descrizione, 23) == "Incasso fattura n. 1 da")
                m = gio.get(n);
        ASSERT_FALSE(m.data.empty());
        EXPECT_EQ(m.tipo, 99);
        EXPECT_EQ(m.riga(1).importo, first.rata[0]);
        EXPECT_EQ(m.riga(1).segno, 0);
        EXPECT_EQ(m.riga(2).segno, 1);
        EXPECT_NE(vb::trim(m.riga(2).conto), "");

        // The payments program lists the three received invoices, uncovered, then the demo's
        // settled credit note, invoice with a PDF and fee invoice, and the two fee invoices
        // whose withholding was paid; not its deleted invoice.
        amb::incpag::Program payments(host, install, args(), amb::payments::Side::Payments);
        payments.start();
        amb::ambinc::Ambinc& received = payments.ambinc();
        EXPECT_EQ(received.righeelenco(), 9);
        EXPECT_EQ(vb::trim(received.elenco.textMatrix(1, 1)), "1");
        EXPECT_EQ(vb::trim(received.elenco.textMatrix(2, 3)), "2024/77");
        EXPECT_EQ(vb::trim(received.elenco.textMatrix(2, 7)), "1.464,00");
        EXPECT_NE(vb::trim(received.elenco.textMatrix(1, 5)), "");
        EXPECT_TRUE(host.messages().empty());

        // The previous year: its uncovered invoice follows when asked for (the first and the
        // one with VAT due on collection were collected this year), and its books are closed.
        ASSERT_EQ(vb::left(list.Combo1.text(), 3), "001");
        list.prec.click();
        std::vector<std::string> previousRows; // number and uncovered amount
        for (int r = 1; r < list.righeelenco(); ++r)
            if (vb::trim(list.elenco.textMatrix(r, 7)) == "1")
                previousRows.push_back(vb::trim(list.elenco.textMatrix(r, 2)) + " " +
                                       vb::trim(list.elenco.textMatrix(r, 6)));
        EXPECT_EQ(previousRows, (std::vector<std::string>{"42 244,00"}));
        // Its sales stand as invoices' entries of the issued register, each linked to its
        // invoice, never as collections; the closings leave no account with a balance.
        vb::Archive<amb::records::RecContatore> counters(err);
        vb::Archive<amb::records::RecMovimento> previous(err);
        ASSERT_TRUE(counters.open(install.companyFile(1, "ambrelo.tot")));
        ASSERT_TRUE(previous.open(install.companyFile(1, "ambrelo.gio")));
        std::map<std::string, long long> cents;
        int sales = 0, closings = 0;
        for (long n = 1; n <= counters.get(13).count; ++n) {
            const amb::records::RecMovimento m = previous.get(n);
            EXPECT_NE(m.tipo, 99) << "entry " << n;
            if (m.tipo == 0) {
                ++sales;
                EXPECT_EQ(m.tipofattura, "1") << "entry " << n;
                EXPECT_NE(m.collegamento, 0) << "entry " << n;
            }
            closings += m.tipo == 1;
            for (int k = 1; k <= amb::records::righeMovimento; ++k)
                if (vb::val(m.riga(k).conto) > 0)
                    cents[m.riga(k).conto] +=
                        std::llround(m.riga(k).importo * 100) * (m.riga(k).segno == 0 ? 1 : -1);
        }
        EXPECT_EQ(sales, 3);
        EXPECT_GT(closings, 0);
        EXPECT_EQ(cents.count("99010001"), 1u);
        for (const auto& [code, balance] : cents)
            EXPECT_EQ(balance, 0) << code;
        EXPECT_TRUE(host.messages().empty());
    }
}
