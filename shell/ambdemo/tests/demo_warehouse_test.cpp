// The demo's warehouse register as the register program lists it.
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"
#include "sales/ambmag/ambmag.h"
#include "sales/ambmag/program.h"
#include "shell/ambdemo/demo_installation.h"
#include "shell/ambdemo/testing/demo_test.h"

#include <gtest/gtest.h>

using DemoWarehouse = ambdemo::testing::DemoTest;

TEST_F(DemoWarehouse, TheRegisterListsTheReceiptsTheCancelledMovementsAndTheCreditNoteReturn)
{
    makeDemo();
    {
        ambtest::HeadlessHost host;
        ambmag::Program program(host, install, args());
        program.start();
        ambmag::Ambmag& list = program.ambmag();
        ASSERT_TRUE(list.visible());
        const int last = list.righeelenco() - 1;
        ASSERT_GE(last, 6);
        // The DDT's issues come first; the demo's own movements close the list: the receipts,
        // the cancelled correction and the cancelled counter sale, last year's sale and the
        // credit note's return.
        auto cell = [&](int r, int c) { return vb::trim(list.elenco.textMatrix(r, c)); };
        EXPECT_EQ(cell(last, ambmag::colonnaMovimento), "Reso con nota di credito");
        EXPECT_EQ(cell(last, ambmag::colonnaScarico), "-2,00");
        EXPECT_EQ(cell(last - 1, ambmag::colonnaMovimento), "Vendita");
        EXPECT_EQ(cell(last - 2, ambmag::colonnaMovimento), "Movimento annullato");
        EXPECT_EQ(cell(last - 3, ambmag::colonnaMovimento), "Movimento annullato");
        EXPECT_EQ(cell(last - 4, ambmag::colonnaMovimento), "Carico manuale");
        EXPECT_EQ(cell(last - 4, ambmag::colonnaCarico), "30,00");
        EXPECT_EQ(cell(last - 5, ambmag::colonnaCarico), "50,00");
        EXPECT_TRUE(host.messages().empty());
    }
}
